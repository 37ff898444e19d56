// The program keeps its data in plain files and two instances would
// overwrite each other's changes, so only one runs per user. A lock file
// (rather than a lock inside the data folder) also covers a second start that
// would pick another data folder.

#include "ui/single_instance.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace zel::ui {

Jedina_instance::Jedina_instance(const QString& zamek) : m_zamek(std::make_unique<QLockFile>(zamek))
{
    // Never stale by age: the program may run for weeks. A lock left by a
    // process that no longer runs is still recognised and taken over.
    m_zamek->setStaleLockTime(0);
}

bool Jedina_instance::Ziskat()
{
    if (!m_drzi)
        m_drzi = m_zamek->tryLock(0);
    return m_drzi;
}

QString Text_druheho_spusteni()
{
    // Without a form of address: the settings that choose it are not read yet.
    return QStringLiteral("Zelvarinka už je spuštěná, nebo po zavření okna ještě dokončuje svou práci. "
                          "Za chvíli ji bude možné spustit znovu.");
}

QString Jedina_instance::Vychozi_zamek()
{
    QString slozka = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString jmeno = QStringLiteral("zelvarinka-6B1F3C2A-90D4-4E57-A3C8-1D2E7F905B46");
    if (slozka.isEmpty()) {
        // The temporary folder is shared by all users: the name tells them apart.
        slozka = QDir::tempPath();
        jmeno += u'-' + QString::fromLocal8Bit(qgetenv("USER"));
    }
    return QDir(slozka).filePath(jmeno + QStringLiteral(".lock"));
}

} // namespace zel::ui
