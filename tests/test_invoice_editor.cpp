// The invoice page without its widgets: starting a new document, loading a
// stored one, what the page tells about what it holds, and the buttons that
// follow. The company is a generated demo company loaded as at start.

#include "editing/invoice_editor.h"
#include "editing/payment_details.h"

#include "core/format.h"
#include "models/item_model.h"
#include "core/numbering.h"
#include "store/reference_data.h"
#include "support/company_context.h"
#include "support/fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Fixture for the editor tests: a demo company context, an editor bound to its app, and a fixed
// clock, so that "today", numbering and due dates come out the same on every run. Members are
// built in declaration order (k, e, hodiny) before the constructor body runs, so the clock already
// holds its value when the body first resets the page.
class Invoice_editor : public ::testing::Test {
public:
    // The clock is installed before the reset so that the fresh document takes its dates and its
    // number from the fixed clock rather than the real one. The reset passes false, so no question
    // can be asked. The message log is then emptied, so every test counts only the messages it
    // causes itself.
    Invoice_editor()
    {
        // The lambda reads hodiny each time it is called instead of copying it. A test that moves
        // hodiny therefore moves the editor's "today" too, and the captured this stays valid for
        // as long as the fixture lives.
        e.Nastavit_hodiny([this] { return hodiny; });
        e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        // Whatever the setup reported is dropped here, so checks such as zpravy.empty() or
        // zpravy.size() == 1 cover only the test's own actions.
        k.uzivatel.zpravy.clear();
    }
    Registr& r() { return k.app.registr; }
    // Indexes the registry's partner list without a bounds check. Callers that pick index 1 as
    // "another partner" rely on the demo having at least two partners.
    const Tpartner* partner(std::size_t i = 0) { return r().partneri()[i]; }
    // A stored outgoing document of the type with items.
    const Tfaktura* ulozena(Ttyp_dokladu typ = Ttyp_dokladu::bezna, Tsmer smer = Tsmer::odchozi)
    {
        // Returns the first match in registry order. Requiring items and a partner lets the cases
        // edit polozky.front() and swap the partner without further checks. It returns nullptr
        // when nothing matches, and every caller asserts against that.
        for (const Tfaktura* f : r().faktury())
            if (f->smer == smer && f->typ == typ && !f->polozky.empty() && f->partner)
                return f;
        return nullptr;
    }
    // One piece in "ks", priced without VAT at the given rate, with price and rate parsed by M.
    // For example, radek("Doprava", "50") at the default 21 comes to 60.5 with VAT.
    Tpolozka radek(const char* popis, const char* cena, const char* DPH = "21")
    {
        return Tpolozka(QString::fromUtf8(popis), Quantity::fromWhole(1), QStringLiteral("ks"), M(cena), M(DPH),
                        Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
    }
    // The editor's "today", taken from the fixed clock. Expected dates are built from this value
    // so that they agree with what the editor computes.
    QDate dnes() const { return hodiny.date(); }
    // A domestic VAT payer and a non-payer company, not yet partners.
    static Tfirma firma(bool platce, const QString& zeme = {})
    {
        Tfirma f;
        f.nazev = platce ? QStringLiteral("Plátce a.s.") : QStringLiteral("Neplátce");
        f.IC = platce ? QStringLiteral("11111111") : QStringLiteral("22222222");
        f.DIC = platce ? QStringLiteral("CZ11111111") : QString();
        f.zeme = zeme;
        f.platce_DPH = platce ? Tplatce_DPH::ano : Tplatce_DPH::ne;
        return f;
    }

    // Enough invoices for every type, advances and corrective documents among them.
    Kontext_s_firmou k{4, {}, 40};
    // Declared after k because it is built from k.app. Members are initialized in declaration
    // order, so moving it above k would hand it an app that does not exist yet.
    Editor_faktury e{k.app};
    // The fixed clock at ten in the morning. dnes() and every expected date in the tests derive
    // from it.
    QDateTime hodiny{QDate(2026, 12, 14), QTime(10, 0, 0)};
};

} // namespace

// The rules as values -----------------------------------------------------------

TEST(Invoice_page_rules, ButtonsFollowChangeAndSaveability)
{
    // One row per combination of inputs, holding the buttons and send caption it must produce. The
    // other outputs are checked against these same columns in the loop.
    struct Pripad {
        const char* nazev;
        Vstup_tlacitek v;
        bool ulozit, odeslat, otevrit_PDF;
        const char* popisek_odeslat;
    };
    // Builds the button input from flags. The attached-PDF flag defaults to false because only the
    // last row needs it.
    auto v = [](bool zmena, bool povoleno, bool ulozeny, bool odchozi, bool pdf = false) {
        Vstup_tlacitek x;
        x.zmena = zmena;
        x.povoleno = povoleno;
        x.ulozeny = ulozeny;
        x.odchozi = odchozi;
        x.pripojene_PDF = pdf;
        return x;
    };
    // Read across the rows, saving is expected only when the page is both changed and saveable.
    // Sending needs either a stored document or a saveable new outgoing one. Opening the PDF
    // follows sending on outgoing pages, but on incoming ones it needs the attached PDF. The send
    // caption gains "Uložit a" exactly when the page is changed, even when saving is off, as in
    // "stored outgoing, changed, not saveable".
    const Pripad pripady[] = {
        {"new outgoing, nothing saveable", v(true, false, false, true), false, false, false, "Uložit a odeslat"},
        {"new outgoing, saveable", v(true, true, false, true), true, true, true, "Uložit a odeslat"},
        {"new incoming, saveable", v(true, true, false, false), true, false, false, "Uložit a odeslat"},
        {"stored outgoing, unchanged", v(false, true, true, true), false, true, true, "Odeslat"},
        {"stored outgoing, changed, not saveable", v(true, false, true, true), false, true, true, "Uložit a odeslat"},
        {"stored incoming without a PDF", v(false, true, true, false), false, true, false, "Odeslat"},
        {"stored incoming with its PDF", v(false, true, true, false, true), false, true, true, "Odeslat"},
    };
    // Printing is expected to follow sending and "dalsi" to follow opening the PDF. Attaching a
    // PDF is expected exactly for incoming pages, so those four outputs need no columns of their
    // own.
    for (const Pripad& p : pripady) {
        const Stav_tlacitek s = Povoleni_ulozeni(p.v);
        EXPECT_EQ(s.ulozit, p.ulozit) << p.nazev;
        EXPECT_EQ(s.odeslat, p.odeslat) << p.nazev;
        EXPECT_EQ(s.vytisknout, p.odeslat) << p.nazev;
        EXPECT_EQ(s.otevrit_PDF, p.otevrit_PDF) << p.nazev;
        EXPECT_EQ(s.dalsi, p.otevrit_PDF) << p.nazev;
        EXPECT_EQ(s.popisek_odeslat, QString::fromUtf8(p.popisek_odeslat)) << p.nazev;
        EXPECT_EQ(s.pripojit_PDF, !p.v.odchozi) << p.nazev;
    }
    // The caption helper works on a default state. Its flag decides whether the print and PDF
    // captions carry the "Uložit a" prefix.
    Stav_tlacitek s;
    Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(s, true);
    EXPECT_EQ(s.popisek_vytisknout, "Uložit a vytisknout");
    EXPECT_EQ(s.popisek_otevrit_PDF, "Uložit a otevřít PDF (F6)");
    Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(s, false);
    EXPECT_EQ(s.popisek_vytisknout, "Vytisknout");
    EXPECT_EQ(s.popisek_otevrit_PDF, "Otevřít PDF (F6)");

    // A stored, unchanged outgoing advance that is not yet settled offers settlement and a
    // delivery note. Marking the same input as a template withdraws the settlement.
    Vstup_tlacitek zaloha = v(false, true, true, true);
    zaloha.zalohova_nevyuctovana = true;
    EXPECT_TRUE(Povoleni_ulozeni(zaloha).vyuctovat);
    EXPECT_TRUE(Povoleni_ulozeni(zaloha).dodaci_list);
    zaloha.sablona = true;
    EXPECT_FALSE(Povoleni_ulozeni(zaloha).vyuctovat);
}

