#pragma once
// Choosing the partner of the invoice page: the suggestions while the
// customer (supplier) field is typed, the moves of the selection, the partner
// a chosen company stands for (an existing one, or a new one made for a
// company not yet among the partners), the labels that show it and the
// defaults it brings (due period, form of payment).

#include "core/model.h"
#include "store/settings_records.h"

#include <QString>

#include <memory>
#include <vector>

namespace zel {

class Registr;

inline constexpr char kPridat_z_ARESu[] = "Přidat z ARESu";
inline constexpr char kPridat_zadanim[] = "Přidat zadáním";
inline constexpr char kUpravit_partnera[] = "Upravit";

// One suggestion: the company, the text of the list and its hint.
struct Navrh_partnera {
    const Tfirma* firma = nullptr;
    QString text;     // the company name
    QString napoveda; // name, ", " town, then " (IČ: ...)" when it has one
};

struct Navrhy_partnera {
    // The panel with "Přidat z ARESu" and "Přidat zadáním"; hidden for an
    // empty field and for the own company's IČ.
    bool zobrazit_panel = false;
    // The matching companies in the order of the known-company list; the
    // list is shown when there are any, with the first one selected.
    std::vector<Navrh_partnera> navrhy;
    bool zobrazit_seznam() const { return zobrazit_panel && !navrhy.empty(); }
    int vybrany() const { return zobrazit_seznam() ? 0 : -1; }
};

// The suggestions for the typed text: known companies whose lowercased name
// contains the lowercased text, or, for a whole number, whose IČ starts with
// it. IC_moji_firmy: the own company's IČ.
Navrhy_partnera Najit_navrhy_partnera(const Registr& registr, const QString& text, const QString& IC_moji_firmy);
QString Napoveda_navrhu(const Tfirma& firma);

// The keys that move the selection of the shown list.
enum class Pohyb_vyberu { nahoru, dolu, prvni, posledni };
// The new selected row of a list of `pocet` rows (stays within the list).
int Posunout_vyber(int vybrany, int pocet, Pohyb_vyberu pohyb);

// The partner a company stands for on the page: the partner of the list whose
// company has the company's ID (case-insensitive), or a new partner with a
// copy of the company (its ID the company's, from the name when it has none).
// A new partner joins the list only when the document is saved.
struct Partner_stranky {
    const Tpartner* existujici = nullptr;
    std::unique_ptr<Tpartner> novy;
    const Tpartner& partner() const { return existujici ? *existujici : *novy; }
    bool je_novy() const { return !existujici; }
};
Partner_stranky Partner_pro_firmu(const Registr& registr, const Tfirma& firma);

// What the page shows of the partner's company.
struct Popisky_partnera {
    QString nazev_a_adresa; // the name, "\r", the address block without country (Czech)
    QString napoveda;       // the same text
    QString popisky_IC;     // "IČ:" and "DIČ:" on two lines ("\r"); "IČ:" alone without DIČ; empty without IČ
    QString hodnoty_IC;     // the values below each other
};
Popisky_partnera Popsat_partnera(const Tfirma& firma, const Registr& registr);

// The partner's own due period and form of payment, or the settings' general
// ones when it uses those (no partner: the settings').
int Doba_splatnosti_partnera(const Tpartner* partner, const Nastaveni_firmy& nastaveni);
Tforma_uhrady Forma_uhrady_partnera(const Tpartner* partner, const Nastaveni_firmy& nastaveni);

} // namespace zel
