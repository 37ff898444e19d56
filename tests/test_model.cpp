// Records and registries: copy semantics, appends and look-ups.

#include "core/model.h"
#include "core/registry.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;

TEST(Model, InvoiceAssignKeepsTargetsOwnFields)
{
    Registr r;
    auto source = Vytvorit_fakturu(Ttyp_dokladu::storno);
    source->cislo = "4240331001";
    source->dodavatel.nazev = "Dodavatel s.r.o.";
    source->automaticky_odeslat = true;
    source->datum = DateTime::fromDays(45000.5);
    // The cast is only valid because Vytvorit_fakturu(Ttyp_dokladu::storno) returns an object
    // whose dynamic type is Tstorno. For any other type the static_cast would be undefined
    // behaviour.
    static_cast<Tstorno&>(*source).storno = "2403310001";
    source->Pridat_polozku(
        Tpolozka("A", Quantity(1), "ks", M("10"), M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    // A VAT rate line is added alongside the item. The test afterwards checks only the items, so
    // it says nothing about whether rates are copied.
    source->Pridat_sazbu({M("21"), M("100"), Ttyp_ceny::s_dani});

    auto target = Vytvorit_fakturu(Ttyp_dokladu::storno);
    // The target gets day 1 and the source day 45000.5. Because the two dates differ, the later
    // check shows that Assign leaves datum alone rather than overwriting it with an equal value.
    target->datum = DateTime::fromDays(1);
    target->Assign(*source);
    EXPECT_EQ(target->cislo, source->cislo);
    EXPECT_EQ(target->dodavatel.nazev, "Dodavatel s.r.o.");
    // automaticky_odeslat was set to true only in the source. A false result means Assign skips
    // this field.
    EXPECT_FALSE(target->automaticky_odeslat);
    EXPECT_EQ(target->datum.days(), 1);
    // An empty storno in the target, although the source has one, means the Tstorno-specific field
    // is not transferred by Assign called through the invoice.
    EXPECT_EQ(static_cast<Tstorno&>(*target).storno, "");
    ASSERT_EQ(target->polozky.size(), 1u);
    // The items are the target's own.
    source->polozky[0].popis = "changed";
    EXPECT_EQ(target->polozky[0].popis, "A");
    // This is the same independence check in the other direction. Renaming the target's supplier
    // must not reach the source, so dodavatel is held by value.
    target->dodavatel.nazev = "jiný";
    EXPECT_EQ(source->dodavatel.nazev, "Dodavatel s.r.o.");
}

// Pridat_polozku with a second argument of true puts the item at index 0 even though it is added
// last.
TEST(Model, ItemsInsertedFirstKeepOrder)
{
    Tfaktura f;
    for (const char* name : {"1", "2", "3"})
        f.Pridat_polozku(
            Tpolozka(name, Quantity(1), "", Money(), Money(), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    f.Pridat_polozku(Tpolozka("0", Quantity(1), "", Money(), Money(), Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet),
                     true);
    ASSERT_EQ(f.polozky.size(), 4u);
    EXPECT_EQ(f.polozky[0].popis, "0");
    EXPECT_EQ(f.polozky[1].popis, "1");
    // The checks at indexes 1 and 3 show that the items already present move down as a block,
    // keeping their order.
    EXPECT_EQ(f.polozky[3].popis, "3");
}

// Assign on a partner copies some parts and shares others. firma is shared, so later edits to it
// show through. The bank account is a new object that keeps the banka pointer but drops the token.
// The reminders are rebuilt, one per source reminder.
TEST(Model, PartnerAssignSharesCompanyAndRebuildsReminders)
{
    // bank and companyWide are referenced only through pointers, so the expectations compare
    // addresses, not contents.
    Tbanka bank;
    Tupominka companyWide;
    Tpartner source;
    source.ID = "novak";
    // firma is dereferenced straight after construction, so a default Tpartner already holds one.
    source.firma->nazev = "Novák";
    source.bankovni_ucet = std::make_unique<Tbankovni_ucet>();
    source.bankovni_ucet->BAN = "123";
    source.bankovni_ucet->banka = &bank;
    source.bankovni_ucet->token = "secret";
    auto own = std::make_unique<Tupominka>();
    own->predmet = "Vlastní";
    own->pocet_dni = 7;
    source.upominky.push_back(std::move(own));
    // This reminder points at a company-wide one through pouzit_obecnou. Its own predmet is set
    // only to show that the copy drops it: the target's copy comes back with an empty predmet and
    // the same pointer.
    auto shared = std::make_unique<Tupominka>();
    shared->predmet = "Nepoužije se";
    shared->pouzit_obecnou = &companyWide;
    source.upominky.push_back(std::move(shared));

    Tpartner target;
    // These three flags are true on a freshly constructed partner. They are checked only before
    // Assign.
    EXPECT_TRUE(target.odchozi_doklad.pouzit_obecny && target.doba_splatnosti_obecna && target.forma_uhrady_obecna);
    target.Assign(source);
    // The company name is changed after Assign. The target seeing the new name proves that both
    // partners point to one firma object.
    source.firma->nazev = "Novák a syn";
    EXPECT_EQ(target.firma->nazev, "Novák a syn") << "the company record is shared";
    ASSERT_TRUE(target.bankovni_ucet);
    EXPECT_EQ(target.bankovni_ucet->banka, &bank);
    EXPECT_EQ(target.bankovni_ucet->token, "") << "the token is never copied";
    ASSERT_EQ(target.upominky.size(), 2u);
    EXPECT_EQ(target.upominky[0]->predmet, "Vlastní");
    EXPECT_EQ(target.upominky[1]->predmet, "");
    EXPECT_EQ(target.upominky[1]->pouzit_obecnou, &companyWide);
    // A source without an account leaves the target's as it was.
    Tpartner empty;
    target.Assign(empty);
    // The empty partner has no bankovni_ucet, yet the target still has one afterwards. A null
    // source account does not reset the target's.
    EXPECT_TRUE(target.bankovni_ucet);
}

// Pridat_DPH merges calls with the same rate into one line of sazby. When the VAT passed is zero
// (Money()), it derives the VAT from the base at the rate. For example, 21 % of 100 gives 21.0000.
TEST(Model, CashReceiptVatLines)
{
    Tpokladni_doklad d;
    d.Pridat_DPH(M("21"), M("100"), Money());
    ASSERT_EQ(d.sazby.size(), 1u);
    EXPECT_EQ(d.sazby[0].DPH.toFixed4(), "21.0000");
    d.Pridat_DPH(M("21"), M("50"), Money());
    EXPECT_EQ(d.sazby[0].zaklad.toFixed4(), "150.0000");
    // The expected 31.5000 equals both 21 + 10.5 and 21 % of 150, so this step alone does not show
    // which route is taken.
    EXPECT_EQ(d.sazby[0].DPH.toFixed4(), "31.5000");
    // A new rate, 0 %, opens a second line whose VAT is 0.
    d.Pridat_DPH(M("0"), M("80"), Money());
    ASSERT_EQ(d.sazby.size(), 2u);
    EXPECT_EQ(d.sazby[1].DPH.toFixed4(), "0.0000");
    // A VAT of 1.5 is given here, so it is stored as is instead of the 1.2012 that 12 % of 10.01
    // would give.
    d.Pridat_DPH(M("12"), M("10.01"), M("1.5")); // a given VAT is kept
    EXPECT_EQ(d.sazby[2].DPH.toFixed4(), "1.5000");
    d.Pridat_DPH(M("12"), M("0.05"), Money()); // 0.006
    // The expected 1.5060 is 1.5 plus 12 % of 0.05. Recomputing from the merged base of 10.06
    // would give 1.2072, so each call adds its own VAT to the line.
    EXPECT_EQ(d.sazby[2].DPH.toFixed4(), "1.5060");
}

TEST(Registry, LookupsAndSavedCopies)
{
    Registr r;
    auto p = std::make_unique<Tpartner>();
    p->ID = "Žlutý-Kůň";
    r.Pridat_partnera(std::move(p));
    // Partner look-up ignores letter case, including accented letters, but does not fold
    // diacritics to plain letters. The next check confirms this.
    EXPECT_TRUE(r.Najit_partnera("žlutý-kůň"));
    EXPECT_FALSE(r.Najit_partnera("zluty-kun"));
    auto firm = std::make_unique<Tfirma>();
    firm->ID = "ABC";
    r.Pridat_firmu(std::move(firm));
    EXPECT_TRUE(r.Najit_firmu("abc"));

    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->cislo = "1";
    f->popis = "první";
    r.Pridat_fakturu(std::move(f));
    // The invoice is found under Tsmer::odchozi without its smer ever being set, so a standard
    // invoice from Vytvorit_fakturu starts as outgoing. Look-ups are keyed by direction plus
    // number.
    EXPECT_TRUE(r.Najit_fakturu(Tsmer::odchozi, "1"));
    EXPECT_FALSE(r.Najit_fakturu(Tsmer::prichozi, "1"));
    r.Zapamatovat_ulozenou_fakturu(*r.faktury()[0]);
    r.Zmenit_fakturu(Tsmer::odchozi, "1", [](Tfaktura& x) { x.popis = "druhá"; });
    // Saving the same direction and number a second time replaces the first saved copy instead of
    // adding another. One copy remains, holding the later popis.
    r.Zapamatovat_ulozenou_fakturu(*r.faktury()[0]);
    ASSERT_EQ(r.ulozene_faktury().size(), 1u);
    EXPECT_EQ(r.Ulozena_faktura(Tsmer::odchozi, "1")->popis, "druhá");

    Tfirma saved;
    saved.ID = "x";
    saved.nazev = "Firma";
    saved.IC = "1";
    saved.obec = "Praha";
    r.Zapamatovat_ulozenou_firmu(saved);
    Tfirma edited = saved;
    // Firma_zmenena compares a firm with the copy saved under Zapamatovat_ulozenou_firmu. An
    // unchanged firm reports false.
    EXPECT_FALSE(r.Firma_zmenena(edited, nullptr, false));
    edited.DIC = "CZ1";
    EXPECT_TRUE(r.Firma_zmenena(edited, nullptr, false));
    EXPECT_FALSE(r.Firma_zmenena(edited, nullptr, true)) << "only the address counts";
    edited.nazev = "Jiná";
    EXPECT_TRUE(r.Firma_zmenena(edited, nullptr, true)) << "no saved copy with that name";
    // When the edited firm itself is passed as the second argument, the result is false even
    // though its nazev no longer matches the saved copy.
    EXPECT_FALSE(r.Firma_zmenena(edited, &edited, false));
}

TEST(Enums, ExternalAndDisplayNames)
{
    EXPECT_EQ(Externi_nazev(Ttyp_dokladu::opravny_doklad), "correction of invoice");
    EXPECT_EQ(Nazev_typu(Ttyp_dokladu::zalohova, Pad::akuzativ), "zálohovou fakturu");
    EXPECT_EQ(Nazev_typu(Ttyp_dokladu::opravny_doklad, Pad::genitiv), "opravného dokladu");
    EXPECT_EQ(Nazev_slozky(Tsmer::prichozi), "supplier invoices");
    EXPECT_EQ(Zobrazovany_nazev(Ttyp_ceny::jen_zaklad), "jen základ");
    // The loop casts the integers 0 to 6, so it relies on Ttyp_dokladu having seven consecutive
    // values from 0. Each external name must parse back to the same type.
    for (int i = 0; i <= 6; ++i) {
        const auto typ = static_cast<Ttyp_dokladu>(i);
        EXPECT_EQ(Typ_dokladu_z_nazvu(Externi_nazev(typ)), typ);
    }
    EXPECT_FALSE(Typ_dokladu_z_nazvu("Standard"));
    EXPECT_EQ(Stranka_z_nazvu("customer invoices"), Tstranka::customer_invoices);
    EXPECT_EQ(Zobrazovany_nazev(Tplatce_DPH::identifikovana_osoba), "Identifikovaná osoba");
    // Forma_uhrady_z_indexu returns an empty result for index 3.
    EXPECT_FALSE(Forma_uhrady_z_indexu(3));
    EXPECT_TRUE(Je_v_EU("SK"));
    EXPECT_FALSE(Je_v_EU("CH"));
}

TEST(Enums, VatPayerStatusAndItsStoredNumber)
{
    // Each case pairs a stored number with its payer status. The cases with nullopt (-1 and 3)
    // test only the parsing direction, because Cislo_platce_DPH is called only when a status
    // exists.
    const struct {
        int cislo;
        std::optional<Tplatce_DPH> platce;
    } cases[] = {{0, Tplatce_DPH::ne},
                 {1, Tplatce_DPH::ano},
                 {2, Tplatce_DPH::identifikovana_osoba},
                 {-1, std::nullopt},
                 {3, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(Platce_DPH_z_cisla(c.cislo), c.platce) << c.cislo;
        if (c.platce) {
            EXPECT_EQ(Cislo_platce_DPH(*c.platce), c.cislo);
        }
    }
    EXPECT_EQ(Zobrazovany_nazev(Tplatce_DPH::ne), "Ne");
    EXPECT_EQ(Zobrazovany_nazev(Tplatce_DPH::ano), "Ano");
}

TEST(Enums, FormsOfPaymentByIndexAndName)
{
    const struct {
        int index;
        Tforma_uhrady forma;
        const char* externi;
        const char* zobrazeny;
    } forms[] = {{0, Tforma_uhrady::bankovni_prevod, "bank transfer", "Bankovní převod"},
                 {1, Tforma_uhrady::hotovost, "cash", "Hotovost"},
                 {2, Tforma_uhrady::gopay, "GoPay", "GoPay"}};
    for (const auto& c : forms) {
        SCOPED_TRACE(c.externi);
        EXPECT_EQ(Forma_uhrady_z_indexu(c.index), c.forma);
        EXPECT_EQ(Index_formy_uhrady(c.forma), c.index);
        EXPECT_EQ(Externi_nazev(c.forma), c.externi);
        EXPECT_EQ(Zobrazovany_nazev(c.forma), c.zobrazeny);
        EXPECT_EQ(Forma_uhrady_z_nazvu(c.externi), c.forma);
        const auto named = Tforma_uhrady_dokladu::Z_nazvu(c.externi);
        EXPECT_EQ(named, c.forma);
        // A Tforma_uhrady_dokladu built from a known name must equal one built directly from the
        // enum value. It must also give back that same external name.
        EXPECT_EQ(named, Tforma_uhrady_dokladu(c.forma));
        EXPECT_EQ(named.Nazev(), c.externi);
    }
    EXPECT_FALSE(Forma_uhrady_z_indexu(-1));

    // A name the program does not know is no form, and stays as it was given.
    for (const char* name : {"", "Cash", "bank transfer ", "šekem"}) {
        SCOPED_TRACE(name);
        const auto unknown = Tforma_uhrady_dokladu::Z_nazvu(QString::fromUtf8(name));
        EXPECT_FALSE(Forma_uhrady_z_nazvu(QString::fromUtf8(name)));
        EXPECT_FALSE(unknown.Forma());
        EXPECT_EQ(unknown.Nazev(), QString::fromUtf8(name));
        for (const auto& c : forms)
            EXPECT_FALSE(unknown == c.forma);
    }
    // A default-constructed Tforma_uhrady_dokladu equals one made from an empty name.
    EXPECT_EQ(Tforma_uhrady_dokladu(), Tforma_uhrady_dokladu::Z_nazvu(""));
    // Two unknown names that differ only in case compare unequal, so equality of unknown forms
    // compares the kept text exactly.
    EXPECT_FALSE(Tforma_uhrady_dokladu::Z_nazvu("šekem") == Tforma_uhrady_dokladu::Z_nazvu("Šekem"));
}

TEST(Model, PaymentStateAndItsFileText)
{
    using Stav = Tstav_zaplaceni::Stav;
    const struct {
        const char* text;
        Stav stav;
        QDate datum;
    } cases[] = {
        {"", Stav::nezaplacena, {}},
        {"1", Stav::zaplacena, {}},
        {"20240405", Stav::zaplacena_dne, QDate(2024, 4, 5)},
        {"18991230", Stav::zaplacena_dne, QDate(1899, 12, 30)}, // day 0 of the record dates
        {"00010101", Stav::zaplacena_dne, QDate(1, 1, 1)},
        {"99991231", Stav::zaplacena_dne, QDate(9999, 12, 31)},
        // Any other text is paid without a date, and stays as it was.
        {"20240231", Stav::zaplacena, {}},
        {"00000101", Stav::zaplacena, {}},
        {"2024-04-05", Stav::zaplacena, {}},
        {"2024045", Stav::zaplacena, {}},
        {"202404050", Stav::zaplacena, {}},
        {"+2024045", Stav::zaplacena, {}},
        {" 20240405", Stav::zaplacena, {}},
        {"0", Stav::zaplacena, {}},
        {" 1", Stav::zaplacena, {}},
        {" ", Stav::zaplacena, {}},
        {"zaplaceno", Stav::zaplacena, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Tstav_zaplaceni s = Tstav_zaplaceni::Z_textu(QString::fromUtf8(c.text));
        EXPECT_EQ(s.stav(), c.stav);
        EXPECT_EQ(s.Je_zaplacena(), c.stav != Stav::nezaplacena);
        // A payment date is expected only for cases carrying a valid QDate. In every other case
        // Datum_zaplaceni must be empty.
        EXPECT_EQ(s.Datum_zaplaceni(), c.datum.isValid() ? std::optional(DateTime::fromQDate(c.datum)) : std::nullopt);
        // Text returns the input unchanged in every case, including texts the parser did not
        // accept as a date.
        EXPECT_EQ(s.Text(), QString::fromUtf8(c.text));
    }

    // The states the program makes.
    EXPECT_EQ(Tstav_zaplaceni(), Tstav_zaplaceni::Z_textu(""));
    EXPECT_EQ(Tstav_zaplaceni::Zaplacena(), Tstav_zaplaceni::Z_textu("1"));
    const auto afternoon = DateTime::fromQDateTime(QDateTime(QDate(2024, 4, 5), QTime(13, 30)));
    // Zaplacena_dne keeps only the day. A time of 13:30 gives the same state and text as parsing
    // "20240405".
    const Tstav_zaplaceni dne = Tstav_zaplaceni::Zaplacena_dne(afternoon);
    EXPECT_EQ(dne.Datum_zaplaceni(), DateTime::fromQDate(QDate(2024, 4, 5)));
    EXPECT_EQ(dne, Tstav_zaplaceni::Z_textu("20240405"));
    EXPECT_EQ(dne.Text(), "20240405");
    // "ano" and "1" both mean paid without a date, yet they differ. Equality therefore includes
    // the kept text.
    EXPECT_FALSE(Tstav_zaplaceni::Z_textu("ano") == Tstav_zaplaceni::Zaplacena());
}

// Every change goes through an operation that keeps the look-ups right and
// announces it with its key; a batch or a unit of work announces once.
TEST(Registry, ChangesKeepLookupsRightAndAreAnnounced)
{
    Registr r;
    std::vector<Zmena_registru> heard;
    // Every Zmeneno signal is recorded in order, so the test can count announcements and inspect
    // their kind and keys.
    QObject::connect(&r, &Registr::Zmeneno, [&](const Zmena_registru& z) { heard.push_back(z); });
    using Co = Zmena_registru::Co;
    using Jak = Zmena_registru::Jak;
    for (int i = 0; i < 5; ++i) {
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->cislo = QString::number(i);
        r.Pridat_fakturu(std::move(f));
    }
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[4].co, Co::faktura);
    EXPECT_EQ(heard[4].jak, Jak::pridano);
    EXPECT_EQ(heard[4].klic, "4");
    // The look-up returns the same pointer as position 3 of faktury(), so invoices sit in the
    // order they were added.
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "3"), r.faktury()[3]);

    // Renumbered in place: the old number is gone, the new one found, both announced.
    heard.clear();
    ASSERT_TRUE(r.Zmenit_fakturu(Tsmer::odchozi, "3", [](Tfaktura& f) { f.cislo = "30"; }));
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "3"), nullptr);
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "30"), r.faktury()[3]);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].jak, Jak::zmeneno);
    EXPECT_EQ(heard[0].klic, "30");
    EXPECT_EQ(heard[0].puvodni_klic, "3");
    // Once renumbered, the old key no longer matches, and Zmenit_fakturu returns false without
    // calling the callback.
    EXPECT_FALSE(r.Zmenit_fakturu(Tsmer::odchozi, "3", [](Tfaktura&) {}));

    // A cash receipt follows its document through a replacement and loses it on removal.
    auto receipt = std::make_unique<Tpokladni_doklad>();
    receipt->cislo = "P1";
    receipt->faktura = r.Najit_fakturu(Tsmer::odchozi, "1");
    // Pridat_pokladni_doklad returns a reference to the stored receipt. The later checks use this
    // to watch its faktura pointer being updated by the registry.
    const Tpokladni_doklad& d = r.Pridat_pokladni_doklad(std::move(receipt));
    auto proforma = Vytvorit_fakturu(Ttyp_dokladu::proforma);
    proforma->cislo = "1";
    const Tfaktura& replaced = r.Nahradit_fakturu(Tsmer::odchozi, "1", std::move(proforma));
    EXPECT_EQ(replaced.typ, Ttyp_dokladu::proforma);
    // The replacement takes over the old invoice's position in faktury(), and the receipt is
    // repointed to it.
    EXPECT_EQ(r.faktury()[1], &replaced);
    EXPECT_EQ(d.faktura, &replaced);
    EXPECT_NE(r.Odebrat_fakturu(Tsmer::odchozi, "1"), nullptr);
    EXPECT_EQ(d.faktura, nullptr);
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "1"), nullptr);
    // After the removal, invoice 30 moves from position 3 to 2, so faktury() closes the gap.
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "30"), r.faktury()[2]);
    EXPECT_EQ(heard.back().jak, Jak::odebrano);
    EXPECT_EQ(heard.back().klic, "1");

    // Partners: removing one leaves no document pointing to it.
    auto p = std::make_unique<Tpartner>();
    p->ID = "Novák";
    const Tpartner& partner = r.Pridat_partnera(std::move(p));
    r.Zmenit_fakturu(Tsmer::odchozi, "2", [&](Tfaktura& f) { f.partner = &partner; });
    // Zmenit_partnera finds the partner through a case-insensitive key. The rename keeps the same
    // object, which is now found under its new ID.
    ASSERT_TRUE(r.Zmenit_partnera("NOVÁK", [](Tpartner& x) { x.ID = "Novák, Brno"; }));
    EXPECT_EQ(r.Najit_partnera("novák, brno"), &partner);
    EXPECT_EQ(heard.back().puvodni_klic, "Novák");
    r.Odebrat_partnera("Novák, Brno");
    // Removing the partner clears the pointer held by invoice 2.
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "2")->partner, nullptr);

    // A batch (a company load) and a unit of work announce once, at their end.
    heard.clear();
    {
        // While davka exists, additions and removals are not announced. When it is destroyed, a
        // single nahrazeno announcement replaces them.
        const Registr::Davka davka(r);
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->cislo = "5";
        r.Pridat_fakturu(std::move(f));
        r.Odebrat_fakturu(Tsmer::odchozi, "0");
        EXPECT_TRUE(heard.empty());
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].jak, Jak::nahrazeno);
    {
        // Uprava gives write access to an invoice by its key. When it goes out of scope, one
        // change is announced and the look-up is updated from 5 to 50.
        const Registr::Uprava uprava(r);
        uprava.faktura(Tsmer::odchozi, "5")->cislo = "50";
    }
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, "5"), nullptr);
    ASSERT_NE(r.Najit_fakturu(Tsmer::odchozi, "50"), nullptr);
}
