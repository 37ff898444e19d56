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
#include "support/scripted_interaction.h"
#include "store/demo_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace zel;
using zel::test::M;

namespace {

const QStringList kCzechRates{QStringLiteral("21"), QStringLiteral("12")};

// One rendering setup per test case: a fresh reference registry, a temporary directory that serves
// as the company folder, and a context built from both. r and dir are declared before k on
// purpose, because members are initialised in declaration order and k's initialiser reads *r and
// dir.path(). The directory and everything written into it are removed when the Doc goes out of
// scope.
struct Doc {
    std::unique_ptr<Registr> r = test::referenceRegistry();
    QTemporaryDir dir;
    // Tests adjust k after construction through its nastaveni, kurz, sazby_DPH_QR and interakce
    // members rather than through this initialiser.
    Kontext_PDF k{*r, dir.path() + u'/', {}, test::documentFonts(), kCzechRates, {}, nullptr};
    // Returns the registry's translation of an English key. The language is dereferenced without a
    // check, so only languages the reference registry holds ("cs", "en") may be passed.
    QString tr(const QString& lang, const char* key) const
    {
        return r->Najit_jazyk(lang)->Preklad(QString::fromUtf8(key));
    }
};

// Checks every needle rather than stopping at the first miss, because EXPECT_TRUE continues. Each
// needle is passed through test::oneBlank before it is searched for in text. A failure names the
// case and the missing needle.
void expectAll(const QString& text, const QStringList& needles, const std::string& where)
{
    for (const QString& n : needles)
        EXPECT_TRUE(text.contains(test::oneBlank(n))) << where << ": missing \"" << n.toStdString() << "\"";
}

// The fixture's supplier made a non-payer.
void notAPayer(Tfaktura& f)
{
    // The tax ID is cleared together with the payer flag, so the document has no DIC left to
    // print.
    f.dodavatel.platce_DPH = Tplatce_DPH::ne;
    f.dodavatel.DIC.clear();
}

// The formatted address separates its lines with '\r'. Splitting it makes each line a needle of
// its own, so the check does not depend on how the layout places the lines relative to each other.
QStringList addressLines(const Tfirma& f, const Registr& r, const QString& lang, bool country)
{
    return Adresa_firmy(f, country, lang, r).split(u'\r');
}

} // namespace

TEST(InvoicePdf, EveryTypeAndLanguageShowsWhatTheLayoutPrints)
{
    // Pairs each document type with the translation key of its title. A cancellation is expected
    // to carry the same title as a standard invoice.
    const struct {
        Ttyp_dokladu typ;
        const char* title; // key of a payer's title
    } types[] = {{Ttyp_dokladu::bezna, "standard invoice VAT payer"},
                 {Ttyp_dokladu::proforma, "proforma"},
                 {Ttyp_dokladu::zalohova, "down payment"},
                 {Ttyp_dokladu::storno, "standard invoice VAT payer"},
                 {Ttyp_dokladu::opravny_doklad, "correction of invoice"}};
    for (const char* lang : {"cs", "en"}) {
        for (const auto& t : types) {
            // A fresh Doc for every language and type, so settings and invoices from one case
            // cannot leak into the next.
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
            // dynamic_cast yields null for types without these fields, so only cancellations get a
            // cancelled number and only corrections get a corrected number and a reason.
            if (auto* st = dynamic_cast<Tstorno*>(&f))
                st->storno = QStringLiteral("FV2025-03");
            if (auto* op = dynamic_cast<Topravny*>(&f)) {
                op->oprava = QStringLiteral("FV2025-04");
                op->duvod_opravy = QStringLiteral("Chybně uvedené množství");
            }
            const std::string where = std::string(lang) + " " + Externi_nazev(t.typ).toStdString();
            // false asks for the invoice itself; the delivery-note test below passes true.
            const QString text = test::pdfText(Vykreslit_PDF_faktury(f, s.k, false));
            const QString L = QString::fromLatin1(lang);
            const Tjazyk& jazyk = *s.r->Najit_jazyk(L);
            // The recapitulation supplies the total, which is printed with its currency and is
            // otherwise not known in advance.
            const Rekapitulace rk = Rekapitulace_dokladu(f, *s.r, Ucel_rekapitulace::pdf);
            // The item figures trace the fixture's two lines: 3 hod × 450,00 = 1 350,00, plus 21 %
            // VAT 283,50, gives 1 633,50; 2 ks × 129,90 = 259,80, plus 12 % VAT 31,18 (31,176
            // rounded), gives 290,98.
            QStringList needles{s.tr(L, t.title),
                                f.cislo,
                                s.tr(L, "order number") + ": OBJ-77",
                                s.tr(L, "supplier"),
                                s.tr(L, "customer"),
                                f.dodavatel.nazev,
                                f.odberatel.nazev,
                                s.tr(L, "company ID") + ":",
                                f.dodavatel.IC,
                                f.odberatel.IC,
                                s.tr(L, "tax ID") + ":",
                                f.dodavatel.DIC,
                                f.odberatel.DIC,
                                s.tr(L, "VAT payer"),
                                s.tr(L, "email") + ": fakturace@lipa.cz",
                                s.tr(L, "phone") + ": +420 602 123 456",
                                s.tr(L, "invoice date") + ": " + Datum_dokladu(f.datum_vystaveni, jazyk),
                                s.tr(L, "time of supply") + ": " + Datum_dokladu(f.DUZP, jazyk),
                                s.tr(L, "due date") + ": " + Datum_dokladu(f.datum_splatnosti, jazyk),
                                s.tr(L, "form of payment") + ": " + s.tr(L, "bank transfer"),
                                s.tr(L, "account number") + ": 19-2000145399/0800",
                                s.tr(L, "variable symbol") + ": " + f.VS,
                                s.tr(L, "constant symbol") + ": 0308",
                                s.tr(L, "quantity"),
                                s.tr(L, "unit price"),
                                s.tr(L, "VAT") + " %",
                                s.tr(L, "VAT base"),
                                s.tr(L, "price"),
                                "Výsadba keřů",
                                "3 hod",
                                "450,00",
                                "1 350,00",
                                "1 633,50",
                                "Substrát zahradní",
                                "2 ks",
                                "129,90",
                                "259,80",
                                "290,98",
                                s.tr(L, "base"),
                                s.tr(L, "total"),
                                Castka_s_menou_na_text(rk.celkem, f.mena),
                                "283,50",
                                "31,18",
                                "Děkujeme za objednávku.",
                                "Zboží zůstává do zaplacení majetkem dodavatele.",
                                s.tr(L, "document issued by") + ": Jana Lípová",
                                "Zelvarinka",
                                "QR Platba+F"};
            // Addresses are checked without the country line for both parties.
            needles += addressLines(f.dodavatel, *s.r, L, false);
            needles += addressLines(f.odberatel, *s.r, L, false);
            // Proforma and down-payment documents must state that they are no tax receipt. The
            // registration note is required only on the other Czech documents; English ones are
            // not checked for it.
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
            // A one-page document carries no "page 1/N" footer.
            EXPECT_FALSE(text.contains(s.tr(L, "page") + " 1/")) << where;
        }
    }
}

