#pragma once
// What the detail panel of an invoice register offers for the selected
// document: the buttons, the menu entries of "Další...", and the documents
// it links to (the settling invoice, the cancellation, the correction).

#include "core/model.h"

#include <QString>

#include <vector>

namespace zel {

class Registr;

// The documents linked to one, all of its direction.
struct Vazby_dokladu {
    const Tfaktura* opravny = nullptr;     // a corrective document naming it
    const Tfaktura* storno = nullptr;      // a cancellation naming it
    const Tfaktura* proforma = nullptr;    // a proforma it settles
    std::vector<const Tfaktura*> zalohove; // advances it settles
    const Tfaktura* vyuctovaci = nullptr;  // the regular invoice bearing its reference (bezna, oprava)
    const Tfaktura* stornovana = nullptr;  // a cancellation: the cancelled document
    const Tfaktura* opravovana = nullptr;  // a corrective document: the corrected one
};
Vazby_dokladu Najit_vazby(const Registr& registr, const Tfaktura& faktura);

// The number a document refers to: `bezna` of a proforma or an advance,
// `oprava` of a corrective document, `storno` of a cancellation.
QString Odkaz_dokladu(const Tfaktura& faktura);

struct Nabidka_registru {
    bool upravit = false;           // "Upravit" (F11)
    bool pouzit_pro_novou = false;  // "Použít pro novou" (F10)
    bool odeslat_upominku = false;  // "Odeslat upomínku" (F9, outgoing)
    bool zobrazit_PDF = false;      // "Zobrazit PDF" / "Vytisknout": outgoing always, incoming with an attached PDF
    bool stornovat_opravit = false; // "Stornovat", "Opravit"
    bool vyuctovat = false;         // "Vyúčtovat fakturu"
    bool pokladni_doklad = false;   // "Vystavit pokladní doklad"
    bool pokladni_doklad_existuje = false; // "Zobrazit pokladní doklad", "Smazat pokladní doklad"
    bool dodaci_list = false;              // "Vystavit dodací list"
    QString prepnout;                      // "Přepnout na ..." caption; empty: not shown
    bool prepnout_na_opravnou = false;
    bool dalsi() const
    {
        return stornovat_opravit || vyuctovat || pokladni_doklad || pokladni_doklad_existuje || dodaci_list
               || !prepnout.isEmpty() || prepnout_na_opravnou;
    }
};

// `prilozene_PDF`: an incoming document's attached PDF exists.
Nabidka_registru Nabidka_dokladu(const Registr& registr, const Tfaktura& faktura, bool prilozene_PDF);

// One item as the detail panel lists it: the line is priced from its gross
// (quantity x unit price): with VAT a "s daní" line's base is the gross over
// (1 + rate), another line's price the gross plus its VAT.
struct Radek_detailu {
    QString popis, mnozstvi, jednotkova_cena, typ_ceny, sazba;
    Money zaklad, cena;
};
std::vector<Radek_detailu> Radky_detailu(const Tfaktura& faktura, bool s_DPH);

// The type's name beside the number: "běžná faktura", "proforma faktura",
// "zálohová faktura", "stornovací doklad", "opravný doklad".
QString Nazev_typu_v_registru(Ttyp_dokladu typ);
// "Bankovní převod", "Hotovost", or the stored name of another form.
QString Nazev_formy_uhrady(const Tforma_uhrady_dokladu& forma);

} // namespace zel
