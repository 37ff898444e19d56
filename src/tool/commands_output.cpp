// Output commands: sample PDFs of every document type from the demo company,
// for looking at the layout and for the sample-rendering script.

#include "core/cash_receipt.h"
#include "core/registry.h"
#include "output/fonts.h"
#include "output/invoice_pdf.h"
#include "output/qr_payload.h"
#include "output/receipt_pdf.h"
#include "core/pricing.h"
#include "services/rate_history.h"
#include "store/atomic_file.h"
#include "store/company_file.h"
#include "store/company_load.h"
#include "store/demo_data.h"
#include "store/program_settings.h"
#include "store/reference_data.h"
#include "tool/options.h"
#include "tool/tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace zel::tool {

namespace {

// A logo and a signature drawn here, so that the samples show both pictures.
void writePictures(const QString& folder)
{
    // The logo is 600 by 150 pixels on a transparent background: a filled green circle of 130
    // pixels at the left, and the word drawn in the same green into the 440-pixel band to its
    // right, centred vertically.
    QImage logo(600, 150, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2e, 0x7d, 0x32));
        p.setPen(Qt::NoPen);
        p.drawEllipse(10, 10, 130, 130);
        p.setPen(QColor(0x2e, 0x7d, 0x32));
        QFont f(QStringLiteral("Open Sans Semibold"));
        f.setPixelSize(64);
        p.setFont(f);
        p.drawText(QRect(160, 0, 440, 150), Qt::AlignVCenter, QStringLiteral("Lípa"));
    }
    logo.save(QDir(folder).filePath(QStringLiteral("logo.png")));
    // The signature is 400 by 120 pixels: one stroke of two cubic curves from (20,90) through
    // (180,50) to (380,40), in a dark blue pen 4 pixels wide.
    QImage signature(400, 120, QImage::Format_ARGB32);
    signature.fill(Qt::transparent);
    {
        QPainter p(&signature);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x1a, 0x23, 0x7e), 4));
        QPainterPath path(QPointF(20, 90));
        path.cubicTo(80, 10, 120, 110, 180, 50);
        path.cubicTo(220, 20, 260, 100, 380, 40);
        p.drawPath(path);
    }
    signature.save(QDir(folder).filePath(QStringLiteral("signature.png")));
}

// Returns the first issued document of the given type, in the order faktury() yields them, that
// also passes the predicate; an empty predicate accepts every such document, and null comes back
// when none matches.
const Tfaktura* firstOf(const Registr& r, Ttyp_dokladu typ, const std::function<bool(const Tfaktura&)>& also = {})
{
    for (const Tfaktura* f : r.faktury())
        if (f->smer == Tsmer::odchozi && f->typ == typ && (!also || also(*f)))
            return f;
    return nullptr;
}

