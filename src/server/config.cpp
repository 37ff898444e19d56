/*
 * Parses the server configuration. Each "section.key" maps to a setter closure that validates its
 * value and writes one field of a Konfigurace, which starts from the struct's defaults. Lines are
 * processed in order, so a repeated key overwrites the earlier value, and the first bad line stops
 * parsing with its line number. After all lines are read, cross-field rules fill in the default
 * SQLite file and reject a missing PostgreSQL connection string, missing TLS files, and plain HTTP
 * off loopback. Nacist_konfiguraci reads the file, resolves relative paths against its folder,
 * then loads the database password file.
 */
#include "server/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <arpa/inet.h>

#include <algorithm>
#include <functional>
#include <map>

namespace zel {

bool Je_loopback(const QString& adresa)
{
    if (adresa == QLatin1String("localhost"))
        return true;
    const QByteArray text = adresa.toLatin1();
    // Sixteen bytes hold either an IPv4 or an IPv6 result.
    unsigned char bytes[16];
    if (inet_pton(AF_INET, text.constData(), bytes) == 1)
        return bytes[0] == 127;
    if (inet_pton(AF_INET6, text.constData(), bytes) == 1) {
        static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::equal(bytes, bytes + 16, loopback);
    }
    return false;
}

namespace {

Result<bool> boolean(const QString& v)
{
    // Case-insensitive, so "Yes" and "ON" pass while "y" fails.
    const QString t = v.toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("on") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("off") || t == QLatin1String("0"))
        return false;
    return fail(QStringLiteral("expected yes or no"));
}

Result<qint64> number(const QString& v, qint64 min, qint64 max)
{
    bool ok = false;
    // toLongLong reports non-numbers and overflow through ok, and the range is checked after: "1"
    // for server.threads (2..1024) fails.
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < min || n > max)
        return fail(QStringLiteral("expected a whole number from %1 to %2").arg(min).arg(max));
    return n;
}

} // namespace

