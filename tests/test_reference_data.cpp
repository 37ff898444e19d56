// Readers of the shipped reference files, on small folders made by the tests
// and on the files the program really ships.

#include "store/reference_data.h"

#include "core/form_of_address.h"
#include "core/format.h"
#include "core/interaction.h"
#include "core/registry.h"
#include "core/vat_rates.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::writeFile;

// Bank lines are "code name;BIC", read with LF or CRLF endings. The country comes from the file
// name, and a trailing ';' leaves the BIC empty. The last two lines give no bank, so three remain.
TEST(ReferenceData, BanksAndCurrencies)
{
    QTemporaryDir dir;
    writeFile(dir.path(), "banks/CZ.dat",
              "0100 Komerční banka, a.s.;KOMBCZPP\r\n0300 Bez BIC\n0400 Středník na konci;\nXX malformed\n12\n");
    // BAD, whose format field is not a number, and SHORT, with too few fields, are dropped. XYZ,
    // whose smallest coin is unreadable, is kept with 0.
    writeFile(dir.path(), "currencies.dat",
              "EUR;€;2;8;,; ;0.01\nCZK;Kč;3;8;,; ;1 \nBAD;x;notanumber;8;,; ;1\nSHORT;x;3\nXYZ;x;3;8;.;,;abc\n");
    Registr r;
    Nacist_banky(r, dir.path());
    ASSERT_EQ(r.banky.size(), 3u);
    EXPECT_EQ(r.banky[0]->BC, "0100");
    EXPECT_EQ(r.banky[0]->nazev_banky, "Komerční banka, a.s.");
    EXPECT_EQ(r.banky[0]->BIC, "KOMBCZPP");
    EXPECT_EQ(r.banky[0]->zeme, "CZ");
    EXPECT_EQ(r.banky[1]->nazev_banky, "Bez BIC");
    EXPECT_EQ(r.banky[1]->BIC, "");
    EXPECT_EQ(r.banky[2]->BIC, "");

    Nacist_meny(r, dir.path());
    ASSERT_EQ(r.meny.size(), 3u);
    const Tmena* eur = r.Najit_menu("EUR");
    ASSERT_TRUE(eur);
    EXPECT_EQ(eur->zkratka, "€");
    EXPECT_EQ(eur->format, 2);
    EXPECT_EQ(eur->desetinny_oddelovac, u',');
    EXPECT_EQ(eur->tisicinny_oddelovac, u' ');
    EXPECT_EQ(eur->nejmensi_platidlo.toFixed4(), "0.0100");
    // CZK's smallest coin "1 " still reads as 1 despite the trailing space.
    EXPECT_EQ(r.Najit_menu("CZK")->nejmensi_platidlo.toFixed4(), "1.0000");
    EXPECT_EQ(r.Najit_menu("XYZ")->nejmensi_platidlo.toFixed4(), "0.0000");
    // Currency lookup by code is case-sensitive.
    EXPECT_EQ(r.Najit_menu("czk"), nullptr);
    // One rounding entry per currency read, in file order, so the first holds EUR's 0.01.
    EXPECT_EQ(r.zaokrouhleni.size(), 3u);
    EXPECT_EQ(r.zaokrouhleni[0].zaokrouhleni.toFixed4(), "0.0100");
}

