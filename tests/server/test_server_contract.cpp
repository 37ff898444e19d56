// Every operation of the web service against the program's expectations, on
// SQLite and on PostgreSQL: request and answer forms, the time-stamp rules of
// the synchronized records, and the program's own readers and download code
// run against the answers where the program has them.

#include "server/files.h"
#include "server/rates.h"
#include "server/sync_store.h"
#include "server_env.h"
#include "services/rates_worker.h"
#include "services/required_files.h"
#include "sync/documents.h"
#include "sync/release_signature.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// kHeslo is the plain text; accountFields and addAccount both pass it through Hash_hesla.
const QString kFirma = QStringLiteral("CZ12345678");
const QString kEmail = QStringLiteral("petra@example.cz");
const QString kHeslo = QStringLiteral("tajne-heslo");

// A PNG's first bytes are all the service looks at.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'p');

// Invalid JSON or a non-object body gives an empty object, so later lookups return undefined
// values and the checks fail without crashing.
QJsonObject parse(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

// Each test runs once per backend, on a fresh Service with its own database.
class Contract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        svc = std::make_unique<Service>(GetParam());
        // A skip in SetUp also skips the test body, so the body can assume svc is running.
        if (!svc->ok())
            GTEST_SKIP() << svc->reason().toStdString();
        svc->addAccount(kEmail, kHeslo, {kFirma});
        // The clock is fixed to 14 March 2025 12:00 Prague time, so times the service stamps and
        // the rate window below are the same on every run.
        svc->hodiny.Nastavit(QDateTime(QDate(2025, 3, 14), QTime(12, 0), QTimeZone("Europe/Prague")));
    }

    httplib::Result upload(const QByteArray& data, const httplib::MultipartFormDataItems& files = {})
    {
        auto c = svc->client();
        Fields f = accountFields(kEmail, kHeslo, kFirma);
        // The JSON of the upload travels in the "data" field, next to the account fields and any
        // files.
        f.push_back({"data", data.toStdString()});
        return postForm(c, "/ex/nahrani.php", f, files);
    }
    QJsonObject check()
    {
        auto c = svc->client();
        const auto r = postForm(c, "/ex/kontrola.php", accountFields(kEmail, kHeslo, kFirma));
        EXPECT_TRUE(r && r->status == 200);
        // On a transport failure the EXPECT above records it, and an empty object is returned.
        return r ? parse(r->body) : QJsonObject();
    }
    QJsonObject download(const QByteArray& request)
    {
        auto c = svc->client();
        Fields f = accountFields(kEmail, kHeslo, kFirma);
        f.push_back({"data", request.toStdString()});
        const auto r = postForm(c, "/ex/stazeni.php", f);
        EXPECT_TRUE(r && r->status == 200);
        return r ? parse(r->body) : QJsonObject();
    }

    std::unique_ptr<Service> svc;
};

QJsonObject entry(const QJsonObject& check, const char* kind, const QString& key)
{
    for (const QJsonValue& v : check[kind].toArray()) {
        const QJsonObject o = v.toObject();
        // Invoices and cash documents are found by "cislo", companies and partners by "ID". The
        // first match wins, so with two invoices of one number only the first is returned; no
        // match gives an empty object.
        if (o["cislo"].toString() == key || o["ID"].toString() == key)
            return o;
    }
    return {};
}

} // namespace

