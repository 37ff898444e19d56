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

#include "store/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// Identifiers are compared without regard to letter case, so "ACME" and "acme" count as one name.
bool sameName(const QString& a, const QString& b)
{
    return a.toLower() == b.toLower();
}

// Keeps each record listed once, by address, however many times one work writes it.
template <typename T> void addOnce(std::vector<const T*>& list, const T* record)
{
    if (std::find(list.begin(), list.end(), record) == list.end())
        list.push_back(record);
}

} // namespace

// The files as the change will leave them: what it writes or removes, else
// what the disk holds.
bool Zmeny_identifikatoru::exists(const QString& path) const
{
    // A pending write wins over the disk; a path the change touches without a write is one it
    // removes, so it reads as missing even while the disk still holds it.
    if (m_soubory.Zapis_cesty(path))
        return true;
    if (m_soubory.Dotyka_se(path))
        return false;
    return QFileInfo::exists(path);
}

QByteArray Zmeny_identifikatoru::content(const QString& path, DateTime* time) const
{
    // Same precedence as exists: the pending bytes and their time. A removed path or an unreadable
    // file gives empty bytes and leaves *time untouched.
    if (const auto* z = m_soubory.Zapis_cesty(path)) {
        *time = z->cas_zmeny;
        return z->obsah;
    }
    if (m_soubory.Dotyka_se(path))
        return {};
    auto read = Precist_soubor(path);
    if (!read)
        return {};
    *time = read->datum;
    return read->bajty;
}

void Zmeny_identifikatoru::remove(const QString& path)
{
    // Only a path that exists in the change's view is marked for removal, so removing twice or
    // removing a path never written adds nothing.
    if (exists(path))
        m_soubory.Smazat(path);
}

void Zmeny_identifikatoru::move(const QString& from, const QString& to)
{
    // The moved file keeps the source's last-write time; a missing source, or the same path on
    // both sides, does nothing.
    if (from == to || !exists(from))
        return;
    DateTime time;
    const QByteArray bytes = content(from, &time);
    m_soubory.Zapsat(to, bytes, time);
    m_soubory.Smazat(from);
}

// Appends a line to a deletion log, after the lines this change appends.
void Zmeny_identifikatoru::log(const QString& path, const QString& line)
{
    DateTime time;
    QByteArray bytes = content(path, &time);
    // An unterminated last line gets a line break first, so the new line never joins it; every
    // added line ends with CRLF.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += line.toUtf8() + "\r\n";
    m_soubory.Zapsat(path, bytes);
}

void Zmeny_identifikatoru::writeCompany(const Tfirma& firma)
{
    // With no identifier there is no file name, so the company is reported among the gathered
    // errors and not written.
    if (firma.ID.isEmpty()) {
        m_chyby << QStringLiteral("Firmu %1 nelze uložit: nemá identifikátor.").arg(firma.nazev);
        return;
    }
    m_soubory.Zapsat(Soubor_firmy(m_ctx, firma.ID), Obsah_souboru_firmy(firma), firma.datum);
    addOnce(zapsane_firmy, &firma);
}

void Zmeny_identifikatoru::Zapsat_partnera(const Tpartner& partner)
{
    if (!partner.firma) {
        m_chyby << QStringLiteral("Partnera %1 nelze uložit: chybí jeho firma.").arg(partner.ID);
        return;
    }
    // The partner file is named by its company's identifier, so the company file goes into the
    // change together with it.
    writeCompany(*partner.firma);
    m_soubory.Zapsat(Soubor_partnera(m_ctx, partner.firma->ID), Zapsat_xml(zel::Zapsat_partnera(partner)),
                     partner.datum);
    addOnce(zapsani_partneri, &partner);
}

bool Zmeny_identifikatoru::partnerDeleted(const QString& ID) const
{
    // A deletion counts whether the registry already holds it or this change has logged it,
    // ignoring case.
    if (Najit_smazaneho_partnera(m_ctx.registr, ID))
        return true;
    for (const auto& s : smazani_partneri)
        if (s.ID.toLower() == ID.toLower())
            return true;
    return false;
}

