// Partner files: the per-company settings of a partner, joined to the shared
// company record of the data folder.

#include "core/format.h"
#include "store/company_file.h"
#include "store/folders.h"
#include "store/partner_file.h"
#include "store/xml_tree.h"
#include "support/data_folder.h"
#include "support/fixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Builds a partner with nothing set beyond its identity: the partner and its company share the ID,
// the company's name is the ID plus " s.r.o." and the date is the default Cas(), so a written file
// holds no optional element. The name is fixed here, so changing the company ID later still leaves
// the name "<partner ID> s.r.o.".
std::unique_ptr<Tpartner> newPartner(const QString& ID)
{
    auto p = std::make_unique<Tpartner>();
    p->ID = ID;
    // p->firma is used right after construction, so a new Tpartner already carries a company
    // record, which this fills in.
    p->firma->ID = ID;
    p->firma->nazev = ID + QStringLiteral(" s.r.o.");
    p->firma->obec = QStringLiteral("Brno");
    p->email = QStringLiteral("faktury@example.cz");
    p->datum = Cas();
    return p;
}

// A null obecna gives an own reminder with predmet and telo. A non-null one points at a
// company-wide reminder, and such a reminder is written with its number of days only.
std::unique_ptr<Tupominka> reminder(int dni, const QString& predmet = {}, const QString& telo = {},
                                    const Tupominka* obecna = nullptr)
{
    auto u = std::make_unique<Tupominka>();
    u->pocet_dni = dni;
    u->predmet = predmet;
    u->telo = telo;
    u->pouzit_obecnou = obecna;
    return u;
}

// Keeps the document order of the children, so a comparison checks both which elements were
// written and their order.
QStringList childNames(const Xml_uzel& uzel)
{
    QStringList names;
    for (const auto& d : uzel.deti)
        names << d.nazev;
    return names;
}

// A parse failure is recorded as a non-fatal failure with the parser's message. An empty node is
// then returned, so the test goes on and fails on its own checks.
Xml_uzel readXml(const QByteArray& bytes)
{
    auto xml = Precist_xml(bytes);
    EXPECT_TRUE(xml.ok()) << xml.error().toStdString();
    return xml.ok() ? xml.value() : Xml_uzel{};
}

// Writes the partner, loads the known companies and the partners as the
// company load does, and returns the one partner read.
const Tpartner* saveAndLoad(Data_folder& d, const Tpartner& p)
{
    EXPECT_TRUE(Ulozit_partnera_do_souboru(d.ctx, p).ok());
    // The known companies are loaded first, so reading the partner can join it to its shared
    // company record.
    Nacist_zname_firmy(d.ctx);
    // Empties the registry's partners by ID, so the partner read back is the only one and cannot
    // be mistaken for the object that was written.
    while (!d.registr.partneri().empty())
        d.registr.Odebrat_partnera(d.registr.partneri().front()->ID);
    Nacist_partnery(d.ctx);
    EXPECT_EQ(d.registr.partneri().size(), 1u);
    // Returns null when nothing was read, so the callers' ASSERT_TRUE stops before any
    // dereference.
    return d.registr.partneri().empty() ? nullptr : d.registr.partneri()[0];
}

// A partner with every default writes three children in this order, and documents_appearance is
// present though empty. It reads back with no bank account, the common outgoing-document texts, no
// reminders, and the company-wide maturity and form of payment.
TEST(PartnerFile, PartnerWithEveryDefaultWritesOnlyIdEmailAndAppearance)
{
    const auto p = newPartner(QStringLiteral("ABC"));
    const Xml_uzel koren = Zapsat_partnera(*p);
    EXPECT_EQ(koren.nazev, "partner");
    EXPECT_EQ(childNames(koren), QStringList({"ID", "email", "documents_appearance"}));
    EXPECT_EQ(koren.text_ditete(u"documents_appearance"), QString());

    Data_folder d;
    const Tpartner* r = saveAndLoad(d, *p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ID, "ABC");
    EXPECT_EQ(r->email, p->email);
    EXPECT_FALSE(r->bankovni_ucet);
    EXPECT_TRUE(r->odchozi_doklad.pouzit_obecny);
    EXPECT_TRUE(r->upominky.empty());
    EXPECT_TRUE(r->doba_splatnosti_obecna);
    EXPECT_TRUE(r->forma_uhrady_obecna);
}

