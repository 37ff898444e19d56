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

QString writeTemp(const QTemporaryDir& dir, const QByteArray& pdf)
{
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    return path;
}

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
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    static const Pisma_dokladu fonts = [] {
        auto f = Registrovat_pisma_dokladu(QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        EXPECT_TRUE(f.ok()) << f.error().toStdString();
        return f.valueOr({});
    }();
    return fonts;
}

QString oneBlank(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).replace(space, QStringLiteral(" ")).trimmed();
}

QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    return oneBlank(QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})));
}

QStringList pdfFonts(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path})).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

int pdfPages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString qrCodesOnPage(const QByteArray& pdf, int page)
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, pdf);
    const QString png = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path, png});
    QByteArray out = run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    while (out.endsWith('\n'))
        out.chop(1);
    return QString::fromLatin1(out);
}

} // namespace zel::test