TEST(Invoice_page_rules, TypeDecidesFieldsAndCaptions)
{
    // A corrective document locks its partner, its order number and its DUZP, and shows the field
    // for the reason of the correction.
    const Zobrazeni_typu opravny = Zobrazeni_typu_dokladu(Tsmer::odchozi, Ttyp_dokladu::opravny_doklad);
    EXPECT_FALSE(opravny.partner_povolen);
    EXPECT_FALSE(opravny.cislo_objednavky_povoleno);
    EXPECT_FALSE(opravny.DUZP_povoleno);
    EXPECT_TRUE(opravny.duvod_opravy);
    EXPECT_EQ(opravny.titulek, "Odchozí opravný doklad");

    // An incoming advance takes a due date typed directly instead of a due period, and its
    // captions use the supplier wording.
    const Zobrazeni_typu prijata = Zobrazeni_typu_dokladu(Tsmer::prichozi, Ttyp_dokladu::zalohova);
    EXPECT_TRUE(prijata.partner_povolen);
    EXPECT_FALSE(prijata.duvod_opravy);
    EXPECT_TRUE(prijata.datum_splatnosti);
    EXPECT_FALSE(prijata.doba_splatnosti);
    EXPECT_EQ(prijata.titulek, "Příchozí zálohová faktura");
    EXPECT_EQ(prijata.popisek_partnera, "Dodavatel:");
    EXPECT_EQ(prijata.faktury_partnera, "Faktury pro tohoto dodavatele");
    EXPECT_EQ(prijata.posledni_faktury, "Poslední příchozí faktury");

    // An outgoing regular invoice uses the customer wording and offers a due period.
    const Zobrazeni_typu vydana = Zobrazeni_typu_dokladu(Tsmer::odchozi, Ttyp_dokladu::bezna);
    EXPECT_EQ(vydana.popisek_partnera, "Odběratel:");
    EXPECT_EQ(vydana.faktury_partnera, "Faktury pro tohoto odběratele");
    EXPECT_EQ(vydana.posledni_faktury, "Poslední odchozí faktury");
    EXPECT_TRUE(vydana.doba_splatnosti);

    // A non-payer's layout is expected to shift the columns by 323 when the fourth argument is
    // 1.5. A payer's layout needs no shift.
    EXPECT_EQ(Zobrazeni_platce(false, Tsmer::odchozi, false, 1.5).posun_sloupcu, 323);
    EXPECT_EQ(Zobrazeni_platce(true, Tsmer::odchozi, false).posun_sloupcu, 0);
    // With the third argument true, an incoming payer shows the rate rows and an incoming
    // non-payer a single price. An outgoing non-payer gets no single price even then.
    EXPECT_TRUE(Zobrazeni_platce(true, Tsmer::prichozi, true).sazby);
    EXPECT_TRUE(Zobrazeni_platce(false, Tsmer::prichozi, true).jedna_cena);
    EXPECT_FALSE(Zobrazeni_platce(false, Tsmer::odchozi, true).jedna_cena);
}

// Starting a new document -----------------------------------------------------------

TEST_F(Invoice_editor, NewIncomingIsEnteredByTotalsAndNotRounded)
{
    // An incoming page is entered by totals, and its one-cent rounding leaves amounts as typed.
    // The expected number comes from Nove_cislo on the registry with the same type, direction,
    // default format and date, so the test does not depend on how many invoices the demo holds.
    ASSERT_TRUE(e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, true));
    const Tfaktura& f = e.faktura();
    EXPECT_TRUE(e.doklad().Zadani_celkem());
    EXPECT_EQ(f.zaokrouhleni, Money::fromCents(1));
    EXPECT_EQ(e.Titulek(), "Příchozí běžná faktura");
    EXPECT_EQ(f.datum_vystaveni.toQDate(), dnes());
    EXPECT_EQ(f.datum_splatnosti.toQDate(), dnes().addDays(k.app.firma->nastaveni.nastaveni.doba_splatnosti));
    EXPECT_EQ(f.cislo,
              Nove_cislo(r(), Ttyp_dokladu::bezna, Tsmer::prichozi, Vychozi_format_cisla(Ttyp_dokladu::bezna), dnes())
                  .value());
    EXPECT_EQ(f.format_cisla, Vychozi_format_cisla(Ttyp_dokladu::bezna));
    // On an incoming page the own company is the customer, and the partner chosen later becomes
    // the supplier.
    EXPECT_EQ(f.odberatel.nazev, k.app.firma->firma.nazev);
    EXPECT_FALSE(e.Faktura_zadana());
    // A fresh page counts as nothing entered. Saving stays off until a partner is set.
    EXPECT_FALSE(e.Ulozeni_povoleno()); // no partner yet
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    EXPECT_TRUE(e.Tlacitka().pripojit_PDF);

    // By totals, a partner and a number are enough.
    e.Nastavit_partnera(partner());
    EXPECT_TRUE(e.Ulozeni_povoleno());
    EXPECT_EQ(f.dodavatel.nazev, partner()->firma->nazev);
}

