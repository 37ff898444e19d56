/*
 * Converts the sync service's four JSON messages (check answer, upload document, download request,
 * download answer) to and from their in-memory structs. Writers emit members through Zapis_JSON in
 * a fixed order, and readers parse with Precist_objekt_JSON and return the first error they meet,
 * naming the record where they can. The four record kinds share key helpers: invoices and cash
 * documents are keyed by a direction and "cislo", companies and partners by "ID" alone. Member
 * names per kind come from recordsName and deletionsName, and every reader walks the kinds in
 * kDruhy order.
 */
#include "sync/documents.h"

#include "sync/json_text.h"
#include "sync/values.h"

#include <QJsonArray>

namespace zel {

namespace {

// Only invoices and cash documents carry a direction besides their key; companies and partners
// have just an ID.
bool isDocument(Druh_zaznamu druh)
{
    return druh == Druh_zaznamu::faktura || druh == Druh_zaznamu::pokladni_doklad;
}

const char* keyName(Druh_zaznamu druh)
{
    return isDocument(druh) ? "cislo" : "ID";
}

// The deletion mark of the check answer: "smazana" for invoices, "smazan" for the others.
const char* deletedName(Druh_zaznamu druh)
{
    return druh == Druh_zaznamu::faktura ? "smazana" : "smazan";
}

// For a document the direction comes first, so an invoice key gives "smer" then "cislo"; a company
// or partner key gives only "ID", and its smer is not written at all.
void writeKey(Zapis_JSON& z, Druh_zaznamu druh, const Klic_zaznamu& k)
{
    if (isDocument(druh)) {
        z.Nazev(QStringLiteral("smer"));
        z.Text(k.smer);
    }
    z.Nazev(QLatin1String(keyName(druh)));
    z.Text(k.klic);
}

// A missing or empty key fails before the direction is looked at. For companies and partners smer
// is never read, so Je_smer_zaznamu is asked about an empty direction for them.
Result<Klic_zaznamu> readKey(Druh_zaznamu druh, const QJsonObject& o)
{
    Klic_zaznamu k;
    k.klic = Text_clenu(o, QLatin1String(keyName(druh)));
    if (isDocument(druh))
        k.smer = Text_clenu(o, QStringLiteral("smer"));
    if (k.klic.isEmpty())
        return fail(QStringLiteral("%1 bez klíče.").arg(Nazev_druhu(druh)));
    if (!Je_smer_zaznamu(druh, k.smer))
        return fail(QStringLiteral("%1 %2: neplatný směr \"%3\".").arg(Nazev_druhu(druh), k.klic, k.smer));
    return k;
}

// A date-time member: none when it is missing or null ("" then), an error
// when it holds no valid date-time.
Result<QString> readTime(const QJsonObject& o, const QString& name, const QString& who, bool required)
{
    // A required member that is missing or null fails here; an optional one gives an empty string
    // instead of an error.
    if (Je_prazdny_clen(o, name)) {
        if (required)
            return fail(QStringLiteral("%1: chybí \"%2\".").arg(who, name));
        return QString();
    }
    const QString text = Text_clenu(o, name);
    // Only optional members may be an empty string; for a required one "" is passed on to
    // Normalizovany_cas to judge.
    if (text.isEmpty() && !required)
        return QString();
    // The caller gets the normalized form of the time, not the text as it arrived.
    const auto cas = Normalizovany_cas(text);
    if (!cas)
        return fail(QStringLiteral("%1: \"%2\" není platné datum a čas.").arg(who, name));
    return *cas;
}

// An absent or null member gives an empty array, so any list may be left out. Every element is
// checked to be an object, so the callers' toObject() calls never meet anything else.
Result<QJsonArray> readArray(const QJsonObject& o, const char* name)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined() || v.isNull())
        return QJsonArray();
    if (!v.isArray())
        return fail(QStringLiteral("Člen \"%1\" není pole.").arg(QLatin1String(name)));
    for (const QJsonValue& prvek : v.toArray())
        if (!prvek.isObject())
            return fail(QStringLiteral("Pole \"%1\" obsahuje něco jiného než objekty.").arg(QLatin1String(name)));
    return v.toArray();
}

