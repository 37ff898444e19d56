/*
 * Finds where each document's PDF lives, opens it through a replaceable opener, prints it by
 * running a print program once per document, and copies a received file into an incoming
 * document's place. The helper documentPdf does the shared step for showing and printing. Outgoing
 * documents go through Vytvorit_PDF_a_kopii, whose errors pass up unchanged. Incoming documents
 * answer only with an existing file, or an empty string when there is none. Printing needs the
 * printer from the settings before any document is touched. It reports through Interakce once for
 * the jobs sent and once for all failures, after the loop.
 */
#include "editing/pdf_actions.h"

#include "core/enums.h"
#include "output/pdf_files.h"
#include "store/atomic_file.h"
#include "store/file_names.h"
#include "store/file_read.h"
#include "store/folders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zel {

namespace {

// Only the number's form after Bezpecna_cast_nazvu reaches the name; the "faktura_" prefix and
// ".pdf" ending are fixed.
QString pdfName(const QString& cislo)
{
    return QStringLiteral("faktura_") + Bezpecna_cast_nazvu(cislo) + QStringLiteral(".pdf");
}

// The existing PDF of a document; an outgoing one's is built when asked to
// or when it is missing.
Result<QString> documentPdf(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni, const Tfaktura& f,
                            bool prepsat, bool hromadne)
{
    // `prepsat` decides whether an existing PDF is rebuilt; `hromadne` is passed on as given
    // (printing passes true, showing false).
    if (f.smer == Tsmer::odchozi)
        return Vytvorit_PDF_a_kopii(kontext, nastaveni, f.cislo, prepsat, hromadne);
    const QString cesta = Cesta_PDF_dokladu(kontext.slozka_firmy, f.smer, f.cislo);
    // A missing incoming PDF is an empty string, not an error; callers read empty as "no PDF".
    if (!QFileInfo(cesta).isFile())
        return QString();
    return cesta;
}

} // namespace

QString Cesta_PDF_dokladu(const QString& slozka_firmy, Tsmer smer, const QString& cislo)
{
    // Joined as company folder / direction folder / file name, so both directions can hold the
    // same number without clashing.
    return QDir(slozka_firmy).filePath(Nazev_slozky(smer) + u'/' + pdfName(cislo));
}

bool Otevirani_v_prostredi::Otevrit(const QUrl& soubor)
{
    // False when the desktop has no program to take the URL.
    return QDesktopServices::openUrl(soubor);
}

Result<bool> Zobrazit_PDF(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni, const Tfaktura& faktura,
                          bool prepsat, Otevirani_souboru& otevirani)
{
    const Result<QString> pdf = documentPdf(kontext, nastaveni, faktura, prepsat, false);
    if (!pdf)
        return fail(pdf.error());
    // The built path is not checked inside documentPdf, so an empty path or one without a regular
    // file ends here as false rather than an error.
    if (pdf.value().isEmpty() || !QFileInfo(pdf.value()).isFile())
        return false;
    // The path is made absolute because fromLocalFile keeps a relative path relative.
    if (!otevirani.Otevrit(QUrl::fromLocalFile(QFileInfo(pdf.value()).absoluteFilePath())))
        return fail(
            QStringLiteral("PDF se nepodařilo otevřít. Zkontroluj, že máš nainstalovaný program pro zobrazení PDF."));
    return true;
}

QString Tiskovy_program(const Nastaveni_tisku& nastaveni)
{
    // Precedence is the setting, then the environment variable, then "lp"; an empty variable
    // counts as unset.
    if (!nastaveni.program.isEmpty())
        return nastaveni.program;
    const QString z_prostredi =
        QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(kPromenna_tiskoveho_programu));
    return z_prostredi.isEmpty() ? QStringLiteral("lp") : z_prostredi;
}

QStringList Argumenty_tisku(const QString& tiskarna, const QString& soubor)
{
    QStringList args;
    // Example: printer "P1" and file "/a/faktura_7.pdf" give "-d", "P1", "--", "/a/faktura_7.pdf";
    // an empty printer gives just "--" and the file.
    if (!tiskarna.isEmpty())
        args << QStringLiteral("-d") << tiskarna;
    // Whatever the file's name, it is a file and not an option.
    args << QStringLiteral("--") << soubor;
    return args;
}

QString Zprava_o_tisku(int pocet, const QString& tiskarna)
{
    // Only exactly one job takes the singular; any other count, zero included, takes the plural.
    QString text =
        pocet == 1 ? QStringLiteral("Tiskový úkol byl odeslán") : QStringLiteral("Tiskové úkoly byly odeslány");
    return text + QStringLiteral(" na tiskárnu ") + tiskarna + u'.';
}

