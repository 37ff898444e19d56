// Deleting documents and partners, and identifier changes carried through
// the files of every own company.

#include "store/identifiers.h"
#include "store/removal.h"

#include "store/company_file.h"
#include "store/company_load.h"
#include "store/deletions.h"
#include "store/demo_data.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "store/reference_data.h"
#include "support/fixtures.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

// Each test gets its own temporary data folder and registry, with reference data loaded from the
// program folder. ctx is built from dir and registr, so those two must stay declared before it.
// The company folder in ctx starts empty, and tests set it when they need one.
struct Data {
    QTemporaryDir dir;
    Registr registr;
    Kontext_uloziste ctx{registr, dir.path() + "/", {}};
    Data() { Nacist_referencni_data(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR)); }
    // Returns an empty string when the file cannot be opened, so a missing file fails the text
    // comparison instead of throwing.
    QString read(const QString& relative) const
    {
        QFile f(dir.path() + "/" + relative);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool exists(const QString& relative) const { return QFile::exists(dir.path() + "/" + relative); }
};

// Every time falls on one fixed day, so log lines can be compared as exact text. For example,
// at(14, 5, 9) appears in a log as that day followed by 14:05:09.
DateTime at(int h, int m, int s)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(h, m, s)));
}

// The house number is always "1". It shows up as "Dlouhá 1" in the long identifiers tested below.
Tfirma company(const char* name, const char* town, const char* street, const char* psc, const char* country)
{
    Tfirma f;
    f.nazev = QString::fromUtf8(name);
    f.obec = QString::fromUtf8(town);
    f.ulice = QString::fromUtf8(street);
    f.cislo_domovni = "1";
    f.PSC = QString::fromUtf8(psc);
    f.zeme = QString::fromUtf8(country);
    return f;
}

} // namespace

TEST(Removal, DeletingAnInvoiceLogsItAndForgetsIt)
{
    Data d;
    Parametry_dema p;
    p.faktury = 6;
    p.partneri = 2;
    ASSERT_TRUE(Zapsat_demo(d.ctx, p).ok());
    // The direction and number are copied because the invoice leaves the registry below, and the
    // later checks rely only on these values.
    const Tfaktura* f = d.registr.faktury().front();
    const Tsmer smer = f->smer;
    const QString cislo = f->cislo;
    // An empty PDF is created, along with a file of the same name in a separate copies folder.
    // Passing that folder to Smazat_fakturu lets the test see both files removed.
    QFile pdf(Cesta_pdf_faktury(d.ctx, smer, cislo));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    QTemporaryDir copies;
    QFile copy(copies.filePath(QFileInfo(pdf.fileName()).fileName()));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    // Receipts that pointed at it lose the reference, not their memory.
    for (const Tpokladni_doklad* r : d.registr.pokladni_doklady())
        d.registr.Zmenit_pokladni_doklad(r->smer, r->cislo, [&](Tpokladni_doklad& x) { x.faktura = f; });

    // Deleting removes the invoice file, its PDF and its copy, and clears every receipt's pointer
    // to it. Six demo invoices leave five.
    ASSERT_TRUE(Smazat_fakturu(d.ctx, smer, cislo, at(14, 5, 9), copies.path()).ok());
    EXPECT_FALSE(QFile::exists(Cesta_faktury(d.ctx, smer, cislo)));
    EXPECT_FALSE(pdf.exists());
    EXPECT_FALSE(copy.exists());
    EXPECT_EQ(d.registr.Najit_fakturu(smer, cislo), nullptr);
    EXPECT_EQ(d.registr.faktury().size(), 5u);
    for (const auto& r : d.registr.pokladni_doklady())
        EXPECT_EQ(r->faktura, nullptr);
    const QString log = Log_smazanych_faktur(d.ctx, smer);
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    // One log line per deletion: the time, a semicolon, the invoice number and CRLF.
    EXPECT_EQ(QString::fromUtf8(logFile.readAll()), "2024-03-31 14:05:09;" + cislo + "\r\n");
    // After the next load the deleted list holds it.
    Nacist_smazane(d.ctx);
    // Nacist_smazane reads the log back into the registry's list of deleted invoices.
    ASSERT_EQ(d.registr.smazane_faktury().size(), 1u);
    EXPECT_EQ(d.registr.smazane_faktury()[0].cislo, cislo);
    // A document without files still writes its log line.
    ASSERT_TRUE(Odebrat_fakturu(d.ctx, Tsmer::odchozi, "NIKDY", at(15, 0, 0)).ok());
    // "NIKDY" is logged as outgoing. The list read for the first invoice's direction grows to two
    // only if that invoice was outgoing too, because each direction has its own log.
    Nacist_smazane(d.ctx);
    EXPECT_EQ(d.registr.smazane_faktury().size(), smer == Tsmer::odchozi ? 2u : 1u);
}

