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

TEST(BankAccountRules, NumberKeepsDigitsAndTheFirstDash)
{
    const std::pair<const char*, const char*> pripady[] = {
        {"12-34-56abc", "12-3456"},
        {"19-2000145399", "19-2000145399"},
        {"2000145399", "2000145399"},
        {"-123", "-123"},
        {"12--3", "12-3"},
        {"1 234 567/0800", "12345670800"},
        {"abc", ""},
        {"", ""},
        {"١٢٣", ""}, // other digits are no digits of an account number
    };
    for (const auto& [text, cislo] : pripady)
        EXPECT_EQ(Upravit_cislo_uctu(QString::fromUtf8(text)), QString::fromUtf8(cislo)) << text;
}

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
    const Tbanka* fio = Banka_dle_kodu("2010", "CZ", r);
    ASSERT_NE(fio, nullptr);
    EXPECT_EQ(Text_banky(*fio), "2010 - Fio banka, a.s.");
}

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
    EXPECT_EQ(Upravit_token("  abc def \t"), "abc def");
}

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
        {"123456", true, &b, "", true},           {"12345", true, &b, "", false},
        {"123456", true, nullptr, "0800", false}, {"12-345", true, &b, "", true},
        {"123456", false, nullptr, "0800", true}, {"123456", false, nullptr, "080", false},
        {"123456", false, &b, "08000", false},    {"12345", false, nullptr, "0800", false},
        {"", true, nullptr, "", false},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(Lze_pridat_ucet(p.cislo, p.seznam, p.banka, p.kod), p.lze)
            << p.cislo << " " << p.seznam << " " << (p.banka != nullptr) << " " << p.kod;
}

TEST(BankAccountRules, AnOwnAccountExistsOnlyWithTheSameNumberAtTheSameBank)
{
    Registr& r = shipped();
    const Tbanka* cs = Banka_dle_kodu("0800", "CZ", r);
    const Tbanka* csob = Banka_dle_kodu("0300", "CZ", r);
    const Tbanka* slsp = Banka_dle_kodu("0900", "SK", r);
    ASSERT_TRUE(cs && csob && slsp);
    Registr vlastni;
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

    EXPECT_TRUE(Stejny_ucet(Tbankovni_ucet{"1", {}, cs, "a"}, Tbankovni_ucet{"1", {}, &kopie, "b"}));
    EXPECT_FALSE(Stejny_ucet(Tbankovni_ucet{"1", {}, cs, {}}, Tbankovni_ucet{"1", {}, csob, {}}));
    EXPECT_FALSE(Stejny_ucet(Tbankovni_ucet{"1", {}, cs, {}}, Tbankovni_ucet{"2", {}, cs, {}}));
}
