// The computer identifier from the platform's own hardware description. On
// Linux the board product comes from the firmware tables the kernel exposes,
// the processor name from /proc/cpuinfo and the disk size from the file
// system holding the root.

#include "core/system_info.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStorageInfo>
#include <QSysInfo>

namespace zel {

QString Hash_hesla(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha512).toHex());
}

namespace {

QString readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

QString processorName()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        if (line.startsWith(QLatin1String("model name"))) {
            const auto colon = line.indexOf(u':');
            return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

} // namespace

Popis_pocitace Nacist_popis_pocitace()
{
    Popis_pocitace p;
    p.produkt_desky = readFirstLine(QStringLiteral("/sys/class/dmi/id/board_name"));
    p.nazev_procesoru = processorName();
    if (p.nazev_procesoru.isEmpty())
        p.nazev_procesoru = QSysInfo::currentCpuArchitecture();
    const QStorageInfo root = QStorageInfo::root();
    p.velikost_systemoveho_disku = root.isValid() ? root.bytesTotal() : -1;
    return p;
}

QString ID_pocitace(const Popis_pocitace& popis)
{
    return popis.produkt_desky.trimmed() + u'|' + popis.nazev_procesoru.trimmed() + u'|'
           + QString::number(popis.velikost_systemoveho_disku);
}

QString ID_pocitace()
{
    return ID_pocitace(Nacist_popis_pocitace());
}

} // namespace zel