TEST(InvoicePdf, DeliveryNoteWithAndWithoutPrices)
{
    // Runs once without and once with prices on the delivery note, toggled through the setting.
    for (bool prices : {false, true}) {
        Doc s;
        s.k.nastaveni.zobrazit_ceny_na_dodacim_listu = prices;
        Tfaktura& f = test::addInvoice(*s.r);
        const QString text = test::pdfText(Vykreslit_PDF_faktury(f, s.k, true));
        expectAll(text,
                  {s.tr("cs", "delivery note"), s.tr("cs", "to the invoice") + " 2025001", "Výsadba keřů", "3 hod",
                   "Substrát zahradní", "2 ks", s.tr("cs", "quantity")},
                  prices ? "with prices" : "without prices");
        // The gross amount of the first item appears exactly when prices are switched on.
        EXPECT_EQ(text.contains("1 633,50"), prices);
        // Payment captions and the QR code never appear on a delivery note, whatever the price
        // setting.
        EXPECT_FALSE(text.contains(s.tr("cs", "form of payment")));
        EXPECT_FALSE(text.contains(s.tr("cs", "due date")));
        EXPECT_FALSE(text.contains("QR Platba+F"));
    }
}

// Postal codes typed without their blank (the company editor takes digits
// only, ARES gives a number) print as the post writes them, before the town
// and without a comma.
TEST(InvoicePdf, PostalCodesPrintAsThePostWritesThem)
{
    Doc s;
    Tfaktura& f = test::addInvoice(*s.r);
    // Both codes are stored as bare digits, as the company editor or ARES supplies them.
    f.dodavatel.PSC = QStringLiteral("60200");
    f.odberatel.PSC = QStringLiteral("77900");
    const QString text = test::pdfText(Vykreslit_PDF_faktury(f, s.k, false));
    expectAll(text, {"602 00 Brno", "779 00 Olomouc"}, "postal codes");
    // Neither the raw digits nor a form with a comma after the code may appear anywhere in the
    // text.
    for (const char* spatne : {"60200", "77900", "602 00, Brno", "779 00, Olomouc"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(spatne))) << spatne;
    // Formatting affects only the printed text; the stored postal code keeps its bare digits.
    EXPECT_EQ(f.dodavatel.PSC, QStringLiteral("60200"));
}

