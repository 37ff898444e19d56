// What the partner page changes on a partner: each change goes through the
// registry (announced) and into the partner's file at once, and is there
// when the company is read again; and the removal of a partner after the
// question.

#include "app/bank_accounts.h"
#include "app/company_editor.h"
#include "app/partner_settings.h"
#include "app/settings_actions.h"
#include "store/partner_file.h"
#include "support/company_context.h"
#include "support/fixtures.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Exercises the partner page's actions on the first partner of a generated company. The tests call
// an action such as Zadat_email_partnera, then check four things: the partner in the registry, the
// raw bytes of its file, the Zmeneno announcements a QSignalSpy caught, and the partner as
// Nacist_znovu reads the company again. The helper at gives the timestamps handed to the actions,
// all on one fixed day, so a stamp such as the partner's datum can be compared exactly. The
// fixture keeps the partner's ID, not a pointer to it, and looks the partner up again at each use.
// Removal goes through a question answered from the scripted answers in k.uzivatel.
DateTime at(int h, int m, int s)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(h, m, s)));
}

class Partner_settings : public ::testing::Test {
protected:
    // k is declared before ID, so the generated company exists when this initializer reads the
    // first partner; declaring ID above k would make it read an unbuilt registry.
    Partner_settings() : ID(k.app.registr.partneri().front()->ID) {}

    // Looks the partner up afresh on each call and dereferences the result, so it is for use while
    // the partner with ID is in the registry; the removal test checks Najit_partnera itself.
    const Tpartner& partner() const { return *k.app.registr.Najit_partnera(ID); }
    QByteArray soubor()
    {
        // The file is named from the partner's firma ID, not from the partner ID; a file that
        // cannot be opened reads as an empty array, so a missing file and an empty one compare
        // alike.
        QFile f(Soubor_partnera(k.app.Uloziste(), partner().firma->ID));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const Tpartner& znovu(std::unique_ptr<Kontext_s_firmou::Znovu>& z)
    {
        // Reads the company again into a new context that z owns; the returned reference points
        // into z->app, so it stays valid only until the next call replaces z or z is destroyed.
        z = k.Nacist_znovu(&k.tajemstvi);
        const Tpartner* p = z->app.registr.Najit_partnera(ID);
        // A throw rather than ASSERT_*, since gtest's fatal assertions can only return from
        // functions returning void; the exception still fails the test.
        if (!p)
            throw std::runtime_error("the partner is not there after reading again");
        return *p;
    }
    // Announcements of changed partners.
    int zmeny_partnera(const QSignalSpy& spy) const
    {
        int n = 0;
        for (const auto& s : spy) {
            // Counts only announcements of a changed partner whose key equals ID, ignoring case;
            // removals and other partners' changes add nothing, as the bool adds 0 or 1.
            const auto z = s[0].value<Zmena_registru>();
            n += z.co == Zmena_registru::Co::partner && z.jak == Zmena_registru::Jak::zmeneno
                 && z.klic.compare(ID, Qt::CaseInsensitive) == 0;
        }
        return n;
    }

    Kontext_s_firmou k{3};
    QString ID;
};

} // namespace

