// Feeds arbitrary bytes to the readers of the program folder's reference
// files, one file at a time: the VAT rate lists, the country names, the bank
// list, the currencies and the tips. Each input is written in the place of
// one file of a small program folder (the first byte chooses which) and the
// reference data are loaded as at start: no crash, no hang, and the reading
// stays in time proportional to the file (the fuzzer's time-out catches a
// quadratic reader). What the screens make of the rates is computed too.

#include "core/registry.h"
#include "core/vat_rates.h"
#include "store/reference_data.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const char* const kFiles[] = {"VAT rates/CZ.dat", "VAT rates/SK.dat", "countries-cs.dat", "countries-en.dat",
                              "banks/CZ.dat",     "banks/SK.dat",     "currencies.dat",   "tips.xml"};

// A program folder of empty reference files, made once.
const QTemporaryDir& folder()
{
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        for (const char* file : kFiles) {
            const QString path = QDir(d->path()).filePath(QString::fromLatin1(file));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                __builtin_trap();
        }
        return d;
    }();
    return *dir;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString program = folder().path();
    const char* file = kFiles[data[0] % (sizeof(kFiles) / sizeof(kFiles[0]))];
    const QString path = QDir(program).filePath(QString::fromLatin1(file));
    write(path, QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));

    zel::Registr r;
    zel::Nacist_referencni_data(r, program);
    // What the screens and the QR code make of the rates read.
    (void)zel::Vsechny_sazby_DPH(r);
    for (const auto& mena : r.meny)
        if (!mena)
            __builtin_trap();

    write(path, QByteArray());
    return 0;
}
