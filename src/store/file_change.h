#pragma once
// A change of several data files made all-or-nothing across a crash or a
// full disk. Each new file is first written whole beside its target
// ("<target>.staged"); then a small journal in the company folder
// ("change journal.dat", itself written atomically) names the renames and
// deletions that follow; they are carried out and the journal is removed.
//
// A crash before the journal exists leaves the old files untouched and only
// staged files, which the next load removes. A crash after it leaves a
// journal that the next load carries out to its end: the renames and
// deletions are repeatable, so a journal half carried out is simply carried
// out again. A change of one file is a plain atomic write (or removal): it
// needs no journal.
//
// This knows nothing of the registry: it moves bytes. Paths are kept
// relative to the data folder, and a journal that names a path outside it is
// refused.

#include "core/datetime.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zel {

class Zmena_souboru {
public:
    struct Zapis {
        QString cesta;
        QByteArray obsah;
        DateTime cas_zmeny; // the file's last-write time; empty: left as the write makes it
    };

    // A file written whole (a later write or deletion of the same path wins).
    void Zapsat(const QString& cesta, QByteArray obsah, DateTime cas_zmeny = DateTime());
    // A file removed; a file that is not there counts as removed.
    void Smazat(const QString& cesta);

    const std::vector<Zapis>& zapisy() const { return m_zapisy; }
    const QStringList& smazani() const { return m_smazani; }
    bool Prazdna() const { return m_zapisy.empty() && m_smazani.isEmpty(); }
    int Pocet_souboru() const { return static_cast<int>(m_zapisy.size()) + static_cast<int>(m_smazani.size()); }
    // The write of a path; none when the change removes it or leaves it alone.
    const Zapis* Zapis_cesty(const QString& cesta) const;
    bool Dotyka_se(const QString& cesta) const;

private:
    void zapomenout(const QString& cesta);

    std::vector<Zapis> m_zapisy;
    QStringList m_smazani;
};

// The journal of a company folder and the suffix of staged files.
QString Cesta_deniku_zmen(const QString& slozka_firmy);
inline constexpr const char* kPripona_pripravenych = ".staged";

// Carries out the change inside the data folder `koren`, with its journal in
// `slozka_firmy`. Every path must stay inside `koren` (links included). An
// error leaves either the old files or, when it came after the journal was
// complete, a journal that the next load carries out; what the files hold
// is then the whole change. A journal left by an earlier change that could
// not be finished is carried out first.
Result<void> Provest_zmenu_souboru(const QString& koren, const QString& slozka_firmy, const Zmena_souboru& zmena);

// At a load: a journal left by an interrupted change is carried out to its
// end and removed; staged files of a change that never got its journal,
// and the temporary files of interrupted atomic writes, are removed from
// the company folder and from the data folder's partners/. Answers whether
// an interrupted change was completed; an error when a journal could not be
// carried out (it stays for the next load).
Result<bool> Dokoncit_prerusenou_zmenu(const QString& koren, const QString& slozka_firmy);

} // namespace zel
