/*
 * Stores files in the database as numbered blocks of kVelikost_kusu bytes. Publishing a required
 * file or a release inserts a new soubory row through ulozit inside a V_transakci write
 * transaction, so a failed publish is rolled back with its blocks. Readers take the row with the
 * highest id for a path as the newest. Releases are checked against their signature before any
 * database work, and a version must be higher than every published one.
 */
#include "server/files.h"

#include "sync/release_signature.h"
#include "sync/values.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace zel {

bool Soubory::Je_platna_cesta(const QString& cesta)
{
    // '|' is refused because Odpoved_kontroly splits its request on it, and the length is capped
    // at 300 characters.
    if (cesta.isEmpty() || cesta.size() > 300 || cesta.startsWith(u'/') || cesta.contains(u'\\')
        || cesta.contains(u'|'))
        return false;
    // Splitting on '/' exposes empty parts, so "a//b" and "a/" fail, as do "." and ".." parts;
    // "fonts/a.ttf" passes.
    for (const QString& cast : cesta.split(u'/'))
        if (cast.isEmpty() || cast == QLatin1String(".") || cast == QLatin1String(".."))
            return false;
    for (QChar c : cesta)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

Result<Ulozeny_soubor> Soubory::ulozit(Spojeni& s, Druh_souboru druh, const QString& cesta, const QString& soubor,
                                       const QString& datum)
{
    QFile f(soubor);
    // The file is opened before anything is inserted, so a missing file touches no table.
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(soubor, f.errorString()));
    // The row starts with size 0 and an empty digest, which the UPDATE at the end fills in; the
    // caller's transaction keeps a half-written row from being committed.
    const Result<Radky> r =
        s.Dotaz(QStringLiteral("INSERT INTO soubory (druh, cesta, datum, velikost, sha256, zverejnen) "
                               "VALUES ($1, $2, $3, 0, '', $4) RETURNING id"),
                {qint64(druh), cesta, datum, m_hodiny.Mistni_cas()});
    if (!r)
        return fail(r.error());
    Ulozeny_soubor u{r->cislo(0, 0), cesta, datum, 0, QString()};
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // Blocks are numbered from 0 in reading order: a file of 2.5 MiB gives blocks 0, 1 and 2, and
    // an empty file gives none and size 0.
    for (qint64 poradi = 0;; ++poradi) {
        const QByteArray kus = f.read(kVelikost_kusu);
        if (kus.isEmpty()) {
            if (f.error() != QFile::NoError)
                return fail(QStringLiteral("%1: %2").arg(soubor, f.errorString()));
            break;
        }
        sha.addData(kus);
        u.velikost += kus.size();
        const Result<Radky> k =
            s.Dotaz(QStringLiteral("INSERT INTO kusy_souboru (soubor, poradi, data) VALUES ($1, $2, $3)"),
                    {u.id, poradi, Blob{kus}});
        if (!k)
            return fail(k.error());
    }
    u.sha256 = QString::fromLatin1(sha.result().toHex());
    const Result<Radky> z = s.Dotaz(QStringLiteral("UPDATE soubory SET velikost = $2, sha256 = $3 WHERE id = $1"),
                                    {u.id, u.velikost, u.sha256});
    if (!z)
        return fail(z.error());
    return u;
}

Result<Ulozeny_soubor> Soubory::Zverejnit_soubor(const QString& cesta, const QString& soubor_na_disku, QString datum)
{
    if (!Je_platna_cesta(cesta))
        return fail(QStringLiteral("not a valid path of a required file: %1").arg(cesta));
    if (datum.isEmpty()) {
        const QDateTime mtime = QFileInfo(soubor_na_disku).lastModified();
        if (!mtime.isValid())
            return fail(QStringLiteral("%1: no such file").arg(soubor_na_disku));
        // The file's last-write time, seen in the server's time zone, becomes the date the check
        // reports.
        datum = mtime.toTimeZone(m_hodiny.pasmo()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } else {
        const auto n = Normalizovany_cas(datum);
        if (!n)
            return fail(QStringLiteral("not a date and time yyyy-mm-dd hh:mm:ss: %1").arg(datum));
        datum = *n;
    }
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    // V_transakci may run ulozit more than once, and each run reopens and rereads the file from
    // the start.
    return V_transakci(**s, [&] { return ulozit(**s, Druh_souboru::potrebny, cesta, soubor_na_disku, datum); });
}

namespace {

// Reads five columns from first onwards in the order id, path, date, size, digest, so callers must
// select them in that order.
Ulozeny_soubor rowFile(const Radky& r, int i, int first)
{
    return {r.cislo(i, first), r.text(i, first + 1), r.text(i, first + 2), r.cislo(i, first + 3), r.text(i, first + 4)};
}

// For each path of the kind, picks the row whose id is the highest for that path, that is, the
// newest publication; callers append the ORDER BY.
const char* const kNewest =
    "SELECT s.id, s.cesta, s.datum, s.velikost, s.sha256 FROM soubory s WHERE s.druh = $1 AND s.id = "
    "(SELECT max(id) FROM soubory t WHERE t.druh = $1 AND t.cesta = s.cesta)";

} // namespace

Result<std::vector<Ulozeny_soubor>> Soubory::Seznam_souboru()
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r = (*s)->Dotaz(QString::fromLatin1(kNewest) + QStringLiteral(" ORDER BY s.cesta"),
                                        {qint64(Druh_souboru::potrebny)});
    if (!r)
        return fail(r.error());
    std::vector<Ulozeny_soubor> v;
    for (int i = 0; i < r->pocet(); ++i)
        v.push_back(rowFile(*r, i, 0));
    return v;
}

