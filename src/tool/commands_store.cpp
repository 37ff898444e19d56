// Store commands: numbering, the own companies, invoices, the check of every
// data file, and the demo company.

#include "core/format.h"
#include "core/numbering.h"
#include "core/pricing.h"
#include "store/cash_receipt_file.h"
#include "store/company_file.h"
#include "store/company_load.h"
#include "store/company_settings.h"
#include "store/demo_data.h"
#include "store/file_read.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "store/reference_data.h"
#include "store/xml_tree.h"
#include "tool/options.h"
#include "tool/tool.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>

namespace zel::tool {

namespace {

std::optional<Tsmer> direction(const QString& text)
{
    return Smer_z_nazvu(text);
}

// An empty date-time gives an empty text; any other gives its calendar day as YYYY-MM-DD.
QString date(DateTime d)
{
    return d.isEmpty() ? QString() : d.toQDate().toString(Qt::ISODate);
}

Answer nextNumber(Context& c)
{
    const Options o = Options::parse(c.args, {"company", "type", "direction", "date"});
    if (!o.error.isEmpty() || !o.get("company") || !o.get("type") || !o.get("direction") || !o.get("date"))
        return Answer::failure(usage, o.error.isEmpty()
                                          ? QStringLiteral("--company, --type, --direction and --date are needed")
                                          : o.error);
    const auto typ = Typ_dokladu_z_nazvu(*o.get("type"));
    const auto smer = direction(*o.get("direction"));
    const QDate d = QDate::fromString(*o.get("date"), Qt::ISODate);
    // The three parsed values are checked together, so the message does not say which of them was
    // refused.
    if (!typ || !smer || !d.isValid())
        return Answer::failure(bad_input, QStringLiteral("unknown type, direction or date"));
    auto l = c.open_company(*o.get("company"));
    if (!l)
        return Answer::failure(bad_input, l.error());
    // The number format comes from the company's settings for that type; Nove_cislo builds the
    // next number for the date in that format, and both go back in the answer.
    const QString format = Format_cisla_typu((*l)->firma->nastaveni.nastaveni, *typ);
    const auto number = Nove_cislo((*l)->registr, *typ, *smer, format, d);
    if (!number)
        return Answer::failure(bad_input, number.error());
    return Answer::success({{"number", *number}, {"format", format}});
}

Answer companyList(Context& c)
{
    // Loads the program without opening any company; each own company is listed with its ID and
    // name.
    const auto app = c.open_program();
    if (!app)
        return Answer::failure(bad_input, app.error());
    QJsonArray list;
    for (const auto& f : (*app)->registr.moje_firmy())
        list.append(QJsonObject{{"id", f.ID()}, {"name", f.nazev}});
    return Answer::success({{"companies", list}});
}

// Builds the JSON of one document: the VAT groups of a recapitulation made with the pdf purpose,
// the items, and every amount as a toFixed4 text.
QJsonObject invoiceJson(const Tfaktura& f, const Registr& r)
{
    const Rekapitulace recap = Rekapitulace_dokladu(f, r, Ucel_rekapitulace::pdf);
    QJsonArray groups;
    for (const auto& g : recap.skupiny)
        groups.append(QJsonObject{{"rate", g.procenta.toFixed4()},
                                  {"base", g.castky.zaklad.toFixed4()},
                                  {"vat", g.castky.DPH.toFixed4()},
                                  {"price", g.castky.cena.toFixed4()}});
    QJsonArray items;
    for (const auto& p : f.polozky)
        items.append(QJsonObject{{"description", p.popis},
                                 {"quantity", Cislo_na_text_s_teckou(p.pocet)},
                                 {"unit", p.jednotka},
                                 {"price", p.cena.toFixed4()},
                                 {"vat_rate", p.DPH.toFixed4()},
                                 {"price_type", Externi_nazev(p.typ_ceny)},
                                 {"item_type", Externi_nazev(p.typ_polozky)}});
    // A missing currency is answered as CZK and a missing partner as an empty ID; paid is the paid
    // amount as text when the document counts as paid and false otherwise, so a reader must handle
    // two JSON types.
    return QJsonObject{
        {"number", f.cislo},
        {"type", Externi_nazev(f.typ)},
        {"direction", Externi_nazev(f.smer)},
        {"currency", f.mena ? f.mena->kod : QStringLiteral("CZK")},
        {"vat", recap.s_DPH},
        {"issued", date(f.datum_vystaveni)},
        {"due", date(f.datum_splatnosti)},
        {"partner", f.partner ? f.partner->ID : QString()},
        {"recapitulation", groups},
        {"price", Cena_dokladu(f, r).toFixed4()},
        {"rounding", recap.zaokrouhleni.toFixed4()},
        {"total", recap.celkem.toFixed4()},
        {"paid", f.zaplacena.Je_zaplacena() ? QJsonValue(f.zaplacena_castka.toFixed4()) : QJsonValue(false)},
        {"items", items}};
}

// Why the file of that number (when there is one) does not load; none when
// there is no such file or it reads.
std::optional<QString> unreadableInvoice(Kontext_aplikace& app, Tsmer smer, const QString& number)
{
    const Kontext_uloziste ctx = app.Uloziste();
    const QFileInfo file(Cesta_faktury(ctx, smer, number));
    // A dangling symbolic link is not seen by exists() but is by isSymLink(), so it still counts
    // as a file and the read below says why it fails.
    if (!file.exists() && !file.isSymLink())
        return std::nullopt;
    const auto content = Precist_soubor(file.filePath());
    if (!content)
        return content.error();
    // A file that fails to load leaves the registry as it was.
    const auto read = Nacist_fakturu_z_bajtu(content->bajty, smer, content->datum, app.registr);
    // The reader's error is the reason given back; a file that loads gives none.
    if (!read)
        return read.error();
    return std::nullopt;
}

Answer invoiceShow(Context& c)
{
    const Options o = Options::parse(c.args, {"company", "direction", "number"});
    if (!o.error.isEmpty() || !o.get("company") || !o.get("direction") || !o.get("number"))
        return Answer::failure(
            usage, o.error.isEmpty() ? QStringLiteral("--company, --direction and --number are needed") : o.error);
    const auto smer = direction(*o.get("direction"));
    if (!smer)
        return Answer::failure(bad_input, QStringLiteral("unknown direction %1").arg(*o.get("direction")));
    auto l = c.open_company(*o.get("company"));
    if (!l)
        return Answer::failure(bad_input, l.error());
    // Only documents loaded into the registry are found here; the fallback below looks for a file
    // that failed to load.
    const Tfaktura* f = (*l)->registr.Najit_fakturu(*smer, *o.get("number"));
    if (!f) {
        // A file of that number that could not be loaded: say why.
        if (const auto why = unreadableInvoice(**l, *smer, *o.get("number")))
            return Answer::failure(bad_input,
                                   QStringLiteral("invoice %1 cannot be read: %2").arg(*o.get("number"), *why));
        return Answer::failure(bad_input, QStringLiteral("no invoice %1").arg(*o.get("number")));
    }
    return Answer::success(invoiceJson(*f, (*l)->registr));
}

Answer invoiceList(Context& c)
{
    const Options o = Options::parse(c.args, {"company", "direction"});
    if (!o.error.isEmpty() || !o.get("company"))
        return Answer::failure(usage, o.error.isEmpty() ? QStringLiteral("--company is needed") : o.error);
    // Without --direction, only stays empty and documents of both directions are listed.
    std::optional<Tsmer> only;
    if (o.get("direction")) {
        only = direction(*o.get("direction"));
        if (!only)
            return Answer::failure(bad_input, QStringLiteral("unknown direction %1").arg(*o.get("direction")));
    }
    auto l = c.open_company(*o.get("company"));
    if (!l)
        return Answer::failure(bad_input, l.error());
    QJsonArray list;
    for (const auto& f : (*l)->registr.faktury()) {
        if (only && f->smer != *only)
            continue;
        // total here is the amount to pay from Castka_k_uhrade, not the recapitulation total that
        // invoice show answers.
        list.append(QJsonObject{
            {"number", f->cislo},
            {"type", Externi_nazev(f->typ)},
            {"direction", Externi_nazev(f->smer)},
            {"total", Castka_k_uhrade(*f, (*l)->registr).toFixed4()},
            {"paid", f->zaplacena.Je_zaplacena() ? QJsonValue(f->zaplacena_castka.toFixed4()) : QJsonValue(false)}});
    }
    return Answer::success({{"invoices", list}});
}

// Reads every data file with its own reader; what a reader refuses is listed.
Answer check(Context& c)
{
    // Fails when the data folder does not exist; the check then reads into a fresh registry
    // holding only the reference data, not into the program's loaded data.
    const auto existing = c.existing_data();
    if (!existing)
        return Answer::failure(bad_input, existing.error());
    const QString data = *existing;
    Registr r;
    Nacist_referencni_data(r, c.program_folder);
    // What a reader would have told the user about the last file.
    Pevna_odpoved messages;
    // seen is how many messages had been recorded at the previous verdict, so a last message
    // beyond it belongs to the file just read.
    qsizetype seen = 0;
    Kontext_uloziste ctx{r, data, {}, &messages};
    int files = 0;
    QJsonArray unreadable;
    // Counts every file; a refused file is listed with its path relative to the data folder and
    // the reader's error, or, when that is empty, the last message the reader recorded for it
    // (empty when there is none).
    auto verdict = [&](const QString& path, bool ok, const QString& reason) {
        ++files;
        const QString told = messages.zpravy().size() > seen ? messages.zpravy().last().text_zpravy : QString();
        seen = messages.zpravy().size();
        if (!ok)
            unreadable.append(
                QJsonObject{{"file", QDir(data).relativeFilePath(path)}, {"reason", reason.isEmpty() ? told : reason}});
    };
    // The shared partners are read first and the known companies are loaded after them, before any
    // own company is read.
    const QDir partners(data + QStringLiteral("partners"));
    for (const QString& name : Soubory_ke_cteni(partners.path(), QStringLiteral("*.xml"))) {
        auto company = Nacist_firmu_ze_souboru(ctx, partners.filePath(name));
        verdict(partners.filePath(name), company.ok(), company.ok() ? QString() : company.error());
    }
    Nacist_zname_firmy(ctx);
    const QDir companies(data + QStringLiteral("my companies"));
    for (const QString& id : companies.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // slozka_firmy is switched for each own company, so the partner, invoice and receipt
        // folders below resolve inside that company's folder.
        ctx.slozka_firmy = Slozka_moji_firmy(data, id);
        const QString own = ctx.slozka_firmy + QStringLiteral("my_company.xml");
        auto company = Nacist_firmu_ze_souboru(ctx, own);
        verdict(own, company.ok(), company.ok() ? QString() : company.error());
        // The documents and partners of the previous company are cleared, so each company's files
        // are read together with only its own partners.
        r.Vycistit_doklady_a_partnery();
        const QDir pdir(ctx.slozka_firmy + QStringLiteral("partners"));
        for (const QString& name : Soubory_ke_cteni(pdir.path(), QStringLiteral("*.xml"))) {
            auto partner = Nacist_partnera_ze_souboru(ctx, pdir.filePath(name));
            // The partner reader gives only null, with no reason, so the file is read again:
            // readable bytes are reported as a partner without a readable company, and otherwise
            // the read error is the reason.
            const bool ok = partner != nullptr;
            QString reason;
            if (!ok) {
                const auto content = Precist_soubor(pdir.filePath(name));
                reason = content ? QStringLiteral("partner without a readable company") : content.error();
            }
            verdict(pdir.filePath(name), ok, reason);
            // Each accepted partner is added to the registry, so the documents read next for this
            // company can refer to it.
            if (partner)
                r.Pridat_partnera(std::move(partner));
        }
        // Invoices of both directions are read, each from its own folder, taking only files named
        // faktura_*.xml.
        for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
            const QDir idir(Slozka_faktur(ctx, smer));
            for (const QString& name : Soubory_ke_cteni(idir.path(), QStringLiteral("faktura_*.xml"))) {
                auto invoice = Nacist_fakturu_ze_souboru(ctx, smer, name);
                verdict(idir.filePath(name), invoice.ok(), invoice.ok() ? QString() : invoice.error());
            }
        }
        for (auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy}) {
            const QDir rdir(Slozka_pokladnich_dokladu(ctx, smer));
            for (const QString& name : Soubory_ke_cteni(rdir.path(), QStringLiteral("*.xml"))) {
                auto receipt = Nacist_pokladni_doklad_ze_souboru(ctx, smer, name);
                verdict(rdir.filePath(name), receipt.ok(), receipt.ok() ? QString() : receipt.error());
            }
        }
    }
    // When any file was refused, the answer still carries the counts and the list, but its code
    // becomes findings and its error gives the totals, for example 2 of 40 files cannot be read.
    Answer a = Answer::success({{"files", files}, {"unreadable", unreadable}});
    if (!unreadable.isEmpty()) {
        a.code = findings;
        a.error = QStringLiteral("%1 of %2 files cannot be read").arg(unreadable.size()).arg(files);
    }
    return a;
}