TEST(Removal, AnUndeletablePdfIsOfferedForRetry)
{
    Data d;
    Parametry_dema p;
    p.faktury = 1;
    p.partneri = 1;
    ASSERT_TRUE(Zapsat_demo(d.ctx, p).ok());
    const Tfaktura* f = d.registr.faktury().front();
    // A folder in place of the PDF cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(Cesta_pdf_faktury(d.ctx, f->smer, f->cislo) + "/inside"));
    int asked = 0;
    // Returns 0 for the first two questions and 1 for the third. Since the test expects three
    // questions, 0 means try again and 1 ends the retrying, yet the deletion still succeeds.
    test::Interakce_funkci user([&](const Zprava& z) {
        EXPECT_EQ(z.nazev_okna, "Smazání PDF");
        EXPECT_EQ(z.text_zpravy,
                  "Nepodařilo se smazat PDF soubor faktury, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?");
        return ++asked < 3 ? 0 : 1;
    });
    d.ctx.interakce = &user;
    ASSERT_TRUE(Smazat_fakturu(d.ctx, f->smer, f->cislo, at(1, 0, 0)).ok());
    EXPECT_EQ(asked, 3) << "asked while the answer was Yes, then went on";
    EXPECT_TRUE(d.registr.faktury().empty());
}

TEST(Removal, PartnersWithDocumentsStayAndSharedCompaniesSurvive)
{
    Data d;
    Parametry_dema p;
    p.faktury = 10;
    p.partneri = 3;
    ASSERT_TRUE(Zapsat_demo(d.ctx, p).ok());
    // A partner with documents cannot be removed.
    const Tpartner* busy = d.registr.faktury().front()->partner;
    // The third argument is the partner shown in the editor; nullptr means none is shown. A
    // partner that still has invoices cannot be removed either way.
    EXPECT_FALSE(Lze_odebrat_partnera(d.registr, *busy, nullptr));
    EXPECT_FALSE(Odebrat_partnera_uzivatelem(d.ctx, busy, at(1, 0, 0)).ok());

    // A partner without documents, whose company another own company has too.
    auto lone = std::make_unique<Tpartner>();
    lone->firma = std::make_shared<Tfirma>(company("Osamělý s.r.o.", "Tábor", "Náměstí", "390 01", "Česká republika"));
    lone->firma->ID = lone->ID = "Osamělý s.r.o.";
    Tpartner* partner = lone.get();
    // The company and the partner are registered before saving. The partner is moved into the
    // registry, while the raw pointer kept above still reaches it.
    d.registr.Pridat_firmu(lone->firma);
    d.registr.Pridat_partnera(std::move(lone));
    ASSERT_TRUE(Ulozit_partnera_do_souboru(d.ctx, *partner).ok());
    Registr other;
    // A second context shares the data folder but points at another own company's folder. Saving
    // the same partner there leaves the company file shared by two own companies.
    Kontext_uloziste otherCtx{other, d.ctx.datova_slozka, Slozka_moji_firmy(d.ctx.datova_slozka, "CZ87654321")};
    ASSERT_TRUE(Ulozit_partnera_do_souboru(otherCtx, *partner).ok());
    EXPECT_TRUE(Lze_odebrat_partnera(d.registr, *partner, nullptr));
    EXPECT_FALSE(Lze_odebrat_partnera(d.registr, *partner, partner)) << "not while the editor shows it";

    ASSERT_TRUE(Odebrat_partnera_uzivatelem(d.ctx, partner, at(13, 0, 0)).ok());
    // Removal deletes only this own company's partner file and keeps the shared company file. The
    // log line goes to partners/deleted.dat, not to the deleted partners.dat that identifier
    // changes use.
    EXPECT_FALSE(d.exists("my companies/CZ12345679/partners/Osamělý s.r.o..xml"));
    EXPECT_TRUE(d.exists("partners/Osamělý s.r.o..xml")) << "the other own company still has it";
    EXPECT_FALSE(d.exists("my companies/CZ12345679/deleted partners.dat"));
    EXPECT_EQ(d.read("my companies/CZ12345679/partners/deleted.dat"), "2024-03-31 13:00:00;Osamělý s.r.o.\r\n");
    EXPECT_EQ(d.registr.Najit_partnera("Osamělý s.r.o."), nullptr);
}

