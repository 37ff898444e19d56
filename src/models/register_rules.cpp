// The register's detail panel: links between documents and what is offered.

#include "models/register_rules.h"

#include "core/format.h"
#include "core/registry.h"
#include "core/type_name.h"

namespace zel {

QString Odkaz_dokladu(const Tfaktura& f)
{
    // The casts are tried in this order and the first match wins. A document of none of these
    // classes refers to nothing.
    if (const auto* p = dynamic_cast<const Tproforma*>(&f))
        return p->bezna;
    if (const auto* z = dynamic_cast<const Tzalohova*>(&f))
        return z->bezna;
    if (const auto* o = dynamic_cast<const Topravny*>(&f))
        return o->oprava;
    if (const auto* s = dynamic_cast<const Tstorno*>(&f))
        return s->storno;
    return {};
}

Vazby_dokladu Najit_vazby(const Registr& r, const Tfaktura& f)
{
    Vazby_dokladu v;
    for (const Tfaktura* g : r.faktury()) {
        // This finds the documents of the same direction, other than `f`, whose reference is `f`'s
        // number. The first corrective, cancellation and proforma are kept, and advances are
        // collected in registry order.
        if (g->smer != f.smer || g == &f || Odkaz_dokladu(*g) != f.cislo)
            continue;
        switch (g->typ) {
        case Ttyp_dokladu::opravny_doklad:
            if (!v.opravny)
                v.opravny = g;
            break;
        case Ttyp_dokladu::storno:
            if (!v.storno)
                v.storno = g;
            break;
        case Ttyp_dokladu::proforma:
            if (!v.proforma)
                v.proforma = g;
            break;
        case Ttyp_dokladu::zalohova:
            v.zalohove.push_back(g);
            break;
        default:
            break;
        }
    }
    // Here the link runs the other way: the document `f` itself refers to, looked up in its own
    // direction. It can be null when no such number exists.
    const QString odkaz = Odkaz_dokladu(f);
    if (!odkaz.isEmpty()) {
        const Tfaktura* g = r.Najit_fakturu(f.smer, odkaz);
        switch (f.typ) {
        case Ttyp_dokladu::proforma:
        case Ttyp_dokladu::zalohova:
            // A proforma or advance counts as settled only when its reference is a regular
            // invoice.
            if (g && g->typ == Ttyp_dokladu::bezna)
                v.vyuctovaci = g;
            break;
        case Ttyp_dokladu::storno:
            v.stornovana = g;
            break;
        case Ttyp_dokladu::opravny_doklad:
            v.opravovana = g;
            if (g && g->typ == Ttyp_dokladu::bezna)
                v.vyuctovaci = g;
            break;
        default:
            break;
        }
    }
    return v;
}

Nabidka_registru Nabidka_dokladu(const Registr& r, const Tfaktura& f, bool prilozene_PDF)
{
    const Vazby_dokladu v = Najit_vazby(r, f);
    const bool odchozi = f.smer == Tsmer::odchozi;
    Nabidka_registru n;
    // Editing is refused for a cancellation and for a document already corrected, cancelled or
    // pointing to a regular settling invoice.
    n.upravit = f.typ != Ttyp_dokladu::storno && !v.opravny && !v.storno && !v.vyuctovaci;
    n.pouzit_pro_novou = f.typ != Ttyp_dokladu::storno && f.typ != Ttyp_dokladu::opravny_doklad;
    n.odeslat_upominku = odchozi && !f.zaplacena.Je_zaplacena();
    n.zobrazit_PDF = odchozi || prilozene_PDF;
    n.stornovat_opravit = f.typ == Ttyp_dokladu::bezna && n.upravit;
    // Settling is offered only for an advance that does not yet refer to an invoice.
    n.vyuctovat = f.typ == Ttyp_dokladu::zalohova && Odkaz_dokladu(f).isEmpty();
    // A cash receipt is offered for cash payment, except on a proforma. Whether one exists is
    // found by scanning the receipts for one pointing at this very document object.
    n.pokladni_doklad = f.typ != Ttyp_dokladu::proforma && f.forma_uhrady == Tforma_uhrady::hotovost;
    if (n.pokladni_doklad)
        for (const Tpokladni_doklad* p : r.pokladni_doklady())
            if (p->faktura == &f) {
                n.pokladni_doklad_existuje = true;
                break;
            }
    n.dodaci_list = odchozi && f.typ != Ttyp_dokladu::storno;
    switch (f.typ) {
    case Ttyp_dokladu::proforma:
    case Ttyp_dokladu::zalohova:
        if (v.vyuctovaci)
            n.prepnout = QStringLiteral("vyúčtovací");
        break;
    case Ttyp_dokladu::storno:
        if (v.stornovana)
            n.prepnout = QStringLiteral("stornovanou");
        break;
    case Ttyp_dokladu::opravny_doklad:
        if (v.opravovana)
            n.prepnout = QStringLiteral("opravovanou");
        break;
    // A regular invoice switches to its proforma first, then to an advance, then to its
    // cancellation. Its correction has its own flag below, since both can exist at once.
    case Ttyp_dokladu::bezna:
        if (v.proforma)
            n.prepnout = QStringLiteral("proformu");
        else if (!v.zalohove.empty())
            n.prepnout = QStringLiteral("zálohovou");
        else if (v.storno)
            n.prepnout = QStringLiteral("stornovací");
        break;
    default:
        break;
    }
    if (!n.prepnout.isEmpty())
        n.prepnout = QStringLiteral("Přepnout na ") + n.prepnout;
    n.prepnout_na_opravnou = v.opravny != nullptr;
    return n;
}

std::vector<Radek_detailu> Radky_detailu(const Tfaktura& f, bool s_DPH)
{
    std::vector<Radek_detailu> radky;
    radky.reserve(f.polozky.size());
    for (const Tpolozka& p : f.polozky) {
        Radek_detailu r;
        // Only the first line of the description is shown.
        r.popis = p.popis.section(u'\n', 0, 0).trimmed();
        r.mnozstvi = Cislo_na_text_s_teckou(p.pocet).replace(u'.', u',');
        if (!p.jednotka.isEmpty())
            r.mnozstvi += u' ' + p.jednotka;
        r.jednotkova_cena = Castka_na_text(p.cena);
        // The gross is quantity × unit price rounded to four places. With VAT at 21, a "s daní"
        // gross of 121 gives a base of 121 / 1.21 = 100.0000. A gross of 100 on another line gives
        // a price of 121.0000.
        const Money hruba = R4(Exact(p.pocet) * Exact(p.cena));
        if (s_DPH) {
            r.typ_ceny = Zobrazovany_nazev(p.typ_ceny);
            r.sazba = Castka_na_prosty_text(p.DPH);
            const Exact sazba = Exact(p.DPH) / Exact::whole(100);
            if (p.typ_ceny == Ttyp_ceny::s_dani) {
                r.zaklad = R4(Exact(hruba) / (Exact::whole(1) + sazba));
                r.cena = hruba;
            } else {
                r.zaklad = hruba;
                r.cena = R4(Exact(hruba) + Exact(hruba) * sazba);
            }
        } else {
            // Without VAT, the base and the price are both the gross.
            r.zaklad = r.cena = hruba;
        }
        radky.push_back(r);
    }
    return radky;
}

QString Nazev_typu_v_registru(Ttyp_dokladu typ)
{
    // The registers hold invoices only; cash receipts are never their rows.
    const bool pokladni = typ == Ttyp_dokladu::prijmovy_pokladni || typ == Ttyp_dokladu::vydajovy_pokladni;
    return pokladni ? QString() : Napsat_typ(typ);
}

QString Nazev_formy_uhrady(const Tforma_uhrady_dokladu& forma)
{
    if (forma == Tforma_uhrady::bankovni_prevod)
        return QStringLiteral("Bankovní převod");
    if (forma == Tforma_uhrady::hotovost)
        return QStringLiteral("Hotovost");
    // A form that is neither bank transfer nor cash shows its stored name.
    return forma.Nazev();
}

} // namespace zel
