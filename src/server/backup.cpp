/*
 * Copies the whole database table by table along the schema's table list: out to a new SQLite file
 * in Zalohovat, or from a SQLite backup into the served database in Obnovit. Both bring the target
 * to the current schema with Migrovat and run copyAll inside one transaction of the target, so a
 * failed copy leaves the target as it was. A backup is written under a ".part" name and renamed
 * only after it succeeds; a restore reads a temporary copy that is migrated first, so the backup
 * file itself is not changed.
 */
#include "server/backup.h"

#include "server/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zel {

namespace {

// Tables with a blob column are fetched 4 rows at a time, the others 1000, so rows that carry
// files come in small pages.
int pageOf(const Tabulka& t)
{
    for (const Sloupec& s : t.sloupce)
        if (s.druh == Sloupec::blob)
            return 4;
    return 1000;
}

// Copies every table from one connection to the other; the target is in a
// writing transaction, the source in a reading one.
Result<qint64> copyAll(Spojeni& from, Spojeni& to)
{
    qint64 pocet = 0;
    for (const Tabulka& t : Tabulky()) {
        QStringList names;
        for (const Sloupec& s : t.sloupce)
            names << QString::fromLatin1(s.nazev);
        const QString cols = names.join(u',');
        QString params;
        // For three columns the placeholders are "$1,$2,$3".
        for (int i = 0; i < names.size(); ++i)
            params += (i ? QStringLiteral(",$") : QStringLiteral("$")) + QString::number(i + 1);
        // Ordering by every column gives a fixed order, so consecutive OFFSET pages within the
        // source's reading transaction neither skip nor repeat rows.
        const QString select =
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT $1 OFFSET $2").arg(cols, QLatin1String(t.nazev), cols);
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(t.nazev), cols, params);
        const int page = pageOf(t);
        for (qint64 offset = 0;; offset += page) {
            const Result<Radky> r = from.Dotaz(select, {qint64(page), offset});
            if (!r)
                return fail(r.error());
            for (int i = 0; i < r->pocet(); ++i) {
                Parametry p;
                // The select lists the columns in t.sloupce order, so column c of the result is
                // t.sloupce[c]; NULL is passed on as nullptr.
                for (int c = 0; c < int(t.sloupce.size()); ++c) {
                    if (r->je_null(i, c))
                        p.push_back(nullptr);
                    else if (t.sloupce[c].druh == Sloupec::cislo)
                        p.push_back(r->cislo(i, c));
                    else if (t.sloupce[c].druh == Sloupec::blob)
                        p.push_back(Blob{r->blob(i, c)});
                    else
                        p.push_back(r->text(i, c));
                }
                if (const Result<Radky> w = to.Dotaz(insert, p); !w)
                    return fail(QStringLiteral("%1: %2").arg(QLatin1String(t.nazev), w.error()));
                ++pocet;
            }
            // A short page ends the table; when the row count is a multiple of the page, one more
            // empty fetch ends it.
            if (r->pocet() < page)
                break;
        }
        // The rows arrive with explicit ids, so the sequence is set to max + 1 with is_called
        // false, and the next generated id is max + 1 (1 for an empty table) instead of one
        // already in use.
        if (t.identita && to.dialekt() == Dialekt::postgresql) {
            const QString sql = QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                               "coalesce(max(%2), 0) + 1, false) FROM %1")
                                    .arg(QLatin1String(t.nazev), QLatin1String(t.identita));
            if (const Result<Radky> w = to.Dotaz(sql); !w)
                return fail(w.error());
        }
    }
    return pocet;
}

Result<std::unique_ptr<Spojeni>> openSqliteFile(const QString& soubor)
{
    Nastaveni_databaze n;
    n.sqlite_soubor = soubor;
    Result<std::unique_ptr<Databaze>> db = Databaze::Otevrit(n);
    if (!db)
        return fail(db.error());
    return (*db)->Nove_spojeni();
}

} // namespace

