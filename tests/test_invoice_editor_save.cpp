// Saving the invoice page's document: what the files hold afterwards (read
// back as the next start reads them), the questions before saving, the old
// number's files after a renumbering, and failed writes that leave every
// file whole.

#include "editing/invoice_editor.h"

#include "core/format.h"
#include "core/numbering.h"
#include "store/company_file.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "support/small_quota.h"
#include "support/company_context.h"
#include "support/fixtures.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Returns an empty array when the file cannot be opened, so a file that is missing and a file that
// is empty read the same. The tests rely on this when they compare contents before and after a
// save that may or may not create the file.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh generated company, an editor on it and a fixed clock, so numbers, dates
// and files start from the same state every time.
class Invoice_save : public ::testing::Test {
protected:
    // The clock is set before Vymazat, so the blank document the page starts with takes its dates
    // and number from hodiny rather than from the real time. Messages left by the setup are then
    // dropped, so a test sees only what its own steps produce.
    Invoice_save()
    {
        e.Nastavit_hodiny([this] { return hodiny; });
        e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        k.uzivatel.zpravy.clear();
        e.Nastavit_pisma(documentFonts());
    }
    Registr& r() { return k.app.registr; }
    // Fetched anew on each call. The paths built from it are computed against the same store that
    // the editor writes to.
    Kontext_uloziste ctx() { return k.app.Uloziste(); }
    // The first bank in the registry's list. Both ucet and the read-back checks of BC use this
    // same bank.
    const Tbanka* banka() { return r().banky.front().get(); }
    // Only the account number and the bank are filled in; every other field of the account keeps
    // its default.
    Tbankovni_ucet ucet(const char* BAN)
    {
        Tbankovni_ucet u;
        u.BAN = QString::fromLatin1(BAN);
        u.banka = banka();
        return u;
    }
    // A partner the list does not have yet, with a company nobody knows.
    std::unique_ptr<Tpartner> novy_partner()
    {
        // The company is built fresh on each call. The partner shares it through the shared
        // pointer and takes its ID, so a lookup of the partner and a lookup of the company by the
        // same ID both find the saved records.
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
        firma->platce_DPH = Tplatce_DPH::ano;
        auto p = std::make_unique<Tpartner>();
        p->ID = firma->ID;
        p->firma = firma;
        p->email = QStringLiteral("sady@example.cz");
        return p;
    }
    // A new outgoing document ready to be saved.
    void vyplnit(Tsmer smer = Tsmer::odchozi)
    {
        // A fatal assertion inside this void helper returns only from the helper. The calling test
        // carries on, and its own later checks fail instead.
        ASSERT_TRUE(e.Vymazat(smer, Ttyp_dokladu::bezna, false));
        ASSERT_TRUE(e.Nastavit_noveho_partnera(novy_partner()));
        e.Nastavit_ucet(ucet("123456789"));
        e.doklad().Nastavit_zadani_celkem(false);
        // The first item is priced without tax at 21, the second with tax at 12. The newline in
        // the second description lets the read-back test check that a line break survives the
        // file.
        e.doklad().Zmenit([](Tfaktura& f) {
            f.polozky = {Tpolozka(QStringLiteral("Řez ovocných stromů"), Quantity::fromWhole(3), QStringLiteral("h"),
                                  M("450.5"), M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni),
                         Tpolozka(QStringLiteral("Sazenice\njabloní"), Quantity::fromWhole(2), QStringLiteral("ks"),
                                  M("121"), M("12"), Ttyp_ceny::s_dani, Ttyp_polozky::standardni)};
        });
    }
    // Returns the first stored outgoing regular document, in registry order, that has items and a
    // partner. Returns nullptr when there is none.
    const Tfaktura* ulozena()
    {
        for (const Tfaktura* f : r().faktury())
            if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna && !f->polozky.empty() && f->partner)
                return f;
        return nullptr;
    }

    // Enough invoices for every type, advances and corrective documents among them.
    Kontext_s_firmou k{4, {}, 40};
    // Declared after k, so it is built after the context whose app it takes. Members are
    // initialised in the order they are declared.
    Editor_faktury e{k.app};
    // Saved timestamps are compared against this exact moment, seconds included.
    QDateTime hodiny{QDate(2026, 12, 14), QTime(10, 0, 7)};
};

} // namespace

