// Company files: the own company and the partner companies of the data
// folder, their names, times, saved copies and broken files.

#include "store/company_file.h"
#include "store/folders.h"
#include "store/xml_tree.h"
#include "support/data_folder.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

Tfirma fullCompany()
{
    // Every text field is filled, several with Czech letters, so a round trip tests both the field
    // mapping and the UTF-8 encoding. The time is the fixtures' Cas(), which the writer uses as
    // the file's modification time.
    Tfirma f;
    f.ID = QStringLiteral("Žlutý kůň");
    f.nazev = QStringLiteral("Žlutý kůň s.r.o.");
    f.ulice = QStringLiteral("Květná");
    f.cislo_domovni = QStringLiteral("1234");
    f.cislo_orientacni = QStringLiteral("5a");
    f.PSC = QStringLiteral("602 00");
    f.obec = QStringLiteral("Brno");
    f.cast_obce = QStringLiteral("Černá Pole");
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QStringLiteral("12345678");
    f.DIC = QStringLiteral("CZ12345678");
    f.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    f.datum = Cas();
    return f;
}

QStringList childNames(const QString& path)
{
    // EXPECT rather than ASSERT is used because a helper that returns a value cannot use ASSERT in
    // GoogleTest. On a failed read it returns an empty list, and the comparison that follows then
    // fails.
    auto xml = Precist_xml_soubor(path);
    EXPECT_TRUE(xml.ok()) << xml.error().toStdString();
    QStringList names;
    if (xml)
        for (const auto& d : xml->deti)
            names << d.nazev;
    return names;
}

TEST(CompanyFile, PartnerCompanyRoundTripsEveryField)
{
    Data_folder d;
    const Tfirma firma = fullCompany();
    // With false the company is saved as a partner, as partners/<ID>.xml.
    ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, firma, false).ok());
    const QString path = d.path(QStringLiteral("partners/Žlutý kůň.xml"));
    ASSERT_TRUE(QFileInfo::exists(path));
    // The block only: the record's ID is the file name, not an element.
    EXPECT_EQ(childNames(path), QStringList({"name", "street", "land_registry_number", "house_number", "postal_code",
                                             "city", "city_district", "country", "ID", "tax_ID", "VAT_payer"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The XML declaration is checked byte for byte, including standalone="yes".
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
    EXPECT_TRUE(bytes.contains("<company>"));
    // The record's time is stored only as the file's modification time, not inside the XML.
    EXPECT_EQ(Datum_souboru(path), Cas());

    Registr jiny;
    // A second, empty registry loads the file, so its saved copy comes from reading alone and not
    // from the earlier write.
    Kontext_uloziste ctx = d.ctx_firmy(jiny, QStringLiteral("CZ87654321"));
    auto nactena = Nacist_firmu_ze_souboru(ctx, path);
    ASSERT_TRUE(nactena.ok()) << nactena.error().toStdString();
    EXPECT_EQ(nactena->ID, firma.ID);
    zel::test::Stejny_blok_firmy(*nactena, firma);
    EXPECT_EQ(nactena->datum, Cas());
    // Reading and writing both leave the saved copy.
    ASSERT_EQ(jiny.ulozene_firmy().size(), 1u);
    EXPECT_EQ(jiny.ulozene_firmy()[0]->ID, firma.ID);
    EXPECT_EQ(jiny.ulozene_firmy()[0]->datum, Cas());
    // Firma_zmenena is false on both sides. The copy saved when reading and the copy saved when
    // writing each equal the record, so an unchanged company does not count as edited.
    EXPECT_FALSE(jiny.Firma_zmenena(*nactena, nullptr, false));
    EXPECT_FALSE(d.registr.Firma_zmenena(firma, nullptr, false));
}

TEST(CompanyFile, OwnCompanyGoesToMyCompanyAndReadsWithoutId)
{
    Data_folder d;
    Tfirma firma = fullCompany();
    // With true the company is written to my_company.xml in the CZ12345678 folder, and no partners
    // folder is created. Read back, it has an empty ID because the file name gives none.
    ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, firma, true).ok());
    const QString path = d.path(QStringLiteral("CZ12345678/my_company.xml"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(d.path(QStringLiteral("partners"))));
    auto nactena = Nacist_firmu_ze_souboru(d.ctx, path);
    ASSERT_TRUE(nactena.ok());
    EXPECT_EQ(nactena->ID, QString());
    zel::test::Stejny_blok_firmy(*nactena, firma);
    EXPECT_EQ(nactena->datum, Cas());
}

TEST(CompanyFile, FileTimeIsWholeSeconds)
{
    Data_folder d;
    Tfirma firma = fullCompany();
    firma.ID = QStringLiteral("X");
    // A modification time with milliseconds reads back cut to the second.
    firma.datum = DateTime::fromQDateTime(Cas().toQDateTime().addMSecs(789));
    ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, firma, false).ok());
    auto nactena = Nacist_firmu_ze_souboru(d.ctx, d.path(QStringLiteral("partners/X.xml")));
    ASSERT_TRUE(nactena.ok());
    EXPECT_EQ(nactena->datum, Cas());
}

