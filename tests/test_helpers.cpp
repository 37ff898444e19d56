// Program-wide helpers: password hash, computer identifier, data folder rule
// and file times.

#include "core/system_info.h"
#include "store/file_read.h"
#include "store/folders.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>

using namespace zel;

TEST(Helpers, PasswordHash)
{
    // The expected values are fixed 128-character lowercase hex digests. They pin the exact output
    // for the empty string and for a three-letter ASCII input, split over two literals only for
    // width.
    EXPECT_EQ(Hash_hesla(""), "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                              "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    EXPECT_EQ(Hash_hesla("abc"), "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                 "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // For non-ASCII input the test checks only the form of the result (128 characters, lower case)
    // and that diacritics change it compared with the plain spelling.
    const QString czech = Hash_hesla(QStringLiteral("žluťoučký kůň"));
    EXPECT_EQ(czech.size(), 128);
    EXPECT_EQ(czech, czech.toLower());
    EXPECT_NE(czech, Hash_hesla(QStringLiteral("zlutoucky kun")));
}

TEST(Helpers, ComputerIdentifier)
{
    // Each text field is trimmed (" B450M " becomes "B450M"), and the three values are joined with
    // '|' in order, with the number printed as it is.
    EXPECT_EQ(ID_pocitace({" B450M ", "AMD Ryzen 5 ", 512110190592}), "B450M|AMD Ryzen 5|512110190592");
    // Empty fields and a negative number still give exactly three fields: "||-1".
    EXPECT_EQ(ID_pocitace({"", "", -1}), "||-1");
    // Without an argument the identifier comes from the running machine, so only its shape is
    // checked.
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
    // The program folder is fresh, so mkdir can only succeed here.
    ASSERT_TRUE(QDir(program.path()).mkdir("my data"));
    const auto mine = Datova_slozka(program.path(), appData2.path());
    ASSERT_TRUE(mine.ok());
    EXPECT_EQ(mine.value(), program.path() + "/my data/");
    EXPECT_FALSE(QDir(appData2.path() + "/Zelvarinka").exists());
    // A folder that cannot be created is an error, not a crash.
    QTemporaryDir blocked;
    test::writeFile(blocked.path(), "file", "x");
    // A regular file named "file" stands where the folder must go, so creating "file/Zelvarinka"
    // fails. The program path "nope" has no "my data" to fall back on.
    EXPECT_FALSE(Datova_slozka(blocked.path() + "/nope", blocked.path() + "/file").ok());
}

TEST(Helpers, FileDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    test::writeFile(dir.path(), "a.xml", "<a/>");
    // Without a zone this is local time, which is what the file time is compared in.
    const QDateTime when(QDate(2024, 3, 31), QTime(14, 5, 7));
    QFile file(path);
    // setFileTime works on an open handle, so the file is opened first.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(Datum_souboru(path).toQDateTime(), when);
    // A missing file gives an empty time, not a failure.
    EXPECT_TRUE(Datum_souboru(dir.filePath("missing")).isEmpty());
}

TEST(Helpers, ReadFileWithItsTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    // That is 10,000 'x' bytes plus seven bytes of tags, so the content is 10,007 bytes.
    const QByteArray bytes = "<a>" + QByteArray(10000, 'x') + "</a>";
    test::writeFile(dir.path(), "a.xml", bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2025, 10, 26), QTime(2, 30, 15, 250)), QFileDevice::FileModificationTime));
    file.close();

    const auto read = Precist_soubor(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->bajty, bytes);
    EXPECT_EQ(read->datum, Datum_souboru(path));
    EXPECT_EQ(read->datum, DateTime::fromQDateTime(QFileInfo(path).lastModified()));

    test::writeFile(dir.path(), "empty.xml", "");
    // An empty file still reads successfully, with no bytes.
    ASSERT_TRUE(Precist_soubor(dir.filePath("empty.xml")).ok());
    EXPECT_TRUE(Precist_soubor(dir.filePath("empty.xml"))->bajty.isEmpty());
    EXPECT_FALSE(Precist_soubor(dir.filePath("missing.xml")).ok());
    EXPECT_FALSE(Precist_soubor(dir.path()).ok()); // a folder is no file
}

// File times become local day counts without the conversions that consult
// the zone rules on every call; they must agree with Qt's conversion, also
// around the changes of summer time and before 1970.
TEST(Helpers, LocalFileTimeAgreesWithQt)
{
    // The old TZ is saved because the local zone is changed here for the whole process.
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Prague");
    // tzset makes the C library reread TZ, so both conversions use the same zone rules.
    tzset();
    // The fixed seed gives the same 2000 random moments on every run.
    std::mt19937_64 random(7);
    std::vector<qint64> moments = {0,
                                   -1,
                                   999,
                                   -86'400'000LL * 400,
                                   1'711'846'800'000LL,
                                   1'711'846'799'999LL,
                                   1'729'990'800'000LL,
                                   1'729'987'200'500LL};
    for (int i = 0; i < 2000; ++i)
        moments.push_back(static_cast<qint64>(random() % 4'000'000'000'000ULL) - 500'000'000'000LL);
    for (qint64 ms : moments) {
        const DateTime ours = Mistni_cas_souboru(ms);
        const DateTime qt = DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(ms));
        ASSERT_EQ(ours.toQDateTime(), qt.toQDateTime()) << ms;
        // Dropping the milliseconds is wall-clock arithmetic on the count.
        QDateTime whole = qt.toQDateTime();
        // Rebuilding the time from hour, minute and second drops only the milliseconds and keeps
        // the date.
        whole.setTime(QTime(whole.time().hour(), whole.time().minute(), whole.time().second()));
        ASSERT_EQ(ours.withoutMilliseconds().toQDateTime(), whole) << ms;
    }
    // TZ is restored exactly, because unset and empty are not the same.
    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    tzset();
}