TEST_F(Invoice_editor, NewOutgoingHasTheCompanysDefaults)
{
    // An advance is created as the Tzalohova subclass, which the dynamic_cast confirms. Outgoing
    // pages are entered by items.
    ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::zalohova, true));
    const Tfaktura& f = e.faktura();
    EXPECT_FALSE(e.doklad().Zadani_celkem());
    EXPECT_EQ(f.typ, Ttyp_dokladu::zalohova);
    EXPECT_NE(dynamic_cast<const Tzalohova*>(&f), nullptr);
    // The default currency is the first one in the registry's list, and the document takes its
    // rounding from that currency.
    EXPECT_EQ(f.mena, r().meny.front().get());
    EXPECT_EQ(f.mena->zaokrouhleni, f.zaokrouhleni);
    EXPECT_EQ(f.forma_uhrady, Tforma_uhrady::bankovni_prevod);
    EXPECT_EQ(f.dodavatel.nazev, k.app.firma->firma.nazev);
    // Whether VAT is computed follows the supplier's payer status, which on an outgoing page is
    // the own company's.
    EXPECT_EQ(e.Pocita_s_DPH(), f.dodavatel.platce_DPH != Tplatce_DPH::ne);
    ASSERT_EQ(f.polozky.size(), 1u);
    // The single default row carries a rate only worth checking when VAT is computed.
    if (e.Pocita_s_DPH()) {
        // A Czech company's basic rate (the Slovak 23 % sorts above it).
        EXPECT_EQ(f.polozky[0].DPH, M("21"));
    }
    // A new page counts as a change even though nothing is entered yet. Saving is still off
    // because the page lacks a partner and a row description.
    EXPECT_FALSE(e.Faktura_zadana());
    EXPECT_TRUE(e.Je_zmena());
    EXPECT_FALSE(e.Tlacitka().ulozit);
    EXPECT_FALSE(e.Tlacitka().pripojit_PDF);

    // The number follows the issue date until it is typed by hand.
    e.Nastavit_datum_vystaveni(QDate(2027, 1, 5));
    EXPECT_EQ(f.cislo, Nove_cislo(r(), Ttyp_dokladu::zalohova, Tsmer::odchozi,
                                  Vychozi_format_cisla(Ttyp_dokladu::zalohova), QDate(2027, 1, 5))
                           .value());
    // Once the number is typed by hand, a later date change keeps "Z-1" and the page reports the
    // number as manual.
    e.Nastavit_rucni_cislo(QStringLiteral("Z-1"), {});
    e.Nastavit_datum_vystaveni(QDate(2027, 1, 6));
    EXPECT_EQ(f.cislo, "Z-1");
    EXPECT_TRUE(e.Cislo_rucne());
}

TEST_F(Invoice_editor, AnythingEnteredIsNoticed)
{
    // Each case starts from a fresh outgoing regular page, applies one change, and states whether
    // the page then counts as having data entered.
    struct Pripad {
        const char* nazev;
        std::function<void(Invoice_editor&)> zmena;
        bool zadana;
    };
    // zmenit wraps a document edit in doklad().Zmenit. polozka does the same for the first row,
    // which on a fresh page is the only one.
    auto zmenit = [](std::function<void(Tfaktura&)> z) { return [z](Invoice_editor& t) { t.e.doklad().Zmenit(z); }; };
    auto polozka = [](std::function<void(Tpolozka&)> z) {
        return [z](Invoice_editor& t) { t.e.doklad().Zmenit([&](Tfaktura& f) { z(f.polozky.front()); }); };
    };
    // Dates count as entered only when they differ from today. A unit price of 0.50 is expected
    // not to count, while 1.00 does. Every other field here counts once it differs from the fresh
    // page.
    const Pripad pripady[] = {
        {"nothing", [](Invoice_editor&) {}, false},
        {"description", zmenit([](Tfaktura& f) { f.popis = QStringLiteral("Řez stromů"); }), true},
        {"another number", zmenit([](Tfaktura& f) { f.cislo += u'9'; }), true},
        {"a partner", [](Invoice_editor& t) { t.e.Nastavit_partnera(t.partner()); }, true},
        {"order number", zmenit([](Tfaktura& f) { f.cislo_objednavky = QStringLiteral("OBJ-1"); }), true},
        {"issue date not today",
         [](Invoice_editor& t) {
             t.e.doklad().Zmenit([&](Tfaktura& f) { f.datum_vystaveni = DateTime::fromQDate(t.dnes().addDays(-1)); });
         },
         true},
        {"DUZP not today",
         [](Invoice_editor& t) {
             t.e.doklad().Zmenit([&](Tfaktura& f) { f.DUZP = DateTime::fromQDate(t.dnes().addDays(1)); });
         },
         true},
        {"another due period",
         [](Invoice_editor& t) {
             t.e.doklad().Zmenit([&](Tfaktura& f) { f.datum_splatnosti = DateTime::fromQDate(t.dnes().addDays(30)); });
         },
         true},
        {"cash", zmenit([](Tfaktura& f) { f.forma_uhrady = Tforma_uhrady::hotovost; }), true},
        {"constant symbol", zmenit([](Tfaktura& f) { f.KS = QStringLiteral("0308"); }), true},
        {"another currency",
         [](Invoice_editor& t) {
             t.e.doklad().Zmenit([&](Tfaktura& f) { f.mena = t.r().Najit_menu(QStringLiteral("EUR")); });
         },
         true},
        {"the single amount", zmenit([](Tfaktura& f) { f.cena = Money::fromCents(100); }), true},
        {"a second row", zmenit([](Tfaktura& f) { f.polozky.push_back(f.polozky.front()); }), true},
        {"row description", polozka([](Tpolozka& p) { p.popis = QStringLiteral("x"); }), true},
        {"row unit", polozka([](Tpolozka& p) { p.jednotka = QStringLiteral("h"); }), true},
        {"a deduction", polozka([](Tpolozka& p) { p.typ_polozky = Ttyp_polozky::odpocet; }), true},
        {"quantity 2", polozka([](Tpolozka& p) { p.pocet = Quantity::fromWhole(2); }), true},
        {"a whole unit price", polozka([](Tpolozka& p) { p.cena = Money::fromWhole(1); }), true},
        {"a price below one crown", polozka([](Tpolozka& p) { p.cena = Money::fromCents(50); }), false},
        {"price with VAT", polozka([](Tpolozka& p) { p.typ_ceny = Ttyp_ceny::s_dani; }), true},
        {"another rate", polozka([](Tpolozka& p) { p.DPH = Money::fromWhole(12); }), true},
    };
    // The page is reset for every case, so one case's change cannot carry into the next. The payer
    // assertion guards the rate and price-type cases, which only matter when VAT is computed.
    for (const Pripad& p : pripady) {
        ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false));
        ASSERT_TRUE(e.Pocita_s_DPH()) << "the demo company is a VAT payer";
        p.zmena(*this);
        EXPECT_EQ(e.Faktura_zadana(), p.zadana) << p.nazev;
        EXPECT_EQ(e.Je_upravovana(), p.zadana) << p.nazev;
        // The "unfinished" wording appears exactly when something is entered, and is empty
        // otherwise.
        EXPECT_EQ(e.Rozdelana_faktura_text(), p.zadana ? QStringLiteral("rozdělanou") : QString()) << p.nazev;
    }
}

