// Identifier changes. A company's identifier is the name of its file in the
// data folder's partners/ and of its partner files in every own company, so
// a change moves files, logs the old name as deleted for synchronization,
// and rewrites the documents that name the partner.

#include "store/identifiers.h"

#include "core/registry.h"
#include "core/format.h"
#include "store/cash_receipt_file.h"
#include "store/company_file.h"
#include "store/deletions.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

bool sameName(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

Result<void> moveFile(const QString& from, const QString& to)
{
    if (from == to || !QFileInfo::exists(from))
        return {};
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return fail(QStringLiteral("Soubor %1 nelze nahradit.").arg(to));
    if (!QFile::rename(from, to))
        return fail(QStringLiteral("Soubor %1 nelze přejmenovat.").arg(from));
    return {};
}

} // namespace

int Potrebna_uroven(const Tfirma& a, const Tfirma& b)
{
    if (a.obec != b.obec)
        return 1;
    if (a.ulice != b.ulice || a.cislo_domovni != b.cislo_domovni)
        return 2;
    if (a.PSC != b.PSC)
        return 3;
    return 4;
}

Zmeny_identifikatoru::Zmeny_identifikatoru(const Kontext_uloziste& ctx, DateTime ted)
    : m_ctx(ctx), m_ted(Bez_milisekund(ted))
{
}

void Zmeny_identifikatoru::note(const Result<void>& r)
{
    if (!r)
        m_chyby << r.error();
}

Result<void> Zmeny_identifikatoru::outcome()
{
    if (m_chyby.isEmpty())
        return {};
    const QString all = m_chyby.join(u'\n');
    m_chyby.clear();
    return fail(all);
}

QString Zmeny_identifikatoru::rememberedId(const Tpartner* partner) const
{
    for (const auto& [p, id] : m_puvodni)
        if (p == partner)
            return id;
    return {};
}

Result<void> Zmeny_identifikatoru::ID_firmy(Tfirma& firma)
{
    const Registr::Uprava uprava(m_ctx.registr);
    Registr& r = m_ctx.registr;
    const QString old = firma.ID;
    const bool outer = !m_seznam;
    if (outer) {
        m_puvodni.clear();
        for (const Tpartner* p : r.partneri())
            m_puvodni.emplace_back(p, p->ID);
        m_seznam = true;
    }
    std::vector<Tfirma*> others;
    for (Tfirma* o : uprava.zname_firmy())
        if (o != &firma && !sameName(o->ID, firma.ID) && o->nazev == firma.nazev && r.Firma_zmenena(firma, o, true))
            others.push_back(o);
    int level = 0;
    for (Tfirma* o : others) {
        const int needed = Potrebna_uroven(firma, *o);
        if (needed == 4) {
            const QString oldOther = o->ID;
            o->ID = Identifikator_z_textu(Text_ID_firmy(*o, 4));
            note(ID_firmy_zmeneno(*o, oldOther));
            firma.ID = Identifikator_z_textu(Text_ID_firmy(firma, 4));
        }
        level = std::max(level, needed);
    }
    if (level == 0) {
        firma.ID = Identifikator_z_textu(Text_ID_firmy(firma, 0));
    } else if (level < 4) {
        for (Tfirma* o : others) {
            const QString oldOther = o->ID;
            o->ID = Identifikator_z_textu(Text_ID_firmy(*o, level));
            note(ID_firmy_zmeneno(*o, oldOther));
        }
        firma.ID = Identifikator_z_textu(Text_ID_firmy(firma, level));
    }
    if (!old.isEmpty())
        note(ID_firmy_zmeneno(firma, old));
    if (outer) {
        m_puvodni.clear();
        m_seznam = false;
    }
    return outcome();
}

Result<void> Zmeny_identifikatoru::ID_firmy_zmeneno(Tfirma& firma, const QString& stare_ID)
{
    if (firma.ID == stare_ID)
        return {};
    const Registr::Uprava uprava(m_ctx.registr);
    Registr& r = m_ctx.registr;
    firma.datum = m_ted;
    note(Ulozit_firmu_do_souboru(m_ctx, firma, false));
    if (!stare_ID.isEmpty() && Soubor_firmy(m_ctx, stare_ID) != Soubor_firmy(m_ctx, firma.ID))
        QFile::remove(Soubor_firmy(m_ctx, stare_ID));

    auto partnerOf = [&](const QString& id) -> Tpartner* {
        const Tpartner* p = Najit_partnera_firmy(r, id);
        return p ? uprava.partner(p->ID) : nullptr;
    };
    Tpartner* partner = stare_ID.isEmpty() ? nullptr : partnerOf(stare_ID);
    if (!partner)
        partner = partnerOf(firma.ID);
    if (partner) {
        const QString remembered = rememberedId(partner);
        const QString former = remembered.isEmpty() ? partner->ID : remembered;
        if (!stare_ID.isEmpty())
            note(moveFile(Soubor_partnera(m_ctx, stare_ID), Soubor_partnera(m_ctx, firma.ID)));
        r.Zaznamenat_smazani(Tsmazana_firma{former, m_ted});
        note(Pripsat_radek_smazani(m_ctx.datova_slozka, Log_smazanych_firem(m_ctx), Radek_smazani(m_ted, former)));
    }

    // Every other own company that has this company as partner follows.
    if (!stare_ID.isEmpty()) {
        const QDir companies(m_ctx.datova_slozka + QStringLiteral("my companies"));
        const QString own = QDir(m_ctx.slozka_firmy).absolutePath();
        for (const QString& id : companies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = companies.filePath(id) + u'/';
            if (QDir(folder).absolutePath() == own)
                continue;
            Kontext_uloziste other{r, m_ctx.datova_slozka, folder};
            const QString from = Soubor_partnera(other, stare_ID);
            if (!QFileInfo::exists(from))
                continue;
            const QString to = Soubor_partnera(other, firma.ID);
            note(moveFile(from, to));
            const auto moved = Precist_xml_soubor(to);
            const QString partnerId = moved ? moved->text_ditete(u"ID") : stare_ID;
            note(Pripsat_radek_smazani(other.datova_slozka, Log_smazanych_firem(other), Radek_smazani(m_ted, partnerId)));
        }
    }
    if (partner) {
        note(idPartnera(*partner));
        if (!stare_ID.isEmpty() && Soubor_partnera(m_ctx, stare_ID) != Soubor_partnera(m_ctx, firma.ID))
            QFile::remove(Soubor_partnera(m_ctx, stare_ID));
    }
    return outcome();
}