Result<Konfigurace> Precist_konfiguraci(const QString& text, const QString& slozka)
{
    Konfigurace k;
    const QDir dir(slozka);
    // An empty value stays empty, so an unset file option does not turn into the folder itself.
    // "tls/key.pem" under /etc/x becomes /etc/x/tls/key.pem; an absolute path is only cleaned.
    auto path = [&](const QString& v) { return v.isEmpty() ? v : QDir::cleanPath(dir.absoluteFilePath(v)); };
    using Setter = std::function<Result<void>(const QString&)>;
    // The setter casts to the field's own type after scaling the unit: max_request_mb = 64 stores
    // 64 << 20 = 67108864 bytes, and the largest value, 4096 << 20, still fits in qint64.
    auto num = [](auto& cil, qint64 min, qint64 max, qint64 scale = 1) {
        return [&cil, min, max, scale](const QString& v) -> Result<void> {
            const Result<qint64> n = number(v, min, max);
            if (!n)
                return fail(n.error());
            cil = static_cast<std::remove_reference_t<decltype(cil)>>(*n * scale);
            return {};
        };
    };
    auto flag = [](bool& cil) {
        return [&cil](const QString& v) -> Result<void> {
            const Result<bool> b = boolean(v);
            if (!b)
                return fail(b.error());
            cil = *b;
            return {};
        };
    };
    auto str = [](QString& cil) {
        return [&cil](const QString& v) -> Result<void> {
            cil = v;
            return {};
        };
    };
    // The path lambda is captured by value; it still refers to dir, which lives until the function
    // returns, as the map does.
    auto file = [&](QString& cil) {
        return [&cil, path](const QString& v) -> Result<void> {
            cil = path(v);
            return {};
        };
    };
    const std::map<QString, Setter> keys = {
        {QStringLiteral("server.listen"),
         [&](const QString& v) -> Result<void> {
             // The last colon is used, so a bracketed IPv6 address splits correctly: "[::1]:8080"
             // gives host "::1" and port 8080. A colon at index 0 means an empty host, as in
             // ":443", and is rejected.
             const qsizetype colon = v.lastIndexOf(u':');
             if (colon <= 0)
                 return fail(QStringLiteral("expected ADDRESS:PORT"));
             QString host = v.left(colon);
             if (host.startsWith(u'[') && host.endsWith(u']'))
                 host = host.mid(1, host.size() - 2);
             const Result<qint64> p = number(v.mid(colon + 1), 0, 65535);
             if (!p)
                 return fail(p.error());
             k.adresa = host;
             k.port = int(*p);
             return {};
         }},
        {QStringLiteral("server.tls_certificate"), file(k.tls_certifikat)},
        {QStringLiteral("server.tls_key"), file(k.tls_klic)},
        {QStringLiteral("server.plain_http"), flag(k.bez_tls)},
        {QStringLiteral("server.threads"), num(k.vlakna, 2, 1024)},
        {QStringLiteral("server.max_request_mb"), num(k.max_velikost_pozadavku, 1, 4096, 1ll << 20)},
        {QStringLiteral("server.max_image_kb"), num(k.max_velikost_obrazku, 1, 1 << 20, 1ll << 10)},
        {QStringLiteral("server.trusted_proxies"),
         [&](const QString& v) -> Result<void> {
             k.duveryhodne_proxy.clear();
             for (const QString& a : v.split(u',', Qt::SkipEmptyParts))
                 k.duveryhodne_proxy << a.trimmed();
             return {};
         }},
        {QStringLiteral("server.time_zone"),
         [&](const QString& v) -> Result<void> {
             // Checked here so that the clock built from this string in the command code gets a
             // valid zone.
             if (!QTimeZone(v.toUtf8()).isValid())
                 return fail(QStringLiteral("unknown time zone"));
             k.casove_pasmo = v;
             return {};
         }},
        {QStringLiteral("server.web_site"), str(k.web)},
        {QStringLiteral("server.migrate_on_start"), flag(k.migrovat_pri_startu)},
        {QStringLiteral("database.backend"),
         [&](const QString& v) -> Result<void> {
             if (v == QLatin1String("sqlite"))
                 k.databaze.dialekt = Dialekt::sqlite;
             else if (v == QLatin1String("postgresql"))
                 k.databaze.dialekt = Dialekt::postgresql;
             else
                 return fail(QStringLiteral("expected sqlite or postgresql"));
             return {};
         }},
        {QStringLiteral("database.sqlite_file"), file(k.databaze.sqlite_soubor)},
        {QStringLiteral("database.postgresql"), str(k.databaze.postgresql)},
        {QStringLiteral("database.postgresql_password_file"), file(k.soubor_hesla_databaze)},
        {QStringLiteral("database.connections"), num(k.databaze.pocet_spojeni, 1, 1000)},
        {QStringLiteral("login.attempts_per_account"), num(k.pokusu_na_ucet, 1, 9)},
        {QStringLiteral("login.attempts_per_address"), num(k.pokusu_na_adresu, 1, 1000000)},
        {QStringLiteral("login.argon2_operations"), num(k.argon2_operace, 1, 20)},
        {QStringLiteral("login.argon2_memory_mb"), num(k.argon2_pamet, 1, 4096, 1ll << 20)},
        {QStringLiteral("login.concurrent_hashes"), num(k.soubeznych_hashu, 1, 256)},
        {QStringLiteral("rates.enabled"), flag(k.kurzy)},
        {QStringLiteral("rates.source"), str(k.zdroj_kurzu)},
        {QStringLiteral("rates.days"), num(k.dnu_kurzu, 1, 366)},
        {QStringLiteral("rates.refresh_minutes"), num(k.obnova_kurzu_min, 1, 24 * 60)},
        {QStringLiteral("release.public_key"), file(k.verejny_klic_vydani)},
        {QStringLiteral("log.level"),
         [&](const QString& v) -> Result<void> {
             // Only these four spellings pass, and they are compared case-sensitively.
             if (v != QLatin1String("debug") && v != QLatin1String("info") && v != QLatin1String("warning")
                 && v != QLatin1String("error"))
                 return fail(QStringLiteral("expected debug, info, warning or error"));
             k.uroven_logu = v;
             return {};
         }},
    };

    // A key before any section header becomes ".key", which matches no entry and is reported as
    // unknown.
    QString section;
    int n = 0;
    for (const QString& raw : text.split(u'\n')) {
        ++n;
        QString line = raw.trimmed();
        // Comments are recognised only at the start of a line, so "web_site = x # y" keeps the
        // value "x # y".
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return fail(QStringLiteral("line %1: a section must end with ]").arg(n));
            // "[ server ]" gives the section "server".
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 rejects both a line with no '=' and a line with an empty key.
        if (eq <= 0)
            return fail(QStringLiteral("line %1: expected key = value").arg(n));
        // The line is split at the first '=', so a value may itself contain '=', as a connection
        // string "host=db user=z" does.
        const QString key = section + u'.' + line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        const auto it = keys.find(key);
        if (it == keys.end())
            return fail(QStringLiteral("line %1: unknown setting %2").arg(n).arg(key));
        if (const Result<void> r = it->second(value); !r)
            return fail(QStringLiteral("line %1: %2: %3").arg(n).arg(key, r.error()));
    }
    // With SQLite and no file set, the database file defaults to zelvarinka.db next to the
    // configuration file.
    if (k.databaze.dialekt == Dialekt::sqlite && k.databaze.sqlite_soubor.isEmpty())
        k.databaze.sqlite_soubor = path(QStringLiteral("zelvarinka.db"));
    if (k.databaze.dialekt == Dialekt::postgresql && k.databaze.postgresql.isEmpty())
        return fail(QStringLiteral("database.postgresql: the connection string is missing"));
    // These checks run after every line is read, so the order of keys in the file does not matter.
    if (!k.bez_tls && (k.tls_certifikat.isEmpty() || k.tls_klic.isEmpty()))
        return fail(QStringLiteral("server.tls_certificate and server.tls_key are required "
                                   "(plain_http = yes only on a loopback address)"));
    if (k.bez_tls && !Je_loopback(k.adresa))
        return fail(QStringLiteral("server.plain_http: plain HTTP is allowed on a loopback address only "
                                   "(127.0.0.1 behind a reverse proxy)"));
    return k;
}

Result<Konfigurace> Nacist_konfiguraci(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(cesta, f.errorString()));
    // Relative paths inside the file resolve against the folder of the configuration file, not the
    // working directory.
    Result<Konfigurace> k = Precist_konfiguraci(QString::fromUtf8(f.readAll()), QFileInfo(cesta).absolutePath());
    if (!k)
        return fail(QStringLiteral("%1: %2").arg(cesta, k.error()));
    // The password file is read only after a successful parse, because its path is known only
    // then; trimming drops a trailing newline from the password.
    if (!k->soubor_hesla_databaze.isEmpty()) {
        QFile h(k->soubor_hesla_databaze);
        if (!h.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(k->soubor_hesla_databaze, h.errorString()));
        k.value().databaze.postgresql_heslo = QString::fromUtf8(h.readAll()).trimmed();
    }
    return k;
}

} // namespace zel