// The order in which the readers and Zapsat_dokument_nahrani visit the kinds; the check answer
// writer uses its own order.
constexpr Druh_zaznamu kDruhy[] = {Druh_zaznamu::faktura, Druh_zaznamu::pokladni_doklad, Druh_zaznamu::firma,
                                   Druh_zaznamu::partner};

const char* recordsName(Druh_zaznamu druh)
{
    switch (druh) {
    case Druh_zaznamu::faktura:
        return "faktury";
    case Druh_zaznamu::pokladni_doklad:
        return "pokladni_doklady";
    case Druh_zaznamu::firma:
        return "firmy";
    case Druh_zaznamu::partner:
        return "partneri";
    }
    // Reached only for a value outside the four kinds.
    return "";
}

// Member names of the deleted-record lists in the upload document, one per kind.
const char* deletionsName(Druh_zaznamu druh)
{
    switch (druh) {
    case Druh_zaznamu::faktura:
        return "smazane_faktury";
    case Druh_zaznamu::pokladni_doklad:
        return "smazane_pokladni_doklady";
    case Druh_zaznamu::firma:
        return "smazane_firmy";
    case Druh_zaznamu::partner:
        return "smazani_partneri";
    }
    return "";
}

// A missing or empty "tykani" leaves the default in n; any other text must parse as a boolean.
// "datum" is required and must be a valid date-time.
Result<Nastaveni_uctu_JSON> readAccountSettings(const QJsonObject& o, const QString& who)
{
    Nastaveni_uctu_JSON n;
    const QString tykani = Text_clenu(o, QStringLiteral("tykani"));
    if (!tykani.isEmpty()) {
        const auto b = Precist_logickou_hodnotu(tykani);
        if (!b)
            return fail(QStringLiteral("%1: \"tykani\" není logická hodnota.").arg(who));
        n.tykani = *b;
    }
    const Result<QString> datum = readTime(o, QStringLiteral("datum"), who, true);
    if (!datum)
        return fail(datum.error());
    n.datum = *datum;
    return n;
}

// Both members are written every time, so the readers' required "datum" is present whenever
// n.datum holds a time.
void writeAccountSettings(Zapis_JSON& z, const Nastaveni_uctu_JSON& n)
{
    z.Zacit_objekt();
    z.Nazev(QStringLiteral("tykani"));
    z.Text(Zapsat_logickou_hodnotu(n.tykani));
    z.Nazev(QStringLiteral("datum"));
    z.Text(n.datum);
    z.Ukoncit_objekt();
}

} // namespace

// --- Check answer -------------------------------------------------------

