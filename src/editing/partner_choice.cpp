/*
 * Derives the partner side of the invoice page from the registry: suggestions for the typed text,
 * moves of the list selection, the partner a chosen company maps to, its labels and its payment
 * defaults. The functions share no state. Partner_pro_firmu returns either a pointer into the
 * registry or a newly owned partner, and Partner_stranky::partner() hides which one it is.
 */
#include "editing/partner_choice.h"

#include "core/format.h"
#include "core/registry.h"
#include "store/deletions.h"

#include <algorithm>

namespace zel {

QString Napoveda_navrhu(const Tfirma& firma)
{
    QString text = firma.nazev + QStringLiteral(", ") + firma.obec;
    if (!firma.IC.isEmpty())
        text += QStringLiteral(" (IČ: ") + firma.IC + u')';
    return text;
}

Navrhy_partnera Najit_navrhy_partnera(const Registr& registr, const QString& text, const QString& IC_moji_firmy)
{
    Navrhy_partnera out;
    if (text.isEmpty())
        return out;
    // A company does not invoice itself.
    const QString jako_IC = Format_IC(text);
    // Both sides pass through Format_IC, so differently formatted forms of the own IČ still match.
    // If the own IČ is empty, this check is skipped.
    if (!jako_IC.isEmpty() && !IC_moji_firmy.isEmpty() && jako_IC == Format_IC(IC_moji_firmy))
        return out;
    out.zobrazit_panel = true;
    const QString hledany = text.toLower();
    const bool cislo = Je_cele_cislo(text);
    for (const Tfirma* firma : registr.zname_firmy()) {
        // A name matches as a case-insensitive substring. An IČ matches only for whole-number
        // text, used as a raw prefix; for example, "123" matches IČ "12345678".
        const bool shoda = firma->nazev.toLower().contains(hledany) || (cislo && firma->IC.startsWith(text));
        if (shoda)
            out.navrhy.push_back({firma, firma->nazev, Napoveda_navrhu(*firma)});
    }
    return out;
}

int Posunout_vyber(int vybrany, int pocet, Pohyb_vyberu pohyb)
{
    if (pocet <= 0)
        return -1;
    switch (pohyb) {
    case Pohyb_vyberu::nahoru:
        // A selection past the end is clamped first; for example, vybrany 7 with pocet 5 gives 4.
        // Moving up from row 0 stays at 0.
        return std::max(0, std::min(vybrany, pocet) - 1);
    case Pohyb_vyberu::dolu:
        // Down from -1 (no selection) gives row 0; down from the last row stays there.
        return std::min(pocet - 1, std::max(vybrany, -1) + 1);
    case Pohyb_vyberu::prvni:
        return 0;
    case Pohyb_vyberu::posledni:
        return pocet - 1;
    }
    // Reached only for a value outside the enum; the selection is returned unchanged.
    return vybrany;
}

Partner_stranky Partner_pro_firmu(const Registr& registr, const Tfirma& firma)
{
    Partner_stranky out;
    if (!firma.ID.isEmpty())
        out.existujici = Najit_partnera_firmy(registr, firma.ID);
    if (out.existujici)
        return out;
    out.novy = std::make_unique<Tpartner>();
    *out.novy->firma = firma;
    // The new partner and its company share one ID: the company's own, or one made from its name.
    if (out.novy->firma->ID.isEmpty())
        out.novy->firma->ID = Identifikator_z_textu(firma.nazev);
    out.novy->ID = out.novy->firma->ID;
    return out;
}

Popisky_partnera Popsat_partnera(const Tfirma& firma, const Registr& registr)
{
    Popisky_partnera out;
    // The lines are separated by '\r', the same separator used for the IČ/DIČ pair.
    out.nazev_a_adresa = firma.nazev + u'\r' + Adresa_firmy(firma, false, QStringLiteral("cs"), registr);
    out.napoveda = out.nazev_a_adresa;
    if (!firma.IC.isEmpty()) {
        out.popisky_IC = QStringLiteral("IČ:");
        out.hodnoty_IC = firma.IC;
        if (!firma.DIC.isEmpty()) {
            out.popisky_IC += QStringLiteral("\rDIČ:");
            out.hodnoty_IC += u'\r' + firma.DIC;
        }
    }
    return out;
}

int Doba_splatnosti_partnera(const Tpartner* partner, const Nastaveni_firmy& nastaveni)
{
    // A null partner, or one set to the general period, falls back to the settings.
    return partner && !partner->doba_splatnosti_obecna ? partner->doba_splatnosti : nastaveni.doba_splatnosti;
}

Tforma_uhrady Forma_uhrady_partnera(const Tpartner* partner, const Nastaveni_firmy& nastaveni)
{
    return partner && !partner->forma_uhrady_obecna ? partner->forma_uhrady : nastaveni.forma_uhrady;
}

} // namespace zel
