/*
 * Maps each HTTP path the program calls onto the account, sync, file and exchange-rate services,
 * using an httplib server that Pripravit builds, configures and binds and that Obsluhovat then
 * runs. Handlers read form fields through field or fieldBytes and check the caller through login
 * or company, which write any refusal themselves. Each handler then calls one service and answers
 * through text, json or serveFile, which streams a stored file chunk by chunk. A pre-routing hook
 * and the logger share two thread-local values per request, the start time and the logged-in
 * account, so each log line carries its duration and account. Routes are registered before
 * binding, and Pripravit must succeed before Obsluhovat serves anything.
 */
#include "server/web_service.h"

#include "server/accounts.h"
#include "server/clock.h"
#include "server/database.h"
#include "server/files.h"
#include "server/log.h"
#include "server/rates.h"
#include "server/sync_store.h"
#include "sync/json_text.h"
#include "sync/values.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>

#include <httplib.h>
#include <malloc.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

namespace zel {

namespace {

using httplib::Request;
using httplib::Response;

// What the log line of the request names besides the request itself.
thread_local QElapsedTimer tStart;
// The pre-routing hook resets this to 0 and login sets it on success, so a request that never logs
// in is logged with account 0; thread_local works because httplib runs a request's hook, handler
// and logger on the same worker thread.
thread_local qint64 tAccount = 0;

// checkKeys refuses a longer key with 400 before anything is stored.
constexpr int kMaxKey = 200; // the longest number or identifier taken in
// The most statistics entries one request may carry; more is answered with 413 before the database
// is touched.
constexpr int kMaxStatistics = 100;

// A multipart part of that name wins over a query or url-encoded parameter of the same name; if
// neither exists the result is an empty string, which company treats as a missing field.
QString field(const Request& req, const char* name)
{
    if (req.has_file(name))
        return QString::fromStdString(req.get_file_value(name).content);
    if (req.has_param(name))
        return QString::fromStdString(req.get_param_value(name));
    return QString();
}

// The same lookup as field, but it keeps the raw bytes, so JSON payloads and hashed ids are not
// altered by UTF-8 decoding.
QByteArray fieldBytes(const Request& req, const char* name)
{
    if (req.has_file(name))
        return QByteArray::fromStdString(req.get_file_value(name).content);
    if (req.has_param(name))
        return QByteArray::fromStdString(req.get_param_value(name));
    return QByteArray();
}

// Sets the status and body in one step; most answers here go through it, and plain UTF-8 text is
// the default type.
void text(Response& res, int status, const QByteArray& body, const char* type = "text/plain; charset=utf-8")
{
    res.status = status;
    res.set_content(body.constData(), size_t(body.size()), type);
}

// JSON answers here always carry 200; errors go through text or serverError instead.
void json(Response& res, const QByteArray& body)
{
    text(res, 200, body, "application/json; charset=utf-8");
}

// The detail goes only to the error log, and the client gets a generic 500 text, so database
// messages stay on the server.
void serverError(Response& res, const QString& what)
{
    Zalogovat(Uroven_logu::chyba, "server_error", {{"error", what}});
    text(res, 500, "Chyba serveru.");
}

// Maps stored type names to MIME types: jpg and tif get their registered names, and any other name
// is appended to image/, so png gives image/png.
QString imageContentType(const QString& typ)
{
    if (typ == QLatin1String("jpg"))
        return QStringLiteral("image/jpeg");
    if (typ == QLatin1String("tif"))
        return QStringLiteral("image/tiff");
    return QStringLiteral("image/") + typ;
}

// Keys the service takes in: not too long, no control characters.
Result<void> checkKeys(const Dokument_nahrani& d)
{
    // A key is refused when it is longer than kMaxKey UTF-16 units or holds any code below 0x20,
    // such as a tab or line break.
    auto bad = [](const QString& k) {
        if (k.size() > kMaxKey)
            return true;
        for (QChar c : k)
            if (c.unicode() < 0x20)
                return true;
        return false;
    };
    // Checks both the deleted-record keys and the uploaded-record keys of the four kinds; the
    // first bad key ends the check, and it is cut to 50 characters in the message.
    for (Druh_zaznamu druh :
         {Druh_zaznamu::faktura, Druh_zaznamu::pokladni_doklad, Druh_zaznamu::firma, Druh_zaznamu::partner}) {
        for (const Smazany_zaznam& s : d.smazane(druh))
            if (bad(s.klic.klic))
                return fail(QStringLiteral("Neplatný klíč smazaného záznamu: %1").arg(s.klic.klic.left(50)));
        for (const Nahravany_zaznam& z : d.zaznamy(druh))
            if (bad(z.hlavicka.klic.klic))
                return fail(QStringLiteral("Neplatný klíč záznamu: %1").arg(z.hlavicka.klic.klic.left(50)));
    }
    return {};
}

// The library listens with a backlog of 5, which drops connections as soon
// as a few dozen clients arrive together; the socket listens again with a
// deeper one once bound (listen on a listening socket only changes it).
template <typename S> class Hluboka_fronta : public S {
public:
    using S::S;
    // Uses the server's protected listening socket, so it only works after bind_to_port or
    // bind_to_any_port has created that socket.
    void Prohloubit() { ::listen(this->svr_sock_, 1024); }
};

} // namespace

// Holds the configuration, database and clock by reference, so those must outlive the service; it
// owns the service objects the handlers call.
struct Webova_sluzba::Soukrome {
    const Konfigurace& k;
    Databaze& db;
    Hodiny& hodiny;
    Ucty ucty;
    Synchronizace sync;
    Soubory soubory;
    Kurzy kurzy;
    // Null until Pripravit creates it; Obsluhovat and Zastavit check it, so calling them earlier
    // does nothing.
    std::unique_ptr<httplib::Server> server;