QByteArray Zapsat_odpoved_kontroly(const Odpoved_kontroly& odpoved)
{
    // All four arrays are written even when empty, in the order faktury, firmy, partneri,
    // pokladni_doklady. Each entry holds the key, "datum", "datum_synchronizace" and the kind's
    // own deletion mark.
    Zapis_JSON z;
    z.Zacit_objekt();
    const std::pair<Druh_zaznamu, const std::vector<Stav_zaznamu>*> seznamy[] = {
        {Druh_zaznamu::faktura, &odpoved.faktury},
        {Druh_zaznamu::firma, &odpoved.firmy},
        {Druh_zaznamu::partner, &odpoved.partneri},
        {Druh_zaznamu::pokladni_doklad, &odpoved.pokladni_doklady}};
    for (const auto& [druh, seznam] : seznamy) {
        z.Nazev(QLatin1String(recordsName(druh)));
        z.Zacit_pole();
        for (const Stav_zaznamu& s : *seznam) {
            z.Zacit_objekt();
            writeKey(z, druh, s.klic);
            z.Nazev(QStringLiteral("datum"));
            z.Text(s.datum);
            z.Nazev(QStringLiteral("datum_synchronizace"));
            z.Cas_nebo_null(s.datum_synchronizace);
            z.Nazev(QLatin1String(deletedName(druh)));
            z.Cas_nebo_null(s.smazan);
            z.Ukoncit_objekt();
        }
        z.Ukoncit_pole();
    }
    const Stav_nastaveni& n = odpoved.nastaveni;
    z.Nazev(QStringLiteral("nastaveni"));
    z.Zacit_objekt();
    // Settings "datum" is written only when set; Cist_odpoved_kontroly reads a missing "datum"
    // back as none, so the distinction survives a round trip.
    if (n.datum) {
        z.Nazev(QStringLiteral("datum"));
        z.Cas_nebo_null(*n.datum);
    }
    z.Nazev(QStringLiteral("datum_synchronizace"));
    z.Cas_nebo_null(n.datum_synchronizace);
    z.Nazev(QStringLiteral("logo"));
    z.Cas_nebo_null(n.logo);
    z.Nazev(QStringLiteral("smazat_logo"));
    z.Text(Zapsat_logickou_hodnotu(n.smazat_logo));
    z.Nazev(QStringLiteral("podpis"));
    z.Cas_nebo_null(n.podpis);
    z.Nazev(QStringLiteral("smazat_podpis"));
    z.Text(Zapsat_logickou_hodnotu(n.smazat_podpis));
    z.Ukoncit_objekt();
    const Stav_nastaveni_uctu& u = odpoved.nastaveni_uctu;
    z.Nazev(QStringLiteral("nastaveni_uctu"));
    z.Zacit_objekt();
    // Account "datum" is left out when unset; the reader then ignores the whole object, including
    // "datum_synchronizace".
    if (u.datum) {
        z.Nazev(QStringLiteral("datum"));
        z.Cas_nebo_null(*u.datum);
    }
    z.Nazev(QStringLiteral("datum_synchronizace"));
    z.Cas_nebo_null(u.datum_synchronizace);
    z.Ukoncit_objekt();
    z.Ukoncit_objekt();
    return z.Vzit();
}