Answer pdfSamples(Context& ctx)
{
    if (ctx.args.size() != 1)
        return Answer::failure(usage, QStringLiteral("pdf-samples takes an output folder"));
    // The folder is made absolute, so the paths written into the PDF context and into the answer
    // do not depend on the working directory.
    const QString out = QDir(ctx.args[0]).absolutePath();
    if (!QDir().mkpath(out))
        return Answer::failure(bad_input, QStringLiteral("cannot create %1").arg(out));
    // The document fonts are registered before anything is drawn; when that fails, no sample is
    // written and the font error is the answer.
    auto fonts = Registrovat_pisma_dokladu(ctx.program_folder);
    if (!fonts)
        return Answer::failure(bad_input, fonts.error());
    // The pictures are written before the settings below point the logo and the signature at these
    // two files.
    writePictures(out);

    Registr& registr = ctx.registr();
    Parametry_dema demo;
    demo.faktury = 120;
    // The demo company with 120 invoices is generated into the tool's registry; own is the
    // generated company, used further down as the issuer of the cash receipt.
    const Tfirma own = Vygenerovat_demo(registr, demo);

    // The PDF context is built from the registry, the output folder with a trailing slash, the
    // fonts and the Czech rates read from the program folder; the members given as {} start empty,
    // and the settings are filled in below.
    Kontext_PDF k{registr, out + u'/', {}, fonts.value(), Nacist_sazby_zeme(ctx.program_folder, QStringLiteral("CZ")),
                  {}};
    k.nastaveni.email = QStringLiteral("fakturace@lipa.cz");
    k.nastaveni.telefon = QStringLiteral("+420 602 123 456");
    k.nastaveni.zobrazit_jmeno_vystavitele = true;
    k.nastaveni.moje_jmeno = QStringLiteral("Jana Lípová");
    k.nastaveni.registracni_udaje = QStringLiteral(
        "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně, oddíl C, vložka 12345.");
    k.nastaveni.logo = QDir(out).filePath(QStringLiteral("logo.png"));
    k.nastaveni.podpis = QDir(out).filePath(QStringLiteral("signature.png"));
    // A fixed rate lookup: EUR on any day gives Money::fromCents(2513), that is 25.13, and every
    // other code has no rate, so the samples need no rate history and no service.
    k.kurz = [](const QString& kod, const QDate&) -> std::optional<Money> {
        if (kod == QLatin1String("EUR"))
            return Money::fromCents(2513);
        return std::nullopt;
    };

    // One requested output: the file name without .pdf, the invoice it is drawn from (null when
    // the demo has none of that kind) and whether it is drawn with the delivery flag.
    struct Sample {
        QString name;
        const Tfaktura* f;
        bool delivery;
    };
    // The customer's country is compared as text with the Czech country name.
    const auto cz = [](const Tfaktura& f) { return f.odberatel.zeme == QStringLiteral("Česká republika"); };
    // Each sample takes the first matching issued document, so the delivery note, which takes any
    // domestic regular invoice, may be the same document as another sample, drawn with the
    // delivery flag.
    std::vector<Sample> samples = {
        {QStringLiteral("invoice"),
         firstOf(registr, Ttyp_dokladu::bezna,
                 [&](const Tfaktura& f) {
                     // The main sample wants a domestic invoice paid by bank transfer in CZK with
                     // more than three items; mena is tested before its code is read, because it
                     // can be null.
                     return cz(f) && f.forma_uhrady == Tforma_uhrady::bankovni_prevod && f.mena
                            && f.mena->kod == QLatin1String("CZK") && f.polozky.size() > 3;
                 }),
         false},
        {QStringLiteral("invoice-eur"),
         firstOf(registr, Ttyp_dokladu::bezna,
                 [](const Tfaktura& f) { return f.mena && f.mena->kod == QLatin1String("EUR"); }),
         false},
        {QStringLiteral("invoice-en"),
         firstOf(registr, Ttyp_dokladu::bezna, [](const Tfaktura& f) { return f.jazyk == QLatin1String("en"); }),
         false},
        {QStringLiteral("invoice-cash"),
         firstOf(registr, Ttyp_dokladu::bezna,
                 [](const Tfaktura& f) { return f.forma_uhrady == Tforma_uhrady::hotovost; }),
         false},
        {QStringLiteral("proforma"), firstOf(registr, Ttyp_dokladu::proforma), false},
        {QStringLiteral("advance"), firstOf(registr, Ttyp_dokladu::zalohova), false},
        {QStringLiteral("cancellation"), firstOf(registr, Ttyp_dokladu::storno), false},
        {QStringLiteral("corrective"), firstOf(registr, Ttyp_dokladu::opravny_doklad), false},
        {QStringLiteral("delivery-note"), firstOf(registr, Ttyp_dokladu::bezna, cz), true},
    };
    QJsonArray written;
    for (const Sample& s : samples) {
        // A kind that the demo did not produce is skipped, so the answer lists only the files that
        // were written.
        if (!s.f)
            continue;
        const QString path = QDir(out).filePath(s.name + QStringLiteral(".pdf"));
        // The first failed write ends the command with that error; the files written before it
        // stay on disk, but the answer does not list them.
        if (auto ok = Zapsat_soubor(path, Vykreslit_PDF_faktury(*s.f, k, s.delivery)); !ok)
            return Answer::failure(bad_input, ok.error());
        written.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("number"), s.f->cislo}});
    }
    // A receipt built from a cash invoice, as the program issues it.
    if (const Tfaktura* cash = firstOf(registr, Ttyp_dokladu::bezna,
                                       [](const Tfaktura& f) { return f.forma_uhrady == Tforma_uhrady::hotovost; })) {
        // The receipt is issued by the demo company with this number pattern and the fixed date
        // 2026-12-13, so its date is the same on every run.
        Parametry_pokladniho_dokladu p{
            own, QStringLiteral("PP{R}{M}{D}{PPPP}"), DateTime::fromQDate(QDate(2026, 12, 13)), {}};
        auto receipt = Sestavit_pokladni_doklad(registr, *cash, p);
        if (receipt) {
            const QString path = QDir(out).filePath(QStringLiteral("cash-receipt.pdf"));
            if (auto ok = Zapsat_soubor(path, Vykreslit_PDF_pokladniho_dokladu(*receipt.value(), k)); !ok)
                return Answer::failure(bad_input, ok.error());
            written.append(
                QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("number"), receipt.value()->cislo}});
        }
    }
    // The answer lists each written file with the number of the document drawn into it.
    return Answer::success({{QStringLiteral("samples"), written}});
}