TEST_P(Contract, LoginListsTheGrantedCompanies)
{
    ASSERT_TRUE(svc->ucty->Udelit(kEmail, QStringLiteral("SK87654321"), QStringLiteral("Slovenská s.r.o.")).ok());
    auto c = svc->client();
    Fields f = accountFields(kEmail, kHeslo, kFirma); // inside a run the company and computer come along
    const auto r = postForm(c, "/ex/externi_prihlaseni.php", f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    const QJsonArray firmy = parse(r->body)["firmy"].toArray();
    // kFirma was granted in SetUp before SK87654321, and the answer keeps that order.
    ASSERT_EQ(firmy.size(), 2);
    EXPECT_EQ(firmy[0].toObject()["ID"].toString(), kFirma);
    EXPECT_EQ(firmy[1].toObject()["ID"].toString(), QStringLiteral("SK87654321"));
    EXPECT_EQ(firmy[1].toObject()["nazev"].toString(), QStringLiteral("Slovenská s.r.o."));

    // An account without companies gets an empty list, still longer than one character.
    svc->addAccount(QStringLiteral("nikdo@example.cz"), kHeslo, {});
    const auto empty =
        postForm(c, "/ex/externi_prihlaseni.php", accountFields(QStringLiteral("nikdo@example.cz"), kHeslo));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->body, "{\"firmy\":[]}");
}

TEST_P(Contract, AnEmptyCompanyAsksForItsSettingsAndOffersTheAccountSettingsDate)
{
    // A company with no uploads yet: all four record arrays are present but empty.
    const QJsonObject o = check();
    for (const char* kind : {"faktury", "firmy", "partneri", "pokladni_doklady"})
        EXPECT_TRUE(o[kind].isArray() && o[kind].toArray().isEmpty()) << kind;
    const QJsonObject n = o["nastaveni"].toObject();
    EXPECT_TRUE(n.contains("datum") && n["datum"].isNull()) << "null: the program uploads its settings";
    EXPECT_TRUE(n["logo"].isNull());
    EXPECT_EQ(n["smazat_logo"].toString(), QStringLiteral("0"));
    const QJsonObject u = o["nastaveni_uctu"].toObject();
    // Both dates of the account settings carry the same kZadne_nastaveni_uctu value when nothing
    // was ever uploaded.
    EXPECT_EQ(u["datum"].toString(), QString::fromLatin1(kZadne_nastaveni_uctu));
    EXPECT_EQ(u["datum_synchronizace"].toString(), QString::fromLatin1(kZadne_nastaveni_uctu));
    // The program's own reader must accept the answer as the service sends it.
    EXPECT_TRUE(Cist_odpoved_kontroly(QJsonDocument(o).toJson()).ok());
}