Result<Odpoved_kontroly> Cist_odpoved_kontroly(const QByteArray& text)
{
    // Fewer than two bytes cannot hold even "{}", so an empty or truncated reply is reported as no
    // answer rather than as a JSON error.
    if (text.size() < 2)
        return fail(QStringLiteral("Služba neodpověděla."));
    const Result<QJsonObject> doc = Precist_objekt_JSON(text);
    if (!doc)
        return fail(doc.error());
    Odpoved_kontroly odpoved;
    for (Druh_zaznamu druh : kDruhy) {
        const Result<QJsonArray> pole = readArray(*doc, recordsName(druh));
        if (!pole)
            return fail(pole.error());
        // Picks the list for the kind; pokladni_doklad falls through to the last branch.
        std::vector<Stav_zaznamu>& cil = druh == Druh_zaznamu::faktura   ? odpoved.faktury
                                         : druh == Druh_zaznamu::firma   ? odpoved.firmy
                                         : druh == Druh_zaznamu::partner ? odpoved.partneri
                                                                         : odpoved.pokladni_doklady;
        for (const QJsonValue& v : *pole) {
            const QJsonObject o = v.toObject();
            const Result<Klic_zaznamu> klic = readKey(druh, o);
            if (!klic)
                return fail(klic.error());
            // Names the record in error messages, e.g. the kind's name, a space and the key "F12".
            const QString who = Nazev_druhu(druh) + u' ' + klic->klic;
            Stav_zaznamu s;
            s.klic = *klic;
            // All three times are read before any is checked, and the first failure in the order
            // datum, sync, deletion mark is returned.
            const Result<QString> datum = readTime(o, QStringLiteral("datum"), who, true);
            const Result<QString> sync = readTime(o, QStringLiteral("datum_synchronizace"), who, false);
            const Result<QString> smazan = readTime(o, QLatin1String(deletedName(druh)), who, false);
            for (const Result<QString>* r : {&datum, &sync, &smazan})
                if (!*r)
                    return fail(r->error());
            s.datum = *datum;
            s.datum_synchronizace = *sync;
            s.smazan = *smazan;
            cil.push_back(std::move(s));
        }
    }
    const QJsonValue nastaveni = doc->value(QStringLiteral("nastaveni"));
    if (nastaveni.isObject()) {
        const QJsonObject o = nastaveni.toObject();
        const QString who = QStringLiteral("nastavení");
        Stav_nastaveni& n = odpoved.nastaveni;
        // A settings object without "datum" means no settings date, while a present but null or
        // empty "datum" gives an empty string; the two cases stay apart.
        if (!o.contains(QStringLiteral("datum"))) {
            n.datum.reset();
        } else {
            const Result<QString> d = readTime(o, QStringLiteral("datum"), who, false);
            if (!d)
                return fail(d.error());
            n.datum = *d;
        }
        // The three times are optional; a missing or null one becomes an empty string.
        for (auto [name, cil] : {std::pair{"datum_synchronizace", &n.datum_synchronizace}, std::pair{"logo", &n.logo},
                                 std::pair{"podpis", &n.podpis}}) {
            const Result<QString> d = readTime(o, QLatin1String(name), who, false);
            if (!d)
                return fail(d.error());
            *cil = *d;
        }
        // Missing or unreadable flags count as false instead of failing the answer.
        n.smazat_logo = Precist_logickou_hodnotu(Text_clenu(o, QStringLiteral("smazat_logo"))).value_or(false);
        n.smazat_podpis = Precist_logickou_hodnotu(Text_clenu(o, QStringLiteral("smazat_podpis"))).value_or(false);
    } else {
        // Without a settings object the date is none and the other settings fields keep their
        // defaults.
        odpoved.nastaveni.datum.reset();
    }
    const QJsonValue uctu = doc->value(QStringLiteral("nastaveni_uctu"));
    // Account settings are read only when the object contains "datum"; otherwise the date is none
    // and "datum_synchronizace" keeps its default.
    if (uctu.isObject() && uctu.toObject().contains(QStringLiteral("datum"))) {
        const QJsonObject o = uctu.toObject();
        const QString who = QStringLiteral("nastavení účtu");
        // Both times are read first, and an error in "datum" is reported before one in
        // "datum_synchronizace".
        const Result<QString> d = readTime(o, QStringLiteral("datum"), who, false);
        const Result<QString> s = readTime(o, QStringLiteral("datum_synchronizace"), who, false);
        if (!d)
            return fail(d.error());
        if (!s)
            return fail(s.error());
        odpoved.nastaveni_uctu.datum = *d;
        odpoved.nastaveni_uctu.datum_synchronizace = *s;
    } else {
        odpoved.nastaveni_uctu.datum.reset();
    }
    return odpoved;
}

// --- Upload document ----------------------------------------------------

std::vector<Smazany_zaznam>& Dokument_nahrani::smazane(Druh_zaznamu druh)
{
    // The non-const accessors forward to the const ones and cast away const, so the mapping from
    // kind to member lives in one switch.
    return const_cast<std::vector<Smazany_zaznam>&>(std::as_const(*this).smazane(druh));
}

std::vector<Nahravany_zaznam>& Dokument_nahrani::zaznamy(Druh_zaznamu druh)
{
    return const_cast<std::vector<Nahravany_zaznam>&>(std::as_const(*this).zaznamy(druh));
}

const std::vector<Smazany_zaznam>& Dokument_nahrani::smazane(Druh_zaznamu druh) const
{
    switch (druh) {
    case Druh_zaznamu::faktura:
        return smazane_faktury;
    case Druh_zaznamu::pokladni_doklad:
        return smazane_pokladni_doklady;
    case Druh_zaznamu::firma:
        return smazane_firmy;
    case Druh_zaznamu::partner:
        return smazani_partneri;
    }
    // Reached only for a value outside the four kinds.
    return smazane_faktury;
}

const std::vector<Nahravany_zaznam>& Dokument_nahrani::zaznamy(Druh_zaznamu druh) const
{
    switch (druh) {
    case Druh_zaznamu::faktura:
        return faktury;
    case Druh_zaznamu::pokladni_doklad:
        return pokladni_doklady;
    case Druh_zaznamu::firma:
        return firmy;
    case Druh_zaznamu::partner:
        return partneri;
    }
    return faktury;
}

