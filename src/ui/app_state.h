#pragma once
// What the program knows for the whole run: its folders, the first-start
// flag, the program-wide settings, the loaded reference data and own
// companies (the registry), the start date and the display scale. main()
// owns it; the main window and its dialogs read and change it.

#include "core/datetime.h"
#include "core/display_scale.h"
#include "core/program_version.h"
#include "core/registry.h"
#include "store/company_load.h"
#include "store/settings_records.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace zel {
class Uloziste_tajemstvi;
}

namespace zel::ui {

struct Stav_programu {
    QString slozka_programu;  // ends with "/"
    QString datova_slozka;    // ends with "/"
    bool prvni_spusteni = false;
    QString hash_hesla;       // the start-up password; empty: none
    QString ID_pocitace;
    QString adresa_sluzby;    // the vendor's service; empty: offline

    Nastaveni_programu nastaveni;
    Prihlaseni_k_uctu prihlaseni;
    bool tykani = false;
    DateTime datum_nastaveni_uctu;

    QString vychozi_firma;  // country code + IČ
    QString aktualni_firma;  // empty: no own company yet
    std::optional<Nactena_moje_firma> firma;  // the current own company as loaded
    QDate datum_startu;
    Meritko_zobrazeni meritko;
    Stav_verze stav_verze = Stav_verze::nezjisten;  // what the version check found

    Registr registr;
    Uloziste_tajemstvi* tajemstvi = nullptr;  // the system keyring in the program

    // The form-of-address conversion of every composed message: the informal
    // wording stays as it is for now.
    std::function<QString(const QString&)> osloveni = [](const QString& text) { return text; };
};

} // namespace zel::ui
