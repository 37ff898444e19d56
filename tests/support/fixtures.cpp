/*
 * Helpers shared by the tests: Money parsed from fixed-point text, one process-wide registry
 * loaded with the shipped reference data, file writing that creates parent folders, and a
 * field-by-field comparison of two company blocks, all reporting problems through gtest
 * expectations and assertions.
 */
#include "support/fixtures.h"

#include "store/reference_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zel::test {

Money M(const char* text)
{
    Money m;
    // On a malformed literal the test is marked failed, and a default Money is returned so the
    // test can go on.
    EXPECT_TRUE(Money::parseFixed(QString::fromLatin1(text), &m)) << text;
    return m;
}

Registr& shipped()
{
    // Built on the first call and never freed, so every test in the process shares, and can
    // change, the same registry.
    static Registr* registr = [] {
        auto* r = new Registr;
        Nacist_referencni_data(*r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        return r;
    }();
    return *registr;
}

void writeFile(const QString& folder, const QString& relative, const QByteArray& content)
{
    const QString path = QDir(folder).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT returns only from writeFile, so the calling test continues running but is already
    // marked failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

void Stejny_blok_firmy(const Tfirma& a, const Tfirma& b)
{
    EXPECT_EQ(a.nazev, b.nazev);
    EXPECT_EQ(a.ulice, b.ulice);
    EXPECT_EQ(a.cislo_domovni, b.cislo_domovni);
    EXPECT_EQ(a.cislo_orientacni, b.cislo_orientacni);
    EXPECT_EQ(a.PSC, b.PSC);
    EXPECT_EQ(a.obec, b.obec);
    EXPECT_EQ(a.cast_obce, b.cast_obce);
    EXPECT_EQ(a.zeme, b.zeme);
    EXPECT_EQ(a.IC, b.IC);
    EXPECT_EQ(a.DIC, b.DIC);
    EXPECT_EQ(a.platce_DPH, b.platce_DPH);
}

} // namespace zel::test
