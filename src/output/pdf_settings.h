#pragma once
// The company's document settings that shape every PDF: what is shown, the
// contact lines, the pictures and the two document fonts. The settings store
// fills it from the company's files; the renderers only read it.

#include <QString>

namespace zel {

// A document font: its family and style. An empty family means the shipped
// default (Open Sans for the regular text, Open Sans Semibold for emphasis).
struct Pismo_dokladu {
    QString rodina;
    bool tucne = false;
    bool kurziva = false;
};

struct Nastaveni_dokladu {
    bool zobrazit_QR_kod = true;                         // "display_QR_code"
    QString email;                                       // the documents' "E-mail:"
    QString telefon;                                     // the documents' "Telefon:"
    bool zobrazit_jmeno_vystavitele = false;             // "show_issuer's_name"
    QString moje_jmeno;                                  // "Moje jméno:", the issuer's name
    bool vzdy_zobrazit_mnozstvi = false;                 // "always_show_quantity"
    bool vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene = false; // "always_show_IBAN_and_BIC_if_foreign_currency"
    bool zobrazit_ceny_na_dodacim_listu = false;         // "show_prices_on_delivery_note"
    QString registracni_udaje;                           // "registration_info"
    QString logo;                                        // path of the logo picture; empty or unreadable: no logo
    QString podpis;                                      // path of the signature picture
    Pismo_dokladu pismo;                                 // "standard_font"
    Pismo_dokladu pismo_zvyraznene;                      // "bold_font"
};

} // namespace zel
