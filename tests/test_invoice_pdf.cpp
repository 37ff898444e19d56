// Invoice, delivery note and cash receipt PDFs as a user's tools read them:
// every caption, number, date, amount and address the layout prints is in
// pdftotext's text; the fonts are embedded; the QR code scanned from a 300 dpi
// page is exactly the payload; long documents break pages and lose no line;
// a broken logo or an unwritable file does not crash and is reported.

#include "output/invoice_pdf.h"

#include "core/cash_receipt.h"
#include "core/format.h"
#include "core/pricing.h"
#include "output/amount_words.h"
#include "output/pdf_canvas.h"
#include "output/qr_payload.h"
#include "output/receipt_pdf.h"
#include "support/fixtures.h"
#include "support/invoices.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;

namespace {

const QStringList kCzechRates{QStringLiteral("21"), QStringLiteral("12")};

struct Doc {
    std::unique_ptr<Registr> r = test::referenceRegistry();
    QTemporaryDir dir;
    Kontext_PDF k{*r, dir.path() + u'/', {}, test::documentFonts(), kCzechRates, {}, {}, {}};
    QString tr(const QString& lang, const char* key) const { return r->Najit_jazyk(lang)->Preklad(QString::fromUtf8(key)); }
};

void expectAll(const QString& text, const QStringList& needles, const std::string& where)
{
    for (const QString& n : needles)
        EXPECT_TRUE(text.contains(test::oneBlank(n))) << where << ": missing \"" << n.toStdString() << "\"";
}

QStringList addressLines(const Tfirma& f, const Registr& r, const QString& lang, bool country)
{
    return Adresa_firmy(f, country, lang, r).split(u'\r');
}

} // namespace

