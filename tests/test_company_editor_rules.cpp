// The company editor's rules: captions, what the number fields take, the
// DIČ and the VAT-payer tick, when the data may be saved, where the focus
// goes, and the duplicates that are refused.

#include "core/company_editor_rules.h"

#include "core/registry.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// The one country name that turns on the Czech rules in these tests: only for it does
// Platce_podle_DIC return a value, and only for it does Spravne_udaje ask for an address and
// well-formed numbers.
const QString kCZ = QStringLiteral("Česká republika");

// A complete Czech company that may be saved.
Tfirma czech()
{
    // Every field is filled so that Spravne_udaje accepts the record, and the DIČ is "CZ" followed
    // by the IČ's eight digits. Each case below starts from a fresh copy and changes only the
    // field it tests.
    Tfirma f;
    f.nazev = "Pekařství Novák";
    f.ulice = "Hlavní";
    f.cislo_domovni = "12";
    f.PSC = "60200";
    f.obec = "Brno";
    f.zeme = kCZ;
    f.IC = "12345678";
    f.DIC = "CZ12345678";
    return f;
}

} // namespace

// The two partner purposes share one height (351) and the two own-company purposes share another
// (374), while each purpose has its own caption.
TEST(CompanyEditorRules, CaptionsAndHeights)
{
    EXPECT_EQ(Titulek_editoru_firmy(Ucel_editoru_firmy::novy_partner), "Přidání partnera");
    EXPECT_EQ(Titulek_editoru_firmy(Ucel_editoru_firmy::nova_moje_firma), "Přidání mojí firmy");
    EXPECT_EQ(Titulek_editoru_firmy(Ucel_editoru_firmy::uprava_moji_firmy), "Úprava mojí firmy");
    EXPECT_EQ(Titulek_editoru_firmy(Ucel_editoru_firmy::uprava_partnera), "Úprava partnera");
    EXPECT_EQ(Vyska_editoru_firmy(Ucel_editoru_firmy::novy_partner), 351);
    EXPECT_EQ(Vyska_editoru_firmy(Ucel_editoru_firmy::uprava_partnera), 351);
    EXPECT_EQ(Vyska_editoru_firmy(Ucel_editoru_firmy::nova_moje_firma), 374);
    EXPECT_EQ(Vyska_editoru_firmy(Ucel_editoru_firmy::uprava_moji_firmy), 374);
}

TEST(CompanyEditorRules, CountriesAreTheCzechListInItsOrder)
{
    // The list is the country list of the registry's "cs" language, in the same order. The entries
    // are the second element of each pair, and the check on the first entry is what pins that
    // choice.
    const QStringList zeme = Zeme_editoru_firmy(shipped());
    ASSERT_FALSE(zeme.isEmpty());
    EXPECT_TRUE(zeme.contains(kCZ));
    EXPECT_TRUE(zeme.contains("Slovenská republika"));
    const Tjazyk* cs = shipped().Najit_jazyk("cs");
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(zeme.size(), cs->zeme.size());
    EXPECT_EQ(zeme.first(), cs->zeme.first().second);
    // An empty Registr has no "cs" language, so the list is empty rather than an error.
    EXPECT_TRUE(Zeme_editoru_firmy(Registr()).isEmpty());
}

TEST(CompanyEditorRules, NumberFieldsTakeDigitsAsTypedAndKeepDigitsOfPastedText)
{
    struct Klavesa {
        QString text;
        bool povolena;
    };
    // A key with empty text passes, so keys that type nothing are never blocked. Only the ASCII
    // digits 0 to 9 count as digits.
    const Klavesa klavesy[] = {
        {"7", true},  {"0", true},    {"", true},     // arrows, Home, Delete
        {"\b", true}, {"\x16", true}, {"\x03", true}, // backspace, Ctrl+V, Ctrl+C
        {"a", false}, {" ", false},   {"-", false},
        {"/", false}, {"٣", false},   {"²", false}, // other digits are no digits here
    };
    // Napsany_znak_cisla_povolen is called here with its second argument left at the default. In
    // the loop after it, true makes every text pass, so a shortcut is never refused by the letter
    // it produces.
    for (const auto& k : klavesy)
        EXPECT_EQ(Napsany_znak_cisla_povolen(k.text), k.povolena) << k.text.toStdString();
    // Shortcuts pass whatever their text (Ctrl+V gives "v" on some systems).
    for (const char* text : {"v", "c", "x", "a", "\x16"})
        EXPECT_TRUE(Napsany_znak_cisla_povolen(text, true)) << text;

    // Jen_cislice keeps the digits in their order and drops everything else. "IČ: 25596641" gives
    // "25596641", "1/2" gives "12", and text with no digits gives an empty string.
    const std::pair<const char*, const char*> vlozeno[] = {
        {"123 45 678", "12345678"}, {"IČ: 25596641", "25596641"}, {"abc", ""}, {"", ""}, {"1/2", "12"},
    };
    for (const auto& [text, cislice] : vlozeno)
        EXPECT_EQ(Jen_cislice(QString::fromUtf8(text)), QString::fromUtf8(cislice)) << text;
}