int Potrebna_uroven(const Tfirma& a, const Tfirma& b)
{
    // Example: same town, different house number gives 2; same town and street, different postal
    // code gives 3; identical addresses give 4.
    if (a.obec != b.obec)
        return 1;
    if (a.ulice != b.ulice || a.cislo_domovni != b.cislo_domovni)
        return 2;
    if (a.PSC != b.PSC)
        return 3;
    return 4;
}

// Shares the caller's unit of work and file change; finish then returns results unchanged and the
// caller carries out the files.
Zmeny_identifikatoru::Zmeny_identifikatoru(const Kontext_uloziste& ctx, DateTime ted, const Registr::Uprava& uprava,
                                           Zmena_souboru& soubory)
    : m_ctx(ctx), m_ted(Bez_milisekund(ted)), m_uprava(&uprava), m_soubory(soubory)
{}

// The owned unit of work and file change are declared before m_uprava and m_soubory, so they exist
// when those bind to them; reordering the fields would bind to unconstructed objects.
Zmeny_identifikatoru::Zmeny_identifikatoru(const Kontext_uloziste& ctx, DateTime ted)
    : m_vlastni_uprava(std::make_unique<Registr::Uprava>(ctx.registr)),
      m_vlastni_soubory(std::make_unique<Zmena_souboru>()), m_ctx(ctx), m_ted(Bez_milisekund(ted)),
      m_uprava(m_vlastni_uprava.get()), m_soubory(*m_vlastni_soubory)
{}

Zmeny_identifikatoru::~Zmeny_identifikatoru() = default;

Result<void> Zmeny_identifikatoru::finish(Result<void> vysledek)
{
    // Only an instance that owns its change, and only at depth 1 (the outermost public call, since
    // Depth counts up first), writes the files.
    if (!m_vlastni_soubory || m_hloubka != 1)
        return vysledek;
    Registr& r = m_ctx.registr;
    Result<void> zapsano = Provest_zmenu_souboru(m_ctx.datova_slozka, m_ctx.slozka_firmy, m_soubory);
    // The registry records the written records and deletions only when the files were written;
    // either way the lists and the pending change are cleared, so the next work starts empty.
    if (zapsano) {
        for (const Tfirma* f : zapsane_firmy)
            r.Zapamatovat_ulozenou_firmu(*f);
        for (const Tpartner* p : zapsani_partneri)
            r.Zapamatovat_ulozeneho_partnera(*p);
        for (const Tfaktura* f : zapsane_faktury)
            r.Zapamatovat_ulozenou_fakturu(*f);
        for (Tsmazana_firma& s : smazane_firmy)
            r.Zaznamenat_smazani(std::move(s));
        for (Tsmazany_partner& s : smazani_partneri)
            r.Zaznamenat_smazani(std::move(s));
    }
    zapsane_firmy.clear();
    zapsani_partneri.clear();
    zapsane_faktury.clear();
    smazane_firmy.clear();
    smazani_partneri.clear();
    m_soubory = Zmena_souboru();
    // A failure to write the files takes precedence over the work's own errors.
    if (!zapsano)
        return zapsano;
    return vysledek;
}

void Zmeny_identifikatoru::note(const Result<void>& r)
{
    // Errors are gathered rather than returned at once, so one failing step does not stop the rest
    // of the work.
    if (!r)
        m_chyby << r.error();
}

Result<void> Zmeny_identifikatoru::outcome()
{
    if (m_chyby.isEmpty())
        return {};
    // Joins the errors with newlines and empties the list, so each error is reported once.
    const QString all = m_chyby.join(u'\n');
    m_chyby.clear();
    return fail(all);
}

QString Zmeny_identifikatoru::rememberedId(const Tpartner* partner) const
{
    // Searched by record address; an empty result means the partner was not remembered.
    for (const auto& [p, id] : m_puvodni)
        if (p == partner)
            return id;
    return {};
}

