// Every change of documents, partners, known companies and cash receipts:
// first the files (one change of files, through the journal when it has
// more than one), then the registry, the saved copies and the deleted lists.

#include "app/document_store.h"

#include "app/pdf_copy.h"
#include "core/format.h"
#include "core/registry.h"
#include "store/cash_receipt_file.h"
#include "store/company_file.h"
#include "store/deletions.h"
#include "store/file_change.h"
#include "store/file_read.h"
#include "store/identifiers.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "store/removal.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace zel {

namespace {

// The title of every question pdfMayGo asks about a PDF that cannot be deleted.
const QString kTitulek_smazani_PDF = QStringLiteral("Smazání PDF");

// Lines appended to deletion logs by one change, each log rewritten once.
class Logs {
public:
    // Lines for one log gather in order, so several deletions in one change reach that log in a
    // single write.
    void add(const QString& path, const QString& line) { m_lines[path] << line; }
    // For each log the base is the content already queued for that path in this change, else the
    // bytes on disk, else nothing. The new lines follow it with CRLF endings, and the whole log is
    // queued as one write.
    void into(Zmena_souboru& soubory) const
    {
        for (const auto& [path, lines] : m_lines) {
            QByteArray bytes;
            if (const auto* pending = soubory.Zapis_cesty(path))
                bytes = pending->obsah;
            else if (auto read = Precist_soubor(path))
                bytes = read->bajty;
            // A log whose last line has no newline gets CRLF first, so the first new line does not
            // join it. An empty or unread log gets no separator.
            if (!bytes.isEmpty() && !bytes.endsWith('\n'))
                bytes += "\r\n";
            for (const QString& l : lines)
                bytes += l.toUtf8() + "\r\n";
            soubory.Zapsat(path, bytes);
        }
    }

private:
    // std::map keeps the paths sorted, so the logs are queued in path order.
    std::map<QString, QStringList> m_lines;
};

// Whether a file can go now. A file that another program holds open (a
// viewer on some systems) refuses to be opened for writing as it refuses to
// be deleted.
bool removable(const QString& path)
{
    // A path that does not exist counts as removable. Something that exists but is not a regular
    // file, such as a folder, never does.
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (!info.isFile())
        return false;
    // Opening for read-write append writes no bytes. It only tests whether the file can be opened
    // for writing, and the QFile closes it on return.
    QFile f(path);
    return f.open(QIODevice::ReadWrite | QIODevice::Append);
}

// A PDF that is to go: asked about while it cannot go; false when the user
// lets it stay.
bool pdfMayGo(const Kontext_uloziste& ctx, const QString& path, const QString& question)
{
    // Asks again as long as the file stays held and the user answers yes. A no keeps the file and
    // returns false.
    while (!removable(path))
        if (!ctx.otazka(kTitulek_smazani_PDF, question))
            return false;
    return true;
}

const QString kOtazka_PDF_faktury =
    QStringLiteral("Nepodařilo se smazat PDF soubor faktury, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?");
const QString kOtazka_PDF_dokladu = QStringLiteral(
    "Nepodařilo se smazat PDF soubor pokladního dokladu, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?");

QString receiptPath(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer, const QString& cislo)
{
    // The folder string and the file name are joined as they are; no separator is added here.
    return Slozka_pokladnich_dokladu(ctx, smer) + Nazev_souboru_pokladniho_dokladu(smer, cislo);
}

void removeDocumentFiles(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                         Zmena_souboru& soubory, Logs& logs)
{
    // The PDF is queued for deletion only when it exists and the user did not choose to keep it.
    // The XML deletion and the log line are queued in any case.
    const QString pdf = Cesta_pdf_faktury(ctx, smer, cislo);
    if (QFileInfo::exists(pdf) && pdfMayGo(ctx, pdf, kOtazka_PDF_faktury))
        soubory.Smazat(pdf);
    soubory.Smazat(Cesta_faktury(ctx, smer, cislo));
    logs.add(Log_smazanych_faktur(ctx, smer), Radek_smazani(ted, cislo));
}

} // namespace

