// The bank-account dialog's rules: the account number as typed, the banks
// of a country, the token, when "Přidat" may be pressed and when an own
// account exists already.

#include "core/bank_account_rules.h"

#include "core/format.h"
#include "core/registry.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

// The caption depends only on whether the dialog adds a new account. The country list is fixed at
// the two shown names, and an unknown country name maps to an empty code rather than an error.
TEST(BankAccountRules, CaptionsAndCountries)
{
    EXPECT_EQ(Titulek_dialogu_uctu(true), "Přidání bankovního účtu");
    EXPECT_EQ(Titulek_dialogu_uctu(false), "Nastavení bankovního účtu");
    EXPECT_EQ(Zeme_dialogu_uctu(), QStringList({"Česká republika", "Slovenská republika"}));
    EXPECT_EQ(Kod_zeme_uctu("Česká republika", shipped()), "CZ");
    EXPECT_EQ(Kod_zeme_uctu("Slovenská republika", shipped()), "SK");
    EXPECT_EQ(Kod_zeme_uctu("Slovenská republika", Registr()), "SK"); // without the country list
    EXPECT_EQ(Kod_zeme_uctu("Atlantida", shipped()), "");
}

// Each pair is typed text and what the field should show after cleanup. Digits pass, spaces and
// letters drop, only the first dash and first slash survive, and a dash after the slash is
// dropped, so "12-34-56abc" becomes "12-3456".
TEST(BankAccountRules, NumberKeepsDigitsTheFirstDashAndTheFirstSlash)
{
    const std::pair<const char*, const char*> pripady[] = {
        {"12-34-56abc", "12-3456"},
        {"19-2000145399", "19-2000145399"},
        {"2000145399", "2000145399"},
        {"-123", "-123"},
        {"12--3", "12-3"},
        {"1 234 567/0800", "1234567/0800"},
        {"19-2000145399/0800", "19-2000145399/0800"},
        {"19-2000145399 / 0800", "19-2000145399/0800"},
        {"2000145399/08-00", "2000145399/0800"}, // no dash after the bank code's slash
        {"2000145399//0800", "2000145399/0800"},
        {"abc", ""},
        {"", ""},
        {"١٢٣", ""}, // other digits are no digits of an account number
    };
    // Every pair runs in one loop, so the raw text is streamed after a failure to name the case.
    for (const auto& [text, cislo] : pripady)
        EXPECT_EQ(Upravit_cislo_uctu(QString::fromUtf8(text)), QString::fromUtf8(cislo)) << text;
}

// Only CZ and SK have bank lists. The expected vector filters r.banky in its own order, so
// Banky_zeme must keep registry order and return the registry's own pointers.
TEST(BankAccountRules, BanksOfACountryInListOrder)
{
    EXPECT_TRUE(Zeme_se_seznamem_bank("CZ"));
    EXPECT_TRUE(Zeme_se_seznamem_bank("SK"));
    EXPECT_FALSE(Zeme_se_seznamem_bank("AT"));
    EXPECT_FALSE(Zeme_se_seznamem_bank(""));

    const Registr& r = shipped();
    for (const char* kod : {"CZ", "SK"}) {
        const auto banky = Banky_zeme(r, kod);
        ASSERT_FALSE(banky.empty()) << kod;
        std::vector<const Tbanka*> ocekavane;
        for (const auto& b : r.banky)
            if (b->zeme == kod)
                ocekavane.push_back(b.get());
        EXPECT_EQ(banky, ocekavane) << kod;
    }
    EXPECT_TRUE(Banky_zeme(r, "AT").empty());
    // Looks a bank up by code and country. The display text joins code and name with " - ".
    const Tbanka* fio = Banka_dle_kodu("2010", "CZ", r);
    ASSERT_NE(fio, nullptr);
    EXPECT_EQ(Text_banky(*fio), "2010 - Fio banka, a.s.");
}

