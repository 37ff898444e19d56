#pragma once
// The settings the program keeps in files, as plain records with the
// defaults that apply when a file or a key is missing: the program-wide
// settings of the data folder and the settings of one own company. The
// settings page shows and edits them; the readers and writers are in
// program_settings.h and company_settings.h.

#include "core/datetime.h"
#include "core/enums.h"
#include "core/model.h"
#include "core/numbering.h"

#include <QString>

#include <optional>
#include <vector>

namespace zel {

// The SMTP block of the program-wide settings. The password is held in
// memory only: on the disk it lives in the system keyring.
struct Nastaveni_SMTP {
    QString adresa;             // address
    QString login;              // login
    bool heslo_pouzito = false; // password_is_used
    QString heslo;              // the password itself (never written to settings.ini)
    QString kopie_na;           // send_copy_to
    // The password the secret store was last found holding or asked to hold
    // for this data folder in this run; none: none that this run knows of.
    // The store is touched only when the password to keep differs from it:
    // never when no password was set, and a password the store refused is
    // not offered again (it lives for this run only).
    std::optional<QString> heslo_v_ulozisti;
};

// The data folder's settings.ini.
struct Nastaveni_programu {
    QString vychozi_firma;                        // default_company: country code + IČ
    QString jmeno;                                // name ("Moje jméno:")
    QString tiskarna;                             // printer
    int uvodni_obrazovka = 0;                     // the_opening_screen: 0 "Faktura", 1 "Odchozí faktury"
    bool ukladat_automaticky_PDF = false;         // automatically_save_PDF_to_the_selected_location
    QString umisteni_PDF;                         // PDF_location, taken only when the folder exists
    QString posledni_verze = QStringLiteral("0"); // last_version
    int vyska = 685;                              // height of the main window
    Nastaveni_SMTP SMTP;
};

// The web account's login of login.txt.
struct Prihlaseni_k_uctu {
    QString email;
    QString hash_hesla; // Hash_hesla of the account password; empty when none is stored
};

// The company folder's settings.ini.
struct Nastaveni_firmy {
    // The default bank account as the file names it.
    QString BAN;
    QString BC;
    QString zeme_banky;       // bank_country (older files: country)
    int doba_splatnosti = 14; // maturity_period
    QString format_cisla_bezne_faktury = Vychozi_format_cisla(Ttyp_dokladu::bezna);
    QString format_cisla_proforma_faktury = Vychozi_format_cisla(Ttyp_dokladu::proforma);
    QString format_cisla_zalohove_faktury = Vychozi_format_cisla(Ttyp_dokladu::zalohova);
    QString format_cisla_opravne_faktury = Vychozi_format_cisla(Ttyp_dokladu::opravny_doklad);
    QString format_cisla_storno_faktury = Vychozi_format_cisla(Ttyp_dokladu::storno);
    QString format_cisla_prijmoveho_pokladniho_dokladu = Vychozi_format_cisla(Ttyp_dokladu::prijmovy_pokladni);
    QString format_cisla_vydajoveho_pokladniho_dokladu = Vychozi_format_cisla(Ttyp_dokladu::vydajovy_pokladni);
    Tforma_uhrady forma_uhrady = Tforma_uhrady::bankovni_prevod; // the file holds the external name
    bool vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene = false;
    bool cislo_objednavky = false;
    bool konstantni_symbol = false;
    bool vzdy_zobrazovat_mnozstvi = false;
    QString poznamka_na_vyuctovaci_fakture_k_proforme;
    bool zobrazit_QR_kod = false;
    QString email;
    QString telefon;
    bool zobrazit_jmeno_vystavitele = false;
    bool zobrazit_ceny_na_dodacim_listu = false;
    QString udaj_o_registraci;
    QString logo_cesta;
    QString podpis_cesta;
};

// The number format of a document type from the company's settings.
inline QString Format_cisla_typu(const Nastaveni_firmy& n, Ttyp_dokladu typ)
{
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return n.format_cisla_bezne_faktury;
    case Ttyp_dokladu::proforma:
        return n.format_cisla_proforma_faktury;
    case Ttyp_dokladu::zalohova:
        return n.format_cisla_zalohove_faktury;
    case Ttyp_dokladu::storno:
        return n.format_cisla_storno_faktury;
    case Ttyp_dokladu::opravny_doklad:
        return n.format_cisla_opravne_faktury;
    case Ttyp_dokladu::prijmovy_pokladni:
        return n.format_cisla_prijmoveho_pokladniho_dokladu;
    case Ttyp_dokladu::vydajovy_pokladni:
        return n.format_cisla_vydajoveho_pokladniho_dokladu;
    }
    return {};
}

// A document font as documents_appearance.xml describes it.
struct Tpismo {
    QString nazev;
    bool tucne = false;
    bool kurziva = false;
    bool operator==(const Tpismo&) const = default;
};
inline Tpismo Vychozi_pismo_standardni()
{
    return Tpismo{QStringLiteral("Open Sans"), false, false};
}
inline Tpismo Vychozi_pismo_tucne()
{
    return Tpismo{QStringLiteral("Open Sans Semibold"), false, false};
}

// The company's mail_settings.xml: the sending template and the reminders.
struct Nastaveni_posty {
    Tsablona_emailu odchozi_doklad;
    std::vector<Tupominka> upominky; // in the order of the reminder tabs
};
// The template a new company starts with.
Tsablona_emailu Vestavena_sablona();

// Everything the settings page holds for one own company. The same record is
// the settings copy (`Tzaloha_nastaveni`), taken after loading and after
// saving, against which Nastaveni_pozmeneno tells whether anything changed.
struct Tzaloha_nastaveni {
    std::vector<Tbankovni_ucet> bankovni_ucty;   // the own accounts (BAN, IBAN, banka, token)
    std::optional<Tbankovni_ucet> bankovni_ucet; // the default account
    Nastaveni_firmy nastaveni;                   // the settings.ini fields (its BAN/BC/zeme_banky are
                                                 // taken from bankovni_ucet when saving)
    Tpismo pismo_standardni = Vychozi_pismo_standardni();
    Tpismo pismo_tucne = Vychozi_pismo_tucne();
    Tsablona_emailu odchozi_doklad = Vestavena_sablona();
    std::vector<Tupominka> upominky;
    DateTime datum;                          // the company-settings date
    std::vector<Tzaokrouhleni> zaokrouhleni; // rounding step per currency, in currency order
};

} // namespace zel
