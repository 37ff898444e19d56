#include "store/file_read.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zel {

DateTime Mistni_cas_souboru(qint64 ms_od_1970)
{
#ifdef Q_OS_UNIX
    // localtime_r reads the zone rules once per process; the conversions
    // that go through mktime look at them again for every call.
    const qint64 ms = ((ms_od_1970 % 1000) + 1000) % 1000;
    const time_t seconds = static_cast<time_t>((ms_od_1970 - ms) / 1000);
    struct tm parts {};
    if (!localtime_r(&seconds, &parts))
        return DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(ms_od_1970));
    const QDate day(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    const qint64 msOfDay = ((parts.tm_hour * 60LL + parts.tm_min) * 60 + std::min(parts.tm_sec, 59)) * 1000 + ms;
    return DateTime::fromLocalDayAndTime(day, msOfDay);
#else
    return DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(ms_od_1970));
#endif
}

QString Text_prilis_velkeho_souboru(qint64 velikost, qint64 nejvic_bajtu)
{
    const qint64 mb = 1024 * 1024;
    const QString kolik = velikost >= 0 ? QStringLiteral("%1 MB").arg((velikost + mb - 1) / mb) : QStringLiteral("víc");
    return QStringLiteral("soubor je příliš velký (%1, nejvýš %2 MB)").arg(kolik).arg(nejvic_bajtu / mb);
}

QStringList Soubory_ke_cteni(const QString& slozka, const QString& vzor)
{
    return QDir(slozka).entryList({vzor}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

Result<Obsah_souboru> Precist_soubor(const QString& cesta, qint64 nejvic_bajtu)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(cesta);
    // Non-blocking, so that opening a named pipe or a device standing in
    // for a data file returns at once; the type is checked next.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(QStringLiteral("soubor nelze otevřít: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("soubor nelze otevřít: není to soubor"));
    }
    if (static_cast<qint64>(info.st_size) > nejvic_bajtu) {
        ::close(fd);
        return fail(Text_prilis_velkeho_souboru(static_cast<qint64>(info.st_size), nejvic_bajtu));
    }
    Obsah_souboru out;
    out.datum = Mistni_cas_souboru(static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
    // The size is a hint: a file that grows or shrinks meanwhile is read to
    // its end, but never past the limit. One byte more lets the read that
    // finds the end need no growth.
    out.bajty.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype have = 0;
    for (;;) {
        if (have > nejvic_bajtu) {
            ::close(fd);
            return fail(Text_prilis_velkeho_souboru(-1, nejvic_bajtu));
        }
        if (have == out.bajty.size())
            out.bajty.resize(static_cast<qsizetype>(std::min<qint64>(have * 2 + 4096, nejvic_bajtu + 1)));
        const ssize_t got = ::read(fd, out.bajty.data() + have, static_cast<size_t>(out.bajty.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return fail(QStringLiteral("soubor nelze přečíst: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
        }
        if (got == 0)
            break;
        have += got;
    }
    ::close(fd);
    out.bajty.truncate(have);
    return out;
#else
    if (!QFileInfo(cesta).isFile())
        return fail(QStringLiteral("soubor nelze otevřít: není to soubor"));
    if (QFileInfo(cesta).size() > nejvic_bajtu)
        return fail(Text_prilis_velkeho_souboru(QFileInfo(cesta).size(), nejvic_bajtu));
    QFile file(cesta);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("soubor nelze otevřít: %1").arg(file.errorString()));
    Obsah_souboru out;
    out.bajty = file.read(nejvic_bajtu + 1);
    if (out.bajty.size() > nejvic_bajtu)
        return fail(Text_prilis_velkeho_souboru(-1, nejvic_bajtu));
    out.datum = DateTime::fromQDateTime(file.fileTime(QFileDevice::FileModificationTime));
    return out;
#endif
}

} // namespace zel