Result<void> Zmeny_identifikatoru::ID_firmy(Tfirma& firma)
{
    const Depth depth(m_hloubka);
    const Registr::Uprava& uprava = *m_uprava;
    Registr& r = m_ctx.registr;
    const QString old = firma.ID;
    const bool outer = !m_seznam;
    // The outermost call snapshots every partner's identifier before any company is renamed; later
    // steps log that snapshot as the former name. A nested call keeps the outer snapshot.
    if (outer) {
        m_puvodni.clear();
        for (const Tpartner* p : r.partneri())
            m_puvodni.emplace_back(p, p->ID);
        m_seznam = true;
    }
    std::vector<Tfirma*> others;
    // Rivals are other known companies with the same name and a different identifier for which
    // Firma_zmenena holds.
    for (Tfirma* o : uprava.zname_firmy())
        if (o != &firma && !sameName(o->ID, firma.ID) && o->nazev == firma.nazev && r.Firma_zmenena(firma, o, true))
            others.push_back(o);
    int level = 0;
    for (Tfirma* o : others) {
        // Identical addresses (4) make both take a level-4 identifier at once, and the rival's
        // change is carried through the files immediately.
        const int needed = Potrebna_uroven(firma, *o);
        if (needed == 4) {
            const QString oldOther = o->ID;
            o->ID = Identifikator_z_textu(Text_ID_firmy(*o, 4));
            note(ID_firmy_zmeneno(*o, oldOther));
            firma.ID = Identifikator_z_textu(Text_ID_firmy(firma, 4));
        }
        // The level is the largest any rival needs: rivals needing 1 and 3 give 3, and then every
        // rival and this company take level-3 identifiers.
        level = std::max(level, needed);
    }
    // At level 4 the identifiers were already assigned in the loop above.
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
    // A company that had no identifier only gets one; nothing is carried through files for it
    // here.
    if (!old.isEmpty())
        note(ID_firmy_zmeneno(firma, old));
    if (outer) {
        m_puvodni.clear();
        m_seznam = false;
    }
    return finish(outcome());
}

Result<void> Zmeny_identifikatoru::ID_firmy_zmeneno(Tfirma& firma, const QString& stare_ID)
{
    const Depth depth(m_hloubka);
    if (firma.ID == stare_ID)
        return {};
    const Registr::Uprava& uprava = *m_uprava;
    Registr& r = m_ctx.registr;
    // The changed company is stamped with the time of this change.
    firma.datum = m_ted;
    writeCompany(firma);
    // Two identifiers can map to one file name, and removing it then would drop the file just
    // written.
    if (!stare_ID.isEmpty() && Soubor_firmy(m_ctx, stare_ID) != Soubor_firmy(m_ctx, firma.ID))
        remove(Soubor_firmy(m_ctx, stare_ID));

    // Maps a company identifier to the editable partner in the unit of work; the old identifier is
    // tried first, then the new one.
    auto partnerOf = [&](const QString& id) -> Tpartner* {
        const Tpartner* p = Najit_partnera_firmy(r, id);
        return p ? uprava.partner(p->ID) : nullptr;
    };
    Tpartner* partner = stare_ID.isEmpty() ? nullptr : partnerOf(stare_ID);
    if (!partner)
        partner = partnerOf(firma.ID);
    if (partner) {
        const QString remembered = rememberedId(partner);
        // The identifier from before the outer change wins, so a partner renamed along the way
        // still logs its first name as the deleted company.
        const QString former = remembered.isEmpty() ? partner->ID : remembered;
        if (!stare_ID.isEmpty())
            move(Soubor_partnera(m_ctx, stare_ID), Soubor_partnera(m_ctx, firma.ID));
        smazane_firmy.push_back(Tsmazana_firma{former, m_ted});
        log(Log_smazanych_firem(m_ctx), Radek_smazani(m_ted, former));
    }

    // Every other own company that has this company as partner follows.
    if (!stare_ID.isEmpty()) {
        // Each other own company's folder under "my companies", the current one skipped, has its
        // partner file for the old identifier moved to the new name and the deletion logged in its
        // own log.
        const QDir companies(m_ctx.datova_slozka + QStringLiteral("my companies"));
        const QString own = QDir(m_ctx.slozka_firmy).absolutePath();
        for (const QString& id : companies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = companies.filePath(id) + u'/';
            if (QDir(folder).absolutePath() == own)
                continue;
            Kontext_uloziste other{r, m_ctx.datova_slozka, folder};
            const QString from = Soubor_partnera(other, stare_ID);
            if (!exists(from))
                continue;
            const QString to = Soubor_partnera(other, firma.ID);
            DateTime time;
            // Read before the move, since afterwards the source path reads as missing; a file that
            // is not XML logs stare_ID instead of its stored ID.
            const auto moved = Precist_xml(content(from, &time));
            move(from, to);
            const QString partnerId = moved ? moved->text_ditete(u"ID") : stare_ID;
            log(Log_smazanych_firem(other), Radek_smazani(m_ted, partnerId));
        }
    }
    if (partner) {
        // The partner's own identifier is then recomputed, and a partner file still under the old
        // name in this company is removed.
        note(idPartnera(*partner));
        if (!stare_ID.isEmpty() && Soubor_partnera(m_ctx, stare_ID) != Soubor_partnera(m_ctx, firma.ID))
            remove(Soubor_partnera(m_ctx, stare_ID));
    }
    return finish(outcome());
}