TEST_P(Contract, UploadedRecordsComeBackAsSentAndTheCheckIndexesThem)
{
    // Two invoices share number 2025001 in opposite directions. The description holds an escaped
    // line break, and numbers travel as strings.
    const QByteArray doc = R"({
      "faktury":[{"smer":"customer","typ":"standard","cislo":"2025001","datum":"2025-03-10 09:15:00",
                  "popis":"Dvě\nřádky","polozky":[{"popis":"Práce","pocet":"1.5","jednotkova_cena":"1000"}]},
                 {"smer":"supplier","cislo":"2025001","datum":"2025-03-11 10:00:00"}],
      "pokladni_doklady":[{"smer":"in","cislo":"P001","datum":"2025-03-12 08:00:00","castka":"121"}],
      "firmy":[{"ID":"P1","nazev":"Zelený Kopec Trading a.s.","platce_DPH":"1","datum":"2025-03-01 08:00:00"}],
      "partneri":[{"ID":"P1","email":"kopec@example.cz","datum":"2025-03-01 08:00:01"}],
      "nastaveni":{"nazev":"Modrá Sova Software s.r.o.","doba_splatnosti":"14","datum":"2025-03-02 07:00:00"},
      "logo_datum":"2025-02-01 06:00:00",
      "nastaveni_uctu":{"tykani":"1","datum":"2025-03-03 06:00:00"}})";
    // The logo goes up as a multipart file next to "logo_datum" in the JSON.
    const auto r = upload(doc, {{"logo", kPng.toStdString(), "logo.png", "image/png"}});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;

    const QJsonObject o = check();
    const QJsonObject f = entry(o, "faktury", QStringLiteral("2025001"));
    EXPECT_EQ(f["datum"].toString(), QStringLiteral("2025-03-10 09:15:00"));
    EXPECT_FALSE(f["datum_synchronizace"].toString().isEmpty());
    EXPECT_TRUE(f["smazana"].isNull());
    EXPECT_EQ(o["faktury"].toArray().size(), 2) << "the same number in both directions is two records";
    // Cash documents carry the key "smazan", while invoices use "smazana"; here only its presence
    // is checked.
    EXPECT_TRUE(entry(o, "pokladni_doklady", QStringLiteral("P001")).contains("smazan"));
    EXPECT_EQ(entry(o, "firmy", QStringLiteral("P1"))["datum"].toString(), QStringLiteral("2025-03-01 08:00:00"));
    EXPECT_EQ(entry(o, "partneri", QStringLiteral("P1"))["datum"].toString(), QStringLiteral("2025-03-01 08:00:01"));
    EXPECT_EQ(o["nastaveni"].toObject()["datum"].toString(), QStringLiteral("2025-03-02 07:00:00"));
    // The settings entry reports the logo by the "logo_datum" that came with it.
    EXPECT_EQ(o["nastaveni"].toObject()["logo"].toString(), QStringLiteral("2025-02-01 06:00:00"));
    EXPECT_EQ(o["nastaveni_uctu"].toObject()["datum"].toString(), QStringLiteral("2025-03-03 06:00:00"));

    Pozadavek_stazeni p;
    // The third invoice does not exist; the answer below has two, so missing records are left out
    // silently.
    p.faktury = {{"customer", "2025001"}, {"supplier", "2025001"}, {"customer", "chybí"}};
    p.pokladni_doklady = {{"in", "P001"}};
    p.firmy = {"P1"};
    p.partneri = {"P1"};
    p.nastaveni = p.nastaveni_uctu = true;
    const QJsonObject a = download(Zapsat_pozadavek_stazeni(p));
    const QJsonArray faktury = a["faktury"].toArray();
    // The records come back in the order they were asked for: customer first, then supplier.
    ASSERT_EQ(faktury.size(), 2);
    EXPECT_EQ(faktury[0].toObject()["popis"].toString(), QStringLiteral("Dvě\nřádky"));
    EXPECT_EQ(faktury[0].toObject()["polozky"].toArray()[0].toObject()["pocet"].toString(), QStringLiteral("1.5"));
    EXPECT_EQ(faktury[1].toObject()["smer"].toString(), QStringLiteral("supplier"));
    EXPECT_EQ(a["pokladni_doklady"].toArray()[0].toObject()["castka"].toString(), QStringLiteral("121"));
    EXPECT_EQ(a["firmy"].toArray()[0].toObject()["nazev"].toString(), QStringLiteral("Zelený Kopec Trading a.s."));
    EXPECT_EQ(a["partneri"].toArray()[0].toObject()["email"].toString(), QStringLiteral("kopec@example.cz"));
    EXPECT_EQ(a["nastaveni"].toObject()["doba_splatnosti"].toString(), QStringLiteral("14"));
    EXPECT_EQ(a["nastaveni_uctu"].toObject()["tykani"].toString(), QStringLiteral("1"));
    EXPECT_TRUE(Cist_odpoved_stazeni(QJsonDocument(a).toJson()).ok());

    // Nothing asked: the four arrays are there all the same.
    const QJsonObject none = download("{}");
    for (const char* kind : {"faktury", "firmy", "partneri", "pokladni_doklady"})
        EXPECT_TRUE(none[kind].isArray()) << kind;
    EXPECT_FALSE(none.contains("nastaveni"));

    // The company's name in the login follows its settings.
    auto c = svc->client();
    // Without a company the login lists companies, and the name is now the uploaded settings
    // "nazev", not the "Firma CZ12345678" that addAccount gave.
    const auto login = postForm(c, "/ex/externi_prihlaseni.php", accountFields(kEmail, kHeslo));
    EXPECT_EQ(parse(login->body)["firmy"].toArray()[0].toObject()["nazev"].toString(),
              QStringLiteral("Modrá Sova Software s.r.o."));

    // The logo: the image with the content type naming its extension.
    Fields lf = accountFields(kEmail, kHeslo, kFirma);
    const auto logo = postForm(c, "/ex/stazeni_loga.php", lf);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->status, 200);
    EXPECT_EQ(logo->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(QByteArray::fromStdString(logo->body), kPng);
    // The same fields ask for the signature image, which was never uploaded.
    const auto podpis = postForm(c, "/ex/stazeni_podpisu.php", lf);
    ASSERT_TRUE(podpis);
    EXPECT_EQ(podpis->status, 404) << "no signature uploaded";
}