// The match is case sensitive and anchored at the start, so "fiobczpp" and "XFIO" fail, and a null
// bank gives false.
TEST(BankAccountRules, TokenOnlyForBanksWhoseBicStartsWithFio)
{
    Tbanka b;
    const std::pair<const char*, bool> pripady[] = {
        {"FIOBCZPP", true}, {"FIOZSKBA", true}, {"GIBACZPX", false}, {"fiobczpp", false}, {"", false}, {"XFIO", false},
    };
    for (const auto& [BIC, token] : pripady) {
        b.BIC = BIC;
        EXPECT_EQ(Banka_s_tokenem(&b), token) << BIC;
    }
    EXPECT_FALSE(Banka_s_tokenem(nullptr));
    EXPECT_TRUE(Banka_s_tokenem(Banka_dle_kodu("2010", "CZ", shipped())));
    // Upravit_token trims outer whitespace, tabs included, but keeps the inner space.
    EXPECT_EQ(Upravit_token("  abc def \t"), "abc def");
}

// Rozdelit_cislo_uctu keeps leading zeros in each part and returns a Czech error text. The limits
// are six prefix digits, ten number digits, at least two significant number digits and a
// four-digit bank code. A second slash, or a dash with nothing after it, is a shape error.
TEST(BankAccountRules, AccountNumberIsSplitAsCzechsWriteIt)
{
    struct Pripad {
        const char* text;
        const char* predcisli;
        const char* cislo;
        const char* kod;
        const char* chyba; // empty: read
    };
    const Pripad pripady[] = {
        {"19-2000145399/0800", "19", "2000145399", "0800", ""},
        {"2000145399/0800", "", "2000145399", "0800", ""},
        {"19-2000145399", "19", "2000145399", "", ""},
        {" 19 - 2000145399 / 0800 ", "19", "2000145399", "0800", ""},
        {"000019-0002000145", "000019", "0002000145", "", ""},
        {"", "", "", "", "Zadej číslo účtu."},
        {"19-", "", "", "",
         "Číslo účtu nemá správný tvar. Zadej ho jako předčíslí-číslo/kód banky, "
         "například 19-2000145399/0800; předčíslí a kód banky psát nemusíš."},
        {"19-2000145399/0800/1", "", "", "",
         "Číslo účtu nemá správný tvar. Zadej ho jako předčíslí-číslo/kód "
         "banky, například 19-2000145399/0800; předčíslí a kód banky psát "
         "nemusíš."},
        {"1234567-2000145399", "", "", "",
         "Předčíslí účtu (před pomlčkou) může mít nejvýše 6 číslic, zadané 1234567 jich má 7."},
        {"20001453990800", "", "", "",
         "Číslo účtu může mít bez předčíslí nejvýše 10 číslic, zadané 20001453990800 jich má 14."},
        {"0000000001", "", "", "",
         "Číslo účtu 0000000001 je příliš krátké: bez předčíslí a úvodních nul musí mít aspoň 2 číslice."},
        {"2000145399/080", "", "", "", "Kód banky za lomítkem musí mít 4 číslice, například 0800."},
        {"2000145399/", "", "", "", "Kód banky za lomítkem musí mít 4 číslice, například 0800."},
    };
    for (const Pripad& p : pripady) {
        const Result<Casti_uctu> c = Rozdelit_cislo_uctu(QString::fromUtf8(p.text));
        // An empty expected error means the text must split; otherwise the exact message is
        // compared.
        if (*p.chyba) {
            ASSERT_FALSE(c.ok()) << p.text;
            EXPECT_EQ(c.error(), QString::fromUtf8(p.chyba)) << p.text;
            continue;
        }
        ASSERT_TRUE(c.ok()) << p.text << ": " << c.error().toStdString();
        EXPECT_EQ(c->predcisli, p.predcisli) << p.text;
        EXPECT_EQ(c->cislo, p.cislo) << p.text;
        EXPECT_EQ(c->kod_banky, p.kod) << p.text;
    }
    // Zapis_cisla_uctu drops leading zeros from both parts, omits a prefix that is all zeros and
    // never writes the bank code.
    EXPECT_EQ(Zapis_cisla_uctu({"000019", "0002000145", ""}), "19-2000145");
    EXPECT_EQ(Zapis_cisla_uctu({"000000", "2000145399", "0800"}), "2000145399");
    EXPECT_EQ(Zapis_cisla_uctu({"", "2000145399", ""}), "2000145399");
}

