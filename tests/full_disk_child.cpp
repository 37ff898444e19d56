// A child process for the full-disk tests: it takes a mount namespace of its
// own, mounts a small tmpfs over the folder it is given, and there either
// saves files on a disk that is really full or runs the command line. Exit
// code 77: this machine lets nobody mount a tmpfs here.

#include "store/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

int failures = 0;

void expect(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    failures += ok ? 0 : 1;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills the disk to the last byte with a plain file.
void fill(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

int saveOnFullDisk(const QDir& dir)
{
    using namespace zel;
    // An invoice of ordinary size: far smaller than any write buffer.
    const QByteArray old(3623, 'o');
    const QString invoice = dir.filePath(QStringLiteral("customer invoices/faktura_1.xml"));
    expect(Zapsat_datovy_soubor(dir.path(), invoice, old).ok(), "the first save on a disk with room");
    fill(dir.filePath(QStringLiteral("filler")));

    const auto replaced = Zapsat_datovy_soubor(dir.path(), invoice, QByteArray(3000, 'n'));
    expect(!replaced.ok(), "replacing a file on a full disk is an error");
    expect(readAll(invoice) == old, "the old file is untouched");
    const auto created =
        Zapsat_datovy_soubor(dir.path(), dir.filePath(QStringLiteral("partners/new.xml")), QByteArray(900, 'p'));
    expect(!created.ok(), "a new file on a full disk is an error");
    expect(!QFile::exists(dir.filePath(QStringLiteral("partners/new.xml"))), "no new file is left");
    expect(QDir(dir.filePath(QStringLiteral("customer invoices"))).entryList(QDir::Files | QDir::Hidden)
               == QStringList{QStringLiteral("faktura_1.xml")},
           "no temporary file is left");
    return failures == 0 ? 0 : 1;
}

// Runs the command line with each argument list in turn, on the full disk,
// and prints each exit code.
int runTool(const QString& tool, const QStringList& args)
{
    QList<QStringList> commands{{}};
    for (const QString& a : args) {
        if (a == QLatin1String("--then"))
            commands.append(QStringList());
        else
            commands.last().append(a);
    }
    for (const QStringList& command : commands) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(tool, command);
        p.waitForFinished(120000);
        std::printf("exit %d %s\n", p.exitCode(), p.readAllStandardOutput().trimmed().constData());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString folder = args[2];
    const QByteArray size = args[3].toLatin1();
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return 77;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return 77;
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, ("size=" + size).constData()) != 0)
        return 77;
    std::fflush(stdout);
    if (args[1] == QLatin1String("save"))
        return saveOnFullDisk(QDir(folder));
    if (args[1] == QLatin1String("tool") && args.size() > 4)
        return runTool(args[4], args.mid(5));
    return 2;
}