// --- Zmena_dokladu ----------------------------------------------------------------

Zmena_dokladu::~Zmena_dokladu() = default;

// Recorded only: nothing touches files or the registry before Provest. A non-empty puvodni_cislo
// that differs from the record's number marks a renumbered document.
void Zmena_dokladu::Ulozit_fakturu(std::unique_ptr<Tfaktura> zaznam, const QString& puvodni_cislo)
{
    m_faktury.push_back({std::move(zaznam), puvodni_cislo});
}

void Zmena_dokladu::Smazat_fakturu(Tsmer smer, const QString& cislo)
{
    m_smazane_faktury.emplace_back(smer, cislo);
}

// ID, datum and the company are set beside Assign. The company becomes a new Tfirma copy, so later
// edits of the registry's partner do not reach the queued record.
void Zmena_dokladu::Ulozit_partnera(const Tpartner& zaznam)
{
    auto kopie = std::make_unique<Tpartner>();
    kopie->Assign(zaznam);
    kopie->ID = zaznam.ID;
    kopie->datum = zaznam.datum;
    kopie->firma = zaznam.firma ? std::make_shared<Tfirma>(*zaznam.firma) : nullptr;
    m_partneri.push_back({std::move(kopie)});
}

void Zmena_dokladu::Ulozit_firmu(const Tfirma& zaznam)
{
    m_firmy.push_back(zaznam);
}

void Zmena_dokladu::Ulozit_pokladni_doklad(std::unique_ptr<Tpokladni_doklad> zaznam)
{
    m_doklady.push_back(std::move(zaznam));
}

void Zmena_dokladu::Smazat_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo)
{
    m_smazane_doklady.emplace_back(smer, cislo);
}

// True only when all six queues are empty.
bool Zmena_dokladu::Prazdna() const
{
    return m_faktury.empty() && m_smazane_faktury.empty() && m_partneri.empty() && m_firmy.empty() && m_doklady.empty()
           && m_smazane_doklady.empty();
}

// --- Sklad_dokladu ----------------------------------------------------------------

Sklad_dokladu::Sklad_dokladu(std::function<Kontext_uloziste()> kontext) : m_kontext(std::move(kontext)) {}

