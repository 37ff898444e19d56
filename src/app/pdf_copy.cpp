// The copy never replaces a file the user keeps in the chosen folder: it is
// written under a temporary name and linked to its own name only while that
// name is free. Each copy placed is recorded with the hash of its bytes, so
// that deleting a document later removes only what the program made.

#include "app/pdf_copy.h"

#include "store/atomic_file.h"
#include "store/file_read.h"
#include "store/folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zel {

namespace {

// Links a finished temporary file to its name unless the name is taken.
enum class Place { placed, exists, failed };
Place placeWithoutReplacing(const QString& tmp, const QString& target)
{
    const QByteArray from = QFile::encodeName(tmp);
    const QByteArray to = QFile::encodeName(target);
    if (::link(from.constData(), to.constData()) == 0)
        return Place::placed;
    if (errno == EEXIST)
        return Place::exists;
    // File systems without hard links (FAT on a USB stick, some shares).
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Place::placed;
    if (errno == EEXIST)
        return Place::exists;
    if (errno != EINVAL && errno != ENOSYS)
        return Place::failed;
    // No atomic way offered: the name is checked just before.
    if (QFileInfo::exists(target))
        return Place::exists;
    return ::rename(from.constData(), to.constData()) == 0 ? Place::placed : Place::failed;
}

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The record's lines: "<sha256> <absolute path of the copy>".
QList<QByteArray> recordLines(const QString& slozka_firmy)
{
    auto read = Precist_soubor(Zaznam_kopii_PDF(slozka_firmy));
    QList<QByteArray> lines = read ? read->bajty.split('\n') : QList<QByteArray>();
    lines.removeAll(QByteArray());
    return lines;
}

void writeRecord(const QString& slozka_firmy, const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& l : lines)
        bytes += l + '\n';
    const QString path = Zaznam_kopii_PDF(slozka_firmy);
    if (bytes.isEmpty())
        QFile::remove(path);
    else
        Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), path, bytes);
}

QString copyPath(const QString& slozka_kopii, const QString& slozka_firmy, const QString& cislo)
{
    return QDir(slozka_kopii).absoluteFilePath(QFileInfo(Cesta_PDF_faktury(slozka_firmy, cislo, false)).fileName());
}

} // namespace

QString Zaznam_kopii_PDF(const QString& slozka_firmy)
{
    return QDir(slozka_firmy).filePath(QStringLiteral("pdf copies.dat"));
}

bool Smazat_kopii_PDF(const QString& slozka_kopii, const QString& slozka_firmy, const QString& cislo)
{
    const QString cil = copyPath(slozka_kopii, slozka_firmy, cislo);
    const QByteArray key = ' ' + cil.toUtf8();
    QList<QByteArray> lines = recordLines(slozka_firmy);
    QByteArray hash;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].endsWith(key) && lines[i].size() == 64 + key.size()) {
            if (hash.isEmpty())
                hash = lines[i].left(64);
            lines.removeAt(i);
        }
    }
    if (hash.isEmpty())
        return false; // not a copy the program placed
    writeRecord(slozka_firmy, lines);
    // Read as any data file: a regular file only, never waiting on a pipe.
    if (QFileInfo(cil).isSymLink())
        return false;
    const auto kopie = Precist_soubor(cil, kNejvetsi_PDF);
    if (!kopie || hashOf(kopie->bajty) != hash)
        return false; // the user's file now
    return QFile::remove(cil);
}

Result<QString> Vytvorit_PDF_a_kopii(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni,
                                     const QString& cislo, bool prepsat, bool hromadne)
{
    const bool stavet = prepsat || !QFileInfo::exists(Cesta_PDF_faktury(kontext.slozka_firmy, cislo, false));
    Result<QString> pdf = Vytvorit_PDF(kontext, cislo, prepsat, hromadne, false);
    if (stavet)
        Zkopirovat_PDF_do_zvoleneho_umisteni(nastaveni, kontext.slozka_firmy, cislo);
    return pdf;
}

Kopie_PDF Zkopirovat_PDF_do_zvoleneho_umisteni(const Nastaveni_programu& nastaveni, const QString& slozka_firmy,
                                               const QString& cislo)
{
    if (!nastaveni.ukladat_automaticky_PDF || nastaveni.umisteni_PDF.isEmpty())
        return Kopie_PDF::vypnuto;
    const QDir slozka(nastaveni.umisteni_PDF);
    if (!QFileInfo(nastaveni.umisteni_PDF).isDir())
        return Kopie_PDF::vypnuto;
    const QString zdrojova = Cesta_PDF_faktury(slozka_firmy, cislo, false);
    const QString cil = slozka.filePath(QFileInfo(zdrojova).fileName());
    if (QFileInfo::exists(cil) || QFileInfo(cil).isSymLink())
        return Kopie_PDF::existuje;
    const auto zdroj = Precist_soubor(zdrojova, kNejvetsi_PDF);
    if (!zdroj)
        return Kopie_PDF::chyba;
    const QByteArray& obsah = zdroj->bajty;

    QTemporaryFile tmp(slozka.filePath(QStringLiteral(".faktura_XXXXXX.tmp")));
    if (!tmp.open()
        || !tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                               | QFileDevice::ReadOther)
        || tmp.write(obsah) != obsah.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0)
        return Kopie_PDF::chyba;
    tmp.close();
    switch (placeWithoutReplacing(tmp.fileName(), cil)) {
    case Place::placed: {
        // The temporary name goes with tmp.
        QList<QByteArray> lines = recordLines(slozka_firmy);
        lines.append(hashOf(obsah) + ' '
                     + QDir(slozka.absolutePath()).absoluteFilePath(QFileInfo(cil).fileName()).toUtf8());
        writeRecord(slozka_firmy, lines);
        return Kopie_PDF::zkopirovano;
    }
    case Place::exists:
        return Kopie_PDF::existuje;
    case Place::failed:
        break;
    }
    return Kopie_PDF::chyba;
}

QString Slozka_kopii_PDF(const Nastaveni_programu& nastaveni)
{
    return nastaveni.ukladat_automaticky_PDF ? nastaveni.umisteni_PDF : QString();
}

} // namespace zel