// The stored company with what its documents' PDFs need: the settings of the
// company, the document fonts, the rates of the supplier's country and the
// exchange rates of the rate history.
struct Stored {
    // app points into the tool's context, and registr points at app's own registry, so both stay
    // valid only while that context holds the company.
    Kontext_aplikace* app = nullptr;
    Registr* registr = nullptr;
    // Built from the company's own PDF context with the chosen fonts; used both for drawing and
    // for the QR payload.
    std::unique_ptr<Kontext_PDF> pdf;
};

// The company as the program loads it, with what its documents are drawn
// with (the fonts only when something is painted).
Result<Stored> openCompany(Context& ctx, const QString& id, bool paints = true)
{
    auto app = ctx.open_company(id);
    if (!app)
        return fail(app.error());
    // When paints is false the fonts stay default-constructed and no font registration is tried,
    // but the PDF context is still built.
    Pisma_dokladu fonts;
    if (paints) {
        auto registered = Registrovat_pisma_dokladu(ctx.program_folder);
        if (!registered)
            return fail(registered.error());
        fonts = registered.value();
    }
    Stored s;
    s.app = *app;
    s.registr = &s.app->registr;
    s.pdf = std::make_unique<Kontext_PDF>(s.app->Kontext_PDF_firmy(fonts));
    return s;
}

Answer pdf(Context& ctx)
{
    // Four options with values and the delivery-note flag; direction is taken only so that it can
    // be checked.
    const Options opts = Options::parse(ctx.args, {"company", "direction", "number", "o"}, {"delivery-note"});
    const bool delivery = opts.has(QStringLiteral("delivery-note"));
    if (!opts.error.isEmpty() || !opts.get("company") || !opts.get("number"))
        return Answer::failure(usage,
                               opts.error.isEmpty() ? QStringLiteral("--company and --number are needed") : opts.error);
    // Only issued documents are drawn, so --direction may be left out, and when it is given it
    // must be customer.
    if (opts.get("direction") && *opts.get("direction") != QLatin1String("customer"))
        return Answer::failure(bad_input, QStringLiteral("PDFs are made of issued documents (direction customer)"));
    auto s = openCompany(ctx, *opts.get("company"));
    if (!s)
        return Answer::failure(bad_input, s.error());
    const Tfaktura* f = s->registr->Najit_fakturu(Tsmer::odchozi, *opts.get("number"));
    if (!f)
        return Answer::failure(bad_input, QStringLiteral("no issued document %1").arg(*opts.get("number")));
    // With -o the PDF is drawn and written to that path; without it, Vytvorit_PDF creates the file
    // and the answer gives the path it returns.
    if (opts.get("o")) {
        const QString path = QFileInfo(*opts.get("o")).absoluteFilePath();
        if (auto ok = Zapsat_soubor(path, Vykreslit_PDF_faktury(*f, *s->pdf, delivery)); !ok)
            return Answer::failure(bad_input, ok.error());
        return Answer::success({{QStringLiteral("file"), path}});
    }
    auto file = Vytvorit_PDF(*s->pdf, f->cislo, true, false, delivery);
    if (!file)
        return Answer::failure(bad_input, file.error());
    return Answer::success({{QStringLiteral("file"), file.value()}});
}