// Three steps: queue the file changes, run them as one change, then update the registry. A blank
// document number, a company without ID or a partner without a company ID returns before anything
// is written. Step 1 may by then already have asked the user about held PDFs of earlier records.
Result<void> Sklad_dokladu::Provest(Zmena_dokladu z, DateTime ted, const QString& slozka_kopii_pdf)
{
    const Kontext_uloziste c = ctx();
    Registr& r = c.registr;
    // Milliseconds are dropped once, so every log line and deletion record of this change carries
    // the same kdy.
    const DateTime kdy = Bez_milisekund(ted);
    Zmena_souboru soubory;
    Logs logs;

    // 1. What the files will hold.
    for (const auto& [smer, cislo] : z.m_smazane_faktury)
        removeDocumentFiles(c, smer, cislo, kdy, soubory, logs);
    for (const auto& f : z.m_faktury) {
        const Tfaktura& zaznam = *f.zaznam;
        if (zaznam.cislo.trimmed().isEmpty())
            return fail(QStringLiteral("Doklad nemá číslo."));
        // For a renumbered document, the files and the log line under the old number are queued
        // before the XML under the new number is written.
        if (!f.puvodni_cislo.isEmpty() && f.puvodni_cislo != zaznam.cislo)
            removeDocumentFiles(c, zaznam.smer, f.puvodni_cislo, kdy, soubory, logs);
        soubory.Zapsat(Cesta_faktury(c, zaznam.smer, zaznam.cislo), Zapsat_xml(Faktura_na_xml(zaznam, r)),
                       zaznam.datum);
    }
    for (const Tfirma& firma : z.m_firmy) {
        if (firma.ID.isEmpty())
            return fail(QStringLiteral("Firmu %1 nelze uložit: nemá identifikátor.").arg(firma.nazev));
        soubory.Zapsat(Soubor_firmy(c, firma.ID), Obsah_souboru_firmy(firma), firma.datum);
    }
    // A partner writes both its company file and its partner file, both named by the company's ID.
    for (const auto& p : z.m_partneri) {
        const Tpartner& partner = *p.zaznam;
        if (!partner.firma || partner.firma->ID.isEmpty())
            return fail(QStringLiteral("Partnera %1 nelze uložit: chybí jeho firma.").arg(partner.ID));
        soubory.Zapsat(Soubor_firmy(c, partner.firma->ID), Obsah_souboru_firmy(*partner.firma), partner.firma->datum);
        soubory.Zapsat(Soubor_partnera(c, partner.firma->ID), Zapsat_xml(Zapsat_partnera(partner)), partner.datum);
    }
    // When the receipt's XML does not exist, no file is queued but the log still gets its deletion
    // line.
    for (const auto& [smer, cislo] : z.m_smazane_doklady) {
        const QString xml = receiptPath(c, smer, cislo);
        if (QFileInfo::exists(xml)) {
            QString pdf = xml;
            // The PDF path replaces the last three characters of the XML path, so ".../R1.xml"
            // becomes ".../R1.pdf".
            pdf.replace(pdf.size() - 3, 3, QStringLiteral("pdf"));
            if (QFileInfo::exists(pdf) && pdfMayGo(c, pdf, kOtazka_PDF_dokladu))
                soubory.Smazat(pdf);
            soubory.Smazat(xml);
        }
        logs.add(Log_smazanych_pokladnich_dokladu(c, smer), Radek_smazani(kdy, cislo));
    }
    for (const auto& d : z.m_doklady)
        soubory.Zapsat(receiptPath(c, d->smer, d->cislo), Zapsat_xml(Zapsat_pokladni_doklad(*d)), d->datum);
    // Logs are queued last, so each one builds on any content already queued for the same path in
    // this change.
    logs.into(soubory);

    // 2. The files, all or nothing.
    if (Result<void> zapsano = Provest_zmenu_souboru(c.datova_slozka, c.slozka_firmy, soubory); !zapsano)
        return zapsano;

    // 3. The registry takes the new state, one announcement per record.
    for (const auto& [smer, cislo] : z.m_smazane_faktury) {
        // The registry changes only after the files were written. For each deleted invoice: record
        // the deletion, remove the invoice, forget its saved copy, and delete its PDF copy only
        // when a copy folder was given.
        r.Zaznamenat_smazani(Tsmazana_faktura{smer, cislo, kdy});
        r.Odebrat_fakturu(smer, cislo);
        r.Zapomenout_ulozenou_fakturu(smer, cislo);
        if (!slozka_kopii_pdf.isEmpty())
            Smazat_kopii_PDF(slozka_kopii_pdf, c.slozka_firmy, cislo);
    }
    for (const Tfirma& firma : z.m_firmy) {
        // Zmenit_firmu returns false when no company has the ID, and then a new shared record is
        // added. Partners below use the same update-or-add.
        if (!r.Zmenit_firmu(firma.ID, [&](Tfirma& f) { f = firma; }))
            r.Pridat_firmu(std::make_shared<Tfirma>(firma));
        r.Zapamatovat_ulozenou_firmu(firma);
    }
    for (auto& p : z.m_partneri) {
        Tpartner& zaznam = *p.zaznam;
        const Tfirma& firma = *zaznam.firma;
        if (!r.Zmenit_firmu(firma.ID, [&](Tfirma& f) { f = firma; }))
            r.Pridat_firmu(std::make_shared<Tfirma>(firma));
        r.Zapamatovat_ulozenou_firmu(firma);
        // The partner is pointed at the registry's shared company record instead of its own copy,
        // so partner and company list hold one object.
        zaznam.firma = r.Sdilena_firma(firma.ID);
        // An existing partner is updated in place. Otherwise the queued record itself moves into
        // the registry, which is why the saved copy is taken from the registry's record afterwards
        // and not from p.zaznam.
        if (!r.Zmenit_partnera(zaznam.ID, [&](Tpartner& cil) {
                cil.Assign(zaznam);
                cil.datum = zaznam.datum;
                cil.firma = zaznam.firma;
            }))
            r.Pridat_partnera(std::move(p.zaznam));
        r.Zapamatovat_ulozeneho_partnera(*r.Najit_partnera(zaznam.ID));
    }
    for (auto& f : z.m_faktury) {
        const Tfaktura& zaznam = *f.zaznam;
        // A renumbered document is still held in the registry under its old number, so it is
        // looked up by that number.
        const QString kde = f.puvodni_cislo.isEmpty() ? zaznam.cislo : f.puvodni_cislo;
        const Tfaktura* stavajici = r.Najit_fakturu(zaznam.smer, kde);
        // With the same type the registry's object is kept and updated through Prevzit_fakturu.
        // Otherwise Nahradit_fakturu gets a fresh copy.
        if (stavajici && stavajici->typ == zaznam.typ)
            r.Zmenit_fakturu(zaznam.smer, kde, [&](Tfaktura& cil) { Prevzit_fakturu(cil, zaznam); });
        else
            r.Nahradit_fakturu(zaznam.smer, kde, Kopie_faktury(zaznam));
        r.Zapamatovat_ulozenou_fakturu(zaznam);
        Vyradit_ze_smazanych(r, zaznam.smer, zaznam.cislo);
        // For a renumbered document the old number is recorded as deleted at kdy, and its saved
        // copy and its PDF copy go.
        if (kde != zaznam.cislo) {
            r.Zaznamenat_smazani(Tsmazana_faktura{zaznam.smer, kde, kdy});
            r.Zapomenout_ulozenou_fakturu(zaznam.smer, kde);
            if (!slozka_kopii_pdf.isEmpty())
                Smazat_kopii_PDF(slozka_kopii_pdf, c.slozka_firmy, kde);
        }
    }
    for (const auto& [smer, cislo] : z.m_smazane_doklady) {
        r.Zaznamenat_smazani(Tsmazany_pokladni_doklad{smer, cislo, kdy});
        r.Odebrat_pokladni_doklad(smer, cislo);
    }
    // Any receipt with the same direction and number is removed first, so saving again replaces it
    // instead of adding a second one.
    for (auto& d : z.m_doklady) {
        r.Odebrat_pokladni_doklad(d->smer, d->cislo);
        r.Pridat_pokladni_doklad(std::move(d));
    }
    return {};
}