TEST(InvoicePdf, EveryTypeAndLanguageShowsWhatTheLayoutPrints)
{
    const struct {
        Ttyp_dokladu typ;
        const char* title;  // key of a payer's title
    } types[] = {{Ttyp_dokladu::bezna, "standard invoice VAT payer"}, {Ttyp_dokladu::proforma, "proforma"},
                 {Ttyp_dokladu::zalohova, "down payment"}, {Ttyp_dokladu::storno, "standard invoice VAT payer"},
                 {Ttyp_dokladu::opravny_doklad, "correction of invoice"}};
    for (const char* lang : {"cs", "en"}) {
        for (const auto& t : types) {
            Doc s;
            s.k.nastaveni.email = QStringLiteral("fakturace@lipa.cz");
            s.k.nastaveni.telefon = QStringLiteral("+420 602 123 456");
            s.k.nastaveni.zobrazit_jmeno_vystavitele = true;
            s.k.nastaveni.moje_jmeno = QStringLiteral("Jana Lípová");
            s.k.nastaveni.registracni_udaje = QStringLiteral("Zapsáno v obchodním rejstříku, oddíl C 12345.");
            Tfaktura& f = test::addInvoice(*s.r, t.typ, QStringLiteral("FV2025-17"), QString::fromLatin1(lang));
            f.cislo_objednavky = QStringLiteral("OBJ-77");
            f.KS = QStringLiteral("0308");
            f.poznamka_pred_polozkami = QStringLiteral("Děkujeme za objednávku.");
            f.poznamka_na_konci = QStringLiteral("Zboží zůstává do zaplacení majetkem dodavatele.");
            if (auto* st = dynamic_cast<Tstorno*>(&f))
                st->storno = QStringLiteral("FV2025-03");
            if (auto* op = dynamic_cast<Topravny*>(&f)) {
                op->oprava = QStringLiteral("FV2025-04");
                op->duvod_opravy = QStringLiteral("Chybně uvedené množství");
            }
            const std::string where = std::string(lang) + " " + Externi_nazev(t.typ).toStdString();
            const QString text = test::pdfText(Vykreslit_PDF_faktury(f, s.k, false));
            const QString L = QString::fromLatin1(lang);
            const Tjazyk& jazyk = *s.r->Najit_jazyk(L);
            const Rekapitulace rk = Rekapitulace_dokladu(f, *s.r, Ucel_rekapitulace::pdf);
            QStringList needles{s.tr(L, t.title), f.cislo, s.tr(L, "order number") + ": OBJ-77", s.tr(L, "supplier"),
                                s.tr(L, "customer"), f.dodavatel.nazev, f.odberatel.nazev,
                                s.tr(L, "company ID") + ":", f.dodavatel.IC, f.odberatel.IC, s.tr(L, "tax ID") + ":",
                                f.dodavatel.DIC, f.odberatel.DIC, s.tr(L, "VAT payer"),
                                s.tr(L, "email") + ": fakturace@lipa.cz", s.tr(L, "phone") + ": +420 602 123 456",
                                s.tr(L, "invoice date") + ": " + Datum_dokladu(f.datum_vystaveni, jazyk),
                                s.tr(L, "time of supply") + ": " + Datum_dokladu(f.DUZP, jazyk),
                                s.tr(L, "due date") + ": " + Datum_dokladu(f.datum_splatnosti, jazyk),
                                s.tr(L, "form of payment") + ": " + s.tr(L, "bank transfer"),
                                s.tr(L, "account number") + ": 19-2000145399/0800",
                                s.tr(L, "variable symbol") + ": " + f.VS, s.tr(L, "constant symbol") + ": 0308",
                                s.tr(L, "quantity"), s.tr(L, "unit price"), s.tr(L, "VAT") + " %", s.tr(L, "VAT base"),
                                s.tr(L, "price"), "Výsadba keřů", "3 hod", "450,00", "1 350,00", "1 633,50",
                                "Substrát zahradní", "2 ks", "129,90", "259,80", "290,98", s.tr(L, "base"),
                                s.tr(L, "total"), Castka_s_menou_na_text(rk.celkem, f.mena), "283,50", "31,18",
                                "Děkujeme za objednávku.", "Zboží zůstává do zaplacení majetkem dodavatele.",
                                s.tr(L, "document issued by") + ": Jana Lípová", "Zelvarinka", "QR Platba+F"};
            needles += addressLines(f.dodavatel, *s.r, L, false);
            needles += addressLines(f.odberatel, *s.r, L, false);
            if (t.typ == Ttyp_dokladu::proforma || t.typ == Ttyp_dokladu::zalohova)
                needles << s.tr(L, "this is not a tax receipt");
            else if (L == "cs")
                needles << "Zapsáno v obchodním rejstříku, oddíl C 12345.";
            if (t.typ == Ttyp_dokladu::storno)
                needles << s.tr(L, "cancelled invoice ID") + ": FV2025-03";
            if (t.typ == Ttyp_dokladu::opravny_doklad)
                needles << s.tr(L, "corrected invoice ID") + ": FV2025-04"
                        << s.tr(L, "reason for correction") + ": Chybně uvedené množství";
            expectAll(text, needles, where);
            EXPECT_FALSE(text.contains(s.tr(L, "page") + " 1/")) << where;
        }
    }
}

TEST(InvoicePdf, DeliveryNoteWithAndWithoutPrices)
{
    for (bool prices : {false, true}) {
        Doc s;
        s.k.nastaveni.zobrazit_ceny_na_dodacim_listu = prices;
        Tfaktura& f = test::addInvoice(*s.r);
        const QString text = test::pdfText(Vykreslit_PDF_faktury(f, s.k, true));
        expectAll(text, {s.tr("cs", "delivery note"), s.tr("cs", "to the invoice") + " 2025001", "Výsadba keřů", "3 hod",
                         "Substrát zahradní", "2 ks", s.tr("cs", "quantity")},
                  prices ? "with prices" : "without prices");
        EXPECT_EQ(text.contains("1 633,50"), prices);
        EXPECT_FALSE(text.contains(s.tr("cs", "form of payment")));
        EXPECT_FALSE(text.contains(s.tr("cs", "due date")));
        EXPECT_FALSE(text.contains("QR Platba+F"));
    }
}

