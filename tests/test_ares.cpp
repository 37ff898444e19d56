// The register lookup against a fake register on 127.0.0.1 that speaks the
// real REST answers: what is asked, how the company record is filled, the
// registration statement at every court, not-found answers, every kind of
// failure through the retry rule, the worker's queued steps, and that nothing
// the register answers can become a path.

#include "services/ares.h"
#include "services/ares_worker.h"
#include "store/deletions.h"
#include "support/fixtures.h"
#include "support/service_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

using namespace std::chrono_literals;
using zel::Rezim_ARES;
using zel::Tfirma;
using zel::Vysledek_ARES;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

// The fake server routes by exact path, so these prefixes must match what the lookup requests. An
// IČ is appended to kSubject and kVr; kSearch is used as it stands.
const QByteArray kSubject = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/";
const QByteArray kSearch = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/vyhledat";
const QByteArray kVr = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty-vr/";
// The exact retry question the lookup must ask once a failed attempt and its silent retry are both
// spent.
const QString kQuestion = QStringLiteral("Nepodařilo se načíst údaje z ARESu. Přeješ si to zkusit znovu?");

// Parses a stored answer into an object. A file that is not a JSON object yields an empty object
// rather than an error.
QJsonObject fixtureObject(const char* name)
{
    return QJsonDocument::fromJson(serviceFixture(QString::fromLatin1(name))).object();
}

QByteArray json(const QJsonObject& o)
{
    // Compact form keeps the body close to what the register sends and is the text the dump file
    // is compared with.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A fixture with changes: the lambda edits the object.
QByteArray changed(const char* name, const std::function<void(QJsonObject&)>& edit)
{
    // The fixture is parsed afresh on each call, so edits made for one case never leak into
    // another.
    QJsonObject o = fixtureObject(name);
    edit(o);
    return json(o);
}

// toObject hands back a copy, so the seat is taken out, edited and written back under "sidlo";
// editing the copy alone would leave the subject unchanged.
void editSeat(QJsonObject& subject, const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject seat = subject.value(QStringLiteral("sidlo")).toObject();
    edit(seat);
    subject.insert(QStringLiteral("sidlo"), seat);
}

// Answers by exact path; any other path gets the framework's 404 (no "kod").
zel::test::FakeHandler routes(std::map<QByteArray, FakeReply> byPath)
{
    // The map is captured by value, so the handler stays valid after the temporary argument is
    // gone.
    return [byPath](const FakeRequest& r) {
        const auto it = byPath.find(r.path);
        if (it != byPath.end())
            return it->second;
        // This 404 body has no "kod" member. The failure test relies on that: it must count as a
        // failure, not as a not-found answer.
        return jsonReply(404, "{\"status\":404,\"error\":\"Not Found\",\"path\":\"" + r.path + "\"}");
    };
}

// Records the questions and answers them from a script (then No).
struct Questions : zel::Interakce {
    // Each question's window caption and text, in the order asked, so tests can check both and
    // count the questions.
    std::vector<std::pair<QString, QString>> asked;
    // Scripted replies by position: answers[0] answers the first question, and so on.
    std::vector<bool> answers;

protected:
    int Ukazat(const zel::Zprava& z) override
    {
        asked.emplace_back(z.nazev_okna, z.text_zpravy);
        // 0 picks the first button (Yes) and 1 the second (No). Any question past the end of the
        // script gets No, so an unscripted retry gives up instead of looping.
        return asked.size() <= answers.size() && answers[asked.size() - 1] ? 0 : 1;
    }
};

// The 1500 ms default is generous. Failure tests pass 200 so that the 3 s stalled reply times out,
// and the cap of 256 KiB lets the 1 MiB and 64 MiB bodies overflow it.
zel::Nastaveni_ARES settings(const FakeHttpServer& server, const QString& data, zel::Interakce* question = nullptr,
                             int timeoutMs = 1500)
{
    zel::Nastaveni_ARES n;
    n.adresa = server.url(QString());
    n.datova_slozka = data;
    n.timeout_ms = timeoutMs;
    n.interakce = question;
    n.max_odpoved = 256 * 1024;
    return n;
}

// A fresh client per lookup, so no connection or state carries over between cases.
Vysledek_ARES lookup(const zel::Nastaveni_ARES& n, Rezim_ARES mode, const QString& query, const Tfirma& old = Tfirma())
{
    zel::HttpClient client;
    return zel::Nacist_z_ARESu(client, n, mode, query, old);
}

QString dataFolder(const QTemporaryDir& dir)
{
    // The data folder is passed with a trailing slash; the dump file is expected directly inside
    // it.
    return dir.path() + u'/';
}

} // namespace