TEST_P(Contract, TheLaterTimeStampWinsAndDeletionsFollowTheSameRule)
{
    // Builds the JSON by plain concatenation with no escaping, so the arguments must not contain
    // quotes or backslashes.
    auto inv = [](const char* cislo, const char* datum, const char* popis) {
        return QByteArray(R"({"smer":"customer","cislo":")") + cislo + R"(","datum":")" + datum + R"(","popis":")"
               + popis + R"("})";
    };
    // Invoice 1 last changed at 2025-03-10 10:00; every following step is compared with this time.
    ASSERT_EQ(upload("{\"faktury\":[" + inv("1", "2025-03-10 10:00:00", "nová") + "]}")->status, 200);
    // An older copy from a computer that had not synchronized yet changes nothing.
    ASSERT_EQ(upload("{\"faktury\":[" + inv("1", "2025-03-09 10:00:00", "stará") + "]}")->status, 200);
    Pozadavek_stazeni p;
    p.faktury = {{"customer", "1"}};
    EXPECT_EQ(download(Zapsat_pozadavek_stazeni(p))["faktury"].toArray()[0].toObject()["popis"].toString(),
              QStringLiteral("nová"));

    // A deletion older than the last change is ignored; a newer one marks it.
    ASSERT_EQ(upload(R"({"smazane_faktury":[{"smer":"customer","cislo":"1","datum_smazani":"2025-03-10 09:00:00"}]})")
                  ->status,
              200);
    EXPECT_TRUE(entry(check(), "faktury", QStringLiteral("1"))["smazana"].isNull());
    // At 2025-03-11 09:00 the deletion is later than the change, so the record is marked, while
    // "datum" keeps the change time.
    ASSERT_EQ(upload(R"({"smazane_faktury":[{"smer":"customer","cislo":"1","datum_smazani":"2025-03-11 09:00:00"}]})")
                  ->status,
              200);
    QJsonObject e = entry(check(), "faktury", QStringLiteral("1"));
    EXPECT_EQ(e["smazana"].toString(), QStringLiteral("2025-03-11 09:00:00"));
    EXPECT_EQ(e["datum"].toString(), QStringLiteral("2025-03-10 10:00:00"));
    EXPECT_TRUE(download(Zapsat_pozadavek_stazeni(p))["faktury"].toArray().isEmpty())
        << "a deleted record is not served";

    // A copy changed before the deletion stays deleted; one changed after it comes back.
    ASSERT_EQ(upload("{\"faktury\":[" + inv("1", "2025-03-11 08:00:00", "před") + "]}")->status, 200);
    EXPECT_FALSE(entry(check(), "faktury", QStringLiteral("1"))["smazana"].isNull());
    ASSERT_EQ(upload("{\"faktury\":[" + inv("1", "2025-03-12 08:00:00", "po") + "]}")->status, 200);
    e = entry(check(), "faktury", QStringLiteral("1"));
    EXPECT_TRUE(e["smazana"].isNull());
    EXPECT_EQ(download(Zapsat_pozadavek_stazeni(p))["faktury"].toArray()[0].toObject()["popis"].toString(),
              QStringLiteral("po"));

    // A deletion of a record the service never had is kept for the other computers.
    ASSERT_EQ(upload(R"({"smazani_partneri":[{"ID":"X9","datum_smazani":"2025-03-01 10:00:00"}]})")->status, 200);
    // Partner X9 was never uploaded, yet its deletion time is listed so that other computers can
    // apply it.
    e = entry(check(), "partneri", QStringLiteral("X9"));
    EXPECT_EQ(e["smazan"].toString(), QStringLiteral("2025-03-01 10:00:00"));

    // The logo removed later than it was set.
    ASSERT_EQ(upload(R"({"logo_datum":"2025-03-01 10:00:00"})", {{"logo", kPng.toStdString(), "logo.png", ""}})->status,
              200);
    ASSERT_EQ(upload(R"({"smazat_logo":"2025-03-02 10:00:00"})")->status, 200);
    const QJsonObject n = check()["nastaveni"].toObject();
    // After the later removal, "logo" reports the removal time, "smazat_logo" is "1", and the logo
    // download gives 404.
    EXPECT_EQ(n["logo"].toString(), QStringLiteral("2025-03-02 10:00:00"));
    EXPECT_EQ(n["smazat_logo"].toString(), QStringLiteral("1"));
    auto c = svc->client();
    EXPECT_EQ(postForm(c, "/ex/stazeni_loga.php", accountFields(kEmail, kHeslo, kFirma))->status, 404);
}

