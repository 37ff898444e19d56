// The rate of a foreign-currency tax document's taxable-supply date: which
// documents need it and when the history has it, the rate typed by the user,
// the bank asked on a worker thread (against a fake server on 127.0.0.1
// speaking the bank's daily file) with the retry question asked by its owner,
// the history file written, and saving on the invoice page's editor: the
// bank's rate or the typed one goes into the history before the document and
// its PDF are written, or the user saves without a rate or not at all.

#include "app/document_rate.h"

#include "core/format.h"
#include "editing/invoice_editor.h"
#include "services/rate_history.h"
#include "store/invoice_file.h"
#include "support/company_context.h"
#include "support/fake_http_server.h"
#include "support/fixtures.h"
#include "support/pdf_tools.h"
#include "support/service_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// The request path the fake bank must be asked on; the test compares it with the path it received,
// with the day appended as a `date` query in dd.MM.yyyy form.
const QByteArray kCestaCNB =
    "/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt";

// Reads a whole file, or gives an empty array when it cannot be opened, so a history file that was
// never written compares equal to an expected empty history.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Wraps a daily rate list as the fake server's reply: a plain-text UTF-8 body, with the status
// left at the FakeReply default.
FakeReply listek(const QByteArray& text)
{
    FakeReply r;
    r.headers = {{"Content-Type", "text/plain; charset=UTF-8"}};
    r.body = text;
    return r;
}

// One history entry: the day as a DateTime and the rate parsed by M from a string with a decimal
// point.
Tkurz kurz(QDate den, const char* hodnota)
{
    return {DateTime::fromQDate(den), M(hodnota)};
}

// Answers the questions from a list (then No) and notes the thread they were asked on.
struct Odpovedi : Interakce {
    // Answers still to give, taken from the front; once the list is empty every question gets 1.
    // The retry tests treat 0 as Yes and 1 as No.
    std::vector<int> odpovedi;
    // Every question in the order it was asked, so tests can count them and check their title and
    // text.
    std::vector<Zprava> polozene;
    // The thread each question ran on, kept parallel to `polozene`, so a test can check that a
    // question asked during a worker's download came back to the thread that owns the interaction.
    std::vector<QThread*> vlakna;

protected:
    // The message and thread are noted before the answer is chosen, so a question still counts
    // when the answer list has run out.
    int Ukazat(const Zprava& z) override
    {
        polozene.push_back(z);
        vlakna.push_back(QThread::currentThread());
        if (odpovedi.empty())
            return 1;
        const int a = odpovedi.front();
        odpovedi.erase(odpovedi.begin());
        return a;
    }
};

} // namespace

TEST(DocumentRate, RateOfADayIsThatDaysOrOverAWeekendFridays)
{
    Tmena eur;
    eur.kod = QStringLiteral("EUR");
    // Rates only for Friday 11 and Wednesday 9 December; Thursday 10 has none, so it stands for a
    // working day with no rate.
    eur.kurz = {kurz({2026, 12, 11}, "24.3"), kurz({2026, 12, 9}, "24.1")};
    struct Pripad {
        QDate den;
        const char* ocekavany; // empty: none
    } pripady[] = {
        {{2026, 12, 11}, "24.3"}, // Friday itself
        {{2026, 12, 12}, "24.3"}, // Saturday: Friday's fixing
        {{2026, 12, 13}, "24.3"}, // Sunday
        {{2026, 12, 14}, ""},     // Monday has its own rate, not Friday's
        {{2026, 12, 10}, ""},     // a working day without its rate
        {{}, ""},
    };
    for (const Pripad& p : pripady) {
        const Tkurz* k = Kurz_dne(eur, p.den);
        // An empty expected string means the lookup must give a null pointer.
        if (!*p.ocekavany)
            EXPECT_EQ(k, nullptr) << p.den.toString().toStdString();
        else
            EXPECT_TRUE(k && k->hodnota == M(p.ocekavany)) << p.den.toString().toStdString();
    }
    // With an entry dated Sunday 13 December, that day gives 24.4 and no longer Friday's 24.3. An
    // entry for the exact day takes precedence over the weekend fallback.
    eur.kurz.push_back(kurz({2026, 12, 13}, "24.4")); // one typed for the Sunday itself wins
    EXPECT_EQ(Kurz_dne(eur, {2026, 12, 13})->hodnota, M("24.4"));
}