TEST_F(Invoice_editor, StartingAnewAsksOnlyWhenSomethingWouldBeLost)
{
    // Asking is requested, but nothing would be lost, so no message appears.
    ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, true));
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    e.doklad().Zmenit([](Tfaktura& f) { f.popis = QStringLiteral("Rozepsané"); });

    // The scripted user answers with button 1, which is No. The reset is refused: the description
    // and the outgoing direction stay as they were.
    k.uzivatel.odpovedi = {1}; // No
    EXPECT_FALSE(e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, true));
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, "Vystavení nové faktury");
    // The interaction speaks formally unless told otherwise.
    EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy,
              k.uzivatel.Oslovit(QStringLiteral("Opravdu chceš vymazat doposud na fakturu zadané údaje?")));
    EXPECT_EQ(e.faktura().popis, "Rozepsané");
    EXPECT_EQ(e.smer(), Tsmer::odchozi);

    // Without the question, or while synchronizing, nothing is asked.
    e.Nastavit_synchronizaci(true);
    EXPECT_TRUE(e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, true));
    EXPECT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(e.smer(), Tsmer::prichozi);
    EXPECT_TRUE(e.faktura().popis.isEmpty());
}

TEST_F(Invoice_editor, ReplacingAnEditedDocumentAsksFirst)
{
    // A fresh, never-stored page returns false without asking anything.
    ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false));
    EXPECT_FALSE(
        e.Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"), QStringLiteral("Přepsání faktury")));
    EXPECT_TRUE(k.uzivatel.zpravy.empty());

    // A stored document loaded normally, not as a template, is not marked as being edited until a
    // field changes.
    const Tfaktura* f = ulozena();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(e.Nacist_fakturu(f->smer, f->cislo, false));
    EXPECT_EQ(e.Rozdelana(), Rozdelana_faktura::zadna);
    e.doklad().Zmenit([](Tfaktura& g) { g.popis += QStringLiteral(" (upraveno)"); });
    // With answer 1 (No) the call returns true. With answer 0, below, the same edited page returns
    // false.
    k.uzivatel.odpovedi = {1};
    EXPECT_TRUE(
        e.Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"), QStringLiteral("Přepsání faktury")));
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, "Přepsání faktury");
    // The question is built from a fixed prefix, the caller's phrase and a question mark. The
    // window title is the caller's second argument.
    EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy,
              k.uzivatel.Oslovit(QStringLiteral("Máš upravovanou fakturu, opravdu ji chceš přepsat?")));
    k.uzivatel.odpovedi = {0};
    EXPECT_FALSE(
        e.Prepsani_upravovane_faktury(QStringLiteral("opravdu si přeješ změnit firmu"), QStringLiteral("Změna firmy")));
}

// A stored document -------------------------------------------------------------------

TEST_F(Invoice_editor, LoadedDocumentIsUnchangedUntilAFieldDiffers)
{
    // Each case reloads this number, so edits never pile up across cases.
    const Tfaktura* ulozeny = ulozena();
    ASSERT_NE(ulozeny, nullptr);
    const QString cislo = ulozeny->cislo;
    struct Pripad {
        const char* nazev;
        std::function<void(Tfaktura&)> zmena;
        bool zmeneno;
    };
    auto polozka = [](std::function<void(Tpolozka&)> z) { return [z](Tfaktura& f) { z(f.polozky.front()); }; };
    // Picks partner 1 when the stored document uses partner 0, and partner 0 otherwise, so the
    // "partner" case always changes the value.
    const Tpartner* jiny = partner(ulozeny->partner == partner(0) ? 1 : 0);
    // The comparison is expected to ignore: a quarter day added to the issue time, blanks and CR
    // LF in the end note, rounding changes smaller than a hundredth, and CR LF in item
    // descriptions. A whole day or a cent counts as a change. Toggling cases such as currency,
    // language, rate and price type always produce a value that differs from the stored one.
    const Pripad pripady[] = {
        {"nothing", [](Tfaktura&) {}, false},
        {"number", [](Tfaktura& f) { f.cislo += u'1'; }, true},
        {"description", [](Tfaktura& f) { f.popis += u'x'; }, true},
        {"partner", [jiny](Tfaktura& f) { f.partner = jiny; }, true},
        {"order number", [](Tfaktura& f) { f.cislo_objednavky += u'1'; }, true},
        {"issue date", [](Tfaktura& f) { f.datum_vystaveni = DateTime::fromDays(f.datum_vystaveni.days() + 1); }, true},
        {"issue time of day only",
         [](Tfaktura& f) { f.datum_vystaveni = DateTime::fromDays(f.datum_vystaveni.days() + 0.25); }, false},
        {"DUZP", [](Tfaktura& f) { f.DUZP = DateTime::fromDays(f.DUZP.days() + 1); }, true},
        {"due date", [](Tfaktura& f) { f.datum_splatnosti = DateTime::fromDays(f.datum_splatnosti.days() + 1); }, true},
        {"form of payment",
         [](Tfaktura& f) {
             f.forma_uhrady =
                 f.forma_uhrady == Tforma_uhrady::hotovost ? Tforma_uhrady::bankovni_prevod : Tforma_uhrady::hotovost;
         },
         true},
        {"constant symbol", [](Tfaktura& f) { f.KS = QStringLiteral("0008"); }, true},
        {"note before items", [](Tfaktura& f) { f.poznamka_pred_polozkami += QStringLiteral("Díky"); }, true},
        {"note at the end, blanks and CR LF only",
         [](Tfaktura& f) {
             f.poznamka_na_konci = QStringLiteral("  ")
                                   + QString(f.poznamka_na_konci).replace(u'\n', QStringLiteral("\r\n"))
                                   + QStringLiteral("\r\n");
         },
         false},
        {"currency",
         [this](Tfaktura& f) {
             f.mena = r().Najit_menu(f.mena && f.mena->kod == QStringLiteral("EUR") ? QStringLiteral("CZK")
                                                                                    : QStringLiteral("EUR"));
         },
         true},
        {"rounding", [](Tfaktura& f) { f.zaokrouhleni = f.zaokrouhleni + Money::fromCents(1); }, true},
        {"rounding below a hundredth", [](Tfaktura& f) { f.zaokrouhleni = f.zaokrouhleni + Money::fromUnits(1); },
         false},
        {"language",
         [](Tfaktura& f) { f.jazyk = f.jazyk == QStringLiteral("en") ? QStringLiteral("cs") : QStringLiteral("en"); },
         true},
        {"item description", polozka([](Tpolozka& p) { p.popis += u'x'; }), true},
        {"item description CR LF", polozka([](Tpolozka& p) { p.popis.replace(u'\n', QStringLiteral("\r\n")); }), false},
        {"item quantity", polozka([](Tpolozka& p) { p.pocet = Quantity::fromWhole(977); }), true},
        {"item unit", polozka([](Tpolozka& p) { p.jednotka += u'x'; }), true},
        {"item price", polozka([](Tpolozka& p) { p.cena = p.cena + Money::fromCents(1); }), true},
        {"item rate", polozka([](Tpolozka& p) {
             p.DPH = p.DPH == Money::fromWhole(12) ? Money::fromWhole(21) : Money::fromWhole(12);
         }),
         true},
        {"item price type", polozka([](Tpolozka& p) {
             p.typ_ceny = p.typ_ceny == Ttyp_ceny::s_dani ? Ttyp_ceny::bez_dane : Ttyp_ceny::s_dani;
         }),
         true},
        {"one item more", [](Tfaktura& f) { f.polozky.push_back(f.polozky.front()); }, true},
    };
    // After a reload the page must be unchanged. After one edit, the change flag, the edited state
    // and the save button must all agree with the case.
    for (const Pripad& p : pripady) {
        ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo, false));
        ASSERT_TRUE(e.Pocita_s_DPH());
        EXPECT_FALSE(e.Je_zmena()) << p.nazev;
        e.doklad().Zmenit(p.zmena);
        EXPECT_EQ(e.Je_zmena(), p.zmeneno) << p.nazev;
        EXPECT_EQ(e.Rozdelana(), p.zmeneno ? Rozdelana_faktura::upravovana : Rozdelana_faktura::zadna) << p.nazev;
        EXPECT_EQ(e.Tlacitka().ulozit, p.zmeneno) << p.nazev;
    }
}

