// Invoice PDFs against an HTML-to-PDF renderer: 200 generated invoices of 10
// items each, rendered by the program and, in the same run, as equivalent
// HTML pages through weasyprint (when installed). Prints the time per
// document, the ratio and the PDF sizes.

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "output/fonts.h"
#include "output/invoice_pdf.h"
#include "store/demo_data.h"
#include "store/reference_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace zel;

namespace {

// Builds an HTML page that roughly matches the invoice for weasyprint. It has the title with the
// number, the supplier and customer, the dates, one table row per item and the total from the PDF
// recapitulation.
QString html(const Tfaktura& f, const Registr& r)
{
    QString rows;
    for (const auto& p : f.polozky)
        rows += QStringLiteral("<tr><td>%1</td><td>%2 %3</td><td>%4</td><td>%5</td></tr>")
                    .arg(p.popis.toHtmlEscaped(), Cislo_na_prosty_text(p.pocet), p.jednotka,
                         Castka_na_text(p.cena, f.mena), Castka_na_prosty_text(p.DPH));
    const Rekapitulace rk = Rekapitulace_dokladu(f, r, Ucel_rekapitulace::pdf);
    // The @font-face rules point at the program's own Open Sans files, so both renderers use the
    // same fonts. %2 appears twice, in the title and as the variable symbol. The first arg() fills
    // %1 to %9, and the second then fills the remaining %10 with the rows and %11 with the total.
    return QStringLiteral(
               "<html><head><meta charset='utf-8'><style>"
               "@font-face{font-family:'Open Sans';src:url('%1/OpenSans-Regular.ttf')}"
               "@font-face{font-family:'Open Sans Semibold';src:url('%1/OpenSans-Semibold.ttf')}"
               "@page{size:A4;margin:30pt} body{font-family:'Open Sans';font-size:9pt}"
               "h1{font-family:'Open Sans Semibold';font-size:16pt;text-align:right}"
               "table{width:100%;border-collapse:collapse} td{text-align:right} td:first-child{text-align:left}"
               "</style></head><body><h1>Faktura – daňový doklad<br>%2</h1>"
               "<div style='display:flex'><div style='width:50%'><b>%3</b><br>IČ: %4 DIČ: %5</div>"
               "<div><b>%6</b><br>IČ: %7</div></div><p>Datum vystavení: %8 Splatnost: %9 VS: %2</p>"
               "<table>%10</table><p style='text-align:right;font-family:\"Open Sans Semibold\";font-size:11pt'>%11</p>"
               "</body></html>")
        .arg(QStringLiteral(ZELVARINKA_PROGRAM_DIR "/fonts"), f.cislo, f.dodavatel.nazev, f.dodavatel.IC,
             f.dodavatel.DIC, f.odberatel.nazev, f.odberatel.IC, Datum_na_text(f.datum_vystaveni),
             Datum_na_text(f.datum_splatnosti))
        .arg(rows, Castka_s_menou_na_text(rk.celkem, f.mena));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication rather than QCoreApplication is needed because the document fonts are
    // registered with the font database.
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    // A second argument can give weasyprint fewer invoices than the program renders; by default
    // both get the same count.
    const int weasyCount = argc > 2 ? std::atoi(argv[2]) : count;

    Registr registr;
    Nacist_referencni_data(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    auto fonts = Registrovat_pisma_dokladu(QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    if (!fonts) {
        std::fprintf(stderr, "%s\n", qPrintable(fonts.error()));
        return 1;
    }
    Parametry_dema demo;
    // Twice as many documents are generated so that the filter below can find count outgoing
    // invoices with items. If fewer pass the filter, every figure is divided by that smaller
    // number.
    demo.faktury = count * 2;
    Vygenerovat_demo(registr, demo);
    // Invoices of ten items each.
    std::vector<const Tfaktura*> invoices;
    std::vector<QString> numbers;
    // Numbers are collected first and changed in a second loop, so the registry is not changed
    // while its list is being walked.
    for (const Tfaktura* f : registr.faktury())
        if (f->smer == Tsmer::odchozi && !f->polozky.empty() && static_cast<int>(numbers.size()) < count)
            numbers.push_back(f->cislo);
    for (const QString& number : numbers) {
        registr.Zmenit_fakturu(Tsmer::odchozi, number, [](Tfaktura& f) {
            // front() is valid because the filter kept only invoices with items. Three items grow
            // to ten with seven copies of the first, and fourteen are cut back to ten by the
            // resize.
            while (f.polozky.size() < 10)
                f.polozky.push_back(f.polozky.front());
            f.polozky.resize(10);
        });
        // The pointer is looked up again after the change, through the registry.
        invoices.push_back(registr.Najit_fakturu(Tsmer::odchozi, number));
    }
    Kontext_PDF k{registr, QString(), {}, fonts.value(), {QStringLiteral("21"), QStringLiteral("12")}, {}, nullptr};
    // Every currency and date is given the same rate of 2500 cents, so rendering needs no
    // exchange-rate data.
    k.kurz = [](const QString&, const QDate&) -> std::optional<Money> { return Money::fromCents(2500); };

    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0, largest = 0;
    // The timer covers only the rendering loop, and the size of each PDF is added up for the
    // average and the largest.
    for (const Tfaktura* f : invoices) {
        const QByteArray pdf = Vykreslit_PDF_faktury(*f, k, false);
        bytes += pdf.size();
        largest = std::max<qint64>(largest, pdf.size());
    }
    const double ours = static_cast<double>(timer.nsecsElapsed()) / 1e6 / invoices.size();
    std::printf("program:    %zu invoices, %.2f ms per document, average %.1f KB, largest %.1f KB\n", invoices.size(),
                ours, bytes / 1024.0 / invoices.size(), largest / 1024.0);

    const QString weasy = QStandardPaths::findExecutable(QStringLiteral("weasyprint"));
    if (weasy.isEmpty()) {
        std::printf("weasyprint: not installed, comparison skipped\n");
        return 0;
    }
    QTemporaryDir dir;
    // The weasyprint time includes writing each HTML file and starting one process per document,
    // each waited for without a timeout.
    timer.restart();
    qint64 weasyBytes = 0;
    int done = 0;
    for (const Tfaktura* f : invoices) {
        if (done >= weasyCount)
            break;
        const QString in = dir.filePath(QStringLiteral("%1.html").arg(done));
        const QString out = dir.filePath(QStringLiteral("%1.pdf").arg(done));
        QFile file(in);
        file.open(QIODevice::WriteOnly);
        file.write(html(*f, registr).toUtf8());
        file.close();
        QProcess p;
        p.start(weasy, {in, out});
        p.waitForFinished(-1);
        // A missing output file adds 0 bytes, because QFileInfo reports a size of 0 for a file
        // that does not exist.
        weasyBytes += QFileInfo(out).size();
        ++done;
    }
    // std::max(1, done) keeps a weasyprint count of 0 from dividing by zero.
    const double theirs = static_cast<double>(timer.nsecsElapsed()) / 1e6 / std::max(1, done);
    std::printf("weasyprint: %d invoices, %.2f ms per document, average %.1f KB\n", done, theirs,
                weasyBytes / 1024.0 / std::max(1, done));
    // The ratio is weasyprint's time over the program's time, so a value above 1 means the program
    // was faster per document.
    std::printf("ratio:      %.1fx faster per document\n", theirs / ours);
    return 0;
}
