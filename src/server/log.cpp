/*
 * Writes each log event as one JSON object on its own line to a file descriptor. The level
 * threshold and the descriptor are atomics that may change at any time, and a mutex keeps the
 * lines of concurrent callers from interleaving.
 */
#include "server/log.h"

#include "sync/json_text.h"

#include <QDateTime>

#include <atomic>
#include <mutex>

#include <unistd.h>

namespace zel {

namespace {

std::atomic<int> gLevel{int(Uroven_logu::info)};
// Starts on standard error; a negative descriptor turns logging off.
std::atomic<int> gFd{2};
std::mutex gWrite;

const char* levelName(Uroven_logu u)
{
    switch (u) {
    case Uroven_logu::ladeni:
        return "debug";
    case Uroven_logu::info:
        return "info";
    case Uroven_logu::varovani:
        return "warning";
    case Uroven_logu::chyba:
        return "error";
    }
    // Reached only for a value outside the enum's four members.
    return "info";
}

} // namespace

void Nastavit_uroven_logu(Uroven_logu uroven)
{
    gLevel = int(uroven);
}
void Nastavit_vystup_logu(int fd)
{
    gFd = fd;
}

void Zalogovat(Uroven_logu uroven, const char* udalost, Pole_logu pole)
{
    if (int(uroven) < gLevel || gFd < 0)
        return;
    QByteArray line = "{\"time\":";
    Pripojit_retezec_JSON(line, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    line += ",\"level\":\"";
    line += levelName(uroven);
    line += "\",\"event\":";
    Pripojit_retezec_JSON(line, QString::fromUtf8(udalost));
    for (const auto& [name, value] : pole) {
        line += ',';
        Pripojit_retezec_JSON(line, QString::fromUtf8(name));
        line += ':';
        if (const QString* t = std::get_if<QString>(&value))
            Pripojit_retezec_JSON(line, *t);
        else if (const qint64* n = std::get_if<qint64>(&value))
            line += QByteArray::number(*n);
        else
            line += std::get<bool>(value) ? "true" : "false";
    }
    line += "}\n";
    std::lock_guard lock(gWrite);
    const char* p = line.constData();
    qsizetype left = line.size();
    // write may take only part of the line, so the loop continues from where it stopped; on an
    // error or a zero return, the rest of the line is dropped.
    while (left > 0) {
        const ssize_t n = ::write(gFd, p, size_t(left));
        if (n <= 0)
            break;
        p += n;
        left -= n;
    }
}

} // namespace zel
