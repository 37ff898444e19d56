// Fetching the own company from a business register on 127.0.0.1, as the
// settings page runs it: a company found is taken over with its files and
// registration statement and is there after a restart; a failure asks the
// retry question and Yes starts again; incomplete data go to the editor; and
// a broken, slow or foreign answer never changes anything.

#include "app/service_runs.h"

#include "store/company_settings.h"
#include "support/service_fixtures.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace zel;
using namespace std::chrono_literals;
using test::FakeHttpServer;
using test::FakeReply;
using test::FakeRequest;
using test::jsonReply;
using test::serviceFixture;

namespace {

// Path prefix the fake servers match, with the IČ appended. The query "295 048 56" only reaches
// the found branch if it arrives as ".../29504856". Any other path gets the 404 reply.
const QByteArray kSubject = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/";

// One application instance bound to a data folder. Passing another Program's dir as data makes
// this instance read what the other one wrote, which is how a restart is played. Its own dir then
// stays unused. dir is declared before app, so the folder already exists when the constructor body
// runs, and it is destroyed after app.
struct Program {
    QTemporaryDir dir;
    Kontext_aplikace app;
    test::Skriptovana_interakce user;
    explicit Program(const QString& host, const QTemporaryDir* data = nullptr)
    {
        test::coreApp();
        // Questions and messages from the app go to the scripted user. The tests feed answers
        // through odpovedi or odpoved and read what was shown from zpravy.
        app.Nastavit_interakci(user);
        // EXPECT rather than ASSERT: a folder failure is recorded, but the constructor still
        // finishes, so the test reports more than this one failure.
        EXPECT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), (data ? data : &dir)->path()).ok());
        app.Nacist_data_programu();
        // Every lookup made by this instance goes to this host, which the tests set to the
        // FakeHttpServer's url.
        app.adresa_ARES = host;
    }
};

// Runs one lookup to its end.
void fetch(Nacteni_moji_firmy& lookup, const QString& query)
{
    ASSERT_TRUE(lookup.Spustit(query));
    ASSERT_TRUE(lookup.Cekat(20000));
}

// Builds the subject fixture without sidlo.cisloDomovni, which the editor test uses to get an
// incomplete company. value() and toObject() yield copies, so the edited seat has to be inserted
// back into the object before serialising.
QByteArray withoutSeatNumber()
{
    QJsonObject o = QJsonDocument::fromJson(serviceFixture(QStringLiteral("ares-subject.json"))).object();
    QJsonObject seat = o.value(QStringLiteral("sidlo")).toObject();
    seat.remove(QStringLiteral("cisloDomovni"));
    o.insert(QStringLiteral("sidlo"), seat);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(OwnCompanyLookup, ACompanyFoundIsTakenOverAndThereAfterARestart)
{
    // Only the subject record of 29504856 is served. Every other request gets 404 with a not-found
    // code.
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == kSubject + "29504856")
            return jsonReply(200, serviceFixture(QStringLiteral("ares-subject.json")));
        return jsonReply(404, "{\"kod\":\"NENALEZENO\"}");
    });
    Program first(server.url(QString()));
    Nacteni_moji_firmy lookup(first.app);
    QSignalSpy progress(&lookup, &Nacteni_moji_firmy::Probiha_nacitani);
    QSignalSpy taken(&lookup, &Nacteni_moji_firmy::Firma_prevzata);
    // The query carries spaces, yet the server matches the compact number, so the lookup strips
    // them before building the request path.
    fetch(lookup, QStringLiteral("295 048 56"));

    ASSERT_EQ(taken.count(), 1);
    // Probiha_nacitani fires once with true when the lookup starts and once with false when it
    // ends.
    ASSERT_EQ(progress.count(), 2);
    EXPECT_TRUE(progress[0][0].toBool());
    EXPECT_FALSE(progress[1][0].toBool());
    EXPECT_TRUE(first.user.zpravy.empty());
    // Both the current and the default company key equal the DIČ checked after the restart, not
    // the bare IČ.
    EXPECT_EQ(first.app.aktualni_firma, QStringLiteral("CZ29504856"));
    EXPECT_EQ(first.app.vychozi_firma, QStringLiteral("CZ29504856"));
    ASSERT_TRUE(first.app.firma);
    EXPECT_EQ(first.app.firma->firma.nazev, QStringLiteral("Modrá Sova Software s.r.o."));
    EXPECT_EQ(first.app.nastaveni.jmeno, QStringLiteral("Modrá Sova Software s.r.o."));

    // A fresh app over the first one's folder. Nacist_vychozi_firmu has to find the company
    // through what the first instance stored.
    Program second(server.url(QString()), &first.dir);
    const auto nactena = second.app.Nacist_vychozi_firmu();
    ASSERT_TRUE(nactena.ok()) << nactena.error().toStdString();
    EXPECT_EQ(second.app.firma->firma.IC, QStringLiteral("29504856"));
    EXPECT_EQ(second.app.firma->firma.DIC, QStringLiteral("CZ29504856"));
    // The commercial-register record is missing here (404): the statement
    // comes from the mark the subject itself carries.
    EXPECT_EQ(
        second.app.firma->nastaveni.nastaveni.udaj_o_registraci,
        QStringLiteral(
            "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně v odd. C, vložce 98765."));
    // Exactly one own company after the reload: taking it over does not register it twice.
    EXPECT_EQ(second.app.registr.moje_firmy().size(), 1u);
}