TEST(PartnerFile, EveryOptionalElementRoundTrips)
{
    // Two company-wide reminders, of 7 and 14 days. The partner's second reminder points at the
    // 14-day one and, once read back, points at that same object again.
    Data_folder d;
    d.registr.upominky.push_back(reminder(7, "Obecná 7", "Tělo 7"));
    d.registr.upominky.push_back(reminder(14, "Obecná 14", "Tělo 14"));

    auto p = newPartner(QStringLiteral("Žlutý kůň"));
    p->firma->ID = QStringLiteral("Žlutý kůň, Brno"); // the file is named by the company's ID
    p->bankovni_ucet = std::make_unique<Tbankovni_ucet>();
    p->bankovni_ucet->BAN = QStringLiteral("19-2000145399");
    // The bank is taken from the registry's list by code and country. Without a match it would be
    // null.
    p->bankovni_ucet->banka = Banka_dle_kodu("0800", "CZ", d.registr);
    ASSERT_TRUE(p->bankovni_ucet->banka);
    // The subject holds "<" and "&" and the body holds line breaks, so the test checks that text
    // is escaped on writing and restored exactly. The false selects the partner's own texts.
    p->odchozi_doklad = {QStringLiteral("Faktura <číslo> & spol."), QStringLiteral("Dobrý den,\n\nv příloze.\n"),
                         false};
    p->upominky.push_back(reminder(3, "Vlastní", "Zaplaťte\nprosím."));
    p->upominky.push_back(reminder(14, {}, {}, d.registr.upominky[1].get()));
    // No company-wide reminder has 30 days, so this one reads back as own.
    p->upominky.push_back(reminder(30, "", "")); // own, empty texts
    p->doba_splatnosti = 21;
    p->doba_splatnosti_obecna = false;
    p->forma_uhrady = Tforma_uhrady::hotovost;
    p->forma_uhrady_obecna = false;

    const Xml_uzel koren = Zapsat_partnera(*p);
    // The optional elements sit between email and documents_appearance, and documents_appearance
    // stays last.
    EXPECT_EQ(childNames(koren), QStringList({"ID", "email", "bank_account", "sending", "reminders", "maturity_period",
                                              "form_of_payment", "documents_appearance"}));
    // Only the BAN, the bank code and the bank's country are written. The IBAN is not stored; it
    // is worked out again on reading from the BAN and the bank.
    EXPECT_EQ(childNames(*koren.dite(u"bank_account")), QStringList({"BAN", "BC", "bank_country"}));
    const Xml_uzel& upominky = *koren.dite(u"reminders");
    ASSERT_EQ(upominky.deti.size(), 3u);
    // An own reminder writes subject, body and number of days. One pointing at a company-wide
    // reminder writes only its days, and reading uses the days to find that reminder again.
    EXPECT_EQ(childNames(upominky.deti[0]), QStringList({"subject", "body", "number_of_days"}));
    EXPECT_EQ(childNames(upominky.deti[1]), QStringList({"number_of_days"}));
    // The form of payment is stored as a text, and the maturity as a decimal number.
    EXPECT_EQ(koren.text_ditete(u"form_of_payment"), "cash");
    EXPECT_EQ(koren.text_ditete(u"maturity_period"), "21");

    const Tpartner* r = saveAndLoad(d, *p);
    ASSERT_TRUE(r);
    // The file lies in the own company's partners folder and is named by the company ID, with the
    // comma and spaces kept.
    EXPECT_TRUE(QFileInfo::exists(d.path("CZ12345678/partners/Žlutý kůň, Brno.xml")));
    EXPECT_EQ(r->ID, "Žlutý kůň");
    EXPECT_EQ(r->email, p->email);
    ASSERT_TRUE(r->bankovni_ucet);
    EXPECT_EQ(r->bankovni_ucet->BAN, "19-2000145399");
    EXPECT_EQ(r->bankovni_ucet->banka, p->bankovni_ucet->banka);
    EXPECT_EQ(r->bankovni_ucet->IBAN, "CZ6508000000192000145399");
    EXPECT_FALSE(r->odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(r->odchozi_doklad.predmet, p->odchozi_doklad.predmet);
    EXPECT_EQ(r->odchozi_doklad.telo, p->odchozi_doklad.telo);
    ASSERT_EQ(r->upominky.size(), 3u);
    EXPECT_EQ(r->upominky[0]->pocet_dni, 3);
    EXPECT_EQ(r->upominky[0]->predmet, "Vlastní");
    EXPECT_EQ(r->upominky[0]->telo, "Zaplaťte\nprosím.");
    EXPECT_EQ(r->upominky[0]->pouzit_obecnou, nullptr);
    EXPECT_EQ(r->upominky[1]->pocet_dni, 14);
    EXPECT_EQ(r->upominky[1]->pouzit_obecnou, d.registr.upominky[1].get());
    EXPECT_EQ(r->upominky[2]->pocet_dni, 30);
    EXPECT_EQ(r->upominky[2]->pouzit_obecnou, nullptr);
    EXPECT_FALSE(r->doba_splatnosti_obecna);
    EXPECT_EQ(r->doba_splatnosti, 21);
    EXPECT_FALSE(r->forma_uhrady_obecna);
    EXPECT_EQ(r->forma_uhrady, Tforma_uhrady::hotovost);
    EXPECT_EQ(r->datum, Cas());
    // The partner's company is the very record of the known-company list.
    EXPECT_EQ(r->firma, d.registr.Sdilena_firma(QStringLiteral("žlutý kůň, brno")));
    // The name was set from the partner ID before the company ID changed, so it stays "Žlutý kůň
    // s.r.o.".
    EXPECT_EQ(r->firma->nazev, "Žlutý kůň s.r.o.");
    // The saved copy was remembered on writing and on reading.
    ASSERT_EQ(d.registr.ulozeni_partneri().size(), 1u);
    EXPECT_EQ(d.registr.ulozeni_partneri()[0]->datum, Cas());
}

TEST(PartnerFile, CompanyWideRemindersAreFoundByDays)
{
    Registr r;
    // Two company-wide reminders share 7 days, so the lookup by days must pick the first of them.
    r.upominky.push_back(reminder(7, "první sedmička"));
    r.upominky.push_back(reminder(7, "druhá sedmička"));
    const Xml_uzel koren = readXml(R"(<partner><ID>A</ID><email/><reminders>
        <reminder><number_of_days>7</number_of_days></reminder>
        <reminder><number_of_days>10</number_of_days></reminder>
        <reminder><subject/><number_of_days>7</number_of_days></reminder>
        </reminders><documents_appearance/></partner>)");
    auto p = Nacist_partnera(koren, r);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->upominky.size(), 3u);
    EXPECT_EQ(p->upominky[0]->pouzit_obecnou, r.upominky[0].get()); // the first with the same days
    EXPECT_EQ(p->upominky[1]->pouzit_obecnou, nullptr);             // no company-wide one of 10 days
    EXPECT_EQ(p->upominky[2]->pouzit_obecnou, nullptr);             // a subject means own texts
    EXPECT_EQ(p->upominky[2]->pocet_dni, 7);
}