// Unlike the check answer, empty lists are left out entirely. For each kind the deletions are
// written before the records, and each record is written as its stored JSON object.
QByteArray Zapsat_dokument_nahrani(const Dokument_nahrani& d)
{
    Zapis_JSON z;
    z.Zacit_objekt();
    for (Druh_zaznamu druh : kDruhy) {
        if (!d.smazane(druh).empty()) {
            z.Nazev(QLatin1String(deletionsName(druh)));
            z.Zacit_pole();
            for (const Smazany_zaznam& s : d.smazane(druh)) {
                z.Zacit_objekt();
                writeKey(z, druh, s.klic);
                z.Nazev(QStringLiteral("datum_smazani"));
                z.Text(s.datum_smazani);
                z.Ukoncit_objekt();
            }
            z.Ukoncit_pole();
        }
        if (!d.zaznamy(druh).empty()) {
            z.Nazev(QLatin1String(recordsName(druh)));
            z.Zacit_pole();
            for (const Nahravany_zaznam& r : d.zaznamy(druh))
                z.Objekt(r.objekt);
            z.Ukoncit_pole();
        }
    }
    if (d.nastaveni) {
        z.Nazev(QStringLiteral("nastaveni"));
        z.Objekt(*d.nastaveni);
    }
    // The four top-level strings are written only when non-empty; Cist_dokument_nahrani turns a
    // missing one back into an empty string.
    for (auto [name, value] :
         {std::pair{"logo_datum", &d.logo_datum}, std::pair{"smazat_logo", &d.smazat_logo},
          std::pair{"podpis_datum", &d.podpis_datum}, std::pair{"smazat_podpis", &d.smazat_podpis}}) {
        if (!value->isEmpty()) {
            z.Nazev(QLatin1String(name));
            z.Text(*value);
        }
    }
    if (d.nastaveni_uctu) {
        z.Nazev(QStringLiteral("nastaveni_uctu"));
        writeAccountSettings(z, *d.nastaveni_uctu);
    }
    z.Ukoncit_objekt();
    QByteArray text = z.Vzit();
    // Every newline byte of the finished text becomes the two characters backslash and n; a text
    // without newlines comes back unchanged.
    text.replace('\n', "\\n");
    return text;
}