TEST(ReferenceData, VatRatesLanguagesAndCountries)
{
    QTemporaryDir dir;
    writeFile(dir.path(), "VAT rates/CZ.dat", "21\n12\n");
    writeFile(dir.path(), "VAT rates/SK.dat",
              "\xEF\xBB\xBF"
              "20\r\n10\r\n21\r\n"); // with a byte-order mark
    writeFile(dir.path(), "languages/documents/cs.ini",
              "[Name]\ncs=Čeština\n[Basic data]\ndate_format=d.m.yyyy\n[Short month names]\n1=led\n"
              "[Translation]\nVAT=DPH\npayment of invoice=Úhrada faktury\nbase=Základ = součet\n");
    writeFile(dir.path(), "languages/documents/en.ini", "[Translation]\nVAT=VAT\n");
    writeFile(dir.path(), "countries-cs.dat", "CZ Česká republika\nSK Slovenská republika\nX\n");
    writeFile(dir.path(), "countries-xx.dat", "CZ Nobody\n");
    // A Windows-1250 file still reads with its diacritics.
    writeFile(dir.path(), "countries-en.dat", "DE Deutschland \x9A\n");
    Registr r;
    Nacist_sazby_DPH(r, dir.path());
    // Both countries' rates merge into one list ordered by value, with 21 kept once; the
    // byte-order mark and CRLF endings do not spoil any rate.
    EXPECT_EQ(r.sazby_DPH, QStringList({"10", "12", "20", "21"}));
    // Vsechny_sazby_DPH adds 0 in front of the read rates.
    EXPECT_EQ(Vsechny_sazby_DPH(r), QStringList({"0", "10", "12", "20", "21"}));

    Nacist_jazyky(r, dir.path());
    Nacist_zeme(r, dir.path());
    // countries-xx has no language file, so it adds no language: only cs and en exist.
    ASSERT_EQ(r.jazyky.size(), 2u);
    const Tjazyk* cs = r.Najit_jazyk("cs");
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->nazev, "Čeština");
    EXPECT_EQ(cs->format_data, "d.m.yyyy");
    EXPECT_EQ(cs->mesice_kratky_format[0], "led");
    // Only month 1 is given, so month 2 is empty.
    EXPECT_EQ(cs->mesice_kratky_format[1], "");
    EXPECT_EQ(cs->Preklad("payment of invoice"), "Úhrada faktury");
    // Only the first '=' separates key from value; the value keeps its own "=".
    EXPECT_EQ(cs->Preklad("base"), "Základ = součet");
    EXPECT_EQ(cs->Preklad("missing"), "");
    // The line "X", which has no name, is skipped.
    ASSERT_EQ(cs->zeme.size(), 2);
    // Kod_zeme maps a country name back to its code within one language.
    EXPECT_EQ(r.Kod_zeme("cs", "Slovenská republika"), "SK");
    EXPECT_EQ(r.Najit_jazyk("en")->zeme.value(0).second, "Deutschland š");
    EXPECT_EQ(r.Najit_jazyk("xx"), nullptr);
    EXPECT_EQ(r.Jazyk_dokladu("en")->Preklad("VAT"), "VAT");
    EXPECT_EQ(r.Jazyk_dokladu("de"), cs) << "an unknown code is written in Czech";
}

TEST(ReferenceData, MissingFolderContributesNothing)
{
    QTemporaryDir dir;
    Registr r;
    // A missing folder leaves every list empty instead of failing.
    Nacist_referencni_data(r, dir.path() + "/nothing-here");
    EXPECT_TRUE(r.banky.empty());
    EXPECT_TRUE(r.meny.empty());
    EXPECT_TRUE(r.jazyky.empty());
    EXPECT_TRUE(r.tipy.empty());
}

TEST(ReferenceData, TipsAndTheirRounds)
{
    QTemporaryDir dir;
    writeFile(dir.path(), "tips.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tips>"
              "<tip><pages><page>invoice</page><page>bogus</page></pages><text_cs>První</text_cs></tip>"
              "<tip><text_cs>Všude, i na webu</text_cs></tip>"
              "<tip><pages><page>settings</page></pages><text_cs>Nastavení</text_cs></tip>"
              "</tips>");
    Registr r;
    Nacist_tipy(r, dir.path());
    ASSERT_EQ(r.tipy.size(), 3u);
    EXPECT_EQ(r.tipy[0].text, "První") << "as worded: the form of address applies when shown";
    // The unknown page "bogus" is ignored, leaving only the invoice bit.
    EXPECT_EQ(r.tipy[0].stranky, stranka_bit(Tstranka::invoice));
    // A tip that lists no pages applies to every page.
    EXPECT_EQ(r.tipy[1].stranky, kVsechnyStranky);
    EXPECT_TRUE(Tip_je_odkaz(r.tipy[1]));
    EXPECT_FALSE(Tip_je_odkaz(r.tipy[0]));
    // The base's trailing slash is not doubled before zdroj/program-tip/.
    EXPECT_EQ(Odkaz_tipu("https://example.test/", "CZ12345678"), "https://example.test/zdroj/program-tip/CZ12345678");

    // The invoice page has two tips: both are shown once, then the round
    // starts again without repeating the last one at once.
    auto first = [](int) { return 0; };
    // The chooser always picks the first candidate, so the variety comes from Nacist_tip's round,
    // not from chance. The result is an index into the tip vector.
    const int a = Nacist_tip(r.tipy, Tstranka::invoice, first);
    const int b = Nacist_tip(r.tipy, Tstranka::invoice, first);
    EXPECT_NE(a, b);
    const int c = Nacist_tip(r.tipy, Tstranka::invoice, first);
    EXPECT_NE(c, b);
    // A page with a single tip keeps showing it; a page with none shows nothing.
    EXPECT_EQ(Nacist_tip(r.tipy, Tstranka::partners, first), 1);
    EXPECT_EQ(Nacist_tip(r.tipy, Tstranka::partners, first), 1);
    std::vector<Ttip> none;
    // -1 means there is no tip to show.
    EXPECT_EQ(Nacist_tip(none, Tstranka::invoice, first), -1);

    // Broken XML keeps the tips read before the fault.
    QTemporaryDir broken;
    writeFile(broken.path(), "tips.xml", "<tips><tip><text_cs>Jeden</text_cs></tip><tip><text_cs>Dva</tip>");
    Registr b2;
    Nacist_tipy(b2, broken.path());
    // The second tip's text never closes, so only the first one is kept.
    EXPECT_EQ(b2.tipy.size(), 1u);
}

