/*
 * Sets up what the web service tests run on. A process-wide Postgres object finds the newest
 * installed PostgreSQL, initialises a cluster in a temporary folder through runAsTestUser (as
 * zelvarinka-test when the process is root), starts it on a free loopback port and creates a fresh
 * database on each request. testDatabase chooses between an SQLite file in a folder and one of
 * those databases. Service opens the chosen database, migrates the schema, builds Ucty and runs
 * Webova_sluzba on its own thread. restart calls stop before start, so the serving thread is
 * joined before m_service is replaced.
 */
#include "server_env.h"

#include "core/system_info.h"
#include "server/log.h"
#include "server/schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zel::test {

std::string backendName(Backend b)
{
    // Used as the name suffix of the parameterised tests; any value other than sqlite is named
    // PostgreSQL.
    return b == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

// Binding with port 0 (a{} zeroes sin_port) lets the kernel choose a free port, which getsockname
// then reads back. The socket is closed before returning, so the port is free only at that moment
// and another process can take it first; the Postgres constructor retries three times for this
// reason.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    // sin_port is in network byte order, so it is converted before it is returned.
    return ntohs(a.sin_port);
}

namespace {

const char* const kTestUser = "zelvarinka-test";

// Gives nullopt both when the process is not root and when it is root but the user does not exist;
// the Postgres constructor tells these two apart with geteuid.
std::optional<std::pair<uid_t, gid_t>> testUser()
{
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd* p = ::getpwnam(kTestUser);
    if (!p)
        return std::nullopt;
    return std::pair{p->pw_uid, p->pw_gid};
}

QString findPgBin()
{
    QStringList found;
    for (const QString& v : QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v)))
            found << v;
    // Sorting by toInt puts "16" after "9", where a plain string sort would put "9" last; a name
    // that is not a number counts as 0 and sorts first.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // The path ends with a slash, so callers append a program name such as "initdb" directly.
    return found.isEmpty() ? QString() : QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(found.last());
}

} // namespace