TEST(Identifiers, SameNameInAnotherTownMovesTheKnownCompany)
{
    Data d;
    d.ctx.slozka_firmy = Slozka_moji_firmy(d.ctx.datova_slozka, "CZ12345678");
    // The known Novák in Brno is a partner of this company and of another one.
    auto known = std::make_shared<Tfirma>(company("Novák", "Brno", "Dlouhá", "602 00", "Česká republika"));
    known->ID = "Novák";
    d.registr.Pridat_firmu(known);
    auto partner = std::make_unique<Tpartner>();
    partner->ID = "Novák";
    partner->firma = known;
    Tpartner* p = partner.get();
    d.registr.Pridat_partnera(std::move(partner));
    ASSERT_TRUE(Ulozit_partnera_do_souboru(d.ctx, *p).ok());
    Registr otherRegistr;
    Kontext_uloziste other{otherRegistr, d.ctx.datova_slozka, Slozka_moji_firmy(d.ctx.datova_slozka, "CZ87654321")};
    ASSERT_TRUE(Ulozit_partnera_do_souboru(other, *p).ok());

    // A new Novák in Praha.
    Tfirma fresh = company("Novák", "Praha", "Krátká", "110 00", "Česká republika");
    // The time given here is the time written into every log line this object produces.
    Zmeny_identifikatoru zmeny(d.ctx, at(10, 0, 0));
    // The new company takes its town into its identifier, and the known company is renamed the
    // same way. Its files move in the shared folder and in each own company's folder, and each of
    // those companies logs the old identifier.
    ASSERT_TRUE(zmeny.ID_firmy(fresh).ok());
    EXPECT_EQ(fresh.ID, "Novák, Praha");
    EXPECT_EQ(known->ID, "Novák, Brno");
    EXPECT_TRUE(d.exists("partners/Novák, Brno.xml"));
    EXPECT_FALSE(d.exists("partners/Novák.xml"));
    EXPECT_TRUE(d.exists("my companies/CZ12345678/partners/Novák, Brno.xml"));
    EXPECT_FALSE(d.exists("my companies/CZ12345678/partners/Novák.xml"));
    EXPECT_TRUE(d.exists("my companies/CZ87654321/partners/Novák, Brno.xml"));
    EXPECT_FALSE(d.exists("my companies/CZ87654321/partners/Novák.xml"));
    EXPECT_EQ(d.read("my companies/CZ12345678/deleted partners.dat"), "2024-03-31 10:00:00;Novák\r\n");
    EXPECT_EQ(d.read("my companies/CZ87654321/deleted partners.dat"), "2024-03-31 10:00:00;Novák\r\n");
}

TEST(Identifiers, SameAddressInAnotherCountryNeedsLevelFour)
{
    Data d;
    d.ctx.slozka_firmy = Slozka_moji_firmy(d.ctx.datova_slozka, "CZ12345678");
    auto known = std::make_shared<Tfirma>(company("Alfa", "Brno", "Dlouhá", "602 00", "Česká republika"));
    known->ID = "Alfa";
    d.registr.Pridat_firmu(known);
    ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, *known, false).ok());
    Tfirma fresh = company("Alfa", "Brno", "Dlouhá", "602 00", "Slovenská republika");
    Zmeny_identifikatoru zmeny(d.ctx, at(11, 0, 0));
    ASSERT_TRUE(zmeny.ID_firmy(fresh).ok());
    // Name, town, street and postal code all match, so the identifiers go on to include the
    // country and the full address.
    EXPECT_EQ(fresh.ID, "Alfa, Slovenská republika, 602 00 Brno, Dlouhá 1");
    EXPECT_EQ(known->ID, "Alfa, Česká republika, 602 00 Brno, Dlouhá 1");
    EXPECT_TRUE(d.exists("partners/Alfa, Česká republika, 602 00 Brno, Dlouhá 1.xml"));
    // The same company edited keeps its plain name.
    Tfirma alone = company("Beta", "Brno", "", "", "Česká republika");
    // With no clashing company, the plain name stays as the identifier.
    ASSERT_TRUE(zmeny.ID_firmy(alone).ok());
    EXPECT_EQ(alone.ID, "Beta");
}

TEST(Identifiers, PartnerRenameRewritesItsDocuments)
{
    Data d;
    Parametry_dema p;
    p.faktury = 8;
    p.partneri = 1;
    ASSERT_TRUE(Zapsat_demo(d.ctx, p).ok());
    const Tpartner* partner = d.registr.partneri().front();
    const QString old = partner->ID;
    // Only the company name changes here, and ID_partnera then derives the partner's new
    // identifier from it. The old identifier is logged in partners/deleted.dat.
    d.registr.Zmenit_firmu(partner->firma->ID, [](Tfirma& f) { f.nazev = "Úplně nový název"; });
    Zmeny_identifikatoru zmeny(d.ctx, at(12, 0, 0));
    ASSERT_TRUE(zmeny.ID_partnera(partner->ID).ok());
    EXPECT_EQ(partner->ID, "Úplně nový název");
    EXPECT_EQ(d.read("my companies/CZ12345679/partners/deleted.dat"), "2024-03-31 12:00:00;" + old + "\r\n");
    // Every invoice now names the new identifier and reads back with it.
    Registr fresh;
    Nacist_referencni_data(fresh, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Kontext_uloziste ctx{fresh, d.ctx.datova_slozka, {}};
    Nacist_zname_firmy(ctx);
    ASSERT_TRUE(Nacist_moji_firmu(ctx, "CZ12345679").ok());
    ASSERT_EQ(fresh.faktury().size(), 8u);
    for (const auto& f : fresh.faktury())
        EXPECT_EQ(f->partner->ID, "Úplně nový název");
}
