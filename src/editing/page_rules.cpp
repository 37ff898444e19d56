/*
 * Turns the page's direction, document type, VAT status and button inputs into plain value structs
 * that the widgets only display. Zobrazeni_typu_dokladu takes its title from
 * Titulek_stranky_faktury. Povoleni_ulozeni first sets the three captions through
 * Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF and then derives each button's state from
 * Vstup_tlacitek.
 */
#include "editing/page_rules.h"

#include "editing/page_title.h"

#include <cmath>

namespace zel {

Zobrazeni_typu Zobrazeni_typu_dokladu(Tsmer smer, Ttyp_dokladu typ)
{
    Zobrazeni_typu z;
    const bool opravny = typ == Ttyp_dokladu::opravny_doklad;
    const bool odchozi = smer == Tsmer::odchozi;
    // A correction document turns off the partner, order-number and DUZP fields and shows the
    // correction reason instead; every other type keeps those fields.
    z.partner_povolen = z.cislo_objednavky_povoleno = z.DUZP_povoleno = !opravny;
    z.duvod_opravy = opravny;
    // Exactly one of the two is on: outgoing pages show the due period, incoming pages show the
    // due date.
    z.doba_splatnosti = odchozi;
    z.datum_splatnosti = !odchozi;
    z.titulek = Titulek_stranky_faktury(smer, typ);
    z.popisek_partnera = odchozi ? QStringLiteral("Odběratel:") : QStringLiteral("Dodavatel:");
    z.faktury_partnera =
        odchozi ? QStringLiteral("Faktury pro tohoto odběratele") : QStringLiteral("Faktury pro tohoto dodavatele");
    z.posledni_faktury =
        odchozi ? QStringLiteral("Poslední odchozí faktury") : QStringLiteral("Poslední příchozí faktury");
    return z;
}

Zobrazeni_DPH Zobrazeni_platce(bool s_DPH, Tsmer smer, bool zadani_celkem, double meritko)
{
    Zobrazeni_DPH z;
    z.s_DPH = s_DPH;
    const bool celkem = smer == Tsmer::prichozi && zadani_celkem;
    z.sazby = celkem && s_DPH;
    z.jedna_cena = celkem && !s_DPH;
    // Without VAT the VAT columns are hidden, so the captions move left by 215 pixels times the
    // scale, rounded half away from zero; for example, meritko 1.5 gives 322.5, which becomes 323.
    z.posun_sloupcu = s_DPH ? 0 : static_cast<int>(std::lround(215 * meritko));
    return z;
}

void Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(Stav_tlacitek& stav, bool ulozeni)
{
    stav.popisek_odeslat = ulozeni ? QStringLiteral("Uložit a odeslat") : QStringLiteral("Odeslat");
    stav.popisek_vytisknout = ulozeni ? QStringLiteral("Uložit a vytisknout") : QStringLiteral("Vytisknout");
    stav.popisek_otevrit_PDF =
        ulozeni ? QStringLiteral("Uložit a otevřít PDF (F6)") : QStringLiteral("Otevřít PDF (F6)");
}

Stav_tlacitek Povoleni_ulozeni(const Vstup_tlacitek& v)
{
    Stav_tlacitek s;
    // With unsaved changes each action saves first, so the captions gain "Uložit a".
    Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(s, v.zmena);
    s.ulozit = v.povoleno && v.zmena;
    // An unsaved incoming page can neither send nor print; an outgoing one can if it is complete
    // enough to be saved first.
    s.odeslat = v.ulozeny || (v.povoleno && v.odchozi);
    s.vytisknout = s.odeslat;
    // A stored incoming document needs an attached PDF before it can be opened.
    s.otevrit_PDF = (v.ulozeny && (v.odchozi || v.pripojene_PDF)) || (v.povoleno && v.odchozi);
    s.dalsi = s.otevrit_PDF;
    s.vyuctovat = v.ulozeny && v.zalohova_nevyuctovana && !v.sablona;
    s.dodaci_list = v.ulozeny && v.odchozi;
    // Attaching a PDF depends only on the direction, not on whether the document is stored.
    s.pripojit_PDF = !v.odchozi;
    return s;
}

} // namespace zel
