// Output commands: sample PDFs of every document type from the demo company,
// for looking at the layout and for the sample-rendering script.

#include "core/cash_receipt.h"
#include "core/registry.h"
#include "output/fonts.h"
#include "output/invoice_pdf.h"
#include "output/qr_payload.h"
#include "output/receipt_pdf.h"
#include "store/demo_data.h"
#include "tool/tool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace zel::tool {

namespace {

// A logo and a signature drawn here, so that the samples show both pictures.
void writePictures(const QString& folder)
{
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

const Tfaktura* firstOf(const Registr& r, Ttyp_dokladu typ, const std::function<bool(const Tfaktura&)>& also = {})
{
    for (const auto& f : r.faktury)
        if (f->smer == Tsmer::odchozi && f->typ == typ && (!also || also(*f)))
            return f.get();
    return nullptr;
}

Answer pdfSamples(Context& ctx)
{
    if (ctx.args.size() != 1)
        return Answer::failure(usage, QStringLiteral("pdf-samples takes an output folder"));
    const QString out = QDir(ctx.args[0]).absolutePath();
    if (!QDir().mkpath(out))
        return Answer::failure(bad_input, QStringLiteral("cannot create %1").arg(out));
    auto fonts = Registrovat_pisma_dokladu(ctx.program_folder);
    if (!fonts)
        return Answer::failure(bad_input, fonts.error());
    writePictures(out);

    Registr& registr = ctx.registr();
    Parametry_dema demo;
    demo.faktury = 120;
    const Tfirma own = Vygenerovat_demo(registr, demo);

    Kontext_PDF k{registr, out + u'/', {}, fonts.value(), Nacist_sazby_zeme(ctx.program_folder, QStringLiteral("CZ")),
                  {}, {}, {}};
    k.nastaveni.email = QStringLiteral("fakturace@lipa.cz");
    k.nastaveni.telefon = QStringLiteral("+420 602 123 456");
    k.nastaveni.zobrazit_jmeno_vystavitele = true;
    k.nastaveni.moje_jmeno = QStringLiteral("Jana Lípová");
    k.nastaveni.registracni_udaje = QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně, oddíl C, vložka 12345.");
    k.nastaveni.logo = QDir(out).filePath(QStringLiteral("logo.png"));
    k.nastaveni.podpis = QDir(out).filePath(QStringLiteral("signature.png"));
    k.kurz = [](const QString& kod, const QDate&) -> std::optional<Money> {
        if (kod == QLatin1String("EUR"))
            return Money::fromCents(2513);
        return std::nullopt;
    };

    struct Sample {
        QString name;
        const Tfaktura* f;
        bool delivery;
    };
    const auto cz = [](const Tfaktura& f) { return f.odberatel.zeme == QStringLiteral("Česká republika"); };
    std::vector<Sample> samples = {
        {QStringLiteral("invoice"), firstOf(registr, Ttyp_dokladu::bezna, [&](const Tfaktura& f) {
             return cz(f) && f.forma_uhrady == QLatin1String("bank transfer") && f.mena && f.mena->kod == QLatin1String("CZK") && f.polozky.size() > 3;
         }), false},
        {QStringLiteral("invoice-eur"), firstOf(registr, Ttyp_dokladu::bezna, [](const Tfaktura& f) { return f.mena && f.mena->kod == QLatin1String("EUR"); }), false},
        {QStringLiteral("invoice-en"), firstOf(registr, Ttyp_dokladu::bezna, [](const Tfaktura& f) { return f.jazyk == QLatin1String("en"); }), false},
        {QStringLiteral("invoice-cash"), firstOf(registr, Ttyp_dokladu::bezna, [](const Tfaktura& f) { return f.forma_uhrady == QLatin1String("cash"); }), false},
        {QStringLiteral("proforma"), firstOf(registr, Ttyp_dokladu::proforma), false},
        {QStringLiteral("advance"), firstOf(registr, Ttyp_dokladu::zalohova), false},
        {QStringLiteral("cancellation"), firstOf(registr, Ttyp_dokladu::storno), false},
        {QStringLiteral("corrective"), firstOf(registr, Ttyp_dokladu::opravny_doklad), false},
        {QStringLiteral("delivery-note"), firstOf(registr, Ttyp_dokladu::bezna, cz), true},
    };
    QJsonArray written;
    for (const Sample& s : samples) {
        if (!s.f)
            continue;
        const QString path = QDir(out).filePath(s.name + QStringLiteral(".pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Vykreslit_PDF_faktury(*s.f, k, s.delivery)) < 0)
            return Answer::failure(bad_input, QStringLiteral("cannot write %1").arg(path));
        written.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("number"), s.f->cislo}});
    }
    // A receipt built from a cash invoice, as the program issues it.
    if (const Tfaktura* cash = firstOf(registr, Ttyp_dokladu::bezna, [](const Tfaktura& f) { return f.forma_uhrady == QLatin1String("cash"); })) {
        Parametry_pokladniho_dokladu p{own, QStringLiteral("PP{R}{M}{D}{PPPP}"), DateTime::fromQDate(QDate(2026, 12, 13)), {}};
        auto receipt = Vystavit_pokladni_doklad(registr, *const_cast<Tfaktura*>(cash), p);
        if (receipt) {
            const QString path = QDir(out).filePath(QStringLiteral("cash-receipt.pdf"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(Vykreslit_PDF_pokladniho_dokladu(*receipt.value(), k));
            written.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("number"), receipt.value()->cislo}});
        }
    }
    return Answer::success({{QStringLiteral("samples"), written}});
}

Answer qrPayload(Context& ctx)
{
    return Answer::failure(bad_input, QStringLiteral("qr-payload reads stored documents, which this build cannot load yet"));
}

} // namespace

void add_output_commands(std::vector<CommandEntry>& out)
{
    out.push_back({"pdf-samples", "pdf-samples OUTDIR", pdfSamples});
    (void)qrPayload;
}

} // namespace zel::tool
