/*
 * Checks record and settings objects before any reader uses them, stopping at the first fault with
 * a message that names the record and the member. Overit_objekt_zaznamu takes the key from "cislo"
 * and "smer" for invoices and cash receipts or from "ID" for the others, checks the direction,
 * normalises "datum", then tests the members rulesOf lists for the kind, and for partners each
 * reminder too. Overit_objekt_nastaveni does the same with its own list and always checks
 * reminders. Members are read through Text_clenu, so a value is judged by its text and a missing
 * or null member passes.
 */
#include "sync/record_objects.h"

#include "sync/values.h"

#include <QJsonArray>

#include <initializer_list>

namespace zel {

QString Nazev_druhu(Druh_zaznamu druh)
{
    switch (druh) {
    case Druh_zaznamu::faktura:
        return QStringLiteral("faktura");
    case Druh_zaznamu::pokladni_doklad:
        return QStringLiteral("pokladní doklad");
    case Druh_zaznamu::firma:
        return QStringLiteral("firma");
    case Druh_zaznamu::partner:
        return QStringLiteral("partner");
    }
    // Reached only for a value outside the four enumerators, such as an integer cast to the enum.
    return QString();
}

bool Je_smer_zaznamu(Druh_zaznamu druh, const QString& smer)
{
    switch (druh) {
    case Druh_zaznamu::faktura:
        return smer == QLatin1String("customer") || smer == QLatin1String("supplier");
    case Druh_zaznamu::pokladni_doklad:
        return smer == QLatin1String("in") || smer == QLatin1String("ex");
    default:
        // Companies and partners have no direction, so only an empty text passes for them.
        return smer.isEmpty();
    }
}

namespace {

using Names = std::initializer_list<const char*>;

// What each kind of object must hold beyond its key and "datum".
struct Rules {
    Names dates;
    Names integers;
    Names booleans;
    Names arrays; // arrays of objects
};

const Rules& rulesOf(Druh_zaznamu druh)
{
    // The four rule sets are built once, on the first call, and returned by reference; a value
    // outside the enum gets the company rules.
    static const Rules invoice{{"datum_vystaveni", "DUZP", "datum_splatnosti", "datum_odeslani", "datum_upomenuti"},
                               {"dodavatel_platce_DPH", "odberatel_platce_DPH"},
                               {"automaticky_odeslat"},
                               {"polozky", "sazby"}};
    static const Rules receipt{
        {"datum_vystaveni"}, {"moje_firma_platce_DPH", "partnerova_firma_platce_DPH"}, {}, {"sazby"}};
    static const Rules company{{}, {"platce_DPH"}, {}, {}};
    static const Rules partner{{},
                               {"doba_splatnosti"},
                               {"odchozi_doklad_pouzit_obecny", "doba_splatnosti_obecna", "forma_uhrady_obecna"},
                               {"upominky"}};
    switch (druh) {
    case Druh_zaznamu::faktura:
        return invoice;
    case Druh_zaznamu::pokladni_doklad:
        return receipt;
    case Druh_zaznamu::firma:
        return company;
    case Druh_zaznamu::partner:
        return partner;
    }
    return company;
}

QString memberError(const QString& who, const char* member, const char* what)
{
    // Example: who "faktura 17", member "DUZP" and what "není platné datum" give: faktura 17: člen
    // "DUZP" není platné datum.
    return QStringLiteral("%1: člen \"%2\" %3.").arg(who, QLatin1String(member), QString::fromUtf8(what));
}

// Empty texts (null, a missing member) take the reader's default; a text
// that is there must be of its kind.
Result<void> checkMembers(const QString& who, const QJsonObject& o, const Rules& r)
{
    for (const char* n : r.dates) {
        const QString t = Text_clenu(o, QLatin1String(n));
        // A date member must be a bare year-month-day date; a text that carries a time fails.
        if (!t.isEmpty() && !Precist_datum_dokumentu(t))
            return fail(memberError(who, n, "není platné datum"));
    }
    for (const char* n : r.integers) {
        const QString t = Text_clenu(o, QLatin1String(n));
        // Parsed as a 64-bit integer from the trimmed text: " 12 " passes, "12.5" or a JSON number
        // 12.5 fails.
        if (!t.isEmpty() && !Precist_cele_cislo(t))
            return fail(memberError(who, n, "není celé číslo"));
    }
    for (const char* n : r.booleans) {
        const QString t = Text_clenu(o, QLatin1String(n));
        // A JSON true reaches here as "True", which the case-insensitive comparison accepts.
        if (!t.isEmpty() && !Precist_logickou_hodnotu(t))
            return fail(memberError(who, n, "není logická hodnota"));
    }
    for (const char* n : r.arrays) {
        const QJsonValue v = o.value(QLatin1String(n));
        // An absent or null array passes; anything else must be an array holding only objects.
        if (v.isUndefined() || v.isNull())
            continue;
        if (!v.isArray())
            return fail(memberError(who, n, "není pole"));
        for (const QJsonValue& prvek : v.toArray())
            if (!prvek.isObject())
                return fail(memberError(who, n, "obsahuje něco jiného než objekty"));
    }
    return {};
}

// The reminders of a partner and of the settings: "pocet_dni" an integer,
// "pouzit_obecnou" a boolean.
Result<void> checkReminders(const QString& who, const QJsonObject& o)
{
    // A missing or non-array "upominky" gives an empty array, so the loop does nothing; both
    // callers run checkMembers first, which has already rejected elements that are not objects.
    for (const QJsonValue& v : o.value(QLatin1String("upominky")).toArray()) {
        const QJsonObject u = v.toObject();
        const QString dni = Text_clenu(u, QStringLiteral("pocet_dni"));
        if (!dni.isEmpty() && !Precist_cele_cislo(dni))
            return fail(memberError(who, "upominky", "má počet dní, který není celé číslo"));
        const QString obecna = Text_clenu(u, QStringLiteral("pouzit_obecnou"));
        if (!obecna.isEmpty() && !Precist_logickou_hodnotu(obecna))
            return fail(memberError(who, "upominky", "má příznak obecné upomínky, který není logická hodnota"));
    }
    return {};
}

Result<QString> checkDate(const QString& who, const QJsonObject& o)
{
    // Unlike the members checked by checkMembers, "datum" is required: an empty text fails.
    // Example: "2024-3-5T7:08:09.5" becomes "2024-03-05 07:08:09".
    const auto datum = Normalizovany_cas(Text_clenu(o, QStringLiteral("datum")));
    if (!datum)
        return fail(memberError(who, "datum", "není platné datum a čas"));
    return *datum;
}

} // namespace

Result<Hlavicka_zaznamu> Overit_objekt_zaznamu(Druh_zaznamu druh, const QJsonObject& objekt)
{
    Hlavicka_zaznamu h;
    const bool doklad = druh == Druh_zaznamu::faktura || druh == Druh_zaznamu::pokladni_doklad;
    h.klic.klic = Text_clenu(objekt, doklad ? QStringLiteral("cislo") : QStringLiteral("ID"));
    if (doklad)
        h.klic.smer = Text_clenu(objekt, QStringLiteral("smer"));
    // who is the kind's name and the key, e.g. "partner 7", or only the kind's name when the key
    // is empty.
    const QString who = Nazev_druhu(druh) + (h.klic.klic.isEmpty() ? QString() : u' ' + h.klic.klic);
    if (h.klic.klic.isEmpty())
        return fail(QStringLiteral("%1: chybí %2.").arg(who, doklad ? QStringLiteral("číslo") : QStringLiteral("ID")));
    // Runs for every kind; for companies and partners smer was never read, stays empty and so
    // passes.
    if (!Je_smer_zaznamu(druh, h.klic.smer))
        return fail(memberError(who, "smer", "není platný směr"));
    const Result<QString> datum = checkDate(who, objekt);
    if (!datum)
        return fail(datum.error());
    h.datum = *datum;
    if (const Result<void> r = checkMembers(who, objekt, rulesOf(druh)); !r)
        return fail(r.error());
    if (druh == Druh_zaznamu::partner)
        if (const Result<void> r = checkReminders(who, objekt); !r)
            return fail(r.error());
    return h;
}

Result<QString> Overit_objekt_nastaveni(const QJsonObject& objekt)
{
    // The same member lists as for records, built once; "upominky" is among the arrays, so
    // checkReminders below sees only objects.
    static const Rules settings{{},
                                {"doba_splatnosti", "platce_DPH"},
                                {"vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene", "cislo_objednavky", "konstantni_symbol",
                                 "vzdy_zobrazit_mnozstvi", "zobrazit_QR_kod", "zobrazit_jmeno_vystavitele",
                                 "zobrazit_ceny_na_dodacim_listu", "pismo_standardni_tucne", "pismo_standardni_kurziva",
                                 "pismo_tucne_tucne", "pismo_tucne_kurziva"},
                                {"bankovni_ucty", "upominky", "zaokrouhleni"}};
    const QString who = QStringLiteral("nastavení");
    const Result<QString> datum = checkDate(who, objekt);
    // The result already holds the error message, so it is returned as it is.
    if (!datum)
        return datum;
    if (const Result<void> r = checkMembers(who, objekt, settings); !r)
        return fail(r.error());
    if (const Result<void> r = checkReminders(who, objekt); !r)
        return fail(r.error());
    return datum;
}

} // namespace zel
