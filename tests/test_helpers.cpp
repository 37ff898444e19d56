// Program-wide helpers: password hash, computer identifier, data folder rule
// and file times.

#include "core/system_info.h"
#include "store/folders.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

TEST(Helpers, PasswordHash)
{
    EXPECT_EQ(Hash_hesla(""),
              "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
              "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    EXPECT_EQ(Hash_hesla("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    const QString czech = Hash_hesla(QStringLiteral("žluťoučký kůň"));
    EXPECT_EQ(czech.size(), 128);
    EXPECT_EQ(czech, czech.toLower());
    EXPECT_NE(czech, Hash_hesla(QStringLiteral("zlutoucky kun")));
}

TEST(Helpers, ComputerIdentifier)
{
    EXPECT_EQ(ID_pocitace({" B450M ", "AMD Ryzen 5 ", 512110190592}), "B450M|AMD Ryzen 5|512110190592");
    EXPECT_EQ(ID_pocitace({"", "", -1}), "||-1");
    const QStringList parts = ID_pocitace().split('|');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_FALSE(parts[1].isEmpty());
    EXPECT_GT(parts[2].toLongLong(), 0);
}

TEST(Helpers, DataFolderRule)
{
    QTemporaryDir program, appData;
    // Without "my data" the application-data folder + Zelvarinka, created.
    const auto chosen = Datova_slozka(program.path(), appData.path() + "/deep/er");
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(chosen.value(), appData.path() + "/deep/er/Zelvarinka/");
    EXPECT_TRUE(QDir(chosen.value()).exists());
    // "my data" beside the program wins, and the other folder is not created.
    QTemporaryDir appData2;
    ASSERT_TRUE(QDir(program.path()).mkdir("my data"));
    const auto mine = Datova_slozka(program.path(), appData2.path());
    ASSERT_TRUE(mine.ok());
    EXPECT_EQ(mine.value(), program.path() + "/my data/");
    EXPECT_FALSE(QDir(appData2.path() + "/Zelvarinka").exists());
    // A folder that cannot be created is an error, not a crash.
    QTemporaryDir blocked;
    test::writeFile(blocked.path(), "file", "x");
    EXPECT_FALSE(Datova_slozka(blocked.path() + "/nope", blocked.path() + "/file").ok());
}

TEST(Helpers, FileDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    test::writeFile(dir.path(), "a.xml", "<a/>");
    const QDateTime when(QDate(2024, 3, 31), QTime(14, 5, 7));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(Datum_souboru(path).toQDateTime(), when);
    EXPECT_TRUE(Datum_souboru(dir.filePath("missing")).isEmpty());
}
