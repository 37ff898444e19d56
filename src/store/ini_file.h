#pragma once
// The program's INI files (Windows initialisation file text): "[section]"
// lines and "key=value" lines, kept in file order. Section and key names
// compare case-insensitively and the first occurrence wins, as Windows reads
// them. Writing a section first erases it, so keys that are not written again
// disappear; the other sections stay as they were. The file is written whole
// and atomically, as UTF-8 with CR LF line ends; reading also takes files with
// a byte-order mark and old Windows-1250 files. A line that is neither a
// section nor a key=value line is skipped, never an error.

#include "core/datetime.h"
#include "core/result.h"

#include <QHash>
#include <QString>

#include <vector>

namespace zel {

class Ini_soubor {
public:
    struct Polozka {
        QString klic;
        QString hodnota;
    };
    struct Sekce {
        QString nazev;
        std::vector<Polozka> polozky;
    };

    Ini_soubor() = default;
    // A missing or unreadable file gives an empty one (existuje() false).
    static Ini_soubor Precist(const QString& cesta);
    static Ini_soubor Z_textu(const QString& text);

    bool existuje() const { return m_existuje; }
    const std::vector<Sekce>& sekce() const { return m_sekce; }

    bool ma_sekci(const QString& sekce) const;
    bool ma_klic(const QString& sekce, const QString& klic) const;
    QString cist(const QString& sekce, const QString& klic, const QString& vychozi = QString()) const;
    // An integer; a value that is no integer gives the default.
    int cist_cislo(const QString& sekce, const QString& klic, int vychozi) const;
    // Read as an integer, non-zero meaning true.
    bool cist_logicke(const QString& sekce, const QString& klic, bool vychozi) const;
    // A text that may hold line breaks (see zapsat_text).
    QString cist_text(const QString& sekce, const QString& klic, const QString& vychozi = QString()) const;

    // Removes the section with all its keys (every section of that name).
    void smazat_sekci(const QString& sekce);
    // Replaces the key's value, or appends the key (and the section at the
    // end of the file when it is new).
    void zapsat(const QString& sekce, const QString& klic, const QString& hodnota);
    void zapsat_cislo(const QString& sekce, const QString& klic, int hodnota);
    void zapsat_logicke(const QString& sekce, const QString& klic, bool hodnota);
    // A text whose line breaks are kept: a line break is stored as "\n" and a
    // backslash as "\\", so the value stays on its line.
    void zapsat_text(const QString& sekce, const QString& klic, const QString& hodnota);
    void odebrat_klic(const QString& sekce, const QString& klic);

    // The whole file as text, CR LF line ends.
    QString Text() const;
    // Writes the file atomically inside the folder `koren` (see
    // Zapsat_datovy_soubor); with a time, sets its last-write time.
    Result<void> Ulozit(const QString& koren, const QString& cesta, DateTime cas_zmeny = DateTime()) const;

private:
    const Polozka* najit(const QString& sekce, const QString& klic) const;
    const Sekce* najit_sekci(const QString& sekce) const;
    Sekce* najit_sekci(const QString& sekce);
    void preindexovat();

    std::vector<Sekce> m_sekce;
    // Each section's place by its case-folded name: files with many sections
    // are read and looked up in time proportional to their size.
    QHash<QString, std::size_t> m_index;
    bool m_existuje = false;
};

} // namespace zel