TEST_F(Invoice_editor, ChangingOnlyTheRoundingEnablesSaving)
{
    const Tfaktura* f = ulozena();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(e.Nacist_fakturu(f->smer, f->cislo, false));
    // The editor keeps a pointer to the registry's own entry, not to a copy.
    EXPECT_EQ(e.Ulozena_faktura(), f);
    const Stav_tlacitek pred = e.Tlacitka();
    EXPECT_FALSE(pred.ulozit);
    EXPECT_EQ(pred.popisek_odeslat, "Odeslat");
    EXPECT_EQ(pred.popisek_vytisknout, "Vytisknout");
    EXPECT_TRUE(pred.odeslat);
    EXPECT_TRUE(pred.dodaci_list);

    // Exactly one emission is expected for the single edit, carrying the new button state as its
    // first argument. QSignalSpy can only hold that value when Stav_tlacitek is a registered Qt
    // metatype.
    QSignalSpy tlacitka(&e, &Editor_faktury::Tlacitka_zmenena);
    e.doklad().Zmenit([](Tfaktura& g) {
        // Toggles between 1 and 0.10, so the rounding differs whatever the stored value was.
        g.zaokrouhleni = g.zaokrouhleni == Money::fromWhole(1) ? Money::fromCents(10) : Money::fromWhole(1);
    });
    ASSERT_EQ(tlacitka.size(), 1);
    const auto po = tlacitka.takeFirst().at(0).value<Stav_tlacitek>();
    EXPECT_TRUE(po.ulozit);
    EXPECT_EQ(po.popisek_odeslat, "Uložit a odeslat");
    EXPECT_EQ(po.popisek_vytisknout, "Uložit a vytisknout");
    EXPECT_EQ(po.popisek_otevrit_PDF, "Uložit a otevřít PDF (F6)");
}

TEST_F(Invoice_editor, SaveabilityNeedsPartnerNumberAndDescribedRows)
{
    struct Pripad {
        const char* nazev;
        Tsmer smer;
        std::function<void(Invoice_editor&)> zmena;
        bool povoleno;
    };
    // Sets a partner and the first row's description, which covers the two requirements a fresh
    // page lacks.
    auto popis = [](const char* text) {
        return [text](Invoice_editor& t) {
            t.e.Nastavit_partnera(t.partner());
            t.e.doklad().Zmenit([&](Tfaktura& f) { f.polozky.front().popis = QString::fromUtf8(text); });
        };
    };
    // A row description that is empty or begins or ends with a line break blocks saving, while a
    // break inside it does not. An incoming page entered by totals ignores its rows until entry
    // switches to items.
    const Pripad pripady[] = {
        {"described row and a partner", Tsmer::odchozi, popis("Práce"), true},
        {"no partner", Tsmer::odchozi,
         [](Invoice_editor& t) {
             t.e.doklad().Zmenit([](Tfaktura& f) { f.polozky.front().popis = QStringLiteral("Práce"); });
         },
         false},
        {"no number", Tsmer::odchozi,
         [&popis](Invoice_editor& t) {
             // Clears the number through the manual-number path after everything else is valid, so
             // the missing number is the only thing blocking saving.
             popis("Práce")(t);
             t.e.Nastavit_rucni_cislo({}, {});
         },
         false},
        {"empty row", Tsmer::odchozi, popis(""), false},
        {"row starting with a line break", Tsmer::odchozi, popis("\nPráce"), false},
        {"row ending with a line break", Tsmer::odchozi, popis("Práce\r\n"), false},
        {"line break inside", Tsmer::odchozi, popis("Práce\nna zahradě"), true},
        {"incoming by totals, empty row", Tsmer::prichozi, popis(""), true},
        {"incoming by items, empty row", Tsmer::prichozi,
         [&popis](Invoice_editor& t) {
             popis("")(t);
             t.e.doklad().Nastavit_zadani_celkem(false);
         },
         false},
    };
    for (const Pripad& p : pripady) {
        ASSERT_TRUE(e.Vymazat(p.smer, Ttyp_dokladu::bezna, false));
        p.zmena(*this);
        EXPECT_EQ(e.Ulozeni_povoleno(), p.povoleno) << p.nazev;
        EXPECT_EQ(e.Tlacitka().ulozit, p.povoleno) << p.nazev;
    }
}

TEST_F(Invoice_editor, TemplateGetsTodaysDatesAndANewNumber)
{
    const Tfaktura* f = ulozena();
    ASSERT_NE(f, nullptr);
    // The stored period in days, taken in 64 bits before subtracting. The template must keep this
    // period from today; for example, an issue date 14 days before the due date gives a due date
    // 14 days from today.
    const qint64 doba =
        static_cast<qint64>(f->datum_splatnosti.days()) - static_cast<qint64>(f->datum_vystaveni.days());
    // Loaded as a template, the document forgets its stored origin and becomes new. It takes today
    // as issue date and DUZP and draws a fresh number. Description, rows and partner are kept, and
    // it counts as changed and saveable.
    ASSERT_TRUE(e.Nacist_fakturu(f->smer, f->cislo, true));
    EXPECT_TRUE(e.Pouzit_pro_jinou());
    EXPECT_EQ(e.Ulozena_faktura(), nullptr);
    EXPECT_TRUE(e.doklad().Je_novy());
    EXPECT_EQ(e.faktura().datum_vystaveni.toQDate(), dnes());
    EXPECT_EQ(e.faktura().DUZP.toQDate(), dnes());
    EXPECT_EQ(e.faktura().datum_splatnosti.toQDate(), dnes().addDays(doba));
    EXPECT_NE(e.faktura().cislo, f->cislo);
    EXPECT_EQ(e.faktura().cislo, Nove_cislo(r(), f->typ, f->smer, Vychozi_format_cisla(f->typ), dnes()).value());
    EXPECT_EQ(e.faktura().popis, f->popis);
    EXPECT_EQ(e.faktura().polozky.size(), f->polozky.size());
    EXPECT_EQ(e.partner(), f->partner);
    EXPECT_TRUE(e.Je_zmena());
    EXPECT_TRUE(e.Tlacitka().ulozit);
}