// The cases fix the parser's rules: a comma or a point as the decimal separator, blanks around and
// between digit groups, and trailing zeros dropped ("25,1250" gives 25.125). Empty input, more
// than four decimals, zero, negatives, letters, exponents and two separators are each refused with
// their own message.
TEST(DocumentRate, TypedRateMustBeAPositiveNumberWithAtMostFourDecimals)
{
    struct Pripad {
        const char* text;
        const char* kurz; // empty: refused with `chyba`
        const char* chyba;
    } pripady[] = {
        {"25,125", "25.125", ""},
        {" 25,1250 ", "25.125", ""},
        {"25.125", "25.125", ""}, // a decimal point as many type it
        {"0,1549", "0.1549", ""},
        {"1 025,5", "1025.5", ""},
        {"25", "25", ""},
        {"", "", "Zadej kurz."},
        {"   ", "", "Zadej kurz."},
        {"25,12345", "", "Kurz může mít nejvýše 4 desetinná místa."},
        {"0", "", "Kurz musí být větší než nula."},
        {"0,0000", "", "Kurz musí být větší než nula."},
        {"-25", "", "Kurz musí být větší než nula."},
        {"abc", "", "Kurz abc není číslo. Zadej ho jako počet korun za jednotku měny, například 25,125."},
        {"25,1,2", "", "Kurz 25,1,2 není číslo. Zadej ho jako počet korun za jednotku měny, například 25,125."},
        {"1e3", "", "Kurz 1e3 není číslo. Zadej ho jako počet korun za jednotku měny, například 25,125."},
    };
    for (const Pripad& p : pripady) {
        const Result<Money> r = Precist_zadany_kurz(QString::fromUtf8(p.text));
        if (*p.kurz) {
            // ASSERT ends the case on a failed parse, before `*r` would read an error result.
            ASSERT_TRUE(r.ok()) << p.text << ": " << r.error().toStdString();
            EXPECT_EQ(*r, M(p.kurz)) << p.text;
        } else {
            ASSERT_FALSE(r.ok()) << p.text;
            EXPECT_EQ(r.error(), QString::fromUtf8(p.chyba)) << p.text;
        }
    }
}