// A bank account is kept only when its code is found among the banks of the given country. The
// older "country" element is read when "bank_country" is missing, and "bank_country" wins when
// both are there. In each failing case the partner still loads, but without the account.
TEST(PartnerFile, BankAccountNeedsAKnownBank)
{
    const struct {
        const char* what;
        const char* account;
        bool has_account;
    } cases[] = {
        {"known bank", "<BAN>2000145399</BAN><BC>0800</BC><bank_country>CZ</bank_country>", true},
        {"old country element", "<BAN>2000145399</BAN><BC>0800</BC><country>CZ</country>", true},
        {"bank_country wins", "<BAN>2000145399</BAN><BC>0800</BC><bank_country>CZ</bank_country><country>SK</country>",
         true},
        {"code not in the country's list", "<BAN>2000145399</BAN><BC>0800</BC><bank_country>SK</bank_country>", false},
        {"unknown code", "<BAN>2000145399</BAN><BC>9999</BC><bank_country>CZ</bank_country>", false},
        {"no country", "<BAN>2000145399</BAN><BC>0800</BC>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and registry.
        Data_folder d;
        const Xml_uzel koren = readXml(QByteArray("<partner><ID>A</ID><email/><bank_account>") + c.account
                                       + "</bank_account><documents_appearance/></partner>");
        auto p = Nacist_partnera(koren, d.registr);
        ASSERT_TRUE(p);
        ASSERT_EQ(static_cast<bool>(p->bankovni_ucet), c.has_account);
        if (c.has_account) {
            const Tbanka* banka = Banka_dle_kodu("0800", "CZ", d.registr);
            EXPECT_EQ(p->bankovni_ucet->banka, banka);
            EXPECT_EQ(p->bankovni_ucet->BAN, "2000145399");
            // The IBAN is derived from the BAN and the bank, not read from the file.
            EXPECT_EQ(p->bankovni_ucet->IBAN, IBAN("2000145399", *banka));
        }
    }
}

// Each text of the form of payment maps to a form, and an unknown text falls back to bank
// transfer. In each of these cases the present element marks the form as the partner's own.
TEST(PartnerFile, FormOfPaymentTexts)
{
    // A bare registry is enough for Nacist_partnera. A node holding only form_of_payment still
    // yields a partner.
    Registr r;
    for (const auto& [text, forma] : {std::pair{"bank transfer", Tforma_uhrady::bankovni_prevod},
                                      {"cash", Tforma_uhrady::hotovost},
                                      {"GoPay", Tforma_uhrady::gopay},
                                      {"šekem", Tforma_uhrady::bankovni_prevod}}) {
        const Xml_uzel koren =
            readXml(QByteArray("<partner><form_of_payment>") + text + "</form_of_payment></partner>");
        auto p = Nacist_partnera(koren, r);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->forma_uhrady_obecna);
        EXPECT_EQ(p->forma_uhrady, forma) << text;
    }
}