TEST_F(Invoice_editor, CorrectiveDocumentKeepsPartnerOrderNumberAndDUZP)
{
    // Keeps the last corrective document in registry order.
    const Tfaktura* opravny = nullptr;
    for (const Tfaktura* f : r().faktury())
        if (f->typ == Ttyp_dokladu::opravny_doklad)
            opravny = f;
    ASSERT_NE(opravny, nullptr) << "the demo company has a corrective document";
    // The cast holds because the type was checked. oprava is compared below with the number of the
    // corrected document the editor finds.
    const QString oprava = static_cast<const Topravny*>(opravny)->oprava;
    ASSERT_TRUE(e.Nacist_fakturu(opravny->smer, opravny->cislo, false));
    // Loaded to be derived anew: no stored document, the corrected one beside it.
    EXPECT_EQ(e.Ulozena_faktura(), nullptr);
    ASSERT_NE(e.Opravovana_faktura(), nullptr);
    EXPECT_EQ(e.Opravovana_faktura()->cislo, oprava);

    const Tpartner* puvodni = e.partner();
    const Tpartner* jiny = partner(puvodni == partner(0) ? 1 : 0);
    const QString objednavka = e.faktura().cislo_objednavky;
    const DateTime DUZP = e.faktura().DUZP;
    // Each setter refuses with false and leaves its value. The test also checks this through the
    // getters afterwards.
    EXPECT_FALSE(e.Nastavit_partnera(jiny));
    EXPECT_FALSE(e.Nastavit_noveho_partnera(std::make_unique<Tpartner>()));
    EXPECT_FALSE(e.Nastavit_cislo_objednavky(QStringLiteral("JINÁ")));
    EXPECT_FALSE(e.Nastavit_DUZP(dnes()));
    EXPECT_EQ(e.partner(), puvodni);
    EXPECT_EQ(e.faktura().cislo_objednavky, objednavka);
    EXPECT_EQ(e.faktura().DUZP, DUZP);
    EXPECT_TRUE(e.Zobrazeni().duvod_opravy);

    // Against the corrected document only the currency, rounding, language
    // and the items' prices and rates count.
    const bool zmena = e.Je_zmena();
    e.doklad().Zmenit([](Tfaktura& f) {
        f.popis += QStringLiteral(" jinak");
        for (Tpolozka& p : f.polozky)
            p.popis += u'!';
    });
    EXPECT_EQ(e.Je_zmena(), zmena);
    e.doklad().Zmenit(
        [](Tfaktura& f) { f.jazyk = f.jazyk == QStringLiteral("en") ? QStringLiteral("cs") : QStringLiteral("en"); });
    EXPECT_TRUE(e.Je_zmena());

    // Other types may change them.
    ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false));
    EXPECT_TRUE(e.Nastavit_cislo_objednavky(QStringLiteral("OBJ-7")));
    EXPECT_TRUE(e.Nastavit_partnera(jiny));
}

TEST_F(Invoice_editor, RegularDocumentFindsTheAdvancesItSettles)
{
    // An advance of the demo settled by a regular document, if any; else made so.
    const Tfaktura* bezna = ulozena();
    const Tfaktura* zaloha = ulozena(Ttyp_dokladu::zalohova);
    ASSERT_NE(bezna, nullptr);
    ASSERT_NE(zaloha, nullptr);
    const QString cislo_zalohy = zaloha->cislo;
    // The link is written through the registry, so the later load reads it from the stored
    // advance. This also works when the demo had no such link before.
    r().Zmenit_fakturu(Tsmer::odchozi, cislo_zalohy,
                       [&](Tfaktura& f) { static_cast<Tzalohova&>(f).bezna = bezna->cislo; });
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, bezna->cislo, false));
    EXPECT_EQ(e.Propojene_zalohy(), std::vector<QString>{cislo_zalohy});
    // Loading the same invoice as a template drops the linked advances.
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, bezna->cislo, true));
    EXPECT_TRUE(e.Propojene_zalohy().empty());

    // An advance not settled offers its settlement, but not as a template.
    r().Zmenit_fakturu(Tsmer::odchozi, cislo_zalohy, [&](Tfaktura& f) { static_cast<Tzalohova&>(f).bezna.clear(); });
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo_zalohy, false));
    EXPECT_TRUE(e.Tlacitka().vyuctovat);
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo_zalohy, true));
    EXPECT_FALSE(e.Tlacitka().vyuctovat);
}

// The page's fields ---------------------------------------------------------------

TEST_F(Invoice_editor, AChosenCompanyBringsItsPartnerOrANewOne)
{
    const Tpartner* znamy = partner();
    ASSERT_TRUE(znamy && znamy->firma);
    // A company that belongs to a known partner selects that partner, and its name becomes the
    // customer's.
    ASSERT_TRUE(e.Zobrazit_firmu(*znamy->firma).has_value());
    EXPECT_EQ(e.partner(), znamy);
    EXPECT_EQ(e.faktura().odberatel.nazev, znamy->firma->nazev);

    Tfirma nova;
    nova.nazev = QStringLiteral("Nová firma s.r.o.");
    nova.IC = QStringLiteral("99999999");
    // An unknown company gets a new partner object that stays outside the registry's list until
    // saved.
    ASSERT_TRUE(e.Zobrazit_firmu(nova).has_value());
    ASSERT_NE(e.partner(), nullptr);
    EXPECT_NE(e.partner(), znamy);
    EXPECT_EQ(e.partner()->firma->nazev, nova.nazev);
    EXPECT_EQ(std::count(r().partneri().begin(), r().partneri().end(), e.partner()), 0)
        << "a new partner joins the list only when saved";
}

