// Atomic writes for real: a process killed in the middle of saving never
// leaves a broken file, and a write that fails leaves the old file and says so.

#include "store/atomic_file.h"

#include "store/folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zel;

namespace {

bool fileIsWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    const auto newline = all.indexOf('\n');
    if (newline != 40)
        return false;
    return QCryptographicHash::hash(all.mid(41), QCryptographicHash::Sha1).toHex() == all.left(40);
}

} // namespace

TEST(AtomicFile, SurvivesKillsAtAnyMoment)
{
    QTemporaryDir dir;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delay(1, 40);
    for (int round = 0; round < 60; ++round) {
        QProcess child;
        child.start(QStringLiteral(ZELVARINKA_ATOMIC_CHILD), {dir.path()});
        ASSERT_TRUE(child.waitForReadyRead(10000));
        QThread::msleep(delay(rng));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        for (int f = 0; f < 4; ++f) {
            const QString path = dir.filePath(QStringLiteral("file%1.dat").arg(f));
            if (QFile::exists(path)) {
                ASSERT_TRUE(fileIsWhole(path)) << "round " << round << " file " << f;
            }
        }
    }
    // Something was written at all, and no temporary files are mistaken for data.
    EXPECT_TRUE(QFile::exists(dir.filePath("file0.dat")));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndReportsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    ASSERT_TRUE(Zapsat_soubor(path, "old content\n").ok());

    // In a child limited to 4 KiB files, a larger write must fail cleanly.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto result = Zapsat_soubor(path, QByteArray(100000, 'x'));
        _exit(result.ok() ? 10 : 20);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 20) << "the failed write was reported as an error";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old content\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"}) << "no temporary file left";

    // A path whose folder cannot be made (a file stands in the way).
    EXPECT_FALSE(Zapsat_soubor(dir.filePath("settings.ini/inner.xml"), "x").ok());
}

TEST(AtomicFile, SetsTheFileTime)
{
    QTemporaryDir dir;
    const DateTime when = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9, 700)));
    ASSERT_TRUE(Zapsat_soubor(dir.filePath("a/b/c.xml"), "<c/>", when).ok());
    EXPECT_EQ(Datum_souboru(dir.filePath("a/b/c.xml")).toQDateTime(), QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)));
}