TEST_F(Invoice_save, SavedDocumentReadsBackWhole)
{
    vyplnit();
    e.doklad().Zmenit([&](Tfaktura& f) {
        f.popis = QStringLiteral("Jarní údržba sadu");
        f.cislo_objednavky = QStringLiteral("OBJ-2026/14");
        f.KS = QStringLiteral("0308");
        // Spaces on both ends and a CRLF break: the file is expected to hold the note trimmed and
        // with a plain LF.
        f.poznamka_pred_polozkami = QStringLiteral("  Děkujeme za objednávku.\r\nDruhý řádek  ");
        f.poznamka_na_konci = QStringLiteral("Na shledanou.");
        f.jazyk = QStringLiteral("en");
        f.zaokrouhleni = Money::fromWhole(1);
        f.mena = r().Najit_menu(QStringLiteral("EUR"));
    });
    // The number the page offered before saving. The files, the registry and the reloaded registry
    // are all looked up by it.
    const QString cislo = e.faktura().cislo;
    ASSERT_TRUE(e.Ulozeni_povoleno());
    // On failure, prints the last message shown to the user, if there is one, next to the
    // assertion.
    ASSERT_TRUE(e.Ulozit_fakturu()) << (k.uzivatel.zpravy.empty() ? ""
                                                                  : k.uzivatel.zpravy.back().text_zpravy.toStdString());
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    EXPECT_FALSE(e.Je_zmena());
    EXPECT_NE(e.Ulozena_faktura(), nullptr);
    // After a successful save, saving is switched off and the send label is the plain one.
    const Stav_tlacitek tlacitka = e.Tlacitka();
    EXPECT_FALSE(tlacitka.ulozit);
    EXPECT_EQ(tlacitka.popisek_odeslat, "Odeslat");
    EXPECT_TRUE(tlacitka.dodaci_list);
    // The new partner joined the list; the page points at the list's record.
    const Tpartner* p = r().Najit_partnera(QStringLiteral("SADY-POD-HUMNY"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(e.partner(), p);
    EXPECT_EQ(r().Najit_firmu(QStringLiteral("SADY-POD-HUMNY")), p->firma.get());
    EXPECT_TRUE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, cislo)));

    // A second context loaded from the files on disk. Everything checked through z comes from what
    // was written, not from the objects in memory.
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Registr& z = znovu->app.registr;
    const Tfaktura* f = z.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->typ, Ttyp_dokladu::bezna);
    EXPECT_EQ(f->popis, "Jarní údržba sadu");
    EXPECT_EQ(f->format_cisla, Vychozi_format_cisla(Ttyp_dokladu::bezna));
    EXPECT_EQ(f->cislo_objednavky, "OBJ-2026/14");
    EXPECT_EQ(f->KS, "0308");
    // The variable symbol is derived from the number, not typed in.
    EXPECT_EQ(f->VS, Variabilni_symbol(cislo));
    EXPECT_EQ(f->BAN, "123456789");
    EXPECT_EQ(f->BC, banka()->BC);
    // Both parties and the bank in Czechia: no BIC on a new document.
    EXPECT_EQ(f->BIC, "");
    EXPECT_EQ(f->forma_uhrady, Tforma_uhrady::bankovni_prevod);
    EXPECT_EQ(f->poznamka_pred_polozkami, "Děkujeme za objednávku.\nDruhý řádek");
    EXPECT_EQ(f->poznamka_na_konci, "Na shledanou.");
    EXPECT_EQ(f->jazyk, "en");
    ASSERT_NE(f->mena, nullptr);
    EXPECT_EQ(f->mena->kod, "EUR");
    EXPECT_EQ(f->zaokrouhleni, Money::fromWhole(1));
    EXPECT_EQ(f->datum_vystaveni.toQDate(), hodiny.date());
    EXPECT_EQ(f->DUZP.toQDate(), hodiny.date());
    // The due date is the issue date plus the company's default payment period, because vyplnit
    // never changes the period.
    EXPECT_EQ(f->datum_splatnosti.toQDate(), hodiny.date().addDays(k.app.firma->nastaveni.nastaveni.doba_splatnosti));
    EXPECT_EQ(f->datum, DateTime::fromQDateTime(hodiny));
    EXPECT_FALSE(f->zaplacena.Je_zaplacena());
    EXPECT_EQ(f->dodavatel.nazev, k.app.firma->firma.nazev);
    EXPECT_EQ(f->odberatel.nazev, "Sady pod Humny s.r.o.");
    ASSERT_NE(f->partner, nullptr);
    EXPECT_EQ(f->partner->ID, "SADY-POD-HUMNY");
    EXPECT_EQ(f->partner->email, "sady@example.cz");
    // The new partner is stamped with the moment of the save, which shows it was written during
    // that save.
    EXPECT_EQ(f->partner->datum, DateTime::fromQDateTime(hodiny));
    ASSERT_EQ(f->polozky.size(), 2u);
    EXPECT_EQ(f->polozky[0].popis, "Řez ovocných stromů");
    EXPECT_EQ(f->polozky[0].cena, M("450.5"));
    EXPECT_TRUE(f->polozky[0].pocet == Quantity::fromWhole(3));
    EXPECT_EQ(f->polozky[1].popis, "Sazenice\njabloní");
    EXPECT_EQ(f->polozky[1].typ_ceny, Ttyp_ceny::s_dani);
    EXPECT_EQ(f->polozky[1].DPH, M("12"));
    EXPECT_EQ(f->polozky[1].jednotka, "ks");
}