// Snapshots the ID and datum of every company and partner and the datum of every document and
// receipt, runs prace, then writes the queued files. When prace fails, or the write fails with no
// chyba_zapisu, the snapshots are put back and the error is returned. With chyba_zapisu a failed
// write is stored there and success is returned: the registry keeps the work's changes, and no
// saved copies or deletions are recorded.
Result<void> Sklad_dokladu::Zmenit_identifikatory(const std::function<Result<void>(Zmeny_identifikatoru&)>& prace,
                                                  DateTime ted, Result<void>* chyba_zapisu)
{
    const Kontext_uloziste c = ctx();
    Registr& r = c.registr;
    // What the work may change in place, to be given back when the files
    // cannot follow.
    struct Firma {
        Tfirma* zaznam;
        QString ID;
        DateTime datum;
    };
    struct Partner {
        Tpartner* zaznam;
        QString ID;
        DateTime datum;
    };
    std::vector<Firma> firmy;
    std::vector<Partner> partneri;
    std::vector<std::pair<Tfaktura*, DateTime>> faktury;
    std::vector<std::pair<Tpokladni_doklad*, DateTime>> doklady;
    Result<void> vysledek;
    Zmena_souboru soubory;
    {
        // Everything from the snapshot to the recording of saved copies happens while this Uprava
        // lives; it ends with the block.
        const Registr::Uprava uprava(r);
        for (Tfirma* f : uprava.zname_firmy())
            firmy.push_back({f, f->ID, f->datum});
        for (Tpartner* p : uprava.partneri())
            partneri.push_back({p, p->ID, p->datum});
        for (Tfaktura* f : uprava.faktury())
            faktury.emplace_back(f, f->datum);
        for (Tpokladni_doklad* d : uprava.pokladni_doklady())
            doklady.emplace_back(d, d->datum);

        // prace queues its writes into soubory and lists in zmeny what it wrote and deleted; those
        // lists drive the recording below.
        Zmeny_identifikatoru zmeny(c, ted, uprava, soubory);
        vysledek = prace(zmeny);
        if (vysledek) {
            vysledek = Provest_zmenu_souboru(c.datova_slozka, c.slozka_firmy, soubory);
            if (!vysledek && chyba_zapisu) {
                *chyba_zapisu = vysledek;
                return {};
            }
        }
        // Only IDs and dates are restored here. Records the work added stay in the registry for
        // the caller to remove, as Pridat_partnera does.
        if (!vysledek) {
            for (const Firma& f : firmy) {
                f.zaznam->ID = f.ID;
                f.zaznam->datum = f.datum;
            }
            for (const Partner& p : partneri) {
                p.zaznam->ID = p.ID;
                p.zaznam->datum = p.datum;
            }
            for (auto& [f, datum] : faktury)
                f->datum = datum;
            for (auto& [d, datum] : doklady)
                d->datum = datum;
            return vysledek;
        }
        for (const Tfirma* f : zmeny.zapsane_firmy)
            r.Zapamatovat_ulozenou_firmu(*f);
        for (const Tpartner* p : zmeny.zapsani_partneri)
            r.Zapamatovat_ulozeneho_partnera(*p);
        for (const Tfaktura* f : zmeny.zapsane_faktury)
            r.Zapamatovat_ulozenou_fakturu(*f);
        for (Tsmazana_firma& s : zmeny.smazane_firmy)
            r.Zaznamenat_smazani(std::move(s));
        for (Tsmazany_partner& s : zmeny.smazani_partneri)
            r.Zaznamenat_smazani(std::move(s));
    }
    return vysledek;
}