Answer receiptPdf(Context& ctx)
{
    const Options o = Options::parse(ctx.args, {"company", "direction", "number", "o"});
    if (!o.error.isEmpty() || !o.get("company") || !o.get("direction") || !o.get("number"))
        return Answer::failure(
            usage, o.error.isEmpty() ? QStringLiteral("--company, --direction and --number are needed") : o.error);
    const QString dir = *o.get("direction");
    // in selects an income receipt and ex an expense receipt; any other text is refused before the
    // company is loaded.
    if (dir != QLatin1String("in") && dir != QLatin1String("ex"))
        return Answer::failure(bad_input, QStringLiteral("the direction of a cash receipt is in or ex"));
    const auto smer = dir == QLatin1String("in") ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
    auto s = openCompany(ctx, *o.get("company"));
    if (!s)
        return Answer::failure(bad_input, s.error());
    const Tpokladni_doklad* d = s->registr->Najit_pokladni_doklad(smer, *o.get("number"));
    if (!d)
        return Answer::failure(bad_input, QStringLiteral("no cash receipt %1").arg(*o.get("number")));
    // As with pdf: -o writes the drawn receipt to that path, otherwise
    // Vytvorit_PDF_pokladniho_dokladu makes the file and its path is answered.
    if (o.get("o")) {
        const QString path = QFileInfo(*o.get("o")).absoluteFilePath();
        if (auto ok = Zapsat_soubor(path, Vykreslit_PDF_pokladniho_dokladu(*d, *s->pdf)); !ok)
            return Answer::failure(bad_input, ok.error());
        return Answer::success({{QStringLiteral("file"), path}});
    }
    auto file = Vytvorit_PDF_pokladniho_dokladu(*d, *s->pdf);
    if (!file)
        return Answer::failure(bad_input, file.error());
    return Answer::success({{QStringLiteral("file"), file.value()}});
}

Answer qrPayload(Context& ctx)
{
    const Options o = Options::parse(ctx.args, {"company", "number"});
    if (!o.error.isEmpty() || !o.get("company") || !o.get("number"))
        return Answer::failure(usage,
                               o.error.isEmpty() ? QStringLiteral("--company and --number are needed") : o.error);
    // paints is false, so no fonts are registered; the payload is computed from the company's PDF
    // context without drawing.
    auto s = openCompany(ctx, *o.get("company"), false);
    if (!s)
        return Answer::failure(bad_input, s.error());
    const Tfaktura* f = s->registr->Najit_fakturu(Tsmer::odchozi, *o.get("number"));
    if (!f)
        return Answer::failure(bad_input, QStringLiteral("no issued document %1").arg(*o.get("number")));
    const QR_platba payment = QR_platba_dokladu(*f, *s->pdf);
    // The payload is answered even when it is not valid; reason is added only in that case.
    QJsonObject answer{{QStringLiteral("payload"), payment.data}, {QStringLiteral("valid"), payment.platna}};
    if (!payment.platna)
        answer.insert(QStringLiteral("reason"), payment.duvod);
    return Answer::success(answer);
}

} // namespace

void add_output_commands(std::vector<CommandEntry>& out)
{
    // The usage lines give the options in a fixed order, but the option parser accepts them in any
    // order.
    out.push_back({"pdf-samples", "pdf-samples OUTDIR", pdfSamples});
    out.push_back({"pdf", "pdf --company ID --direction customer --number N [--delivery-note] [-o FILE]", pdf});
    out.push_back({"receipt-pdf", "receipt-pdf --company ID --direction in|ex --number N [-o FILE]", receiptPdf});
    out.push_back({"qr-payload", "qr-payload --company ID --number N", qrPayload});
}

} // namespace zel::tool
