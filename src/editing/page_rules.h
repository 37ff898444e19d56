#pragma once
// The invoice page's rules that give values: which fields a document type
// enables and what the captions say, what the VAT fields show, and the state
// of the page's buttons after a change. The widgets display these values and
// decide nothing themselves.

#include "core/enums.h"

#include <QMetaType>
#include <QString>

namespace zel {

// Fields and captions that follow the direction and the type.
struct Zobrazeni_typu {
    bool partner_povolen = true; // the partner field ("Odběratel:" / "Dodavatel:")
    bool cislo_objednavky_povoleno = true;
    bool DUZP_povoleno = true;
    bool duvod_opravy = false;     // "Důvod opravy:" shown
    bool doba_splatnosti = true;   // outgoing: "Doba splatnosti:"
    bool datum_splatnosti = false; // incoming: "Datum splatnosti:"
    QString titulek;               // "Odchozí běžná faktura"
    QString popisek_partnera;      // "Odběratel:" / "Dodavatel:"
    QString faktury_partnera;      // "Faktury pro tohoto odběratele" / "... dodavatele"
    QString posledni_faktury;      // "Poslední odchozí faktury" / "Poslední příchozí faktury"
};
Zobrazeni_typu Zobrazeni_typu_dokladu(Tsmer smer, Ttyp_dokladu typ);

// The VAT fields of the page for a supplier with or without VAT.
struct Zobrazeni_DPH {
    bool s_DPH = false;      // DUZP, the columns "Typ ceny", "DPH %", "Základ DPH",
                             // the totals "Základ DPH:" and "DPH:"
    bool sazby = false;      // incoming entry by totals: the VAT rows
    bool jedna_cena = false; // incoming entry by totals: the single "Cena:"
    int posun_sloupcu = 0;   // pixels the quantity, unit and unit-price captions move left
    bool operator==(const Zobrazeni_DPH&) const = default;
};
Zobrazeni_DPH Zobrazeni_platce(bool s_DPH, Tsmer smer, bool zadani_celkem, double meritko = 1.0);

// What the buttons depend on.
struct Vstup_tlacitek {
    bool zmena = false;    // the page differs from the stored document (always for a new one)
    bool povoleno = false; // the page holds what a document needs to be saved
    bool ulozeny = false;  // a stored document is on the page
    bool odchozi = true;
    bool pripojene_PDF = false;         // a stored incoming document has its PDF attached
    bool zalohova_nevyuctovana = false; // a stored advance document not settled yet
    bool sablona = false;               // loaded as the template of a new document
};

// The buttons and the menu items of the page ("Další...").
struct Stav_tlacitek {
    bool ulozit = false;     // "Uložit" (F9)
    bool odeslat = false;    // "Odeslat" / "Uložit a odeslat" (F10)
    bool vytisknout = false; // "Vytisknout" / "Uložit a vytisknout" (F11)
    bool dalsi = false;      // "Další..." (F12)
    QString popisek_odeslat;
    QString popisek_vytisknout;
    QString popisek_otevrit_PDF;
    // Menu items shown.
    bool otevrit_PDF = false;  // "Otevřít PDF (F6)"
    bool vyuctovat = false;    // "Vyúčtovat fakturu"
    bool dodaci_list = false;  // "Vystavit dodací list"
    bool pripojit_PDF = false; // "Připojit PDF"
    bool operator==(const Stav_tlacitek&) const = default;
};
Stav_tlacitek Povoleni_ulozeni(const Vstup_tlacitek& vstup);

// The captions of the three buttons for unsaved changes (`ulozeni`: "Uložit a
// odeslat", ...) or for the saved state ("Odeslat", ...).
void Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(Stav_tlacitek& stav, bool ulozeni);

// Texts of the page's questions.
inline const char* const kOtazka_vymazani = "Opravdu chceš vymazat doposud na fakturu zadané údaje?";
inline const char* const kTitulek_vymazani = "Vystavení nové faktury";
inline const char* const kOtazka_nulova_cena = "Faktura má nulovou cenu, chceš ji přesto uložit?";
inline const char* const kOtazka_bez_uctu =
    "Forma úhrady je bankovní převod, ale není zadán bankovní účet. Přeješ si jej zadat?";
inline const char* const kTitulek_ulozeni_faktury = "Uložení faktury";
inline const char* const kTitulek_prepsani_faktury = "Přepsání faktury";
inline const char* const kText_prepsani_faktury = "opravdu ji chceš přepsat";

} // namespace zel

Q_DECLARE_METATYPE(zel::Stav_tlacitek)