TEST(InvoicePdf, ForeignCurrencyShowsCrownLineAndBankDetails)
{
    Doc s;
    s.k.kurz = [](const QString& kod, const QDate& day) -> std::optional<Money> {
        EXPECT_EQ(kod, "EUR");
        EXPECT_EQ(day, QDate(2025, 3, 17));
        return Money::fromCents(2500);
    };
    Tfaktura& f = test::addInvoice(*s.r, Ttyp_dokladu::bezna, "2025001", "en");
    f.mena = s.r->Najit_menu(QStringLiteral("EUR"));
    f.BIC = QStringLiteral("GIBACZPX");
    const QString text = test::pdfText(Vykreslit_PDF_faktury(f, s.k, false));
    const Rekapitulace rk = Rekapitulace_dokladu(f, *s.r, Ucel_rekapitulace::pdf);
    Money prices;
    for (const auto& g : rk.skupiny)
        prices += g.castky.cena;
    expectAll(text, {"IBAN: " + IBAN_faktury(f, *s.r), "BIC: GIBACZPX", s.tr("en", "total") + " (Kč)",
                     Castka_s_menou_na_text(R4(Exact(prices) * Exact(Money::fromCents(2500)))),
                     Castka_s_menou_na_text(rk.celkem, f.mena)},
              "EUR");
}

TEST(InvoicePdf, FontsAreEmbedded)
{
    Doc s;
    const QStringList fonts = test::pdfFonts(Vykreslit_PDF_faktury(test::addInvoice(*s.r), s.k, false));
    bool regular = false, semibold = false;
    for (const QString& line : fonts) {
        const QStringList cols = line.simplified().split(u' ');
        ASSERT_GE(cols.size(), 5);
        EXPECT_EQ(cols[cols.size() - 5], "yes") << line.toStdString();  // emb
        regular |= line.startsWith("OpenSans ") || line.contains("OpenSans-Regular");
        semibold |= line.contains("OpenSans-Semibold");
    }
    EXPECT_TRUE(regular);
    EXPECT_TRUE(semibold);
}

TEST(InvoicePdf, ScannedQrCodeIsThePayload)
{
    Doc s;
    Tfaktura& f = test::addInvoice(*s.r);
    f.popis = QStringLiteral("Oprava č. 5 * servis");
    const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
    const QR_platba expected = QR_platba_faktury(f, *s.r, Rekapitulace_dokladu(f, *s.r, Ucel_rekapitulace::pdf).celkem,
                                                 std::nullopt, kCzechRates);
    ASSERT_TRUE(expected.platna);
    EXPECT_EQ(test::qrCodesOnPage(pdf, 1), expected.data);
}

TEST(InvoicePdf, QrCodeOnlyWhenItMayAndCan)
{
    const struct {
        const char* name;
        std::function<void(Tfaktura&, Kontext_PDF&)> change;
    } cases[] = {
        {"switch off", [](Tfaktura&, Kontext_PDF& k) { k.nastaveni.zobrazit_QR_kod = false; }},
        {"foreign customer", [](Tfaktura& f, Kontext_PDF&) { f.odberatel.zeme = QStringLiteral("Slovenská republika"); }},
        {"cash, no account", [](Tfaktura& f, Kontext_PDF&) { f.forma_uhrady = QStringLiteral("cash"); }},
    };
    for (const auto& c : cases) {
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        c.change(f, s.k);
        const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
        EXPECT_FALSE(test::pdfText(pdf).contains("QR Platba+F")) << c.name;
        EXPECT_EQ(test::qrCodesOnPage(pdf, 1), QString()) << c.name;
    }
}

