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
    EXPECT_TRUE(Money::parseFixed(QString::fromLatin1(text), &m)) << text;
    return m;
}

Registr& shipped()
{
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
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

} // namespace zel::test
