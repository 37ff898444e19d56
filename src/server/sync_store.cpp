/*
 * Keeps each company's synchronized records, settings and images in the database and answers the
 * program's check, upload, download and image requests. Each method borrows its own connection
 * from m_db. Kontrola reports the times of every record, setting and image, and Stahnout returns
 * the stored texts of the keys asked for; both read between Zacit_cteni and Vratit. Nahrat
 * collapses the upload to one row per key before its transaction, then writes deletions and
 * records in batches of 100 through INSERT ... ON CONFLICT statements whose WHERE clauses let only
 * equal-or-later times replace data, counting taken and ignored items from RETURNING. Typ_obrazku
 * names an image kind by its leading bytes.
 */
#include "server/sync_store.h"

#include "sync/json_text.h"
#include "sync/values.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace zel {

// Recognition goes by fixed leading signatures; a BMP needs more than 26 bytes, and WebP needs its
// tag at offset 8 of a RIFF container. The big-endian TIFF signature is built with length 4
// because its zero byte would end a plain C string.
std::optional<QString> Typ_obrazku(const QByteArray& data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (data.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpg");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (data.startsWith("BM") && data.size() > 26)
        return QStringLiteral("bmp");
    if (data.size() > 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    if (data.startsWith("II*\0") || data.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("tif");
    return std::nullopt;
}

namespace {

// The record kinds Nahrat walks, in this order, each kind's deletions written before its records.
constexpr Druh_zaznamu kDruhy[] = {Druh_zaznamu::faktura, Druh_zaznamu::pokladni_doklad, Druh_zaznamu::firma,
                                   Druh_zaznamu::partner};
// Rows per multi-row statement: an upload batch binds at most 2 + 5 × 100 = 502 parameters, and a
// download batch binds 3 + 100.
constexpr int kBatch = 100;

// The later of two times by text comparison, which orders times of one fixed-width format
// chronologically; it keeps a synchronization time from being earlier than the record's own time.
QString later(const QString& a, const QString& b)
{
    return a < b ? b : a;
}

// Numbered parameter groups starting at first: placeholders(2, 4, 3) gives
// ($3,$4,$5,$6),($7,$8,$9,$10), leaving $1 and $2 for the company and the kind.
QString placeholders(int rows, int perRow, int first)
{
    QString s;
    for (int r = 0; r < rows; ++r) {
        s += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (int c = 0; c < perRow; ++c)
            s += (c ? QStringLiteral(",$") : QStringLiteral("$")) + QString::number(first + r * perRow + c);
        s += u')';
    }
    return s;
}

struct Row {
    QString smer, klic, cas;
    QByteArray data; // records only
};

// One row per key: of several, the one with the latest time (the last of equals).
std::vector<Row> uniqueRows(std::vector<Row> rows)
{
    // A stable sort keeps the uploaded order among equal times, so each key's run ends with its
    // latest time and, among ties, the row listed last; afterwards a statement never names one key
    // twice.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.smer, a.klic, a.cas) < std::tie(b.smer, b.klic, b.cas);
    });
    std::vector<Row> out;
    // Sorting keeps equal keys adjacent, so overwriting the last kept row merges each run into its
    // final element.
    for (Row& r : rows) {
        if (!out.empty() && out.back().smer == r.smer && out.back().klic == r.klic)
            out.back() = std::move(r);
        else
            out.push_back(std::move(r));
    }
    return out;
}

} // namespace

Result<QByteArray> Synchronizace::Kontrola(const QString& firma, qint64 ucet)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    // The four queries run between Zacit_cteni and Vratit; their errors are checked only after
    // Vratit, so the connection is given back on every path after a successful start.
    if (Result<void> b = (*s)->Zacit_cteni(); !b)
        return fail(b.error());
    Odpoved_kontroly o;
    const Result<Radky> z = (*s)->Dotaz(
        QStringLiteral("SELECT druh, smer, klic, datum, datum_synchronizace, smazan FROM zaznamy WHERE firma = $1 "
                       "ORDER BY druh, smer, klic"),
        {firma});
    const Result<Radky> n =
        (*s)->Dotaz(QStringLiteral("SELECT datum, datum_synchronizace FROM nastaveni_firem WHERE firma = $1"), {firma});
    const Result<Radky> img =
        (*s)->Dotaz(QStringLiteral("SELECT druh, datum, smazan FROM obrazky WHERE firma = $1"), {firma});
    const Result<Radky> u =
        (*s)->Dotaz(QStringLiteral("SELECT datum, datum_synchronizace FROM nastaveni_uctu WHERE ucet = $1"), {ucet});
    (*s)->Vratit();
    for (const auto* r : {&z, &n, &img, &u})
        if (!*r)
            return fail(r->error());
    for (int i = 0; i < z->pocet(); ++i) {
        Stav_zaznamu st{{z->text(i, 1), z->text(i, 2)}, z->text(i, 3), z->text(i, 4), z->text(i, 5)};
        // Kinds other than the four handled are left out of the answer.
        switch (Druh_zaznamu(z->cislo(i, 0))) {
        case Druh_zaznamu::faktura:
            o.faktury.push_back(std::move(st));
            break;
        case Druh_zaznamu::pokladni_doklad:
            o.pokladni_doklady.push_back(std::move(st));
            break;
        case Druh_zaznamu::firma:
            o.firmy.push_back(std::move(st));
            break;
        case Druh_zaznamu::partner:
            o.partneri.push_back(std::move(st));
            break;
        }
    }
    if (!n->prazdne()) {
        o.nastaveni.datum = n->text(0, 0);
        o.nastaveni.datum_synchronizace = n->text(0, 1);
    }
    // Each kind has one row, as the conflict key in Nahrat is company and kind. Any kind other
    // than logo is reported as the signature, and a nonzero smazan marks the reported date as a
    // deletion.
    for (int i = 0; i < img->pocet(); ++i) {
        const bool smazan = img->cislo(i, 2) != 0;
        if (Druh_obrazku(img->cislo(i, 0)) == Druh_obrazku::logo) {
            o.nastaveni.logo = img->text(i, 1);
            o.nastaveni.smazat_logo = smazan;
        } else {
            o.nastaveni.podpis = img->text(i, 1);
            o.nastaveni.smazat_podpis = smazan;
        }
    }
    // Without stored account settings, both times are kZadne_nastaveni_uctu.
    if (u->prazdne()) {
        o.nastaveni_uctu.datum = QString::fromLatin1(kZadne_nastaveni_uctu);
        o.nastaveni_uctu.datum_synchronizace = QString::fromLatin1(kZadne_nastaveni_uctu);
    } else {
        o.nastaveni_uctu.datum = u->text(0, 0);
        o.nastaveni_uctu.datum_synchronizace = u->text(0, 1);
    }
    return Zapsat_odpoved_kontroly(o);
}