TEST(InvoicePdf, ForeignCurrencyConvertsAtTheRateOfTheTaxableSupply)
{
    // The tax arises on the taxable-supply date, so its rate converts the
    // recapitulation to crowns and goes into the QR code; a document without
    // that date takes the issue date's rate.
    const struct {
        // duzp is the taxable-supply date, or invalid for a document without one. rate is the
        // exchange rate the crown figures are computed with. fx is the rate as it must appear in
        // the QR code.
        QDate duzp;
        const char* rate;
        const char* fx;
    } cases[] = {{QDate(2025, 3, 16), "25.00", "25.00"}, {QDate(), "26.0050", "26.01"}};
    for (const auto& c : cases) {
        Doc s;
        // The callback asserts it is only asked for euros and returns nothing for any other day,
        // so a lookup on the wrong date leaves the crown figures missing and the needles fail.
        s.k.kurz = [](const QString& kod, const QDate& day) -> std::optional<Money> {
            EXPECT_EQ(kod, "EUR");
            if (day == QDate(2025, 3, 16))
                return M("25.00");
            if (day == QDate(2025, 3, 17))
                return M("26.005");
            return std::nullopt;
        };
        Tfaktura& f = test::addInvoice(*s.r, Ttyp_dokladu::bezna, "2025001", "en");
        f.mena = s.r->Najit_menu(QStringLiteral("EUR"));
        f.BIC = QStringLiteral("GIBACZPX");
        // A default DateTime stands for an absent taxable-supply date.
        f.DUZP = c.duzp.isValid() ? DateTime::fromQDate(c.duzp) : DateTime();
        const std::string where = c.duzp.isValid() ? "with DUZP" : "without DUZP";
        const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
        const QString text = test::pdfText(pdf);
        const Rekapitulace rk = Rekapitulace_dokladu(f, *s.r, Ucel_rekapitulace::pdf);
        // The crown base and VAT are each the euro figure times the rate, multiplied exactly and
        // then rounded to two decimals. The crown total is the sum of the two rounded values.
        const Money base = R2(Exact(rk.zaklad) * Exact(M(c.rate)));
        const Money vat = R2(Exact(rk.DPH) * Exact(M(c.rate)));
        // 1 609.80 EUR base and 314.68 EUR VAT at 25.00: 40 245.00 + 7 867.00 = 48 112.00 Kč.
        expectAll(text,
                  {"IBAN: " + IBAN_faktury(f, *s.r), "BIC: GIBACZPX", Castka_s_menou_na_text(rk.celkem, f.mena),
                   s.tr("en", "total") + " (Kč) " + Castka_na_text(base) + " " + Castka_na_text(vat) + " "
                       + Castka_s_menou_na_text(base + vat)},
                  where);
        const QString code = test::qrCodesOnPage(pdf, 1);
        // "%2A" is the percent-encoded '*', the form the asterisks take inside the part of the
        // payload that holds the FX field.
        EXPECT_TRUE(code.contains(QStringLiteral("%2AFX:") + c.fx + "%2A")) << where << " " << code.toStdString();
        // The scanned code must equal the payload builder's output character for character, not
        // just contain the rate.
        EXPECT_EQ(code, QR_platba_dokladu(f, s.k).data) << where;
    }
}

namespace {

// The figures of a printed VAT recapitulation as pdftotext reads them back.
struct Printed_recapitulation {
    // One row of the printed table: its text label and its three amounts as they were read back.
    struct Line {
        QString label; // the rate, "Celkem", "Celkem (Kč)", "(Kč)"
        Money base, vat, price;
    };
    std::optional<Money> to_pay; // the amount printed above it
    QList<Line> lines;
};

// Finds the line equal to header after oneBlank. It then walks up to the nearest line holding only
// an amount with a currency, which becomes to_pay. Next it reads rows below the header while they
// match three amounts, skipping blank lines and stopping at the first row that does not match. If
// the header is missing, both parts stay empty and the caller's assertions fail.
Printed_recapitulation readRecapitulation(const QStringList& pageLines, const QString& header)
{
    // The printed amount format: an optional minus, groups of three digits separated by a blank, a
    // comma and two decimals, e.g. "-1 633,50" or "31,18".
    static const QString amount = QStringLiteral("(-?\\d{1,3}(?: \\d{3})*,\\d{2})");
    // A row is a label followed by three amounts, with at least two blanks before each, and an
    // optional trailing currency sign. The label is matched lazily, so a label with single blanks
    // such as "Celkem (Kč)" stays whole.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\S.*?)\\s{2,}%1\\s{2,}%1\\s{2,}%1(?: (?:Kč|€))?\\s*$").arg(amount));
    // Matches a line holding nothing but one amount and its currency sign, e.g. "1 924,48 Kč".
    static const QRegularExpression alone(QStringLiteral("^\\s*%1 (?:Kč|€)\\s*$").arg(amount));
    Printed_recapitulation out;
    const auto at =
        std::find_if(pageLines.begin(), pageLines.end(), [&](const QString& l) { return test::oneBlank(l) == header; });
    if (at == pageLines.end())
        return out;
    // it is decremented before it is read, so the header line itself is never tested. The walk
    // ends at the first line if no amount is found above it.
    for (auto it = at; it != pageLines.begin();) {
        const auto m = alone.match(*--it);
        if (m.hasMatch()) {
            out.to_pay = Text_na_castku(m.captured(1));
            break;
        }
    }
    // Starts just below the header. The first non-blank line that is not a three-amount row ends
    // the table.
    for (auto it = at + 1; it != pageLines.end(); ++it) {
        if (it->trimmed().isEmpty())
            continue;
        const auto m = line.match(*it);
        if (!m.hasMatch())
            break;
        out.lines.append({m.captured(1), Text_na_castku(m.captured(2)), Text_na_castku(m.captured(3)),
                          Text_na_castku(m.captured(4))});
    }
    return out;
}

} // namespace