TEST_F(Invoice_save, IncomingByTotalsKeepsItsVATLines)
{
    ASSERT_TRUE(e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false));
    // Keeps the last VAT payer in the list, not the first.
    const Tpartner* dodavatel = nullptr;
    for (const Tpartner* p : r().partneri())
        if (p->firma->platce_DPH == Tplatce_DPH::ano)
            dodavatel = p;
    ASSERT_NE(dodavatel, nullptr);
    ASSERT_TRUE(e.Nastavit_partnera(dodavatel));
    ASSERT_TRUE(e.Pocita_s_DPH());
    e.Nastavit_ucet(ucet("987654321"));
    // 1000 without tax at 21 % gives 1210. 112 with tax at 12 % stays 112. Together that is 1210 +
    // 112 = 1322, the total checked below.
    e.doklad().Nastavit_sazbu(M("21"), M("1000"), Ttyp_ceny::bez_dane);
    e.doklad().Nastavit_sazbu(M("12"), M("112"), Ttyp_ceny::s_dani);
    EXPECT_EQ(e.Zobrazena_cena(), M("1322"));
    const QString cislo = e.faktura().cislo;
    ASSERT_TRUE(e.Ulozit_fakturu());
    // A PDF is made only for outgoing documents, so none exists for this incoming one.
    EXPECT_FALSE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::prichozi, cislo)));

    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tfaktura* f = znovu->app.registr.Najit_fakturu(Tsmer::prichozi, cislo);
    ASSERT_NE(f, nullptr);
    // Entered by totals, the document has no items. Its price lives only in the two VAT lines.
    EXPECT_TRUE(f->polozky.empty());
    ASSERT_EQ(f->sazby.size(), 2u);
    // An incoming document keeps the one-cent step.
    EXPECT_EQ(f->zaokrouhleni, Money::fromCents(1));
    EXPECT_EQ(f->odberatel.nazev, k.app.firma->firma.nazev);
    EXPECT_EQ(f->dodavatel.nazev, dodavatel->firma->nazev);
    EXPECT_EQ(Cena_dokladu(*f, znovu->app.registr), M("1322"));
}

