// Deletion logs and company identifiers. A log line is the deletion time and
// the key; logs are appended to by rewriting them whole, so a crash never
// leaves half a line that the next load would misread.

#include "store/deletions.h"

#include "core/format.h"
#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/file_read.h"
#include "store/store_context.h"
#include "store/text_file.h"

#include <QFileInfo>

namespace zel {

// readLog reads the time back only from the first 19 characters and expects ';' at index 19. The
// ISO time text must therefore be exactly 19 characters long.
QString Radek_smazani(DateTime kdy, const QString& klic)
{
    return Cas_na_text_ISO(kdy) + u';' + klic;
}

Result<void> Pripsat_radek_smazani(const QString& koren, const QString& soubor, const QString& radek)
{
    QByteArray content;
    // A dangling symlink is not "existing" to QFileInfo::exists, but isSymLink still sends it
    // through the read. Its failure then gives an error instead of a new file replacing the link.
    if (QFileInfo(soubor).exists() || QFileInfo(soubor).isSymLink()) {
        auto existing = Precist_soubor(soubor);
        if (!existing)
            return fail(QStringLiteral("Záznam o smazání nelze zapsat do %1: %2").arg(soubor, existing.error()));
        content = std::move(existing.value().bajty);
        // A last line without a newline gets CRLF first, so the new record starts a line of its
        // own.
        if (!content.isEmpty() && !content.endsWith('\n'))
            content += "\r\n";
    }
    content += radek.toUtf8() + "\r\n";
    // The whole content, old lines plus the new one, is handed to the data-file writer under root
    // koren.
    return Zapsat_datovy_soubor(koren, soubor, content);
}

QString Log_smazanych_faktur(const Kontext_uloziste& ctx, Tsmer smer)
{
    // The path is built by plain concatenation, so slozka_firmy must already end with a separator.
    return ctx.slozka_firmy + Nazev_slozky(smer) + QStringLiteral("/deleted.dat");
}

QString Log_smazanych_pokladnich_dokladu(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer)
{
    return ctx.slozka_firmy + Slovo_slozky(smer) + QStringLiteral(" cash receipts/deleted.dat");
}

QString Log_smazanych_partneru(const Kontext_uloziste& ctx)
{
    return ctx.slozka_firmy + QStringLiteral("partners/deleted.dat");
}
QString Log_smazanych_firem(const Kontext_uloziste& ctx)
{
    // Unlike the partner log, this one lies directly in the company folder.
    return ctx.slozka_firmy + QStringLiteral("deleted partners.dat");
}

namespace {

// Calls add(time, key) for every well-formed line of a log, in file order.
template <typename Add> void readLog(const QString& path, Add add)
{
    for (const QString& line : Precist_radky(path)) {
        if (line.size() < 20 || line[19] != u';')
            continue; // not a log line: skipped rather than misread
        // Only the first 19 characters are parsed as the time. A line whose time cannot be parsed
        // is skipped.
        const DateTime when = Text_na_cas(line.left(19));
        if (when.isEmpty())
            continue;
        // The key is everything after the ';', and may be empty. Milliseconds are dropped from the
        // time.
        add(Bez_milisekund(when), line.mid(20));
    }
}

} // namespace

// The logs are read in a fixed order: outgoing and incoming invoices, income and expense cash
// receipts, partners, companies. The four lists are then handed to the registry in one call,
// replacing its earlier lists.
void Nacist_smazane(const Kontext_uloziste& ctx)
{
    std::vector<Tsmazana_faktura> faktury;
    std::vector<Tsmazany_pokladni_doklad> doklady;
    std::vector<Tsmazany_partner> partneri;
    std::vector<Tsmazana_firma> firmy;
    for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi})
        readLog(Log_smazanych_faktur(ctx, smer), [&](DateTime when, const QString& key) {
            faktury.push_back({smer, key, when});
        });
    for (Tpokladni_doklad_smer smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy})
        readLog(Log_smazanych_pokladnich_dokladu(ctx, smer), [&](DateTime when, const QString& key) {
            doklady.push_back({smer, key, when});
        });
    readLog(Log_smazanych_partneru(ctx), [&](DateTime when, const QString& key) { partneri.push_back({key, when}); });
    readLog(Log_smazanych_firem(ctx), [&](DateTime when, const QString& key) { firmy.push_back({key, when}); });
    ctx.registr.Nastavit_smazane(std::move(faktury), std::move(partneri), std::move(firmy), std::move(doklady));
}