TEST(InvoicePdf, PrintedRecapitulationAddsUpOnEveryGeneratedDocument)
{
    // A generated company's issued documents, read back as printed: on every
    // line base + VAT = price, the total line is the sum of the lines, and the
    // lines (with the rounding line) make the amount to pay.
    Doc s;
    // Each rate depends on the day: 24.5 plus dayOfYear × 37 of Money's smallest units. Documents
    // dated on different days therefore get different rates, and every date yields some rate.
    s.k.kurz = [](const QString&, const QDate& day) -> std::optional<Money> {
        return M("24.5") + Money::fromUnits(day.dayOfYear() * 37);
    };
    // A fixed seed makes the 50 generated invoices and 12 partners the same on every run, so a
    // failure reproduces.
    Parametry_dema p;
    p.faktury = 50;
    p.partneri = 12;
    p.seed = 5;
    Vygenerovat_demo(*s.r, p);
    int documents = 0, rounded = 0, crowns = 0;
    for (const auto& f : s.r->faktury()) {
        // Only outgoing documents are rendered and checked.
        if (f->smer != Tsmer::odchozi)
            continue;
        const QString L = f->jazyk;
        // The header is rebuilt from the document's own language, exactly as the table prints it.
        const QString header = s.tr(L, "VAT") + " % " + s.tr(L, "base") + " " + s.tr(L, "VAT") + " " + s.tr(L, "price");
        const QString total = s.tr(L, "total");
        const Printed_recapitulation pr =
            readRecapitulation(test::pdfLines(Vykreslit_PDF_faktury(*f, s.k, false)), header);
        const std::string where = f->cislo.toStdString() + " " + Externi_nazev(f->typ).toStdString();
        // ASSERT ends the test at the first document without a readable table, since the sums
        // below would be meaningless.
        ASSERT_TRUE(pr.to_pay) << where;
        ASSERT_FALSE(pr.lines.isEmpty()) << where;
        Money base, vat, price;
        int rates = 0;
        // Every row must satisfy base + VAT = price. Rows whose label contains "(Kč)" are only
        // counted. The total row is compared with the sums accumulated from the rate rows above
        // it, so it must come after them. Any other row is a rate row and is added to the sums.
        for (const auto& l : pr.lines) {
            EXPECT_EQ(l.base + l.vat, l.price) << where << " " << l.label.toStdString();
            if (l.label.contains(QStringLiteral("(Kč)"))) {
                ++crowns;
            } else if (l.label == total) {
                EXPECT_EQ(l.base, base) << where;
                EXPECT_EQ(l.vat, vat) << where;
                EXPECT_EQ(l.price, price) << where;
            } else {
                ++rates;
                base += l.base;
                vat += l.vat;
                price += l.price;
            }
        }
        // The rate rows must add up to the amount printed above the table.
        EXPECT_EQ(price, *pr.to_pay) << where;
        EXPECT_GT(rates, 0) << where;
        // A bool adds 1 when the document's recapitulation has a non-zero rounding.
        rounded += !Rekapitulace_dokladu(*f, *s.r, Ucel_rekapitulace::pdf).zaokrouhleni.isZero();
        ++documents;
    }
    // The generator must have produced enough documents to cover both special cases: at least one
    // rounding and at least one euro document.
    EXPECT_GT(documents, 30);
    EXPECT_GT(rounded, 0) << "a document with a rounding line";
    EXPECT_GT(crowns, 0) << "a document in euros";

    // Its cash receipts state lines that make their amount.
    int receipts = 0;
    for (const auto& d : s.r->pokladni_doklady()) {
        const QStringList lines = test::pdfLines(Vykreslit_PDF_pokladniho_dokladu(*d, s.k));
        // A receipt rate row is a whole number followed by two amounts, each separated by at least
        // two blanks. The two amounts are taken as base and VAT.
        static const QRegularExpression line(QStringLiteral(
            "^\\s*(\\d+)\\s{2,}(-?\\d{1,3}(?: \\d{3})*,\\d{2})\\s{2,}(-?\\d{1,3}(?: \\d{3})*,\\d{2})\\s*$"));
        Money sum;
        int n = 0;
        for (const QString& l : lines) {
            const auto m = line.match(l);
            if (m.hasMatch()) {
                sum += Text_na_castku(m.captured(2)) + Text_na_castku(m.captured(3));
                ++n;
            }
        }
        // Exactly one printed row per rate stored on the receipt.
        EXPECT_EQ(n, static_cast<int>(d->sazby.size())) << d->cislo.toStdString();
        // The sum of the printed rows, written with its currency, must appear in the receipt text
        // and must equal the stored amount.
        EXPECT_TRUE(test::oneBlank(lines.join(u' ')).contains(Castka_s_menou_na_text(sum, d->mena)))
            << d->cislo.toStdString();
        EXPECT_EQ(sum, d->castka) << d->cislo.toStdString();
        ++receipts;
    }
    EXPECT_GT(receipts, 0);
}