Result<Dokument_nahrani> Cist_dokument_nahrani(const QByteArray& text)
{
    const Result<QJsonObject> doc = Precist_objekt_JSON(text);
    if (!doc)
        return fail(doc.error());
    Dokument_nahrani d;
    for (Druh_zaznamu druh : kDruhy) {
        const Result<QJsonArray> smazane = readArray(*doc, deletionsName(druh));
        if (!smazane)
            return fail(smazane.error());
        for (const QJsonValue& v : *smazane) {
            const QJsonObject o = v.toObject();
            const Result<Klic_zaznamu> klic = readKey(druh, o);
            if (!klic)
                return fail(klic.error());
            // The deletion date is required, and its error names the deleted record by its key.
            const Result<QString> kdy =
                readTime(o, QStringLiteral("datum_smazani"), QStringLiteral("smazaný záznam %1").arg(klic->klic), true);
            if (!kdy)
                return fail(kdy.error());
            d.smazane(druh).push_back({*klic, *kdy});
        }
        const Result<QJsonArray> zaznamy = readArray(*doc, recordsName(druh));
        if (!zaznamy)
            return fail(zaznamy.error());
        for (const QJsonValue& v : *zaznamy) {
            const QJsonObject o = v.toObject();
            // Overit_objekt_zaznamu checks the object for its kind and gives its header; the whole
            // object is kept beside the header, to be written out again as it came.
            const Result<Hlavicka_zaznamu> h = Overit_objekt_zaznamu(druh, o);
            if (!h)
                return fail(h.error());
            d.zaznamy(druh).push_back({*h, o});
        }
    }
    const QJsonValue nastaveni = doc->value(QStringLiteral("nastaveni"));
    // Absent or null settings mean none; anything else must be an object that passes
    // Overit_objekt_nastaveni, whose returned date is kept in nastaveni_datum.
    if (!nastaveni.isUndefined() && !nastaveni.isNull()) {
        if (!nastaveni.isObject())
            return fail(QStringLiteral("Člen \"nastaveni\" není objekt."));
        const Result<QString> datum = Overit_objekt_nastaveni(nastaveni.toObject());
        if (!datum)
            return fail(datum.error());
        d.nastaveni = nastaveni.toObject();
        d.nastaveni_datum = *datum;
    }
    // All four members, the two "smazat_" flags included, are read as optional date-times; a
    // missing one becomes an empty string.
    for (auto [name, cil] :
         {std::pair{"logo_datum", &d.logo_datum}, std::pair{"smazat_logo", &d.smazat_logo},
          std::pair{"podpis_datum", &d.podpis_datum}, std::pair{"smazat_podpis", &d.smazat_podpis}}) {
        const Result<QString> cas = readTime(*doc, QLatin1String(name), QStringLiteral("dokument"), false);
        if (!cas)
            return fail(cas.error());
        *cil = *cas;
    }
    const QJsonValue uctu = doc->value(QStringLiteral("nastaveni_uctu"));
    // Absent or null account settings mean none; otherwise readAccountSettings requires "datum"
    // and a boolean "tykani" when that is given.
    if (!uctu.isUndefined() && !uctu.isNull()) {
        if (!uctu.isObject())
            return fail(QStringLiteral("Člen \"nastaveni_uctu\" není objekt."));
        const Result<Nastaveni_uctu_JSON> n = readAccountSettings(uctu.toObject(), QStringLiteral("nastavení účtu"));
        if (!n)
            return fail(n.error());
        d.nastaveni_uctu = *n;
    }
    return d;
}

// --- Download request -----------------------------------------------------

QByteArray Zapsat_pozadavek_stazeni(const Pozadavek_stazeni& p)
{
    // Document keys are written with direction and number; companies and partners as objects
    // holding only "ID". Empty lists are left out.
    Zapis_JSON z;
    z.Zacit_objekt();
    const std::pair<Druh_zaznamu, const std::vector<Klic_zaznamu>*> doklady[] = {
        {Druh_zaznamu::faktura, &p.faktury}, {Druh_zaznamu::pokladni_doklad, &p.pokladni_doklady}};
    for (const auto& [druh, seznam] : doklady) {
        if (seznam->empty())
            continue;
        z.Nazev(QLatin1String(recordsName(druh)));
        z.Zacit_pole();
        for (const Klic_zaznamu& k : *seznam) {
            z.Zacit_objekt();
            writeKey(z, druh, k);
            z.Ukoncit_objekt();
        }
        z.Ukoncit_pole();
    }
    const std::pair<const char*, const std::vector<QString>*> ostatni[] = {{"firmy", &p.firmy},
                                                                           {"partneri", &p.partneri}};
    for (const auto& [name, seznam] : ostatni) {
        if (seznam->empty())
            continue;
        z.Nazev(QLatin1String(name));
        z.Zacit_pole();
        for (const QString& id : *seznam) {
            z.Zacit_objekt();
            z.Nazev(QStringLiteral("ID"));
            z.Text(id);
            z.Ukoncit_objekt();
        }
        z.Ukoncit_pole();
    }
    if (p.nastaveni) {
        z.Nazev(QStringLiteral("nastaveni"));
        // Settings are requested with an empty object; the reader only checks that the member is
        // an object.
        z.Surovy("{}");
    }
    if (p.nastaveni_uctu) {
        z.Nazev(QStringLiteral("nastaveni_uctu"));
        z.Surovy("{}");
    }
    z.Ukoncit_objekt();
    return z.Vzit();
}