TEST(DocumentRate, OnlyForeignCurrencyTaxDocumentsLackingTheRateOfTheirDayNeedOne)
{
    Registr r;
    for (const char* kod : {"CZK", "EUR"}) {
        auto m = std::make_unique<Tmena>();
        m->kod = QString::fromLatin1(kod);
        r.meny.push_back(std::move(m));
    }
    // EUR is the second currency pushed. CZK stands first, as the crown documents' currency.
    Tmena* eur = r.meny[1].get();
    // Only Friday 11 December has a rate, so Monday lacks one and Saturday falls back to Friday.
    eur->kurz = {kurz({2026, 12, 11}, "24.3")};
    struct Pripad {
        const char* nazev;
        Ttyp_dokladu typ;
        const char* mena;
        bool s_DPH;
        QDate DUZP;
        bool chybi;
    } pripady[] = {
        {"regular, Monday without its rate", Ttyp_dokladu::bezna, "EUR", true, {2026, 12, 14}, true},
        {"regular, Friday's rate", Ttyp_dokladu::bezna, "EUR", true, {2026, 12, 11}, false},
        {"regular, Saturday takes Friday's", Ttyp_dokladu::bezna, "EUR", true, {2026, 12, 12}, false},
        {"cancellation", Ttyp_dokladu::storno, "EUR", true, {2026, 12, 14}, true},
        {"corrective", Ttyp_dokladu::opravny_doklad, "EUR", true, {2026, 12, 14}, true},
        {"proforma: no tax document", Ttyp_dokladu::proforma, "EUR", true, {2026, 12, 14}, false},
        {"advance invoice: no tax document", Ttyp_dokladu::zalohova, "EUR", true, {2026, 12, 14}, false},
        {"without VAT", Ttyp_dokladu::bezna, "EUR", false, {2026, 12, 14}, false},
        {"in crowns", Ttyp_dokladu::bezna, "CZK", true, {2026, 12, 14}, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        auto f = Vytvorit_fakturu(p.typ);
        // The type is also set on the record, so the check sees the case's type whatever
        // Vytvorit_fakturu fills in.
        f->typ = p.typ;
        f->mena = r.Najit_menu(QString::fromLatin1(p.mena));
        // The issue date is the 15th, later than every case's DUZP. A wrong answer would show if
        // the issue date were used in place of the DUZP.
        f->datum_vystaveni = DateTime::fromQDate({2026, 12, 15});
        f->DUZP = DateTime::fromQDate(p.DUZP);
        // `s_DPH` says whether the document counts VAT. Passing false stands for a supplier who is
        // not a VAT payer.
        const auto chybi = Chybejici_kurz_dokladu(*f, p.s_DPH);
        ASSERT_EQ(chybi.has_value(), p.chybi);
        // When a rate is missing, the result names the currency record and the day whose rate it
        // needs.
        if (chybi) {
            EXPECT_EQ(chybi->mena, eur);
            EXPECT_EQ(chybi->den, p.DUZP);
        }
    }
    // Without a taxable-supply date the issue date is the rate's day.
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->mena = eur;
    f->datum_vystaveni = DateTime::fromQDate({2026, 12, 11});
    // DUZP is left unset and the issue date is Friday 11, which has a rate. So nothing is missing,
    // which shows the issue date was used.
    EXPECT_FALSE(Chybejici_kurz_dokladu(*f, true));

    EXPECT_EQ(Text_chybejiciho_kurzu(QStringLiteral("EUR"), {2026, 12, 14}),
              QStringLiteral("Kurz EUR ke dni zdanitelného plnění 14.12.2026 není známý a z ČNB se ho nepodařilo "
                             "zjistit. Bez kurzu doklad neuvede DPH v korunách a do součtů v seznamu faktur se "
                             "nezapočítá.\n\nZadej kurz podle kurzovního lístku ČNB, nebo ulož doklad bez kurzu."));
    EXPECT_EQ(Popisek_kurzu(QStringLiteral("USD")), QStringLiteral("Kurz (Kč za 1 USD):"));
}

TEST(DocumentRate, TheBankIsAskedOnAWorkerAndItsRetryQuestionHere)
{
    Kontext_s_firmou k(1, {}, 0);
    Odpovedi uzivatel;
    k.app.Nastavit_interakci(uzivatel);
    const QByteArray patek = serviceFixture(QStringLiteral("cnb-denni-kurz.txt")); // 14.03.2025
    Nastaveni_CNB rychle;
    // With 50 ms timeouts, the ten failing requests below finish quickly.
    rychle.connect_timeout_ms = rychle.read_timeout_ms = rychle.zakladni_timeout_ms = 50;

    // Offline: nobody is asked, nothing is sent.
    k.app.adresa_CNB.clear();
    // With no bank address the call returns nullopt at once, without a request or a question.
    EXPECT_EQ(Stahnout_kurz_z_CNB(k.app, QStringLiteral("EUR"), {2025, 3, 14}, rychle), std::nullopt);

    // The Sunday's rate is the Friday's fixing, asked for the Sunday.
    FakeHttpServer banka([&](const FakeRequest&) { return listek(patek); });
    k.app.adresa_CNB = banka.url(QString());
    // Sunday 16 March is sent as the requested day, and the reply's list gives EUR 25.015.
    EXPECT_EQ(Stahnout_kurz_z_CNB(k.app, QStringLiteral("EUR"), {2025, 3, 16}, rychle), M("25.015"));
    ASSERT_EQ(banka.requests().size(), 1u);
    EXPECT_EQ(banka.requests()[0].path, kCestaCNB + "?date=16.03.2025");
    EXPECT_TRUE(uzivatel.polozene.empty());
    // Downloading only returns the rate. Putting it into the history is left to Zapsat_kurz.
    EXPECT_TRUE(k.app.registr.Najit_menu(QStringLiteral("EUR"))->kurz.empty()) << "asking changes no history";

    // A currency the bank does not list: no rate, no question.
    EXPECT_EQ(Stahnout_kurz_z_CNB(k.app, QStringLiteral("ISK"), {2025, 3, 14}, rychle), std::nullopt);
    EXPECT_TRUE(uzivatel.polozene.empty());

    // A bank that fails: four silent retries, then the question on this
    // thread; Yes asks again, No gives up.
    FakeHttpServer porucha([](const FakeRequest&) {
        FakeReply r;
        r.status = 503;
        return r;
    });
    k.app.adresa_CNB = porucha.url(QString());
    // Trace: five failed requests (the first and four retries), question one is answered 0 (Yes),
    // five more fail, and question two is answered 1 (No). That gives ten requests, two questions
    // and no rate.
    uzivatel.odpovedi = {0, 1};
    EXPECT_EQ(Stahnout_kurz_z_CNB(k.app, QStringLiteral("EUR"), {2025, 3, 14}, rychle), std::nullopt);
    EXPECT_EQ(porucha.requestCount(), 10);
    ASSERT_EQ(uzivatel.polozene.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(uzivatel.polozene[i].nazev_okna, "Načítání měnového kurzu");
        EXPECT_EQ(uzivatel.polozene[i].text_zpravy,
                  "Nepodařilo se stáhnout měnový kurz z 127.0.0.1. Přejete si to zkusit znovu?");
        // The retry question runs on the test's own thread, not on the worker that sends the
        // requests.
        EXPECT_EQ(uzivatel.vlakna[i], QThread::currentThread());
    }

    // The bank recovers while the question is open: Yes brings the rate.
    int dotazy = 0;
    // The first five requests fail with 500, which is exactly one full round, so one question is
    // asked. The Yes answer starts a new round whose first request, the sixth, gets the list.
    FakeHttpServer zotavena([&](const FakeRequest&) {
        FakeReply r = listek(patek);
        if (++dotazy <= 5)
            r.status = 500;
        return r;
    });
    k.app.adresa_CNB = zotavena.url(QString());
    uzivatel.polozene.clear();
    uzivatel.odpovedi = {0};
    EXPECT_EQ(Stahnout_kurz_z_CNB(k.app, QStringLiteral("EUR"), {2025, 3, 14}, rychle), M("25.015"));
    EXPECT_EQ(uzivatel.polozene.size(), 1u);
}

TEST(DocumentRate, RateGoesIntoTheHistoryFileAndStaysForTheRunWhenTheFileCannotBeWritten)
{
    Kontext_s_firmou k(1, {}, 0);
    // The history file sits directly in the data folder under the name kSoubor_historie_kurzu.
    const QString soubor = k.app.datova_slozka + QString::fromLatin1(kSoubor_historie_kurzu);
    ASSERT_TRUE(Zapsat_kurz(k.app, QStringLiteral("EUR"), {2026, 12, 14}, M("24.315")).ok());
    ASSERT_TRUE(Zapsat_kurz(k.app, QStringLiteral("USD"), {2026, 12, 14}, M("21.87")).ok());
    // A second rate for the same currency and day replaces the first, leaving one line for that
    // day.
    ASSERT_TRUE(Zapsat_kurz(k.app, QStringLiteral("EUR"), {2026, 12, 14}, M("24.32")).ok()); // the day's entry replaced
    // One line per entry: the fields are separated by semicolons, the day is written yyyyMMdd, the
    // rate uses a decimal comma, and each line ends in CRLF.
    EXPECT_EQ(obsah(soubor), "CZK;EUR;20261214;24,32\r\nCZK;USD;20261214;21,87\r\n");
    // Reloading the company from disk shows the written rate is read back from the file.
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_EQ(Kurz_dne(*znovu->app.registr.Najit_menu(QStringLiteral("EUR")), {2026, 12, 14})->hodnota, M("24.32"));

    // A code that is not a currency in the registry is refused.
    EXPECT_FALSE(Zapsat_kurz(k.app, QStringLiteral("XXX"), {2026, 12, 14}, M("1")).ok());

    // A folder where the file should be: the rate holds for this run.
    ASSERT_TRUE(QFile::remove(soubor));
    // A directory at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(soubor));
    const Result<void> zapis = Zapsat_kurz(k.app, QStringLiteral("EUR"), {2026, 12, 15}, M("24.4"));
    ASSERT_FALSE(zapis.ok());
    EXPECT_TRUE(zapis.error().startsWith(
        QStringLiteral("Kurz se nepodařilo zapsat do historie kurzů, platí jen do ukončení programu.")));
    // Even though the write failed, the rate is in the in-memory history for the rest of the run.
    EXPECT_EQ(Kurz_dne(*k.app.registr.Najit_menu(QStringLiteral("EUR")), {2026, 12, 15})->hodnota, M("24.4"));
}

namespace {

// The invoice page's editor with a new outgoing document in euros, issued
// and supplied on Monday 14 December 2026, for a VAT payer, paid in cash.
struct Doklad_v_eurech {
    Doklad_v_eurech()
    {
        // A fixed clock at 10:00:07 on Monday 14 December 2026 sets the issue and supply dates. An
        // empty history has no rate for that day.
        e.Nastavit_hodiny([this] { return hodiny; });
        e.Nastavit_pisma(documentFonts());
        e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        // Messages raised while setting up are cleared, so the tests see only those that saving
        // produces.
        k.uzivatel.zpravy.clear();
        auto firma = std::make_shared<Tfirma>();
        firma->ID = QStringLiteral("SADY-POD-HUMNY");
        firma->nazev = QStringLiteral("Sady pod Humny s.r.o.");
        firma->ulice = QStringLiteral("Humenská");
        firma->cislo_domovni = QStringLiteral("12");
        firma->PSC = QStringLiteral("110 00");
        firma->obec = QStringLiteral("Praha");
        firma->zeme = QStringLiteral("Česká republika");
        firma->IC = QStringLiteral("27074358");
        firma->DIC = QStringLiteral("CZ27074358");
        // A VAT-paying partner makes the editor count VAT, which is what puts the document in need
        // of a rate.
        firma->platce_DPH = Tplatce_DPH::ano;
        auto p = std::make_unique<Tpartner>();
        p->ID = firma->ID;
        p->firma = firma;
        EXPECT_TRUE(e.Nastavit_noveho_partnera(std::move(p)));
        e.Nastavit_menu(k.app.registr.Najit_menu(QStringLiteral("EUR")));
        e.Nastavit_formu_uhrady(Tforma_uhrady::hotovost);
        e.doklad().Nastavit_zadani_celkem(false);
        e.doklad().Zmenit([](Tfaktura& f) {
            // Two hours at 100 EUR, priced before tax at 21 %: a base of 200 EUR and 42 EUR of
            // VAT.
            f.polozky = {Tpolozka(QStringLiteral("Řez ovocných stromů"), Quantity::fromWhole(2), QStringLiteral("h"),
                                  M("100"), M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni)};
        });
        // The number is kept so the document's file and PDF can be found after saving.
        cislo = e.faktura().cislo;
    }
    const Tmena& eur() const { return *k.app.registr.Najit_menu(QStringLiteral("EUR")); }
    QString historie() const { return k.app.datova_slozka + QString::fromLatin1(kSoubor_historie_kurzu); }
    QString pdf() { return Cesta_pdf_faktury(k.app.Uloziste(), Tsmer::odchozi, cislo); }
    bool ulozena() { return QFileInfo::exists(Cesta_faktury(k.app.Uloziste(), Tsmer::odchozi, cislo)); }
    QString posledni_zprava() const
    {
        // The text of the last message shown, or an empty string when there is none; used in
        // assertion output.
        return k.uzivatel.zpravy.empty() ? QString() : k.uzivatel.zpravy.back().text_zpravy;
    }

    Kontext_s_firmou k{1, {}, 0};
    Editor_faktury e{k.app};
    QDateTime hodiny{QDate(2026, 12, 14), QTime(10, 0, 7)};
    QString cislo;
    // Each download hook call as a (currency code, day) pair.
    std::vector<std::pair<QString, QDate>> stazeni;
    // Each request the typing hook received.
    std::vector<Editor_faktury::Dotaz_na_kurz> dotazy;
};

} // namespace

TEST(SavingADocumentInEuros, TheBanksRateOfTheTaxableSupplyDateIsInTheHistoryAndOnThePdf)
{
    Doklad_v_eurech d;
    ASSERT_TRUE(d.e.Pocita_s_DPH());
    ASSERT_TRUE(d.eur().kurz.empty());
    // The download hook records each call and always returns 24.315.
    d.e.Nastavit_stazeni_kurzu([&d](const QString& kod, const QDate& den) -> std::optional<Money> {
        d.stazeni.emplace_back(kod, den);
        return M("24.315");
    });
    // The typing hook must stay unused when the bank gives a rate. Its default answer is only
    // there to fill the return value.
    d.e.Nastavit_zadani_kurzu([&d](const Editor_faktury::Dotaz_na_kurz& dotaz) {
        d.dotazy.push_back(dotaz);
        return Editor_faktury::Zadany_kurz{};
    });
    ASSERT_TRUE(d.e.Ulozit_fakturu()) << d.posledni_zprava().toStdString();
    ASSERT_EQ(d.stazeni.size(), 1u);
    EXPECT_EQ(d.stazeni[0].first, "EUR");
    EXPECT_EQ(d.stazeni[0].second, QDate(2026, 12, 14));
    EXPECT_TRUE(d.dotazy.empty());
    EXPECT_TRUE(d.k.uzivatel.zpravy.empty()) << d.posledni_zprava().toStdString();
    // Before the document is written, the bank's rate has gone into the history under the DUZP,
    // Monday 14 December.
    EXPECT_EQ(obsah(d.historie()), "CZK;EUR;20261214;24,315\r\n");
    // 200.00 EUR of base and 42.00 EUR of VAT in crowns at 24.315.
    const QString text = pdfText(obsah(d.pdf()));
    // In crowns: 200 × 24.315 = 4 863.00 of base and 42 × 24.315 = 1 021.23 of VAT.
    EXPECT_TRUE(text.contains(QStringLiteral("(Kč) 4 863,00 1 021,23"))) << text.toStdString();

    // The next document of the day finds the rate in the history: the bank
    // is not asked again.
    d.e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    d.e.Nastavit_menu(&d.eur());
    // The history now holds Monday's rate, so a fresh document for the same day needs none.
    EXPECT_FALSE(Chybejici_kurz_dokladu(d.e.faktura(), true));
}

TEST(SavingADocumentInEuros, WithoutTheBanksRateTheUserTypesItSavesWithoutOrGoesBack)
{
    using V = Editor_faktury::Zadany_kurz::Volba;
    struct Pripad {
        const char* nazev;
        V volba;
        const char* kurz;
        bool ulozeno;
        QByteArray historie;
    } pripady[] = {
        {"back to the page", V::zrusit, "0", false, ""},
        {"without a rate", V::bez_kurzu, "0", true, ""},
        {"the rate typed", V::kurz, "25.125", true, "CZK;EUR;20261214;25,125\r\n"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Doklad_v_eurech d;
        // The offline download hook returns nullopt, so every case goes on to the typing hook.
        d.e.Nastavit_stazeni_kurzu([](const QString&, const QDate&) { return std::nullopt; }); // offline
        d.e.Nastavit_zadani_kurzu([&](const Editor_faktury::Dotaz_na_kurz& dotaz) {
            d.dotazy.push_back(dotaz);
            return Editor_faktury::Zadany_kurz{p.volba, M(p.kurz)};
        });
        // Cancelling returns false and writes nothing. Saving without a rate and saving with a
        // typed rate both return true.
        EXPECT_EQ(d.e.Ulozit_fakturu(), p.ulozeno) << d.posledni_zprava().toStdString();
        ASSERT_EQ(d.dotazy.size(), 1u);
        EXPECT_EQ(d.dotazy[0].kod_meny, "EUR");
        EXPECT_EQ(d.dotazy[0].den, QDate(2026, 12, 14));
        EXPECT_EQ(d.dotazy[0].text, Text_chybejiciho_kurzu(QStringLiteral("EUR"), {2026, 12, 14}));
        EXPECT_EQ(obsah(d.historie()), p.historie);
        EXPECT_EQ(d.ulozena(), p.ulozeno);
        EXPECT_EQ(d.k.app.registr.Najit_fakturu(Tsmer::odchozi, d.cislo) != nullptr, p.ulozeno);
        EXPECT_TRUE(d.k.uzivatel.zpravy.empty()) << d.posledni_zprava().toStdString();
        if (p.ulozeno)
            EXPECT_EQ(pdfText(obsah(d.pdf())).contains(QStringLiteral("(Kč)")), p.volba == V::kurz);
        else
            EXPECT_TRUE(d.e.Je_zmena()) << "the page keeps what was typed";
    }
}

TEST(SavingADocumentInEuros, ARateTheHistoryFileCannotTakeIsToldAndTheDocumentIsSavedWithIt)
{
    Doklad_v_eurech d;
    // A directory where the history file belongs makes writing the rate fail.
    ASSERT_TRUE(QDir().mkpath(d.historie())); // a folder where the file should be
    d.e.Nastavit_stazeni_kurzu([](const QString&, const QDate&) -> std::optional<Money> { return M("24.315"); });
    ASSERT_TRUE(d.e.Ulozit_fakturu());
    // A single warning titled "Kurz měny" is shown. It does not stop the save.
    ASSERT_EQ(d.k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(d.k.uzivatel.zpravy[0].nazev_okna, "Kurz měny");
    EXPECT_EQ(d.k.uzivatel.zpravy[0].typ, Druh_zpravy::varovani);
    EXPECT_TRUE(d.posledni_zprava().startsWith(
        QStringLiteral("Kurz se nepodařilo zapsat do historie kurzů, platí jen do ukončení programu.")));
    EXPECT_TRUE(d.ulozena());
    // The PDF shows the same crown amounts as a successful write, because the rate is still held
    // for this run.
    EXPECT_TRUE(pdfText(obsah(d.pdf())).contains(QStringLiteral("(Kč) 4 863,00 1 021,23")));
}

TEST(SavingADocumentInEuros, WithoutTheHooksNothingIsAskedAsBefore)
{
    Doklad_v_eurech d;
    // With neither hook installed, the editor saves without downloading or asking, and no history
    // file is created.
    ASSERT_TRUE(d.e.Ulozit_fakturu());
    EXPECT_TRUE(d.k.uzivatel.zpravy.empty());
    EXPECT_FALSE(QFileInfo::exists(d.historie()));
}
