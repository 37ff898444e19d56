// The copy never replaces a file the user keeps in the chosen folder: it is
// written under a temporary name and linked to its own name only while that
// name is free.

#include "app/pdf_copy.h"

#include "store/file_read.h"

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

} // namespace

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
    case Place::placed:
        return Kopie_PDF::zkopirovano; // the temporary name goes with tmp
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