Result<Pozadavek_stazeni> Cist_pozadavek_stazeni(const QByteArray& text)
{
    const Result<QJsonObject> doc = Precist_objekt_JSON(text);
    if (!doc)
        return fail(doc.error());
    Pozadavek_stazeni p;
    for (Druh_zaznamu druh : kDruhy) {
        const Result<QJsonArray> pole = readArray(*doc, recordsName(druh));
        if (!pole)
            return fail(pole.error());
        for (const QJsonValue& v : *pole) {
            // Every entry must carry a valid key for its kind; for companies and partners only the
            // key text is kept.
            const Result<Klic_zaznamu> klic = readKey(druh, v.toObject());
            if (!klic)
                return fail(klic.error());
            switch (druh) {
            case Druh_zaznamu::faktura:
                p.faktury.push_back(*klic);
                break;
            case Druh_zaznamu::pokladni_doklad:
                p.pokladni_doklady.push_back(*klic);
                break;
            case Druh_zaznamu::firma:
                p.firmy.push_back(klic->klic);
                break;
            case Druh_zaznamu::partner:
                p.partneri.push_back(klic->klic);
                break;
            }
        }
    }
    // Any object, even one with members, counts as a request, while a missing member or any other
    // value does not.
    p.nastaveni = doc->value(QStringLiteral("nastaveni")).isObject();
    p.nastaveni_uctu = doc->value(QStringLiteral("nastaveni_uctu")).isObject();
    return p;
}

// --- Download answer ------------------------------------------------------

QByteArray Zapsat_odpoved_stazeni(const Texty_odpovedi_stazeni& o)
{
    Zapis_JSON z;
    z.Zacit_objekt();
    // All four arrays are always written, companies first. Each element and the settings are
    // already serialized JSON and go into the output unchanged.
    const std::pair<const char*, const std::vector<QByteArray>*> seznamy[] = {
        {"firmy", &o.firmy},
        {"partneri", &o.partneri},
        {"faktury", &o.faktury},
        {"pokladni_doklady", &o.pokladni_doklady}};
    for (const auto& [name, seznam] : seznamy) {
        z.Nazev(QLatin1String(name));
        z.Zacit_pole();
        for (const QByteArray& objekt : *seznam)
            z.Surovy(objekt);
        z.Ukoncit_pole();
    }
    if (o.nastaveni) {
        z.Nazev(QStringLiteral("nastaveni"));
        z.Surovy(*o.nastaveni);
    }
    if (o.nastaveni_uctu) {
        z.Nazev(QStringLiteral("nastaveni_uctu"));
        writeAccountSettings(z, *o.nastaveni_uctu);
    }
    z.Ukoncit_objekt();
    return z.Vzit();
}

Result<Odpoved_stazeni> Cist_odpoved_stazeni(const QByteArray& text)
{
    const Result<QJsonObject> doc = Precist_objekt_JSON(text);
    if (!doc)
        return fail(doc.error());
    Odpoved_stazeni o;
    const std::pair<const char*, std::vector<QJsonObject>*> seznamy[] = {{"firmy", &o.firmy},
                                                                         {"partneri", &o.partneri},
                                                                         {"faktury", &o.faktury},
                                                                         {"pokladni_doklady", &o.pokladni_doklady}};
    for (const auto& [name, cil] : seznamy) {
        const Result<QJsonArray> pole = readArray(*doc, name);
        if (!pole)
            return fail(pole.error());
        // Entries are taken as they are, beyond the check that each one is an object.
        for (const QJsonValue& v : *pole)
            cil->push_back(v.toObject());
    }
    const QJsonValue nastaveni = doc->value(QStringLiteral("nastaveni"));
    // A settings member that is not an object is ignored, while account settings are checked by
    // readAccountSettings and fail the whole answer when invalid.
    if (nastaveni.isObject())
        o.nastaveni = nastaveni.toObject();
    const QJsonValue uctu = doc->value(QStringLiteral("nastaveni_uctu"));
    if (uctu.isObject()) {
        const Result<Nastaveni_uctu_JSON> n = readAccountSettings(uctu.toObject(), QStringLiteral("nastavení účtu"));
        if (!n)
            return fail(n.error());
        o.nastaveni_uctu = *n;
    }
    return o;
}

} // namespace zel
