// The partner register's rules: the amount filters, the filter and order of
// the register with its summary line, the count's wording, the e-mail a
// partner may get, and who may be removed.

#include "core/amount_filter.h"
#include "core/partner_rules.h"
#include "models/partner_filter.h"
#include "store/removal.h"
#include "support/fixtures.h"
#include "support/invoice_fixtures.h"

#include <QAbstractItemModelTester>

#include <functional>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// The partners of the proxy's rows, by name, as shown.
QStringList names(const Razeni_partneru& r)
{
    // Reads the name column of every row in the proxy's order, after filtering and sorting.
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.index(i, Model_partneru::nazev).data().toString();
    return out;
}

// An Invoice_folder with the demo partner removed, so the register holds only the partners a test
// adds. Invoices are numbered by a counter in call order.
class Register : public Invoice_folder {
public:
    Register() { registr.Odebrat_partnera(QStringLiteral("ZELENY-KOPEC")); }

    // Copies the demo company, then sets the name and IČ. The partner and company ID are the
    // upper-cased name, so "Alfa" gives "ALFA". Returns the registry's own partner.
    const Tpartner& pridat(const char* nazev, const char* IC)
    {
        auto p = std::make_unique<Tpartner>();
        *p->firma = zeleny_kopec();
        p->firma->nazev = QString::fromUtf8(nazev);
        p->firma->IC = QString::fromLatin1(IC);
        p->firma->ID = p->ID = p->firma->nazev.toUpper();
        return registr.Pridat_partnera(std::move(p));
    }
    // Adds one invoice with a single item at its price without tax. Numbers run "1", "2", ... in
    // call order over the whole test, and tests use them to change or remove an invoice. A paid
    // invoice is paid in full.
    void doklad(const Tpartner& p, const char* cena, bool zaplaceno = false, Ttyp_dokladu typ = Ttyp_dokladu::bezna,
                Tsmer smer = Tsmer::odchozi)
    {
        auto f = Vytvorit_fakturu(typ);
        f->smer = smer;
        f->cislo = QString::number(++m_cislo);
        f->dodavatel = smolikova(); // not a payer: the price is the items' sum
        f->odberatel = *p.firma;
        f->partner = &p;
        f->polozky.emplace_back(QStringLiteral("Práce"), Quantity::fromWhole(1), QString(), M(cena), Money(),
                                Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
        if (zaplaceno) {
            f->zaplacena = Tstav_zaplaceni::Zaplacena();
            f->zaplacena_castka = M(cena);
        }
        registr.Pridat_fakturu(std::move(f));
    }

    // A cash document tied to the partner; the removal rule counts it as a document.
    void pokladni_doklad(const Tpartner& p)
    {
        auto d = std::make_unique<Tpokladni_doklad>();
        d->cislo = QStringLiteral("P1");
        d->partner = &p;
        registr.Pridat_pokladni_doklad(std::move(d));
    }

    // Pre-incremented, so the first invoice is "1".
    int m_cislo = 0;
};

} // namespace