Result<void> Zmeny_identifikatoru::ID_partnera(const QString& ID)
{
    const Registr::Uprava uprava(m_ctx.registr);
    Tpartner* partner = uprava.partner(ID);
    if (!partner)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    return idPartnera(*partner);
}

Result<void> Zmeny_identifikatoru::ID_partnera(Tpartner& partner) { return idPartnera(partner); }

Result<void> Zmeny_identifikatoru::idPartnera(Tpartner& partner)
{
    const Registr::Uprava uprava(m_ctx.registr);
    Registr& r = m_ctx.registr;
    const QString old = partner.ID;
    Tfirma& firma = *partner.firma;
    std::vector<Tpartner*> others;
    for (Tpartner* q : uprava.partneri())
        if (q != &partner && !sameName(q->ID, partner.ID) && q->firma && q->firma->nazev == firma.nazev
            && r.Firma_zmenena(firma, q->firma.get(), true))
            others.push_back(q);

    // Both the partner and its company record take an identifier with an address.
    auto assign = [&](Tpartner& p, int level) {
        const QString oldCompany = p.firma->ID;
        const QString id = Identifikator_z_textu(Text_ID_firmy(*p.firma, level));
        p.ID = id;
        p.firma->ID = id;
        // The partner file is named by the company: the old name must not stay
        // behind, or the partner would load twice.
        if (!oldCompany.isEmpty() && Soubor_partnera(m_ctx, oldCompany) != Soubor_partnera(m_ctx, id))
            QFile::remove(Soubor_partnera(m_ctx, oldCompany));
    };
    int level = 0;
    for (Tpartner* q : others) {
        const int needed = Potrebna_uroven(firma, *q->firma);
        if (needed == 4) {
            const QString oldOther = q->ID;
            assign(*q, 4);
            note(partnerZmenen(*q, oldOther));
            assign(partner, 4);
        }
        level = std::max(level, needed);
    }
    if (level == 0) {
        partner.ID = Identifikator_z_textu(Text_ID_firmy(firma, 0));
    } else if (level < 4) {
        for (Tpartner* q : others) {
            const QString oldOther = q->ID;
            assign(*q, level);
            note(partnerZmenen(*q, oldOther));
        }
        assign(partner, level);
    }
    if (!old.isEmpty())
        note(partnerZmenen(partner, old));
    return outcome();
}

Result<void> Zmeny_identifikatoru::ID_partnera_zmeneno(const QString& ID, const QString& stare_ID)
{
    const Registr::Uprava uprava(m_ctx.registr);
    Tpartner* partner = uprava.partner(ID);
    if (!partner)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    return partnerZmenen(*partner, stare_ID);
}

Result<void> Zmeny_identifikatoru::partnerZmenen(Tpartner& partner, const QString& stare_ID)
{
    const Registr::Uprava uprava(m_ctx.registr);
    Registr& r = m_ctx.registr;
    const QString remembered = rememberedId(&partner);
    const QString old = remembered.isEmpty() ? stare_ID : remembered;
    if (partner.ID == old)
        return {};
    partner.datum = m_ted;
    if (partner.firma)
        partner.firma->datum = m_ted;
    note(Ulozit_partnera_do_souboru(m_ctx, partner));
    if (!old.isEmpty() && !Najit_smazaneho_partnera(r, old)) {
        r.Zaznamenat_smazani(Tsmazany_partner{old, m_ted});
        note(Pripsat_radek_smazani(m_ctx.datova_slozka, Log_smazanych_partneru(m_ctx), Radek_smazani(m_ted, old)));
    }
    for (Tfaktura* f : uprava.faktury()) {
        if (f->partner == &partner) {
            f->datum = m_ted;
            note(Ulozit_fakturu_do_souboru(m_ctx, f->smer, f->cislo));
        }
    }
    for (Tpokladni_doklad* d : uprava.pokladni_doklady()) {
        if (d->partner == &partner) {
            d->datum = m_ted;
            note(Ulozit_pokladni_doklad_do_souboru(m_ctx, *d));
        }
    }
    return outcome();
}

} // namespace zel