TEST(CompanyEditorRules, VatNumberPatternCapitalsAndThePayerTick)
{
    struct Pripad {
        const char* DIC;
        bool vzor;
        bool platce; // a Czech company
    };
    // The cases that pass are two letters in either case followed by 8 to 10 digits and nothing
    // more. Seven or eleven digits, a single letter, a blank inside or at the end, and an empty
    // text all fail.
    const Pripad pripady[] = {
        {"CZ12345678", true, true},      {"cz12345678", true, true},  {"CZ1234567890", true, true},
        {"SK2020123456", true, true},    {"CZ123", false, false},     {"CZ1234567", false, false},
        {"CZ12345678901", false, false}, {"C12345678", false, false}, {"CZ 12345678", false, false},
        {"12345678", false, false},      {"", false, false},          {"CZ12345678 ", false, false},
    };
    for (const Pripad& p : pripady) {
        const QString DIC = QString::fromUtf8(p.DIC);
        EXPECT_EQ(Odpovida_vzoru_DIC(DIC), p.vzor) << p.DIC;
        // For the Czech country the result always has a value, and it equals whether the DIČ
        // matches the pattern. So a well-formed DIČ sets the tick, and an empty or malformed one
        // clears it.
        EXPECT_EQ(Platce_podle_DIC(kCZ, DIC), std::optional<bool>(p.platce)) << p.DIC;
        // Other countries leave the tick as it is.
        EXPECT_EQ(Platce_podle_DIC("Slovenská republika", DIC), std::nullopt) << p.DIC;
    }
    // The DIČ is only turned to capitals when the field is left, non-ASCII letters included. It is
    // not checked against the pattern, so "sk2020žluť" is kept, in capitals.
    EXPECT_EQ(DIC_po_opusteni("cz12345678"), "CZ12345678");
    EXPECT_EQ(DIC_po_opusteni("sk2020žluť"), "SK2020ŽLUŤ");
}

TEST(CompanyEditorRules, CzechCompanyNeedsAddressAndWellFormedNumbers)
{
    const QStringList zeme = Zeme_editoru_firmy(shipped());
    struct Pripad {
        const char* co;
        void (*zmena)(Tfirma&);
        bool spravne;
    };
    // Taken together, the cases give these rules. The IČ must have exactly eight digits after
    // trimming, or be empty together with the DIČ, and a DIČ needs an IČ. The name and the town
    // need at least two characters after trimming. The land-registry number is required, the
    // street is not, and the country must be in the given list.
    const Pripad pripady[] = {
        {"complete", [](Tfirma&) {}, true},
        {"IČ of 7 digits",
         [](Tfirma& f) {
             f.IC = "1234567";
             f.DIC.clear();
         },
         false},
        {"IČ of 8 digits without DIČ", [](Tfirma& f) { f.DIC.clear(); }, true},
        {"IČ of 9 digits",
         [](Tfirma& f) {
             f.IC = "123456789";
             f.DIC.clear();
         },
         false},
        {"IČ with blanks around", [](Tfirma& f) { f.IC = " 12345678 "; }, true},
        {"no IČ, no DIČ",
         [](Tfirma& f) {
             f.IC.clear();
             f.DIC.clear();
         },
         true},
        {"DIČ without IČ", [](Tfirma& f) { f.IC.clear(); }, false},
        {"malformed DIČ", [](Tfirma& f) { f.DIC = "CZ123"; }, false},
        {"name of one character", [](Tfirma& f) { f.nazev = " A "; }, false},
        {"name of two characters", [](Tfirma& f) { f.nazev = "AB"; }, true},
        {"no land-registry number", [](Tfirma& f) { f.cislo_domovni.clear(); }, false},
        {"postal code of 4", [](Tfirma& f) { f.PSC = "6020"; }, false},
        {"postal code with a blank", [](Tfirma& f) { f.PSC = "602 0"; }, true},
        {"town of one character", [](Tfirma& f) { f.obec = " B "; }, false},
        {"no street", [](Tfirma& f) { f.ulice.clear(); }, true},
        {"unknown country", [](Tfirma& f) { f.zeme = "Atlantida"; }, false},
        {"no country", [](Tfirma& f) { f.zeme.clear(); }, false},
    };
    // Starting from czech() each time keeps the cases independent. Only the field a case changes
    // can decide the result.
    for (const Pripad& p : pripady) {
        Tfirma f = czech();
        p.zmena(f);
        EXPECT_EQ(Spravne_udaje(f, zeme), p.spravne) << p.co;
    }
}

