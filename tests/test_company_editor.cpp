// Saving what the company editor holds: a new partner with its identifier
// and files, an edited partner whose identifier follows its name, the edited
// own company with its settings date, a new own company handed back, and
// the refusals that change nothing. Each saved record is read back from the
// files as the next start reads it.

#include "app/company_editor.h"

#include "store/company_file.h"
#include "store/folders.h"
#include "store/partner_file.h"
#include "support/company_context.h"
#include "support/fixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A fixed day, so only the time differs between saves; tests compare these stamps with file dates.
DateTime at(int h, int m, int s)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(h, m, s)));
}

// A full company with IČ and DIČ. The spaces around the name check that the saved name and the
// identifier are trimmed.
Tfirma newCompany()
{
    Tfirma f;
    f.nazev = " Kovárna Dvořák "; // saved trimmed
    f.ulice = "Lidická";
    f.cislo_domovni = "1024";
    f.cislo_orientacni = "7a";
    f.PSC = "60200";
    f.obec = "Brno";
    f.cast_obce = "Veveří";
    f.zeme = "Česká republika";
    f.IC = "25596641";
    f.DIC = "CZ25596641";
    f.platce_DPH = Tplatce_DPH::ano;
    return f;
}

} // namespace

TEST(CompanyEditor, NewPartnerGetsItsIdentifierAndFilesAndIsThereAfterReadingBack)
{
    Kontext_s_firmou k;
    // Count taken before saving, so the test shows exactly one partner added.
    const auto partneru = k.app.registr.partneri().size();
    const auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, newCompany(), at(10, 0, 0));
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    EXPECT_TRUE(ulozeno->zapis.ok()) << ulozeno->zapis.error().toStdString();
    // The identifier is the trimmed name, because no known company shares it.
    EXPECT_EQ(ulozeno->firma.ID, "Kovárna Dvořák");
    EXPECT_EQ(ulozeno->ID_partnera, "Kovárna Dvořák");
    EXPECT_EQ(ulozeno->firma.nazev, "Kovárna Dvořák");
    EXPECT_EQ(ulozeno->firma.datum, at(10, 0, 0));

    const Registr& r = k.app.registr;
    EXPECT_EQ(r.partneri().size(), partneru + 1);
    const Tpartner* partner = r.Najit_partnera(ulozeno->ID_partnera);
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(r.Najit_firmu(ulozeno->firma.ID), nullptr);
    // The partner holds the same object as the known-companies list, not a copy, so later edits
    // reach both.
    EXPECT_EQ(partner->firma.get(), r.Najit_firmu(ulozeno->firma.ID)); // the very record of the known companies

    const Kontext_uloziste ctx = k.app.Uloziste();
    EXPECT_TRUE(QFileInfo::exists(Soubor_firmy(ctx, "Kovárna Dvořák")));
    EXPECT_TRUE(QFileInfo::exists(Soubor_partnera(ctx, "Kovárna Dvořák")));
    // The company file's date is the save time passed in, 10:00:00.
    EXPECT_EQ(Datum_souboru(Soubor_firmy(ctx, "Kovárna Dvořák")), at(10, 0, 0));

    // Reloading from the files shows the save reached disk and not just memory.
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tpartner* nacteny = znovu->app.registr.Najit_partnera("Kovárna Dvořák");
    ASSERT_NE(nacteny, nullptr);
    // Compared with Upravit_udaje_firmy's result for the input rather than the raw input, whose
    // name still carries the spaces.
    Stejny_blok_firmy(*nacteny->firma, Upravit_udaje_firmy(newCompany()));
    // The reload raised no messages, so the written files were read without complaint.
    EXPECT_TRUE(znovu->uzivatel.zpravy.empty());
}

TEST(CompanyEditor, NewPartnerOfAKnownNameInAnotherTownTakesTheTownIntoBothIdentifiers)
{
    Kontext_s_firmou k;
    const Tpartner* existing = k.app.registr.partneri()[0];
    const QString nazev = existing->firma->nazev;
    const QString staryID = existing->firma->ID;
    const QString jejiObec = existing->firma->obec;
    Tfirma f = newCompany();
    f.nazev = nazev;
    // Any town other than the existing company's, so the two records share a name and differ by
    // town.
    f.obec = jejiObec == "Brno" ? "Praha" : "Brno";
    // Without IČ and DIČ the same-IČ refusal cannot fire, and the name clash alone decides the
    // identifiers.
    f.IC.clear();
    f.DIC.clear();
    const auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, f, at(10, 0, 0));
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    EXPECT_TRUE(ulozeno->zapis.ok()) << ulozeno->zapis.error().toStdString();
    // With name 'X' and town 'Brno', the new ID is 'X, Brno'.
    EXPECT_EQ(ulozeno->firma.ID, nazev + ", " + f.obec);
    // The known company moved to its own town's identifier, files and all.
    const Kontext_uloziste ctx = k.app.Uloziste();
    EXPECT_NE(k.app.registr.Najit_firmu(nazev + ", " + jejiObec), nullptr);
    EXPECT_TRUE(QFileInfo::exists(Soubor_firmy(ctx, nazev + ", " + jejiObec)));
    // The old file under the bare name is gone, so no record is left under an identifier both
    // could claim.
    EXPECT_FALSE(QFileInfo::exists(Soubor_firmy(ctx, staryID)));
}