// Worked check: "2000145399" with weights 6,3,7,9,10,5,8,4,2,1 gives 12+0+0+0+10+20+40+12+18+9 =
// 121 = 11×11, so it is valid; "2000145398" gives 120 and fails. The prefix uses the last six
// weights: "19" gives 1×2+9×1 = 11, while "18" gives 10.
TEST(BankAccountRules, PrefixAndNumberPassTheWeightedModuloElevenCheck)
{
    const std::pair<const char*, bool> predcisli[] = {
        {"", true}, {"19", true}, {"000019", true}, {"18", false}, {"35", true}, {"12", false}, {"1234567", false},
    };
    for (const auto& [text, platne] : predcisli)
        EXPECT_EQ(Platne_predcisli(text), platne) << text;
    // Anything longer than ten digits or holding a non-digit is refused, even when leading zeros
    // alone make it long.
    const std::pair<const char*, bool> cisla[] = {
        {"2000145399", true},   {"2000145398", false}, {"1234567", false},    {"123457", true},
        {"8742637541", true},   {"2400123455", true},  {"2400123456", false}, {"0000002000145399", false},
        {"12345678901", false}, {"12a4", false},
    };
    for (const auto& [text, platne] : cisla)
        EXPECT_EQ(Platne_cislo(text), platne) << text;
}

// Overit_zadany_ucet checks the prefix and number sums and resolves the bank from the slash code
// or the selected bank, saying which part failed. The BAN it returns has no bank code and no
// leading zeros, as "0-0123457/0900" becoming "123457" shows.
TEST(BankAccountRules, TypedAccountIsCheckedPartByPartAndSaysWhichPartIsWrong)
{
    const Registr& r = shipped();
    const Tbanka* cs = Banka_dle_kodu("0800", "CZ", r);
    const Tbanka* kb = Banka_dle_kodu("0100", "CZ", r);
    const Tbanka* slsp = Banka_dle_kodu("0900", "SK", r);
    ASSERT_TRUE(cs && kb && slsp);
    // Appended to every checksum message, so those cases build their expected text the same way.
    const QString zkontroluj = QStringLiteral(" Zkontroluj, zda je opsané správně.");
    struct Pripad {
        const char* text;
        const char* zeme;
        const Tbanka* vybrana;
        const char* kod_pole; // "Kód banky:" of other countries
        const char* BAN;      // empty: refused with `chyba`
        const Tbanka* banka;
        QString chyba;
    };
    // A code after the slash must agree with a selected bank. With neither a code nor a selection
    // the account is refused for a missing bank, and a selected bank alone supplies the bank when
    // no code is typed.
    const Pripad pripady[] = {
        {"19-2000145399/0800", "CZ", nullptr, "", "19-2000145399", cs, {}},
        {"19-2000145399/0800", "CZ", cs, "", "19-2000145399", cs, {}},
        {"19-2000145399", "CZ", cs, "", "19-2000145399", cs, {}},
        {"000019-0002000145399/0800", "CZ", nullptr, "", "", nullptr,
         QStringLiteral("Číslo účtu může mít bez předčíslí nejvýše 10 číslic, zadané 0002000145399 jich má 13.")},
        {"0-0123457/0900", "SK", nullptr, "", "123457", slsp, {}},
        {"1234567/0100", "CZ", nullptr, "", "", nullptr,
         QStringLiteral("Číslo účtu 1234567 není platné: nesedí jeho kontrolní součet.") + zkontroluj},
        {"18-2000145399/0800", "CZ", nullptr, "", "", nullptr,
         QStringLiteral("Předčíslí účtu 18 není platné: nesedí jeho kontrolní součet.") + zkontroluj},
        {"18-2000145398", "CZ", cs, "", "", nullptr,
         QStringLiteral("Předčíslí 18 ani číslo účtu 2000145398 nejsou platné: nesedí kontrolní součet.") + zkontroluj},
        {"2000145399/0999", "CZ", nullptr, "", "", nullptr,
         QStringLiteral("Banka s kódem 0999 není v seznamu českých bank. Zkontroluj kód banky za lomítkem.")},
        {"2000145399/0800", "SK", nullptr, "", "", nullptr,
         QStringLiteral("Banka s kódem 0800 není v seznamu slovenských bank. Zkontroluj kód banky za lomítkem.")},
        {"2000145399/0800", "CZ", kb, "", "", nullptr,
         QStringLiteral("Kód banky za lomítkem (0800) se neshoduje s bankou vybranou v seznamu (0100 - Komerční "
                        "banka, a.s.). Zkontroluj, která banka je správná.")},
        {"2000145399", "CZ", nullptr, "", "", nullptr,
         QStringLiteral("Chybí banka: za lomítko zadej kód banky (například 2000145399/0800), nebo banku vyhledej "
                        "v seznamu „Banka:“.")},
        // Other countries: not the Czech rule, only a known bank.
        {"1234567", "AT", nullptr, "0800", "", nullptr, QStringLiteral("Banka s kódem 0800 není v seznamu bank.")},
    };
    for (const Pripad& p : pripady) {
        const Result<Overeny_ucet> u =
            Overit_zadany_ucet(QString::fromUtf8(p.text), p.zeme, p.vybrana, QString::fromUtf8(p.kod_pole), r);
        // An empty expected BAN marks a refusal.
        if (!*p.BAN) {
            ASSERT_FALSE(u.ok()) << p.text;
            EXPECT_EQ(u.error(), p.chyba) << p.text;
            continue;
        }
        ASSERT_TRUE(u.ok()) << p.text << ": " << u.error().toStdString();
        EXPECT_EQ(u->BAN, p.BAN) << p.text;
        EXPECT_EQ(u->banka, p.banka) << p.text;
    }

    // A bank of another country's list is taken by its code, whatever the number.
    Registr jina;
    // A one-bank registry shows that, outside CZ and SK, the code field alone picks the bank. No
    // checksum is applied to "1234567", which would fail the Czech check.
    auto b = std::make_unique<Tbanka>();
    b->BC = QStringLiteral("1200");
    b->zeme = QStringLiteral("AT");
    const Tbanka* rakouska = b.get();
    jina.banky.push_back(std::move(b));
    const Result<Overeny_ucet> u = Overit_zadany_ucet(QStringLiteral("1234567"), "AT", nullptr, "1200", jina);
    ASSERT_TRUE(u.ok()) << u.error().toStdString();
    EXPECT_EQ(u->BAN, "1234567");
    EXPECT_EQ(u->banka, rakouska);
    EXPECT_TRUE(Overit_cislo_uctu(QStringLiteral("1234567"), *rakouska).ok());
}

