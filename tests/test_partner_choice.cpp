// The partner and payment rules of the invoice page: suggestions while the
// partner field is typed, the selection keys, the partner a company stands
// for, its labels and defaults, the due period and due date, the form of
// payment, the currency, the account box of each direction and the payer
// helpers of the price part.

#include "editing/partner_choice.h"
#include "editing/payment_details.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "store/deletions.h"
#include "store/reference_data.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

// Every test company is Czech and a non-payer unless platce says otherwise. It is shared because
// the registry hands the same record out again through Sdilena_firma.
std::shared_ptr<Tfirma> company(const QString& ID, const QString& nazev, const QString& IC, const QString& obec,
                                Tplatce_DPH platce = Tplatce_DPH::ne)
{
    auto f = std::make_shared<Tfirma>();
    f->ID = ID;
    f->nazev = nazev;
    f->IC = IC;
    f->obec = obec;
    f->zeme = QStringLiteral("Česká republika");
    f->platce_DPH = platce;
    return f;
}

// Reference data load first because later tests look up banks by code and the EUR currency in it.
// The four companies go in this order, and the suggestion lists follow it. Pekarna-25 has no IČ,
// and Moje's 12345679 serves as the own company's IČ.
struct PartnerRules : ::testing::Test {
    Registr r;
    void SetUp() override
    {
        Nacist_referencni_data(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        r.Pridat_firmu(company("Zahradnictvi-Novak", "Zahradnictví Novák", "25123456", "Brno"));
        r.Pridat_firmu(company("Pekarna-25", "Pekárna 25", "", "Tábor"));
        r.Pridat_firmu(company("Stavby-Dvorak", "Stavby Dvořák", "47114983", "Praha", Tplatce_DPH::ano));
        r.Pridat_firmu(company("Moje", "Moje firma s.r.o.", "12345679", "Praha"));
    }
    // Collects suggestion texts in the order given, so comparisons also check the order.
    QStringList names(const Navrhy_partnera& n) const
    {
        QStringList out;
        for (const Navrh_partnera& p : n.navrhy)
            out << p.text;
        return out;
    }
};

} // namespace

// Trace of "25": Zahradnictví's IČ 25123456 starts with it, Pekárna 25 has it in its name, and
// Stavby's 47114983 does neither. That gives two hits in list order. Empty text hides the panel. A
// text with no match still shows the panel, empty.
TEST_F(PartnerRules, SuggestionsFollowTheTypedText)
{
    const struct {
        const char* text;
        bool panel;
        QStringList navrhy;
    } cases[] = {
        {"", false, {}},
        // IČ prefix or a name containing the number, in list order
        {"25", true, {"Zahradnictví Novák", "Pekárna 25"}},
        {"zahrad", true, {"Zahradnictví Novák"}},
        {"DVOŘÁK", true, {"Stavby Dvořák"}},
        {"4711", true, {"Stavby Dvořák"}},
        // the IČ must start with the number, not contain it
        {"114983", true, {}},
        {"nikdo", true, {}},
        // the own company's IČ, also without its leading zeros: no panel
        {"12345679", false, {}},
    };
    for (const auto& c : cases) {
        const Navrhy_partnera n = Najit_navrhy_partnera(r, QString::fromUtf8(c.text), QStringLiteral("12345679"));
        EXPECT_EQ(n.zobrazit_panel, c.panel) << c.text;
        EXPECT_EQ(names(n), c.navrhy) << c.text;
        // A list is shown exactly when there are suggestions. The first one is preselected, or -1
        // when there are none.
        EXPECT_EQ(n.zobrazit_seznam(), !c.navrhy.isEmpty()) << c.text;
        EXPECT_EQ(n.vybrany(), c.navrhy.isEmpty() ? -1 : 0) << c.text;
    }
}

