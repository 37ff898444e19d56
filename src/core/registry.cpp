// The program-wide lists, their look-up indexes and the operations that
// change them. Every operation updates the indexes it affects before it
// announces the change, so a receiver of the announcement finds the
// registry as it now is.

#include "core/registry.h"

#include <algorithm>
#include <utility>

namespace zel {

namespace {

// Identifiers compare case-insensitively; the length check and the
// allocation-free comparison keep look-ups in large lists cheap.
bool sameId(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QString idKey(const QString& ID)
{
    // Case folding gives identifiers that differ only in case one index key, matching the
    // case-insensitive comparison of sameId.
    return ID.toCaseFolded();
}

QString invoiceKey(Tsmer smer, const QString& cislo)
{
    // The direction's integer value and the number joined by '|'; direction 1 with number "F15"
    // gives "1|F15". Numbers keep their case, unlike identifiers.
    return QString::number(static_cast<int>(smer)) + u'|' + cislo;
}

} // namespace

Registr::Registr(QObject* rodic) : QObject(rodic)
{
    // Registering the type lets Zmena_registru travel through queued signal connections.
    qRegisterMetaType<Zmena_registru>();
}

Registr::~Registr() = default;

void Registr::oznamit(Zmena_registru zmena)
{
    // Inside a batch the change is only flagged; the outermost batch's end then sends one empty
    // Zmena_registru in place of all the flagged ones.
    if (m_davky > 0) {
        m_zmeneno_v_davce = true;
        return;
    }
    emit Zmeneno(zmena);
}

Registr::Davka::Davka(Registr& registr) : m_registr(registr)
{
    // Batches nest; only the count tells whether any batch is still open.
    ++m_registr.m_davky;
}

Registr::Davka::~Davka()
{
    // The flag is cleared before announcing, so a receiver that opens and closes a batch of its
    // own starts from a clear flag.
    if (--m_registr.m_davky == 0 && m_registr.m_zmeneno_v_davce) {
        m_registr.m_zmeneno_v_davce = false;
        m_registr.oznamit(Zmena_registru{});
    }
}

Registr::Uprava::Uprava(Registr& registr) : m_registr(registr), m_davka(registr) {}

Registr::Uprava::~Uprava()
{
    // The destructor's body runs before the member batch is destroyed, so the indexes are rebuilt
    // and the flag set before the batch's end emits. An Uprava therefore always announces, even
    // when nothing changed.
    m_registr.preindexovat_faktury();
    m_registr.preindexovat_partnery();
    m_registr.preindexovat_firmy();
    m_registr.m_zmeneno_v_davce = true; // the batch announces when it ends, after this
}

// Records change their keys during a unit of work, so its look-ups search the
// lists rather than the indexes, which are rebuilt when it ends.
Tfirma* Registr::Uprava::firma(const QString& ID) const
{
    for (const auto& f : m_registr.m_zname_firmy)
        if (sameId(f->ID, ID))
            return f.get();
    return nullptr;
}

Tpartner* Registr::Uprava::partner(const QString& ID) const
{
    for (const auto& p : m_registr.m_partneri)
        if (sameId(p->ID, ID))
            return p.get();
    return nullptr;
}

// Numbers compare case-sensitively and the first match wins, as the index of the registry also
// answers.
Tfaktura* Registr::Uprava::faktura(Tsmer smer, const QString& cislo) const
{
    for (const auto& f : m_registr.m_faktury)
        if (f->smer == smer && f->cislo == cislo)
            return f.get();
    return nullptr;
}

std::vector<Tfirma*> Registr::Uprava::zname_firmy() const
{
    // The pointers stay owned by the registry's lists; they are valid only while those records
    // stay in them.
    std::vector<Tfirma*> out;
    for (const auto& f : m_registr.m_zname_firmy)
        out.push_back(f.get());
    return out;
}

std::vector<Tpartner*> Registr::Uprava::partneri() const
{
    std::vector<Tpartner*> out;
    for (const auto& p : m_registr.m_partneri)
        out.push_back(p.get());
    return out;
}

std::vector<Tfaktura*> Registr::Uprava::faktury() const
{
    std::vector<Tfaktura*> out;
    for (const auto& f : m_registr.m_faktury)
        out.push_back(f.get());
    return out;
}

std::vector<Tpokladni_doklad*> Registr::Uprava::pokladni_doklady() const
{
    std::vector<Tpokladni_doklad*> out;
    for (const auto& d : m_registr.m_pokladni_doklady)
        out.push_back(d.get());
    return out;
}

// Look-ups ---------------------------------------------------------------------

Tfaktura* Registr::najit_fakturu(Tsmer smer, const QString& cislo) const
{
    // The index holds the first document of each key; an unknown key gives nullptr.
    return m_index_faktur.value(invoiceKey(smer, cislo), nullptr);
}

const Tfaktura* Registr::Najit_fakturu(Tsmer smer, const QString& cislo) const
{
    // The public look-up hands out the same record read-only.
    return najit_fakturu(smer, cislo);
}

Tpartner* Registr::najit_partnera(const QString& ID) const
{
    return m_index_partneru.value(idKey(ID), nullptr);
}

const Tpartner* Registr::Najit_partnera(const QString& ID) const
{
    return najit_partnera(ID);
}

const Tfirma* Registr::Najit_firmu(const QString& ID) const
{
    return m_index_firem.value(idKey(ID), nullptr);
}

std::shared_ptr<Tfirma> Registr::Sdilena_firma(const QString& ID) const
{
    // The index holds raw pointers, so the owning shared pointer is found by scanning the list for
    // that object; an unknown identifier gives nullptr.
    const Tfirma* firma = Najit_firmu(ID);
    if (!firma)
        return nullptr;
    for (const auto& f : m_zname_firmy)
        if (f.get() == firma)
            return f;
    return nullptr;
}

Tpokladni_doklad* Registr::najit_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const
{
    // Cash receipts have no index: a linear search with the number compared exactly.
    for (const auto& d : m_pokladni_doklady)
        if (d->smer == smer && d->cislo == cislo)
            return d.get();
    return nullptr;
}

const Tpokladni_doklad* Registr::Najit_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const
{
    return najit_pokladni_doklad(smer, cislo);
}

const Tjazyk* Registr::Najit_jazyk(const QString& kod) const
{
    for (const auto& j : jazyky)
        if (j->kod == kod)
            return j.get();
    return nullptr;
}

const Tmena* Registr::Najit_menu(const QString& kod) const
{
    for (const auto& m : meny)
        if (m->kod == kod)
            return m.get();
    return nullptr;
}

QString Registr::Kod_zeme(const QString& kod_jazyka, const QString& nazev_zeme) const
{
    // The reverse of a country list: a country's name back to its code; an unknown language or
    // name gives an empty code.
    const Tjazyk* jazyk = Najit_jazyk(kod_jazyka);
    if (!jazyk)
        return {};
    for (const auto& [kod, nazev] : jazyk->zeme)
        if (nazev == nazev_zeme)
            return kod;
    return {};
}

void Registr::preindexovat_faktury()
{
    m_index_faktur.clear();
    m_sdilene_klice = false;
    // Reserving for every document avoids rehashing while the index is filled.
    m_index_faktur.reserve(static_cast<qsizetype>(m_faktury.size()));
    // The first of two documents with one key wins, as a search would find it.
    for (auto it = m_faktury.rbegin(); it != m_faktury.rend(); ++it)
        m_index_faktur.insert(invoiceKey((*it)->smer, (*it)->cislo), it->get());
    // Shared keys leave the index smaller than the list: three documents, two of them "1|F15",
    // give two entries and set the flag, which tells removals to look for another holder of a key.
    m_sdilene_klice = m_faktury.size() != static_cast<std::size_t>(m_index_faktur.size());
}

void Registr::preindexovat_partnery()
{
    m_index_partneru.clear();
    // The same reverse order lets the first partner of a duplicated identifier keep the entry;
    // partners keep no shared-key flag.
    for (auto it = m_partneri.rbegin(); it != m_partneri.rend(); ++it)
        m_index_partneru.insert(idKey((*it)->ID), it->get());
}

void Registr::preindexovat_firmy()
{
    m_index_firem.clear();
    for (auto it = m_zname_firmy.rbegin(); it != m_zname_firmy.rend(); ++it)
        m_index_firem.insert(idKey((*it)->ID), it->get());
}

// Documents --------------------------------------------------------------------

const Tfaktura& Registr::Pridat_fakturu(std::unique_ptr<Tfaktura> faktura)
{
    Tfaktura& f = *faktura;
    // A document whose key is taken is not indexed; the earlier one keeps answering and the flag
    // notes the duplicate.
    if (const QString key = invoiceKey(f.smer, f.cislo); !m_index_faktur.contains(key))
        m_index_faktur.insert(key, &f);
    else
        m_sdilene_klice = true;
    m_faktury.push_back(std::move(faktura));
    // Announced after the list and index are updated, so a receiver finds the new document.
    oznamit({Zmena_registru::Co::faktura, Zmena_registru::Jak::pridano, f.smer, {}, f.cislo, {}});
    return f;
}

void Registr::prevest_klic_faktury(Tfaktura* f, Tsmer smer, const QString& cislo, Tfaktura* stara)
{
    // smer and cislo are the key before the change; stara is the object the index may still point
    // to: the document itself for a change in place, the replaced one for a replacement.
    const QString oldKey = invoiceKey(smer, cislo);
    const QString newKey = invoiceKey(f->smer, f->cislo);
    const auto entry = m_index_faktur.constFind(oldKey);
    // The old entry is this document's only when it points to f or stara; when another document
    // holds the key, that entry stays.
    const bool indexed = entry != m_index_faktur.cend() && (entry.value() == f || entry.value() == stara);
    if (newKey == oldKey) {
        if (indexed)
            m_index_faktur.insert(oldKey, f);
        return;
    }
    if (indexed) {
        m_index_faktur.remove(oldKey);
        // Another document of the old key (a damaged folder) answers now.
        if (m_sdilene_klice)
            for (const auto& x : m_faktury)
                if (x.get() != f && x->cislo == cislo && x->smer == smer) {
                    m_index_faktur.insert(oldKey, x.get());
                    break;
                }
    }
    // A new key already held by another document leaves that one answering and records the
    // sharing.
    if (!m_index_faktur.contains(newKey))
        m_index_faktur.insert(newKey, f);
    else
        m_sdilene_klice = true;
}

bool Registr::Zmenit_fakturu(Tsmer smer, QString cislo, const std::function<void(Tfaktura&)>& zmena)
{
    // The number is a copy, so it still holds the old key after zmena changes the document's own
    // number.
    Tfaktura* f = najit_fakturu(smer, cislo);
    if (!f)
        return false;
    zmena(*f);
    prevest_klic_faktury(f, smer, cislo, f);
    oznamit({Zmena_registru::Co::faktura,
             Zmena_registru::Jak::zmeneno,
             f->smer,
             {},
             f->cislo,
             f->cislo != cislo ? cislo : QString()});
    return true;
}

const Tfaktura& Registr::Nahradit_fakturu(Tsmer smer, QString cislo, std::unique_ptr<Tfaktura> nova)
{
    Tfaktura* stara = najit_fakturu(smer, cislo);
    // Replacing a document that is not there adds the new one instead.
    if (!stara)
        return Pridat_fakturu(std::move(nova));
    Tfaktura& f = *nova;
    // Cash receipts are pointed at the new object before the old one is destroyed at the end of
    // this call.
    for (auto& d : m_pokladni_doklady)
        if (d->faktura == stara)
            d->faktura = &f;
    auto place = std::find_if(m_faktury.begin(), m_faktury.end(), [&](const auto& x) { return x.get() == stara; });
    // The new document takes the old one's place in the list, so list order, and with it which
    // duplicate wins a key, stays as it was.
    std::unique_ptr<Tfaktura> odchazi = std::exchange(*place, std::move(nova));
    prevest_klic_faktury(&f, smer, cislo, odchazi.get());
    oznamit({Zmena_registru::Co::faktura,
             Zmena_registru::Jak::zmeneno,
             f.smer,
             {},
             f.cislo,
             f.cislo != cislo ? cislo : QString()});
    return f;
}

std::unique_ptr<Tfaktura> Registr::Odebrat_fakturu(Tsmer smer, QString cislo)
{
    Tfaktura* f = najit_fakturu(smer, cislo);
    if (!f)
        return nullptr;
    // Cash receipts lose their link before the document leaves the registry.
    for (auto& d : m_pokladni_doklady)
        if (d->faktura == f)
            d->faktura = nullptr;
    auto place = std::find_if(m_faktury.begin(), m_faktury.end(), [&](const auto& x) { return x.get() == f; });
    std::unique_ptr<Tfaktura> out = std::move(*place);
    m_faktury.erase(place);
    // The key is removed first; with shared keys the next document holding it in list order takes
    // its place in the index.
    m_index_faktur.remove(invoiceKey(smer, cislo));
    // Another document of the same key (a damaged folder) now answers.
    if (m_sdilene_klice)
        for (const auto& x : m_faktury)
            if (x->smer == smer && x->cislo == cislo) {
                m_index_faktur.insert(invoiceKey(smer, cislo), x.get());
                break;
            }
    oznamit({Zmena_registru::Co::faktura, Zmena_registru::Jak::odebrano, smer, {}, cislo, {}});
    return out;
}

// Partners and known companies -------------------------------------------------

const Tpartner& Registr::Pridat_partnera(std::unique_ptr<Tpartner> partner)
{
    Tpartner& p = *partner;
    // For duplicated identifiers the partner added first keeps the index entry.
    if (const QString key = idKey(p.ID); !m_index_partneru.contains(key))
        m_index_partneru.insert(key, &p);
    m_partneri.push_back(std::move(partner));
    oznamit({Zmena_registru::Co::partner, Zmena_registru::Jak::pridano, {}, {}, p.ID, {}});
    return p;
}

bool Registr::Zmenit_partnera(QString ID, const std::function<void(Tpartner&)>& zmena)
{
    Tpartner* p = najit_partnera(ID);
    if (!p)
        return false;
    const QString stare = p->ID;
    zmena(*p);
    // A change of identifier beyond letter case rebuilds the index; a change of case alone keeps
    // the same key.
    if (!sameId(stare, p->ID))
        preindexovat_partnery();
    oznamit(
        {Zmena_registru::Co::partner, Zmena_registru::Jak::zmeneno, {}, {}, p->ID, stare != p->ID ? stare : QString()});
    return true;
}

std::unique_ptr<Tpartner> Registr::Odebrat_partnera(QString ID)
{
    Tpartner* p = najit_partnera(ID);
    if (!p)
        return nullptr;
    // Invoices and cash receipts drop their pointer to the partner before it leaves the list.
    for (auto& f : m_faktury)
        if (f->partner == p)
            f->partner = nullptr;
    for (auto& d : m_pokladni_doklady)
        if (d->partner == p)
            d->partner = nullptr;
    auto place = std::find_if(m_partneri.begin(), m_partneri.end(), [&](const auto& x) { return x.get() == p; });
    std::unique_ptr<Tpartner> out = std::move(*place);
    m_partneri.erase(place);
    // A full rebuild lets another partner with the same identifier answer now.
    preindexovat_partnery();
    oznamit({Zmena_registru::Co::partner, Zmena_registru::Jak::odebrano, {}, {}, out->ID, {}});
    return out;
}

const Tfirma& Registr::Pridat_firmu(std::shared_ptr<Tfirma> firma)
{
    Tfirma& f = *firma;
    if (const QString key = idKey(f.ID); !m_index_firem.contains(key))
        m_index_firem.insert(key, &f);
    m_zname_firmy.push_back(std::move(firma));
    oznamit({Zmena_registru::Co::firma, Zmena_registru::Jak::pridano, {}, {}, f.ID, {}});
    return f;
}

bool Registr::Zmenit_firmu(QString ID, const std::function<void(Tfirma&)>& zmena)
{
    // The index gives the first company with the identifier, the same one Najit_firmu returns.
    Tfirma* f = m_index_firem.value(idKey(ID), nullptr);
    if (!f)
        return false;
    const QString stare = f->ID;
    zmena(*f);
    if (!sameId(stare, f->ID))
        preindexovat_firmy();
    oznamit(
        {Zmena_registru::Co::firma, Zmena_registru::Jak::zmeneno, {}, {}, f->ID, stare != f->ID ? stare : QString()});
    return true;
}

void Registr::Odebrat_firmu(QString ID)
{
    const auto before = m_zname_firmy.size();
    // Every company with the identifier, compared case-insensitively, is removed; holders of its
    // shared pointer keep the object alive.
    std::erase_if(m_zname_firmy, [&](const auto& f) { return sameId(f->ID, ID); });
    // Nothing removed: no rebuild and no announcement.
    if (m_zname_firmy.size() == before)
        return;
    preindexovat_firmy();
    oznamit({Zmena_registru::Co::firma, Zmena_registru::Jak::odebrano, {}, {}, ID, {}});
}

// Cash receipts ----------------------------------------------------------------

const Tpokladni_doklad& Registr::Pridat_pokladni_doklad(std::unique_ptr<Tpokladni_doklad> doklad)
{
    Tpokladni_doklad& d = *doklad;
    // Cash receipts are not indexed, so duplicates of direction and number are kept as they come.
    m_pokladni_doklady.push_back(std::move(doklad));
    oznamit({Zmena_registru::Co::pokladni_doklad, Zmena_registru::Jak::pridano, {}, d.smer, d.cislo, {}});
    return d;
}

bool Registr::Zmenit_pokladni_doklad(Tpokladni_doklad_smer smer, QString cislo,
                                     const std::function<void(Tpokladni_doklad&)>& zmena)
{
    Tpokladni_doklad* d = najit_pokladni_doklad(smer, cislo);
    if (!d)
        return false;
    zmena(*d);
    oznamit({Zmena_registru::Co::pokladni_doklad,
             Zmena_registru::Jak::zmeneno,
             {},
             d->smer,
             d->cislo,
             d->cislo != cislo ? cislo : QString()});
    return true;
}

std::unique_ptr<Tpokladni_doklad> Registr::Odebrat_pokladni_doklad(Tpokladni_doklad_smer smer, QString cislo)
{
    auto place = std::find_if(m_pokladni_doklady.begin(), m_pokladni_doklady.end(),
                              [&](const auto& d) { return d->smer == smer && d->cislo == cislo; });
    if (place == m_pokladni_doklady.end())
        return nullptr;
    std::unique_ptr<Tpokladni_doklad> out = std::move(*place);
    m_pokladni_doklady.erase(place);
    oznamit({Zmena_registru::Co::pokladni_doklad, Zmena_registru::Jak::odebrano, {}, smer, cislo, {}});
    return out;
}

// Own companies and accounts, deletion logs -------------------------------------

void Registr::Nastavit_vlastni_ucty(std::vector<std::unique_ptr<Tbankovni_ucet>> ucty)
{
    m_vlastni_ucty = std::move(ucty);
    // The whole list is replaced and announced as replaced, with no key.
    oznamit({Zmena_registru::Co::vlastni_ucty, Zmena_registru::Jak::nahrazeno, {}, {}, {}, {}});
}

void Registr::Nastavit_moje_firmy(std::vector<Tmoje_firma> firmy)
{
    m_moje_firmy = std::move(firmy);
    oznamit({Zmena_registru::Co::moje_firmy, Zmena_registru::Jak::nahrazeno, {}, {}, {}, {}});
}

void Registr::Zaznamenat_smazani(Tsmazana_faktura smazana)
{
    // The deletion logs change without any announcement.
    m_smazane_faktury.push_back(std::move(smazana));
}
void Registr::Zaznamenat_smazani(Tsmazany_partner smazany)
{
    m_smazani_partneri.push_back(std::move(smazany));
}
void Registr::Zaznamenat_smazani(Tsmazana_firma smazana)
{
    m_smazane_firmy.push_back(std::move(smazana));
}
void Registr::Zaznamenat_smazani(Tsmazany_pokladni_doklad smazany)
{
    m_smazane_pokladni_doklady.push_back(std::move(smazany));
}

void Registr::Nastavit_smazane(std::vector<Tsmazana_faktura> faktury, std::vector<Tsmazany_partner> partneri,
                               std::vector<Tsmazana_firma> firmy, std::vector<Tsmazany_pokladni_doklad> doklady)
{
    // Replacing the deletion logs is not announced either.
    m_smazane_faktury = std::move(faktury);
    m_smazani_partneri = std::move(partneri);
    m_smazane_firmy = std::move(firmy);
    m_smazane_pokladni_doklady = std::move(doklady);
}

void Registr::Vycistit_data_firmy()
{
    // Cash receipts and invoices refer to partners: drop them first.
    m_pokladni_doklady.clear();
    m_faktury.clear();
    m_ulozene_faktury.clear();
    m_ulozeni_partneri.clear();
    m_partneri.clear();
    m_ulozene_firmy.clear();
    m_vlastni_ucty.clear();
    upominky.clear();
    m_smazane_faktury.clear();
    m_smazani_partneri.clear();
    m_smazane_firmy.clear();
    m_smazane_pokladni_doklady.clear();
    // The indexes of the cleared lists are emptied with them; the known companies and their index
    // stay.
    m_index_faktur.clear();
    m_sdilene_klice = false;
    m_index_ulozenych.clear();
    m_index_partneru.clear();
    // One empty change is announced for everything cleared.
    oznamit(Zmena_registru{});
}

void Registr::Vycistit_doklady_a_partnery()
{
    // Unlike Vycistit_data_firmy, this keeps the own accounts, saved companies, reminders and
    // deletion logs.
    m_pokladni_doklady.clear();
    m_faktury.clear();
    m_ulozene_faktury.clear();
    m_partneri.clear();
    m_ulozeni_partneri.clear();
    m_index_faktur.clear();
    m_sdilene_klice = false;
    m_index_ulozenych.clear();
    m_index_partneru.clear();
    oznamit(Zmena_registru{});
}

void Registr::Odebrat_faktury()
{
    // Cash receipts stay but lose their link to the invoices freed below.
    for (auto& d : m_pokladni_doklady)
        d->faktura = nullptr;
    m_faktury.clear();
    m_index_faktur.clear();
    m_sdilene_klice = false;
    oznamit({Zmena_registru::Co::faktura, Zmena_registru::Jak::nahrazeno, {}, {}, {}, {}});
}

void Registr::Odebrat_pokladni_doklady()
{
    // Cash receipts are plain owned records, so clearing the list is all it takes.
    m_pokladni_doklady.clear();
    oznamit({Zmena_registru::Co::pokladni_doklad, Zmena_registru::Jak::nahrazeno, {}, {}, {}, {}});
}

// Saved copies -----------------------------------------------------------------

void Registr::Zapamatovat_ulozenou_fakturu(const Tfaktura& faktura)
{
    // Saved copies are indexed from key to their position in the list.
    const QString key = invoiceKey(faktura.smer, faktura.cislo);
    if (const auto it = m_index_ulozenych.constFind(key); it != m_index_ulozenych.cend()) {
        auto& f = m_ulozene_faktury[*it];
        // A copy's object type follows the document type, so a changed type gets a new object
        // before the data are copied over.
        if (f->typ != faktura.typ)
            f = Vytvorit_fakturu(faktura.typ);
        f->Assign(faktura);
        return;
    }
    auto kopie = Vytvorit_fakturu(faktura.typ);
    kopie->Assign(faktura);
    // The position stays valid because copies leave the list only through
    // Zapomenout_ulozenou_fakturu, which rebuilds the index.
    m_index_ulozenych.insert(key, m_ulozene_faktury.size());
    m_ulozene_faktury.push_back(std::move(kopie));
}

void Registr::Zapomenout_ulozenou_fakturu(Tsmer smer, QString cislo)
{
    const auto before = m_ulozene_faktury.size();
    // Every copy of the key is removed, and erasing shifts the later positions, so the index is
    // rebuilt in full.
    std::erase_if(m_ulozene_faktury, [&](const auto& f) { return f->smer == smer && f->cislo == cislo; });
    if (m_ulozene_faktury.size() == before)
        return;
    m_index_ulozenych.clear();
    for (std::size_t i = 0; i < m_ulozene_faktury.size(); ++i)
        m_index_ulozenych.insert(invoiceKey(m_ulozene_faktury[i]->smer, m_ulozene_faktury[i]->cislo), i);
}

const Tfaktura* Registr::Ulozena_faktura(Tsmer smer, const QString& cislo) const
{
    const auto it = m_index_ulozenych.constFind(invoiceKey(smer, cislo));
    // No saved copy of the key gives nullptr.
    return it == m_index_ulozenych.cend() ? nullptr : m_ulozene_faktury[*it].get();
}

void Registr::Zapamatovat_ulozenou_firmu(const Tfirma& firma)
{
    // Saved companies match by exact identifier, letter case included, unlike the registry's
    // look-ups.
    for (auto& f : m_ulozene_firmy) {
        if (f->ID == firma.ID) {
            f->Assign(firma);
            return;
        }
    }
    m_ulozene_firmy.push_back(std::make_unique<Tfirma>(firma));
}

void Registr::Zapamatovat_ulozeneho_partnera(const Tpartner& partner)
{
    for (auto& p : m_ulozeni_partneri) {
        if (p->ID == partner.ID) {
            p->Assign(partner);
            return;
        }
    }
    // The copy is a fresh partner with the data assigned onto it.
    auto kopie = std::make_unique<Tpartner>();
    kopie->Assign(partner);
    m_ulozeni_partneri.push_back(std::move(kopie));
}

void Registr::Zapomenout_ulozeneho_partnera(QString ID)
{
    // Every saved copy with exactly this identifier is removed; none found is no error.
    std::erase_if(m_ulozeni_partneri, [&](const auto& p) { return p->ID == ID; });
}

const Tpartner* Registr::Ulozeny_partner(const QString& ID) const
{
    for (const auto& p : m_ulozeni_partneri)
        if (p->ID == ID)
            return p.get();
    return nullptr;
}

bool Registr::Firma_zmenena(const Tfirma& firma, const Tfirma* porovnat_s, bool jen_adresa) const
{
    const Tfirma* druha = porovnat_s;
    // Without a company to compare with, the saved copy must match identifier, name and IC; no
    // such copy counts as a change.
    if (!druha) {
        for (const auto& f : m_ulozene_firmy) {
            if (f->ID == firma.ID && f->nazev == firma.nazev && f->IC == firma.IC) {
                druha = f.get();
                break;
            }
        }
        if (!druha)
            return true;
    }
    // The address fields are always compared.
    if (firma.nazev != druha->nazev || firma.ulice != druha->ulice || firma.cislo_domovni != druha->cislo_domovni
        || firma.PSC != druha->PSC || firma.obec != druha->obec || firma.zeme != druha->zeme)
        return true;
    // With only the address asked for, the further fields are not compared.
    if (jen_adresa)
        return false;
    // Without that limit, orientation number, part of town, DIČ and payer status count too.
    return firma.cislo_orientacni != druha->cislo_orientacni || firma.cast_obce != druha->cast_obce
           || firma.DIC != druha->DIC || firma.platce_DPH != druha->platce_DPH;
}

const Tjazyk* Registr::Jazyk_dokladu(const QString& kod) const
{
    // The requested language, else Czech, else the first language; nullptr only when there is no
    // language at all.
    if (const Tjazyk* j = Najit_jazyk(kod))
        return j;
    if (const Tjazyk* j = Najit_jazyk(QStringLiteral("cs")))
        return j;
    return jazyky.empty() ? nullptr : jazyky.front().get();
}

} // namespace zel