TEST_F(Invoice_save, RenumberedDocumentDeletesTheOldNumber)
{
    const Tfaktura* f = ulozena();
    ASSERT_NE(f, nullptr);
    const QString stare = f->cislo;
    const QString novy = QStringLiteral("FA-77");
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, stare, false));
    ASSERT_TRUE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, stare)));
    // A number typed by hand replaces the stored one, and the save has to move the document to it.
    e.Nastavit_rucni_cislo(novy, {});
    ASSERT_TRUE(e.Ulozit_fakturu()) << (k.uzivatel.zpravy.empty() ? ""
                                                                  : k.uzivatel.zpravy.back().text_zpravy.toStdString());
    EXPECT_FALSE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, stare)));
    EXPECT_FALSE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, stare)));
    EXPECT_TRUE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, novy)));
    EXPECT_TRUE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, novy)));
    EXPECT_EQ(r().Najit_fakturu(Tsmer::odchozi, stare), nullptr);
    // Looks for the old number, in the outgoing direction, in the list of deleted documents. It
    // runs on both the live and the reloaded registry, so the deletion must also be on disk.
    auto smazana = [&](const Registr& reg) {
        return std::any_of(reg.smazane_faktury().begin(), reg.smazane_faktury().end(),
                           [&](const Tsmazana_faktura& s) { return s.smer == Tsmer::odchozi && s.cislo == stare; });
    };
    EXPECT_TRUE(smazana(r()));

    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_EQ(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, stare), nullptr);
    ASSERT_NE(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, novy), nullptr);
    // A number typed by hand is stored with an empty number format, so it is not read as one of
    // the generated formats.
    EXPECT_EQ(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, novy)->format_cisla, "");
    EXPECT_TRUE(smazana(znovu->app.registr));
}

TEST_F(Invoice_save, ANumberAnotherDocumentHasIsRefusedWhateverTheFocusDid)
{
    // Two stored outgoing documents: one is overwritten by the mistake, the
    // other is the one that gets renumbered.
    std::vector<const Tfaktura*> odchozi;
    // Collects the stored outgoing regular documents that have a partner, in registry order. The
    // first gives the taken number, the second the document to renumber.
    for (const Tfaktura* f : r().faktury())
        if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna && f->partner)
            odchozi.push_back(f);
    ASSERT_GE(odchozi.size(), 2u);
    const QString obsazene = odchozi[0]->cislo;
    const QString jine = odchozi[1]->cislo;
    // The raw bytes of the taken number's file, kept to prove that no case overwrites it.
    const QString soubor = Cesta_faktury(ctx(), Tsmer::odchozi, obsazene);
    const QByteArray puvodni = obsah(soubor);
    ASSERT_FALSE(puvodni.isEmpty());
    const QString popis = odchozi[0]->popis;

    struct Pripad {
        const char* nazev;
        // Sets up the page as a new document, as a stored document opened for editing, or as a
        // stored document used as a template.
        std::function<void()> pripravit; // the page before the number is typed
    };
    const Pripad pripady[] = {
        {"a new document", [&] { vyplnit(); }},
        {"a stored one renumbered", [&] { ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, jine, false)); }},
        {"a template of a new one", [&] { ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, jine, true)); }},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // A failing ASSERT inside pripravit leaves only the lambda. The case then runs on whatever
        // page was left before it.
        p.pripravit();
        // Typed into "Číslo:" and saved straight away: the check of leaving
        // the field never ran.
        e.Psat_cislo(obsazene);
        // A changed description makes an overwrite of the taken document visible in both the
        // record and the file.
        e.doklad().Zmenit([](Tfaktura& f) { f.popis = QStringLiteral("Přepsáno omylem"); });
        k.uzivatel.zpravy.clear();
        // Two Yes answers wait, so a refusal cannot come from a No to some other question.
        k.uzivatel.odpovedi = {0, 0};
        EXPECT_FALSE(e.Ulozit_fakturu());
        ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
        EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, QStringLiteral("Uložení faktury"));
        EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy, QStringLiteral("Číslo faktury %1 je již použito.").arg(obsazene));
        // The file, the record and the renumbered document's own file all stay as they were.
        EXPECT_EQ(obsah(soubor), puvodni);
        EXPECT_EQ(r().Najit_fakturu(Tsmer::odchozi, obsazene)->popis, popis);
        EXPECT_TRUE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, jine)));
    }
    // The reload shows that the taken document on disk still has its old description.
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_EQ(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, obsazene)->popis, popis);

    // The same number in the other direction is another document's number
    // no more than its own.
    vyplnit(Tsmer::prichozi);
    // A number taken in the outgoing direction is typed on an incoming page. The save must still
    // succeed.
    e.Psat_cislo(obsazene);
    e.Nastavit_ucet(ucet("123456789"));
    k.uzivatel.zpravy.clear();
    ASSERT_TRUE(e.Ulozit_fakturu()) << (k.uzivatel.zpravy.empty() ? ""
                                                                  : k.uzivatel.zpravy.back().text_zpravy.toStdString());
    ASSERT_NE(r().Najit_fakturu(Tsmer::prichozi, obsazene), nullptr);
    EXPECT_EQ(obsah(soubor), puvodni);
}