int runAsTestUser(const QString& program, const QStringList& args, QByteArray* output, int timeoutMs)
{
    QProcess p;
    // Merged channels make output hold stderr as well as stdout, so the failure reasons built from
    // it include error messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (const auto user = testUser()) {
        const auto [uid, gid] = *user;
        p.setChildProcessModifier([uid, gid] {
            // This runs in the child before the program starts. Supplementary groups and the gid
            // are dropped before setuid, because once the uid is no longer root the process can no
            // longer change them. Any failure ends the child with 126.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        });
    }
    p.start(program, args);
    // A start that does not happen within 10 s, a timeout and a crash all give -1, the same value
    // as "did not run".
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // After kill the process is waited for, so no running child is left behind when p is
        // destroyed.
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

Postgres& Postgres::instance()
{
    // Built on the first instance() call and destroyed when the process exits; the destructor then
    // stops the server.
    static Postgres pg;
    return pg;
}

Postgres::Postgres()
{
    m_bin = findPgBin();
    // m_reason is set while m_broken stays false, so testDatabase fails without adding a test
    // failure and the callers skip.
    if (m_bin.isEmpty()) {
        m_reason = QStringLiteral("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
        return;
    }
    // This case also leaves m_broken false, so it counts as "cannot run here" and tests skip.
    if (::geteuid() == 0 && !testUser()) {
        m_reason = QStringLiteral("running as root without the user %1 that scripts/install-deps creates")
                       .arg(QLatin1String(kTestUser));
        return;
    }
    // QTemporaryDir replaces the XXXXXX with a unique name and removes the folder, together with
    // the data directory, log and socket, when m_dir is destroyed.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zelvarinka-pg-XXXXXX"));
    // The folder is handed to the test user, because initdb and the server write their data, log
    // and socket into it as that user.
    if (const auto user = testUser())
        if (::chown(QFile::encodeName(m_dir->path()).constData(), user->first, user->second) != 0) {
            m_broken = true;
            m_reason = QStringLiteral("cannot hand %1 to %2").arg(m_dir->path(), QLatin1String(kTestUser));
            return;
        }
    const QString data = m_dir->filePath(QStringLiteral("data"));
    QByteArray out;
    // The cluster gets superuser zel and trust authentication, so newDatabase can connect as zel
    // with no password. It uses UTF8 with the C.UTF-8 locale, and --no-sync skips the flush to
    // disk.
    if (runAsTestUser(m_bin + QStringLiteral("initdb"),
                      {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("zel"), QStringLiteral("-A"),
                       QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                       QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                      &out)
        != 0) {
        m_broken = true;
        m_reason = QStringLiteral("initdb failed: %1").arg(QString::fromLocal8Bit(out).right(500));
        return;
    }
    // A new port is picked on each attempt, because the one freePort found may have been taken
    // before pg_ctl starts. -w with -t 60 makes pg_ctl return only once the server accepts
    // connections or 60 s have passed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = freePort();
        // -k places the Unix socket in the temporary folder, fsync=off trades durability for
        // speed, and max_connections=300 leaves room for many 16-connection pools.
        const QString options = QStringLiteral("-h 127.0.0.1 -p %1 -k %2 -c fsync=off -c max_connections=300 "
                                               "-c shared_buffers=32MB")
                                    .arg(m_port)
                                    .arg(m_dir->path());
        // On success the constructor returns with m_reason empty, which makes ok() true.
        if (runAsTestUser(m_bin + QStringLiteral("pg_ctl"),
                          {QStringLiteral("-D"), data, QStringLiteral("-l"), m_dir->filePath(QStringLiteral("log")),
                           QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                           options, QStringLiteral("start")},
                          &out)
            == 0)
            return;
    }
    // After three failed starts, the reason is the last 800 characters of the server log that
    // pg_ctl -l wrote.
    QFile log(m_dir->filePath(QStringLiteral("log")));
    log.open(QIODevice::ReadOnly);
    m_broken = true;
    m_reason = QStringLiteral("PostgreSQL did not start: %1").arg(QString::fromLocal8Bit(log.readAll()).right(800));
}

Postgres::~Postgres()
{
    // This runs only if a data folder exists and a start was tried. Immediate mode stops without
    // waiting for sessions to close. m_dir is removed after this body runs, so the server is
    // stopped before its folder is deleted.
    if (m_dir && m_port)
        runAsTestUser(m_bin + QStringLiteral("pg_ctl"),
                      {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                       QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

Result<QString> Postgres::newDatabase()
{
    if (!ok())
        return fail(m_reason);
    const QString base = QStringLiteral("host=127.0.0.1 port=%1 user=zel dbname=").arg(m_port);
    Nastaveni_databaze n;
    n.dialekt = Dialekt::postgresql;
    n.postgresql = base + QStringLiteral("postgres");
    Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(n);
    if (!db)
        return fail(db.error());
    auto s = (*db)->Pujcit();
    if (!s)
        return fail(s.error());
    // The counter is incremented before CREATE DATABASE runs, so a failed attempt still uses up
    // its number.
    const QString name = QStringLiteral("t%1_%2").arg(::getpid()).arg(++m_databases);
    if (const Result<void> r = (*s)->Skript(QStringLiteral("CREATE DATABASE %1").arg(name)); !r)
        return fail(r.error());
    return base + name;
}

// Only the PostgreSQL branch can fail. For SQLite only the file path is set, and the file lies
// inside the given folder.
Result<Nastaveni_databaze> testDatabase(Backend b, const QString& folder)
{
    Nastaveni_databaze n;
    if (b == Backend::sqlite) {
        n.sqlite_soubor = QDir(folder).filePath(QStringLiteral("zelvarinka.db"));
        return n;
    }
    const Result<QString> conninfo = Postgres::instance().newDatabase();
    if (!conninfo) {
        // Not installed is a reason to skip; installed and not working is a
        // fault of the machine that a skipped test would hide.
        if ((Postgres::instance().ok() || Postgres::instance().broken())
            && ::testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << conninfo.error().toStdString();
        return fail(conninfo.error());
    }
    // The dialect is set only here, after a database has been created; the SQLite branch leaves it
    // at its default.
    n.dialekt = Dialekt::postgresql;
    n.postgresql = *conninfo;
    return n;
}

Service::Service(Backend b)
{
    Nastavit_vystup_logu(-1);
    const Result<Nastaveni_databaze> n = testDatabase(b, dir.path());
    if (!n) {
        m_reason = n.error();
        return;
    }
    k.databaze = *n;
    // Sixteen pooled connections to the one database; the port is 0 here and start() replaces it
    // with the port Pripravit reports.
    k.databaze.pocet_spojeni = 16;
    k.adresa = QStringLiteral("127.0.0.1");
    k.port = 0;
    k.bez_tls = true;
    k.vlakna = 8;
    k.kurzy = false;
    // The smallest argon2 cost keeps the many password hashes the tests compute fast.
    k.argon2_operace = 1;
    k.argon2_pamet = 8192;
    // Each failure below sets m_reason and returns before start(), so ok() is false and the
    // destructor's stop() finds nothing to stop.
    Result<std::unique_ptr<Databaze>> d = Databaze::Otevrit(k.databaze);
    if (!d) {
        m_reason = d.error();
        return;
    }
    db = std::move(d).value();
    Result<std::unique_ptr<Spojeni>> s = db->Nove_spojeni();
    // The schema is migrated on a separate new connection; a failure to get the connection and a
    // failed migration give the same reason.
    if (!s || !Migrovat(**s).ok()) {
        m_reason = QStringLiteral("the schema could not be created");
        return;
    }
    // ucty shares db, hodiny and k with the service, so accounts the tests add are visible to the
    // running service.
    ucty = std::make_unique<Ucty>(*db, hodiny, k);
    start();
}

Service::~Service()
{
    stop();
}

void Service::start()
{
    m_service = std::make_unique<Webova_sluzba>(k, *db, hodiny);
    // If Pripravit fails, the reason is set and no thread starts; m_service stays allocated and
    // stop() still calls Zastavit on it.
    const Result<int> p = m_service->Pripravit();
    if (!p) {
        m_reason = p.error();
        return;
    }
    k.port = *p; // a restart binds the same port again
    port = *p;
    // The thread reads m_service through this, so m_service must outlive the thread; stop() joins
    // it before resetting.
    m_thread = std::thread([this] { m_service->Obsluhovat(); });
}

void Service::stop()
{
    // Zastavit comes before join, so that Obsluhovat returns and the join can finish.
    if (m_service)
        m_service->Zastavit();
    if (m_thread.joinable())
        m_thread.join();
    m_service.reset();
}

void Service::restart()
{
    // stop() must finish first, because start() replaces m_service, which the old thread still
    // uses.
    stop();
    start();
}

// Uses the port of the last successful start, and 0 if the service never started.
httplib::Client Service::client() const
{
    httplib::Client c("127.0.0.1", port);
    // Connections fail after 5 s and reads after 60 s.
    c.set_connection_timeout(5);
    c.set_read_timeout(60);
    return c;
}

void Service::addAccount(const QString& email, const QString& password, const std::vector<QString>& companies)
{
    // An ASSERT failing inside this void helper returns only from addAccount; the calling test
    // records the failure but carries on. Each company is given the name "Firma " plus its ID, for
    // example "Firma CZ12345678".
    ASSERT_TRUE(ucty->Pridat(email, Hash_hesla(password)).ok());
    for (const QString& c : companies)
        ASSERT_TRUE(ucty->Udelit(email, c, QStringLiteral("Firma ") + c).ok());
}

httplib::Result postForm(httplib::Client& c, const std::string& path, const Fields& fields,
                         const httplib::MultipartFormDataItems& files)
{
    // The fields are appended after the files as items with an empty filename and content type, so
    // they are sent as plain form fields.
    httplib::MultipartFormDataItems items = files;
    for (const auto& [name, value] : fields)
        items.push_back({name, value, "", ""});
    return c.Post(path.c_str(), items);
}

Fields accountFields(const QString& email, const QString& password, const QString& company)
{
    // The password is sent as Hash_hesla of the plain text under "heslo", just as addAccount
    // stores it.
    Fields f{{"email", email.toStdString()}, {"heslo", Hash_hesla(password).toStdString()}};
    // The company, computer name and computer ID are sent only when a company is given; the login
    // tests send them both ways.
    if (!company.isEmpty()) {
        f.push_back({"firma", company.toStdString()});
        f.push_back({"pocitac", "KANCELAR"});
        f.push_back({"pocitac_ID", "Board|CPU|512110190592"});
    }
    return f;
}

} // namespace zel::test
