// A child process for the crash test of atomic writes: it saves the same
// files over and over, each time with a different but self-checking content,
// until it is killed.

#include "store/atomic_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const QDir dir(args[1]);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (qint64 round = 0;; ++round) {
        for (int f = 0; f < 4; ++f) {
            // A body of varying size with its own checksum in the first line.
            QByteArray body(1000 + (round * 7919 + f * 104729) % 200000, static_cast<char>('a' + round % 26));
            const QByteArray sum = QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex();
            if (!zel::Zapsat_soubor(dir.filePath(QStringLiteral("file%1.dat").arg(f)), sum + '\n' + body).ok())
                return 1;
        }
    }
}
