#pragma once
// Backup and restore. A backup is an SQLite file with the server's schema,
// written from one consistent state of the database (also while the server
// runs), whichever database the server uses: the same file restores into
// SQLite or PostgreSQL, which also moves an installation from one to the
// other.

#include "core/result.h"
#include "server/database.h"

namespace zel {

// Writes the backup to a new file (it must not exist); the rows copied.
Result<qint64> Zalohovat(Databaze& zdroj, const QString& soubor);
// Restores a backup into the database, which must hold no data unless
// `nahradit` (then everything in it is replaced, in one transaction).
Result<qint64> Obnovit(Databaze& cil, const QString& soubor, bool nahradit);

} // namespace zel