Result<Souhrn_nahrani> Synchronizace::Nahrat(const QString& firma, qint64 ucet, const Dokument_nahrani& d,
                                             const std::optional<Obrazek>& logo, const std::optional<Obrazek>& podpis)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    // One server time serves the whole upload; it becomes each row's synchronization time unless
    // the row's own time is later.
    const QString ted = m_hodiny.Mistni_cas();
    // Prepared outside the transaction: the texts the rows will hold.
    std::map<Druh_zaznamu, std::vector<Row>> smazane, zaznamy;
    for (Druh_zaznamu druh : kDruhy) {
        std::vector<Row> del, rec;
        for (const Smazany_zaznam& z : d.smazane(druh))
            del.push_back({z.klic.smer, z.klic.klic, z.datum_smazani, {}});
        for (const Nahravany_zaznam& z : d.zaznamy(druh))
            rec.push_back({z.hlavicka.klic.smer, z.hlavicka.klic.klic, z.hlavicka.datum, Kompaktni_text(z.objekt)});
        // Duplicates within the upload collapse to one row per key before any statement runs.
        smazane[druh] = uniqueRows(std::move(del));
        zaznamy[druh] = uniqueRows(std::move(rec));
    }
    const QByteArray nastaveni = d.nastaveni ? Kompaktni_text(*d.nastaveni) : QByteArray();

    return V_transakci(**s, [&]() -> Result<Souhrn_nahrani> {
        Souhrn_nahrani souhrn;
        // Counts the rows RETURNING yields: an inserted or updated row yields one, and a row the
        // conflict WHERE refuses yields none.
        auto run = [&](const QString& sql, const Parametry& p) -> Result<int> {
            const Result<Radky> r = (*s)->Dotaz(sql, p);
            if (!r)
                return fail(r.error());
            return r->pocet();
        };
        for (Druh_zaznamu druh : kDruhy) {
            const std::vector<Row>& del = smazane[druh];
            for (std::size_t i = 0; i < del.size(); i += kBatch) {
                const int n = int(std::min<std::size_t>(kBatch, del.size() - i));
                // $1 and $2 are the company and the kind; each deletion adds direction, key, time
                // and synchronization time from $3 on.
                Parametry p{firma, qint64(druh)};
                for (int j = 0; j < n; ++j) {
                    const Row& r = del[i + j];
                    p.insert(p.end(), {r.smer, r.klic, r.cas, later(ted, r.cas)});
                }
                // An unknown key gets a tombstone whose datum and smazan are both the deletion
                // time. A stored row is marked deleted, with its data cleared, only when its datum
                // is not after the deletion and no equal or later deletion is stored. WHERE true
                // keeps PostgreSQL from reading ON CONFLICT as part of the SELECT's FROM clause.
                const QString sql =
                    QStringLiteral("INSERT INTO zaznamy (smer, klic, datum, datum_synchronizace, firma, druh, smazan) "
                                   "SELECT v.column1, v.column2, v.column3, v.column4, $1, $2, v.column3 FROM (VALUES ")
                    + placeholders(n, 4, 3)
                    + QStringLiteral(") AS v WHERE true ON CONFLICT (firma, druh, smer, klic) DO UPDATE SET "
                                     "smazan = excluded.smazan, datum_synchronizace = excluded.datum_synchronizace, "
                                     "data = NULL WHERE zaznamy.datum <= excluded.smazan AND "
                                     "(zaznamy.smazan IS NULL OR zaznamy.smazan < excluded.smazan) RETURNING klic");
                const Result<int> r = run(sql, p);
                if (!r)
                    return fail(r.error());
                souhrn.prijato += *r;
                // Rows of the batch that returned nothing lost to the service's copy: 100 sent and
                // 97 returned counts 3 ignored.
                souhrn.ignorovano += n - *r;
            }
            const std::vector<Row>& rec = zaznamy[druh];
            for (std::size_t i = 0; i < rec.size(); i += kBatch) {
                const int n = int(std::min<std::size_t>(kBatch, rec.size() - i));
                Parametry p{firma, qint64(druh)};
                for (int j = 0; j < n; ++j) {
                    const Row& r = rec[i + j];
                    p.insert(p.end(), {r.smer, r.klic, r.cas, later(ted, r.cas), QString::fromUtf8(r.data)});
                }
                // A record replaces the stored one when its time is equal or later and any stored
                // deletion is strictly earlier. So a deletion and a record with the same time
                // leave the key deleted, whichever arrives first, and an accepted record clears
                // the deletion.
                const QString sql =
                    QStringLiteral("INSERT INTO zaznamy (smer, klic, datum, datum_synchronizace, data, firma, druh) "
                                   "SELECT v.column1, v.column2, v.column3, v.column4, v.column5, $1, $2 FROM (VALUES ")
                    + placeholders(n, 5, 3)
                    + QStringLiteral(") AS v WHERE true ON CONFLICT (firma, druh, smer, klic) DO UPDATE SET "
                                     "datum = excluded.datum, datum_synchronizace = excluded.datum_synchronizace, "
                                     "smazan = NULL, data = excluded.data WHERE zaznamy.datum <= excluded.datum AND "
                                     "(zaznamy.smazan IS NULL OR zaznamy.smazan < excluded.datum) RETURNING klic");
                const Result<int> r = run(sql, p);
                if (!r)
                    return fail(r.error());
                souhrn.prijato += *r;
                souhrn.ignorovano += n - *r;
            }
        }
        // Settings replace the stored ones only at an equal or later time; either way one item is
        // counted, taken or ignored.
        if (d.nastaveni) {
            const Result<int> r =
                run(QStringLiteral("INSERT INTO nastaveni_firem (firma, datum, datum_synchronizace, data) "
                                   "VALUES ($1, $2, $3, $4) ON CONFLICT (firma) DO UPDATE SET datum = excluded.datum, "
                                   "datum_synchronizace = excluded.datum_synchronizace, data = excluded.data "
                                   "WHERE nastaveni_firem.datum <= excluded.datum RETURNING firma"),
                    {firma, d.nastaveni_datum, later(ted, d.nastaveni_datum), QString::fromUtf8(nastaveni)});
            if (!r)
                return fail(r.error());
            (*r ? souhrn.prijato : souhrn.ignorovano)++;
            // The company's name in the accounts' lists follows its settings.
            const QString nazev = Text_clenu(*d.nastaveni, QStringLiteral("nazev")).trimmed();
            if (*r && !nazev.isEmpty())
                if (const Result<int> u =
                        run(QStringLiteral("UPDATE firmy SET nazev = $2 WHERE id_firmy = $1 RETURNING 1"),
                            {firma, nazev.left(500)});
                    !u)
                    return fail(u.error());
        }
        // Each image: its kind, upload time, deletion time and uploaded file.
        const std::tuple<Druh_obrazku, const QString*, const QString*, const std::optional<Obrazek>*> images[] = {
            {Druh_obrazku::logo, &d.logo_datum, &d.smazat_logo, &logo},
            {Druh_obrazku::podpis, &d.podpis_datum, &d.smazat_podpis, &podpis}};
        for (const auto& [druh, datum, smazat, obrazek] : images) {
            const QString sql = QStringLiteral(
                "INSERT INTO obrazky (firma, druh, datum, smazan, typ, data) VALUES ($1, $2, $3, $4, $5, $6) "
                "ON CONFLICT (firma, druh) DO UPDATE SET datum = excluded.datum, smazan = excluded.smazan, "
                "typ = excluded.typ, data = excluded.data WHERE obrazky.datum <= excluded.datum RETURNING firma");
            Result<int> r = 0;
            // A time with a file stores the image with smazan 0. Otherwise a deletion time stores
            // smazan 1 with no type or data, and with neither the image is left alone. Both cases
            // go through the same equal-or-later time guard.
            if (!datum->isEmpty() && *obrazek)
                r = run(sql, {firma, qint64(druh), *datum, qint64(0), (*obrazek)->typ, Blob{(*obrazek)->data}});
            else if (!smazat->isEmpty())
                r = run(sql, {firma, qint64(druh), *smazat, qint64(1), QString(), nullptr});
            else
                continue;
            if (!r)
                return fail(r.error());
            (*r ? souhrn.prijato : souhrn.ignorovano)++;
        }
        // Account settings are kept per account, not per company, with tykani stored as 1 or 0.
        if (d.nastaveni_uctu) {
            const Result<int> r =
                run(QStringLiteral("INSERT INTO nastaveni_uctu (ucet, datum, datum_synchronizace, tykani) "
                                   "VALUES ($1, $2, $3, $4) ON CONFLICT (ucet) DO UPDATE SET datum = excluded.datum, "
                                   "datum_synchronizace = excluded.datum_synchronizace, tykani = excluded.tykani "
                                   "WHERE nastaveni_uctu.datum <= excluded.datum RETURNING ucet"),
                    {ucet, d.nastaveni_uctu->datum, later(ted, d.nastaveni_uctu->datum),
                     qint64(d.nastaveni_uctu->tykani ? 1 : 0)});
            if (!r)
                return fail(r.error());
            (*r ? souhrn.prijato : souhrn.ignorovano)++;
        }
        return souhrn;
    });
}

