// Changes of several files through the journal. The journal holds one line
// per step, each path relative to the data folder and percent-encoded, so
// that no name can break a line:
//
//   zelvarinka change 1
//   rename <staged path> <target path>
//   remove <path>
//   end
//
// It is written atomically, so it is either whole (with its "end") or not
// there; a journal without its first and last line is not one of ours and is
// left alone.

#include "store/file_change.h"

#include "store/atomic_file.h"
#include "store/file_read.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace zel {

namespace {

const QByteArray kHeader = "zelvarinka change 1";
const QByteArray kEnd = "end";

QString stagedPath(const QString& path)
{
    return path + QLatin1String(kPripona_pripravenych);
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Makes a folder's new entries (a renamed or removed file) as lasting as the
// files themselves.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

struct Step {
    bool rename = false;
    QString from; // absolute; the staged file of a rename
    QString to;   // absolute; the target of a rename or the file removed
};

QByteArray encode(const QDir& root, const QString& path)
{
    return QUrl::toPercentEncoding(root.relativeFilePath(path));
}

// The steps of a journal; none when it is not a whole journal or names a
// path outside the data folder.
std::optional<std::vector<Step>> readJournal(const QString& koren, const QByteArray& text)
{
    const QDir root(koren);
    QList<QByteArray> lines = text.split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 2 || lines.first() != kHeader || lines.last() != kEnd)
        return std::nullopt;
    std::vector<Step> steps;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> parts = lines[i].split(' ');
        Step s;
        if (parts.size() == 3 && parts[0] == "rename") {
            s.rename = true;
            s.from = root.filePath(QUrl::fromPercentEncoding(parts[1]));
            s.to = root.filePath(QUrl::fromPercentEncoding(parts[2]));
            if (!Zustava_ve_slozce(koren, s.from) || !s.from.endsWith(QLatin1String(kPripona_pripravenych)))
                return std::nullopt;
        } else if (parts.size() == 2 && parts[0] == "remove") {
            s.to = root.filePath(QUrl::fromPercentEncoding(parts[1]));
        } else {
            return std::nullopt;
        }
        if (!Zustava_ve_slozce(koren, s.to))
            return std::nullopt;
        steps.push_back(std::move(s));
    }
    return steps;
}

// Carries the steps out. Each may have been done already by an earlier,
// interrupted run: a staged file that is gone was renamed, a file that is
// gone was removed. A rename that cannot be done stops the change (the
// journal stays, and the next load tries again); a file that cannot be
// removed stays behind, and the change stands without it.
Result<void> perform(const std::vector<Step>& steps, int* done = nullptr)
{
    QStringList folders;
    if (done)
        *done = 0;
    for (const Step& s : steps) {
        std::error_code ec;
        if (s.rename) {
            if (!QFileInfo::exists(s.from) && !QFileInfo(s.from).isSymLink())
                continue;
            std::filesystem::rename(fsPath(s.from), fsPath(s.to), ec);
            if (ec)
                return fail(QStringLiteral("Soubor %1 nelze přejmenovat: %2")
                                .arg(s.to, QString::fromLocal8Bit(ec.message().c_str())));
        } else {
            std::filesystem::remove(fsPath(s.to), ec);
        }
        if (done)
            ++*done;
        const QString folder = QFileInfo(s.to).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString& f : folders)
        syncFolder(f);
    return {};
}

bool renamesLeft(const std::vector<Step>& steps)
{
    for (const Step& s : steps)
        if (s.rename && (QFileInfo::exists(s.from) || QFileInfo(s.from).isSymLink()))
            return true;
    return false;
}

// A file that an interrupted change or write left: a staged file, or the
// temporary file of an atomic write ("faktura_1.xml.AbC123").
bool isLeftover(const QString& name)
{
    static const QRegularExpression temporary(QStringLiteral("\\.(xml|dat|ini|txt|pdf)\\.[A-Za-z0-9]{6}$"));
    return name.endsWith(QLatin1String(kPripona_pripravenych)) || temporary.match(name).hasMatch();
}

void removeLeftovers(const QString& folder, bool subfolders)
{
    if (!QFileInfo(folder).isDir())
        return;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        if (isLeftover(it.fileName()))
            QFile::remove(it.filePath());
    }
}

} // namespace

void Zmena_souboru::zapomenout(const QString& cesta)
{
    std::erase_if(m_zapisy, [&](const Zapis& z) { return z.cesta == cesta; });
    m_smazani.removeAll(cesta);
}

void Zmena_souboru::Zapsat(const QString& cesta, QByteArray obsah, DateTime cas_zmeny)
{
    zapomenout(cesta);
    m_zapisy.push_back({cesta, std::move(obsah), cas_zmeny});
}

void Zmena_souboru::Smazat(const QString& cesta)
{
    zapomenout(cesta);
    m_smazani << cesta;
}

const Zmena_souboru::Zapis* Zmena_souboru::Zapis_cesty(const QString& cesta) const
{
    for (const Zapis& z : m_zapisy)
        if (z.cesta == cesta)
            return &z;
    return nullptr;
}