namespace {

// Gives a partner the data of a copy, keeping its reminder records where
// their number did not change.
void restorePartner(Tpartner& cil, const Tpartner& zaloha)
{
    // With a different number of reminders a plain Assign takes the copy. With the same number,
    // the partner's own reminder objects are kept and get the copy's values, so pointers to them
    // stay valid.
    if (cil.upominky.size() != zaloha.upominky.size()) {
        if (!zaloha.bankovni_ucet)
            cil.bankovni_ucet.reset();
        cil.Assign(zaloha);
        return;
    }
    std::vector<std::unique_ptr<Tupominka>> upominky = std::move(cil.upominky);
    // An account the copy lacks is dropped explicitly before Assign.
    if (!zaloha.bankovni_ucet)
        cil.bankovni_ucet.reset();
    cil.Assign(zaloha);
    // After Assign, cil.upominky holds new objects. Each kept object takes the values of the new
    // one in its slot and then replaces it.
    for (std::size_t i = 0; i < upominky.size(); ++i) {
        *upominky[i] = *cil.upominky[i];
        cil.upominky[i] = std::move(upominky[i]);
    }
}

} // namespace

// Only the partner is backed up. The lambda runs in the registry and datum is stamped without
// milliseconds, then both files are written from the registry's record. A failed write restores
// the partner through restorePartner; a successful one records the saved company and partner.
Result<void> Sklad_dokladu::Zmenit_partnera(const QString& ID, const std::function<void(Tpartner&)>& zmena,
                                            DateTime ted)
{
    const Kontext_uloziste c = ctx();
    Registr& r = c.registr;
    const Tpartner* partner = r.Najit_partnera(ID);
    if (!partner)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    if (!partner->firma || partner->firma->ID.isEmpty())
        return fail(QStringLiteral("Partnera %1 nelze uložit: chybí jeho firma.").arg(ID));
    Tpartner zaloha;
    zaloha.Assign(*partner);
    r.Zmenit_partnera(ID, [&](Tpartner& p) {
        zmena(p);
        p.datum = Bez_milisekund(ted);
    });
    // Looked up again after the change, so the files are built from the registry's current record.
    const Tpartner& zmeneny = *r.Najit_partnera(ID);
    Zmena_souboru soubory;
    soubory.Zapsat(Soubor_firmy(c, zmeneny.firma->ID), Obsah_souboru_firmy(*zmeneny.firma), zmeneny.firma->datum);
    soubory.Zapsat(Soubor_partnera(c, zmeneny.firma->ID), Zapsat_xml(Zapsat_partnera(zmeneny)), zmeneny.datum);
    if (Result<void> zapsano = Provest_zmenu_souboru(c.datova_slozka, c.slozka_firmy, soubory); !zapsano) {
        r.Zmenit_partnera(ID, [&](Tpartner& p) { restorePartner(p, zaloha); });
        return zapsano;
    }
    r.Zapamatovat_ulozenou_firmu(*zmeneny.firma);
    r.Zapamatovat_ulozeneho_partnera(zmeneny);
    return {};
}