Answer demo(Context& c)
{
    const Options o = Options::parse(c.args, {"company", "invoices", "partners", "seed"});
    if (!o.error.isEmpty() || !o.get("company") || !o.get("invoices") || !o.get("partners"))
        return Answer::failure(
            usage, o.error.isEmpty() ? QStringLiteral("--company, --invoices and --partners are needed") : o.error);
    const QString id = *o.get("company");
    bool okInvoices = false, okPartners = false, okSeed = true;
    Parametry_dema p;
    p.faktury = o.get("invoices")->toInt(&okInvoices);
    p.partneri = o.get("partners")->toInt(&okPartners);
    if (o.get("seed"))
        p.seed = o.get("seed")->toUInt(&okSeed);
    // The company must be CZ followed by an IČ of eight characters that Je_platne_IC accepts;
    // invoices must be 0 to 1000000, at least one partner is needed, and a seed, when given, must
    // read as an unsigned number.
    if (!id.startsWith(QLatin1String("CZ")) || id.size() != 10 || !Je_platne_IC(id.mid(2)) || !okInvoices || !okPartners
        || !okSeed || p.faktury < 0 || p.partneri < 1 || p.faktury > 1000000)
        return Answer::failure(bad_input,
                               QStringLiteral("the company is CZ and an IČ (eight digits, the last a valid "
                                              "check digit); counts are whole numbers, at least one partner"));
    p.IC = id.mid(2);
    p.dnes = QDate::currentDate();
    Registr r;
    Nacist_referencni_data(r, c.program_folder);
    // A fresh registry with the reference data; the demo is written into the data folder, and the
    // answer reports ctx.slozka_firmy as it stands after writing.
    Kontext_uloziste ctx{r, c.data(), {}};
    auto own = Zapsat_demo(ctx, p);
    if (!own)
        return Answer::failure(bad_input, own.error());
    // The counts are taken from the registry that Zapsat_demo filled in.
    return Answer::success({{"company", id},
                            {"folder", ctx.slozka_firmy},
                            {"invoices", static_cast<int>(r.faktury().size())},
                            {"partners", static_cast<int>(r.partneri().size())},
                            {"cash_receipts", static_cast<int>(r.pokladni_doklady().size())}});
}

} // namespace

void add_store_commands(std::vector<CommandEntry>& out)
{
    out.push_back(
        {"next-number", "next-number --company ID --type TYPE --direction DIRECTION --date YYYY-MM-DD", nextNumber});
    // Three of the command names are two words long: company list, invoice show and invoice list.
    out.push_back({"company list", "company list", companyList});
    out.push_back({"invoice show", "invoice show --company ID --direction DIRECTION --number N", invoiceShow});
    out.push_back({"invoice list", "invoice list --company ID [--direction DIRECTION]", invoiceList});
    out.push_back({"check", "check", check});
    out.push_back({"demo", "demo --company ID --invoices N --partners M [--seed S]", demo});
}

} // namespace zel::tool