TEST_F(Invoice_save, ACorrectiveDocumentOpenedAgainIsSavedUnderItsOwnNumber)
{
    // Keeps the last outgoing corrective document in the list.
    const Tfaktura* opravny = nullptr;
    for (const Tfaktura* f : r().faktury())
        if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::opravny_doklad)
            opravny = f;
    ASSERT_NE(opravny, nullptr) << "the generated company has an outgoing corrective document";
    const QString cislo = opravny->cislo;
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo, false));
    e.doklad().Zmenit([](Tfaktura& f) {
        // The reason is set only when the page really holds a corrective document; otherwise the
        // change does nothing and the check below fails.
        if (auto* o = dynamic_cast<Topravny*>(&f))
            o->duvod_opravy = QStringLiteral("Chybná cena");
    });
    // Yes to any question the save asks.
    k.uzivatel.odpoved = 0;
    ASSERT_TRUE(e.Ulozit_fakturu()) << (k.uzivatel.zpravy.empty() ? ""
                                                                  : k.uzivatel.zpravy.back().text_zpravy.toStdString());
    const auto* o = dynamic_cast<const Topravny*>(r().Najit_fakturu(Tsmer::odchozi, cislo));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->duvod_opravy, QStringLiteral("Chybná cena"));

    // As the template of a new document its number is another's.
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo, true));
    // The corrective document's own number is typed onto its copy, the template of a new document.
    e.Psat_cislo(cislo);
    k.uzivatel.zpravy.clear();
    EXPECT_FALSE(e.Ulozit_fakturu());
    ASSERT_FALSE(k.uzivatel.zpravy.empty());
    EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy, QStringLiteral("Číslo faktury %1 je již použito.").arg(cislo));
}

TEST_F(Invoice_save, NewPdfIsCopiedToTheChosenFolderAndAResaveKeepsTheCopy)
{
    // A folder name that contains a space.
    const QString slozka = k.dir.filePath(QStringLiteral("kopie PDF"));
    ASSERT_TRUE(QDir().mkpath(slozka));
    k.app.nastaveni.ukladat_automaticky_PDF = true;
    k.app.nastaveni.umisteni_PDF = slozka;
    vyplnit();
    const QString cislo = e.faktura().cislo;
    ASSERT_TRUE(e.Ulozit_fakturu());
    // The copy is named faktura_ followed by the number and .pdf.
    const QString kopie = QDir(slozka).filePath(QStringLiteral("faktura_%1.pdf").arg(cislo));
    const QByteArray prvni = obsah(kopie);
    ASSERT_FALSE(prvni.isEmpty());
    EXPECT_EQ(prvni, obsah(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, cislo)));

    e.doklad().Zmenit([](Tfaktura& f) { f.poznamka_na_konci = QStringLiteral("Podzimní řez v listopadu."); });
    // A second save of the changed document writes a new stored PDF, but the copy in the chosen
    // folder keeps the first one.
    ASSERT_TRUE(e.Ulozit_fakturu());
    EXPECT_NE(obsah(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, cislo)), prvni);
    EXPECT_EQ(obsah(kopie), prvni) << "the copy the user keeps is not replaced";
}