TEST(CompanyEditor, DuplicatesAreRefusedAndChangeNothing)
{
    Kontext_s_firmou k;
    const Tfirma known = *k.app.registr.partneri()[0]->firma;
    const auto partneru = k.app.registr.partneri().size();
    const auto firem = k.app.registr.zname_firmy().size();

    Tfirma same = known;
    // Only the IČ differs from a known partner, yet the save is refused for matching data.
    same.IC = "99999999";
    auto refused = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, same, at(10, 0, 0));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Partner s těmito údaji již existuje.");

    Tfirma sameIc = newCompany();
    // Different data but a known IČ gives the IČ refusal.
    sameIc.IC = known.IC;
    refused = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, sameIc, at(10, 0, 0));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Partner s tímto IČ již existuje.");

    // Another partner edited into the first one's IČ.
    const Tpartner* second = k.app.registr.partneri()[1];
    Tfirma edited = *second->firma;
    edited.IC = known.IC;
    // The last argument names the partner being edited. Editing runs the same IČ check against the
    // other partners.
    refused = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::uprava_partnera, edited, at(10, 0, 0), second->ID);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Partner s tímto IČ již existuje.");
    // The refusal left the in-memory record as it was.
    EXPECT_NE(second->firma->IC, known.IC);

    Tfirma own = newCompany();
    own.IC = "12345679"; // the loaded own company's
    // A new own company is checked against the own companies already held.
    refused = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::nova_moje_firma, own, at(10, 0, 0));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Tato firma je již v evidenci.");

    // None of the four refusals added a partner or a known company.
    EXPECT_EQ(k.app.registr.partneri().size(), partneru);
    EXPECT_EQ(k.app.registr.zname_firmy().size(), firem);
}

TEST(CompanyEditor, EditedPartnerTakesTheDataAndItsIdentifierFollowsTheName)
{
    Kontext_s_firmou k;
    const Tpartner* partner = k.app.registr.partneri()[0];
    const QString staryID = partner->firma->ID;
    Tfirma f = *partner->firma;
    f.nazev = "Přejmenovaná firma";
    f.ulice = "Nová";
    f.platce_DPH = Tplatce_DPH::ne;
    // The partner is chosen by its current ID. The new name becomes the new ID.
    const auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::uprava_partnera, f, at(11, 30, 15), partner->ID);
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    EXPECT_TRUE(ulozeno->zapis.ok()) << ulozeno->zapis.error().toStdString();
    EXPECT_EQ(ulozeno->firma.ID, "Přejmenovaná firma");
    EXPECT_EQ(ulozeno->ID_partnera, "Přejmenovaná firma");
    EXPECT_EQ(ulozeno->firma.datum, at(11, 30, 15));

    const Registr& r = k.app.registr;
    // The old identifier no longer resolves among known companies.
    EXPECT_EQ(r.Najit_firmu(staryID), nullptr);
    const Tpartner* novy = r.Najit_partnera("Přejmenovaná firma");
    ASSERT_NE(novy, nullptr);
    EXPECT_EQ(novy->firma->ulice, "Nová");
    EXPECT_EQ(novy->firma->platce_DPH, Tplatce_DPH::ne);

    const Kontext_uloziste ctx = k.app.Uloziste();
    // Both the company file and the partner file under the old identifier are removed.
    EXPECT_FALSE(QFileInfo::exists(Soubor_firmy(ctx, staryID)));
    EXPECT_FALSE(QFileInfo::exists(Soubor_partnera(ctx, staryID)));
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tpartner* nacteny = znovu->app.registr.Najit_partnera("Přejmenovaná firma");
    ASSERT_NE(nacteny, nullptr);
    Stejny_blok_firmy(*nacteny->firma, f);
    EXPECT_EQ(znovu->app.registr.Najit_partnera(staryID), nullptr);
    // The documents of the partner name it by its new identifier.
    for (const Tfaktura* d : znovu->app.registr.faktury())
        EXPECT_NE(d->partner, nullptr) << d->cislo.toStdString();
}

TEST(CompanyEditor, EditedPartnerKeepingItsNameIsWrittenUnderTheSameIdentifier)
{
    Kontext_s_firmou k;
    const Tpartner* partner = k.app.registr.partneri()[0];
    const QString ID = partner->ID;
    Tfirma f = *partner->firma;
    f.cast_obce = "Zábrdovice";
    const auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::uprava_partnera, f, at(9, 0, 0), ID);
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    // With an unchanged name the identifier stays, and the files are rewritten in place.
    EXPECT_EQ(ulozeno->ID_partnera, ID);
    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    ASSERT_NE(znovu->app.registr.Najit_partnera(ID), nullptr);
    EXPECT_EQ(znovu->app.registr.Najit_partnera(ID)->firma->cast_obce, "Zábrdovice");
    // The company file is restamped with 09:00:00 though only the district changed.
    EXPECT_EQ(Datum_souboru(Soubor_firmy(k.app.Uloziste(), partner->firma->ID)), at(9, 0, 0));

    // An identifier no partner has is refused.
    auto missing = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::uprava_partnera, f, at(9, 0, 0), "nobody");
    EXPECT_FALSE(missing.ok());
}