    Soukrome(const Konfigurace& kk, Databaze& d, Hodiny& h)
        : k(kk), db(d), hodiny(h), ucty(d, h, kk), sync(d, h), soubory(d, h), kurzy(d, h, kk)
    {}

    // The client's address: the peer, or behind a trusted proxy the last
    // address the proxies did not add themselves.
    QString remote(const Request& req) const
    {
        QString a = QString::fromStdString(req.remote_addr);
        // Only a peer on the trusted list may speak for the client; any other peer's
        // X-Forwarded-For header is ignored.
        if (!k.duveryhodne_proxy.contains(a) || !req.has_header("X-Forwarded-For"))
            return a;
        const QStringList chain = QString::fromStdString(req.get_header_value("X-Forwarded-For")).split(u',');
        // Walks the header from the right. With "client, p1" where p1 is trusted, p1 is skipped
        // and client is returned. If every entry is trusted, the leftmost one is returned.
        for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
            a = it->trimmed();
            if (!k.duveryhodne_proxy.contains(a))
                break;
        }
        return a;
    }

    // The login of a request: the account, or none with the answer written.
    // The login path answers in its own form; the others refuse with 403 and
    // the same short text (which the program takes for no answer).
    std::optional<qint64> login(const Request& req, Response& res)
    {
        // Sends the form's email and heslo to the account check, together with the client address
        // so the check can count attempts by address.
        const Vysledek_prihlaseni v = ucty.Prihlasit(field(req, "email"), field(req, "heslo"), remote(req));
        switch (v.stav) {
        case Vysledek_prihlaseni::Stav::prijato:
            // Recorded for the request's log line.
            tAccount = v.ucet;
            return v.ucet;
        case Vysledek_prihlaseni::Stav::spatne:
            // A wrong password answers with the attempts left; for example, zbyva of 2 gives the
            // body "2".
            text(res, req.path == "/ex/externi_prihlaseni.php" ? 200 : 403, QByteArray::number(v.zbyva));
            return std::nullopt;
        case Vysledek_prihlaseni::Stav::vycerpano:
            // Once the attempts are used up, the body is "-" instead of a count.
            text(res, req.path == "/ex/externi_prihlaseni.php" ? 200 : 403, "-");
            return std::nullopt;
        case Vysledek_prihlaseni::Stav::chyba_serveru:
            serverError(res, QStringLiteral("login: the database is not available"));
            return std::nullopt;
        }
        // Reached only for a state outside the listed cases; no answer is written on this path.
        return std::nullopt;
    }