// Publishes three files straight through Soubory, then checks the service's check and download
// endpoints and the program's own start-up download.
TEST_P(Contract, RequiredFilesAreCheckedAndDownloadedByTheProgramsOwnCode)
{
    // Files published from a program folder: one with a blank in its path and
    // one larger than a block, so that its download spans blocks.
    QTemporaryDir source;
    QDir(source.path()).mkpath(QStringLiteral("VAT rates"));
    QDir(source.path()).mkpath(QStringLiteral("fonts"));
    // The font's bytes follow a pattern that does not repeat with the block size, so blocks joined
    // in the wrong order or duplicated would not match.
    QByteArray font;
    for (int i = 0; i < 1500000; ++i)
        font += char(i * 7 % 251);
    const std::pair<QString, QByteArray> files[] = {{QStringLiteral("VAT rates/CZ.dat"), "21\n12\n0\n"},
                                                    {QStringLiteral("fonts/OpenSans-Regular.ttf"), font},
                                                    {QStringLiteral("tips.xml"), "<tips/>"}};
    Soubory soubory(*svc->db, svc->hodiny);
    for (int i = 0; i < 3; ++i) {
        QFile f(QDir(source.path()).filePath(files[i].first));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(files[i].second);
        f.close();
        // The dates depend on the index: the first file gets 2025-01-01 10:00, the second 02 and
        // tips.xml 03.
        ASSERT_TRUE(
            soubory.Zverejnit_soubor(files[i].first, f.fileName(), QStringLiteral("2025-01-0%1 10:00:00").arg(i + 1))
                .ok());
    }

    auto c = svc->client();
    // The request lists names separated by "|"; the answer gives each name's date in the same
    // order, with an empty field for unknown nic.dat.
    const auto r =
        postForm(c, "/aktualizace/zelvarinka/kontrola.php", {{"soubory", "tips.xml|nic.dat|VAT rates/CZ.dat"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "2025-01-03 10:00:00||2025-01-01 10:00:00");

    // GET must return the whole file across blocks, and HEAD must report its full length.
    const auto get = c.Get("/aktualizace/zelvarinka/fonts/OpenSans-Regular.ttf");
    const auto head = c.Head("/aktualizace/zelvarinka/fonts/OpenSans-Regular.ttf");
    ASSERT_TRUE(get && head);
    EXPECT_EQ(QByteArray::fromStdString(get->body), font);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(font.size()));
    EXPECT_EQ(c.Get("/aktualizace/zelvarinka/nic.dat")->status, 404);
    // A path that climbs out with ".." is answered 404, like a missing file.
    EXPECT_EQ(c.Get("/aktualizace/zelvarinka/../zelvarinka.db")->status, 404);

    // The program's start-up check downloads what it lacks into its folder.
    QTemporaryDir program;
    // The program folder starts empty, so all three published files have to be downloaded.
    Kontrola_souboru k;
    k.slozka_programu = program.path();
    k.adresa_sluzby = QStringLiteral("http://127.0.0.1:%1").arg(svc->port);
    EXPECT_TRUE(Kontrola_potrebnych_souboru(k)) << "a file the service does not hold is neither checked nor downloaded";
    for (const auto& [path, data] : files) {
        QFile f(QDir(program.path()).filePath(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(f.readAll(), data) << path.toStdString();
    }
}

TEST_P(Contract, RatesComeFromTheBanksFileAndTheProgramReadsThem)
{
    // The bank, faked on 127.0.0.1 with the reference fixture dated the day asked.
    QFile fixture(QStringLiteral(ZELVARINKA_TEST_DATA "/services/cnb-denni-kurz.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // The bank's answer is the fixture with everything before its first space replaced by the
    // requested date.
    const std::string file = fixture.readAll().toStdString();
    httplib::Server bank;
    std::vector<std::string> asked;
    std::mutex askedLock;
    // httplib runs handlers on worker threads, so the list of requested dates is guarded by the
    // mutex.
    bank.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(askedLock);
        const std::string date = req.get_param_value("date");
        asked.push_back(date);
        res.set_content(date + file.substr(file.find(' ')), "text/plain; charset=UTF-8");
    });
    // The port is bound before the thread starts listening, so it is known before any request is
    // sent.
    const int bankPort = bank.bind_to_any_port("127.0.0.1");
    std::thread bankThread([&] { bank.listen_after_bind(); });

    // The fields are changed on svc->k after the service started; they take effect through the
    // Kurzy object built here from that same k.
    svc->k.zdroj_kurzu = QStringLiteral("http://127.0.0.1:%1/denni_kurz.txt").arg(bankPort);
    svc->k.dnu_kurzu = 7;
    // 15:00 on Friday 14 March; the test expects requests for Monday 10 to Friday 14 March, oldest
    // first.
    svc->hodiny.Nastavit(QDateTime(QDate(2025, 3, 14), QTime(15, 0), QTimeZone("Europe/Prague")));
    Kurzy kurzy(*svc->db, svc->hodiny, svc->k);
    const Result<int> n = kurzy.Stahnout_chybejici();
    // The bank is stopped and its thread joined before any ASSERT can return early. A
    // still-joinable std::thread going out of scope would end the process.
    bank.stop();
    bankThread.join();
    ASSERT_TRUE(n.ok()) << n.error().toStdString();
    EXPECT_EQ(asked.front(), "10.03.2025") << "the working days of the window, oldest first";
    EXPECT_EQ(asked.back(), "14.03.2025");

    auto c = svc->client();
    const auto r = c.Get("/ex/stazeni_kurzu.php");
    ASSERT_TRUE(r);
    const QByteArray body = QByteArray::fromStdString(r->body);
    // The service's own format: a header line with the last date, then lines such as
    // "EUR|20250314|…".
    EXPECT_TRUE(body.startsWith("kurzy CNB 20250314\n")) << body.left(80).constData();
    EXPECT_TRUE(body.contains("\nEUR|20250314|")) << body.constData();
    // The program's reader takes the answer: CZK for one unit.
    const Result<std::vector<Stazeny_kurz>> read =
        Precist_kurzy_sluzby(body, {QStringLiteral("EUR"), QStringLiteral("JPY"), QStringLiteral("HUF")});
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    // Three currencies times five working days gives 15 rates.
    ASSERT_EQ(read->size(), 15u) << "three currencies on five working days";
    for (const Stazeny_kurz& k : *read) {
        EXPECT_GT(k.hodnota, Money());
        if (k.kod == QLatin1String("JPY")) {
            EXPECT_LT(k.hodnota, Money::fromWhole(1)) << "the rate for 100 yen was divided";
        }
    }
}

TEST_P(Contract, VersionProgramFileAndSignature)
{
    auto c = svc->client();
    // "0" is what the service answers when no release has been published.
    EXPECT_EQ(c.Get("/verze/zelvarinka.txt")->body, "0") << "without a release the program counts itself current";
    EXPECT_EQ(c.Get("/aktualizace/zelvarinka.exe")->status, 404);

    const Klice_vydani keys = Vytvorit_klice_vydani();
    QTemporaryDir tmp;
    const QString exe = tmp.filePath(QStringLiteral("zelvarinka.exe"));
    QByteArray program;
    // 2,500,000 bytes, large enough that the download is read in several parts.
    for (int i = 0; i < 2500000; ++i)
        program += char(i % 253);
    QFile f(exe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(program);
    f.close();
    // The signature covers the version, the size and the hash of the file.
    const QByteArray sig = Podepsat_vydani(2608291, program.size(), Hash_dat(program), keys.tajny);
    Soubory soubory(*svc->db, svc->hodiny);
    // A signature for 2608291 is refused for version 2608292, and a public key from another pair
    // is refused as well.
    EXPECT_FALSE(soubory.Zverejnit_vydani(2608292, exe, sig, keys.verejny).ok()) << "a signature of another version";
    EXPECT_FALSE(soubory.Zverejnit_vydani(2608291, exe, sig, Vytvorit_klice_vydani().verejny).ok());
    ASSERT_TRUE(soubory.Zverejnit_vydani(2608291, exe, sig, keys.verejny).ok());
    // Publishing the same version a second time is refused.
    EXPECT_FALSE(soubory.Zverejnit_vydani(2608291, exe, sig, keys.verejny).ok()) << "a version is published once";

    EXPECT_EQ(c.Get("/verze/zelvarinka.txt")->body, "2608291");
    const auto get = c.Get("/aktualizace/zelvarinka.exe");
    const auto head = c.Head("/aktualizace/zelvarinka.exe");
    ASSERT_TRUE(get && head);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(program.size()));
    EXPECT_EQ(get->body.size(), size_t(program.size()));
    const auto s = c.Get("/aktualizace/zelvarinka.exe.sig");
    ASSERT_TRUE(s);
    // The program's own check verifies the downloaded file against the served .sig, the public key
    // and the version number.
    EXPECT_TRUE(
        Overit_vydani(QByteArray::fromStdString(get->body), QByteArray::fromStdString(s->body), keys.verejny, 2608291)
            .ok());
}

TEST_P(Contract, StatisticsAreTakenWithoutAnAccountAndHealthTellsTheDatabase)
{
    auto c = svc->client();
    // Empty address and password are accepted on this endpoint; each entry of "statistika" becomes
    // one row.
    const auto r = postForm(c, "/ex/statistika_z_programu.php",
                            {{"email", ""},
                             {"heslo", ""},
                             {"firma", "CZ12345678"},
                             {"pocitac", "PC"},
                             {"pocitac_ID", "B|C|1"},
                             {"data", R"({"statistika":[{"zeme":"CZ","IC":"12345678","bezi":"1"},)"
                                      R"({"zeme":"SK","IC":"87654321","bezi":"0"}]})"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    auto s = svc->db->Pujcit();
    // Ordering by id gives upload order, so row 1 is the SK entry and row 0 has "bezi" stored as
    // the number 1.
    const Result<Radky> rows = (*s)->Dotaz(QStringLiteral("SELECT zeme, ic, bezi FROM statistika ORDER BY id"));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->pocet(), 2);
    EXPECT_EQ(rows->text(1, 1), QStringLiteral("87654321"));
    EXPECT_EQ(rows->cislo(0, 2), 1);

    // A 200 here is read as the service reaching its database.
    const auto h = c.Get("/health");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->status, 200);
}

// Each test runs on both backends, named with the suffix SQLite or PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, Contract, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backendName(info.param); });