TEST(CompanyEditorRules, ForeignCompanyNeedsOnlyAName)
{
    // Outside the Czech Republic only the name is checked: "123" and "nonsense" pass as IČ and
    // DIČ, while a name of one character still fails.
    const QStringList zeme = Zeme_editoru_firmy(shipped());
    Tfirma f;
    f.zeme = "Slovenská republika";
    f.nazev = "Ab";
    EXPECT_TRUE(Spravne_udaje(f, zeme));
    f.IC = "123";
    f.DIC = "nonsense";
    EXPECT_TRUE(Spravne_udaje(f, zeme));
    f.nazev = "A";
    EXPECT_FALSE(Spravne_udaje(f, zeme));
}

TEST(CompanyEditorRules, TypedPartnerTextGoesIntoIcOrName)
{
    // Text made only of digits goes into the IČ, and anything else, including digits with a blank
    // such as "123 45", goes into the name. An empty text fills neither field.
    const std::tuple<const char*, const char*, const char*> pripady[] = {
        {"25596641", "", "25596641"},
        {"Novák", "Novák", ""},
        {"123 45", "123 45", ""},
        {"", "", ""},
    };
    for (const auto& [text, nazev, IC] : pripady) {
        const Zadany_partner z = Rozdelit_zadany_text(QString::fromUtf8(text));
        EXPECT_EQ(z.nazev, QString::fromUtf8(nazev)) << text;
        EXPECT_EQ(z.IC, QString::fromUtf8(IC)) << text;
    }
}

TEST(CompanyEditorRules, FocusGoesToTheNameOrTheFirstEmptyAddressField)
{
    Tfirma uplna = czech();
    uplna.cislo_orientacni = "3";
    // With true the focus goes to the name even though every field is filled. With false on a
    // complete record it goes to the Save button.
    EXPECT_EQ(Pole_pri_zobrazeni(uplna, true), Pole_firmy::nazev);
    EXPECT_EQ(Pole_pri_zobrazeni(uplna, false), Pole_firmy::ulozit);
    struct Pripad {
        // A pointer to a member lets one loop clear each address field in turn. The fields are
        // listed in the order in which the first empty one is chosen.
        QString Tfirma::*pole;
        Pole_firmy ocekavane;
    };
    const Pripad pripady[] = {
        {&Tfirma::ulice, Pole_firmy::ulice},
        {&Tfirma::cislo_domovni, Pole_firmy::cislo_domovni},
        {&Tfirma::cislo_orientacni, Pole_firmy::cislo_orientacni},
        {&Tfirma::PSC, Pole_firmy::PSC},
        {&Tfirma::obec, Pole_firmy::obec},
    };
    for (const Pripad& p : pripady) {
        Tfirma f = uplna;
        (f.*p.pole).clear();
        // Emptying the town as well shows that only the first empty field in this order counts. In
        // the last case the town is both the cleared field and the expected one.
        f.obec.clear(); // a later empty field does not matter
        EXPECT_EQ(Pole_pri_zobrazeni(f, false), p.ocekavane);
    }
    Tfirma bez_nazvu = uplna;
    bez_nazvu.nazev.clear(); // the name is not among them
    EXPECT_EQ(Pole_pri_zobrazeni(bez_nazvu, false), Pole_firmy::ulozit);
}