TEST(InvoicePdf, LongDocumentsBreakPagesAndLoseNoLine)
{
    for (bool payer : {true, false}) {
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        if (!payer) {
            f.dodavatel.platce_DPH = platce::ne;
            f.dodavatel.DIC.clear();
        }
        f.polozky.clear();
        QStringList needles;
        for (int i = 1; i <= 120; ++i) {
            QString popis = QStringLiteral("Položka%1 sazenice").arg(i, 3, 10, QLatin1Char('0'));
            if (i % 10 == 0)
                popis += QStringLiteral(" s dlouhým popisem, který se musí zalomit do více řádků, aby se vešel do sloupce popisu položky%1konec").arg(i)
                         + QStringLiteral("\nDruhý řádek%1 popisu").arg(i);
            f.Pridat_polozku(Tpolozka(popis, Quantity(1), "ks", M("100"), payer ? M("21") : M("0"), Ttyp_ceny::bez_dane,
                                      Ttyp_polozky::standardni));
            needles << QStringLiteral("Položka%1").arg(i, 3, 10, QLatin1Char('0'));
            if (i % 10 == 0)
                needles << QStringLiteral("položky%1konec").arg(i) << QStringLiteral("řádek%1").arg(i);
        }
        // A description taller than a page and a long closing note.
        QStringList tall, note;
        for (int i = 1; i <= 90; ++i) {
            tall << QStringLiteral("vysoký%1").arg(i);
            note << QStringLiteral("poznámka%1").arg(i);
        }
        f.Pridat_polozku(Tpolozka(tall.join(u'\n'), Quantity(1), "", M("1"), payer ? M("21") : M("0"),
                                  Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
        f.poznamka_na_konci = note.join(u'\n');
        needles += tall;
        needles += note;

        const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
        const int pages = test::pdfPages(pdf);
        EXPECT_GE(pages, payer ? 4 : 5);
        const QString text = test::pdfText(pdf);
        const std::string where = payer ? "payer" : "non-payer";
        expectAll(text, needles, where);
        for (int p = 1; p <= pages; ++p)
            EXPECT_TRUE(text.contains(QStringLiteral("Strana %1/%2").arg(p).arg(pages))) << where << p;
        EXPECT_EQ(text.count(s.tr("cs", "continued on next page")), pages - 1) << where;
        EXPECT_EQ(text.count(s.tr("cs", "standard invoice VAT payer") + " "), payer ? pages : 0);
    }
}

TEST(InvoicePdf, BrokenPicturesAreLeftOut)
{
    Doc s;
    test::writeFile(s.dir.path(), "logo.png", "this is no picture");
    s.k.nastaveni.logo = s.dir.filePath("logo.png");
    s.k.nastaveni.podpis = s.dir.filePath("missing.png");
    const QByteArray pdf = Vykreslit_PDF_faktury(test::addInvoice(*s.r), s.k, false);
    EXPECT_EQ(test::pdfPages(pdf), 1);
    EXPECT_TRUE(test::pdfText(pdf).contains("Výsadba keřů"));
}

TEST(InvoicePdf, PictureScaling)
{
    const struct {
        QSize size;
        qreal h, w, expectW, expectH;
    } cases[] = {{{1000, 100}, 75, 268, 268, 26.8}, {{50, 40}, 75, 268, 50, 40}, {{300, 150}, 75, 300, 150, 75},
                 {{100, 300}, 75, 268, 25, 75}};
    for (const auto& c : cases) {
        const QSizeF got = Velikost_obrazku(c.size, c.h, c.w);
        EXPECT_NEAR(got.width(), c.expectW, 1e-9);
        EXPECT_NEAR(got.height(), c.expectH, 1e-9);
    }
}

TEST(InvoicePdf, FileNamesAndKeepingAnExistingFile)
{
    Doc s;
    test::addInvoice(*s.r, Ttyp_dokladu::bezna, "FA/2025:1");
    auto made = Vytvorit_PDF(s.k, "FA/2025:1", true, false, false);
    ASSERT_TRUE(made.ok()) << made.error().toStdString();
    EXPECT_EQ(QFileInfo(made.value()).absolutePath(), QDir(s.dir.filePath("customer invoices")).absolutePath());
    EXPECT_TRUE(QFileInfo(made.value()).fileName().startsWith("faktura_FA"));
    auto note = Vytvorit_PDF(s.k, "FA/2025:1", true, false, true);
    ASSERT_TRUE(note.ok());
    EXPECT_TRUE(note.value().contains("/delivery notes/dodaci_list_"));

    QFile file(made.value());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    ASSERT_TRUE(Vytvorit_PDF(s.k, "FA/2025:1", false, false, false).ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kept");
    EXPECT_FALSE(Vytvorit_PDF(s.k, "unknown", true, false, false).ok());
}

TEST(InvoicePdf, UnwritableFileAsksForRetry)
{
    for (bool retry : {false, true}) {
        Doc s;
        test::addInvoice(*s.r);
        const QString path = Cesta_PDF_faktury(s.k.slozka_firmy, "2025001", false);
        ASSERT_TRUE(QDir().mkpath(path + "/blocked"));  // a folder where the file should be
        QStringList questions;
        s.k.osloveni = [](const QString& t) { return t + " [formal]"; };
        s.k.zeptat_se = [&](const QString& title, const QString& question) {
            EXPECT_EQ(title, "Uložení PDF");
            questions << question;
            if (retry)
                QDir(path).removeRecursively();  // the user closed the viewer
            return retry;
        };
        auto made = Vytvorit_PDF(s.k, "2025001", true, true, false);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], "Nepodařilo se uložit PDF faktury číslo 2025001, chybou může být, že máš otevřenu "
                                "starší verzi. Přeješ si zkusit uložení znovu? [formal]");
        EXPECT_EQ(made.ok(), retry);
        EXPECT_EQ(QFileInfo(path).isFile(), retry);
        if (!retry) {
            EXPECT_FALSE(made.error().isEmpty());
        }
    }
}

TEST(ReceiptPdf, BothDirectionsAndLanguages)
{
    for (const char* lang : {"cs", "en"}) {
        for (bool income : {true, false}) {
            Doc s;
            Tfaktura& f = test::addInvoice(*s.r, Ttyp_dokladu::bezna, "2025001", QString::fromLatin1(lang));
            f.forma_uhrady = QStringLiteral("cash");
            f.zaokrouhleni = M("1");
            if (!income)
                f.smer = Tsmer::prichozi;
            Parametry_pokladniho_dokladu p;
            p.moje_firma = income ? f.dodavatel : f.odberatel;
            p.format_cisla = QStringLiteral("PD{R}{PPPP}");
            p.ted = DateTime::fromQDate(QDate(2025, 4, 2));
            auto receipt = Vystavit_pokladni_doklad(*s.r, f, p);
            ASSERT_TRUE(receipt.ok());
            const Tpokladni_doklad& d = *receipt.value();
            auto made = Vytvorit_PDF_pokladniho_dokladu(d, s.k);
            ASSERT_TRUE(made.ok());
            EXPECT_TRUE(made.value().endsWith(income ? "in cash receipts/prijmovy_pokladni_doklad_" + d.cislo + ".pdf"
                                                     : "ex cash receipts/vydajovy_pokladni_doklad_" + d.cislo + ".pdf"));
            QFile file(made.value());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = test::pdfText(file.readAll());
            const QString L = QString::fromLatin1(lang);
            const Tjazyk& jazyk = *s.r->Najit_jazyk(L);
            const QString words = L == "cs" ? Castka_slovy_cesky(d.castka) : Castka_slovy_anglicky(d.castka);
            QStringList needles{s.tr(L, income ? "in cash receipt" : "ex cash receipt"), d.cislo,
                                s.tr(L, "cash receipt from date") + ": " + Datum_dokladu(d.datum_vystaveni, jazyk),
                                s.tr(L, income ? "received from" : "issued to") + ":", d.moje_firma.nazev,
                                d.partnerova_firma.nazev, s.tr(L, "company ID") + ":", d.moje_firma.IC,
                                s.tr(L, "tax ID") + ":", d.moje_firma.DIC, s.tr(L, "issued by") + ":",
                                s.tr(L, "received by") + ":", Castka_s_menou_na_text(d.castka, d.mena),
                                "===" + words + "===", d.ucel_platby, s.tr(L, "base"),
                                s.tr(L, "VAT") + " %"};
            needles += addressLines(d.moje_firma, *s.r, "cs", false);
            for (const auto& line : d.sazby)
                needles << Castka_na_text(line.zaklad, d.mena) << Castka_na_text(line.DPH, d.mena);
            expectAll(text, needles, std::string(lang) + (income ? " income" : " expense"));
        }
    }
}