TEST(ReferenceData, TipsAboutFeaturesNotYetThereAreLeftOut)
{
    // Cash receipts from an invoice, synchronization with the web account
    // and reminders offered on their day are not there yet: their tips,
    // however worded, would send the user looking for nothing.
    QTemporaryDir dir;
    writeFile(dir.path(), "tips.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tips>"
              "<tip><text_cs>V nabídce Další... vystavíš Pokladní doklad.</text_cs></tip>"
              "<tip><text_cs>Data se synchronizují automaticky.</text_cs></tip>"
              "<tip><text_cs>Program ti sám nabídne odeslání upomínky.</text_cs></tip>"
              "<tip><text_cs>Fakturu uložíš klávesou F9.</text_cs></tip>"
              "</tips>");
    Registr r;
    Nacist_tipy(r, dir.path());
    // Only the F9 tip is kept; the other three speak of the features named above.
    ASSERT_EQ(r.tipy.size(), 1u);
    EXPECT_EQ(r.tipy[0].text, QStringLiteral("Fakturu uložíš klávesou F9."));

    // The shipped tips: every one shown speaks of what the program does.
    Registr shipped;
    Nacist_tipy(shipped, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    ASSERT_FALSE(shipped.tipy.empty());
    for (const Ttip& t : shipped.tipy) {
        // Tip_k_zobrazeni must accept each shipped tip, and no tip may mention those features in
        // any letter case.
        EXPECT_TRUE(Tip_k_zobrazeni(t)) << t.text.toStdString();
        for (const char* slovo : {"pokladní doklad", "synchroniz", "upomínk"})
            EXPECT_FALSE(t.text.contains(QString::fromUtf8(slovo), Qt::CaseInsensitive)) << t.text.toStdString();
    }
}

TEST(ReferenceData, TipNamesTheDataFolderOfTheRunningProgram)
{
    // The shipped tip about the data says where they are on this computer.
    Registr r;
    Nacist_tipy(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    // The data tip is found by its kTip_datova_slozka text.
    const auto tip = std::find_if(r.tipy.begin(), r.tipy.end(),
                                  [](const Ttip& t) { return t.text.contains(QString::fromUtf8(kTip_datova_slozka)); });
    ASSERT_NE(tip, r.tipy.end());
    // The tip as read holds no APPDATA text; the folder is added only by Text_tipu.
    EXPECT_FALSE(tip->text.contains(QStringLiteral("APPDATA")));

    // The folder goes in after the conversion: a path is no sentence (here
    // "Aleš " would be turned into "Alete ").
    const QString folder = QStringLiteral("/home/Aleš Novák/.local/share/Zelvarinka/");
    // Nastavit_osloveni(&Vykat) gives the formal form; the default-built Pevna_odpoved gives the
    // informal one.
    Pevna_odpoved formal;
    formal.Nastavit_osloveni(&Vykat);
    // The folder's trailing slash is dropped before the sentence's full stop.
    EXPECT_EQ(Text_tipu(*tip, formal, folder),
              QStringLiteral("Všechna data najdete ve složce /home/Aleš Novák/.local/share/Zelvarinka. "
                             "Složku s daty pravidelně zálohujte, třeba na flash disk."));
    Pevna_odpoved informal;
    EXPECT_EQ(Text_tipu(*tip, informal, folder),
              QStringLiteral("Všechna data najdeš ve složce /home/Aleš Novák/.local/share/Zelvarinka. "
                             "Složku s daty pravidelně zálohuj, třeba na flash disk."));
    // Other tips are only converted.
    Ttip other;
    other.text = QStringLiteral("Program ti může tykat.");
    // The formal form also turns "ti" into "vám"; a tip without the folder text gets no folder.
    EXPECT_EQ(Text_tipu(other, formal, folder), QStringLiteral("Program vám může tykat."));
}

TEST(ReferenceData, ShippedFilesAreComplete)
{
    // test::shipped() holds the data the program really ships.
    const Registr& r = test::shipped();
    EXPECT_GE(r.banky.size(), 40u);
    for (const char* code : {"CZK", "EUR", "USD", "GBP", "CHF", "PLN", "HUF"})
        EXPECT_TRUE(r.Najit_menu(code)) << code;
    EXPECT_EQ(r.meny.front()->kod, "CZK");
    // By value, and each country's own (what a document of it is offered:
    // test_vat_rates.cpp).
    EXPECT_EQ(r.sazby_DPH, QStringList({"5", "12", "19", "21", "23"}));
    // Sazby_DPH_zeme gives only the named country's rates out of the merged list.
    EXPECT_EQ(Sazby_DPH_zeme(r, QStringLiteral("CZ")), QStringList({"12", "21"}));
    EXPECT_EQ(Sazby_DPH_zeme(r, QStringLiteral("SK")), QStringList({"5", "19", "23"}));
    const Tjazyk* cs = r.Najit_jazyk("cs");
    const Tjazyk* en = r.Najit_jazyk("en");
    ASSERT_TRUE(cs && en);
    EXPECT_GE(cs->zeme.size(), 249);
    // Czech and English must list the same number of countries.
    EXPECT_EQ(cs->zeme.size(), en->zeme.size());
    // Every key one language translates, the other translates too.
    for (const auto& [key, value] : cs->preklad) {
        EXPECT_FALSE(value.isEmpty()) << key.toStdString();
        EXPECT_FALSE(en->Preklad(key).isEmpty()) << key.toStdString();
    }
    // Keys the documents print must all have a Czech translation.
    for (const char* key : {"payment of invoice",
                            "deduction of the down payment",
                            "in cash receipt",
                            "ex cash receipt",
                            "cash receipt from date",
                            "received from",
                            "issued to",
                            "company ID",
                            "tax ID",
                            "VAT payer",
                            "non-VAT payer",
                            "VAT",
                            "base",
                            "issued by",
                            "received by",
                            "form of payment",
                            "account number",
                            "variable symbol",
                            "constant symbol",
                            "bank name",
                            "rounding",
                            "total"})
        EXPECT_FALSE(cs->Preklad(key).isEmpty()) << key;
    EXPECT_GE(r.tipy.size(), 12u);
    // Every EU member has a Czech name the identified-person rule can find.
    for (const char* code : Zeme_EU) {
        // Each EU code must be among the Czech country list's keys.
        bool found = false;
        for (const auto& [k, v] : cs->zeme)
            found = found || k == QLatin1String(code);
        EXPECT_TRUE(found) << code;
    }
}

TEST(ReferenceData, SuggestionListLayout)
{
    // The layout with VAT has five columns, and the one without has three.
    const auto withVat = Nacist_napovidac(true);
    const auto without = Nacist_napovidac(false);
    EXPECT_EQ(withVat.sloupce.size(), 5u);
    EXPECT_EQ(without.sloupce.size(), 3u);
    // The columns fill the list but for its frame and scroll bar.
    int sum = 0;
    for (int w : withVat.sloupce)
        sum += w;
    // In both layouts the column widths add up to exactly four less than the list width.
    EXPECT_EQ(withVat.sirka_seznamu - sum, 4);
    sum = 0;
    for (int w : without.sloupce)
        sum += w;
    EXPECT_EQ(without.sirka_seznamu - sum, 4);
}
