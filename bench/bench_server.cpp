// The web service under load, each figure against a reference measured in the
// same run:
//  - 10,000 invoices uploaded and downloaded through zelvarinka-server, against
//    curl posting (and fetching) the same bytes to a server that only reads
//    them;
//  - 50 concurrent clients doing synchronization runs (login, check, upload,
//    download), on SQLite and on PostgreSQL: the latency of a request at the
//    median and the 99th percentile, against the same clients asking /health;
//  - the server's resident memory at rest, after start and after the load.
//
//   bench_server [RECORDS] [CLIENTS] [RUNS_PER_CLIENT]

#include "core/system_info.h"
#include "server/accounts.h"
#include "server/log.h"
#include "server/schema.h"
#include "server_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace zel;
using namespace zel::test;

namespace {

// The one account every request signs in with: prepare creates it with this password and grants it
// this company, and accountFields builds the login fields from the same three values.
const QString kEmail = QStringLiteral("bench@example.cz");
const QString kHeslo = QStringLiteral("bench-heslo");
const QString kFirma = QStringLiteral("CZ44444444");
// Separates the parts of every body that multipart builds; the Content-Type header given to curl
// in main carries the same string, so the server can split the bodies written to files there.
const std::string kBoundary = "----zelvarinka-bench-boundary";

// Builds the upload JSON for count invoices numbered from `from`: invoice i gets the number and
// variable symbol "2025" followed by 100000 + i, so from = 0 starts at 2025100000. Each carries
// the same parties, dates and three items.
std::string invoices(int from, int count)
{
    std::string d = R"({"faktury":[)";
    // A comma goes before every invoice object except the first.
    for (int i = from; i < from + count; ++i)
        d +=
            (i > from ? "," : "") + std::string(R"({"smer":"customer","typ":"standard","cislo":"2025)")
            + std::to_string(100000 + i)
            + R"(","format_cisla":"{R}{PPPP}","forma_uhrady":"bank transfer","BAN":"2400123455","BC":"2010","VS":"2025)"
            + std::to_string(100000 + i)
            + R"(","dodavatel_nazev":"Modrá Sova Software s.r.o.","dodavatel_ulice":"Dlouhá","dodavatel_obec":"Praha",)"
              R"("dodavatel_IC":"29504856","dodavatel_platce_DPH":"1","odberatel_nazev":"Zelený Kopec Trading a.s.",)"
              R"("odberatel_IC":"24618306","odberatel_platce_DPH":"1","partner":"P1","datum_vystaveni":"2025-03-10",)"
              R"("DUZP":"2025-03-10","datum_splatnosti":"2025-03-24","zaplacena":"","zaplacena_castka":"0","mena":"CZK",)"
              R"("jazyk":"cs","datum":"2025-03-10 10:00:00","polozky":[)"
              R"({"popis":"Vývoj software","pocet":"12","jednotka":"hod","jednotkova_cena":"1500","typ_ceny":"without VAT","sazba_DPH":"21","typ_polozky":"standard"},)"
              R"({"popis":"Licence","pocet":"1","jednotka":"ks","jednotkova_cena":"9900","typ_ceny":"without VAT","sazba_DPH":"21","typ_polozky":"standard"},)"
              R"({"popis":"Doprava","pocet":"1","jednotka":"ks","jednotkova_cena":"250","typ_ceny":"with VAT","sazba_DPH":"21","typ_polozky":"standard"}]})";
    return d + "]}";
}

// Encodes the fields as a multipart/form-data body: each field becomes a part with its name in
// Content-Disposition and its value as the content, and the boundary with two trailing dashes ends
// the message.
std::string multipart(const Fields& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    return body + "--" + kBoundary + "--\r\n";
}

// curl's total time of one request, in milliseconds.
double curlMs(const QStringList& args)
{
    QProcess p;
    // -o /dev/null drops the response body, and -w makes curl print only its total time in seconds
    // and the HTTP status, separated by a space.
    p.start(QStringLiteral("curl"), QStringList{"-s", "-o", "/dev/null", "-w", "%{time_total} %{http_code}"} + args);
    // Waits up to ten minutes, long enough for the bulk uploads and downloads.
    p.waitForFinished(600000);
    const QList<QByteArray> out = p.readAllStandardOutput().split(' ');
    // A status other than 200, or output without both fields, yields -1.
    if (out.size() < 2 || out[1] != "200") {
        std::fprintf(stderr, "curl failed: %s\n", p.readAllStandardOutput().constData());
        return -1;
    }
    // Seconds to milliseconds: the output "0.412 200" gives 412.
    return out[0].toDouble() * 1000;
}