TEST_F(Invoice_save, ZeroTotalAsksUnlessAdvancesAreSettled)
{
    vyplnit();
    e.doklad().Zmenit([](Tfaktura& f) {
        for (Tpolozka& p : f.polozky)
            p.cena = Money();
    });
    ASSERT_TRUE(e.Zobrazena_cena().isZero());
    const QString cislo = e.faktura().cislo;
    k.uzivatel.odpovedi = {1}; // No
    // Answering No to the zero-price question stops the save.
    EXPECT_FALSE(e.Ulozit_fakturu());
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, "Uložení faktury");
    EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy,
              k.uzivatel.Oslovit(QStringLiteral("Faktura má nulovou cenu, chceš ji přesto uložit?")));
    // Neither the document nor the new partner reaches the disk or the registry, so the question
    // comes before anything is written.
    EXPECT_FALSE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, cislo)));
    EXPECT_FALSE(QFileInfo::exists(Soubor_partnera(ctx(), QStringLiteral("SADY-POD-HUMNY"))));
    EXPECT_EQ(r().Najit_partnera(QStringLiteral("SADY-POD-HUMNY")), nullptr);

    // Settling an advance: not asked, and the advance names this document.
    const Tfaktura* zaloha = nullptr;
    for (const Tfaktura* f : r().faktury())
        if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::zalohova)
            zaloha = f;
    ASSERT_NE(zaloha, nullptr);
    const QString cislo_zalohy = zaloha->cislo;
    // With an advance linked, the zero total no longer triggers the question.
    e.Nastavit_propojene_zalohy({cislo_zalohy});
    k.uzivatel.zpravy.clear();
    ASSERT_TRUE(e.Ulozit_fakturu());
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const auto* z = dynamic_cast<const Tzalohova*>(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, cislo_zalohy));
    ASSERT_NE(z, nullptr);
    // The reloaded advance names the new document as its regular one.
    EXPECT_EQ(z->bezna, cislo);
}

TEST_F(Invoice_save, MissingAccountIsAskedFor)
{
    struct Pripad {
        const char* nazev;
        int odpoved;                          // 0 Yes, 1 No
        std::optional<const char*> z_dialogu; // the account the dialog gives; none: cancelled
        bool ulozeno;
    };
    const Pripad pripady[] = {
        {"No", 1, "111", false},
        {"Yes, the dialog cancelled", 0, std::nullopt, false},
        {"Yes, an account entered", 0, "2900123456", true},
    };
    for (const Pripad& p : pripady) {
        vyplnit();
        // With no account on a bank-transfer document, the save asks whether to enter one.
        e.Nastavit_ucet(std::nullopt);
        int dotazy = 0;
        // The dialog stub counts its calls and hands back the case's account, or nothing to stand
        // for Cancel.
        e.Nastavit_zadani_uctu([&](Tsmer smer, const Tpartner*) -> std::optional<Tbankovni_ucet> {
            ++dotazy;
            EXPECT_EQ(smer, Tsmer::odchozi);
            if (!p.z_dialogu)
                return std::nullopt;
            return ucet(*p.z_dialogu);
        });
        k.uzivatel.zpravy.clear();
        k.uzivatel.odpovedi = {p.odpoved};
        const QString cislo = e.faktura().cislo;
        EXPECT_EQ(e.Ulozit_fakturu(), p.ulozeno) << p.nazev;
        ASSERT_FALSE(k.uzivatel.zpravy.empty()) << p.nazev;
        EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy,
                  k.uzivatel.Oslovit(QStringLiteral(
                      "Forma úhrady je bankovní převod, ale není zadán bankovní účet. Přeješ si jej zadat?")))
            << p.nazev;
        EXPECT_EQ(k.uzivatel.zpravy[0].typ, Druh_zpravy::chyba) << p.nazev;
        // The dialog opens only after a Yes, and at most once.
        EXPECT_EQ(dotazy, p.odpoved == 0 ? 1 : 0) << p.nazev;
        EXPECT_EQ(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, cislo)), p.ulozeno) << p.nazev;
        if (p.ulozeno) {
            EXPECT_EQ(r().Najit_fakturu(Tsmer::odchozi, cislo)->BAN, "2900123456");
        }
    }
}

