/*
 * Turns the 7-digit version text into a number and a date, and maps the version check's status to
 * what the start and the About dialog do. Versions compare as whole integers after trimming
 * blanks; a text that is no integer counts as 0, so a missing or damaged stored version is older
 * than any valid program version.
 */
#include "core/program_version.h"

namespace zel {

namespace {

qint64 cislo_verze(const QString& verze)
{
    bool ok = false;
    const qint64 n = verze.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QString Verze_s_datem(const QString& verze)
{
    // Day, month and year are cut out at fixed positions; a text shorter than six characters
    // leaves those parts empty.
    return QStringLiteral("%1 (%2.%3.20%4)").arg(verze, verze.mid(4, 2), verze.mid(2, 2), verze.mid(0, 2));
}

bool Je_aktualizovano(const QString& posledni_verze, const QString& verze_programu)
{
    return cislo_verze(posledni_verze) < cislo_verze(verze_programu);
}

Krok_verze Krok_verze_pri_startu(bool prvni_spusteni, const QString& posledni_verze, const QString& verze_programu)
{
    // The first start shows nothing even when the stored version differs from the program's.
    if (prvni_spusteni)
        return Krok_verze::nic;
    return Je_aktualizovano(posledni_verze, verze_programu) ? Krok_verze::nova_verze : Krok_verze::zjistit_verzi;
}

QString Text_stavu_verze(Stav_verze stav)
{
    switch (stav) {
    case Stav_verze::zastarala:
        return QStringLiteral("Verze není aktuální.");
    case Stav_verze::aktualni:
        return QStringLiteral("Verze je aktuální.");
    case Stav_verze::chyba:
        return QStringLiteral("Nepodařilo se zjistit aktuální verzi.");
    case Stav_verze::nezjisten:
        break;
    }
    return {};
}

Tlacitko_verze Tlacitko_o_programu(Stav_verze stav, bool lze_zjistit, bool lze_aktualizovat)
{
    switch (stav) {
    case Stav_verze::zastarala:
        return {lze_aktualizovat, QStringLiteral("Aktualizovat")};
    case Stav_verze::aktualni:
        return {false, QStringLiteral("Zjistit verzi")};
    case Stav_verze::chyba:
    case Stav_verze::nezjisten:
        break;
    }
    // An error or an unknown status offers a new check, shown only when the program can check.
    return {lze_zjistit, QStringLiteral("Zjistit verzi")};
}

QString Odkaz_nove_verze(const QString& web, const QString& verze, const QString& ID_firmy)
{
    return web + QStringLiteral("/zdroj/nova-verze-") + verze + u'/' + ID_firmy;
}

} // namespace zel
