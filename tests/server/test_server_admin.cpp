// The administration command line: accounts with the password read from the
// standard input, required files, releases signed offline and published only
// when the signature verifies, and a backup of an SQLite installation
// restored into PostgreSQL.

#include "core/system_info.h"
#include "server/accounts.h"
#include "server/files.h"
#include "server/schema.h"
#include "server_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// code stays -1 when the process crashed instead of exiting normally.
struct Outcome {
    int code = -1;
    QString out, err;
};

// Runs the server program at the build-time path ZELVARINKA_SERVER with the given arguments; the
// returned code is 0 on success and 1 on the refusals checked below.
Outcome server(const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral(ZELVARINKA_SERVER), args);
    p.waitForStarted();
    p.write(input);
    // Closing stdin after the input lets a command that reads a password from it reach end of
    // input and not wait.
    p.closeWriteChannel();
    // Waits up to 60 s; stdout and stderr are read apart, so a test can check that neither one
    // shows the password.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString writeConfig(const QString& folder, const Nastaveni_databaze& db, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // Each config listens on its own free port, turns off rates and uses the cheapest argon2
    // settings. The release section names release.pub, the file the keygen step below writes.
    QString text = QStringLiteral("[server]\nlisten = 127.0.0.1:%1\nplain_http = yes\n[rates]\nenabled = no\n"
                                  "[login]\nargon2_operations = 1\nargon2_memory_mb = 1\n"
                                  "[release]\npublic_key = release.pub\n[database]\n")
                       .arg(freePort());
    // The database section follows the dialect, so one writer serves both the SQLite and the
    // PostgreSQL config.
    text += db.dialekt == Dialekt::sqlite
                ? QStringLiteral("backend = sqlite\nsqlite_file = %1\n").arg(db.sqlite_soubor)
                : QStringLiteral("backend = postgresql\npostgresql = %1\n").arg(db.postgresql);
    f.write(text.toUtf8());
    return path;
}

} // namespace