    // The login and the right to the company of the request's "firma".
    std::optional<std::pair<qint64, QString>> company(const Request& req, Response& res)
    {
        // Login comes first, so a bad password is answered before the firma field is even read.
        const std::optional<qint64> ucet = login(req, res);
        if (!ucet)
            return std::nullopt;
        const QString firma = field(req, "firma");
        if (firma.isEmpty()) {
            text(res, 400, "Chybí firma.");
            return std::nullopt;
        }
        // A failed rights query is a 500, which keeps it distinct from a refusal.
        const Result<bool> pravo = ucty.Ma_pravo(*ucet, firma);
        if (!pravo) {
            serverError(res, pravo.error());
            return std::nullopt;
        }
        if (!*pravo) {
            Zalogovat(Uroven_logu::varovani, "company_refused", {{"account", *ucet}, {"company", firma.left(40)}});
            // A refused company gets an empty 403 body, unlike a bad login, whose body carries a
            // count or "-".
            text(res, 403, QByteArray());
            return std::nullopt;
        }
        return std::pair{*ucet, firma};
    }

    void serveFile(const Request& req, Response& res, const Ulozeny_soubor& u)
    {
        // The stored date travels in the Last-Modified-Local header, for empty and streamed files
        // alike.
        res.set_header("Last-Modified-Local", u.datum.toStdString());
        // A zero-size file gets an empty body directly, without a content provider.
        if (u.velikost == 0) {
            text(res, 200, QByteArray(), "application/octet-stream");
            return;
        }
        const qint64 id = u.id;
        res.status = 200;
        // The body is produced on demand: httplib calls the lambda with an offset and the bytes
        // still wanted, and each call reads one stored chunk. The lambda captures this, so the
        // service must outlive any transfer in progress.
        res.set_content_provider(size_t(u.velikost), "application/octet-stream",
                                 [this, id](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // Maps the offset to a chunk and a position inside it. If the
                                     // chunk size were 1000, offset 2500 would be chunk 2 at
                                     // position 500.
                                     const qint64 poradi = qint64(offset) / kVelikost_kusu;
                                     const qint64 uvnitr = qint64(offset) % kVelikost_kusu;
                                     const Result<QByteArray> kus = soubory.Kus(id, poradi);
                                     // A failed read, or an offset past the chunk's end, returns
                                     // false, which stops the transfer.
                                     if (!kus || kus->size() <= uvnitr)
                                         return false;
                                     // Each call writes at most the rest of the current chunk;
                                     // httplib calls again with the advanced offset, which reaches
                                     // the next chunk.
                                     const size_t n = std::min<size_t>(length, size_t(kus->size() - uvnitr));
                                     return sink.write(kus->constData() + uvnitr, n);
                                 });
        Q_UNUSED(req);
    }

    void routes();
};