Vysledek_tisku Vytisknout_fakturu(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni,
                                  const std::vector<const Tfaktura*>& faktury, Interakce& interakce,
                                  const Nastaveni_tisku& tisk)
{
    Vysledek_tisku out;
    const QString program = Tiskovy_program(tisk);
    const QString tiskarna = nastaveni.tiskarna;
    // Without a printer nothing is built or run: the error is shown at once and the result has
    // zero jobs sent.
    if (tiskarna.isEmpty()) {
        out.chyby << QStringLiteral("Není nastavena tiskárna.");
        interakce.Oznamit(QString::fromUtf8(kTitulek_tisku), out.chyby.front(), Druh_zpravy::chyba);
        return out;
    }
    bool spusteno = true;
    for (const Tfaktura* f : faktury) {
        // Null entries are skipped. Once the program has failed to start, every later document is
        // skipped with no further message.
        if (!f || !spusteno)
            continue;
        const Result<QString> pdf = documentPdf(kontext, nastaveni, *f, false, true);
        // A build error is dropped just like a missing PDF; neither adds to `chyby`.
        if (!pdf || pdf.value().isEmpty())
            continue; // no PDF: skipped silently
        QProcess lp;
        lp.setProgram(program);
        lp.setArguments(Argumenty_tisku(tiskarna, QFileInfo(pdf.value()).absoluteFilePath()));
        // Standard input comes from the null device, so the program cannot wait for input.
        lp.setStandardInputFile(QProcess::nullDevice());
        lp.start();
        // One timeout is used both for starting and for finishing each job.
        if (!lp.waitForStarted(tisk.timeout_ms)) {
            out.chyby << QStringLiteral("Tiskový program %1 se nepodařilo spustit. Zkontroluj, že je nainstalován "
                                        "tiskový systém CUPS.")
                             .arg(program);
            spusteno = false; // the others would fail the same way
            continue;
        }
        if (!lp.waitForFinished(tisk.timeout_ms)) {
            // After a timeout the process is killed and given up to a second to end before the
            // next job.
            lp.kill();
            lp.waitForFinished(1000);
            out.chyby << QStringLiteral("Fakturu číslo %1 se nepodařilo vytisknout: tiskový program neodpověděl včas.")
                             .arg(f->cislo);
            continue;
        }
        // A crash counts as a failure just like a non-zero exit code.
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            QString proc = QString::fromLocal8Bit(lp.readAllStandardError()).simplified();
            if (proc.isEmpty())
                proc = QStringLiteral("tiskový program skončil s chybou %1").arg(lp.exitCode());
            // Long error output is cut to 300 characters plus "...", so one job cannot flood the
            // message.
            if (proc.size() > 300)
                proc = proc.left(300) + QStringLiteral("...");
            out.chyby << QStringLiteral("Fakturu číslo %1 se nepodařilo vytisknout: %2").arg(f->cislo, proc);
            continue;
        }
        ++out.odeslano;
    }
    // Successes and failures can both be reported, as two separate messages; all failures go into
    // one message, separated by '\r'.
    if (out.odeslano > 0)
        interakce.Oznamit(QString::fromUtf8(kTitulek_tisku), Zprava_o_tisku(out.odeslano, tiskarna),
                          Druh_zpravy::informace);
    if (!out.chyby.isEmpty())
        interakce.Oznamit(QString::fromUtf8(kTitulek_tisku), out.chyby.join(u'\r'), Druh_zpravy::chyba);
    return out;
}

Result<QString> Pripojit_PDF(const QString& slozka_firmy, const Tfaktura& faktura, const QString& soubor)
{
    if (faktura.smer != Tsmer::prichozi)
        return fail(QStringLiteral("PDF lze připojit jen k příchozí faktuře."));
    // The read is bounded by kNejvetsi_PDF, and a read error is shown with the path in native
    // separators.
    const auto zdroj = Precist_soubor(soubor, kNejvetsi_PDF);
    if (!zdroj)
        return fail(QStringLiteral("Soubor %1 se nepodařilo přečíst: %2.")
                        .arg(QDir::toNativeSeparators(soubor), zdroj.error()));
    const QByteArray& obsah = zdroj->bajty;
    const QString cil = Cesta_PDF_dokladu(slozka_firmy, Tsmer::prichozi, faktura.cislo);
    // The target sits in the incoming direction's folder; on success its path is returned.
    const Result<void> zapsano = Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), cil, obsah);
    if (!zapsano)
        return fail(zapsano.error());
    return cil;
}

Popisky_vystupu Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(bool ulozeni)
{
    // With `ulozeni` every caption gains the "Uložit a" prefix; the F6 hint stays on the PDF
    // caption.
    if (ulozeni)
        return {QStringLiteral("Uložit a odeslat"), QStringLiteral("Uložit a vytisknout"),
                QStringLiteral("Uložit a otevřít PDF (F6)")};
    return {QStringLiteral("Odeslat"), QStringLiteral("Vytisknout"), QStringLiteral("Otevřít PDF (F6)")};
}

} // namespace zel