// One sequence in which each step relies on the state left by the ones before it, ending with the
// same data read back through PostgreSQL.
TEST(Administration, AccountsFilesReleasesAndABackupRestoredIntoPostgreSQL)
{
    QTemporaryDir dir;
    const Result<Nastaveni_databaze> lite = testDatabase(Backend::sqlite, dir.path());
    const QString conf = writeConfig(dir.path(), *lite, QStringLiteral("server.conf"));
    const QStringList c{QStringLiteral("--config"), conf};

    // Nothing below works without the schema, so this step is an ASSERT.
    ASSERT_EQ(server(c + QStringList{"migrate"}).code, 0);
    EXPECT_EQ(server(c + QStringList{"account", "add", "Petra@Example.cz"}, "kratke\n").code, 0);
    // The address differs from the earlier one only in letter case and is refused as existing, so
    // addresses compare without case; the listing below shows it in lower case.
    EXPECT_EQ(server(c + QStringList{"account", "add", "petra@example.cz"}, "jine-heslo\n").code, 1) << "exists";
    // A six-character password ("kratke") was accepted, while this five-character one is refused.
    EXPECT_EQ(server(c + QStringList{"account", "add", "x@example.cz"}, "12345\n").code, 1) << "too short";
    // With --hash, stdin carries a ready Hash_hesla value in place of a plain password.
    EXPECT_EQ(
        server(c + QStringList{"account", "add", "h@example.cz", "--hash"}, Hash_hesla("heslo-h").toUtf8() + "\n").code,
        0);
    EXPECT_EQ(server(c + QStringList{"account", "grant", "petra@example.cz", "CZ12345678", "--name", "Petra"}).code, 0);
    // An ID without its country letters is refused.
    EXPECT_EQ(server(c + QStringList{"account", "grant", "petra@example.cz", "12345678"}).code, 1) << "no country";
    const Outcome list = server(c + QStringList{"account", "list"});
    // Each line of the listing is the address, a tab, a middle field and a tab, then the company
    // ID; the middle field is only required to be non-empty.
    EXPECT_TRUE(list.out.contains(
        QRegularExpression("^petra@example\\.cz\\t[^\\t]+\\tCZ12345678$", QRegularExpression::MultilineOption)))
        << list.out.toStdString();
    // The plain password must appear in neither output stream.
    EXPECT_FALSE(list.out.contains(QStringLiteral("kratke")) || list.err.contains(QStringLiteral("kratke")));

    // Required files from a program folder.
    QDir(dir.path()).mkpath(QStringLiteral("program/banks"));
    QFile bank(dir.filePath(QStringLiteral("program/banks/CZ.dat")));
    bank.open(QIODevice::WriteOnly);
    bank.write("0100;KOMBCZPP;Komerční banka\n");
    bank.close();
    // publish takes the program folder, and list shows paths relative to it, such as banks/CZ.dat
    // followed by a tab.
    EXPECT_EQ(server(c + QStringList{"files", "publish", dir.filePath("program")}).code, 0);
    EXPECT_TRUE(server(c + QStringList{"files", "list"}).out.startsWith(QStringLiteral("banks/CZ.dat\t")));

    // A release signed offline; a changed file is not published.
    const QString key = dir.filePath(QStringLiteral("release.key"));
    // keygen and sign run without --config: signing needs only the secret key file.
    ASSERT_EQ(server({"release", "keygen", "--secret-key", key, "--public-key", dir.filePath("release.pub")}).code, 0);
    // Neither the group nor others may read the secret key.
    EXPECT_EQ(QFile(key).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
        << "secret key 0600";
    const QString exe = dir.filePath(QStringLiteral("Zelvarinka.exe"));
    QFile f(exe);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(100000, 'e'));
    f.close();
    ASSERT_EQ(server({"release", "sign", "--secret-key", key, "--version", "2608291", exe}).code, 0);
    // Appending one byte changes the file after signing, so publish must refuse it.
    f.open(QIODevice::Append);
    f.write("!");
    f.close();
    EXPECT_EQ(server(c + QStringList{"release", "publish", "--version", "2608291", exe}).code, 1);
    // Truncating back to 100000 restores the signed contents exactly, since all the bytes are 'e'.
    // The publish with version 2608292 still fails, because the signature was made for 2608291.
    f.resize(100000);
    EXPECT_EQ(server(c + QStringList{"release", "publish", "--version", "2608292", exe}).code, 1) << "another version";
    const Outcome published = server(c + QStringList{"release", "publish", "--version", "2608291", exe});
    EXPECT_EQ(published.code, 0) << published.err.toStdString();
    EXPECT_TRUE(server(c + QStringList{"release", "list"}).out.startsWith(QStringLiteral("2608291\t")));

    // Backup of SQLite, restored into PostgreSQL.
    const QString backup = dir.filePath(QStringLiteral("backup.db"));
    // The backup is taken from the SQLite installation while it holds the accounts, files and
    // release added above.
    const Outcome b = server(c + QStringList{"backup", backup});
    ASSERT_EQ(b.code, 0) << b.err.toStdString();
    // The same target a second time is refused.
    EXPECT_EQ(server(c + QStringList{"backup", backup}).code, 1) << "an existing file is not overwritten";
    const Result<Nastaveni_databaze> pg = testDatabase(Backend::postgresql, dir.path());
    // testDatabase has already recorded a test failure if PostgreSQL is installed but broken; when
    // it is simply missing, the rest is skipped.
    if (!pg)
        GTEST_SKIP() << pg.error().toStdString();
    const QString pgConf = writeConfig(dir.path(), *pg, QStringLiteral("pg.conf"));
    const QStringList p{QStringLiteral("--config"), pgConf};
    const Outcome r = server(p + QStringList{"restore", backup});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A restore into a database that already holds data is refused unless --replace is given.
    EXPECT_EQ(server(p + QStringList{"restore", backup}).code, 1) << "the database holds data now";
    EXPECT_EQ(server(p + QStringList{"restore", backup, "--replace"}).code, 0);
    // The listing from PostgreSQL must match the SQLite one byte for byte.
    EXPECT_EQ(server(p + QStringList{"account", "list"}).out, list.out);
    EXPECT_TRUE(server(p + QStringList{"release", "list"}).out.startsWith(QStringLiteral("2608291\t")));
    // The restored accounts log in, and new rows get fresh numbers.
    Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(*pg);
    ASSERT_TRUE(db.ok());
    Konfigurace k;
    Hodiny h;
    Ucty ucty(**db, h, k);
    // A default Konfigurace is enough to check that the restored hash still accepts the original
    // password.
    EXPECT_EQ(
        ucty.Prihlasit(QStringLiteral("petra@example.cz"), Hash_hesla(QStringLiteral("kratke")), "127.0.0.1").stav,
        Vysledek_prihlaseni::Stav::prijato);
    EXPECT_TRUE(ucty.Pridat(QStringLiteral("novy@example.cz"), Hash_hesla(QStringLiteral("nove-heslo"))).ok());
}