TEST(InvoicePdf, UnitPriceColumnOfAPayerIsWithoutVat)
{
    // An item entered with VAT shows its unit price without VAT on a payer's
    // document, like the items entered without it; a non-payer's column shows
    // the prices as entered.
    for (bool payer : {true, false}) {
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        if (!payer)
            notAPayer(f);
        // For a payer, 121 entered with 21 % VAT gives a unit price of 100,00 without VAT; two
        // units make a base of 200,00, VAT of 42,00 and 242,00 in total. For a non-payer, 121 is
        // entered without VAT at 0 %, and 2 × 121,00 is 242,00 with no VAT columns.
        f.Pridat_polozku(Tpolozka("Hnojivo", Quantity(2), "kg", M("121"), payer ? M("21") : M("0"),
                                  payer ? Ttyp_ceny::s_dani : Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
        QString row;
        // Keeps the last text line that mentions the item, normalised with oneBlank.
        for (const QString& l : test::pdfLines(Vykreslit_PDF_faktury(f, s.k, false)))
            if (l.contains(QStringLiteral("Hnojivo")))
                row = test::oneBlank(l);
        EXPECT_EQ(row, payer ? "Hnojivo 2 kg 100,00 21 200,00 242,00" : "Hnojivo 2 kg 121,00 242,00") << payer;
    }
}

TEST(InvoicePdf, LayoutOffsets)
{
    // Positions as a reader's tools measure them, in content coordinates
    // (30 pt from the page's top-left corner).
    const Platno_PDF measure(test::documentFonts(), {}, {});
    const qreal line9 = measure.Vyska_radku(measure.Bezne(9));
    // Returns the top of the first word equal to text, shifted by 30 pt into content coordinates.
    // A missing word records a failure and yields 0.
    auto top = [](const QList<test::Pdf_word>& words, const QString& text) {
        for (const auto& w : words)
            if (w.text == text)
                return w.yMin - 30;
        ADD_FAILURE() << "no word " << text.toStdString();
        return 0.0;
    };
    {
        // The item table starts 40 pt under the bank-name line (a foreign customer, a BIC).
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        notAPayer(f);
        f.odberatel.zeme = QStringLiteral("Slovenská republika");
        f.BIC = QStringLiteral("GIBACZPX");
        const auto words = test::pdfWords(Vykreslit_PDF_faktury(f, s.k, false));
        // The gap is one 9 pt line plus 40 pt. The case is set up for a non-payer with a foreign
        // customer and a BIC.
        EXPECT_NEAR(top(words, s.tr("cs", "quantity")) - top(words, QStringLiteral("Název")), line9 + 40, 0.05);
    }
    {
        // A party without identifier lines ends 15 pt above its address's end:
        // the contact lines start 25 below that, 10 under the last address line.
        Doc s;
        s.k.nastaveni.email = QStringLiteral("fakturace@lipa.cz");
        Tfaktura& f = test::addInvoice(*s.r);
        notAPayer(f);
        // A four-line customer name with no IČ or DIČ, to test the party block without identifier
        // lines.
        f.odberatel.nazev = QStringLiteral("Sdružení\nzahrádkářů\nv Olomouci\na okolí");
        f.odberatel.IC.clear();
        f.odberatel.DIC.clear();
        const auto words = test::pdfWords(Vykreslit_PDF_faktury(f, s.k, false));
        // The e-mail line must start one 9 pt line plus 10 pt below the top of the customer's town
        // line.
        EXPECT_NEAR(top(words, QStringLiteral("E-mail:")) - top(words, QStringLiteral("Olomouc")), line9 + 10, 0.05);
    }
    {
        // A non-payer's delivery note without prices keeps the non-payer's columns: quantity at 335.
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        notAPayer(f);
        // true renders the delivery note. The fixture's default settings leave prices off, as the
        // missing price header below confirms.
        const auto words = test::pdfWords(Vykreslit_PDF_faktury(f, s.k, true));
        for (const auto& w : words) {
            if (w.text == s.tr("cs", "quantity")) {
                // The quantity header's right edge sits at x = 335 in content coordinates.
                EXPECT_NEAR(w.xMax - 30, 335, 0.05);
            }
        }
        EXPECT_FALSE(
            std::any_of(words.begin(), words.end(), [&](const auto& w) { return w.text == s.tr("cs", "price"); }));
    }
}

TEST(InvoicePdf, FontsAreEmbedded)
{
    Doc s;
    // The fixture invoice is added and rendered in one expression; only the font list is kept.
    const QStringList fonts = test::pdfFonts(Vykreslit_PDF_faktury(test::addInvoice(*s.r), s.k, false));
    bool regular = false, semibold = false;
    for (const QString& line : fonts) {
        // Columns are counted from the end because font names and types may contain blanks. In
        // pdffonts output the fifth column from the end is "emb".
        const QStringList cols = line.simplified().split(u' ');
        ASSERT_GE(cols.size(), 5);
        EXPECT_EQ(cols[cols.size() - 5], "yes") << line.toStdString(); // emb
        // The regular face may be listed under its bare family name or with a "-Regular" suffix;
        // either counts.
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
    // A description with a diacritic and an asterisk, so the payload must carry both through to
    // the scanned code.
    f.popis = QStringLiteral("Oprava č. 5 * servis");
    const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
    const QR_platba expected = QR_platba_dokladu(f, s.k);
    // The payload must be valid; otherwise no code would be printed and the comparison would prove
    // nothing.
    ASSERT_TRUE(expected.platna);
    EXPECT_EQ(test::qrCodesOnPage(pdf, 1), expected.data);
    // An empty image list means the code is drawn as vector content.
    EXPECT_EQ(test::pdfImages(pdf), QStringList()) << "the code is no image, let alone a JPEG";
}

TEST(InvoicePdf, LongestPayloadScansAt150Dpi)
{
    // Every optional field of the payload at its length limit: the symbol is
    // at its largest and its modules at their smallest, and a 150 dpi
    // rendering still reads back as exactly the payload.
    Doc s;
    // A third rate, so the QR payload gets a field for the 10 % rate (TB2/T2).
    s.k.sazby_DPH_QR = {QStringLiteral("21"), QStringLiteral("12"), QStringLiteral("10")};
    // A fixed rate of 25.125 for every day; the payload must carry it rounded to two decimals,
    // FX:25.13.
    s.k.kurz = [](const QString&, const QDate&) -> std::optional<Money> { return M("25.125"); };
    const QString number = QStringLiteral("OD-2025/00000000000000000000000000000001"); // 40 characters
    Tfaktura& f = test::addInvoice(*s.r, Ttyp_dokladu::opravny_doklad, number);
    static_cast<Topravny&>(f).oprava = QStringLiteral("FV2025-04");
    f.VS = QStringLiteral("9876543210");
    f.mena = s.r->Najit_menu(QStringLiteral("EUR"));
    f.cislo_objednavky = QStringLiteral("objednavka-2025/0042");
    f.popis = QStringLiteral("oprava fakturace za dodavku a vysadbu zelene v arealu");
    f.dodavatel.DIC = QStringLiteral("CZ699001234567");
    f.odberatel.DIC = QStringLiteral("CZ685102345678");
    f.polozky.clear();
    // Bases of 4 000 000 at 21 %, 2 000 000 at 12 %, 1 000 000 at 10 % and 500 000 at 0 %, plus
    // 123 456.78 as base only. With VAT this gives 4 840 000 + 2 240 000 + 1 100 000 + 500 000 +
    // 123 456.78; subtracting the 121 000 advance yields AM:8682456.78.
    for (const auto& [price, rate, typ] : {std::tuple{"4000000", "21", Ttyp_ceny::bez_dane},
                                           {"2000000", "12", Ttyp_ceny::bez_dane},
                                           {"1000000", "10", Ttyp_ceny::bez_dane},
                                           {"500000", "0", Ttyp_ceny::bez_dane},
                                           {"123456.78", "21", Ttyp_ceny::jen_zaklad}})
        f.Pridat_polozku(Tpolozka("Dodávka", Quantity(1), "", M(price), M(rate), typ, Ttyp_polozky::standardni));
    // The advance names the corrected document's number in bezna, which links the deduction item
    // to an existing down payment.
    auto& advance = static_cast<Tzalohova&>(test::addInvoice(*s.r, Ttyp_dokladu::zalohova, "Z1"));
    advance.bezna = number;
    f.Pridat_polozku(Tpolozka("Odpočet zálohy Z1", Quantity(1), "", M("-121000"), M("21"), Ttyp_ceny::s_dani,
                              Ttyp_polozky::odpocet));

    const QR_platba expected = QR_platba_dokladu(f, s.k);
    ASSERT_TRUE(expected.platna) << expected.duvod.toStdString();
    // The MSG field shows the description cut short, and the 10 % rate carries TB2 1 000 000 with
    // T2 100 000.
    for (const char* field :
         {"*AM:8682456.78*", "*X-VS:9876543210*", "%2AID:OD-2025/00000000000000000000000000000001%2A",
          "%2AON:objednavka-2025/0042%2A", "%2AMSG:oprava fakturace za dodavku a vysadbu ze%2A", "%2ATP:2%2A",
          "%2ATD:1%2A", "%2ASA:1%2A", "%2AVII:CZ699001234567%2A", "%2AVIR:CZ685102345678%2A",
          "%2ATB2:1000000.00%2AT2:100000.00%2A", "%2ANTB:500000.00%2A", "%2AFX:25.13%2A"})
        EXPECT_TRUE(expected.data.contains(QLatin1String(field))) << field << " in " << expected.data.toStdString();
    const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
    // Scans the last page.
    EXPECT_EQ(test::qrCodesOnPage(pdf, test::pdfPages(pdf)), expected.data);
    EXPECT_EQ(test::pdfImages(pdf), QStringList());
}

TEST(InvoicePdf, QrCodeOnlyWhenItMayAndCan)
{
    const struct {
        const char* name;
        // Each case applies its change to the invoice or to the context before rendering.
        std::function<void(Tfaktura&, Kontext_PDF&)> change;
    } cases[] = {
        {"switch off", [](Tfaktura&, Kontext_PDF& k) { k.nastaveni.zobrazit_QR_kod = false; }},
        {"foreign customer",
         [](Tfaktura& f, Kontext_PDF&) { f.odberatel.zeme = QStringLiteral("Slovenská republika"); }},
        {"cash, no account", [](Tfaktura& f, Kontext_PDF&) { f.forma_uhrady = Tforma_uhrady::hotovost; }},
        {"unknown form, no account",
         [](Tfaktura& f, Kontext_PDF&) { f.forma_uhrady = Tforma_uhrady_dokladu::Z_nazvu(QStringLiteral("šekem")); }},
    };
    for (const auto& c : cases) {
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        c.change(f, s.k);
        const QByteArray pdf = Vykreslit_PDF_faktury(f, s.k, false);
        // Neither the caption nor any scannable code may appear on page 1.
        EXPECT_FALSE(test::pdfText(pdf).contains("QR Platba+F")) << c.name;
        EXPECT_EQ(test::qrCodesOnPage(pdf, 1), QString()) << c.name;
    }
}

TEST(InvoicePdf, LongDocumentsBreakPagesAndLoseNoLine)
{
    for (bool payer : {true, false}) {
        Doc s;
        Tfaktura& f = test::addInvoice(*s.r);
        if (!payer)
            notAPayer(f);
        f.polozky.clear();
        QStringList needles;
        for (int i = 1; i <= 120; ++i) {
            // Three-digit zero padding keeps the needles distinct: unpadded, "Položka1" would also
            // be found inside "Položka10".
            QString popis = QStringLiteral("Položka%1 sazenice").arg(i, 3, 10, QLatin1Char('0'));
            // Every tenth item gets a description long enough to wrap, plus an explicit second
            // line, and both line ends are checked.
            if (i % 10 == 0)
                popis += QStringLiteral(" s dlouhým popisem, který se musí zalomit do více řádků, aby se vešel do "
                                        "sloupce popisu položky%1konec")
                             .arg(i)
                         + QStringLiteral("\nDruhý řádek%1 popisu").arg(i);
            f.Pridat_polozku(Tpolozka(popis, Quantity(1), "ks", M("100"), payer ? M("21") : M("0"), Ttyp_ceny::bez_dane,
                                      Ttyp_polozky::standardni));
            needles << QStringLiteral("Položka%1").arg(i, 3, 10, QLatin1Char('0'));
            if (i % 10 == 0)
                needles << QStringLiteral("položky%1konec").arg(i) << QStringLiteral("řádek%1").arg(i);
        }
        // A description taller than a page and a long closing note.
        QStringList tall, note;
        // Ninety lines per block: one item taller than a page, and a closing note that must also
        // continue across pages.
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
        // The expected minimum page count differs between payer and non-payer.
        EXPECT_GE(pages, payer ? 4 : 5);
        const QString text = test::pdfText(pdf);
        const std::string where = payer ? "payer" : "non-payer";
        expectAll(text, needles, where);
        for (int p = 1; p <= pages; ++p)
            EXPECT_TRUE(text.contains(QStringLiteral("Strana %1/%2").arg(p).arg(pages))) << where << p;
        // Every page but the last carries the continuation notice.
        EXPECT_EQ(text.count(s.tr("cs", "continued on next page")), pages - 1) << where;
        // A payer's title, with its trailing blank, must be repeated on every page. A non-payer's
        // document must never show the payer title.
        EXPECT_EQ(text.count(s.tr("cs", "standard invoice VAT payer") + " "), payer ? pages : 0);
    }
}

TEST(InvoicePdf, BrokenPicturesAreLeftOut)
{
    Doc s;
    // The logo file exists but holds text, while the signature file does not exist at all.
    test::writeFile(s.dir.path(), "logo.png", "this is no picture");
    s.k.nastaveni.logo = s.dir.filePath("logo.png");
    s.k.nastaveni.podpis = s.dir.filePath("missing.png");
    const QByteArray pdf = Vykreslit_PDF_faktury(test::addInvoice(*s.r), s.k, false);
    // Rendering still gives one page that contains the items, without either picture.
    EXPECT_EQ(test::pdfPages(pdf), 1);
    EXPECT_TRUE(test::pdfText(pdf).contains("Výsadba keřů"));
}

TEST(InvoicePdf, PictureScaling)
{
    // size is the picture in pixels, h and w are the limits, and expectW, expectH are the expected
    // result.
    const struct {
        QSize size;
        qreal h, w, expectW, expectH;
    } cases[] = {{{1000, 100}, 75, 268, 268, 26.8},
                 {{50, 40}, 75, 268, 50, 40},
                 {{300, 150}, 75, 300, 150, 75},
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
    // The number contains '/' and ':'. The file must still land in the "customer invoices" folder
    // under a name starting "faktura_FA".
    auto made = Vytvorit_PDF(s.k, "FA/2025:1", true, false, false);
    ASSERT_TRUE(made.ok()) << made.error().toStdString();
    EXPECT_EQ(QFileInfo(made.value()).absolutePath(), QDir(s.dir.filePath("customer invoices")).absolutePath());
    EXPECT_TRUE(QFileInfo(made.value()).fileName().startsWith("faktura_FA"));
    // true as the last argument requests the delivery note, which goes to its own folder with its
    // own prefix.
    auto note = Vytvorit_PDF(s.k, "FA/2025:1", true, false, true);
    ASSERT_TRUE(note.ok());
    EXPECT_TRUE(note.value().contains("/delivery notes/dodaci_list_"));

    // Overwrites the PDF with a marker. A call with the third argument false must then leave the
    // existing file untouched.
    QFile file(made.value());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    ASSERT_TRUE(Vytvorit_PDF(s.k, "FA/2025:1", false, false, false).ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kept");
    // An invoice number the registry does not hold yields an error, not a file.
    EXPECT_FALSE(Vytvorit_PDF(s.k, "unknown", true, false, false).ok());
}

TEST(InvoicePdf, UnwritableFileAsksForRetry)
{
    for (bool retry : {false, true}) {
        Doc s;
        test::addInvoice(*s.r);
        const QString path = Cesta_PDF_faktury(s.k.slozka_firmy, "2025001", false);
        // A directory created at the file's own path makes writing the PDF fail.
        ASSERT_TRUE(QDir().mkpath(path + "/blocked")); // a folder where the file should be
        QStringList questions;
        // The scripted user answers 0 to retry or 1 to give up. When retrying it first removes the
        // blocking directory, so the second attempt can write the file.
        test::Interakce_funkci user([&](const Zprava& z) {
            EXPECT_EQ(z.nazev_okna, "Uložení PDF");
            questions << z.text_zpravy;
            if (retry)
                QDir(path).removeRecursively(); // the user closed the viewer
            return retry ? 0 : 1;
        });
        // The address-form hook appends a marker, which shows that the question text passes
        // through it.
        user.Nastavit_osloveni([](const QString& t) { return t + " [formal]"; });
        s.k.interakce = &user;
        auto made = Vytvorit_PDF(s.k, "2025001", true, true, false);
        // Exactly one question is asked in both runs: one failure before a successful retry, or
        // one failure before giving up.
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], "Nepodařilo se uložit PDF faktury číslo 2025001, chybou může být, že máš otevřenu "
                                "starší verzi. Přeješ si zkusit uložení znovu? [formal]");
        EXPECT_EQ(made.ok(), retry);
        // The file exists only after a successful retry. Giving up also reports a non-empty error.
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
            f.forma_uhrady = Tforma_uhrady::hotovost;
            // A non-zero rounding on the invoice.
            f.zaokrouhleni = M("1");
            // An incoming invoice turns the receipt into an expense.
            if (!income)
                f.smer = Tsmer::prichozi;
            Parametry_pokladniho_dokladu p;
            // For income the own company is the supplier; for expense it is the customer.
            p.moje_firma = income ? f.dodavatel : f.odberatel;
            p.format_cisla = QStringLiteral("PD{R}{PPPP}");
            // A fixed issue date makes the receipt number and its date deterministic.
            p.ted = DateTime::fromQDate(QDate(2025, 4, 2));
            auto receipt = Vystavit_pokladni_doklad(*s.r, f, p);
            ASSERT_TRUE(receipt.ok());
            const Tpokladni_doklad& d = *receipt.value();
            auto made = Vytvorit_PDF_pokladniho_dokladu(d, s.k);
            ASSERT_TRUE(made.ok());
            // Income and expense receipts go to different folders under different prefixes, each
            // ending with the receipt number.
            EXPECT_TRUE(made.value().endsWith(income
                                                  ? "in cash receipts/prijmovy_pokladni_doklad_" + d.cislo + ".pdf"
                                                  : "ex cash receipts/vydajovy_pokladni_doklad_" + d.cislo + ".pdf"));
            QFile file(made.value());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = test::pdfText(file.readAll());
            const QString L = QString::fromLatin1(lang);
            const Tjazyk& jazyk = *s.r->Najit_jazyk(L);
            // The amount in words depends on the language; the text is expected framed by "===" on
            // both sides.
            const QString words = L == "cs" ? Castka_slovy_cesky(d.castka) : Castka_slovy_anglicky(d.castka);
            QStringList needles{s.tr(L, income ? "in cash receipt" : "ex cash receipt"),
                                d.cislo,
                                s.tr(L, "cash receipt from date") + ": " + Datum_dokladu(d.datum_vystaveni, jazyk),
                                s.tr(L, income ? "received from" : "issued to") + ":",
                                d.moje_firma.nazev,
                                d.partnerova_firma.nazev,
                                s.tr(L, "company ID") + ":",
                                d.moje_firma.IC,
                                s.tr(L, "tax ID") + ":",
                                d.moje_firma.DIC,
                                s.tr(L, "issued by") + ":",
                                s.tr(L, "received by") + ":",
                                Castka_s_menou_na_text(d.castka, d.mena),
                                "===" + words + "===",
                                d.ucel_platby,
                                s.tr(L, "base"),
                                s.tr(L, "VAT") + " %"};
            // The own address is formatted in Czech for both languages.
            needles += addressLines(d.moje_firma, *s.r, "cs", false);
            // Each stored rate line must print its base and its VAT with the currency.
            for (const auto& line : d.sazby)
                needles << Castka_na_text(line.zaklad, d.mena) << Castka_na_text(line.DPH, d.mena);
            expectAll(text, needles, std::string(lang) + (income ? " income" : " expense"));
        }
    }
}

// Rendering reads a const registry and takes the language as an argument, so
// two threads rendering documents of different languages at once produce
// exactly what one thread produces rendering them in turn.
TEST(InvoicePdf, ThreadsRenderingDifferentLanguagesGiveTheSameBytes)
{
    Doc s;
    const Tfaktura& czech = test::addInvoice(*s.r, Ttyp_dokladu::bezna, QStringLiteral("CS-1"), QStringLiteral("cs"));
    const Tfaktura& english = test::addInvoice(*s.r, Ttyp_dokladu::bezna, QStringLiteral("EN-1"), QStringLiteral("en"));
    const Tjazyk& cs = *s.r->Najit_jazyk(QStringLiteral("cs"));
    const Tjazyk& en = *s.r->Najit_jazyk(QStringLiteral("en"));
    // The creation time is the only thing that may differ between two renderings.
    static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:\\d+Z\\)"));
    auto render = [&](const Tfaktura& f, const Tjazyk& jazyk) {
        // This overload takes the language explicitly. The bytes are widened through Latin-1, so
        // they can be compared as strings.
        return QString::fromLatin1(Vykreslit_PDF_faktury(f, jazyk, s.k, false)).replace(created, QString());
    };
    const QString czechAlone = render(czech, cs);
    const QString englishAlone = render(english, en);
    // The two languages must render differently; otherwise a mix-up between the threads could go
    // unnoticed.
    ASSERT_NE(czechAlone, englishAlone);
    // Three rounds give overlapping renderings more chances to interfere.
    for (int round = 0; round < 3; ++round) {
        QString czechTogether, englishTogether;
        std::thread a([&] { czechTogether = render(czech, cs); });
        std::thread b([&] { englishTogether = render(english, en); });
        a.join();
        b.join();
        EXPECT_EQ(czechTogether, czechAlone) << round;
        EXPECT_EQ(englishTogether, englishAlone) << round;
    }
    // Without an explicit language, the English invoice still renders with English captions.
    EXPECT_TRUE(test::pdfText(Vykreslit_PDF_faktury(english, s.k, false)).contains(s.tr("en", "due date")));
}
