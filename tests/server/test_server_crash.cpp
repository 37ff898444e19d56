// The server process killed (SIGKILL) in the middle of uploads: every upload
// it acknowledged is there in full after the restart, an upload it had not
// acknowledged is there whole or not at all, and the restarted server serves
// on. On SQLite and on PostgreSQL.

#include "core/system_info.h"
#include "server/schema.h"
#include "server_env.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>

using namespace zel;
using namespace zel::test;

namespace {

const QString kEmail = QStringLiteral("crash@example.cz");
const QString kHeslo = QStringLiteral("heslo-123");
const QString kFirma = QStringLiteral("CZ33333333");
// Records in each upload. At the end, every upload must have exactly this many stored records, or
// none if it was never acknowledged.
constexpr int kPerUpload = 1500;

// Builds one upload of kPerUpload records numbered B<n>-<j>, so batch(7) holds B7-0 to B7-1499.
// The dash keeps the count pattern for upload 1 from matching upload 12.
std::string batch(int n)
{
    std::string d = R"({"faktury":[)";
    for (int j = 0; j < kPerUpload; ++j)
        d += (j ? "," : "") + std::string(R"({"smer":"customer","cislo":"B)") + std::to_string(n) + "-"
             + std::to_string(j) + R"(","datum":"2025-03-10 10:00:00","popis":"Položka )" + std::to_string(j)
             + R"(","polozky":[{"popis":"Práce","pocet":"2","jednotkova_cena":"1500.5"}]})";
    return d + "]}";
}

// Runs the server binary as a child process on the given config. The destructor kills it, so each
// round's server is gone before the next one takes the same port.
class ServerProcess {
public:
    ServerProcess(const QString& config, int port) : m_config(config), m_port(port) {}
    ~ServerProcess() { kill(); }
    bool start()
    {
        m_p.setStandardErrorFile(QProcess::nullDevice());
        m_p.start(QStringLiteral(ZELVARINKA_SERVER), {QStringLiteral("--config"), m_config, QStringLiteral("serve")});
        if (!m_p.waitForStarted(10000))
            return false;
        // Polls /health up to 200 times, with a 100 ms connect timeout and a 50 ms pause each
        // time, and reports ready on the first 200 answer.
        for (int i = 0; i < 200; ++i) {
            httplib::Client c("127.0.0.1", m_port);
            c.set_connection_timeout(0, 100000);
            if (const auto r = c.Get("/health"); r && r->status == 200)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // SIGKILL gives the server no chance to finish anything. Waiting for the process to end lets
    // the next start bind the port. A process that has already stopped is left alone, so the
    // destructor's call after an explicit kill does nothing.
    void kill()
    {
        if (m_p.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_p.processId()), SIGKILL);
            m_p.waitForFinished(10000);
        }
    }

private:
    QString m_config;
    int m_port;
    QProcess m_p;
};

class Crash : public ::testing::TestWithParam<Backend> {};

} // namespace