Result<QByteArray> Synchronizace::Stahnout(const QString& firma, qint64 ucet, const Pozadavek_stazeni& p)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    if (Result<void> b = (*s)->Zacit_cteni(); !b)
        return fail(b.error());
    Texty_odpovedi_stazeni o;
    auto fetch = [&](Druh_zaznamu druh, const std::vector<Klic_zaznamu>& klice,
                     std::vector<QByteArray>& cil) -> Result<void> {
        // Grouped by direction, fetched in batches, answered in the order asked.
        std::map<QString, std::vector<QString>> podle_smeru;
        for (const Klic_zaznamu& k : klice)
            podle_smeru[k.smer].push_back(k.klic);
        QHash<QString, QByteArray> nalezene;
        for (const auto& [smer, cisla] : podle_smeru) {
            for (std::size_t i = 0; i < cisla.size(); i += kBatch) {
                const int n = int(std::min<std::size_t>(kBatch, cisla.size() - i));
                // Each statement binds company, kind and direction as $1 to $3 and the batch's
                // keys from $4 on.
                Parametry par{firma, qint64(druh), smer};
                QString in;
                for (int j = 0; j < n; ++j) {
                    par.push_back(cisla[i + j]);
                    in += (j ? QStringLiteral(",$") : QStringLiteral("$")) + QString::number(4 + j);
                }
                // Deleted records and rows holding no data are never returned.
                const Result<Radky> r = (*s)->Dotaz(
                    QStringLiteral("SELECT klic, data FROM zaznamy WHERE firma = $1 AND druh = $2 AND smer = $3 "
                                   "AND smazan IS NULL AND data IS NOT NULL AND klic IN (")
                        + in + u')',
                    par);
                if (!r)
                    return fail(r.error());
                for (int j = 0; j < r->pocet(); ++j)
                    nalezene.insert(smer + u'\x1f' + r->text(j, 0), r->bajty(j, 1));
            }
        }
        // Keys the service lacks are simply absent from the answer.
        for (const Klic_zaznamu& k : klice) {
            const auto it = nalezene.find(k.smer + u'\x1f' + k.klic);
            if (it != nalezene.end()) {
                cil.push_back(*it);
                nalezene.erase(it); // a key asked twice is answered once
            }
        }
        return {};
    };
    // Companies and partners are asked for by id alone, so they are looked up under an empty
    // QString() direction.
    auto ids = [](const std::vector<QString>& v) {
        std::vector<Klic_zaznamu> k;
        for (const QString& id : v)
            k.push_back({QString(), id});
        return k;
    };
    // Each step runs only when the previous ones succeeded, so r keeps the first error and the
    // later queries are skipped.
    Result<void> r = fetch(Druh_zaznamu::firma, ids(p.firmy), o.firmy);
    if (r)
        r = fetch(Druh_zaznamu::partner, ids(p.partneri), o.partneri);
    if (r)
        r = fetch(Druh_zaznamu::faktura, p.faktury, o.faktury);
    if (r)
        r = fetch(Druh_zaznamu::pokladni_doklad, p.pokladni_doklady, o.pokladni_doklady);
    // Settings are added only when asked for and stored; otherwise o.nastaveni keeps its initial
    // value.
    if (r && p.nastaveni) {
        const Result<Radky> n =
            (*s)->Dotaz(QStringLiteral("SELECT data FROM nastaveni_firem WHERE firma = $1"), {firma});
        if (!n)
            r = fail(n.error());
        else if (!n->prazdne())
            o.nastaveni = n->bajty(0, 0);
    }
    if (r && p.nastaveni_uctu) {
        // An account without stored settings is answered with tykani false and the
        // kZadne_nastaveni_uctu time, as in Kontrola.
        const Result<Radky> n =
            (*s)->Dotaz(QStringLiteral("SELECT tykani, datum FROM nastaveni_uctu WHERE ucet = $1"), {ucet});
        if (!n)
            r = fail(n.error());
        else if (n->prazdne())
            o.nastaveni_uctu = Nastaveni_uctu_JSON{false, QString::fromLatin1(kZadne_nastaveni_uctu)};
        else
            o.nastaveni_uctu = Nastaveni_uctu_JSON{n->cislo(0, 0) != 0, n->text(0, 1)};
    }
    (*s)->Vratit();
    if (!r)
        return fail(r.error());
    return Zapsat_odpoved_stazeni(o);
}

Result<std::optional<Obrazek>> Synchronizace::Obrazek_firmy(const QString& firma, Druh_obrazku druh)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    // Only a stored, undeleted image is returned; a missing row or NULL data, as a deletion
    // stores, gives none.
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("SELECT typ, data FROM obrazky WHERE firma = $1 AND druh = $2 AND smazan = 0"),
                    {firma, qint64(druh)});
    if (!r)
        return fail(r.error());
    if (r->prazdne() || r->je_null(0, 1))
        return std::optional<Obrazek>();
    return std::optional<Obrazek>(Obrazek{r->blob(0, 1), r->text(0, 0)});
}

} // namespace zel