// A bound counts only when its text is a number above zero. Both bounds are inclusive, and a range
// with no bound contains everything, even a negative amount.
TEST(AmountFilter, BoundsCountOnlyAboveZero)
{
    struct Pripad {
        const char* od;
        const char* do_;
        std::optional<const char*> ma_od, ma_do;
    } pripady[] = {
        {"", "", {}, {}},
        {"0", "0,00", {}, {}},
        {"-100", "abc", {}, {}},        // no number counts as no bound
        {"1 000,50", "", "1000.5", {}}, // blanks of thousands, the decimal comma
        {"", "2500.25", {}, "2500.25"}, // a decimal point is taken too
        {"100", "50", "100", "50"},     // the range itself is not reordered here
    };
    for (const Pripad& p : pripady) {
        const Rozsah_castek r = Rozsah_z_textu(QString::fromUtf8(p.od), QString::fromUtf8(p.do_));
        EXPECT_EQ(r.od.has_value(), p.ma_od.has_value()) << p.od;
        EXPECT_EQ(r.do_.has_value(), p.ma_do.has_value()) << p.do_;
        // Values are compared only when both sides have them, since a mismatch of presence was
        // already reported.
        if (p.ma_od && r.od) {
            EXPECT_EQ(*r.od, M(*p.ma_od)) << p.od;
        }
        if (p.ma_do && r.do_) {
            EXPECT_EQ(*r.do_, M(*p.ma_do)) << p.do_;
        }
        EXPECT_EQ(r.Aktivni(), p.ma_od || p.ma_do) << p.od << " " << p.do_;
    }
    const Rozsah_castek r = Rozsah_z_textu("100", "200");
    EXPECT_FALSE(r.Obsahuje(M("99.9999")));
    EXPECT_TRUE(r.Obsahuje(M("100")));
    EXPECT_TRUE(r.Obsahuje(M("200")));
    EXPECT_FALSE(r.Obsahuje(M("200.0001")));
    EXPECT_TRUE(Rozsah_z_textu("", "").Obsahuje(M("-5")));
}

// Srovnat_do returns a new "to" when "from" exceeds it, namely the "from" text as typed.
// Srovnat_od returns a new "from", the "to" text, when a settled "to" is below "from". A "to" of
// "0" or "abc" sets no bound, so "to" is still raised to "1000" but "from" stays.
TEST(AmountFilter, FromRaisesToAndASettledToLowersFrom)
{
    struct Pripad {
        const char* od;
        const char* do_;
        std::optional<const char*> nove_do; // after "from" changed
        std::optional<const char*> nove_od; // after "to" settled
    } pripady[] = {
        {"1000", "500", "1000", "500"},
        {"500", "1000", {}, {}},
        {"500", "500", {}, {}},
        {"1000", "", {}, {}}, // an empty edit is left alone
        {"", "500", {}, {}},
        {"1000", "0", "1000", {}}, // "to" of 0 sets no bound: "from" stays
        {"1000", "abc", "1000", {}},
        {"1 000,5", "999,99", "1 000,5", "999,99"},
    };
    for (const Pripad& p : pripady) {
        const auto od = QString::fromUtf8(p.od), do_ = QString::fromUtf8(p.do_);
        const auto a = Srovnat_do(od, do_);
        const auto b = Srovnat_od(od, do_);
        EXPECT_EQ(a.has_value(), p.nove_do.has_value()) << p.od << " / " << p.do_;
        EXPECT_EQ(b.has_value(), p.nove_od.has_value()) << p.od << " / " << p.do_;
        if (a && p.nove_do) {
            EXPECT_EQ(*a, QString::fromUtf8(*p.nove_do));
        }
        if (b && p.nove_od) {
            EXPECT_EQ(*b, QString::fromUtf8(*p.nove_od));
        }
    }
}

// The wording follows the whole count: 1 takes "partner", 2 to 4 take "partneři", and 0 or 5 and
// more take "partnerů", so 22 is "partnerů".
TEST(PartnerRegisterRules, SummaryCountWording)
{
    const std::pair<int, const char*> pripady[] = {
        {1, "Celkem 1 partner"},  {2, "Celkem 2 partneři"}, {3, "Celkem 3 partneři"}, {4, "Celkem 4 partneři"},
        {5, "Celkem 5 partnerů"}, {6, "Celkem 6 partnerů"}, {0, "Celkem 0 partnerů"}, {22, "Celkem 22 partnerů"},
    };
    for (const auto& [n, text] : pripady)
        EXPECT_EQ(Celkem_partneru(n), QString::fromUtf8(text)) << n;
}

