#pragma once
// What the web service's tests stand on: a PostgreSQL server the tests start
// themselves in a temporary folder (127.0.0.1 only, as the unprivileged user
// zelvarinka-test when the tests run as root), a fresh database of either
// kind per test, the service running in the test's process on a free port,
// and small HTTP helpers.

#include "server/accounts.h"
#include "server/clock.h"
#include "server/config.h"
#include "server/database.h"
#include "server/web_service.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zel::test {

enum class Backend { sqlite, postgresql };
std::string backendName(Backend b);

// The PostgreSQL server of this test process, started on first use; stopped
// when the process ends. Empty with a reason when the machine cannot run one.
class Postgres {
public:
    static Postgres& instance();
    bool ok() const { return m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }
    // Installed (and allowed to run) but it would not start.
    bool broken() const { return m_broken; }
    // A new, empty database: its connection string.
    Result<QString> newDatabase();
    int port() const { return m_port; }
    ~Postgres();

private:
    Postgres();
    QString m_reason;
    bool m_broken = false;
    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_port = 0;
    int m_databases = 0;
};

// Runs a program, as zelvarinka-test when running as root; its exit code
// (-1 when it did not run) and its output.
int runAsTestUser(const QString& program, const QStringList& args, QByteArray* output = nullptr,
                  int timeoutMs = 120000);

// A free TCP port on 127.0.0.1.
int freePort();

// The configuration of a test database of the kind (SQLite in the folder).
Result<Nastaveni_databaze> testDatabase(Backend b, const QString& folder);

// The service in this process, on its own database, plain HTTP on 127.0.0.1,
// with the cheapest argon2 parameters.
class Service {
public:
    explicit Service(Backend b);
    ~Service();
    bool ok() const { return m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }

    Konfigurace k;
    Hodiny hodiny;
    std::unique_ptr<Databaze> db;
    std::unique_ptr<Ucty> ucty;
    int port = 0;
    QTemporaryDir dir;

    httplib::Client client() const;
    // An account with its password (the program's hash is sent) and companies.
    void addAccount(const QString& email, const QString& password, const std::vector<QString>& companies);
    void restart(); // a new service process state over the same database

private:
    void start();
    void stop();
    QString m_reason;
    std::unique_ptr<Webova_sluzba> m_service;
    std::thread m_thread;
};

using Fields = std::vector<std::pair<std::string, std::string>>;
// A multipart POST of the fields (and files: name, content, filename).
httplib::Result postForm(httplib::Client& c, const std::string& path, const Fields& fields,
                         const httplib::MultipartFormDataItems& files = {});
// The account fields of a request.
Fields accountFields(const QString& email, const QString& password, const QString& company = QString());

} // namespace zel::test