// Typed digits matching the own IČ once leading zeros are dropped hide the panel. The same digits
// against another own IČ keep it.
TEST_F(PartnerRules, OwnIcWithoutLeadingZerosHidesThePanel)
{
    r.Pridat_firmu(company("Mala", "Malá firma", "00012345", "Jihlava"));
    EXPECT_FALSE(Najit_navrhy_partnera(r, QStringLiteral("12345"), QStringLiteral("00012345")).zobrazit_panel);
    EXPECT_TRUE(Najit_navrhy_partnera(r, QStringLiteral("0001"), QStringLiteral("12345679")).zobrazit_panel);
}

// The IČ part of the hint appears only when the company has one, as Pekárna shows.
TEST_F(PartnerRules, SuggestionHintNamesTownAndIc)
{
    const Navrhy_partnera n = Najit_navrhy_partnera(r, QStringLiteral("25"), QString());
    ASSERT_EQ(n.navrhy.size(), 2u);
    EXPECT_EQ(n.navrhy[0].napoveda, QStringLiteral("Zahradnictví Novák, Brno (IČ: 25123456)"));
    EXPECT_EQ(n.navrhy[1].napoveda, QStringLiteral("Pekárna 25, Tábor"));
}

// Posunout_vyber keeps the result inside 0..pocet-1. Up at 0 and down at the last index stay put.
// Out-of-range starts land on the nearest end: -1 down gives 0, and 7 of 3 up gives 2. An empty
// list gives -1.
TEST(PartnerChoice, SelectionKeysStayInTheList)
{
    const struct {
        int vybrany, pocet;
        Pohyb_vyberu pohyb;
        int vysledek;
    } cases[] = {
        {0, 5, Pohyb_vyberu::nahoru, 0}, {3, 5, Pohyb_vyberu::nahoru, 2}, {4, 5, Pohyb_vyberu::dolu, 4},
        {1, 5, Pohyb_vyberu::dolu, 2},   {3, 5, Pohyb_vyberu::prvni, 0},  {1, 5, Pohyb_vyberu::posledni, 4},
        {-1, 3, Pohyb_vyberu::dolu, 0},  {7, 3, Pohyb_vyberu::nahoru, 2}, {0, 0, Pohyb_vyberu::dolu, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Posunout_vyber(c.vybrany, c.pocet, c.pohyb), c.vysledek) << c.vybrany << " of " << c.pocet;
}

// The partner's company ID is "Stavby-Dvorak", but the search uses "stavby-dvorak". The result
// must still be that partner, the same object by address and not a copy.
TEST_F(PartnerRules, AKnownPartnerIsFoundByItsCompanyCaseInsensitively)
{
    auto p = std::make_unique<Tpartner>();
    p->ID = QStringLiteral("Stavby-Dvorak");
    p->firma = r.Sdilena_firma(QStringLiteral("Stavby-Dvorak"));
    const Tpartner& partner = r.Pridat_partnera(std::move(p));

    Tfirma hledana = *r.Najit_firmu(QStringLiteral("Stavby-Dvorak"));
    hledana.ID = QStringLiteral("stavby-dvorak");
    const Partner_stranky s = Partner_pro_firmu(r, hledana);
    EXPECT_FALSE(s.je_novy());
    EXPECT_EQ(&s.partner(), &partner);
}

// A company with no partner yields a new partner named by the company's ID, holding its own copy
// of the company and using the general due period. The registry's partner list is left unchanged.
TEST_F(PartnerRules, ACompanyWithoutPartnerGetsANewPartnerWithACopy)
{
    const Tfirma* znama = r.Najit_firmu(QStringLiteral("Zahradnictvi-Novak"));
    const Partner_stranky s = Partner_pro_firmu(r, *znama);
    ASSERT_TRUE(s.je_novy());
    EXPECT_EQ(s.partner().ID, QStringLiteral("Zahradnictvi-Novak"));
    EXPECT_NE(s.partner().firma.get(), znama); // a copy, not the list's record
    EXPECT_EQ(s.partner().firma->IC, znama->IC);
    EXPECT_TRUE(s.partner().doba_splatnosti_obecna);
    EXPECT_EQ(r.partneri().size(), 0u); // joins the list only when saved

    Tfirma bez_ID = *znama;
    bez_ID.ID.clear();
    bez_ID.nazev = QStringLiteral("Nová firma s.r.o.");
    // Without a company ID, the partner ID is derived from the name by Identifikator_z_textu and
    // is never empty.
    EXPECT_EQ(Partner_pro_firmu(r, bez_ID).partner().ID, Identifikator_z_textu(bez_ID.nazev));
    EXPECT_FALSE(Partner_pro_firmu(r, bez_ID).partner().ID.isEmpty());
}

// Lines are separated by "\r". The street and house number are joined by a space, and PSC 11000 is
// printed as "110 00" before the town. IČ and DIČ labels appear only for values present, and with
// no IČ the labels are empty.
TEST_F(PartnerRules, PartnerLabels)
{
    Tfirma f = *r.Najit_firmu(QStringLiteral("Stavby-Dvorak"));
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QStringLiteral("12");
    f.PSC = QStringLiteral("11000");
    f.DIC = QStringLiteral("CZ47114983");
    Popisky_partnera p = Popsat_partnera(f, r);
    EXPECT_EQ(p.nazev_a_adresa, QStringLiteral("Stavby Dvořák\rDlouhá 12\r110 00 Praha"));
    EXPECT_EQ(p.napoveda, p.nazev_a_adresa);
    EXPECT_EQ(p.popisky_IC, QStringLiteral("IČ:\rDIČ:"));
    EXPECT_EQ(p.hodnoty_IC, QStringLiteral("47114983\rCZ47114983"));
    f.DIC.clear();
    p = Popsat_partnera(f, r);
    EXPECT_EQ(p.popisky_IC, QStringLiteral("IČ:"));
    EXPECT_EQ(p.hodnoty_IC, QStringLiteral("47114983"));
    f.IC.clear();
    EXPECT_TRUE(Popsat_partnera(f, r).popisky_IC.isEmpty());
}

// A partner's own period or form applies only once its *_obecna flag is false. A default partner
// and a null partner both fall back to the settings.
TEST(PartnerChoice, PartnerDefaultsOrTheSettings)
{
    Nastaveni_firmy n;
    n.doba_splatnosti = 21;
    n.forma_uhrady = Tforma_uhrady::hotovost;
    Tpartner p;
    EXPECT_EQ(Doba_splatnosti_partnera(&p, n), 21);
    EXPECT_EQ(Forma_uhrady_partnera(&p, n), Tforma_uhrady::hotovost);
    p.doba_splatnosti = 7;
    p.doba_splatnosti_obecna = false;
    p.forma_uhrady = Tforma_uhrady::bankovni_prevod;
    p.forma_uhrady_obecna = false;
    EXPECT_EQ(Doba_splatnosti_partnera(&p, n), 7);
    EXPECT_EQ(Forma_uhrady_partnera(&p, n), Tforma_uhrady::bankovni_prevod);
    EXPECT_EQ(Doba_splatnosti_partnera(nullptr, n), 21);
}

// --- Due period and date -------------------------------------------------------

TEST(PaymentDetails, DueDateFollowsThePeriodAndBack)
{
    // Over the 2024 leap day: 9 days to 29 February plus 5 gives 5 March. A period of 90 is capped
    // at 60 days, 20 February plus 60 being 20 April, which is also the latest due date. The hint
    // uses day.month.year without leading zeros.
    const QDate vystaveni(2024, 2, 20);
    EXPECT_EQ(Datum_splatnosti(vystaveni, 14), QDate(2024, 3, 5)); // over a leap day
    EXPECT_EQ(Datum_splatnosti(vystaveni, 0), vystaveni);
    EXPECT_EQ(Datum_splatnosti(vystaveni, 90), QDate(2024, 4, 20)); // at most 60
    EXPECT_EQ(Nejzazsi_datum_splatnosti(vystaveni), QDate(2024, 4, 20));
    EXPECT_EQ(Napoveda_doby_splatnosti(vystaveni, 14), QStringLiteral("5.3.2024"));

    // Converting a chosen date back into a period clamps it into issue date .. issue date + 60. An
    // earlier or invalid date gives the issue date with 0, and 1 June gives 20 April with 60.
    const struct {
        QDate zvolene;
        Splatnost vysledek;
    } cases[] = {
        {QDate(2024, 3, 5), {QDate(2024, 3, 5), 14}},
        {QDate(2024, 2, 19), {vystaveni, 0}}, // before the issue date: snapped back
        {QDate(2023, 12, 1), {vystaveni, 0}},
        {vystaveni, {vystaveni, 0}},
        {QDate(2024, 6, 1), {QDate(2024, 4, 20), 60}},
        {QDate(), {vystaveni, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Splatnost_z_data(vystaveni, c.zvolene), c.vysledek) << c.zvolene.toString().toStdString();
    // Incoming documents start from the due date, outgoing ones from the period.
    EXPECT_TRUE(Zacit_datem_splatnosti(Tsmer::prichozi));
    EXPECT_FALSE(Zacit_datem_splatnosti(Tsmer::odchozi));
}

// The settings' period applies unless the stored document has a partner whose
// doba_splatnosti_obecna is false. A set partner period alone is not enough.
TEST(PaymentDetails, PeriodFromTheStoredDocumentsPartnerOrTheSettings)
{
    Nastaveni_firmy n;
    n.doba_splatnosti = 30;
    Tpartner p;
    Tfaktura f;
    EXPECT_EQ(Doba_splatnosti_dle_nastaveni(nullptr, n), 30);
    EXPECT_EQ(Doba_splatnosti_dle_nastaveni(&f, n), 30); // no partner
    f.partner = &p;
    p.doba_splatnosti = 5;
    EXPECT_EQ(Doba_splatnosti_dle_nastaveni(&f, n), 30); // the partner uses the general period
    p.doba_splatnosti_obecna = false;
    EXPECT_EQ(Doba_splatnosti_dle_nastaveni(&f, n), 5);
}

// CZK here has a smallest coin and a rounding unit of 1 whole crown, which the cash and transfer
// cases are compared against.
TEST(PaymentDetails, FormOfPaymentBringsItsConsequences)
{
    Tmena czk;
    czk.kod = QStringLiteral("CZK");
    czk.nejmensi_platidlo = Money::fromWhole(1);
    czk.zaokrouhleni = Money::fromWhole(1);
    Nastaveni_firmy n;
    n.doba_splatnosti = 14;
    const QDate vystaveni(2024, 5, 10);

    // Cash makes payment due on issue: period 0, and the due date and DUZP both equal 10 May 2024.
    const Zmena_formy_uhrady hotovost =
        Zmenit_formu_uhrady(Tforma_uhrady::hotovost, czk, Money::fromCents(1), vystaveni, nullptr, n);
    EXPECT_EQ(hotovost.doba_splatnosti, 0);
    EXPECT_EQ(hotovost.datum_splatnosti, vystaveni);
    EXPECT_EQ(hotovost.DUZP, vystaveni);
    EXPECT_EQ(hotovost.jednotka, Money::fromWhole(1)); // 0.01 is no coin
    EXPECT_EQ(hotovost.limity.minimum, Money::fromWhole(1));

    // Transfer takes the settings' 14 days, so 10 May becomes 24 May. DUZP is left unset, and the
    // minimum stays one cent.
    const Zmena_formy_uhrady prevod =
        Zmenit_formu_uhrady(Tforma_uhrady::bankovni_prevod, czk, Money::fromCents(50), vystaveni, nullptr, n);
    EXPECT_EQ(prevod.doba_splatnosti, 14);
    EXPECT_EQ(prevod.datum_splatnosti, QDate(2024, 5, 24));
    EXPECT_FALSE(prevod.DUZP.has_value());
    EXPECT_EQ(prevod.jednotka, Money::fromWhole(1)); // the currency's unit
    EXPECT_EQ(prevod.limity.minimum, Money::fromCents(1));

    // The constant symbol shows only for a transfer with the setting on. The account shows for a
    // transfer only.
    n.konstantni_symbol = true;
    EXPECT_TRUE(Zobrazit_konstantni_symbol(Tforma_uhrady::bankovni_prevod, n));
    EXPECT_FALSE(Zobrazit_konstantni_symbol(Tforma_uhrady::hotovost, n));
    n.konstantni_symbol = false;
    EXPECT_FALSE(Zobrazit_konstantni_symbol(Tforma_uhrady::bankovni_prevod, n));
    EXPECT_TRUE(Zobrazit_ucet(Tforma_uhrady::bankovni_prevod));
    EXPECT_FALSE(Zobrazit_ucet(Tforma_uhrady::hotovost));
    EXPECT_EQ(Nazev_formy_uhrady(Tforma_uhrady::bankovni_prevod), QStringLiteral("Převod"));
    EXPECT_EQ(Nazev_formy_uhrady(Tforma_uhrady::hotovost), QStringLiteral("Hotovost"));
}

TEST_F(PartnerRules, CurrencyBringsItsRoundingUnit)
{
    // The registry's EUR record is modified in place for this test alone, giving it a rounding
    // unit of 0.05. Zmenit_menu then carries that unit over for a transfer, with the minimum still
    // one cent.
    Tmena* eur = const_cast<Tmena*>(r.Najit_menu(QStringLiteral("EUR")));
    ASSERT_NE(eur, nullptr);
    eur->zaokrouhleni = Money::fromCents(5);
    const Zmena_meny z = Zmenit_menu(*eur, Tforma_uhrady::bankovni_prevod);
    EXPECT_EQ(z.jednotka, Money::fromCents(5));
    EXPECT_EQ(z.limity.minimum, Money::fromCents(1));
}

// The stored document's language is kept when it is one the registry knows. Otherwise, and without
// a document, the page uses "cs".
TEST_F(PartnerRules, PageLanguageIsTheStoredDocumentsOrCzech)
{
    Tfaktura f;
    f.jazyk = QStringLiteral("en");
    EXPECT_EQ(Jazyk_stranky(&f, r), QStringLiteral("en"));
    f.jazyk = QStringLiteral("xx");
    EXPECT_EQ(Jazyk_stranky(&f, r), QStringLiteral("cs"));
    EXPECT_EQ(Jazyk_stranky(nullptr, r), QStringLiteral("cs"));
}

// --- The account box -------------------------------------------------------------

namespace {

// The bank is resolved from the code and a country defaulting to "CZ" through the registry's
// reference data.
Tbankovni_ucet account(const Registr& r, const QString& BAN, const QString& BC, const QString& zeme = "CZ")
{
    Tbankovni_ucet u;
    u.BAN = BAN;
    u.banka = Banka_dle_kodu(BC, zeme, r);
    return u;
}

QStringList texts(const Ucty_stranky& box)
{
    QStringList out;
    for (const Polozka_uctu& p : box.polozky)
        out << p.text;
    return out;
}

} // namespace

// The own accounts are added with 2000000002/0300 first. The box lists them sorted by text, so
// 1000000001/0100 comes first.
struct AccountBox : PartnerRules {
    void SetUp() override
    {
        PartnerRules::SetUp();
        std::vector<std::unique_ptr<Tbankovni_ucet>> ucty;
        ucty.push_back(std::make_unique<Tbankovni_ucet>(account(r, "2000000002", "0300")));
        ucty.push_back(std::make_unique<Tbankovni_ucet>(account(r, "1000000001", "0100")));
        r.Nastavit_vlastni_ucty(std::move(ucty));
    }
};

TEST_F(AccountBox, OutgoingNewDocumentOffersOwnAccountsWithTheDefaultSelected)
{
    // The default is a separate object equal in number and bank. It is matched by value and
    // selected at its sorted index 1. With no default, the first entry is selected.
    const Tbankovni_ucet vychozi = account(r, "2000000002", "0300");
    const Ucty_stranky box = Ucty_odchozi_stranky(r, &vychozi, nullptr);
    EXPECT_EQ(texts(box), (QStringList{"1000000001/0100 (CZ)", "2000000002/0300 (CZ)"}));
    EXPECT_EQ(box.vybrany, 1);
    EXPECT_EQ(Ucty_odchozi_stranky(r, nullptr, nullptr).vybrany, 0);
}

TEST_F(AccountBox, OutgoingStoredDocumentKeepsItsOldAccount)
{
    Tfaktura f;
    f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
    f.BAN = QStringLiteral("19-3000000003");
    f.BC = QStringLiteral("0600");
    f.dodavatel.zeme = QStringLiteral("Česká republika");
    // The document's account that no own account matches is inserted at its sorted position and
    // selected. Ucet_dokladu still resolves it and fills an IBAN.
    Ucty_stranky box = Ucty_odchozi_stranky(r, nullptr, &f);
    EXPECT_EQ(texts(box), (QStringList{"1000000001/0100 (CZ)", "19-3000000003/0600 (CZ)", "2000000002/0300 (CZ)"}));
    EXPECT_EQ(box.vybrany, 1);
    EXPECT_FALSE(Je_to_aktualni_bankovni_ucet(f, r));
    ASSERT_TRUE(Ucet_dokladu(f, r).has_value());
    EXPECT_FALSE(Ucet_dokladu(f, r)->IBAN.isEmpty());

    // Its account is an own one: listed once, selected.
    f.BAN = QStringLiteral("2000000002");
    f.BC = QStringLiteral("0300");
    box = Ucty_odchozi_stranky(r, nullptr, &f);
    EXPECT_EQ(box.polozky.size(), 2u);
    EXPECT_EQ(box.vybrany, 1);
    EXPECT_TRUE(Je_to_aktualni_bankovni_ucet(f, r));

    // Paid in cash: the own accounts only.
    f.forma_uhrady = Tforma_uhrady::hotovost;
    f.BAN = QStringLiteral("19-3000000003");
    f.BC = QStringLiteral("0600");
    EXPECT_EQ(Ucty_odchozi_stranky(r, nullptr, &f).polozky.size(), 2u);
}

// Only the partner's account is offered when there is no document. A document with the same
// account adds nothing, and a different one is listed in sorted order and preselected. Neither
// gives an empty box with -1.
TEST_F(AccountBox, IncomingOffersTheDocumentsAndThePartnersAccount)
{
    Tpartner p;
    p.bankovni_ucet = std::make_unique<Tbankovni_ucet>(account(r, "5000000005", "0100"));
    EXPECT_EQ(texts(Ucty_prichozi_stranky(r, &p, nullptr)), (QStringList{"5000000005/0100 (CZ)"}));

    Tfaktura f;
    f.smer = Tsmer::prichozi;
    f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
    f.BAN = QStringLiteral("5000000005");
    f.BC = QStringLiteral("0100");
    f.BIC = QStringLiteral("KOMBCZPP");
    Ucty_stranky box = Ucty_prichozi_stranky(r, &p, &f);
    EXPECT_EQ(texts(box), (QStringList{"5000000005/0100 (CZ)"})); // the same account once
    f.BAN = QStringLiteral("4000000004");
    box = Ucty_prichozi_stranky(r, &p, &f);
    EXPECT_EQ(texts(box), (QStringList{"4000000004/0100 (CZ)", "5000000005/0100 (CZ)"}));
    EXPECT_EQ(box.vybrany, 0);
    EXPECT_TRUE(Ucty_prichozi_stranky(r, nullptr, nullptr).polozky.empty());
    EXPECT_EQ(Ucty_prichozi_stranky(r, nullptr, nullptr).vybrany, -1);
}

// Bank code 9999 has no bank in the reference data. The document's account does not resolve, and
// only the two own accounts are offered.
TEST_F(AccountBox, AnAccountOfAnUnknownBankIsNotOffered)
{
    Tfaktura f;
    f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
    f.BAN = QStringLiteral("123");
    f.BC = QStringLiteral("9999");
    EXPECT_FALSE(Ucet_dokladu(f, r).has_value());
    EXPECT_EQ(Ucty_odchozi_stranky(r, nullptr, &f).polozky.size(), 2u);
}

// A document derived anew from a stored one keeps an account no own account
// is: its entry names the bank's country and carries the bank, so that
// choosing it again keeps the bank code.
TEST_F(AccountBox, TheEntryOfAnAccountTheBoxDoesNotOfferHasItsBank)
{
    Tfaktura f;
    f.forma_uhrady = Tforma_uhrady::bankovni_prevod;
    f.dodavatel.zeme = QStringLiteral("Česká republika");
    // Without an account number there is no entry at all.
    EXPECT_FALSE(Polozka_uctu_dokladu(f, r).has_value());

    f.BAN = QStringLiteral("19-3000000003");
    f.BC = QStringLiteral("0600");
    std::optional<Polozka_uctu> p = Polozka_uctu_dokladu(f, r);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->text, QStringLiteral("19-3000000003/0600 (CZ)"));
    ASSERT_NE(p->ucet.banka, nullptr);
    EXPECT_EQ(p->ucet.banka->BC, QStringLiteral("0600"));
    EXPECT_EQ(p->ucet.BAN, f.BAN);

    // A bank the bank list does not have: the number and the code as they are.
    f.BAN = QStringLiteral("123");
    f.BC = QStringLiteral("9999");
    p = Polozka_uctu_dokladu(f, r);
    ASSERT_TRUE(p.has_value());
    // Without a known bank the text has no country suffix and the entry holds no bank.
    EXPECT_EQ(p->text, QStringLiteral("123/9999"));
    EXPECT_EQ(p->ucet.banka, nullptr);
}

// --- Payer helpers of the price part ----------------------------------------------

TEST(PricingPage, CustomerIsAPayer)
{
    Tfirma platce, neplatce, io;
    platce.platce_DPH = Tplatce_DPH::ano;
    io.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    // moje is a reference member, bound to the local companies, which outlive the table. An
    // identified person (identifikovana_osoba) does not count as a payer. For incoming documents a
    // stored customer decides when given, otherwise the own company.
    const struct {
        Tsmer smer;
        const Tfirma* partner;
        const Tfirma* odberatel;
        const Tfirma& moje;
        bool vysledek;
    } cases[] = {
        {Tsmer::odchozi, &platce, nullptr, neplatce, true},   {Tsmer::odchozi, &neplatce, nullptr, platce, false},
        {Tsmer::odchozi, nullptr, nullptr, platce, false},    {Tsmer::odchozi, &io, nullptr, platce, false},
        {Tsmer::prichozi, &neplatce, nullptr, platce, true},  // a new document: the own company
        {Tsmer::prichozi, &platce, &neplatce, platce, false}, // a stored one: its customer
        {Tsmer::prichozi, nullptr, &platce, neplatce, true},
    };
    // The index only labels failures, so a failing row can be found in the table.
    int i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(Je_odberatel_platce(c.smer, c.partner, c.odberatel, c.moje), c.vysledek) << "case " << i++;
}

// The label's number is read with a comma decimal separator, and a trailing "%" with or without a
// space is optional. "10,5%" gives 1050 cents. Text without a number, and "0%", give the empty
// Money.
TEST(PricingPage, RateOfAShownVatRow)
{
    const struct {
        const char* popisek;
        Money procenta;
    } cases[] = {
        {"21%", Money::fromWhole(21)},
        {"21 %", Money::fromWhole(21)},
        {"12", Money::fromWhole(12)},
        {"10,5%", Money::fromCents(1050)},
        {"0%", Money()},
        {"%", Money()},
        {"abc%", Money()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Procenta_zobrazene_sazby(QString::fromUtf8(c.popisek)), c.procenta) << c.popisek;
}