TEST_F(Partner_settings, AnInvalidEmailIsNotStoredAValidOneIsAtOnce)
{
    // The spy is made before the first action, so every announcement the test causes is caught.
    QSignalSpy spy(&k.app.registr, &Registr::Zmeneno);
    const QString puvodni = partner().email;
    ASSERT_FALSE(puvodni.isEmpty());
    // The file's bytes before any input, to prove that the invalid addresses write nothing.
    const QByteArray obsah = soubor();

    // Each text lacks part of a full address; an invalid one is not an error: the result is ok,
    // its label says Není validní and the stored email stays as it was.
    for (const char* text : {"f", "fakturace@", "fakturace@kovarna", "fakturace@kovarna.c"}) {
        const auto r = Zadat_email_partnera(k.app, ID, text, at(10, 0, 0));
        ASSERT_TRUE(r.ok()) << r.error().toStdString();
        EXPECT_EQ(r->popisek, "Není validní") << text;
        EXPECT_EQ(partner().email, puvodni) << text;
    }
    EXPECT_EQ(soubor(), obsah) << "nothing written";
    EXPECT_EQ(zmeny_partnera(spy), 0);

    // Only a valid address is stored, stamped with the time passed in, written to the file and
    // announced exactly once.
    const auto r = Zadat_email_partnera(k.app, ID, "fakturace@kovarna.cz", at(10, 0, 1));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->popisek, "Je validní");
    EXPECT_EQ(partner().email, "fakturace@kovarna.cz");
    EXPECT_EQ(partner().datum, at(10, 0, 1));
    EXPECT_TRUE(soubor().contains("<email>fakturace@kovarna.cz</email>"));
    EXPECT_EQ(zmeny_partnera(spy), 1);
    // The same address again changes nothing.
    ASSERT_TRUE(Zadat_email_partnera(k.app, ID, "fakturace@kovarna.cz", at(10, 0, 2)).ok());
    // The count stays at 1: storing the same address again sends no further announcement.
    EXPECT_EQ(zmeny_partnera(spy), 1);

    std::unique_ptr<Kontext_s_firmou::Znovu> z;
    EXPECT_EQ(znovu(z).email, "fakturace@kovarna.cz");

    // An empty field empties the address.
    const auto prazdny = Zadat_email_partnera(k.app, ID, "", at(10, 0, 3));
    // An empty text is ok and gets no label, neither valid nor invalid, and the emptied address
    // survives a reread.
    ASSERT_TRUE(prazdny.ok());
    EXPECT_TRUE(prazdny->popisek.isEmpty());
    EXPECT_TRUE(znovu(z).email.isEmpty());
}