// An existing target is refused and a leftover ".part" is removed first. The source must be at
// exactly this server's schema version, and the new file is migrated to create the tables.
Result<qint64> Zalohovat(Databaze& zdroj, const QString& soubor)
{
    if (QFileInfo::exists(soubor))
        return fail(QStringLiteral("%1 exists already").arg(soubor));
    const QString docasny = soubor + QStringLiteral(".part");
    QFile::remove(docasny);
    Result<std::unique_ptr<Spojeni>> cil = openSqliteFile(docasny);
    if (!cil)
        return fail(cil.error());
    Result<std::unique_ptr<Spojeni>> z = zdroj.Nove_spojeni();
    if (!z)
        return fail(z.error());
    if (const Result<int> v = Zjistit_verzi_schematu(**z); !v || *v != Verze_schematu())
        return fail(QStringLiteral("the database is not at this server's schema version: run migrate first"));
    if (const Result<int> m = Migrovat(**cil); !m)
        return fail(m.error());
    // The reading transaction gives one consistent view across all pages and tables.
    if (const Result<void> b = (*z)->Zacit_cteni(); !b)
        return fail(b.error());
    const Result<qint64> n = V_transakci(**cil, [&] { return copyAll(**z, **cil); });
    (*z)->Vratit();
    // The target connection is closed before its side files are removed and the file is renamed.
    cil.value().reset();
    if (!n) {
        QFile::remove(docasny);
        return n;
    }
    QFile::remove(docasny + QStringLiteral("-wal"));
    QFile::remove(docasny + QStringLiteral("-shm"));
    if (!QFile::rename(docasny, soubor))
        return fail(QStringLiteral("cannot rename %1 to %2").arg(docasny, soubor));
    return n;
}

Result<qint64> Obnovit(Databaze& cil, const QString& soubor, bool nahradit)
{
    if (!QFileInfo(soubor).isFile())
        return fail(QStringLiteral("%1: no such file").arg(soubor));
    // The backup is read from a copy, which is brought to this schema first.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString kopie = tmp.filePath(QStringLiteral("backup.db"));
    if (!QFile::copy(soubor, kopie))
        return fail(QStringLiteral("cannot copy %1").arg(soubor));
    Result<std::unique_ptr<Spojeni>> z = openSqliteFile(kopie);
    if (!z)
        return fail(z.error());
    // Version 0 is taken to mean the file is not a backup of this server.
    if (const Result<int> v = Zjistit_verzi_schematu(**z); !v || *v == 0)
        return fail(QStringLiteral("%1 is not a backup of this server").arg(soubor));
    if (const Result<int> m = Migrovat(**z); !m)
        return fail(m.error());
    Result<std::unique_ptr<Spojeni>> c = cil.Nove_spojeni();
    if (!c)
        return fail(c.error());
    // Both sides are migrated, so their columns match what copyAll reads and writes.
    if (const Result<int> m = Migrovat(**c); !m)
        return fail(m.error());
    return V_transakci(**c, [&]() -> Result<qint64> {
        // The tables are emptied in the reverse of the order copyAll fills them; ulohy is emptied
        // as well, and its result is ignored.
        if (nahradit) {
            const std::vector<Tabulka>& t = Tabulky();
            for (auto it = t.rbegin(); it != t.rend(); ++it)
                if (const Result<Radky> d = (*c)->Dotaz(QStringLiteral("DELETE FROM %1").arg(QLatin1String(it->nazev)));
                    !d)
                    return fail(d.error());
            (void)(*c)->Dotaz(QStringLiteral("DELETE FROM ulohy"));
        } else {
            // Without replacing, the restore is refused as soon as any of these four tables holds
            // rows; the other tables are not checked.
            for (const char* t : {"ucty", "firmy", "zaznamy", "soubory"}) {
                const Result<Radky> r = (*c)->Dotaz(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t)));
                if (!r)
                    return fail(r.error());
                if (r->cislo(0, 0) > 0)
                    return fail(QStringLiteral("the database holds data: restore into an empty one, or use --replace"));
            }
        }
        return copyAll(**z, **c);
    });
}

} // namespace zel