void Webova_sluzba::Soukrome::routes()
{
    httplib::Server& s = *server;

    // --- Required files ---------------------------------------------------
    s.Post("/aktualizace/zelvarinka/kontrola.php", [this](const Request& req, Response& res) {
        const Result<QByteArray> o = soubory.Odpoved_kontroly(field(req, "soubory"));
        if (!o)
            return serverError(res, o.error());
        text(res, 200, *o);
    });
    s.Get("/aktualizace/zelvarinka/(.+)", [this](const Request& req, Response& res) {
        // The part of the path after the prefix. An invalid path is answered exactly like a
        // missing file.
        const QString cesta = QString::fromStdString(req.matches[1].str());
        if (!Soubory::Je_platna_cesta(cesta))
            return text(res, 404, "Soubor neexistuje.");
        const Result<std::optional<Ulozeny_soubor>> u = soubory.Najit(Druh_souboru::potrebny, cesta);
        if (!u)
            return serverError(res, u.error());
        if (!*u)
            return text(res, 404, "Soubor neexistuje.");
        serveFile(req, res, **u);
    });

    // --- Program version and file ------------------------------------------
    s.Get("/verze/zelvarinka.txt", [this](const Request&, Response& res) {
        const Result<std::optional<Vydani>> v = soubory.Nejnovejsi_vydani();
        if (!v)
            return serverError(res, v.error());
        // Without a release the program counts itself current.
        text(res, 200, QByteArray::number(*v ? (*v)->verze : 0));
    });
    // Streams the newest release's file; the version header names the release whose bytes follow.
    s.Get("/aktualizace/zelvarinka.exe", [this](const Request& req, Response& res) {
        const Result<std::optional<Vydani>> v = soubory.Nejnovejsi_vydani();
        if (!v)
            return serverError(res, v.error());
        if (!*v)
            return text(res, 404, "Žádné vydání.");
        res.set_header("X-Zelvarinka-Verze", std::to_string((*v)->verze));
        serveFile(req, res, (*v)->soubor);
    });
    // Answers the newest release's signature, with the same version header as the file route.
    s.Get("/aktualizace/zelvarinka.exe.sig", [this](const Request&, Response& res) {
        const Result<std::optional<Vydani>> v = soubory.Nejnovejsi_vydani();
        if (!v)
            return serverError(res, v.error());
        if (!*v)
            return text(res, 404, "Žádné vydání.");
        res.set_header("X-Zelvarinka-Verze", std::to_string((*v)->verze));
        text(res, 200, (*v)->podpis);
    });

    // --- Login and synchronization ---------------------------------------
    s.Post("/ex/externi_prihlaseni.php", [this](const Request& req, Response& res) {
        const std::optional<qint64> ucet = login(req, res);
        if (!ucet)
            return;
        const Result<std::vector<Firma_uctu>> firmy = ucty.Firmy_uctu(*ucet);
        if (!firmy)
            return serverError(res, firmy.error());
        Zapis_JSON z;
        z.Zacit_objekt();
        z.Nazev(QStringLiteral("firmy"));
        z.Zacit_pole();
        for (const Firma_uctu& f : *firmy) {
            z.Zacit_objekt();
            z.Nazev(QStringLiteral("ID"));
            z.Text(f.ID);
            z.Nazev(QStringLiteral("nazev"));
            z.Text(f.nazev);
            z.Ukoncit_objekt();
        }
        z.Ukoncit_pole();
        z.Ukoncit_objekt();
        json(res, z.text());
    });
    // Passes the company and account to the sync check and returns its JSON unchanged.
    s.Post("/ex/kontrola.php", [this](const Request& req, Response& res) {
        const auto uf = company(req, res);
        if (!uf)
            return;
        const Result<QByteArray> o = sync.Kontrola(uf->second, uf->first);
        if (!o)
            return serverError(res, o.error());
        json(res, *o);
    });
    s.Post("/ex/nahrani.php", [this](const Request& req, Response& res) {
        const auto uf = company(req, res);
        if (!uf)
            return;
        // One timer covers both phases: restart returns the parsing time and starts timing the
        // store, which elapsed reports in the log.
        QElapsedTimer mereni;
        mereni.start();
        const Result<Dokument_nahrani> d = Cist_dokument_nahrani(fieldBytes(req, "data"));
        const qint64 cteni = mereni.restart();
        if (!d) {
            Zalogovat(Uroven_logu::varovani, "upload_refused", {{"company", uf->second}, {"error", d.error()}});
            return text(res, 400, d.error().toUtf8());
        }
        if (const Result<void> ok = checkKeys(*d); !ok)
            return text(res, 400, ok.error().toUtf8());
        // The logo and signature are optional. A part is required only when the upload names a
        // date for it, and each image that passes the checks fills its slot in obrazky.
        std::optional<Obrazek> obrazky[2];
        const std::tuple<const char*, const QString*, std::optional<Obrazek>*> casti[] = {
            {"logo", &d->logo_datum, &obrazky[0]}, {"podpis", &d->podpis_datum, &obrazky[1]}};
        for (const auto& [nazev, datum, cil] : casti) {
            // An empty date means no image of that kind is sent, so a missing part is not checked.
            if (datum->isEmpty())
                continue;
            if (!req.has_file(nazev))
                return text(res, 400, QStringLiteral("Chybí soubor \"%1\".").arg(QLatin1String(nazev)).toUtf8());
            const QByteArray data = QByteArray::fromStdString(req.get_file_value(nazev).content);
            if (data.size() > k.max_velikost_obrazku)
                return text(res, 413,
                            QStringLiteral("Obrázek \"%1\" je příliš velký.").arg(QLatin1String(nazev)).toUtf8());
            // Typ_obrazku judges the type from the data itself; data it does not recognise is
            // refused with 400.
            const std::optional<QString> typ = Typ_obrazku(data);
            if (!typ)
                return text(res, 400, QStringLiteral("Soubor \"%1\" není obrázek.").arg(QLatin1String(nazev)).toUtf8());
            *cil = Obrazek{data, *typ};
        }
        // Nothing is stored before this point, so an upload refused by any earlier check leaves
        // the company's data untouched.
        const Result<Souhrn_nahrani> r = sync.Nahrat(uf->second, uf->first, *d, obrazky[0], obrazky[1]);
        if (!r)
            return serverError(res, r.error());
        // Logs how many records were taken and how many were ignored, with the parse and store
        // times in milliseconds.
        Zalogovat(Uroven_logu::info, "upload",
                  {{"account", uf->first},
                   {"company", uf->second},
                   {"taken", qint64(r->prijato)},
                   {"older", qint64(r->ignorovano)},
                   {"read_ms", cteni},
                   {"store_ms", mereni.elapsed()}});
        text(res, 200, "OK");
    });
    s.Post("/ex/stazeni.php", [this](const Request& req, Response& res) {
        const auto uf = company(req, res);
        if (!uf)
            return;
        // A malformed download request is answered with 400 and the parser's message; only service
        // failures become 500.
        const Result<Pozadavek_stazeni> p = Cist_pozadavek_stazeni(fieldBytes(req, "data"));
        if (!p)
            return text(res, 400, p.error().toUtf8());
        const Result<QByteArray> o = sync.Stahnout(uf->second, uf->first, *p);
        if (!o)
            return serverError(res, o.error());
        json(res, *o);
    });
    // Registers one handler per image kind. The init-capture copies druh, because the pairs of the
    // initializer list do not outlive the loop.
    for (const auto& [path, druh] : {std::pair{"/ex/stazeni_loga.php", Druh_obrazku::logo},
                                     std::pair{"/ex/stazeni_podpisu.php", Druh_obrazku::podpis}}) {
        s.Post(path, [this, druh = druh](const Request& req, Response& res) {
            const auto uf = company(req, res);
            if (!uf)
                return;
            const Result<std::optional<Obrazek>> o = sync.Obrazek_firmy(uf->second, druh);
            if (!o)
                return serverError(res, o.error());
            if (!*o)
                return text(res, 404, "Obrázek není.");
            // The content type follows the stored type, so jpg is sent as image/jpeg.
            text(res, 200, (*o)->data, imageContentType((*o)->typ).toLatin1().constData());
        });
    }

    // --- Exchange rates, statistics ----------------------------------------
    s.Get("/ex/stazeni_kurzu.php", [this](const Request&, Response& res) {
        const Result<QByteArray> o = kurzy.Odpoved();
        if (!o)
            return serverError(res, o.error());
        text(res, 200, *o);
    });
    // Needs no login: entries are stored with a NULL account.
    s.Post("/ex/statistika_z_programu.php", [this](const Request& req, Response& res) {
        const Result<QJsonObject> doc = Precist_objekt_JSON(fieldBytes(req, "data"));
        if (!doc)
            return text(res, 400, doc.error().toUtf8());
        const QJsonArray pole = doc->value(QStringLiteral("statistika")).toArray();
        if (pole.size() > kMaxStatistics)
            return text(res, 413, "Příliš mnoho záznamů.");
        // The computer id is stored only as the first 16 hex digits of its SHA-256, never in raw
        // form.
        const QByteArray pocitac =
            QCryptographicHash::hash(fieldBytes(req, "pocitac_ID"), QCryptographicHash::Sha256).toHex().left(16);
        auto spojeni = db.Pujcit();
        if (!spojeni)
            return serverError(res, spojeni.error());
        const QString ted = hodiny.Mistni_cas();
        // The inserts run inside V_transakci; the first failed insert ends the loop with its
        // error, which is answered as 500.
        const Result<int> r = V_transakci(**spojeni, [&]() -> Result<int> {
            int n = 0;
            for (const QJsonValue& v : pole) {
                const QJsonObject o = v.toObject();
                // The country and IČ are cut to 8 and 20 characters; an entry with neither is
                // skipped and not counted.
                const QString zeme = Text_clenu(o, QStringLiteral("zeme")).left(8);
                const QString ic = Text_clenu(o, QStringLiteral("IC")).left(20);
                if (zeme.isEmpty() && ic.isEmpty())
                    continue;
                // Stored as 0 or 1; a value that does not read as a boolean counts as false.
                const bool bezi = Precist_logickou_hodnotu(Text_clenu(o, QStringLiteral("bezi"))).value_or(false);
                const Result<Radky> z =
                    (*spojeni)->Dotaz(QStringLiteral("INSERT INTO statistika (cas, zeme, ic, bezi, ucet, pocitac) "
                                                     "VALUES ($1, $2, $3, $4, NULL, $5)"),
                                      {ted, zeme, ic, qint64(bezi), QString::fromLatin1(pocitac)});
                if (!z)
                    return fail(z.error());
                ++n;
            }
            return n;
        });
        if (!r)
            return serverError(res, r.error());
        text(res, 200, "OK");
    });

    // --- Operations and web pages --------------------------------------------
    s.Get("/health", [this](const Request&, Response& res) {
        auto spojeni = db.Pujcit();
        const bool ok = spojeni && (*spojeni)->Dotaz(QStringLiteral("SELECT 1")).ok();
        text(res, ok ? 200 : 503, ok ? "{\"status\":\"ok\"}" : "{\"status\":\"database unavailable\"}",
             "application/json");
    });
    // Pages are redirected, not served. With k.web "W//", a request for /ukazka goes with 302 to
    // "W/ukazka", because trailing slashes are dropped first. Without k.web the answer is 404.
    auto page = [this](const Request& req, Response& res) {
        if (k.web.isEmpty())
            return text(res, 404, "Stránka není.");
        QString cil = k.web;
        while (cil.endsWith(u'/'))
            cil.chop(1);
        res.set_redirect((cil + QString::fromStdString(req.path)).toStdString(), 302);
    };
    s.Get("/", page);
    s.Get("/ukazka", page);
    s.Get("/zdroj/.*", page);
}

