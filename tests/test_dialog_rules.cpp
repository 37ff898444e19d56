// Rules behind the dialogs: the message dialog's width rule, the note's
// four lines, the close question and the counted words.

#include "core/dialog_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

TEST(DialogRules, MessageDialogWidth)
{
    // Three buttons and a short text: as wide as the buttons plus 14.
    const auto narrow = Rozvrhnout_zpravu(50, 17, {30, 40, 50});
    const int W = (38 + 48 + 58) + 2 * 6;
    EXPECT_EQ(narrow.sirka_klienta, W + 14);
    EXPECT_EQ(narrow.leve_okraje_tlacitek, QList<int>({7, 7 + 38 + 6, 7 + 38 + 6 + 48 + 6}));
    EXPECT_EQ(narrow.vyska_klienta, 32 + 47);
    EXPECT_EQ(narrow.horni_okraj_tlacitek, 32 + 15);
    // A long text: as wide as the text plus 56, buttons centred.
    const auto wide = Rozvrhnout_zpravu(400, 60, {30, 40});
    EXPECT_EQ(wide.sirka_klienta, 456);
    const int W2 = 38 + 48 + 6;
    EXPECT_EQ(wide.leve_okraje_tlacitek.first(), (456 - W2) / 2);
    EXPECT_EQ(wide.vyska_klienta, 60 + 47);
    // Scaled by 1.5.
    const auto scaled = Rozvrhnout_zpravu(10, 10, {20}, 1.5);
    EXPECT_EQ(scaled.vyska_klienta, 48 + 71);
    EXPECT_EQ(scaled.sirky_tlacitek.first(), 20 + 12);
}

TEST(DialogRules, NoteLines)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"", true},
        {"1\n2\n3\n4", true},
        {"\n\n  1\n2\n3\n4 \n\n", true}, // leading and trailing breaks go
        {"1\n2\n3\n4\n5", false},
        {"1\n\n\n\n5", false}, // empty lines inside count
        {"1\r\n2\r\n3\r\n4", true},
        {"1\r\n2\r\n3\r\n4\r\n5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Poznamka_je_platna(QString::fromUtf8(c.text)), c.ok) << c.text;
    EXPECT_EQ(Upravit_poznamku(" \r\n text \n "), "text");
}

TEST(DialogRules, TextsAndWords)
{
    EXPECT_EQ(Otazka_ukonceni(Rozdelana_faktura::nova), "Máš rozdělanou fakturu, opravdu si přeješ ukončit program?");
    EXPECT_EQ(Otazka_ukonceni(Rozdelana_faktura::upravovana),
              "Máš upravovanou fakturu, opravdu si přeješ ukončit program?");
    EXPECT_EQ(Otazka_ukonceni(Rozdelana_faktura::zadna), "Opravdu si přeješ ukončit program?");
    EXPECT_EQ(Text_uctu_firem(1), "Účet je registrován pro 1 firmu.");
    EXPECT_EQ(Text_uctu_firem(4), "Účet je registrován pro 4 firmy.");
    EXPECT_EQ(Text_uctu_firem(5), "Účet je registrován pro 5 firem.");
    EXPECT_EQ(Text_uctu_firem(0), "Účet je registrován pro 0 firem.");
    EXPECT_EQ(Titulek_stahovani(0, 0), "Zelvarinka (stahování nové verze: 0%)");
    EXPECT_EQ(Titulek_stahovani(999, 1000), "Zelvarinka (stahování nové verze: 99%)");
}

// File and folder choosers open where the field points when it exists, and in
// the user's home folder otherwise (never in the folder the program was
// started from).
TEST(DialogRules, ChoosersOpenInTheFieldsFolderOrAtHome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString domov = QStringLiteral("/home/novak");
    const QString slozka = dir.filePath(QStringLiteral("Faktury 2026"));
    ASSERT_TRUE(QDir().mkpath(slozka));
    const QString soubor = slozka + QStringLiteral("/logo.png");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const std::pair<QString, QString> pripady[] = {
        {QString(), domov},
        {QStringLiteral("   "), domov},
        {slozka, slozka},
        {soubor, slozka},
        {slozka + QStringLiteral("/smazana"), domov},
        {dir.filePath(QStringLiteral("chybi.png")), domov},
    };
    for (const auto& [pole, cekana] : pripady)
        EXPECT_EQ(Slozka_pro_vyber(pole, domov), cekana) << pole.toStdString();
}