TEST_F(Invoice_editor, APartnersOwnPeriodAndCashFollowIt)
{
    auto vlastni = std::make_unique<Tpartner>();
    vlastni->firma = std::make_shared<Tfirma>();
    vlastni->firma->nazev = QStringLiteral("Hotovostní zákazník");
    vlastni->firma->ID = QStringLiteral("hotovostni");
    vlastni->doba_splatnosti = 30;
    vlastni->doba_splatnosti_obecna = false;
    e.Nastavit_noveho_partnera(std::move(vlastni));
    // The copy is taken before the partner is cleared, because e.partner() returns null
    // afterwards.
    const Tfirma firma = *e.partner()->firma;
    e.Nastavit_partnera(nullptr);
    // The new partner made for the company uses the general defaults.
    e.Zobrazit_firmu(firma);
    EXPECT_EQ(e.Doba_splatnosti(), k.app.firma->nastaveni.nastaveni.doba_splatnosti);

    // The registry partner is changed in place. The second Zobrazit_firmu picks up its 45 days,
    // and after cash is set as the partner's own payment form the period becomes 0 regardless of
    // those 45 days.
    Tpartner* p = const_cast<Tpartner*>(partner());
    p->doba_splatnosti = 45;
    p->doba_splatnosti_obecna = false;
    e.Zobrazit_firmu(*p->firma);
    EXPECT_EQ(e.Doba_splatnosti(), 45);
    p->forma_uhrady = Tforma_uhrady::hotovost;
    p->forma_uhrady_obecna = false;
    e.Zobrazit_firmu(*p->firma);
    EXPECT_EQ(e.Forma_uhrady(), Tforma_uhrady::hotovost);
    EXPECT_EQ(e.Doba_splatnosti(), 0);
}

TEST_F(Invoice_editor, CashPaysOnTheIssueDateAndTransferTakesThePeriodBack)
{
    // Issue date 3 days back and DUZP 10 days back. Switching to cash sets the due date to the
    // issue date, moves the DUZP there when VAT is computed, and clears the constant symbol.
    // Switching back to transfer restores the company's default period.
    e.Zmenit_datum_vystaveni(dnes().addDays(-3));
    e.Nastavit_DUZP(dnes().addDays(-10));
    e.doklad().Zmenit([](Tfaktura& f) { f.KS = QStringLiteral("0308"); });
    e.Nastavit_formu_uhrady(Tforma_uhrady::hotovost);
    const Tfaktura& f = e.faktura();
    EXPECT_EQ(e.Doba_splatnosti(), 0);
    EXPECT_EQ(f.datum_splatnosti.toQDate(), dnes().addDays(-3));
    if (e.Pocita_s_DPH()) {
        EXPECT_EQ(f.DUZP.toQDate(), dnes().addDays(-3));
    }
    EXPECT_TRUE(f.KS.isEmpty());
    e.Nastavit_formu_uhrady(Tforma_uhrady::bankovni_prevod);
    EXPECT_EQ(e.Doba_splatnosti(), k.app.firma->nastaveni.nastaveni.doba_splatnosti);
}

TEST_F(Invoice_editor, DueDateFollowsTheIssueDateAndSnapsToIt)
{
    // 20 days from an issue date 5 days ahead gives a due date 25 days ahead. A due date earlier
    // than the issue date snaps to the issue date with period 0. A period of 500 is capped at
    // kNejvetsi_doba_splatnosti.
    e.Nastavit_dobu_splatnosti(20);
    e.Zmenit_datum_vystaveni(dnes().addDays(5));
    EXPECT_EQ(e.faktura().datum_splatnosti.toQDate(), dnes().addDays(25));
    e.Nastavit_datum_splatnosti(dnes());
    EXPECT_EQ(e.faktura().datum_splatnosti.toQDate(), dnes().addDays(5));
    EXPECT_EQ(e.Doba_splatnosti(), 0);
    e.Nastavit_dobu_splatnosti(500);
    EXPECT_EQ(e.Doba_splatnosti(), kNejvetsi_doba_splatnosti);
}

TEST_F(Invoice_editor, RoundingFollowsTheCurrencyOnOutgoingPagesOnly)
{
    std::vector<const Tmena*> meny;
    for (const auto& m : r().meny)
        meny.push_back(m.get());
    ASSERT_GE(meny.size(), 2u);
    // On an outgoing page, each currency brings its own rounding.
    for (const Tmena* m : meny) {
        e.Nastavit_menu(m);
        EXPECT_EQ(e.faktura().mena, m);
        EXPECT_EQ(e.faktura().zaokrouhleni, m->zaokrouhleni) << m->kod.toStdString();
    }
    // A rounding of 0 or 1001 is refused, and 1 is accepted.
    EXPECT_FALSE(e.Nastavit_zaokrouhleni(Money::fromWhole(0)));
    EXPECT_FALSE(e.Nastavit_zaokrouhleni(Money::fromWhole(1001)));
    EXPECT_TRUE(e.Nastavit_zaokrouhleni(Money::fromWhole(1)));
    EXPECT_EQ(e.faktura().zaokrouhleni, Money::fromWhole(1));

    // On an incoming page a currency change keeps the one-cent rounding, and setting the rounding
    // is refused.
    e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    e.Nastavit_menu(meny[1]);
    EXPECT_EQ(e.faktura().zaokrouhleni, Money::fromCents(1));
    EXPECT_FALSE(e.Nastavit_zaokrouhleni(Money::fromWhole(1)));
}

TEST_F(Invoice_editor, AnIncomingPartnersVatStatusSwitchesTheDisplay)
{
    // On an incoming page the supplier's payer status decides the display. A payer shows VAT with
    // rate rows, a non-payer a single price. Switching between them keeps the one row.
    e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    const Tfirma platce = firma(true);
    const Tfirma neplatce = firma(false);

    const auto s = e.Zobrazit_firmu(platce);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->s_DPH);
    EXPECT_TRUE(s->sazby);
    EXPECT_FALSE(s->jedna_cena);
    const auto bez = e.Zobrazit_firmu(neplatce);
    ASSERT_TRUE(bez);
    EXPECT_FALSE(bez->s_DPH);
    EXPECT_FALSE(bez->sazby);
    EXPECT_TRUE(bez->jedna_cena);
    EXPECT_EQ(e.faktura().polozky.size(), 1u);
}