TEST_F(Invoice_save, FailedWriteLeavesEveryFileWhole)
{
    struct Pripad {
        const char* nazev;
        bool ulozeny;         // a stored document (else a new one with a new partner)
        bool kvota;           // the process's files are limited in size
        bool slozka_partnera; // a folder stands where the partner file goes
        bool slozka_faktury;  // a folder stands where the document's file goes
        const char* zprava;   // the start of the message shown
    };
    // In the third case a stored document still fails at the partner. Under the quota the partner
    // file is written before the document's file, so the partner write fails first.
    const Pripad pripady[] = {
        {"a folder in the way of the partner file", false, false, true, false, "Partnera se nepodařilo uložit"},
        {"a folder in the way of the document's file", false, false, false, true,
         "Soubor faktury se nepodařilo uložit"},
        {"a full disk while saving a stored document", true, true, false, false, "Partnera se nepodařilo uložit"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        QString cislo;
        QString ID_partnera;
        if (p.ulozeny) {
            const Tfaktura* f = ulozena();
            ASSERT_NE(f, nullptr);
            cislo = f->cislo;
            ID_partnera = f->partner->ID;
            ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo, false));
            e.doklad().Zmenit([](Tfaktura& g) { g.popis = QStringLiteral("Neuloží se"); });
        } else {
            vyplnit();
            cislo = e.faktura().cislo;
            ID_partnera = QStringLiteral("SADY-POD-HUMNY");
        }
        const QString soubor_faktury = Cesta_faktury(ctx(), Tsmer::odchozi, cislo);
        const QString soubor_partnera = Soubor_partnera(ctx(), ID_partnera);
        const QString soubor_firmy = Soubor_firmy(ctx(), ID_partnera);
        // A folder standing at the file's path makes the write to that path fail.
        if (p.slozka_partnera) {
            ASSERT_TRUE(QDir().mkpath(soubor_partnera));
        }
        if (p.slozka_faktury) {
            ASSERT_TRUE(QDir().mkpath(soubor_faktury));
        }
        // Contents taken before the save. A missing file gives an empty array.
        const QByteArray faktura_pred = obsah(soubor_faktury);
        const QByteArray partner_pred = obsah(soubor_partnera);
        const QByteArray firma_pred = obsah(soubor_firmy);
        const QString slozka = QFileInfo(soubor_faktury).path();
        // Every file in the folder, hidden ones included, so a temporary file left behind by a
        // failed write would show up.
        const QStringList soubory_pred = QDir(slozka).entryList(QDir::Files | QDir::Hidden);
        // The record pointer itself is compared afterwards, so replacing the record also counts as
        // a change.
        const Tfaktura* zaznam_pred = r().Najit_fakturu(Tsmer::odchozi, cislo);
        const QString popis_pred = zaznam_pred ? zaznam_pred->popis : QString();
        k.uzivatel.zpravy.clear();
        bool ulozeno = true;
        {
            // The quota lives only through the save. The end of the block removes it before the
            // files are read back.
            std::optional<Mala_kvota> kvota;
            if (p.kvota)
                kvota.emplace();
            ulozeno = e.Ulozit_fakturu();
        }
        EXPECT_FALSE(ulozeno);
        ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
        EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, "Uložení faktury");
        EXPECT_TRUE(k.uzivatel.zpravy[0].text_zpravy.startsWith(QString::fromUtf8(p.zprava)))
            << k.uzivatel.zpravy[0].text_zpravy.toStdString();
        EXPECT_TRUE(k.uzivatel.zpravy[0].text_zpravy.contains(QStringLiteral("faktura proto uložena není")));
        // The document: the old file and record, or none.
        EXPECT_EQ(obsah(soubor_faktury), faktura_pred);
        EXPECT_EQ(r().Najit_fakturu(Tsmer::odchozi, cislo), zaznam_pred);
        if (zaznam_pred) {
            EXPECT_EQ(zaznam_pred->popis, popis_pred);
        }
        // The page keeps its unsaved state after the failure, so the user can try again.
        EXPECT_TRUE(e.Je_zmena());
        // The partner: the old files, or the new ones whole.
        if (p.slozka_partnera || p.kvota) {
            EXPECT_EQ(obsah(soubor_partnera), partner_pred);
            if (p.kvota) {
                EXPECT_EQ(obsah(soubor_firmy), firma_pred);
            }
            EXPECT_EQ(r().Najit_partnera(ID_partnera) != nullptr, p.ulozeny);
        } else {
            // When only the document's file failed, the new partner's company and partner files
            // were already written, and they read back whole.
            EXPECT_TRUE(Nacist_firmu_ze_souboru(ctx(), soubor_firmy).ok());
            EXPECT_TRUE(obsah(soubor_partnera).contains("sady@example.cz"));
        }
        // No temporary file is left behind.
        EXPECT_EQ(QDir(slozka).entryList(QDir::Files | QDir::Hidden), soubory_pred);
        // The folders are removed so the next case, and the final save, find the way clear.
        if (p.slozka_partnera)
            QDir(soubor_partnera).removeRecursively();
        if (p.slozka_faktury)
            QDir(soubor_faktury).removeRecursively();
    }

    // With the way clear the same page saves.
    ASSERT_TRUE(e.Ulozit_fakturu());
}