// Each level adds address parts. For "Král stavby" with country "Česká republika", PSC "110 00",
// town "Praha", street "Dlouhá" and house number "12": level 1 gives "Král stavby, Praha", level 3
// gives "Král stavby, 110 00 Praha, Dlouhá 12", and level 4 adds ", Česká republika" after the
// name.
QString Text_ID_firmy(const Tfirma& f, int uroven)
{
    QString text = f.nazev;
    if (uroven >= 4)
        text += QStringLiteral(", ") + f.zeme;
    // With a PSC, levels 3 and up write "PSC town". Without one they fall back to the town alone,
    // as at level 1.
    if (uroven >= 3 && !f.PSC.isEmpty()) {
        text += QStringLiteral(", ") + f.PSC;
        if (!f.obec.isEmpty())
            text += u' ' + f.obec;
    } else if (uroven >= 1 && !f.obec.isEmpty()) {
        text += QStringLiteral(", ") + f.obec;
    }
    if (uroven >= 2) {
        QString street = f.ulice;
        if (!f.cislo_domovni.isEmpty())
            street += street.isEmpty() ? f.cislo_domovni : u' ' + f.cislo_domovni;
        if (!street.isEmpty())
            text += QStringLiteral(", ") + street;
    }
    return text;
}

QString Ocistit_nazev_souboru(const QString& text)
{
    QString t = text.trimmed();
    for (QChar& c : t) {
        switch (c.unicode()) {
        case u'<':
        case u'>':
        case u':':
        case u'/':
        case u'\\':
        case u'|':
        case u'?':
        case u'*':
        case u'"':
            c = u'-';
            break;
        default:
            break;
        }
    }
    t.replace(QStringLiteral("--"), QStringLiteral("-"));
    // Leading and trailing dashes are cut. For example, "<Firma>" becomes "-Firma-" and then
    // "Firma".
    qsizetype first = 0;
    while (first < t.size() && t[first] == u'-')
        ++first;
    qsizetype last = t.size() - 1;
    while (last >= 0 && t[last] == u'-')
        --last;
    // first >= last means at most one character is left between the dashes. "A" and "-" both give
    // an empty text.
    if (first >= last)
        return {};
    return t.mid(first, last - first + 1);
}

QString Identifikator_z_textu(const QString& text)
{
    const QString cleaned = Ocistit_nazev_souboru(text);
    if (!cleaned.isEmpty())
        return cleaned;
    // A one-character name still names its file; a name of nothing but
    // separators gets a word instead of an empty file name.
    QString single = text.trimmed();
    single.remove(u'-');
    // The character counts as usable when its doubled form survives cleaning. "X" gives "XX" and
    // is kept; "?" gives "--", which cleans to nothing.
    if (single.size() == 1 && Ocistit_nazev_souboru(single + single).size() == 2)
        return single;
    // Fallback word for names that clean to nothing.
    return QStringLiteral("firma");
}

void Vyradit_ze_smazanych(Registr& registr, Tsmer smer, const QString& cislo)
{
    auto smazane = registr.smazane_faktury();
    // Works on a copy of the list. When no entry matches direction and number, the registry is
    // left untouched.
    if (std::erase_if(smazane, [&](const Tsmazana_faktura& s) { return s.smer == smer && s.cislo == cislo; }) == 0)
        return;
    // The other three lists are passed back as they are, because Nastavit_smazane replaces all
    // four.
    registr.Nastavit_smazane(std::move(smazane), registr.smazani_partneri(), registr.smazane_firmy(),
                             registr.smazane_pokladni_doklady());
}

const Tpartner* Najit_partnera_firmy(const Registr& registr, const QString& ID_firmy)
{
    // IDs are compared after toLower, so case does not matter. Partners without a company are
    // skipped, and the first match wins.
    const QString key = ID_firmy.toLower();
    for (const Tpartner* p : registr.partneri())
        if (p->firma && p->firma->ID.toLower() == key)
            return p;
    return nullptr;
}

const Tsmazany_partner* Najit_smazaneho_partnera(const Registr& registr, const QString& ID)
{
    // Case-insensitive like Najit_partnera_firmy. The pointer points into the registry's
    // deleted-partner list.
    const QString key = ID.toLower();
    for (const auto& s : registr.smazani_partneri())
        if (s.ID.toLower() == key)
            return &s;
    return nullptr;
}

} // namespace zel