TEST_F(Invoice_editor, AnotherCustomerKeepsTheRowsAndTakesBackOnlyWhatItCannotHave)
{
    // The own company is a payer: every outgoing page computes with VAT, a
    // payer customer is also offered "jen základ".
    ASSERT_EQ(k.app.firma->firma.platce_DPH, Tplatce_DPH::ano);
    // Both companies are in the own company's country, so the payer can be offered "jen základ".
    const Tfirma platce = firma(true, k.app.firma->firma.zeme);
    const Tfirma neplatce = firma(false, k.app.firma->firma.zeme);

    ASSERT_TRUE(e.Zobrazit_firmu(platce));
    EXPECT_TRUE(e.Nabizi_jen_zaklad());
    Tpolozka zaklad = radek("Nájem", "100");
    zaklad.typ_ceny = Ttyp_ceny::jen_zaklad;
    Tpolozka s_dani = radek("Služby", "121");
    s_dani.typ_ceny = Ttyp_ceny::s_dani;
    Model_polozek& m = e.doklad().Polozky();
    // Row 0 is replaced and two rows are inserted after it: 100 as base only, 121 with VAT, and 50
    // without VAT.
    m.Zmenit(0, zaklad);
    m.Vlozit(1, s_dani);
    m.Vlozit(2, radek("Doprava", "50"));

    // A non-payer: the rows stay, "jen základ" becomes "bez daně", the
    // others keep their type and their prices.
    ASSERT_TRUE(e.Zobrazit_firmu(neplatce));
    EXPECT_FALSE(e.Nabizi_jen_zaklad());
    ASSERT_EQ(e.faktura().polozky.size(), 3u);
    EXPECT_EQ(e.faktura().polozky[0].typ_ceny, Ttyp_ceny::bez_dane);
    EXPECT_EQ(e.faktura().polozky[0].popis, QStringLiteral("Nájem"));
    EXPECT_EQ(e.faktura().polozky[1].typ_ceny, Ttyp_ceny::s_dani);
    EXPECT_EQ(e.faktura().polozky[2].typ_ceny, Ttyp_ceny::bez_dane);
    // VAT is still computed because the own company pays it. The former base-only 100 without VAT
    // gives 121, the 121 with VAT stays 121, and 50 × 1.21 gives 60.5, for 302.5 in all.
    EXPECT_EQ(e.doklad().Castky().cena, M("121") + M("121") + M("60.5"));

    // Back to a payer: "jen základ" is offered again, nothing changes.
    ASSERT_TRUE(e.Zobrazit_firmu(platce));
    EXPECT_TRUE(e.Nabizi_jen_zaklad());
    EXPECT_EQ(e.faktura().polozky.size(), 3u);
    EXPECT_EQ(e.faktura().polozky[1].typ_ceny, Ttyp_ceny::s_dani);

    // An advance invoice never offers it.
    e.Prepnout_typ(Ttyp_dokladu::zalohova);
    EXPECT_FALSE(e.Nabizi_jen_zaklad());
}

TEST_F(Invoice_editor, TheFirstFieldToFillFollowsWhatIsMissing)
{
    using Druh = Editor_faktury::Pole_k_vyplneni::Druh;
    using P = Editor_faktury::Pole_k_vyplneni;
    // The first missing field, with a row index or -1 when it is not a row. First the partner,
    // then row 0's description, then the first undescribed row (1 of 3). With a single described
    // row, the default value means nothing is missing.
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{Druh::partner, -1}));
    e.Zobrazit_firmu(*partner()->firma);
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{Druh::popis_polozky, 0}));
    e.doklad().Zmenit([&](Tfaktura& f) {
        f.polozky.assign({radek("Sazenice", "100"), radek("", "50"), radek("", "20")});
    });
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{Druh::popis_polozky, 1}));
    e.doklad().Zmenit([&](Tfaktura& f) { f.polozky.resize(1); });
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{}));

    // Incoming by totals: a payer's VAT rows, the rate 0 first; a
    // non-payer's single price.
    e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    Tfirma platce;
    platce.nazev = QStringLiteral("Plátce a.s.");
    platce.DIC = QStringLiteral("CZ11111111");
    platce.platce_DPH = Tplatce_DPH::ano;
    e.Zobrazit_firmu(platce);
    ASSERT_TRUE(e.Pocita_s_DPH());
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{Druh::zaklad_sazby, 0}));
    e.doklad().Nastavit_sazbu(Money(), Money::fromWhole(100), Ttyp_ceny::bez_dane);
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{Druh::zaklad_sazby, 1}));
    Tfirma neplatce = platce;
    neplatce.nazev = QStringLiteral("Neplátce");
    neplatce.DIC.clear();
    neplatce.platce_DPH = Tplatce_DPH::ne;
    e.Zobrazit_firmu(neplatce);
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{Druh::cena, -1}));
    e.doklad().Zmenit([](Tfaktura& f) { f.cena = Money::fromWhole(5); });
    EXPECT_EQ(e.Prvni_pole_k_vyplneni(), (P{}));
}

TEST_F(Invoice_editor, ANumberTypedByHandIsCheckedWhenTheFieldIsLeft)
{
    // The generated number and format are taken from the fixture's fresh page, and every case's
    // reset regenerates the same number because the clock is fixed.
    const QString generovane = e.faktura().cislo;
    const QString format = e.Zapamatovany_format();
    ASSERT_FALSE(generovane.isEmpty());
    const Tfaktura* jina = ulozena();
    ASSERT_TRUE(jina);
    QString stejne_dlouhe = generovane;
    // A number of the same length that differs only in its last character (9, or 8 when it already
    // ends in 9). The assertion makes sure no stored invoice has it.
    stejne_dlouhe[stejne_dlouhe.size() - 1] = stejne_dlouhe.back() == u'9' ? u'8' : u'9';
    ASSERT_EQ(r().Najit_fakturu(Tsmer::odchozi, stejne_dlouhe), nullptr);
    const struct {
        const char* popis;
        QString napsane;
        std::deque<int> odpovedi;
        QString cislo;  // after leaving the field
        QString format; // remembered
        bool rucne;
        QString zprava; // shown, empty: none
    } pripady[] = {
        {"the generated number", generovane, {}, generovane, format, false, {}},
        {"another document's number",
         jina->cislo,
         {},
         QString(),
         format,
         false,
         QStringLiteral("Číslo faktury %1 je již použito.").arg(jina->cislo)},
        {"as long, the format stays",
         stejne_dlouhe,
         {0},
         stejne_dlouhe,
         format,
         true,
         QStringLiteral("Zůstal zachován formát čísla: %1?").arg(format)},
        {"as long, the format goes",
         stejne_dlouhe,
         {1},
         stejne_dlouhe,
         QString(),
         true,
         QStringLiteral("Zůstal zachován formát čísla: %1?").arg(format)},
        {"another length", QStringLiteral("R-7"), {}, QStringLiteral("R-7"), QString(), true, {}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.popis);
        ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false));
        k.uzivatel.zpravy.clear();
        k.uzivatel.odpovedi = c.odpovedi;
        // The number from before typing is handed to Opustit_cislo, which the table expects to
        // check the typed number on leaving.
        const QString puvodni = e.faktura().cislo;
        e.Psat_cislo(c.napsane);
        e.Opustit_cislo(puvodni);
        EXPECT_EQ(e.faktura().cislo, c.cislo);
        EXPECT_EQ(e.Zapamatovany_format(), c.format);
        EXPECT_EQ(e.Cislo_rucne(), c.rucne);
        if (c.zprava.isEmpty()) {
            EXPECT_TRUE(k.uzivatel.zpravy.empty());
        } else {
            ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
            EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy, c.zprava);
        }
    }
    // A number typed by hand stays when the issue date changes.
    ASSERT_TRUE(e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false));
    const QString puvodni = e.faktura().cislo;
    e.Psat_cislo(QStringLiteral("R-8"));
    e.Opustit_cislo(puvodni);
    e.Nastavit_datum_vystaveni(dnes().addDays(-1));
    EXPECT_EQ(e.faktura().cislo, QStringLiteral("R-8"));
}