TEST(CompanyEditor, EditedOwnCompanyIsWrittenWhenChangedAndStampsTheSettings)
{
    Kontext_s_firmou k;
    ASSERT_TRUE(k.app.firma);
    // Both files sit in the loaded company's folder; their dates show which of them a save
    // rewrote.
    const QString settings = k.slozka_firmy() + "settings.ini";
    const QString my = k.slozka_firmy() + "my_company.xml";
    Tfirma f = k.app.firma->firma;
    f.nazev = "Zahradnictví Lípa a syn s.r.o.";
    f.platce_DPH = Tplatce_DPH::identifikovana_osoba;

    auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::uprava_moji_firmy, f, at(12, 0, 0));
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    EXPECT_TRUE(ulozeno->zapis.ok()) << ulozeno->zapis.error().toStdString();
    // True because the data differed from what the company held.
    EXPECT_TRUE(ulozeno->moje_firma_zapsana);
    EXPECT_EQ(k.app.firma->firma.nazev, f.nazev);
    // The settings date is set to the save time both in memory and on disk.
    EXPECT_EQ(k.app.firma->nastaveni.datum, at(12, 0, 0));
    EXPECT_EQ(Datum_souboru(settings), at(12, 0, 0));
    EXPECT_EQ(Datum_souboru(my), at(12, 0, 0));

    // Unchanged data: the file stays, the settings date moves on.
    ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::uprava_moji_firmy, f, at(12, 5, 0));
    ASSERT_TRUE(ulozeno.ok());
    // Same data: my_company.xml keeps 12:00:00 while settings.ini moves to 12:05:00.
    EXPECT_FALSE(ulozeno->moje_firma_zapsana);
    EXPECT_EQ(Datum_souboru(my), at(12, 0, 0));
    EXPECT_EQ(Datum_souboru(settings), at(12, 5, 0));

    const auto znovu = k.Nacist_znovu(&k.tajemstvi);
    ASSERT_TRUE(znovu->app.firma);
    Stejny_blok_firmy(znovu->app.firma->firma, f);
}

TEST(CompanyEditor, NewOwnCompanyIsOnlyCheckedAndHandedBack)
{
    Kontext_s_firmou k;
    // The own-company folders before the save. An equal list afterwards shows no folder was
    // created.
    const QStringList before = QDir(k.data + "my companies").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    Tfirma f = newCompany();
    f.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    const auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::nova_moje_firma, f, at(13, 0, 0));
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    EXPECT_EQ(ulozeno->firma.nazev, "Kovárna Dvořák");
    EXPECT_EQ(ulozeno->firma.platce_DPH, Tplatce_DPH::identifikovana_osoba);
    EXPECT_EQ(ulozeno->firma.datum, at(13, 0, 0));
    // No identifier is given and nothing is registered; the result only carries the checked,
    // trimmed and stamped data.
    EXPECT_TRUE(ulozeno->firma.ID.isEmpty());
    EXPECT_EQ(QDir(k.data + "my companies").entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(k.app.registr.moje_firmy().size(), 1u);
}

TEST(CompanyEditor, WithoutALoadedCompanyNoPartnerIsAdded)
{
    // A bare context with no company loaded, so there is nowhere to add a partner or company to
    // edit.
    Kontext_aplikace app;
    const auto ulozeno = Ulozit_udaje_firmy(app, Ucel_editoru_firmy::novy_partner, newCompany(), at(10, 0, 0));
    EXPECT_FALSE(ulozeno.ok());
    EXPECT_TRUE(app.registr.partneri().empty());
    EXPECT_FALSE(Ulozit_udaje_firmy(app, Ucel_editoru_firmy::uprava_moji_firmy, newCompany(), at(10, 0, 0)).ok());
}

TEST(CompanyEditor, AFileThatCannotBeWrittenIsReportedButThePartnerStands)
{
    Kontext_s_firmou k;
    // A folder where the new company's file would go: the write fails.
    ASSERT_TRUE(QDir().mkpath(Soubor_firmy(k.app.Uloziste(), "Kovárna Dvořák")));
    const auto ulozeno = Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, newCompany(), at(10, 0, 0));
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();
    // The result is ok while zapis carries the write error: the partner is registered even though
    // its file was not written.
    EXPECT_FALSE(ulozeno->zapis.ok());
    EXPECT_NE(k.app.registr.Najit_partnera("Kovárna Dvořák"), nullptr);
    // Pressing "Uložit" again is a duplicate now: nothing is added twice.
    EXPECT_FALSE(Ulozit_udaje_firmy(k.app, Ucel_editoru_firmy::novy_partner, newCompany(), at(10, 0, 1)).ok());
}