TEST(CompanyFile, IdsAreMadeSafeAndReadBack)
{
    Data_folder d;
    // IDs that would leave the folder or that a file system refuses.
    for (const QString& ID : {QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral("A\\B: test?"),
                              QStringLiteral(".."), QStringLiteral("50%25 sleva")}) {
        SCOPED_TRACE(ID.toStdString());
        Tfirma firma = fullCompany();
        firma.ID = ID;
        ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, firma, false).ok());
        const QString path = Soubor_firmy(d.ctx, ID);
        // Whatever the ID holds, the file lands directly in the partners folder. Reading gives
        // back the exact ID, so the name mapping can be reversed.
        EXPECT_EQ(QFileInfo(path).absolutePath(), d.path(QStringLiteral("partners")));
        auto nactena = Nacist_firmu_ze_souboru(d.ctx, path);
        ASSERT_TRUE(nactena.ok());
        EXPECT_EQ(nactena->ID, ID);
    }
    EXPECT_FALSE(QFileInfo::exists(d.path(QStringLiteral("evil.xml"))));
    EXPECT_FALSE(QFileInfo::exists(d.path(QStringLiteral("partners/a/b.xml"))));

    Nacist_zname_firmy(d.ctx);
    // All five escaped IDs load as separate companies without a message. The lookup with "../EVIL"
    // shows that Najit_firmu ignores case.
    EXPECT_EQ(d.registr.zname_firmy().size(), 5u);
    EXPECT_TRUE(d.registr.Najit_firmu(QStringLiteral("../EVIL")));
    EXPECT_TRUE(d.hlaseni.empty());
}

TEST(CompanyFile, PartnerCompanyWithoutIdIsRefused)
{
    // Its file would be ".xml", which no load reads: the company would be lost.
    Data_folder d;
    Tfirma firma = fullCompany();
    firma.ID.clear();
    EXPECT_FALSE(Ulozit_firmu_do_souboru(d.ctx, firma, false).ok());
    EXPECT_FALSE(QFileInfo::exists(d.path(QStringLiteral("partners/.xml"))));
}

TEST(CompanyFile, KnownCompaniesSkipBrokenFilesWithAMessage)
{
    Data_folder d;
    // A file with only a name and VAT_payer is enough to load, and its ID comes from the file
    // name.
    const QByteArray good = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<company><name>Dobrá</name><VAT_payer>1</VAT_payer></company>)";
    writeFile(d.dir.path(), "partners/Dobra.xml", good);
    // Neither ".xml" nor deleted.dat adds a message, since the number of messages equals the
    // number of broken files.
    writeFile(d.dir.path(), "partners/.xml", good); // too short a name: not a company
    writeFile(d.dir.path(), "partners/deleted.dat", "2024-03-31 14:05:09;Stara\n");
    const struct {
        const char* name;
        QByteArray content;
    } broken[] = {
        {"partners/Prazdna.xml", ""},
        {"partners/Rozbita.xml", "<company><name>Rozbitá</name>"},
        {"partners/Text.xml", "tohle není XML"},
        {"partners/Kodovani.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><company><name>\x8e\x6c\x75\x74\xfd</name>"
                                  "<VAT_payer>0</VAT_payer></company>"},
        {"partners/Platce.xml", "<company><name>X</name><VAT_payer>ano</VAT_payer></company>"},
        {"partners/Platce3.xml", "<company><name>X</name><VAT_payer>3</VAT_payer></company>"},
        {"partners/BezPlatce.xml", "<company><name>X</name></company>"},
    };
    for (const auto& b : broken)
        writeFile(d.dir.path(), b.name, b.content);

    Nacist_zname_firmy(d.ctx);
    ASSERT_EQ(d.registr.zname_firmy().size(), 1u);
    EXPECT_EQ(d.registr.zname_firmy()[0]->ID, "Dobra");
    EXPECT_EQ(d.registr.zname_firmy()[0]->nazev, "Dobrá");
    // Each broken file gives exactly one message, and loading goes on with the next file.
    ASSERT_EQ(d.hlaseni.size(), std::size(broken));
    for (const auto& h : d.hlaseni)
        EXPECT_EQ(h.titulek, "Načítání partnerů");
    // BezPlatce comes first of the broken files in name order, so the messages follow the sorted
    // file names. Each message names the file's ID and adds the contact sentence.
    EXPECT_EQ(d.hlaseni[0].text, "Nepodařilo se načíst firmu BezPlatce.\n" + QString::fromUtf8(kKontaktni_veta));
}