// Je_platny_email and Posoudit_email agree on each address. An invalid address is not stored and
// is labelled "Není validní", while an empty one is stored with an empty label.
TEST(PartnerRegisterRules, EmailIsStoredOnlyWhenEmptyOrValid)
{
    const std::pair<const char*, bool> adresy[] = {
        {"jan@firma.cz", true},
        {"jan.novak+faktury@firma.info", true},
        {"o'brien@firma.co.uk", true},
        {"JAN@FIRMA-2.CZ", true},
        {"jan@firma", false},           // no ending
        {"jan@firma.c", false},         // an ending of one letter
        {"jan@firma.museum", false},    // one of six
        {"jan@sub.example.com", false}, // "example" is longer than four: the program's pattern
        {"jan@firma.cz, eva@firma.cz", false},
        {" jan@firma.cz", false}, // matched whole, blanks too
        {"jan@@firma.cz", false},
        {"jana@fírma.cz", false}, // letters outside ASCII
    };
    for (const auto& [adresa, platna] : adresy) {
        const Posouzeni_emailu p = Posoudit_email(QString::fromUtf8(adresa));
        EXPECT_EQ(Je_platny_email(QString::fromUtf8(adresa)), platna) << adresa;
        EXPECT_EQ(p.ulozit, platna) << adresa;
        EXPECT_EQ(p.popisek, platna ? QStringLiteral("Je validní") : QStringLiteral("Není validní")) << adresa;
    }
    const Posouzeni_emailu prazdny = Posoudit_email(QString());
    EXPECT_TRUE(prazdny.ulozit);
    EXPECT_TRUE(prazdny.popisek.isEmpty());
}

// Vyhovuje_filtru takes the IČ, name, debt and amount received. The text must occur in the IČ or
// the name, with letter case ignored and diacritics kept, and each amount range is inclusive.
TEST(PartnerRegisterRules, FilterMatchesICOrNameAndAmountRanges)
{
    struct Pripad {
        const char* text;
        const char* od;
        const char* do_;
        bool vyhovuje;
    } pripady[] = {
        // clang-format off
        {"", "", "", true},
        {"270", "", "", true},         // in the IČ
        {"LÍPA", "", "", true},        // in the name, any letter case
        {"lípa", "", "", true},
        {"lipa", "", "", false},       // diacritics count
        {"999", "", "", false},
        {"", "1000", "", true},        // debt 1 000,00 >= 1 000
        {"", "1000,01", "", false},
        {"", "", "999,99", false},
        {"", "0", "0", true},          // no bounds
        {"270", "500", "1500", true},
        // clang-format on
    };
    for (const Pripad& p : pripady) {
        Filtr_partneru f;
        f.text = QString::fromUtf8(p.text);
        f.dluh = Rozsah_z_textu(QString::fromUtf8(p.od), QString::fromUtf8(p.do_));
        // Debt 1000 and nothing received, so "from 1000" passes and "from 1000,01" fails.
        EXPECT_EQ(Vyhovuje_filtru(f, "12702345", "Zahradnictví Lípa", M("1000"), M("0")), p.vyhovuje)
            << p.text << " " << p.od << " " << p.do_;
    }
    // The received range works like the debt range on the last amount: "from 100" fails 99.99 and
    // passes 100.
    Filtr_partneru f;
    f.prijato = Rozsah_z_textu("100", "");
    EXPECT_FALSE(Vyhovuje_filtru(f, "1", "A", M("1000"), M("99.99")));
    EXPECT_TRUE(Vyhovuje_filtru(f, "1", "A", M("0"), M("100")));
}