TEST(OwnCompanyLookup, AFailureAsksAndYesStartsTheLookupAgain)
{
    // The counter is atomic so the increments stay consistent even if the handler is called off
    // the test's thread.
    std::atomic<int> calls{0};
    FakeHttpServer server([&](const FakeRequest&) {
        // Requests one and two get 503, and later ones the self-employed fixture. The test expects
        // a single question, after which the repeated lookup succeeds.
        if (++calls <= 2)
            return jsonReply(503, "");
        return jsonReply(200, serviceFixture(QStringLiteral("ares-subject-osvc.json")));
    });
    Program p(server.url(QString()));
    // odpovedi holds one answer per question, in order. Index 0 is the first button.
    p.user.odpovedi = {0}; // "Ano"
    Nacteni_moji_firmy lookup(p.app);
    QSignalSpy progress(&lookup, &Nacteni_moji_firmy::Probiha_nacitani);
    fetch(lookup, QStringLiteral("07145268"));
    ASSERT_EQ(p.user.zpravy.size(), 1u);
    EXPECT_EQ(p.user.zpravy[0].nazev_okna, QStringLiteral("ARES"));
    EXPECT_EQ(p.user.zpravy[0].text_zpravy,
              QStringLiteral("Nepodařilo se načíst údaje z ARESu. Přejete si to zkusit znovu?"));
    EXPECT_EQ(progress.count(), 2) << "one progress for the whole lookup, retry included";
    EXPECT_EQ(p.app.aktualni_firma, QStringLiteral("CZ07145268"));
    // For this fixture the statement is the trade-register sentence, not a court entry.
    EXPECT_EQ(p.app.firma->nastaveni.nastaveni.udaj_o_registraci,
              QStringLiteral("Podnikatel je zapsán v živnostenském rejstříku."));
}

TEST(OwnCompanyLookup, NothingChangesWhenTheAnswerIsNoGood)
{
    // The 3s delay is far longer than the 300 given as timeout_ms below, so this reply arrives
    // after the lookup has given up.
    FakeReply slow = jsonReply(200, serviceFixture(QStringLiteral("ares-subject.json")));
    slow.delay = 3s;
    // A null message means the only thing shown is the retry question. A text means that
    // information is shown instead and no retry is offered. "About another IČ" serves a valid
    // subject whose number differs from the queried 29504856.
    const struct {
        const char* name;
        FakeReply reply;
        const char* message; // the information shown, if any
    } cases[] = {
        {"gave up after the retry question", jsonReply(500, "{}"), nullptr},
        {"slow", slow, nullptr},
        {"broken", jsonReply(200, "{\"ico\":\"29504856\",\"obchodniJmeno\":"), nullptr},
        {"about another IČ", jsonReply(200, serviceFixture(QStringLiteral("ares-subject-osvc.json"))), nullptr},
        {"no name", jsonReply(200, "{\"ico\":\"29504856\"}"), "Firma nebyla v ARESu nalezena."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own server, Program and temporary folder, so no case sees another's
        // files. Capturing c by reference is fine because cases outlives the server.
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        Program p(server.url(QString()));
        p.user.odpoved = 1; // "Ne" to the retry question
        Nacteni_moji_firmy lookup(p.app);
        lookup.nastaveni.timeout_ms = 300;
        QSignalSpy taken(&lookup, &Nacteni_moji_firmy::Firma_prevzata);
        fetch(lookup, QStringLiteral("29504856"));
        EXPECT_EQ(taken.count(), 0);
        EXPECT_FALSE(p.app.firma);
        EXPECT_TRUE(p.app.registr.moje_firmy().empty());
        // The own-companies folder may exist, but it must have no entries.
        EXPECT_FALSE(
            QDir(p.dir.path() + QStringLiteral("/my companies")).exists()
            && !QDir(p.dir.path() + QStringLiteral("/my companies")).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries));
        EXPECT_FALSE(QFile::exists(p.dir.path() + QStringLiteral("/settings.ini")));
        if (c.message) {
            ASSERT_EQ(p.user.zpravy.size(), 1u);
            EXPECT_EQ(p.user.zpravy[0].text_zpravy, QString::fromUtf8(c.message));
        } else {
            ASSERT_EQ(p.user.zpravy.size(), 1u) << "the retry question";
            EXPECT_EQ(p.user.zpravy[0].nazev_okna, QStringLiteral("ARES"));
        }
    }
}

TEST(OwnCompanyLookup, IncompleteDataGoToTheEditorWithTheStatement)
{
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == kSubject + "29504856")
            return jsonReply(200, withoutSeatNumber());
        return jsonReply(404, "{\"kod\":\"NENALEZENO\"}");
    });
    Program p(server.url(QString()));
    Nacteni_moji_firmy lookup(p.app);
    QSignalSpy incomplete(&lookup, &Nacteni_moji_firmy::Neuplne_udaje);
    fetch(lookup, QStringLiteral("29504856"));
    ASSERT_EQ(incomplete.count(), 1);
    // The first signal argument is the incomplete company. The second is handed back unchanged to
    // Prevzit once the editor has filled the gap.
    const Tfirma firma = incomplete[0][0].value<Tfirma>();
    EXPECT_EQ(firma.IC, QStringLiteral("29504856"));
    EXPECT_TRUE(firma.cislo_domovni.isEmpty());
    EXPECT_FALSE(p.app.firma) << "nothing is taken over before the editor completes it";

    // Completed in the editor, it is taken over like a company found whole.
    Tfirma doplnena = firma;
    doplnena.cislo_domovni = QStringLiteral("12");
    // Prevzit returns true and leaves the same state as a company found whole: current key and the
    // completed house number.
    EXPECT_TRUE(lookup.Prevzit(doplnena, incomplete[0][1].toString()));
    EXPECT_EQ(p.app.aktualni_firma, QStringLiteral("CZ29504856"));
    EXPECT_EQ(p.app.firma->firma.cislo_domovni, QStringLiteral("12"));
}