// The file's ID "abc" joins the known company "ABC": the partner gets the very shared pointer
// added to the registry.
TEST(PartnerFile, JoinsTheKnownCompanyCaseInsensitively)
{
    Data_folder d;
    auto firma = std::make_shared<Tfirma>();
    firma->ID = QStringLiteral("ABC");
    d.registr.Pridat_firmu(firma);
    writeFile(d.ctx.slozka_firmy, "partners/abc.xml", "<partner><ID>abc</ID><email>x@y.cz</email></partner>");
    // The folder path is joined to "partners/..." without a separator, so slozka_firmy must end
    // with one.
    auto p = Nacist_partnera_ze_souboru(d.ctx, d.ctx.slozka_firmy + "partners/abc.xml");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->firma, firma);
    EXPECT_EQ(p->email, "x@y.cz");
}

// Every file but Dobry.xml fails. Each failure is reported under the file's base name, not its ID,
// and the messages come in file-name order. A file whose company is unknown fails like a broken
// one, and one bad element, such as a non-numeric maturity or an empty number of days, fails the
// whole partner.
TEST(PartnerFile, UnreadablePartnersAreSkippedWithAMessage)
{
    Data_folder d;
    for (const char* ID : {"Dobry", "Rozbity", "Prazdny", "Splatnost", "Dni", "Kodovani"}) {
        auto firma = std::make_shared<Tfirma>();
        firma->ID = QString::fromLatin1(ID);
        d.registr.Pridat_firmu(firma);
    }
    writeFile(d.ctx.slozka_firmy, "partners/Dobry.xml", "<partner><ID>Dobry</ID><email/></partner>");
    writeFile(d.ctx.slozka_firmy, "partners/Bez firmy.xml", "<partner><ID>Bez firmy</ID><email/></partner>");
    // The root element is never closed.
    writeFile(d.ctx.slozka_firmy, "partners/Rozbity.xml", "<partner><ID>Rozbity</ID>");
    writeFile(d.ctx.slozka_firmy, "partners/Prazdny.xml", "");
    writeFile(d.ctx.slozka_firmy, "partners/Splatnost.xml",
              "<partner><maturity_period>dva týdny</maturity_period></partner>");
    writeFile(d.ctx.slozka_firmy, "partners/Dni.xml",
              "<partner><reminders><reminder><number_of_days/></reminder></reminders></partner>");
    // An ID made of raw bytes; the file is reported like the other failures.
    writeFile(d.ctx.slozka_firmy, "partners/Kodovani.xml", "<partner><ID>\x8e\x6c\x75\x74\xfd</ID></partner>");
    // A file named only ".xml" gives neither a partner nor a message.
    writeFile(d.ctx.slozka_firmy, "partners/.xml", "<partner/>");
    // Not an .xml file, so it is not read as a partner.
    writeFile(d.ctx.slozka_firmy, "partners/deleted.dat", "2024-03-31 14:05:09;Stary\n");

    Nacist_partnery(d.ctx);
    ASSERT_EQ(d.registr.partneri().size(), 1u);
    EXPECT_EQ(d.registr.partneri()[0]->ID, "Dobry");
    QStringList named;
    for (const auto& h : d.hlaseni) {
        EXPECT_EQ(h.titulek, "Načítání partnerů");
        named << h.text;
    }
    // Each message ends with a full stop, a line break and the contact sentence.
    const QString kontakt = ".\n" + QString::fromUtf8(kKontaktni_veta);
    EXPECT_EQ(
        named,
        QStringList(
            {"Nepodařilo se načíst partnera Bez firmy" + kontakt, "Nepodařilo se načíst partnera Dni" + kontakt,
             "Nepodařilo se načíst partnera Kodovani" + kontakt, "Nepodařilo se načíst partnera Prazdny" + kontakt,
             "Nepodařilo se načíst partnera Rozbity" + kontakt, "Nepodařilo se načíst partnera Splatnost" + kontakt}));
}