bool Zmena_souboru::Dotyka_se(const QString& cesta) const
{
    return Zapis_cesty(cesta) || m_smazani.contains(cesta);
}

QString Cesta_deniku_zmen(const QString& slozka_firmy)
{
    return QDir(slozka_firmy).filePath(QStringLiteral("change journal.dat"));
}

Result<void> Provest_zmenu_souboru(const QString& koren, const QString& slozka_firmy, const Zmena_souboru& zmena)
{
    if (zmena.Prazdna())
        return {};
    for (const auto& z : zmena.zapisy())
        if (auto inside = Zustava_ve_slozce(koren, z.cesta); !inside)
            return inside;
    for (const QString& cesta : zmena.smazani())
        if (auto inside = Zustava_ve_slozce(koren, cesta); !inside)
            return inside;

    const QString journal = Cesta_deniku_zmen(slozka_firmy);
    if (QFileInfo::exists(journal)) {
        if (auto earlier = Dokoncit_prerusenou_zmenu(koren, slozka_firmy); !earlier)
            return fail(earlier.error());
    }

    if (zmena.Pocet_souboru() == 1) {
        if (!zmena.zapisy().empty()) {
            const auto& z = zmena.zapisy().front();
            return Zapsat_soubor(z.cesta, z.obsah, z.cas_zmeny);
        }
        const QString& cesta = zmena.smazani().front();
        if ((QFileInfo::exists(cesta) || QFileInfo(cesta).isSymLink()) && !QFile::remove(cesta))
            return fail(QStringLiteral("Soubor %1 nelze smazat.").arg(cesta));
        return {};
    }

    // A folder where a file goes refuses the change before anything is
    // written (a rename onto it would fail after the journal).
    for (const auto& z : zmena.zapisy()) {
        const QFileInfo target(z.cesta);
        if (target.isDir() && !target.isSymLink())
            return fail(QStringLiteral("Soubor %1 nelze zapsat: na jeho místě je složka.").arg(z.cesta));
    }

    // 1. Every new file whole beside its target.
    QStringList staged;
    auto dropStaged = [&] {
        for (const QString& s : staged)
            QFile::remove(s);
    };
    QStringList folders;
    for (const auto& z : zmena.zapisy()) {
        const QString s = stagedPath(z.cesta);
        staged << s;
        if (auto written = Zapsat_soubor(s, z.obsah, z.cas_zmeny); !written) {
            dropStaged();
            return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(z.cesta, written.error()));
        }
        const QString folder = QFileInfo(s).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString& f : folders)
        syncFolder(f);

    // 2. The journal: from here on the change is made, whatever happens.
    const QDir root(koren);
    QByteArray text = kHeader + '\n';
    std::vector<Step> steps;
    for (const auto& z : zmena.zapisy()) {
        text += "rename " + encode(root, stagedPath(z.cesta)) + ' ' + encode(root, z.cesta) + '\n';
        steps.push_back({true, stagedPath(z.cesta), z.cesta});
    }
    for (const QString& cesta : zmena.smazani()) {
        text += "remove " + encode(root, cesta) + '\n';
        steps.push_back({false, {}, cesta});
    }
    text += kEnd + '\n';
    if (auto written = Zapsat_soubor(journal, text); !written) {
        dropStaged();
        QFile::remove(journal);
        return fail(QStringLiteral("Změnu souborů nelze zaznamenat: %1").arg(written.error()));
    }
    syncFolder(QFileInfo(journal).absolutePath());

    // 3. The renames and removals, then the journal goes.
    int performed = 0;
    if (Result<void> done = perform(steps, &performed); !done) {
        if (performed == 0) {
            // Nothing was changed yet: the change is dropped whole.
            dropStaged();
            QFile::remove(journal);
            syncFolder(QFileInfo(journal).absolutePath());
        }
        return done; // else the journal stays, and the next load completes it
    }
    QFile::remove(journal);
    syncFolder(QFileInfo(journal).absolutePath());
    return {};
}

Result<bool> Dokoncit_prerusenou_zmenu(const QString& koren, const QString& slozka_firmy)
{
    bool completed = false;
    const QString journal = Cesta_deniku_zmen(slozka_firmy);
    if (QFileInfo::exists(journal)) {
        auto content = Precist_soubor(journal);
        if (!content)
            return fail(QStringLiteral("Nedokončenou změnu souborů nelze přečíst: %1").arg(content.error()));
        const auto steps = readJournal(koren, content->bajty);
        if (!steps)
            return fail(QStringLiteral("Záznam nedokončené změny souborů %1 je poškozen.").arg(journal));
        Result<void> done = perform(*steps);
        if (renamesLeft(*steps))
            return fail(done.ok() ? QStringLiteral("Nedokončenou změnu souborů nelze dokončit.") : done.error());
        QFile::remove(journal);
        syncFolder(QFileInfo(journal).absolutePath());
        completed = true;
    }
    removeLeftovers(slozka_firmy, true);
    removeLeftovers(QDir(koren).filePath(QStringLiteral("partners")), false);
    return completed;
}

} // namespace zel