Webova_sluzba::Webova_sluzba(const Konfigurace& k, Databaze& db, Hodiny& hodiny)
    : d(std::make_unique<Soukrome>(k, db, hodiny))
{}

// Stops the server first, then the rate refresh, both before the members are destroyed.
Webova_sluzba::~Webova_sluzba()
{
    Zastavit();
    d->kurzy.Zastavit();
}

Result<int> Webova_sluzba::Pripravit()
{
    const Konfigurace& k = d->k;
    // Plain HTTP is refused unless the address is loopback, so unencrypted traffic stays on the
    // machine.
    if (k.bez_tls) {
        if (!Je_loopback(k.adresa))
            return fail(QStringLiteral("plain HTTP is allowed on a loopback address only"));
        d->server = std::make_unique<Hluboka_fronta<httplib::Server>>();
    } else {
        // The certificate and key files are loaded here; is_valid fails when either cannot be
        // used.
        auto ssl = std::make_unique<Hluboka_fronta<httplib::SSLServer>>(k.tls_certifikat.toLocal8Bit().constData(),
                                                                        k.tls_klic.toLocal8Bit().constData());
        if (!ssl->is_valid())
            return fail(QStringLiteral("the TLS certificate %1 or its key %2 cannot be used")
                            .arg(k.tls_certifikat, k.tls_klic));
        SSL_CTX* ctx = ssl->ssl_context();
        // Refuses protocols older than TLS 1.2, forbids renegotiation and makes the server's
        // cipher order win.
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
        d->server = std::move(ssl);
    }
    httplib::Server& s = *d->server;
    const int vlakna = k.vlakna;
    // Replaces the default task queue so the worker count comes from the configuration.
    s.new_task_queue = [vlakna] { return new httplib::ThreadPool(size_t(vlakna)); };
    // The library refuses bodies over the configured maximum before any handler runs.
    s.set_payload_max_length(size_t(k.max_velikost_pozadavku));
    s.set_read_timeout(30, 0);
    s.set_write_timeout(60, 0);
    s.set_keep_alive_timeout(5);
    s.set_keep_alive_max_count(1000);
    // Runs on the worker thread before routing: it resets the timer and the account, and returns
    // Unhandled so routing continues.
    s.set_pre_routing_handler([](const Request&, Response&) {
        tStart.start();
        tAccount = 0;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([this](const Request& req, const Response& res) {
        // in comes from the declared Content-Length, and is 0 when absent; out adds a plain body
        // to a provider's declared length, so a streamed file counts too.
        const qint64 in = QByteArray::fromStdString(req.get_header_value("Content-Length")).toLongLong();
        const qint64 out = qint64(res.body.size() + res.content_length_);
        // The memory of a large request goes back to the system at once
        // instead of staying with the thread's allocator arena.
        if (in > (1 << 20) || out > (1 << 20))
            malloc_trim(0);
        // Server errors are logged at error level; everything else at info.
        Zalogovat(res.status >= 500 ? Uroven_logu::chyba : Uroven_logu::info, "request",
                  {{"method", QString::fromStdString(req.method)},
                   {"path", QString::fromStdString(req.path).left(200)},
                   {"status", qint64(res.status)},
                   {"ms", tStart.isValid() ? tStart.elapsed() : qint64(-1)},
                   {"remote", d->remote(req)},
                   {"account", tAccount},
                   {"in", in},
                   {"out", out}});
    });
    // An exception thrown by a handler becomes a generic 500 plus a log line; the exception itself
    // is not examined.
    s.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
        serverError(res, QStringLiteral("an exception in a handler"));
    });
    d->routes();
    const QByteArray host = k.adresa.toLatin1();
    int port = k.port;
    // Port 0 binds any free port and returns its number; a negative result means failure.
    if (port == 0) {
        port = s.bind_to_any_port(host.constData());
        if (port < 0)
            return fail(QStringLiteral("cannot listen on %1").arg(k.adresa));
    } else if (!s.bind_to_port(host.constData(), port)) {
        return fail(QStringLiteral("cannot listen on %1:%2").arg(k.adresa).arg(port));
    }
    // The cast must name the type created above, chosen by the same bez_tls flag. Deepening comes
    // after binding because only then does the socket exist.
    if (k.bez_tls)
        static_cast<Hluboka_fronta<httplib::Server>&>(s).Prohloubit();
    else
        static_cast<Hluboka_fronta<httplib::SSLServer>&>(s).Prohloubit();
    Zalogovat(Uroven_logu::info, "listening",
              {{"address", k.adresa},
               {"port", qint64(port)},
               {"tls", !k.bez_tls},
               {"database",
                k.databaze.dialekt == Dialekt::sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgresql")}});
    // The port actually bound, which differs from k.port when that is 0.
    return port;
}

// Blocks this thread until Zastavit; does nothing if Pripravit never created a server.
void Webova_sluzba::Obsluhovat()
{
    if (d->server)
        d->server->listen_after_bind();
}

void Webova_sluzba::Zastavit()
{
    if (d->server)
        d->server->stop();
}

// Starts the refresh only when the configuration enables rates; the destructor stops it.
void Webova_sluzba::Spustit_kurzy()
{
    if (d->k.kurzy)
        d->kurzy.Spustit_obnovu();
}

} // namespace zel