// The expected IBANs put the four-digit bank code, the prefix padded to six digits and the number
// padded to ten after the two check digits, as in 0800 000019 2000145399.
TEST(BankAccountRules, TypedAccountGivesTheIbanOfItsPrefixNumberAndBank)
{
    const Registr& r = shipped();
    // The well-known example of a prefix account.
    const Result<Overeny_ucet> cz = Overit_zadany_ucet(QStringLiteral("19-2000145399/0800"), "CZ", nullptr, "", r);
    ASSERT_TRUE(cz.ok());
    EXPECT_EQ(IBAN(cz->BAN, *cz->banka), "CZ6508000000192000145399");
    const Result<Overeny_ucet> bez = Overit_zadany_ucet(QStringLiteral("2000145399/0800"), "CZ", nullptr, "", r);
    ASSERT_TRUE(bez.ok());
    EXPECT_EQ(IBAN(bez->BAN, *bez->banka), "CZ7908000000002000145399");
    const Result<Overeny_ucet> sk = Overit_zadany_ucet(QStringLiteral("19-8742637541/0900"), "SK", nullptr, "", r);
    ASSERT_TRUE(sk.ok());
    EXPECT_EQ(IBAN(sk->BAN, *sk->banka), "SK6209000000198742637541");
}

// Returns null when the slash code is not four digits, is unknown in that country or is absent, or
// when the country has no bank list.
TEST(BankAccountRules, BankCodeTypedAfterTheSlashNamesItsBank)
{
    const Registr& r = shipped();
    EXPECT_EQ(Banka_z_cisla_uctu("19-2000145399/0800", "CZ", r), Banka_dle_kodu("0800", "CZ", r));
    EXPECT_EQ(Banka_z_cisla_uctu("123457/0900", "SK", r), Banka_dle_kodu("0900", "SK", r));
    EXPECT_EQ(Banka_z_cisla_uctu("19-2000145399/080", "CZ", r), nullptr);
    EXPECT_EQ(Banka_z_cisla_uctu("19-2000145399/0999", "CZ", r), nullptr);
    EXPECT_EQ(Banka_z_cisla_uctu("19-2000145399", "CZ", r), nullptr);
    EXPECT_EQ(Banka_z_cisla_uctu("19-2000145399/0800", "AT", r), nullptr);
}