Result<void> Zmeny_identifikatoru::ID_partnera(const QString& ID)
{
    const Depth depth(m_hloubka);
    // Looked up in the unit of work by identifier; a new partner without one must go through the
    // other overload.
    Tpartner* partner = m_uprava->partner(ID);
    if (!partner)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    return finish(idPartnera(*partner));
}

Result<void> Zmeny_identifikatoru::ID_partnera(Tpartner& partner)
{
    const Depth depth(m_hloubka);
    return finish(idPartnera(partner));
}

Result<void> Zmeny_identifikatoru::idPartnera(Tpartner& partner)
{
    const Registr::Uprava& uprava = *m_uprava;
    Registr& r = m_ctx.registr;
    const QString old = partner.ID;
    // Requires the partner to have a company record; it is dereferenced without a check.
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
            remove(Soubor_partnera(m_ctx, oldCompany));
    };
    int level = 0;
    for (Tpartner* q : others) {
        const int needed = Potrebna_uroven(firma, *q->firma);
        // As for companies: identical addresses rename the rival and this partner at level 4 at
        // once.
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
    // Returns without finish; the public callers wrap it so the files are carried out only at the
    // outermost level.
    return outcome();
}

Result<void> Zmeny_identifikatoru::ID_partnera_zmeneno(const QString& ID, const QString& stare_ID)
{
    const Depth depth(m_hloubka);
    Tpartner* partner = m_uprava->partner(ID);
    if (!partner)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    return finish(partnerZmenen(*partner, stare_ID));
}

Result<void> Zmeny_identifikatoru::partnerZmenen(Tpartner& partner, const QString& stare_ID)
{
    const Registr& r = m_ctx.registr;
    const QString remembered = rememberedId(&partner);
    // The identifier from before an outer company change is preferred over stare_ID.
    const QString old = remembered.isEmpty() ? stare_ID : remembered;
    if (partner.ID == old)
        return {};
    partner.datum = m_ted;
    if (partner.firma)
        partner.firma->datum = m_ted;
    Zapsat_partnera(partner);
    // A former identifier already deleted, in the registry or in this change, is not logged again.
    if (!old.isEmpty() && !partnerDeleted(old)) {
        smazani_partneri.push_back(Tsmazany_partner{old, m_ted});
        log(Log_smazanych_partneru(m_ctx), Radek_smazani(m_ted, old));
    }
    // Every invoice and cash receipt that points to this partner record is restamped and
    // rewritten; only the invoices are listed for the registry to record.
    for (Tfaktura* f : m_uprava->faktury()) {
        if (f->partner == &partner) {
            f->datum = m_ted;
            m_soubory.Zapsat(Cesta_faktury(m_ctx, f->smer, f->cislo), Zapsat_xml(Faktura_na_xml(*f, r)), f->datum);
            addOnce(zapsane_faktury, static_cast<const Tfaktura*>(f));
        }
    }
    for (Tpokladni_doklad* d : m_uprava->pokladni_doklady()) {
        if (d->partner == &partner) {
            d->datum = m_ted;
            m_soubory.Zapsat(Slozka_pokladnich_dokladu(m_ctx, d->smer)
                                 + Nazev_souboru_pokladniho_dokladu(d->smer, d->cislo),
                             Zapsat_xml(Zapsat_pokladni_doklad(*d)), d->datum);
        }
    }
    return outcome();
}

} // namespace zel