TEST_P(Crash, AKilledServerKeepsEveryAcknowledgedUploadAndNoHalfOne)
{
    QTemporaryDir dir;
    const Result<Nastaveni_databaze> n = testDatabase(GetParam(), dir.path());
    // Skips the test, reporting the message, when testDatabase gives an error for this backend.
    if (!n)
        GTEST_SKIP() << n.error().toStdString();
    Konfigurace k;
    k.databaze = *n;
    // Argon2 cost is kept low so the password hash stored below is quick to make.
    k.argon2_operace = 1;
    k.argon2_pamet = 8192;
    {
        Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(k.databaze);
        ASSERT_TRUE(db.ok());
        Result<std::unique_ptr<Spojeni>> s = (*db)->Nove_spojeni();
        ASSERT_TRUE(Migrovat(**s).ok());
        Hodiny h;
        Ucty ucty(**db, h, k);
        ASSERT_TRUE(ucty.Pridat(kEmail, Hash_hesla(kHeslo)).ok());
        ASSERT_TRUE(ucty.Udelit(kEmail, kFirma, QStringLiteral("Havárie s.r.o.")).ok());
    }
    const int port = freePort();
    const QString config = dir.filePath(QStringLiteral("server.conf"));
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The server reads this file through --config. It is closed at the end of the block,
        // before any start.
        QString text = QStringLiteral("[server]\nlisten = 127.0.0.1:%1\nplain_http = yes\n[rates]\nenabled = no\n"
                                      "[login]\nargon2_operations = 1\nargon2_memory_mb = 1\n[database]\n")
                           .arg(port);
        text += GetParam() == Backend::sqlite
                    ? QStringLiteral("backend = sqlite\nsqlite_file = %1\n").arg(n->sqlite_soubor)
                    : QStringLiteral("backend = postgresql\npostgresql = %1\n").arg(n->postgresql);
        f.write(text.toUtf8());
    }

    std::vector<int> acknowledged, unacknowledged;
    int next = 0;
    // Four rounds, each starting a fresh server on the same database and port and killing it 300
    // to 799 ms later while one client thread uploads without pause.
    for (int round = 0; round < 4; ++round) {
        ServerProcess server(config, port);
        ASSERT_TRUE(server.start()) << "round " << round;
        std::atomic<bool> stop{false};
        std::mutex lock;
        // Upload numbers are taken and results recorded under the lock. Any reply other than 200,
        // or no reply, counts as unacknowledged, and no reply at all ends the thread.
        std::thread client([&] {
            while (!stop) {
                int mine;
                {
                    std::lock_guard g(lock);
                    mine = next++;
                }
                httplib::Client c("127.0.0.1", port);
                c.set_read_timeout(30);
                Fields f = accountFields(kEmail, kHeslo, kFirma);
                f.push_back({"data", batch(mine)});
                const auto r = postForm(c, "/ex/nahrani.php", f);
                std::lock_guard g(lock);
                (r && r->status == 200 ? acknowledged : unacknowledged).push_back(mine);
                if (!r)
                    break;
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + QRandomGenerator::global()->bounded(500)));
        server.kill();
        // Set after the kill, so the thread also stops if it was between requests.
        stop = true;
        client.join();
    }
    // Across all rounds at least two uploads must have been acknowledged, or the checks below
    // prove little.
    ASSERT_GE(acknowledged.size(), 2u) << "the uploads were acknowledged at all";

    // Restarted, the server holds every acknowledged upload whole.
    ServerProcess server(config, port);
    ASSERT_TRUE(server.start());
    Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(k.databaze);
    ASSERT_TRUE(db.ok());
    auto s = (*db)->Pujcit();
    // Counts stored records of upload b that have data. A failed query gives -1, which neither
    // check below accepts.
    auto count = [&](int b) {
        const Result<Radky> r = (*s)->Dotaz(
            QStringLiteral("SELECT count(*) FROM zaznamy WHERE firma = $1 AND klic LIKE $2 AND data IS NOT NULL"),
            {kFirma, QStringLiteral("B%1-%").arg(b)});
        return r ? r->cislo(0, 0) : -1;
    };
    for (int b : acknowledged)
        EXPECT_EQ(count(b), kPerUpload) << "acknowledged upload " << b;
    // An unacknowledged upload may be stored or absent, but never in part.
    for (int b : unacknowledged) {
        const qint64 c = count(b);
        EXPECT_TRUE(c == 0 || c == kPerUpload) << "unacknowledged upload " << b << " has " << c << " records";
    }
    // And serves on.
    httplib::Client c("127.0.0.1", port);
    // A new upload after the restart must be taken whole.
    Fields f = accountFields(kEmail, kHeslo, kFirma);
    f.push_back({"data", batch(9999)});
    const auto r = postForm(c, "/ex/nahrani.php", f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(count(9999), kPerUpload);
}

INSTANTIATE_TEST_SUITE_P(Backends, Crash, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backendName(info.param); });
