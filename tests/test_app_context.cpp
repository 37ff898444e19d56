// The application context's start-up path, as the program and the command
// line take it: the folders, the reference data and settings, the own
// companies with a default that exists, the company loaded, its messages
// through the one interaction, and what its documents are drawn with.

#include "app/app_context.h"
#include "app/command_line.h"

#include "store/demo_data.h"
#include "store/reference_data.h"
#include "support/fixtures.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(AppContext, StartsOnADataFolderAndLoadsTheDefaultCompany)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data/");
    {
        Registr r;
        Nacist_referencni_data(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        Kontext_uloziste ctx{r, data, {}};
        Parametry_dema p;
        p.faktury = 12;
        p.partneri = 3;
        ASSERT_TRUE(Zapsat_demo(ctx, p).ok());
    }
    // A default that names no company gives way to the one there is; the
    // user's name and a password kept in clear by an older version.
    write(data + "settings.ini", "[Basic data]\r\ndefault_company=CZ99999994\r\nname=Jana Lípová\r\n"
                                 "[SMTP]\r\naddress=smtp.example.cz\r\npassword=staré heslo\r\n");
    write(data + "my companies/CZ12345679/partners/broken.xml", "<partner><ID>");

    Kontext_aplikace app;
    test::Skriptovana_interakce user;
    app.Nastavit_interakci(user);
    ASSERT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), data).ok());
    EXPECT_FALSE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), dir.filePath("missing")).ok());
    ASSERT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), data).ok());
    app.Nacist_data_programu();
    EXPECT_FALSE(app.prvni_spusteni);
    EXPECT_FALSE(app.registr.meny.empty());
    EXPECT_EQ(app.vychozi_firma, "CZ12345679");
    ASSERT_EQ(app.registr.moje_firmy().size(), 1u);

    // Without a keyring the clear password is read but neither moved nor
    // removed from the file.
    EXPECT_EQ(app.nastaveni.SMTP.heslo, "staré heslo");
    QFile settings(data + "settings.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("password=staré heslo"));

    ASSERT_TRUE(app.Nacist_vychozi_firmu().ok());
    EXPECT_EQ(app.aktualni_firma, "CZ12345679");
    EXPECT_EQ(app.registr.faktury().size(), 12u);
    EXPECT_EQ(app.Uloziste().slozka_firmy, data + "my companies/CZ12345679/");
    // The damaged partner file was reported through the interaction.
    ASSERT_EQ(user.zpravy.size(), 1u);
    EXPECT_EQ(user.zpravy[0].nazev_okna, "Načítání partnerů");
    EXPECT_EQ(user.zpravy[0].typ, Druh_zpravy::chyba);

    const Kontext_PDF k = app.Kontext_PDF_firmy({});
    EXPECT_EQ(k.nastaveni.moje_jmeno, "Jana Lípová");
    EXPECT_TRUE(k.nastaveni.zobrazit_QR_kod);
    EXPECT_EQ(k.interakce, &user);
    EXPECT_FALSE(app.Nacist_firmu("CZ/../..").ok());
    EXPECT_TRUE(app.aktualni_firma.isEmpty()) << "a failed load leaves no current company";
}

TEST(AppContext, InteractionConvertsTheFormOfAddressAndNobodyAnswersCancel)
{
    Kontext_aplikace app;
    // Until the owner sets one, every question gets its default-and-cancel answer.
    EXPECT_FALSE(app.interakce().Ano_ne("T", "Přeješ si?"));
    app.interakce().Nastavit_osloveni([](const QString& t) { return QString(t).replace("Přeješ si", "Přejete si"); });
    test::Skriptovana_interakce user;
    user.odpovedi = {0};
    app.Nastavit_interakci(user); // the conversion stays with the context
    EXPECT_TRUE(app.interakce().Ano_ne("T", "Přeješ si to zkusit znovu?"));
    ASSERT_EQ(user.zpravy.size(), 1u);
    EXPECT_EQ(user.zpravy[0].text_zpravy, "Přejete si to zkusit znovu?");
    EXPECT_EQ(user.zpravy[0].nazvy_tlacitek, (QStringList{"&Ano", "&Ne"}));
}

TEST(CommandLine, DataFolderFromTheOptionOrTheEnvironment)
{
    struct Case {
        QStringList args;
        QString env;
        QString folder;
        bool error;
    } cases[] = {
        {{}, {}, {}, false},
        {{}, QStringLiteral("/srv/data"), QStringLiteral("/srv/data"), false},
        {{QStringLiteral("--data"), QStringLiteral("/tmp/a b")},
         QStringLiteral("/srv/data"),
         QStringLiteral("/tmp/a b"),
         false},
        {{QStringLiteral("--data=/tmp/x")}, {}, QStringLiteral("/tmp/x"), false},
        {{QStringLiteral("--data")}, {}, {}, true},
        {{QStringLiteral("--data=")}, {}, {}, true},
        {{QStringLiteral("--nonsense")}, {}, {}, true},
    };
    for (const Case& c : cases) {
        const Volby_programu v = Precist_volby_programu(c.args, c.env);
        EXPECT_EQ(!v.chyba.isEmpty(), c.error) << c.args.join(u' ').toStdString();
        if (!c.error) {
            EXPECT_EQ(v.datova_slozka, c.folder) << c.args.join(u' ').toStdString();
        }
    }
}