TEST_F(Partner_settings, TemplateCountsAsGeneralExactlyWhileItsTextsAreTheGeneralOnes)
{
    // The company's general template is set to the built-in one; obecna is a value copy, so the
    // expected texts below stay fixed.
    k.app.firma->nastaveni.odchozi_doklad = Vestavena_sablona();
    const Tsablona_emailu obecna = k.app.firma->nastaveni.odchozi_doklad;
    // A non-empty subject is needed so that appending one character below makes a different text.
    ASSERT_FALSE(obecna.predmet.isEmpty());
    // Ticking the general template with empty texts marks the partner as general, and the file
    // then has no sending element: the general state is stored by leaving it out.
    ASSERT_TRUE(Pouzit_obecnou_sablonu(k.app, ID, true, "", "", at(10, 0, 0)).ok());
    EXPECT_TRUE(partner().odchozi_doklad.pouzit_obecny);
    EXPECT_FALSE(soubor().contains("<sending>"));

    // Typing one letter more makes it the partner's own.
    ASSERT_TRUE(Zadat_sablonu_partnera(k.app, ID, obecna.predmet + "!", obecna.telo, at(10, 0, 1)).ok());
    // The template stops being general as soon as its subject differs from the general one by the
    // one added character.
    EXPECT_FALSE(partner().odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(partner().odchozi_doklad.predmet, obecna.predmet + "!");
    std::unique_ptr<Kontext_s_firmou::Znovu> z;
    EXPECT_EQ(znovu(z).odchozi_doklad.predmet, obecna.predmet + "!");
    // The flag is read from the reread registry in z, to show the file kept the partner's own
    // template.
    EXPECT_FALSE(z->app.registr.Najit_partnera(ID)->odchozi_doklad.pouzit_obecny);

    // Typed back to the general texts, it is the general one again.
    ASSERT_TRUE(Zadat_sablonu_partnera(k.app, ID, obecna.predmet, obecna.telo, at(10, 0, 2)).ok());
    // Texts equal to the general ones turn the flag back on, so the state follows a comparison of
    // the texts, not only the tick.
    EXPECT_TRUE(partner().odchozi_doklad.pouzit_obecny);
    EXPECT_TRUE(znovu(z).odchozi_doklad.pouzit_obecny);

    // Unticked, the fields' texts are the partner's own, even when equal.
    ASSERT_TRUE(
        Pouzit_obecnou_sablonu(k.app, ID, false, "Faktura {cislo}", "Dobrý den,\nfaktura v příloze.", at(10, 0, 3))
            .ok());
    // Unticking with explicit texts stores them as the partner's own, and the reread keeps them
    // with the flag off.
    const Tpartner& nacteny = znovu(z);
    EXPECT_FALSE(nacteny.odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(nacteny.odchozi_doklad.predmet, "Faktura {cislo}");
    EXPECT_EQ(nacteny.odchozi_doklad.telo, "Dobrý den,\nfaktura v příloze.");
}

TEST_F(Partner_settings, DuePeriodAndFormOfPaymentOwnOrGeneral)
{
    // Own values clear both _obecna flags and are written, as the reread block below shows.
    ASSERT_TRUE(Nastavit_dobu_splatnosti_partnera(k.app, ID, 30, at(10, 0, 0)).ok());
    ASSERT_TRUE(Nastavit_formu_uhrady_partnera(k.app, ID, Tforma_uhrady::hotovost, at(10, 0, 0)).ok());
    std::unique_ptr<Kontext_s_firmou::Znovu> z;
    {
        const Tpartner& p = znovu(z);
        EXPECT_FALSE(p.doba_splatnosti_obecna);
        EXPECT_EQ(p.doba_splatnosti, 30);
        EXPECT_FALSE(p.forma_uhrady_obecna);
        EXPECT_EQ(p.forma_uhrady, Tforma_uhrady::hotovost);
    }
    // Outside the allowed days the nearest one.
    ASSERT_TRUE(Nastavit_dobu_splatnosti_partnera(k.app, ID, 365, at(10, 0, 1)).ok());
    // A due period of 365 days is stored as 60, and one of 1 day as 4: the nearest allowed values
    // the test expects above and below.
    EXPECT_EQ(partner().doba_splatnosti, 60);
    ASSERT_TRUE(Nastavit_dobu_splatnosti_partnera(k.app, ID, 1, at(10, 0, 1)).ok());
    EXPECT_EQ(partner().doba_splatnosti, 4);

    // nullopt returns both settings to the company's general values; the file then has no
    // maturity_period or form_of_payment element, as with the template.
    ASSERT_TRUE(Nastavit_dobu_splatnosti_partnera(k.app, ID, std::nullopt, at(10, 0, 2)).ok());
    ASSERT_TRUE(Nastavit_formu_uhrady_partnera(k.app, ID, std::nullopt, at(10, 0, 2)).ok());
    const Tpartner& p = znovu(z);
    EXPECT_TRUE(p.doba_splatnosti_obecna);
    EXPECT_TRUE(p.forma_uhrady_obecna);
    EXPECT_FALSE(soubor().contains("maturity_period"));
    EXPECT_FALSE(soubor().contains("form_of_payment"));
}

TEST_F(Partner_settings, RemindersTakeFreeDaysAndFollowTheGeneralOnes)
{
    // The company has one general reminder, a week after the due date.
    Tupominka tyden;
    tyden.predmet = "Upomínka {cislo}";
    tyden.telo = "Prosíme o úhradu.";
    tyden.pocet_dni = 7;
    k.app.firma->nastaveni.upominky = {tyden};
    // The general reminder is saved before any partner reminder refers to it.
    ASSERT_TRUE(Ulozit_zmeny(k.app, at(9, 0, 0)).ok()); // as leaving the settings page does

    const auto prvni = Pridat_upominku_partnera(k.app, ID, at(10, 0, 0));
    const auto druha = Pridat_upominku_partnera(k.app, ID, at(10, 0, 1));
    ASSERT_TRUE(prvni.ok() && druha.ok());
    // A new reminder takes the lowest free day: the first gets 0, and the second gets 1 because 0
    // is taken.
    EXPECT_EQ((*prvni)->pocet_dni, 0);
    EXPECT_EQ((*druha)->pocet_dni, 1);

    // Raising the first to 1 steps over the second's day.
    const auto dny = Zmenit_dny_upominky(k.app, ID, *prvni, 1, at(10, 0, 2));
    // Asked for day 1, which the second reminder holds, the first moves on to 2; the returned
    // value is the day actually set.
    ASSERT_TRUE(dny.ok());
    EXPECT_EQ(*dny, 2);

    // Following the general one copies its texts and days.
    const std::vector<const Tupominka*> obecne = Obecne_upominky(k.app);
    ASSERT_EQ(obecne.size(), 1u);
    ASSERT_TRUE(Navazat_upominku(k.app, ID, *prvni, obecne[0], at(10, 0, 3)).ok());
    // Navazat_upominku links the reminder to the general one by pointer and copies its 7 days;
    // Texty_upominky then gives the general subject.
    EXPECT_EQ((*prvni)->pocet_dni, 7);
    EXPECT_EQ((*prvni)->pouzit_obecnou, obecne[0]);
    EXPECT_EQ(Texty_upominky(**prvni).predmet, "Upomínka {cislo}");

    // Typed to the general texts and days, the second follows it too.
    ASSERT_TRUE(Zadat_texty_upominky(k.app, ID, *druha, "Upomínka {cislo}", "Prosíme o úhradu.", at(10, 0, 4)).ok());
    // The second reminder has the general texts but still its own day, and that keeps it unlinked.
    EXPECT_EQ((*druha)->pouzit_obecnou, nullptr) << "other days";
    ASSERT_TRUE(Zmenit_dny_upominky(k.app, ID, *druha, 6, at(10, 0, 5)).ok());
    // Day 6 is free, but 7 is now held by the first reminder, so asking for 7 gives 8; valueOr(0)
    // would give 0 on a failed result.
    EXPECT_EQ(Zmenit_dny_upominky(k.app, ID, *druha, 7, at(10, 0, 6)).valueOr(0), 8) << "7 is taken";
    ASSERT_TRUE(Odebrat_upominku_partnera(k.app, ID, *druha, at(10, 0, 7)).ok());

    std::unique_ptr<Kontext_s_firmou::Znovu> z;
    const Tpartner& p = znovu(z);
    // Only the first, linked reminder is left after the removal, and the reread resolves its link
    // to the general reminder's texts.
    ASSERT_EQ(p.upominky.size(), 1u);
    EXPECT_EQ(p.upominky[0]->pocet_dni, 7);
    ASSERT_NE(p.upominky[0]->pouzit_obecnou, nullptr);
    EXPECT_EQ(p.upominky[0]->pouzit_obecnou->telo, "Prosíme o úhradu.");

    // Leaving the general one keeps its texts as the reminder's own.
    ASSERT_TRUE(Navazat_upominku(k.app, ID, *prvni, nullptr, at(10, 0, 8)).ok());
    // Unlinking with nullptr keeps the copied texts as the reminder's own, so the file now holds
    // the subject itself.
    EXPECT_EQ((*prvni)->pouzit_obecnou, nullptr);
    EXPECT_EQ((*prvni)->predmet, "Upomínka {cislo}");
    EXPECT_TRUE(soubor().contains("<subject>Upomínka {cislo}</subject>"));
}

TEST_F(Partner_settings, DeletedBankAccountIsGoneFromTheFile)
{
    // The generated company is expected to list a bank with BC "0800"; the found element is
    // dereferenced directly.
    const Tbanka& banka = **std::find_if(k.app.registr.banky.begin(), k.app.registr.banky.end(),
                                         [](const auto& b) { return b->BC == "0800"; });
    ASSERT_TRUE(Nastavit_ucet_partnera(k.app, ID, "19-2000145399", banka, at(10, 0, 0)).ok());
    EXPECT_TRUE(soubor().contains("<BAN>19-2000145399</BAN>"));
    // The spy starts after the account is set, so it counts only the deletion's announcement.
    QSignalSpy spy(&k.app.registr, &Registr::Zmeneno);
    ASSERT_TRUE(Smazat_ucet_partnera(k.app, ID, at(10, 0, 1)).ok());
    EXPECT_EQ(zmeny_partnera(spy), 1);
    // Nothing of the account is left in the file, and a reread gives no account.
    EXPECT_FALSE(soubor().contains("bank_account"));
    std::unique_ptr<Kontext_s_firmou::Znovu> z;
    EXPECT_EQ(znovu(z).bankovni_ucet, nullptr);
}

TEST_F(Partner_settings, RemovalAsksFirstAndOnlyAPartnerWithoutDocumentsGoes)
{
    // The generated partners have documents: no question, an error.
    const Tpartner* s_doklady = nullptr;
    // The loop keeps the last invoice that names a partner, so s_doklady is a partner with at
    // least one document.
    for (const Tfaktura* f : k.app.registr.faktury())
        if (f->partner)
            s_doklady = f->partner;
    ASSERT_NE(s_doklady, nullptr);
    // Removing a partner with documents fails before any question is asked: the message list stays
    // empty.
    const auto odmitnuto = Odebrat_partnera_po_dotazu(k.app, s_doklady->ID, nullptr, at(10, 0, 0));
    EXPECT_FALSE(odmitnuto.ok());
    EXPECT_TRUE(k.uzivatel.zpravy.empty());

    Tfirma f;
    f.nazev = "Kovárna Dvořák";
    f.ulice = "Lidická";
    f.cislo_domovni = "1024";
    f.PSC = "60200";
    f.obec = "Brno";
    f.zeme = "Česká republika";
    // The new partner comes from the company editor, so it has no documents and has a file of its
    // own.
    const auto novy = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, f, at(10, 0, 0));
    ASSERT_TRUE(novy.ok());
    const QString nove_ID = novy->ID_partnera;
    // Its file is named from the new company's ID, as soubor() does in the fixture.
    const QString soubor_partnera = Soubor_partnera(k.app.Uloziste(), novy->firma.ID);
    ASSERT_TRUE(QFileInfo::exists(soubor_partnera));

    // Not while the invoice being edited has it.
    EXPECT_FALSE(Odebrat_partnera_po_dotazu(k.app, nove_ID, k.app.registr.Najit_partnera(nove_ID), at(10, 0, 1)).ok());
    // This refusal also comes without a question.
    EXPECT_TRUE(k.uzivatel.zpravy.empty());

    // The scripted answer is a button index: 1 picks the second button of the question.
    k.uzivatel.odpovedi = {1}; // "Ne"
    const auto ne = Odebrat_partnera_po_dotazu(k.app, nove_ID, nullptr, at(10, 0, 2));
    ASSERT_TRUE(ne.ok());
    // Refusing is not an error: the result is ok and holds false, and the partner stays.
    EXPECT_FALSE(*ne);
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    const Zprava& otazka = k.uzivatel.zpravy.front();
    EXPECT_EQ(otazka.nazev_okna, "Odebrání partnera");
    EXPECT_EQ(otazka.text_zpravy,
              k.app.tykani() ? "Opravdu chceš tohoto partnera odebrat?" : "Opravdu chcete tohoto partnera odebrat?");
    EXPECT_EQ(otazka.nazvy_tlacitek, QStringList({"&Ano", "&Ne"}));
    EXPECT_NE(k.app.registr.Najit_partnera(nove_ID), nullptr);

    QSignalSpy spy(&k.app.registr, &Registr::Zmeneno);
    k.uzivatel.odpovedi = {0}; // "Ano"
    const auto ano = Odebrat_partnera_po_dotazu(k.app, nove_ID, nullptr, at(10, 0, 3));
    ASSERT_TRUE(ano.ok()) << ano.error().toStdString();
    // Answer 0 removes it: the result holds true, the registry loses the partner and its file is
    // deleted.
    EXPECT_TRUE(*ano);
    EXPECT_EQ(k.app.registr.Najit_partnera(nove_ID), nullptr);
    EXPECT_FALSE(QFileInfo::exists(soubor_partnera));
    bool oznameno = false;
    for (const auto& s : spy) {
        const auto z = s[0].value<Zmena_registru>();
        // Any announcement of a removed partner counts here; unlike zmeny_partnera, this check
        // does not compare the key.
        oznameno |= z.co == Zmena_registru::Co::partner && z.jak == Zmena_registru::Jak::odebrano;
    }
    EXPECT_TRUE(oznameno);
    // A reread shows that the removal reached the stored data, not only the registry in memory.
    std::unique_ptr<Kontext_s_firmou::Znovu> z = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_EQ(z->app.registr.Najit_partnera(nove_ID), nullptr);
}