Result<QByteArray> Soubory::Odpoved_kontroly(const QString& pozadovane)
{
    const Result<std::vector<Ulozeny_soubor>> vse = Seznam_souboru();
    if (!vse)
        return fail(vse.error());
    // Paths are matched by a linear search of the whole list; for a request "a|b" where only b is
    // held, the answer is "|" followed by b's date.
    QByteArray out;
    const QStringList cesty = pozadovane.split(u'|');
    for (int i = 0; i < cesty.size(); ++i) {
        if (i)
            out += '|';
        for (const Ulozeny_soubor& u : *vse)
            if (u.cesta == cesty[i]) {
                out += u.datum.toLatin1();
                break;
            }
    }
    return out;
}

Result<std::optional<Ulozeny_soubor>> Soubory::Najit(Druh_souboru druh, const QString& cesta)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r = (*s)->Dotaz(
        QStringLiteral("SELECT id, cesta, datum, velikost, sha256 FROM soubory WHERE druh = $1 AND cesta = $2 "
                       "ORDER BY id DESC LIMIT 1"),
        {qint64(druh), cesta});
    if (!r)
        return fail(r.error());
    if (r->prazdne())
        return std::optional<Ulozeny_soubor>();
    return std::optional(rowFile(*r, 0, 0));
}

Result<QByteArray> Soubory::Kus(qint64 soubor, qint64 poradi)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r = (*s)->Dotaz(
        QStringLiteral("SELECT data FROM kusy_souboru WHERE soubor = $1 AND poradi = $2"), {soubor, poradi});
    if (!r)
        return fail(r.error());
    // A missing block is an error, since ulozit stores every block of a file before its row is
    // committed.
    if (r->prazdne())
        return fail(QStringLiteral("block %1 of file %2 is missing").arg(poradi).arg(soubor));
    return r->blob(0, 0);
}

Result<Vydani> Soubory::Zverejnit_vydani(qint64 verze, const QString& soubor_na_disku, const QByteArray& podpis,
                                         const QByteArray& verejny_klic)
{
    if (verze <= 0)
        return fail(QStringLiteral("a version is a positive number"));
    qint64 velikost = 0;
    // Size and SHA-512 come from the file on disk, and the signature is verified before a
    // connection is borrowed, so a bad release never opens a transaction.
    const Result<QByteArray> sha512 = Hash_souboru(soubor_na_disku, &velikost);
    if (!sha512)
        return fail(sha512.error());
    const Result<Podpis_vydani> p = Precist_podpis_vydani(podpis);
    if (!p)
        return fail(p.error());
    if (const Result<void> ok = Overit_podpis(*p, verejny_klic, verze, velikost, *sha512); !ok)
        return fail(ok.error());
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    return V_transakci(**s, [&]() -> Result<Vydani> {
        // The highest version is read inside the same transaction as the insert; max over no rows
        // is NULL, so the first release passes with any positive version.
        const Result<Radky> je = (*s)->Dotaz(QStringLiteral("SELECT max(verze) FROM vydani"));
        if (!je)
            return fail(je.error());
        if (!je->je_null(0, 0) && je->cislo(0, 0) >= verze)
            return fail(
                QStringLiteral("version %1 is not newer than the published %2").arg(verze).arg(je->cislo(0, 0)));
        const Result<Ulozeny_soubor> u = ulozit(**s, Druh_souboru::program, QStringLiteral("zelvarinka.exe"),
                                                soubor_na_disku, m_hodiny.Mistni_cas());
        if (!u)
            return fail(u.error());
        // The stored size is compared with the size that was hashed and signed.
        if (u->velikost != velikost)
            return fail(QStringLiteral("the file changed while it was published"));
        const QString ted = m_hodiny.Mistni_cas();
        const Result<Radky> r = (*s)->Dotaz(
            QStringLiteral("INSERT INTO vydani (verze, soubor, podpis, zverejneno) VALUES ($1, $2, $3, $4)"),
            {verze, u->id, QString::fromLatin1(podpis), ted});
        if (!r)
            return fail(r.error());
        return Vydani{verze, *u, podpis, ted};
    });
}

Result<std::vector<Vydani>> Soubory::Seznam_vydani()
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    const Result<Radky> r = (*s)->Dotaz(
        QStringLiteral("SELECT v.verze, v.podpis, v.zverejneno, s.id, s.cesta, s.datum, s.velikost, s.sha256 "
                       "FROM vydani v JOIN soubory s ON s.id = v.soubor ORDER BY v.verze DESC"));
    if (!r)
        return fail(r.error());
    std::vector<Vydani> v;
    for (int i = 0; i < r->pocet(); ++i)
        v.push_back({r->cislo(i, 0), rowFile(*r, i, 3), r->bajty(i, 1), r->text(i, 2)});
    return v;
}

Result<std::optional<Vydani>> Soubory::Nejnovejsi_vydani()
{
    const Result<std::vector<Vydani>> v = Seznam_vydani();
    if (!v)
        return fail(v.error());
    if (v->empty())
        return std::optional<Vydani>();
    return std::optional(v->front());
}

} // namespace zel