TEST(CompanyEditorRules, DuplicatesOfPartnersAndOwnCompanies)
{
    // The registry holds two partners, with IDs "Pekařství Novák" and "Jiná", and one own company.
    // The cases below show that the own company's IČ is "11111111".
    Registr r;
    auto known = std::make_shared<Tfirma>(czech());
    known->ID = "Pekařství Novák";
    r.Pridat_firmu(known);
    auto other = std::make_shared<Tfirma>(czech());
    other->ID = "Jiná";
    other->nazev = "Jiná";
    other->IC = "87654321";
    r.Pridat_firmu(other);
    r.Nastavit_moje_firmy({Tmoje_firma{"CZ", "11111111", "Moje"}});

    struct Pripad {
        const char* co;
        Ucel_editoru_firmy ucel;
        void (*zmena)(Tfirma&);
        const char* upravovana;
        const char* zprava; // none: may be saved
    };
    const auto novy = Ucel_editoru_firmy::novy_partner;
    const auto uprava = Ucel_editoru_firmy::uprava_partnera;
    const auto moje = Ucel_editoru_firmy::nova_moje_firma;
    // The cases show how duplicates are found. A partner with the same name, street, land-registry
    // number and town matches, whatever its house number, but not if the town or the country
    // differs. The same IČ matches under another name, and an empty IČ is never compared. The
    // edited partner is skipped by its ID without regard to case. A new own company is checked by
    // IČ only, and only against own companies.
    const Pripad pripady[] = {
        {"same name and address", novy, [](Tfirma& f) { f.IC = "99999999"; }, "", kPartner_se_stejnymi_udaji},
        {"same address, other house number", novy,
         [](Tfirma& f) {
             f.IC = "99999999";
             f.cislo_orientacni = "9";
         },
         "", kPartner_se_stejnymi_udaji},
        {"other town", novy,
         [](Tfirma& f) {
             f.IC = "99999999";
             f.obec = "Praha";
         },
         "", nullptr},
        {"other country", novy,
         [](Tfirma& f) {
             f.IC = "99999999";
             f.zeme = "Slovenská republika";
         },
         "", nullptr},
        {"same IČ, other name", novy,
         [](Tfirma& f) {
             f.nazev = "Úplně jiná";
             f.IC = "87654321";
         },
         "", kPartner_se_stejnym_IC},
        {"no IČ", novy,
         [](Tfirma& f) {
             f.nazev = "Úplně jiná";
             f.IC.clear();
         },
         "", nullptr},
        {"the edited partner's own data", uprava, [](Tfirma&) {}, "pekařství novák", nullptr},
        {"the edited partner takes another's IČ", uprava, [](Tfirma& f) { f.IC = "87654321"; }, "Pekařství Novák",
         kPartner_se_stejnym_IC},
        {"another partner's name and address", uprava, [](Tfirma&) {}, "Jiná", kPartner_se_stejnymi_udaji},
        {"own company with a known IČ", moje, [](Tfirma& f) { f.IC = "11111111"; }, "", kFirma_jiz_v_evidenci},
        {"own company with a partner's data", moje, [](Tfirma&) {}, "", nullptr},
    };
    for (const Pripad& p : pripady) {
        Tfirma f = czech();
        p.zmena(f);
        // The fourth argument names the record being edited, so it is not counted as a duplicate
        // of itself. New records pass an empty string.
        const auto zprava = Duplicita_firmy(p.ucel, f, r, QString::fromUtf8(p.upravovana));
        if (p.zprava)
            EXPECT_EQ(zprava, std::optional<QString>(QString::fromUtf8(p.zprava))) << p.co;
        else
            EXPECT_EQ(zprava, std::nullopt) << p.co;
    }
    // Editing the own company with the default fourth argument finds no duplicate, even though its
    // data equals a known partner's.
    EXPECT_EQ(Duplicita_firmy(Ucel_editoru_firmy::uprava_moji_firmy, czech(), r), std::nullopt);
}

TEST(CompanyEditorRules, SavedTextsAreTrimmed)
{
    Tfirma f = czech();
    f.nazev = "  Pekařství Novák ";
    f.obec = "Brno\t";
    f.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    // Leading and trailing whitespace, tabs included, is removed from the texts. The VAT-payer
    // value passes through unchanged.
    const Tfirma u = Upravit_udaje_firmy(f);
    EXPECT_EQ(u.nazev, "Pekařství Novák");
    EXPECT_EQ(u.obec, "Brno");
    EXPECT_EQ(u.platce_DPH, Tplatce_DPH::identifikovana_osoba);
}