// In list mode a bank must be chosen or typed after a slash, and the code field is ignored.
// Otherwise the code field must hold exactly four characters. Either way the account text needs at
// least six characters, dash and slash counted, so "12-345" passes and "12345" does not.
TEST(BankAccountRules, AddIsEnabledWithSixCharactersAndABankOrAFourDigitCode)
{
    Tbanka b;
    struct Pripad {
        const char* cislo;
        bool seznam;
        const Tbanka* banka;
        const char* kod;
        bool lze;
    };
    const Pripad pripady[] = {
        {"123456", true, &b, "", true},
        {"12345", true, &b, "", false},
        {"123456", true, nullptr, "0800", false},
        {"12-345", true, &b, "", true},
        {"123456", false, nullptr, "0800", true},
        {"123456", false, nullptr, "080", false},
        {"123456", false, &b, "08000", false},
        {"12345", false, nullptr, "0800", false},
        {"", true, nullptr, "", false},
        // A bank code typed after "/" counts as a bank; whether it is one is told on "Přidat".
        {"2000145399/0800", true, nullptr, "", true},
        {"2000145399/9999", true, nullptr, "", true},
        {"2000145399/080", true, nullptr, "", false},
        {"12/0800", true, nullptr, "", true},
    };
    // All four inputs are printed on failure, since the same number recurs across cases.
    for (const Pripad& p : pripady)
        EXPECT_EQ(Lze_pridat_ucet(p.cislo, p.seznam, p.banka, p.kod), p.lze)
            << p.cislo << " " << p.seznam << " " << (p.banka != nullptr) << " " << p.kod;
}

// Existuje_bankovni_ucet returns the index of the matching own account or -1. A bank matches by
// code and country rather than by pointer, which the copied record checks.
TEST(BankAccountRules, AnOwnAccountExistsOnlyWithTheSameNumberAtTheSameBank)
{
    Registr& r = shipped();
    const Tbanka* cs = Banka_dle_kodu("0800", "CZ", r);
    const Tbanka* csob = Banka_dle_kodu("0300", "CZ", r);
    const Tbanka* slsp = Banka_dle_kodu("0900", "SK", r);
    ASSERT_TRUE(cs && csob && slsp);
    Registr vlastni;
    // Accounts go to the registry in this order, so the expected indices 0 and 1 follow this list.
    std::vector<std::unique_ptr<Tbankovni_ucet>> ucty;
    for (const auto& [BAN, banka] : {std::pair{"19-2000145399", cs}, std::pair{"123456", slsp}})
        ucty.push_back(std::make_unique<Tbankovni_ucet>(Tbankovni_ucet{BAN, {}, banka, {}}));
    vlastni.Nastavit_vlastni_ucty(std::move(ucty));

    EXPECT_EQ(Existuje_bankovni_ucet("19-2000145399", *cs, vlastni), 0);
    EXPECT_EQ(Existuje_bankovni_ucet("123456", *slsp, vlastni), 1);
    EXPECT_EQ(Existuje_bankovni_ucet("19-2000145399", *csob, vlastni), -1); // another bank
    EXPECT_EQ(Existuje_bankovni_ucet("2000145399", *cs, vlastni), -1);      // another number
    // A copy of the bank record (the same code and country) is the same bank.
    const Tbanka kopie = *cs;
    EXPECT_EQ(Existuje_bankovni_ucet("19-2000145399", kopie, vlastni), 0);

    // Stejny_ucet ignores the last field ("a" versus "b") and compares only number and bank.
    EXPECT_TRUE(Stejny_ucet(Tbankovni_ucet{"1", {}, cs, "a"}, Tbankovni_ucet{"1", {}, &kopie, "b"}));
    EXPECT_FALSE(Stejny_ucet(Tbankovni_ucet{"1", {}, cs, {}}, Tbankovni_ucet{"1", {}, csob, {}}));
    EXPECT_FALSE(Stejny_ucet(Tbankovni_ucet{"1", {}, cs, {}}, Tbankovni_ucet{"2", {}, cs, {}}));
}