TEST_F(Invoice_save, AccountEnteredOnAnIncomingPageIsThePartners)
{
    ASSERT_TRUE(e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false));
    // The first partner in the list acts as supplier, whatever its VAT status.
    const Tpartner* dodavatel = r().partneri()[0];
    const QString ID = dodavatel->ID;
    ASSERT_TRUE(e.Nastavit_partnera(dodavatel));
    e.doklad().Nastavit_sazbu(M("21"), M("100"), Ttyp_ceny::bez_dane);
    e.doklad().Zmenit([](Tfaktura& f) { f.cena = M("100"); });
    // The stub checks that the dialog is asked about the incoming direction and about this page's
    // partner.
    e.Nastavit_zadani_uctu([&](Tsmer smer, const Tpartner* p) -> std::optional<Tbankovni_ucet> {
        EXPECT_EQ(smer, Tsmer::prichozi);
        EXPECT_EQ(p, dodavatel);
        return ucet("555000111");
    });
    k.uzivatel.odpovedi = {0};
    ASSERT_TRUE(e.Ulozit_fakturu());
    EXPECT_EQ(e.faktura().BAN, "555000111");
    // The account entered in the dialog is also stored on the supplier's partner record, and the
    // reload shows it was written to disk.
    ASSERT_NE(r().Najit_partnera(ID)->bankovni_ucet, nullptr);
    EXPECT_EQ(r().Najit_partnera(ID)->bankovni_ucet->BAN, "555000111");

    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tpartner* p = znovu->app.registr.Najit_partnera(ID);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->bankovni_ucet, nullptr);
    EXPECT_EQ(p->bankovni_ucet->BAN, "555000111");
    EXPECT_EQ(znovu->app.registr.Najit_fakturu(Tsmer::prichozi, e.faktura().cislo)->BAN, "555000111");
}