// Runs in Zmenit_identifikatory without chyba_zapisu, so a failed write also rolls back the IDs
// and dates. The company takes the change and the new datum, the company's and then the partner's
// identifiers are derived anew, and the company file is queued.
Result<void> Sklad_dokladu::Zmenit_udaje_partnera(const QString& ID_partnera, const std::function<void(Tfirma&)>& zmena,
                                                  DateTime ted)
{
    const Kontext_uloziste c = ctx();
    const Tpartner* partner = c.registr.Najit_partnera(ID_partnera);
    if (!partner || !partner->firma)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID_partnera));
    const Tfirma* firma = partner->firma.get();
    const DateTime kdy = Bez_milisekund(ted);
    return Zmenit_identifikatory(
        [&](Zmeny_identifikatoru& zmeny) -> Result<void> {
            // The records are found in the Uprava by the IDs they had before the work. The outside
            // pointers are used only for those IDs.
            Tfirma* f = zmeny.uprava().firma(firma->ID);
            Tpartner* p = zmeny.uprava().partner(partner->ID);
            if (!f || !p)
                return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID_partnera));
            zmena(*f);
            f->datum = kdy;
            if (auto ok = zmeny.ID_firmy(*f); !ok)
                return ok;
            if (auto ok = zmeny.ID_partnera(*p); !ok)
                return ok;
            zmeny.Zapsat_firmu(*f);
            return {};
        },
        kdy);
}

Result<QString> Sklad_dokladu::Pridat_partnera(const Tfirma& udaje, DateTime ted, Result<void>* chyba_zapisu)
{
    const Kontext_uloziste c = ctx();
    Registr& r = c.registr;
    const DateTime kdy = Bez_milisekund(ted);
    // The new records join the registry first (their identifiers are made
    // among the others); when the files cannot be written they leave again.
    auto sdilena = std::make_shared<Tfirma>(udaje);
    // The ID is cleared so that ID_firmy derives a fresh one for the new company.
    sdilena->ID.clear();
    sdilena->datum = kdy;
    QString ID;
    const Tpartner* novy = nullptr;
    bool pridana = false;
    // The company's ID is derived before the company joins the registry. The partner is added
    // afterwards, gets its own ID and its file is queued.
    Result<void> vysledek = Zmenit_identifikatory(
        [&](Zmeny_identifikatoru& zmeny) -> Result<void> {
            if (auto ok = zmeny.ID_firmy(*sdilena); !ok)
                return ok;
            r.Pridat_firmu(sdilena);
            pridana = true;
            auto partner = std::make_unique<Tpartner>();
            partner->firma = sdilena;
            partner->datum = kdy;
            novy = &r.Pridat_partnera(std::move(partner));
            // The Uprava's pointer to the new partner is the one whose address equals the record
            // Pridat_partnera returned.
            Tpartner* p = nullptr;
            for (Tpartner* x : zmeny.uprava().partneri())
                if (x == novy)
                    p = x;
            if (auto ok = zmeny.ID_partnera(*p); !ok)
                return ok;
            zmeny.Zapsat_partnera(*p);
            ID = p->ID;
            return {};
        },
        kdy, chyba_zapisu);
    // A failed work or write removes whichever records were added. With chyba_zapisu a failed
    // write counts as success, so the records stay and their ID is returned.
    if (!vysledek) {
        if (novy)
            r.Odebrat_partnera(novy->ID);
        if (pridana)
            r.Odebrat_firmu(sdilena->ID);
        return fail(vysledek.error());
    }
    return ID;
}