TEST(CompanyFile, ReloadingKnownCompaniesKeepsTheSharedRecords)
{
    Data_folder d;
    Tfirma firma = fullCompany();
    firma.ID = QStringLiteral("ABC");
    ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, firma, false).ok());
    Nacist_zname_firmy(d.ctx);
    ASSERT_EQ(d.registr.zname_firmy().size(), 1u);
    // The lookup with "abc" for the ID "ABC" does not depend on case.
    const std::shared_ptr<Tfirma> sdilena = d.registr.Sdilena_firma(QStringLiteral("abc"));
    ASSERT_TRUE(sdilena);

    firma.obec = QStringLiteral("Olomouc");
    ASSERT_TRUE(Ulozit_firmu_do_souboru(d.ctx, firma, false).ok());
    Nacist_zname_firmy(d.ctx);
    ASSERT_EQ(d.registr.zname_firmy().size(), 1u);
    // Loading again keeps the same object and updates it in place, so any holder of the shared
    // pointer sees the new town without looking it up again.
    EXPECT_EQ(d.registr.zname_firmy()[0], sdilena.get());
    EXPECT_EQ(sdilena->obec, "Olomouc");
}

TEST(CompanyFile, OwnCompanyIsWrittenOnlyWhenChanged)
{
    const struct {
        const char* what;
        void (*change)(Tfirma&);
        bool written;
    } cases[] = {
        {"nothing", [](Tfirma&) {}, false},
        {"street", [](Tfirma& f) { f.ulice = QStringLiteral("Jiná"); }, true},
        {"house number", [](Tfirma& f) { f.cislo_orientacni = QStringLiteral("7"); }, true},
        {"VAT payer", [](Tfirma& f) { f.platce_DPH = Tplatce_DPH::ano; }, true},
        {"IČ", [](Tfirma& f) { f.IC = QStringLiteral("87654321"); }, true},
        {"time only", [](Tfirma& f) { f.datum = Cas(60); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data_folder d;
        const Tfirma kopie = fullCompany();
        Tfirma moje = kopie;
        c.change(moje);
        // The data block of moje is compared with kopie, and datum is left out of the comparison.
        // Only when the data differ is the file written, with the given time stored both in
        // moje.datum and as the file time. The result reports whether a write happened.
        auto zapsano = Ulozit_moji_firmu_pri_zmene(d.ctx, moje, kopie, Cas(3600));
        ASSERT_TRUE(zapsano.ok());
        EXPECT_EQ(*zapsano, c.written);
        const QString path = d.path(QStringLiteral("CZ12345678/my_company.xml"));
        EXPECT_EQ(QFileInfo::exists(path), c.written);
        if (c.written) {
            EXPECT_EQ(moje.datum, Cas(3600));
            EXPECT_EQ(Datum_souboru(path), Cas(3600));
            auto nactena = Nacist_firmu_ze_souboru(d.ctx, path);
            ASSERT_TRUE(nactena.ok());
            zel::test::Stejny_blok_firmy(*nactena, moje);
        }
    }
}

} // namespace
} // namespace zel::test