// The rows start sorted by name in Czech order, before any sort call.
TEST_F(Register, SortedByNameInCzechOrderAtFirst)
{
    for (const char* nazev : {"Hrad s.r.o.", "Dub a.s.", "chata Vysočina", "Ivo Malý", "Čáp spol.", "Cihla s.r.o."})
        pridat(nazev, "1");
    Model_partneru model(registr);
    Razeni_partneru razeni(model);
    // Checks the proxy's model consistency, reporting problems as warnings rather than test
    // failures.
    QAbstractItemModelTester tester(&razeni, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Č after C, "ch" after "h", letter case aside.
    EXPECT_EQ(names(razeni),
              QStringList({"Cihla s.r.o.", "Čáp spol.", "Dub a.s.", "Hrad s.r.o.", "chata Vysočina", "Ivo Malý"}));
}

TEST_F(Register, AmountsSortExactlyAndEqualOnesByName)
{
    // 0,10 + 0,20 is 0,30 exactly; as binary floating point it would be
    // more than 0,30 and "Alfa" would sort after "Beta".
    const Tpartner& alfa = pridat("Alfa", "1");
    const Tpartner& beta = pridat("Beta", "2");
    const Tpartner& gama = pridat("Gama", "3");
    // Alfa owes 0.10 + 0.20 = 0.30, Beta 0.30, and Gama 0.29 once its paid invoice of 5 is left
    // out. Ascending gives Gama first, then Alfa and Beta, tied and ordered by name. Gama is also
    // the only partner with an amount received.
    doklad(alfa, "0.10");
    doklad(alfa, "0.20");
    doklad(beta, "0.30");
    doklad(gama, "0.29");
    doklad(gama, "5", true);
    Model_partneru model(registr);
    Razeni_partneru razeni(model);
    razeni.sort(Model_partneru::dluh, Qt::AscendingOrder);
    EXPECT_EQ(names(razeni), QStringList({"Gama", "Alfa", "Beta"}));
    razeni.sort(Model_partneru::prijato, Qt::DescendingOrder);
    EXPECT_EQ(names(razeni).front(), "Gama");

    // Amounts a double cannot tell apart (the same double in currency units).
    const Tpartner& delta = pridat("Delta", "4");
    const Tpartner& epsilon = pridat("Epsilon", "5");
    doklad(delta, "90000000000000.02");
    doklad(epsilon, "90000000000000.01");
    razeni.sort(Model_partneru::dluh, Qt::DescendingOrder);
    EXPECT_EQ(names(razeni).mid(0, 2), QStringList({"Delta", "Epsilon"}));
    // Removes the invoices of Delta and Epsilon, leaving both with no debt.
    registr.Odebrat_fakturu(Tsmer::odchozi, "6");
    registr.Odebrat_fakturu(Tsmer::odchozi, "7");

    // A payment moves a row to its place at once.
    razeni.sort(Model_partneru::dluh, Qt::AscendingOrder);
    // Paying Beta's 0.30 drops its debt to zero. With Delta and Epsilon also at zero, the order is
    // Beta, Delta, Epsilon by name, then Gama at 0.29 and Alfa at 0.30.
    registr.Zmenit_fakturu(Tsmer::odchozi, "3", [](Tfaktura& f) {
        f.zaplacena = Tstav_zaplaceni::Zaplacena();
        f.zaplacena_castka = M("0.30");
    });
    EXPECT_EQ(names(razeni), QStringList({"Beta", "Delta", "Epsilon", "Gama", "Alfa"}));
}

TEST_F(Register, FilterAndSummaryOfTheShownRows)
{
    const Tpartner& a = pridat("Zahradnictví 270", "11111111");
    const Tpartner& b = pridat("Kovárna", "27012345");
    const Tpartner& c = pridat("Pekárna", "33333333");
    // Partner a owes 1000 and received 500, and the proforma adds nothing. b's unpaid incoming
    // 250.50 counts as debt too, and c owes 1 000 000. The summary covers only the shown rows: 1
    // 001 250,50 in all, and later 1 250,50 for a and b.
    doklad(a, "1000");
    doklad(a, "500", true);
    doklad(a, "300", false, Ttyp_dokladu::proforma); // adds nothing
    doklad(b, "250.50", false, Ttyp_dokladu::bezna, Tsmer::prichozi);
    doklad(c, "1000000");
    Model_partneru model(registr);
    Razeni_partneru razeni(model);

    Souhrn_partneru s = razeni.Souhrn();
    EXPECT_EQ(s.Text_poctu(), "Celkem 3 partneři");
    EXPECT_EQ(s.Text_dluhu(), "1 001 250,50");
    EXPECT_EQ(s.Text_prijato(), "500,00");

    Filtr_partneru f;
    // "270" matches a by name and b by IČ.
    f.text = "270";
    razeni.Nastavit_filtr(f);
    EXPECT_EQ(names(razeni), QStringList({"Kovárna", "Zahradnictví 270"}));
    s = razeni.Souhrn();
    EXPECT_EQ(s.Text_poctu(), "Celkem 2 partneři");
    EXPECT_EQ(s.Text_dluhu(), "1 250,50");

    // A debt from 500 drops b, which owes 250.50.
    f.dluh = Rozsah_z_textu("500", "");
    razeni.Nastavit_filtr(f);
    EXPECT_EQ(names(razeni), QStringList({"Zahradnictví 270"}));
    EXPECT_EQ(razeni.Souhrn().Text_poctu(), "Celkem 1 partner");
    // Radek finds a row by ID with letter case ignored, and gives -1 for a partner that is
    // filtered out.
    EXPECT_EQ(razeni.Radek(a.ID.toLower()), 0);
    EXPECT_EQ(razeni.Radek(b.ID), -1) << "filtered out";
    EXPECT_EQ(razeni.Partner(0), &a);

    // A row written while filtered is filtered again: a payment of the
    // debt takes the partner out of "debt from 500".
    registr.Zmenit_fakturu(Tsmer::odchozi, "1", [](Tfaktura& x) {
        x.zaplacena = Tstav_zaplaceni::Zaplacena();
        x.zaplacena_castka = M("1000");
    });
    EXPECT_EQ(razeni.rowCount(), 0);
    EXPECT_EQ(razeni.Souhrn().Text_poctu(), "Celkem 0 partnerů");
    EXPECT_EQ(razeni.Souhrn().Text_dluhu(), "0,00");
}

// Six is past four, so the wording is "partnerů".
TEST_F(Register, SixPartnersReadAsMany)
{
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        pridat(n, "1");
    Model_partneru model(registr);
    Razeni_partneru razeni(model);
    EXPECT_EQ(razeni.Souhrn().Text_poctu(), "Celkem 6 partnerů");
}

// Only a partner with no document of any kind, and not on the invoice in the editor, may be
// removed. An outgoing invoice, a paid incoming one, a lone proforma and a cash document each
// block it.
TEST_F(Register, OnlyAPartnerWithoutDocumentsNotOnTheInvoiceMayBeRemoved)
{
    struct Pripad {
        const char* nazev;
        std::function<void(Register&, const Tpartner&)> doklady;
        bool v_editoru;
        bool lze;
    };
    const Pripad pripady[] = {
        {"bez dokladů", {}, false, true},
        {"na faktuře v editoru", {}, true, false},
        {"odchozí faktura", [](Register& t, const Tpartner& p) { t.doklad(p, "100"); }, false, false},
        {"zaplacená přijatá",
         [](Register& t, const Tpartner& p) { t.doklad(p, "100", true, Ttyp_dokladu::bezna, Tsmer::prichozi); }, false,
         false},
        {"jen proforma", [](Register& t, const Tpartner& p) { t.doklad(p, "100", false, Ttyp_dokladu::proforma); },
         false, false},
        {"pokladní doklad", [](Register& t, const Tpartner& p) { t.pokladni_doklad(p); }, false, false},
    };
    for (const Pripad& c : pripady) {
        // Each case adds a new partner, so documents from earlier cases don't touch it.
        const Tpartner& p = pridat(c.nazev, "1");
        if (c.doklady)
            c.doklady(*this, p);
        // The third argument is the partner of the invoice in the editor, or null.
        EXPECT_EQ(Lze_odebrat_partnera(registr, p, c.v_editoru ? &p : nullptr), c.lze) << c.nazev;
    }
}
