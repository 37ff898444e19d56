#pragma once
// Files the service hands out: the program's required files (reference data
// and fonts, checked by their dates and downloaded by path) and the program
// releases with their signatures. Files live in the database in blocks of
// 1 MiB, so that every server process serves the same files and a download
// never holds a whole program file in memory. Publishing adds a new version
// of a path; the newest one is served.

#include "core/result.h"
#include "server/clock.h"
#include "server/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace zel {

enum class Druh_souboru { potrebny = 1, program = 2 };

inline constexpr qint64 kVelikost_kusu = 1 << 20;

struct Ulozeny_soubor {
    qint64 id = 0;
    QString cesta;
    QString datum; // "yyyy-mm-dd hh:mm:ss", the date the check reports
    qint64 velikost = 0;
    QString sha256;
};

struct Vydani {
    qint64 verze = 0;
    Ulozeny_soubor soubor;
    QByteArray podpis; // the signature file's text
    QString zverejneno;
};

class Soubory {
public:
    Soubory(Databaze& db, Hodiny& hodiny) : m_db(db), m_hodiny(hodiny) {}

    // Publishes a file from the disk under the path (forward slashes, no
    // ".." and no leading slash) with the date the check reports (empty: the
    // file's own last-write time in the server's time zone).
    Result<Ulozeny_soubor> Zverejnit_soubor(const QString& cesta, const QString& soubor_na_disku, QString datum);
    Result<std::vector<Ulozeny_soubor>> Seznam_souboru();

    // The check: one date per asked path, in the asked order, joined by "|";
    // an empty item for a path the service does not hold.
    Result<QByteArray> Odpoved_kontroly(const QString& pozadovane);
    Result<std::optional<Ulozeny_soubor>> Najit(Druh_souboru druh, const QString& cesta);
    // Block number `poradi` of a stored file.
    Result<QByteArray> Kus(qint64 soubor, qint64 poradi);

    // Publishes a release: the signature must verify with the public key
    // and name this version, size and digest; a version is published once.
    Result<Vydani> Zverejnit_vydani(qint64 verze, const QString& soubor_na_disku, const QByteArray& podpis,
                                    const QByteArray& verejny_klic);
    Result<std::optional<Vydani>> Nejnovejsi_vydani();
    Result<std::vector<Vydani>> Seznam_vydani();

    // A valid path of a required file.
    static bool Je_platna_cesta(const QString& cesta);

private:
    Result<Ulozeny_soubor> ulozit(Spojeni& s, Druh_souboru druh, const QString& cesta, const QString& soubor,
                                  const QString& datum);

    Databaze& m_db;
    Hodiny& m_hodiny;
};

} // namespace zel
