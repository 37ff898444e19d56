// TLS: the service with a test certificate answers the program's own HTTPS
// client and a verifying client; plain HTTP to it fails; the configuration
// allows plain HTTP on a loopback address only and needs a certificate
// otherwise.

#include "server_env.h"
#include "services/web_call.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A self-signed certificate for 127.0.0.1 made with the openssl command.
bool makeCertificate(const QString& folder, QString* cert, QString* key)
{
    *cert = folder + QStringLiteral("/cert.pem");
    *key = folder + QStringLiteral("/key.pem");
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), *key, QStringLiteral("-out"), *cert,
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace

// Port 0 lets the system choose a free port, and Pripravit reports the one actually bound, which
// every request below uses.
TEST(Tls, TheServiceSpeaksTlsWithItsCertificateAndNothingElse)
{
    QTemporaryDir dir;
    QString cert, key;
    if (!makeCertificate(dir.path(), &cert, &key))
        GTEST_SKIP() << "the openssl command could not make a test certificate";
    Konfigurace k;
    k.adresa = QStringLiteral("127.0.0.1");
    k.port = 0;
    k.tls_certifikat = cert;
    k.tls_klic = key;
    k.kurzy = false;
    k.databaze.sqlite_soubor = dir.filePath(QStringLiteral("z.db"));
    Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(k.databaze);
    ASSERT_TRUE(db.ok());
    Hodiny hodiny;
    Webova_sluzba sluzba(k, **db, hodiny);
    // Pripravit must succeed before Obsluhovat starts on the thread, and its result carries the
    // port the client URLs are built from.
    const Result<int> port = sluzba.Pripravit();
    ASSERT_TRUE(port.ok()) << port.error().toStdString();
    // Obsluhovat runs on its own thread so the test can send requests meanwhile; the lambda
    // captures sluzba by reference, so sluzba has to outlive the thread.
    std::thread t([&] { sluzba.Obsluhovat(); });

    // The program's own client, verifying against the test certificate.
    HttpClient program;
    program.setCaBundlePath(cert);
    Nastavit_timeouty(program, 5000, 5000);
    HttpRequest get;
    get.url = QStringLiteral("https://127.0.0.1:%1/health").arg(*port);
    const Result<HttpResponse> r = program.send(get);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    EXPECT_EQ(r->status, 200);

    // Without the certificate trusted the client refuses the server.
    HttpClient stranger;
    // No CA bundle is set here, so the self-signed certificate has nothing to chain to and the
    // handshake has to fail.
    Nastavit_timeouty(stranger, 5000, 5000);
    EXPECT_FALSE(stranger.send(get).ok());

    // Plain HTTP to the TLS port gets no answer.
    httplib::Client plain("127.0.0.1", *port);
    // httplib takes this read timeout in seconds, so a TLS server that simply waits for a
    // handshake ends the call after three seconds.
    plain.set_read_timeout(3);
    const auto p = plain.Get("/health");
    // Either no response at all or any status other than 200 counts as the plain request being
    // refused.
    EXPECT_TRUE(!p || p->status != 200);

    // Zastavit comes before join so the thread running Obsluhovat can end; a std::thread must be
    // joined before it is destroyed.
    sluzba.Zastavit();
    t.join();
}

TEST(Tls, PlainHttpOnlyOnALoopbackAddressAndACertificateOtherwise)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Plain HTTP passes only on an IPv4 or IPv6 loopback address, a public listen address needs
    // both certificate and key, an unknown key fails, and so do the settings in the last two
    // sections.
    const Case cases[] = {
        {"[server]\nlisten = 127.0.0.1:8080\nplain_http = yes\n", true},
        {"[server]\nlisten = [::1]:8080\nplain_http = yes\n", true},
        {"[server]\nlisten = 0.0.0.0:8080\nplain_http = yes\n", false},
        {"[server]\nlisten = 192.0.2.10:80\nplain_http = yes\n", false},
        {"[server]\nlisten = 0.0.0.0:443\n", false},
        {"[server]\nlisten = 0.0.0.0:443\ntls_certificate = c.pem\ntls_key = k.pem\n", true},
        {"[server]\nlisten = 127.0.0.1:8080\nplain_http = yes\nunknown = 1\n", false},
        {"[server]\nlisten = 127.0.0.1:8080\nplain_http = yes\n[login]\nattempts_per_account = 10\n", false},
        {"[server]\nlisten = 127.0.0.1:8080\nplain_http = yes\n[database]\nbackend = postgresql\n", false},
    };
    for (const Case& c : cases) {
        const Result<Konfigurace> k = Precist_konfiguraci(QString::fromUtf8(c.text), QStringLiteral("/etc/z"));
        // On failure the message shows the configuration text and, when parsing failed, the
        // parser's own error.
        EXPECT_EQ(k.ok(), c.ok) << c.text << (k.ok() ? "" : k.error().toStdString());
    }
    // Relative paths resolve against the folder given as the second argument: c.pem becomes
    // /etc/z/c.pem, while the absolute /k.pem is left as it is.
    const Result<Konfigurace> k = Precist_konfiguraci(
        QStringLiteral("[server]\nlisten = 0.0.0.0:443\ntls_certificate = c.pem\ntls_key = /k.pem\n"),
        QStringLiteral("/etc/z"));
    EXPECT_EQ(k->tls_certifikat, QStringLiteral("/etc/z/c.pem"));
    // With no database section, the SQLite file gets a default name inside the same configuration
    // folder.
    EXPECT_EQ(k->databaze.sqlite_soubor, QStringLiteral("/etc/z/zelvarinka.db"));
}
