#include "store/file_read.h"

#include <QDateTime>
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

Result<Obsah_souboru> Precist_soubor(const QString& cesta)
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
    Obsah_souboru out;
    out.datum = Mistni_cas_souboru(static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
    // The size is a hint: a file that grows or shrinks meanwhile is read to
    // its end. One byte more lets the read that finds the end need no growth.
    out.bajty.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype have = 0;
    for (;;) {
        if (have == out.bajty.size())
            out.bajty.resize(have * 2 + 4096);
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
    QFile file(cesta);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("soubor nelze otevřít: %1").arg(file.errorString()));
    Obsah_souboru out;
    out.bajty = file.readAll();
    out.datum = DateTime::fromQDateTime(file.fileTime(QFileDevice::FileModificationTime));
    return out;
#endif
}

} // namespace zel