// Cases show the parsing rules. Digits with at most one blank after each digit, and eight digits
// or fewer, become an IČ padded with leading zeros: "42" becomes "00000042". Nine digits, a double
// blank, a sign or letters leave the text as a name, unchanged.
TEST(AresQuery, TypedTextBecomesAnIcOrAName)
{
    struct Case {
        const char* typed;
        bool byIc;
        const char* text;
    } cases[] = {
        {"123 45 678", true, "12345678"},
        {"1 2 3 4 5 6 7 8 ", true, "12345678"},
        {"  29504856\t", true, "29504856"},
        {"1234567", true, "01234567"},
        {"42", true, "00000042"},          // a name that is a whole number
        {"123456789", false, "123456789"}, // no IČ has nine digits
        {"1234 5678", true, "12345678"},
        {"1234  5678", false, "1234  5678"}, // one blank at most after a digit
        {"-5", false, "-5"},
        {"Modrá sova", false, "Modrá sova"},
        {"../../x", false, "../../x"},
    };
    for (const Case& c : cases) {
        // Only the two members of the parsed query are checked: the kind of lookup and the
        // normalised text.
        const zel::Dotaz_ARES d = zel::Rozebrat_dotaz_ARES(QString::fromUtf8(c.typed));
        EXPECT_EQ(d.podle_ICO, c.byIc) << c.typed;
        EXPECT_EQ(d.text, QString::fromUtf8(c.text)) << c.typed;
    }
}

