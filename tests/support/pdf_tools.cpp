/*
 * Runs poppler utilities and zbarimg as subprocesses on a PDF and parses their standard output.
 * Each public function writes the bytes into its own QTemporaryDir, which deletes the file when
 * the function returns, after the tool has finished. documentFonts creates one QGuiApplication,
 * offscreen unless a platform is already set, before registering fonts. It keeps both in function
 * statics so later calls reuse them.
 */
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zel::test {

namespace {

// The file name is always doc.pdf. A failed open is recorded as a test failure, but the path is
// still returned, so the tool then meets a missing or empty file.
QString writeTemp(const QTemporaryDir& dir, const QByteArray& pdf)
{
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    return path;
}

// The exit code is not checked. On a 120-second timeout the failure is recorded and whatever
// output was read so far is returned.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
    return p.readAllStandardOutput();
}

} // namespace

const Pisma_dokladu& documentFonts()
{
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    // The environment variable has to be set before the application is constructed, since the
    // platform plugin is chosen then. The application is never deleted.
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    // Function statics initialise in the order execution reaches them, so the fonts are registered
    // after the application exists. On failure the error is recorded and a default Pisma_dokladu
    // is returned.
    static const Pisma_dokladu fonts = [] {
        auto f = Registrovat_pisma_dokladu(QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        EXPECT_TRUE(f.ok()) << f.error().toStdString();
        return f.valueOr({});
    }();
    return fonts;
}

QString oneBlank(const QString& text)
{
    // The pattern is compiled once. For example, "  a \n  b " becomes "a b".
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).replace(space, QStringLiteral(" ")).trimmed();
}

QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    return oneBlank(
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                            QStringLiteral("UTF-8"), path, QStringLiteral("-")})));
}

QStringList pdfFonts(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path})).split(u'\n', Qt::SkipEmptyParts);
    // pdffonts prints a column title line and a dashed line before the fonts, and mid(2) drops
    // both.
    return lines.mid(2);
}

int pdfPages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Without a "Pages:" line the result is 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList pdfLines(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")}))
        .split(u'\n');
}

QList<Pdf_word> pdfWords(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    const QString html =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                            QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
    // One pattern matches either a page opening tag or a whole word element, so a single pass sees
    // pages and words in document order. The captures are xMin, yMin, xMax, yMax and then the
    // text.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<Pdf_word> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            // The counter starts at 0 and is raised at each page tag, so words on the first page
            // get 1.
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // Undoes the HTML entities that pdftotext's bbox output uses in word text.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        // The initializer follows Pdf_word's field order: page, text, xMin, yMin, xMax, yMax.
        words.append({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    }
    return words;
}

QStringList pdfImages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    return QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}))
        .split(u'\n', Qt::SkipEmptyParts)
        .mid(2);
}

QString qrCodesOnPage(const QString& pdfFile, int page, int dpi)
{
    QTemporaryDir dir;
    // The output name has no extension because pdftoppm with -singlefile appends ".png", hence the
    // suffix passed to zbarimg.
    const QString png = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdfFile, png});
    QByteArray out =
        run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    // Trailing newlines are stripped so that one code compares directly and several codes end up
    // joined by single newlines.
    while (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

QString qrCodesOnPage(const QByteArray& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    // The temporary directory outlives the nested call, so the file exists while both tools run.
    return qrCodesOnPage(writeTemp(dir, pdf), page, dpi);
}

} // namespace zel::test