// Calls f the given number of times and keeps the smallest result, so one slow run does not raise
// the figure.
double best(int times, const std::function<double()>& f)
{
    double b = 1e18;
    for (int i = 0; i < times; ++i)
        b = std::min(b, f());
    return b;
}

// Resident memory of a process in kibibytes, read from the VmRSS line of its /proc status file; -1
// when no such line is read.
qint64 rssKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// A server process run under a config file. port must be set before start, since start polls that
// port; the destructor stops the process with SIGTERM and waits up to thirty seconds for it to
// exit.
struct Server {
    QProcess p;
    int port = 0;
    bool start(const QString& config)
    {
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral(ZELVARINKA_SERVER), {QStringLiteral("--config"), config, QStringLiteral("serve")});
        // Polls /health every 50 ms, up to 200 times, so a server that does not answer 200 within
        // about ten seconds counts as not started.
        for (int i = 0; i < 200; ++i) {
            httplib::Client c("127.0.0.1", port);
            if (const auto r = c.Get("/health"); r && r->status == 200)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~Server()
    {
        ::kill(pid_t(p.processId()), SIGTERM);
        p.waitForFinished(30000);
    }
};

// Readies a database and a server over it: the schema migrated on a new connection, the bench
// account added and granted the company, then a config with a free port and the backend's settings
// written into folder, and the server started on it. Returns false at the first step that fails.
bool prepare(const Nastaveni_databaze& n, const QString& folder, Server& s, QString* config)
{
    Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(n);
    if (!db)
        return false;
    Result<std::unique_ptr<Spojeni>> sp = (*db)->Nove_spojeni();
    if (!sp || !Migrovat(**sp))
        return false;
    Konfigurace k;
    Hodiny h;
    Ucty ucty(**db, h, k);
    if (!ucty.Pridat(kEmail, Hash_hesla(kHeslo)) || !ucty.Udelit(kEmail, kFirma, QStringLiteral("Bench s.r.o.")))
        return false;
    s.port = freePort();
    *config = QDir(folder).filePath(QStringLiteral("server.conf"));
    QFile f(*config);
    f.open(QIODevice::WriteOnly);
    // 64 server threads and 32 database connections, with rates disabled and logging at warning
    // level.
    QString text = QStringLiteral("[server]\nlisten = 127.0.0.1:%1\nplain_http = yes\nthreads = 64\n"
                                  "[rates]\nenabled = no\n[log]\nlevel = warning\n[database]\nconnections = 32\n")
                       .arg(s.port);
    text += n.dialekt == Dialekt::sqlite ? QStringLiteral("backend = sqlite\nsqlite_file = %1\n").arg(n.sqlite_soubor)
                                         : QStringLiteral("backend = postgresql\npostgresql = %1\n").arg(n.postgresql);
    f.write(text.toUtf8());
    f.close();
    return s.start(*config);
}

// Takes v by value, so sorting leaves the caller's vector as it was. The index is p times the
// count rounded down, capped at the last element: for 4,000 latencies, p = 0.99 picks sorted index
// 3,960 and p = 0.5 index 2,000.
double percentile(std::vector<double> v, double p)
{
    // An empty sample gives 0.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Clients running synchronization runs; the latency of every request.
std::vector<double> syncRuns(int port, int clients, int runs, bool health)
{
    // One vector per client, sized before any thread starts, so each thread appends only to its
    // own slot and needs no lock; the slots are merged into one list after all threads are joined.
    std::vector<std::vector<double>> each(clients);
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_read_timeout(120);
            auto timed = [&](auto&& request) {
                QElapsedTimer e;
                e.start();
                const auto r = request();
                // The time is recorded before the status is checked, so a failed request still
                // counts among the latencies.
                each[t].push_back(e.nsecsElapsed() / 1e6);
                if (!r || r->status != 200)
                    std::fprintf(stderr, "request failed: %d\n", r ? r->status : -1);
            };
            for (int i = 0; i < runs; ++i) {
                if (health) {
                    // Four health checks per run match the four requests of a synchronization run,
                    // so both modes give clients × runs × 4 latencies: 50 × 20 × 4 = 4,000 by
                    // default.
                    for (int j = 0; j < 4; ++j)
                        timed([&] { return c.Get("/health"); });
                    continue;
                }
                const Fields account = accountFields(kEmail, kHeslo, kFirma);
                timed([&] { return postForm(c, "/ex/externi_prihlaseni.php", account); });
                timed([&] { return postForm(c, "/ex/kontrola.php", account); });
                Fields up = account;
                // Client t's run i uploads five invoices numbered from 200000 + t·1000 + i·5;
                // client 3, run 2 gets 2025203010 to 2025203014. Ranges of different clients stay
                // apart while runs stays below 200.
                up.push_back({"data", invoices(200000 + t * 1000 + i * 5, 5)});
                timed([&] { return postForm(c, "/ex/nahrani.php", up); });
                Fields down = account;
                // Asks for one number from the 300000 + t·1000 + i·5 range.
                down.push_back({"data", R"({"faktury":[{"smer":"customer","cislo":"2025)"
                                            + std::to_string(300000 + t * 1000 + i * 5) + R"("}]})"});
                timed([&] { return postForm(c, "/ex/stazeni.php", down); });
            }
        });
    for (auto& th : threads)
        th.join();
    std::vector<double> all;
    for (auto& v : each)
        all.insert(all.end(), v.begin(), v.end());
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Arguments default to 10,000 records, 50 clients and 20 runs per client.
    const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int clients = argc > 2 ? std::atoi(argv[2]) : 50;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
    Nastavit_vystup_logu(-1);

    // The reference: a server that only reads what is posted, and serves bytes.
    httplib::Server sink;
    // The sink's GET handler captures blob by reference and serves whatever it holds when asked;
    // blob is filled from the real server's reply before the reference download runs.
    std::string blob;
    sink.Post("/sink", [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
    sink.Get("/blob",
             [&](const httplib::Request&, httplib::Response& res) { res.set_content(blob, "application/json"); });
    // Bound to a free local port here and served on its own thread until sink.stop near the end.
    const int sinkPort = sink.bind_to_any_port("127.0.0.1");
    std::thread sinkThread([&] { sink.listen_after_bind(); });

    QTemporaryDir dir;
    const Result<Nastaveni_databaze> lite = testDatabase(Backend::sqlite, dir.path());
    Server server;
    QString config;
    if (!prepare(*lite, dir.path(), server, &config)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    // A half-second rest before the memory after start is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const qint64 rssStart = rssKb(server.p.processId());

    // 1. Upload and download of RECORDS invoices.
    Fields account = accountFields(kEmail, kHeslo, kFirma);
    Fields up = account;
    up.push_back({"data", invoices(0, records)});
    // The bodies go to files so curl posts exactly the same bytes to the real server and to the
    // sink.
    const QString upFile = dir.filePath(QStringLiteral("upload.body"));
    {
        QFile f(upFile);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(multipart(up)));
    }
    // Requests every uploaded number, 2025100000 up to 2025100000 + RECORDS − 1, each by direction
    // and number only.
    std::string request = R"({"faktury":[)";
    for (int i = 0; i < records; ++i)
        request +=
            (i ? "," : "") + std::string(R"({"smer":"customer","cislo":"2025)") + std::to_string(100000 + i) + "\"}";
    request += "]}";
    Fields down = account;
    down.push_back({"data", request});
    const QString downFile = dir.filePath(QStringLiteral("download.body"));
    {
        QFile f(downFile);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(multipart(down)));
    }
    const QString type =
        QStringLiteral("Content-Type: multipart/form-data; boundary=") + QString::fromStdString(kBoundary);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port);
    const QString sinkBase = QStringLiteral("http://127.0.0.1:%1").arg(sinkPort);
    // Each figure is the best of three runs, so the same invoices are uploaded to the real server
    // three times.
    const double upload = best(3, [&] {
        return curlMs({"-H", type, "--data-binary", "@" + upFile, base + "/ex/nahrani.php"});
    });
    const double uploadRef = best(3, [&] {
        return curlMs({"-H", type, "--data-binary", "@" + upFile, sinkBase + "/sink"});
    });
    {
        // One download through the client library captures the reply, so the sink's reference
        // serves a body of the same size.
        httplib::Client c("127.0.0.1", server.port);
        c.set_read_timeout(300);
        const auto r = postForm(c, "/ex/stazeni.php", down);
        blob = r ? r->body : std::string();
    }
    const double download = best(3, [&] {
        return curlMs({"-H", type, "--data-binary", "@" + downFile, base + "/ex/stazeni.php"});
    });
    const double downloadRef = best(3, [&] { return curlMs({sinkBase + "/blob"}); });
    std::printf("%d invoices, %.1f MB up, %.1f MB down\n", records, QFileInfo(upFile).size() / 1e6, blob.size() / 1e6);
    std::printf("  upload    %8.1f ms   curl to a reading server %8.1f ms   ratio %.2f\n", upload, uploadRef,
                upload / uploadRef);
    std::printf("  download  %8.1f ms   curl of the same bytes   %8.1f ms   ratio %.2f\n", download, downloadRef,
                download / downloadRef);

    // 2. Concurrent clients, SQLite.
    auto report = [&](const char* name, int port) {
        const std::vector<double> ref = syncRuns(port, clients, runs, true);
        QElapsedTimer e;
        e.start();
        const std::vector<double> lat = syncRuns(port, clients, runs, false);
        const double seconds = e.elapsed() / 1000.0;
        std::printf("%s, %d clients x %d synchronization runs (%zu requests, %.0f requests/s)\n", name, clients, runs,
                    lat.size(), lat.size() / seconds);
        std::printf("  median %7.2f ms (health %6.2f ms, ratio %.1f)   p99 %7.2f ms (health %6.2f ms, ratio %.1f)\n",
                    percentile(lat, 0.5), percentile(ref, 0.5), percentile(lat, 0.5) / percentile(ref, 0.5),
                    percentile(lat, 0.99), percentile(ref, 0.99), percentile(lat, 0.99) / percentile(ref, 0.99));
    };
    // Both databases start the concurrent runs from the same state: a new
    // company database (the check of a company of 10,000 records is not what
    // is compared here).
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Read on the first server after a one-second rest, following the bulk upload and downloads.
    const qint64 rssAfterBulk = rssKb(server.p.processId());
    QTemporaryDir liteDir;
    const Result<Nastaveni_databaze> lite2 = testDatabase(Backend::sqlite, liteDir.path());
    Server liteServer;
    QString liteConfig;
    if (!prepare(*lite2, liteDir.path(), liteServer, &liteConfig)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const qint64 rssStart2 = rssKb(liteServer.p.processId());
    report("SQLite", liteServer.port);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const qint64 rssAfter = rssKb(liteServer.p.processId());
    std::printf("memory at rest: %.1f MiB after start, %.1f MiB after the 10,000 invoices (ratio %.2f)\n",
                rssStart / 1024.0, rssAfterBulk / 1024.0, double(rssAfterBulk) / rssStart);
    std::printf("                %.1f MiB after start, %.1f MiB after the concurrent clients (ratio %.2f)\n",
                rssStart2 / 1024.0, rssAfter / 1024.0, double(rssAfter) / rssStart2);

    // 3. The same on PostgreSQL.
    const Result<Nastaveni_databaze> pg = testDatabase(Backend::postgresql, dir.path());
    if (!pg) {
        std::printf("PostgreSQL: skipped (%s)\n", pg.error().toUtf8().constData());
    } else {
        QTemporaryDir pgDir;
        Server pgServer;
        QString pgConfig;
        if (prepare(*pg, pgDir.path(), pgServer, &pgConfig))
            report("PostgreSQL", pgServer.port);
        else
            std::printf("PostgreSQL: the server did not start\n");
    }
    // stop makes listen_after_bind return on the sink's thread, so the join that follows can
    // complete.
    sink.stop();
    sinkThread.join();
    return 0;
}
