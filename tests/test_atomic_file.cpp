// Atomic writes for real: a process killed in the middle of saving never
// leaves a broken file, and a write that fails leaves the old file and says so.

#include "store/atomic_file.h"

#include "store/folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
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

// A disk that fills up fails the last bytes of a small file, not its first
// write: the writer must notice even a write far smaller than any buffer.
// RLIMIT_FSIZE makes a write past 2 KiB fail in a child process.
TEST(AtomicFile, SmallWritePastTheLimitKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("faktura_1.xml");
    const QByteArray old(1500, 'o');
    ASSERT_TRUE(Zapsat_soubor(path, old).ok());

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool replaced = Zapsat_soubor(path, QByteArray(3623, 'n')).ok();
        const bool created = Zapsat_soubor(dir.filePath("faktura_2.xml"), QByteArray(3000, 'n')).ok();
        _exit((replaced ? 1 : 0) | (created ? 2 : 0));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "replacing reported success";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "creating reported success";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"faktura_1.xml"});
}

namespace {

// Runs the full-disk child on a small tmpfs mounted over `folder` in a mount
// namespace of its own; skips where nobody may mount one.
QString runOnFullDisk(const QString& folder, const QString& size, const QStringList& args, int* code)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(ZELVARINKA_FULL_DISK_CHILD), QStringList{args.first(), folder, size} + args.mid(1));
    child.waitForFinished(180000);
    *code = child.exitCode();
    return QString::fromUtf8(child.readAll());
}

} // namespace

TEST(AtomicFile, FullDiskKeepsTheOldFileAndLeavesNoNewOne)
{
    QTemporaryDir dir;
    int code = 0;
    const QString out = runOnFullDisk(dir.path(), "256k", {"save"}, &code);
    if (code == 77)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(code, 0) << out.toStdString();
}

TEST(AtomicFile, CommandLineOnAFullDiskFailsAndLeavesOnlyWholeFiles)
{
    QTemporaryDir dir;
    int code = 0;
    // The demo company does not fit; then every file that is there must read.
    const QString out =
        runOnFullDisk(dir.path(), "96k",
                      {"tool", ZELVARINKA_TOOL, "--data", dir.path(), "demo", "--company", "CZ12345679", "--invoices",
                       "200", "--partners", "20", "--then", "--data", dir.path(), "check"},
                      &code);
    if (code == 77)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QStringList exits;
    for (const QString& l : lines)
        if (l.startsWith("exit "))
            exits << l;
    ASSERT_EQ(exits.size(), 2) << out.toStdString();
    EXPECT_TRUE(exits[0].startsWith("exit 1 ")) << "demo on a full disk: " << out.toStdString();
    EXPECT_TRUE(exits[1].startsWith("exit 0 ")) << "a file was left broken: " << out.toStdString();
}

TEST(AtomicFile, SetsTheFileTime)
{
    QTemporaryDir dir;
    const DateTime when = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9, 700)));
    ASSERT_TRUE(Zapsat_soubor(dir.filePath("a/b/c.xml"), "<c/>", when).ok());
    EXPECT_EQ(Datum_souboru(dir.filePath("a/b/c.xml")).toQDateTime(), QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)));
}

// A link placed in the data folder must not make the program overwrite a
// file elsewhere: neither a link at the file's own path nor a linked folder
// on the way. Links that stay inside are followed.
TEST(AtomicFile, LinksOutOfTheDataFolderAreRefused)
{
    QTemporaryDir outside;
    QTemporaryDir data;
    const QString victim = outside.filePath("important.txt");
    ASSERT_TRUE(Zapsat_soubor(victim, "precious").ok());
    const QString company = data.filePath("my companies/CZ12345679/");
    ASSERT_TRUE(QDir().mkpath(company + "customer invoices"));

    ASSERT_TRUE(QFile::link(victim, company + "customer invoices/faktura_1.pdf"));
    const auto throughFile = Zapsat_datovy_soubor(data.path(), company + "customer invoices/faktura_1.pdf", "pdf");
    EXPECT_FALSE(throughFile.ok());
    EXPECT_TRUE(throughFile.error().contains("mimo složku")) << throughFile.error().toStdString();

    ASSERT_TRUE(QFile::link(outside.path(), company + "delivery notes"));
    EXPECT_FALSE(Zapsat_datovy_soubor(data.path(), company + "delivery notes/dodaci_list_1.pdf", "pdf").ok());
    EXPECT_FALSE(Zapsat_datovy_soubor(data.path(), company + "delivery notes/new/deep.pdf", "pdf").ok());
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("dodaci_list_1.pdf")));
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("new")));

    // A link to nothing would create its target wherever it points.
    ASSERT_TRUE(QFile::link(outside.filePath("created.txt"), company + "settings.ini"));
    EXPECT_FALSE(Zapsat_datovy_soubor(data.path(), company + "settings.ini", "x").ok());
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("created.txt")));
    // A path that climbs out by name.
    EXPECT_FALSE(Zapsat_datovy_soubor(data.path(), company + "../../../escape.txt", "x").ok());

    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "precious");

    // Inside the data folder a link is followed, and the data folder itself
    // may be a link.
    ASSERT_TRUE(Zapsat_soubor(data.filePath("shared.xml"), "old").ok());
    ASSERT_TRUE(QFile::link(data.filePath("shared.xml"), company + "linked.xml"));
    EXPECT_TRUE(Zapsat_datovy_soubor(data.path(), company + "linked.xml", "new").ok());
    QFile shared(data.filePath("shared.xml"));
    ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
    EXPECT_EQ(shared.readAll(), "new");
    const QString alias = outside.filePath("data alias");
    ASSERT_TRUE(QFile::link(data.path(), alias));
    EXPECT_TRUE(Zapsat_datovy_soubor(alias, alias + "/my companies/CZ12345679/settings2.ini", "x").ok());
}

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

} // namespace

// Under the usual umask 022 the data folder and its files are the owner's
// only, also a file that an older version left readable to all; files of the
// program folder and files the user names keep the usual rights.
TEST(AtomicFile, DataFilesAndFoldersAreTheOwnersOnly)
{
    const mode_t before = ::umask(022);
    QTemporaryDir dir;
    const QString data = Datova_slozka(dir.filePath("program"), dir.filePath("appdata")).valueOr(QString());
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(modeOf(data), 0700u);

    const QString invoice = data + "my companies/CZ12345678/customer invoices/faktura_1.xml";
    ASSERT_TRUE(Zapsat_datovy_soubor(data, invoice, "<invoice/>").ok());
    EXPECT_EQ(modeOf(invoice), 0600u);
    for (const char* folder : {"my companies", "my companies/CZ12345678", "my companies/CZ12345678/customer invoices"})
        EXPECT_EQ(modeOf(data + folder), 0700u) << folder;

    const QString old = data + "settings.ini";
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_EQ(modeOf(old), 0644u);
    ASSERT_TRUE(Zapsat_datovy_soubor(data, old, "[Basic data]\r\n").ok());
    EXPECT_EQ(modeOf(old), 0600u);

    const QString program = dir.filePath("program/banks/CZ.dat");
    ASSERT_TRUE(Zapsat_soubor_programu(dir.filePath("program"), program, "0800 Banka\r\n").ok());
    EXPECT_EQ(modeOf(program), 0644u);
    const QString chosen = dir.filePath("out/invoice.pdf");
    ASSERT_TRUE(Zapsat_soubor(chosen, "%PDF").ok());
    EXPECT_EQ(modeOf(chosen), 0644u);
    ::umask(before);
}
