#pragma once
// The one schema of both databases, and its migrations: numbered steps run in
// order, each in its own transaction, each recorded in verze_schematu. Several
// server processes starting at once over PostgreSQL take turns (an advisory
// lock); a database migrated by a newer server is refused, not touched.

#include "core/result.h"
#include "server/database.h"

namespace zel {

// The schema version this server knows.
int Verze_schematu();

// Brings the database up to this server's schema; the version it had.
Result<int> Migrovat(Spojeni& s);
// The database's schema version (0: empty).
Result<int> Zjistit_verzi_schematu(Spojeni& s);

// The tables in the order their rows may be copied (a backup, a restore):
// each table after those it refers to.
struct Sloupec {
    const char* nazev;
    enum Druh { text, cislo, blob } druh;
};
struct Tabulka {
    const char* nazev;
    std::vector<Sloupec> sloupce;
    const char* identita = nullptr; // the column numbered by the database
};
const std::vector<Tabulka>& Tabulky();

} // namespace zel
