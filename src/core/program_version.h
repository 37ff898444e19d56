#pragma once
// The program's version as the windows show and compare it: a 7-digit number
// YYMMDDn (the build's date and its sequence of the day), its date, the
// status the version check found, what the start does about the version,
// and the web page of a new version.

#include <QString>

namespace zel {

// The version check's result; one value for the whole program.
enum class Stav_verze { zastarala = 0, aktualni = 1, chyba = 2, nezjisten = 3 };

// `Verze_s_datem`: "2608291" gives "2608291 (29.08.2026)".
QString Verze_s_datem(const QString& verze);

// Whether the version last stored in the settings ("0" when missing) is a
// smaller number than the program's: the program was updated since.
bool Je_aktualizovano(const QString& posledni_verze, const QString& verze_programu);

// What the start does about the version once the window shows: nothing on
// the first start, the new-version dialog after an update, else a check
// for a newer version.
enum class Krok_verze { nic, nova_verze, zjistit_verzi };
Krok_verze Krok_verze_pri_startu(bool prvni_spusteni, const QString& posledni_verze, const QString& verze_programu);

// The About dialog's status line; empty while the status is not known.
QString Text_stavu_verze(Stav_verze stav);

// The About dialog's second button: "Aktualizovat" for an outdated version,
// else "Zjistit verzi". It shows only when it has something to do: never for
// a current version, and only while the program can check for a version
// (`lze_zjistit`) or, for an outdated one, update itself (`lze_aktualizovat`).
struct Tlacitko_verze {
    bool zobrazeno = false;
    QString text;
    bool operator==(const Tlacitko_verze&) const = default;
};
Tlacitko_verze Tlacitko_o_programu(Stav_verze stav, bool lze_zjistit, bool lze_aktualizovat);

// The web page about the new version: web + "/zdroj/nova-verze-" + version
// + "/" + the own company's identifier (empty without a company).
QString Odkaz_nove_verze(const QString& web, const QString& verze, const QString& ID_firmy);

} // namespace zel