TEST(AresFill, RecordFromSubjects)
{
    struct Case {
        const char* name;
        QByteArray subject;
        // The fill starts from this record, so members the answer leaves unset keep their old
        // values, as the district and ID cases show.
        Tfirma start; // the record before (a refresh keeps what the answer does not set)
        Tfirma expected;
        bool complete;
    };
    // The expected record for the unedited company fixture. Most cases below copy it and change
    // only what their edit touches.
    Tfirma sova;
    sova.IC = "29504856";
    sova.nazev = QStringLiteral("Modrá Sova Software s.r.o.");
    sova.DIC = "CZ29504856";
    sova.platce_DPH = zel::Tplatce_DPH::ano;
    sova.ulice = QStringLiteral("Fiktivní");
    sova.cislo_domovni = "1234";
    sova.cislo_orientacni = "56a";
    sova.PSC = "61200";
    sova.obec = "Brno";
    sova.cast_obce = QStringLiteral("Královo Pole");
    sova.zeme = QStringLiteral("Česká republika");

    Tfirma petra;
    petra.IC = "07145268";
    petra.nazev = QStringLiteral("Petra Smolíková");
    petra.DIC = "CZ7854233409";
    petra.platce_DPH = zel::Tplatce_DPH::ano;
    petra.ulice = QStringLiteral("Vymyšlená");
    petra.cislo_domovni = "77";
    petra.PSC = "39701";
    petra.obec = QStringLiteral("Písek");
    petra.zeme = QStringLiteral("Česká republika");

    // When the answer's district equals the town, the fill does not take it and the old district
    // survives. The ID is not touched by the fill either, so the old one stays.
    Tfirma petraKeepsDistrict = petra;
    petraKeepsDistrict.cast_obce = QStringLiteral("Stará část");
    Tfirma before;
    before.cast_obce = QStringLiteral("Stará část");
    before.ID = "Petra-puvodni";
    petraKeepsDistrict.ID = "Petra-puvodni";

    // Without a DIČ the record has an empty one and is marked as not a VAT payer.
    Tfirma noDic = sova;
    noDic.DIC.clear();
    noDic.platce_DPH = zel::Tplatce_DPH::ne;
    // A VAT registration whose state is ended keeps the DIČ but turns the payer flag to no.
    Tfirma endedVat = sova;
    endedVat.platce_DPH = zel::Tplatce_DPH::ne;
    Tfirma noStreet = petra;
    noStreet.ulice.clear();
    Tfirma textNumbers = sova;
    Tfirma foreignPostcode = sova;
    foreignPostcode.PSC = "SW1A 1AA";
    Tfirma noNumber = sova;
    noNumber.cislo_domovni.clear();
    Tfirma noTown = sova;
    noTown.obec.clear();
    Tfirma noPostcode = sova;
    noPostcode.PSC.clear();
    // A DIČ with blanks and a slash is not taken at all: it is cleared, and the payer flag becomes
    // no, as if none were sent.
    Tfirma badDic = sova;
    badDic.DIC.clear();
    badDic.platce_DPH = zel::Tplatce_DPH::ne;
    // JSON nulls are handled as absent members: the street and the house letter end up empty, not
    // as text.
    Tfirma nullValues = sova;
    nullValues.ulice.clear();
    nullValues.cislo_orientacni.clear();

    // The last member of each row is completeness. Only a missing land-registry number, postcode
    // or town makes the record incomplete; a missing street or DIČ does not.
    const std::vector<Case> cases = {
        {"company", serviceFixture("ares-subject.json"), {}, sova, true},
        {"sole trader, district equal to the town", serviceFixture("ares-subject-osvc.json"), {}, petra, true},
        {"district equal to the town keeps the old one", serviceFixture("ares-subject-osvc.json"), before,
         petraKeepsDistrict, true},
        {"no dic: not a payer", changed("ares-subject.json", [](QJsonObject& o) { o.remove("dic"); }), {}, noDic, true},
        {"VAT registration ended",
         changed("ares-subject.json",
                 [](QJsonObject& o) {
                     // The registration states are also copied out, changed and put back, for the
                     // same copy semantics as the seat.
                     QJsonObject states = o["seznamRegistraci"].toObject();
                     states["stavZdrojeDph"] = "ZANIKLY";
                     o["seznamRegistraci"] = states;
                 }),
         {},
         endedVat,
         true},
        {"village without streets",
         changed("ares-subject-osvc.json",
                 [](QJsonObject& o) { editSeat(o, [](QJsonObject& s) { s.remove("nazevUlice"); }); }),
         {},
         noStreet,
         true},
        {"numbers sent as texts",
         changed("ares-subject.json",
                 [](QJsonObject& o) {
                     // The register normally sends these as numbers; here they come as texts and
                     // must give the same record.
                     editSeat(o, [](QJsonObject& s) {
                         s["psc"] = "61200";
                         s["cisloDomovni"] = "1234";
                         s["cisloOrientacni"] = "56";
                     });
                 }),
         {},
         textNumbers,
         true},
        {"foreign postcode as text",
         changed("ares-subject.json",
                 [](QJsonObject& o) {
                     editSeat(o, [](QJsonObject& s) {
                         // Without a numeric postcode, the text postcode is taken as it stands.
                         s.remove("psc");
                         s["pscTxt"] = "SW1A 1AA";
                     });
                 }),
         {},
         foreignPostcode,
         true},
        {"null members are absent",
         changed("ares-subject.json",
                 [](QJsonObject& o) {
                     editSeat(o, [](QJsonObject& s) {
                         s["nazevUlice"] = QJsonValue::Null;
                         s["cisloOrientacni"] = QJsonValue::Null;
                     });
                 }),
         {},
         nullValues,
         true},
        {"a DIČ that is not one",
         changed("ares-subject.json", [](QJsonObject& o) { o["dic"] = "CZ 29/50"; }),
         {},
         badDic,
         true},
        {"no land-registry number",
         changed("ares-subject.json",
                 [](QJsonObject& o) { editSeat(o, [](QJsonObject& s) { s.remove("cisloDomovni"); }); }),
         {},
         noNumber,
         false},
        {"no postcode",
         changed("ares-subject.json", [](QJsonObject& o) { editSeat(o, [](QJsonObject& s) { s.remove("psc"); }); }),
         {},
         noPostcode,
         false},
        {"no town",
         changed("ares-subject.json",
                 [](QJsonObject& o) { editSeat(o, [](QJsonObject& s) { s.remove("nazevObce"); }); }),
         {},
         noTown,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tfirma f = c.start;
        // The fill changes the record in place; it is given the whole subject object, not the raw
        // bytes.
        zel::Vyplnit_firmu_z_ARESu(f, QJsonDocument::fromJson(c.subject).object());
        const Tfirma& e = c.expected;
        EXPECT_EQ(f.IC, e.IC);
        EXPECT_EQ(f.nazev, e.nazev);
        EXPECT_EQ(f.DIC, e.DIC);
        EXPECT_EQ(f.platce_DPH, e.platce_DPH);
        EXPECT_EQ(f.ulice, e.ulice);
        EXPECT_EQ(f.cislo_domovni, e.cislo_domovni);
        EXPECT_EQ(f.cislo_orientacni, e.cislo_orientacni);
        EXPECT_EQ(f.PSC, e.PSC);
        EXPECT_EQ(f.obec, e.obec);
        EXPECT_EQ(f.cast_obce, e.cast_obce);
        EXPECT_EQ(f.zeme, e.zeme);
        EXPECT_EQ(f.ID, e.ID);
        // Completeness is judged from the filled record alone, so it can be asked again after the
        // user edits it.
        EXPECT_EQ(zel::Udaje_z_ARESu_uplne(f), c.complete);
    }
}

TEST(AresLookup, ByIcAsksTheSubjectAndKeepsTheAnswerInTheDataFolder)
{
    QTemporaryDir data;
    // Only the subject path answers. Any further request, such as one to the commercial register,
    // would get a 404 and show up in the request log.
    FakeHttpServer server(routes({{kSubject + "29504856", jsonReply(200, serviceFixture("ares-subject.json"))}}));
    Questions q;
    const Vysledek_ARES v =
        lookup(settings(server, dataFolder(data), &q), Rezim_ARES::novy_partner, QStringLiteral("295 04 856"));

    ASSERT_EQ(v.stav, Vysledek_ARES::Stav::nalezena) << v.chyba.toStdString();
    EXPECT_TRUE(v.uplne);
    EXPECT_EQ(v.firma.nazev, QStringLiteral("Modrá Sova Software s.r.o."));
    // For a new partner the identifier is taken from the registered name.
    EXPECT_EQ(v.firma.ID, QStringLiteral("Modrá Sova Software s.r.o."));
    EXPECT_TRUE(v.udaj_o_registraci.isEmpty()) << "partners get no statement";
    EXPECT_TRUE(q.asked.empty());

    const auto log = server.requests();
    // A new partner costs one request: no commercial-register record is fetched and no statement
    // is built.
    ASSERT_EQ(log.size(), 1u) << "a partner needs no commercial-register record";
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].header("Accept"), "application/json");

    // The last answer, whole, in the data folder, and no temporary file beside it.
    QFile dump(data.filePath("ARES.txt"));
    // The dump must exist after a successful lookup and hold the answer byte for byte.
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll(), serviceFixture("ares-subject.json"));
    // The dump is the only file in the data folder, so any temporary file used while writing it is
    // gone afterwards.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList{"ARES.txt"});
    // The dump goes to the data folder given in the settings, never to the working directory.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("ARES.txt")));
}