// A company ID holding "/" still maps to a file directly in the partners folder, and that file's
// date is the partner's date. The partner ID "../evil" is only text stored in the file; it reads
// back unchanged, without a message.
TEST(PartnerFile, PartnerFileIsNamedSafelyByTheCompanyId)
{
    Data_folder d;
    auto p = newPartner(QStringLiteral("../evil"));
    p->firma->ID = QStringLiteral("a/b");
    ASSERT_TRUE(Ulozit_partnera_do_souboru(d.ctx, *p).ok());
    EXPECT_EQ(QFileInfo(Soubor_partnera(d.ctx, "a/b")).absolutePath(), d.path("CZ12345678/partners"));
    EXPECT_EQ(Datum_souboru(Soubor_partnera(d.ctx, "a/b")), Cas());
    const Tpartner* r = saveAndLoad(d, *p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ID, "../evil");
    EXPECT_EQ(r->firma->ID, "a/b");
    EXPECT_TRUE(d.hlaseni.empty());
}

// Two own companies keep their own partner settings, such as the e-mail. The partner's company
// record lives in one file in the data folder's shared partners folder, so a change saved under
// one own company is seen by the other.
TEST(PartnerFile, TwoOwnCompaniesShareOnePartnerCompanyFile)
{
    Data_folder d; // own company CZ12345678
    auto p = newPartner(QStringLiteral("Sdileny"));
    ASSERT_TRUE(Ulozit_partnera_do_souboru(d.ctx, *p).ok());

    // The other own company has the same partner with its own settings.
    Registr druhy;
    // A second own company on the same data folder, with its own registry druhy.
    Kontext_uloziste ctx2 = d.ctx_firmy(druhy, QStringLiteral("CZ87654321"));
    auto p2 = newPartner(QStringLiteral("Sdileny"));
    p2->email = QStringLiteral("jiny@example.cz");
    ASSERT_TRUE(Ulozit_partnera_do_souboru(ctx2, *p2).ok());

    // The address changes under the first own company ...
    p->firma->ulice = QStringLiteral("Nová 5");
    // The second company reads back this later date together with the new street.
    p->firma->datum = Cas(60);
    ASSERT_TRUE(Ulozit_partnera_do_souboru(d.ctx, *p).ok());

    // ... and the second one reads it, with its own e-mail.
    Nacist_zname_firmy(ctx2);
    Nacist_partnery(ctx2);
    ASSERT_EQ(druhy.partneri().size(), 1u);
    EXPECT_EQ(druhy.partneri()[0]->email, "jiny@example.cz");
    EXPECT_EQ(druhy.partneri()[0]->firma->ulice, "Nová 5");
    EXPECT_EQ(druhy.partneri()[0]->firma->datum, Cas(60));
    // One company file serves both own companies.
    EXPECT_EQ(QDir(d.path("partners")).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace zel::test