Result<void> Sklad_dokladu::Odebrat_partnera(const QString& ID, DateTime ted)
{
    const Kontext_uloziste c = ctx();
    Registr& r = c.registr;
    const Tpartner* partner = r.Najit_partnera(ID);
    // A missing partner and one that Lze_odebrat_partnera refuses get the same message.
    if (!partner || !Lze_odebrat_partnera(r, *partner, nullptr))
        return fail(QStringLiteral("Partnera s doklady nelze odebrat."));
    const DateTime kdy = Bez_milisekund(ted);
    // Partner files are named by the company's ID. A partner without a company falls back to its
    // own ID.
    const QString companyId = partner->firma ? partner->firma->ID : partner->ID;
    const QString partnerId = partner->ID;
    Zmena_souboru soubory;
    Logs logs;
    logs.add(Log_smazanych_partneru(c), Radek_smazani(kdy, partnerId));
    soubory.Smazat(Soubor_partnera(c, companyId));
    // The company stays while another own company has it as partner.
    const bool shared = Firma_sdilena_jinou_firmou(c, companyId);
    // The company's file is queued for deletion either way, but a deletion line is logged only for
    // a company the registry knows.
    const bool known = r.Najit_firmu(companyId) != nullptr;
    if (!shared) {
        soubory.Smazat(Soubor_firmy(c, companyId));
        if (known)
            logs.add(Log_smazanych_firem(c), Radek_smazani(kdy, companyId));
    }
    logs.into(soubory);
    // A failed write returns before any registry change, so the partner stays.
    if (Result<void> zapsano = Provest_zmenu_souboru(c.datova_slozka, c.slozka_firmy, soubory); !zapsano)
        return zapsano;
    r.Zaznamenat_smazani(Tsmazany_partner{partnerId, kdy});
    r.Zapomenout_ulozeneho_partnera(partnerId);
    r.Odebrat_partnera(partnerId);
    if (!shared && known) {
        r.Odebrat_firmu(companyId);
        r.Zaznamenat_smazani(Tsmazana_firma{companyId, kdy});
    }
    return {};
}

// Update-or-add in the registry only: no file is written and no saved copy is recorded.
void Sklad_dokladu::Prevzit_firmu(const Tfirma& firma)
{
    Registr& r = ctx().registr;
    if (!r.Zmenit_firmu(firma.ID, [&](Tfirma& f) { f = firma; }))
        r.Pridat_firmu(std::make_shared<Tfirma>(firma));
}

Result<const Tpokladni_doklad*> Sklad_dokladu::Vystavit_pokladni_doklad(
    const Tfaktura& faktura,
    const std::function<Result<std::unique_ptr<Tpokladni_doklad>>(const Registr&, const Tfaktura&)>& vystavit)
{
    const Kontext_uloziste c = ctx();
    auto doklad = vystavit(c.registr, faktura);
    if (!doklad)
        return fail(doklad.error());
    std::unique_ptr<Tpokladni_doklad> d = std::move(doklad).value();
    const Tpokladni_doklad_smer smer = d->smer;
    const QString cislo = d->cislo;
    Zmena_dokladu z;
    z.Ulozit_pokladni_doklad(std::move(d));
    // A default DateTime is enough here: the time in Provest stamps only deletion records and log
    // lines, and a single saved receipt makes none.
    if (Result<void> ok = Provest(std::move(z), DateTime()); !ok)
        return fail(ok.error());
    // The registry's record is found by the direction and number copied before the receipt was
    // moved.
    return c.registr.Najit_pokladni_doklad(smer, cislo);
}

} // namespace zel