TEST(AresLookup, ByNameSendsTheFilterAsJsonAndTakesTheFirstHit)
{
    QTemporaryDir data;
    FakeHttpServer server(routes({{kSearch, jsonReply(200, serviceFixture("ares-search.json"))}}));
    const Vysledek_ARES v =
        lookup(settings(server, dataFolder(data)), Rezim_ARES::novy_partner, QStringLiteral("  Modrá sova "));

    ASSERT_EQ(v.stav, Vysledek_ARES::Stav::nalezena) << v.chyba.toStdString();
    EXPECT_EQ(v.firma.IC, "29504856");
    const auto log = server.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].header("Content-Type"), "application/json");
    const QJsonObject filter = QJsonDocument::fromJson(log[0].body).object();
    // Only the first hit is asked for: start 0, count 1, and the trimmed name.
    EXPECT_EQ(filter, (QJsonObject{{"start", 0}, {"pocet", 1}, {"obchodniJmeno", QStringLiteral("Modrá sova")}}));
    // The numbers must be JSON numbers, not strings; QJsonObject equality alone would also accept
    // the right value in another type.
    EXPECT_TRUE(filter.value("start").isDouble()) << "numbers, as the service's filter defines them";
}

TEST(AresLookup, NotFoundAnswersEndWithTheirMessageWithoutRetrying)
{
    // The two texts tell the user whether to retry by IČ. A name search that finds nothing asks
    // for the IČ instead.
    const QString byIc = QStringLiteral("Firma nebyla v ARESu nalezena.");
    const QString byName = QStringLiteral("Firma nebyla dle názvu v ARESu nalezena, zadej prosím její IČ.");
    struct Case {
        const char* name;
        QString query;
        QByteArray path;
        FakeReply reply;
        QString message;
    } cases[] = {
        {"unknown IČ", "12345679", kSubject + "12345679", jsonReply(404, serviceFixture("ares-error-404.json")), byIc},
        {"malformed IČ", "123", kSubject + "00000123", jsonReply(400, serviceFixture("ares-error-400.json")), byIc},
        {"subject without a name", "29504856", kSubject + "29504856",
         jsonReply(200, changed("ares-subject.json", [](QJsonObject& o) { o.remove("obchodniJmeno"); })), byIc},
        {"no hit by name", "Nikdo takový", kSearch, jsonReply(200, serviceFixture("ares-search-empty.json")), byName},
        {"hit count as text, no list", "Nikdo", kSearch, jsonReply(200, "{\"pocetCelkem\":\"0\"}"), byName},
        {"too many hits", "sova", kSearch,
         jsonReply(400, "{\"kod\":\"CHYBA_VSTUPU\",\"popis\":\"Příliš mnoho výsledků (1234).\","
                        "\"subKod\":\"VYSTUP_PRILIS_MNOHO_VYSLEDKU\"}"),
         byName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        FakeHttpServer server(routes({{c.path, c.reply}}));
        Questions q;
        const Vysledek_ARES v = lookup(settings(server, dataFolder(data), &q), Rezim_ARES::novy_partner, c.query);
        EXPECT_EQ(v.stav, Vysledek_ARES::Stav::nenalezena) << v.chyba.toStdString();
        EXPECT_EQ(v.zprava, c.message);
        // Exactly one request, and the question count below is zero: not-found answers bypass the
        // retry rule entirely.
        EXPECT_EQ(server.requestCount(), 1);
        EXPECT_TRUE(q.asked.empty());
        EXPECT_TRUE(v.firma.nazev.isEmpty());
    }
}

TEST(AresLookup, RegistrationStatementAtEveryCourt)
{
    // Each court code with the words that must appear in the statement, in the form the sentence
    // needs.
    const std::pair<const char*, const char*> courts[] = {
        {"KSBR", "Krajským soudem v Brně"},
        {"KSCB", "Krajským soudem v Českých Budějovicích"},
        {"KSHK", "Krajským soudem v Hradci Králové"},
        {"KSOS", "Krajským soudem v Ostravě"},
        {"KSPL", "Krajským soudem v Plzni"},
        {"KSUL", "Krajským soudem v Ústí nad Labem"},
        {"MSp", "společným soudem"},
        {"MSPH", "Městským soudem v Praze"},
    };
    for (const auto& [code, words] : courts) {
        SCOPED_TRACE(code);
        // The binding is copied into the lambda by an init-capture.
        const QByteArray vr = changed("ares-subject-vr.json", [code = code](QJsonObject& o) {
            QJsonArray records = o["zaznamy"].toArray();
            QJsonObject record = records[0].toObject();
            // The first mark has a deletion date, so it is superseded; the statement must come
            // from the second, current mark.
            record["spisovaZnacka"] = QJsonArray{
                QJsonObject{{"datumZapisu", "2010-01-01"},
                            {"datumVymazu", "2019-03-03"},
                            {"soud", "KSOS"},
                            {"oddil", "B"},
                            {"vlozka", 1}}, // a superseded mark
                QJsonObject{{"datumZapisu", "2019-03-04"}, {"soud", code}, {"oddil", "C"}, {"vlozka", 1234}}};
            records[0] = record;
            o["zaznamy"] = records;
        });
        QTemporaryDir data;
        FakeHttpServer server(routes({{kSubject + "29504856", jsonReply(200, serviceFixture("ares-subject.json"))},
                                      {kVr + "29504856", jsonReply(200, vr)}}));
        // Only the own-company mode builds a statement, and only it fetches the
        // commercial-register record.
        const Vysledek_ARES v = lookup(settings(server, dataFolder(data)), Rezim_ARES::moje_firma, "29504856");
        ASSERT_EQ(v.stav, Vysledek_ARES::Stav::nalezena) << v.chyba.toStdString();
        EXPECT_EQ(v.udaj_o_registraci, QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném ")
                                           + QString::fromUtf8(words) + QStringLiteral(" v odd. C, vložce 1234."));
        const auto log = server.requests();
        // The second request must go to the commercial-register path for the same IČ.
        ASSERT_EQ(log.size(), 2u) << "the subject says \"ros\" but its register states name the commercial register";
        EXPECT_EQ(log[1].path, kVr + "29504856");
    }
}

TEST(AresLookup, RegistrationStatementOtherCases)
{
    const QByteArray subject = serviceFixture("ares-subject.json");
    // A commercial-register state of non-existent, with the extra data removed, leaves only the
    // trade register to name.
    const QByteArray notInVr = changed("ares-subject.json", [](QJsonObject& o) {
        QJsonObject states = o["seznamRegistraci"].toObject();
        states["stavZdrojeVr"] = "NEEXISTUJICI";
        o["seznamRegistraci"] = states;
        o.remove("dalsiUdaje");
    });
    // Without the state list, the primary source naming the commercial register is what triggers
    // the second request.
    const QByteArray oldStyle = changed("ares-subject.json", [](QJsonObject& o) {
        o.remove("seznamRegistraci");
        o.remove("dalsiUdaje");
        o["primarniZdroj"] = "vr";
    });
    const QByteArray unknownCourt = changed("ares-subject-vr.json", [](QJsonObject& o) {
        QJsonArray records = o["zaznamy"].toArray();
        QJsonObject record = records[0].toObject();
        record["spisovaZnacka"] = QJsonArray{QJsonObject{{"soud", "XYZ"}, {"oddil", "C"}, {"vlozka", 1}}};
        records[0] = record;
        o["zaznamy"] = records;
    });
    const QByteArray vr = serviceFixture("ares-subject-vr.json");
    // The record path answers not found. The statement then falls back to the mark carried in the
    // subject itself, which gives the same Brno sentence.
    const FakeReply vrMissing = jsonReply(404, "{\"kod\":\"NENALEZENO\",\"subKod\":\"VYSTUP_SUBJEKT_NENALEZEN\"}");
    const QString brno = QStringLiteral(
        "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně v odd. C, vložce 98765.");
    struct Case {
        const char* name;
        QByteArray ic;
        QByteArray subject;
        std::optional<FakeReply> vrReply;
        QString statement;
        // Two requests when the commercial-register record is fetched; one when the subject alone
        // settles the statement.
        int requests;
    } cases[] = {
        {"sole trader in the trade register", "07145268", serviceFixture("ares-subject-osvc.json"), std::nullopt,
         QStringLiteral("Podnikatel je zapsán v živnostenském rejstříku."), 1},
        {"company in the trade register only", "29504856", notInVr, std::nullopt,
         QStringLiteral("Společnost je zapsána v živnostenském rejstříku."), 1},
        {"older answers name the register as the source", "29504856", oldStyle, jsonReply(200, vr), brno, 2},
        {"no record: the subject's own mark", "29504856", subject, vrMissing, brno, 2},
        {"empty record list: the subject's own mark", "29504856", subject,
         jsonReply(200, "{\"icoId\":\"29504856\",\"zaznamy\":[]}"), brno, 2},
        {"unknown court: no statement rather than a broken one", "29504856", oldStyle, jsonReply(200, unknownCourt),
         QString(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<QByteArray, FakeReply> paths{{kSubject + c.ic, jsonReply(200, c.subject)}};
        // The record path is routed only when a case supplies it; otherwise a stray request would
        // get a 404 and show in the count.
        if (c.vrReply)
            paths[kVr + c.ic] = *c.vrReply;
        QTemporaryDir data;
        FakeHttpServer server(routes(paths));
        const Vysledek_ARES v =
            lookup(settings(server, dataFolder(data)), Rezim_ARES::moje_firma, QString::fromLatin1(c.ic));
        ASSERT_EQ(v.stav, Vysledek_ARES::Stav::nalezena) << v.chyba.toStdString();
        EXPECT_EQ(v.udaj_o_registraci, c.statement);
        EXPECT_EQ(server.requestCount(), c.requests);
    }
}

// Every way a register answer can fail ends in the retry rule: one silent
// retry, then the question; No gives up with nothing filled in.
TEST(AresLookup, FailuresRetryThenAskAndNeverFillACompany)
{
    FakeReply stalled;
    stalled.body = serviceFixture("ares-subject.json");
    // The body is valid, but its delay outlasts the 200 ms time-out used below, so it counts as a
    // failure.
    stalled.delay = 3s;
    FakeReply closed;
    closed.closeWithoutAnswer = true;
    // Deliberately unterminated JSON, streamed in chunks with 1 MiB of filler. It must be cut off
    // at the 256 KiB cap, not read whole.
    FakeReply huge = jsonReply(200, "{\"ico\":\"29504856\",\"obchodniJmeno\":\"");
    huge.chunked = true;
    huge.fillerBytes = 1024 * 1024;
    FakeReply announcedHuge = jsonReply(200, "{");
    // A declared length of 64 MiB, far over the cap, must be refused before the body is read.
    announcedHuge.fillerBytes = 64 * 1024 * 1024;
    struct Case {
        const char* name;
        QString query;
        FakeReply reply;
    } cases[] = {
        {"connection closed", "29504856", closed},
        {"server error", "29504856", jsonReply(500, "{\"kod\":\"OBECNA_CHYBA\",\"subKod\":\"SYSTEMOVA_CHYBA\"}")},
        {"wrong path (404 without a code)", "29504856", jsonReply(404, "{\"status\":404,\"error\":\"Not Found\"}")},
        {"answer after the time-out", "29504856", stalled},
        {"malformed JSON", "29504856", jsonReply(200, "{\"ico\":\"29504856\",\"obchodniJmeno\":")},
        {"not an object", "29504856", jsonReply(200, "[1,2,3]")},
        {"huge streamed body", "29504856", huge},
        {"huge announced body", "29504856", announcedHuge},
        {"another subject than asked for", "29504856", jsonReply(200, serviceFixture("ares-subject-osvc.json"))},
        {"search: malformed JSON", "Modrá sova", jsonReply(200, "{\"pocetCelkem\":")},
        {"search: no hit count", "Modrá sova", jsonReply(200, "{\"ekonomickeSubjekty\":{}}")},
        {"search: server error", "Modrá sova", jsonReply(503, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        // Every path gets the same reply, so both the first attempt and the retry meet the same
        // failure.
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        Questions q;
        // A 200 ms base time-out keeps the stalled case short. Both the subject and search
        // failures run in own-company mode.
        const Vysledek_ARES v = lookup(settings(server, dataFolder(data), &q, 200), Rezim_ARES::moje_firma, c.query);
        EXPECT_EQ(v.stav, Vysledek_ARES::Stav::vzdano);
        EXPECT_FALSE(v.chyba.isEmpty());
        EXPECT_TRUE(v.firma.nazev.isEmpty() && v.firma.IC.isEmpty());
        // Two requests: the first attempt and the silent retry. The single question then gets No
        // from the empty script.
        EXPECT_EQ(server.requestCount(), 2) << "one silent retry";
        ASSERT_EQ(q.asked.size(), 1u);
        EXPECT_EQ(q.asked[0].first, "ARES");
        EXPECT_EQ(q.asked[0].second, kQuestion);
    }
}

TEST(AresLookup, RetryTimeOutsDoubleThenYesStartsAgainFromTheBase)
{
    // Silent for the first three attempts, then the answer.
    std::atomic<int> calls{0};
    // calls is atomic because the fake server answers on its own thread while the test reads it.
    FakeHttpServer server([&](const FakeRequest&) {
        FakeReply r = jsonReply(200, serviceFixture("ares-subject.json"));
        // Each delay far exceeds any time-out in the test, so the first three attempts all time
        // out.
        if (++calls <= 3)
            r.delay = 5s;
        return r;
    });
    QTemporaryDir data;
    Questions q;
    // One Yes: after the failed attempt and its silent retry, the question starts a fresh round
    // that also fails once before the fourth request succeeds.
    q.answers = {true};
    const int base = 150;
    const Vysledek_ARES v = lookup(settings(server, dataFolder(data), &q, base), Rezim_ARES::novy_partner, "29504856");
    ASSERT_EQ(v.stav, Vysledek_ARES::Stav::nalezena) << v.chyba.toStdString();
    EXPECT_EQ(q.asked.size(), 1u);

    const auto log = server.requests();
    // Four requests in all: failed, silent retry, first after Yes, and the answered one.
    ASSERT_EQ(log.size(), 4u);
    // Attempt 1 waits the base, the silent retry twice as long, the retry
    // after Yes the base again (the server's arrival times show each wait).
    const long long first = zel::test::msBetween(log[0], log[1]);
    const long long second = zel::test::msBetween(log[1], log[2]);
    const long long afterYes = zel::test::msBetween(log[2], log[3]);
    EXPECT_GE(first, base - 20);
    // The upper bound of 2 * base + 400 ms (700 here) shows the first wait was not already
    // doubled.
    EXPECT_LT(first, 2 * base + 400);
    EXPECT_GE(second, 2 * base - 20);
    EXPECT_GE(afterYes, base - 20);
    EXPECT_LT(afterYes, 2 * base + 400);
}

TEST(AresLookup, HostileAnswersStayData)
{
    // The register's name and IČ are replaced by hostile text; the lookup must still succeed and
    // turn them into harmless data.
    struct Case {
        const char* name;
        QString registeredName;
        QString ico;
        // The expected identifier. An empty one marks an answer that comes back incomplete and
        // gets no identifier.
        QString expectedId; // empty: incomplete, no identifier
    } cases[] = {
        {"parent folders", "../../x", "29504856", "..-..-x"},
        {"both separators", "a/b\\c", "29504856", "a-b-c"},
        {"line breaks", "Firma\r\n<script>|*?", "29504856", "Firma  -script"},
        {"only separators", "//\\\\", "29504856", "firma"},
        {"an IČ that is a path", "Firma s.r.o.", "../../etc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray subject = changed("ares-subject.json", [&](QJsonObject& o) {
            o["obchodniJmeno"] = c.registeredName;
            o["ico"] = c.ico;
        });
        QTemporaryDir data;
        FakeHttpServer server([&](const FakeRequest&) { return jsonReply(200, subject); });
        const Vysledek_ARES v =
            lookup(settings(server, dataFolder(data)), Rezim_ARES::novy_partner, QStringLiteral("29504856"));
        ASSERT_EQ(v.stav, Vysledek_ARES::Stav::nalezena);
        // Line breaks never reach the stored name, whatever the register sent.
        EXPECT_FALSE(v.firma.nazev.contains(u'\n') || v.firma.nazev.contains(u'\r'));
        EXPECT_FALSE(v.firma.IC.contains(u'/') || v.firma.IC.contains(u'.'));
        EXPECT_EQ(v.uplne, !c.expectedId.isEmpty());
        EXPECT_EQ(v.firma.ID, c.expectedId);
        EXPECT_FALSE(v.firma.ID.contains(u'/') || v.firma.ID.contains(u'\\'));
        // A complete record's identifier is exactly what Identifikator_z_textu makes from the
        // name. For "//\\\\" that gives "firma", because nothing else is left.
        EXPECT_EQ(v.firma.ID, v.uplne ? zel::Identifikator_z_textu(v.firma.nazev) : QString());
        // The dump is still only the one file in the data folder.
        EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ARES.txt"});
    }
}

namespace {

// Records the worker's steps in arrival order, with the thread they ran on.
struct Steps : QObject {
    // Steps as text in arrival order, compared whole with the expected list.
    std::vector<QString> seen;
    // Stays true only while every step runs on the thread that owns this object.
    bool onMainThread = true;
    Tfirma company;
    QString statement;
    // Set when the progress step reports off, which the test waits for before checking the rest.
    bool ended = false;

    void attach(zel::TARES& worker)
    {
        // Compares the running thread with this object's thread at every step, so a single direct
        // call from the worker thread makes the result false.
        auto mark = [this](const QString& step) {
            seen.push_back(step);
            onMainThread = onMainThread && QThread::currentThread() == thread();
        };
        // Connecting with this object as context queues every step to its thread, since the worker
        // runs elsewhere.
        QObject::connect(&worker, &zel::TARES::Probiha_nacitani_z_ARESu, this, [=, this](bool partner, bool on) {
            mark(QStringLiteral("progress %1 %2").arg(partner ? "partner" : "own", on ? "on" : "off"));
            ended = ended || !on;
        });
        QObject::connect(
            &worker, &zel::TARES::Udaje_ziskany, this,
            [=, this](const Tfirma& f, bool partner, bool add, const QString& reg) {
                mark(QStringLiteral("result %1 %2").arg(partner ? "partner" : "own", add ? "add" : "update"));
                company = f;
                statement = reg;
            });
        QObject::connect(&worker, &zel::TARES::Neuplne_udaje, this,
                         [=, this](const Tfirma& f, bool partner, const QString&) {
                             mark(QStringLiteral("details %1").arg(partner ? "partner" : "own"));
                             company = f;
                         });
        QObject::connect(&worker, &zel::TARES::Zprava, this,
                         [=](const QString& caption, const QString& text) { mark(caption + u' ' + text); });
    }
};

} // namespace

TEST(AresWorker, StepsArriveQueuedInOrder)
{
    // Queued steps need a core application and an event loop to be delivered.
    zel::test::coreApp();
    const QByteArray incomplete =
        changed("ares-subject.json", [](QJsonObject& o) { editSeat(o, [](QJsonObject& s) { s.remove("psc"); }); });
    Tfirma partnerCompany;
    // The stored identifier differs from the registered name, so a refresh that kept it shows it
    // was not rebuilt from the answer.
    partnerCompany.ID = "Modrá Sova s.r.o.";
    partnerCompany.IC = "29504856";
    partnerCompany.nazev = QStringLiteral("Modrá Sova s.r.o.");
    partnerCompany.cast_obce = QStringLiteral("Královo Pole");

    struct Case {
        const char* name;
        Rezim_ARES mode;
        QString query;
        Tfirma old;
        std::map<QByteArray, FakeReply> paths;
        std::vector<QString> steps;
    };
    const QByteArray subject = serviceFixture("ares-subject.json");
    const std::vector<Case> cases = {
        {"new partner",
         Rezim_ARES::novy_partner,
         "29504856",
         {},
         {{kSubject + "29504856", jsonReply(200, subject)}},
         {"progress partner on", "result partner add", "progress partner off"}},
        {"own company",
         Rezim_ARES::moje_firma,
         "29504856",
         {},
         {{kSubject + "29504856", jsonReply(200, subject)},
          {kVr + "29504856", jsonReply(200, serviceFixture("ares-subject-vr.json"))}},
         {"progress own on", "result own add", "progress own off"}},
        {"refresh by the stored IČ",
         Rezim_ARES::aktualizace_partnera,
         "ignored",
         partnerCompany,
         {{kSubject + "29504856", jsonReply(200, subject)}},
         {"progress partner on", "result partner update", "progress partner off"}},
        {"incomplete",
         Rezim_ARES::novy_partner,
         "29504856",
         {},
         {{kSubject + "29504856", jsonReply(200, incomplete)}},
         {"progress partner on", "details partner", "progress partner off"}},
        {"not found",
         Rezim_ARES::novy_partner,
         "12345679",
         {},
         {{kSubject + "12345679", jsonReply(404, serviceFixture("ares-error-404.json"))}},
         {"progress partner on", QStringLiteral("ARES Firma nebyla v ARESu nalezena."), "progress partner off"}},
        {"gave up",
         Rezim_ARES::moje_firma,
         "29504856",
         {},
         {{kSubject + "29504856", jsonReply(500, "")}},
         {"progress own on", "progress own off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        FakeHttpServer server(routes(c.paths));
        Steps steps;
        // Settings are built without an interaction, so no retry question can be answered Yes.
        zel::TARES worker(c.mode, c.query, c.old, settings(server, dataFolder(data)));
        steps.attach(worker);
        ASSERT_TRUE(worker.Spustit());
        // A second start on the same object is refused, even while the first run is still going.
        EXPECT_FALSE(worker.Spustit()) << "one run per object";
        // Events are pumped until the progress-off step arrives, so queued steps can be delivered
        // on this thread.
        ASSERT_TRUE(zel::test::runEventsUntil([&] { return steps.ended; }));
        // Waits up to 5 s for the worker thread to finish before the object goes out of scope.
        ASSERT_TRUE(worker.Cekat(5000));
        // Delivers any step still queued after the thread ended, so the comparison sees them all.
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.seen, c.steps);
        EXPECT_TRUE(steps.onMainThread) << "steps run on the receiver's thread";
        // A refresh ignores the typed query and asks by the IČ stored in the old record.
        if (c.mode == Rezim_ARES::aktualizace_partnera) {
            EXPECT_EQ(steps.company.ID, partnerCompany.ID) << "a refresh keeps the identifier";
            EXPECT_EQ(steps.company.nazev, QStringLiteral("Modrá Sova Software s.r.o."));
            EXPECT_EQ(server.requests().at(0).path, kSubject + "29504856");
        }
        // A statement is expected only when the own-company lookup produced a company; the gave-up
        // case has none.
        if (c.mode == Rezim_ARES::moje_firma && !steps.company.nazev.isEmpty()) {
            EXPECT_EQ(steps.statement, QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném "
                                                      "Krajským soudem v Brně v odd. C, vložce 98765."));
        }
    }
}
