// The register lookup against the public REST interface. The answers are
// read defensively: members may be missing, null, or of another JSON type
// than documented, and none of them may reach a path unchecked. An answer
// that cannot be read, or that describes another subject than asked for,
// counts as a failed request and goes through the retry rule, so a wrong
// company is never filled in.

#include "services/ares.h"

#include "services/checked_call.h"
#include "store/atomic_file.h"
#include "store/deletions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace zel {

namespace {

// Paths appended to the service address: a subject by IČ, the name search (sent as POST), and the
// commercial-register record by IČ.
const QString kCesta_subjekty = QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/");
const QString kCesta_hledani = QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/vyhledat");
const QString kCesta_VR = QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty-vr/");

// The cap for names; other members use kMax_polozka unless a call passes a smaller cap.
constexpr int kMax_nazev = 2000;
constexpr int kMax_polozka = 100;

// A text of the register made safe to keep: control characters (line breaks
// included) become blanks, the ends are trimmed, the length is capped.
QString cisty_text(const QString& text, int max_delka = kMax_polozka)
{
    // For example, "A\nB  " becomes "A B". When the text is capped, the cut is trimmed again so no
    // blank is left at the end.
    QString t = text;
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    t = t.trimmed();
    if (t.size() > max_delka)
        t = t.left(max_delka).trimmed();
    return t;
}

// A member read as text: strings as they are, whole numbers in decimal;
// anything else (absent, null, objects, fractions) is empty.
QString text_clenu(const QJsonObject& o, const char* klic, int max_delka = kMax_polozka)
{
    // Whole numbers from 0 up to below 1e15 are printed plainly, so 12345678 gives "12345678" and
    // not the rounded form a default number print would give. Negative, fractional or larger
    // numbers read as empty.
    const QJsonValue v = o.value(QLatin1String(klic));
    if (v.isString())
        return cisty_text(v.toString(), max_delka);
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d >= 0 && d < 1e15 && std::floor(d) == d)
            return QString::number(qint64(d));
    }
    return {};
}

// Keeps the last raw answer body in the data folder, overwritten by each answer; nothing is
// written without a data folder.
void zapsat_posledni_odpoved(const Nastaveni_ARES& n, const QByteArray& telo)
{
    // Diagnosis only: a failed write changes nothing for the lookup.
    if (!n.datova_slozka.isEmpty())
        (void)Zapsat_datovy_soubor(n.datova_slozka, n.datova_slozka + QLatin1String(kARES_soubor), telo);
}

// The service's error object, when the answer is one: {"kod": ..., ...}.
QString kod_chyby(const HttpResponse& odpoved)
{
    // A body that is not a JSON object, or a kod that is not a string, gives an empty code.
    const QJsonDocument doc = QJsonDocument::fromJson(odpoved.body);
    return doc.isObject() ? doc.object().value(QLatin1String("kod")).toString() : QString();
}

// A business answer of the service: the subject is not there, or the query
// cannot name one (wrong IČ format, too many or no search criteria). Other
// error statuses (server trouble, a wrong path) are failures to retry.
bool je_odpoved_nenalezeno(const HttpResponse& odpoved)
{
    // Only a 404 or 400 carrying one of the two codes counts; a 404 without such a code, such as a
    // proxy's error page, is retried.
    if (odpoved.status != 404 && odpoved.status != 400)
        return false;
    const QString kod = kod_chyby(odpoved);
    return kod == QLatin1String("NENALEZENO") || kod == QLatin1String("CHYBA_VSTUPU");
}

// Any syntax error, or a top level that is not an object, gives nothing; callers treat that as an
// unusable answer.
std::optional<QJsonObject> objekt_z_tela(const QByteArray& telo)
{
    QJsonParseError chyba;
    const QJsonDocument doc = QJsonDocument::fromJson(telo, &chyba);
    if (chyba.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Each request asks for JSON and caps the answer body at max bytes.
HttpRequest zadost(const QString& metoda, const QString& url, qint64 max)
{
    HttpRequest r;
    r.method = metoda;
    r.url = url;
    r.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    r.maxBodyBytes = max;
    return r;
}

QString adresa_sluzby(const Nastaveni_ARES& n)
{
    return Adresa_sluzby(n.adresa);
}

// Outcome of one step of the lookup.
enum class Krok { hotovo, nenalezeno, vzdano };

// Shared by all steps of one lookup, so the last error and any decision from the retry rule reach
// the final result.
struct Stav_hledani {
    const Nastaveni_ARES& n;
    HttpClient& klient;
    QString chyba;
    std::optional<Zprava> rozhodnuti;

    Pravidlo_opakovani pravidlo() const
    {
        return {n.pocet_tichych, n.timeout_ms, QString::fromUtf8(kARES_selhani), QString::fromLatin1(kTitulek_ARES),
                n.interakce};
    }

    // Sends under the retry rule; `cist` reads a 200 answer and says whether
    // it is usable. Business "not found" answers end the step without retries.
    Krok poslat(const HttpRequest& r, const std::function<bool(const QJsonObject&)>& cist)
    {
        bool nenalezeno = false;
        // Reset on every attempt, so only the last attempt's answer decides between found and not
        // found.
        const auto posudek = [&](const HttpResponse& odpoved) {
            zapsat_posledni_odpoved(n, odpoved.body);
            nenalezeno = false;
            // A business not-found is accepted as an answer, which ends the retries.
            if (je_odpoved_nenalezeno(odpoved)) {
                nenalezeno = true;
                return true;
            }
            if (odpoved.status != 200)
                return false;
            const auto objekt = objekt_z_tela(odpoved.body);
            // A 200 that is not a JSON object, or that cist rejects, is a failure and goes through
            // the retry rule.
            return objekt && cist(*objekt);
        };
        const Result<HttpResponse> vysledek = Poslat_s_kontrolou(klient, r, pravidlo(), posudek, &rozhodnuti);
        if (!vysledek.ok()) {
            chyba = vysledek.error();
            return Krok::vzdano;
        }
        return nenalezeno ? Krok::nenalezeno : Krok::hotovo;
    }
};

} // namespace

// Eight digits with optional single spaces, such as "1234 5678", are joined into "12345678". Any
// text of one to eight digits then counts as an IČ, so "123" is looked up as 00000123; anything
// else is searched as a name.
Dotaz_ARES Rozebrat_dotaz_ARES(const QString& dotaz)
{
    QString text = dotaz.trimmed();
    static const QRegularExpression osm_cislic(QStringLiteral("^([0-9] ?){8}$"));
    if (osm_cislic.match(text).hasMatch())
        text.remove(u' ');
    const QString ico = Normalizovat_ICO(text);
    if (!ico.isEmpty())
        return {true, ico};
    return {false, text};
}

QString Normalizovat_ICO(const QString& text)
{
    static const QRegularExpression cislice(QStringLiteral("^[0-9]{1,8}$"));
    // Empty text, text longer than eight characters, or text with any non-digit gives an empty
    // result; otherwise leading zeros pad it, so "4567" becomes "00004567".
    if (!cislice.match(text).hasMatch())
        return {};
    return text.rightJustified(8, u'0');
}

void Vyplnit_firmu_z_ARESu(Tfirma& firma, const QJsonObject& subjekt)
{
    const QJsonObject sidlo = subjekt.value(QLatin1String("sidlo")).toObject();

    // A missing or non-numeric ico leaves IC empty, which makes the data incomplete.
    firma.IC = Normalizovat_ICO(text_clenu(subjekt, "ico"));
    firma.nazev = text_clenu(subjekt, "obchodniJmeno", kMax_nazev);

    // A DIČ is two letters and digits; anything else from the service is
    // not kept (it would be printed on documents and sent to the tax office).
    static const QRegularExpression tvar_DIC(QStringLiteral("^[A-Z]{2}[0-9A-Z]{2,12}$"));
    const QString dic = text_clenu(subjekt, "dic");
    firma.DIC = tvar_DIC.match(dic).hasMatch() ? dic : QString();

    const QString stav_DPH =
        subjekt.value(QLatin1String("seznamRegistraci")).toObject().value(QLatin1String("stavZdrojeDph")).toString();
    // An empty VAT state means no information and does not end payer status; any other state
    // except AKTIVNI does.
    const bool registrace_skoncila = !stav_DPH.isEmpty() && stav_DPH != QLatin1String("AKTIVNI");
    // A VAT payer needs a well-formed DIČ that differs from the IČ and no ended registration; with
    // DIČ "CZ12345678" and state AKTIVNI the result is ano.
    firma.platce_DPH =
        (!firma.DIC.isEmpty() && firma.DIC != firma.IC && !registrace_skoncila) ? Tplatce_DPH::ano : Tplatce_DPH::ne;

    firma.ulice = text_clenu(sidlo, "nazevUlice");
    firma.cislo_domovni = text_clenu(sidlo, "cisloDomovni");
    const QString orientacni = text_clenu(sidlo, "cisloOrientacni");
    // The orientation letter is appended only when an orientation number exists, so 12 and "a"
    // give "12a".
    firma.cislo_orientacni =
        orientacni.isEmpty() ? QString() : orientacni + text_clenu(sidlo, "cisloOrientacniPismeno", 5);
    firma.PSC = text_clenu(sidlo, "psc");
    if (firma.PSC.isEmpty())
        firma.PSC = text_clenu(sidlo, "pscTxt", 20); // foreign and non-standard postcodes
    firma.obec = text_clenu(sidlo, "nazevObce");
    const QString cast = text_clenu(sidlo, "nazevCastiObce");
    // When the city part is empty or equals the city, cast_obce is left as it was, which keeps the
    // partner's own value during an update.
    if (!cast.isEmpty() && cast != firma.obec)
        firma.cast_obce = cast;
    firma.zeme = text_clenu(sidlo, "nazevStatu");
}

bool Udaje_z_ARESu_uplne(const Tfirma& firma)
{
    // The street is not required, only the house number, postcode, city and IČ.
    return !firma.cislo_domovni.isEmpty() && !firma.PSC.isEmpty() && !firma.obec.isEmpty() && !firma.IC.isEmpty();
}

QString Soud_rejstriku(const QString& kod)
{
    static const QList<QPair<QString, QString>> soudy = {
        {QStringLiteral("KSBR"), QStringLiteral("Krajským soudem v Brně")},
        {QStringLiteral("KSCB"), QStringLiteral("Krajským soudem v Českých Budějovicích")},
        {QStringLiteral("KSHK"), QStringLiteral("Krajským soudem v Hradci Králové")},
        {QStringLiteral("KSOS"), QStringLiteral("Krajským soudem v Ostravě")},
        {QStringLiteral("KSPL"), QStringLiteral("Krajským soudem v Plzni")},
        {QStringLiteral("KSUL"), QStringLiteral("Krajským soudem v Ústí nad Labem")},
        {QStringLiteral("MSp"), QStringLiteral("společným soudem")},
        {QStringLiteral("MSPH"), QStringLiteral("Městským soudem v Praze")},
    };
    // An exact, case-sensitive match; an unknown code gives empty text, and then Udaj_o_registraci
    // gives no sentence.
    for (const auto& s : soudy)
        if (s.first == kod)
            return s.second;
    return {};
}

bool Je_v_obchodnim_rejstriku(const QJsonObject& subjekt)
{
    if (subjekt.value(QLatin1String("primarniZdroj")).toString() == QLatin1String("vr"))
        return true;
    // A string state decides on its own, so a state other than AKTIVNI returns false even when a
    // vr data block exists.
    const QJsonValue stav =
        subjekt.value(QLatin1String("seznamRegistraci")).toObject().value(QLatin1String("stavZdrojeVr"));
    if (stav.isString())
        return stav.toString() == QLatin1String("AKTIVNI");
    // Without register states: a data block of the commercial register.
    const QJsonArray dalsi = subjekt.value(QLatin1String("dalsiUdaje")).toArray();
    for (const QJsonValue& udaj : dalsi)
        if (udaj.toObject().value(QLatin1String("datovyZdroj")).toString() == QLatin1String("vr"))
            return true;
    return false;
}

std::optional<Spisova_znacka> Spisova_znacka_z_VR(const QJsonObject& zaznam_VR)
{
    // Prefers the record marked primary, otherwise the first one; an empty or missing list leaves
    // zaznam empty and gives no mark.
    const QJsonArray zaznamy = zaznam_VR.value(QLatin1String("zaznamy")).toArray();
    QJsonObject zaznam;
    for (const QJsonValue& z : zaznamy) {
        if (z.toObject().value(QLatin1String("primarniZaznam")).toBool()) {
            zaznam = z.toObject();
            break;
        }
    }
    if (zaznam.isEmpty() && !zaznamy.isEmpty())
        zaznam = zaznamy.first().toObject();
    const QJsonArray znacky = zaznam.value(QLatin1String("spisovaZnacka")).toArray();
    if (znacky.isEmpty())
        return std::nullopt;
    // Takes the first mark without datumVymazu, and falls back to the first mark if every one has
    // it.
    QJsonObject platna = znacky.first().toObject();
    for (const QJsonValue& z : znacky) {
        if (!z.toObject().contains(QLatin1String("datumVymazu"))) {
            platna = z.toObject();
            break;
        }
    }
    Spisova_znacka znacka{text_clenu(platna, "soud", 15), text_clenu(platna, "oddil", 20),
                          text_clenu(platna, "vlozka", 20)};
    // All three parts are needed; if any one is missing there is no mark.
    if (znacka.soud.isEmpty() || znacka.oddil.isEmpty() || znacka.vlozka.isEmpty())
        return std::nullopt;
    return znacka;
}

std::optional<Spisova_znacka> Spisova_znacka_z_textu(const QString& text)
{
    // "C 12345/KSBR" gives section C, insert 12345 and court KSBR: the court comes last in the
    // text but first in the struct.
    static const QRegularExpression tvar(QStringLiteral("^\\s*(\\S{1,20})\\s+(\\d{1,20})\\s*/\\s*(\\S{1,15})\\s*$"));
    const QRegularExpressionMatch m = tvar.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Spisova_znacka{m.captured(3), m.captured(1), m.captured(2)};
}

QString Udaj_o_registraci(const QJsonObject& subjekt, bool v_obchodnim_rejstriku,
                          const std::optional<Spisova_znacka>& znacka)
{
    // Falls back to pravniFormaRos. A code up to 110, or an empty or non-numeric one read as 0,
    // chooses the entrepreneur wording; higher codes choose the company wording.
    QString forma = text_clenu(subjekt, "pravniForma");
    if (forma.isEmpty())
        forma = text_clenu(subjekt, "pravniFormaRos");
    QString udaj =
        forma.toInt() <= 110 ? QStringLiteral("Podnikatel je zapsán v ") : QStringLiteral("Společnost je zapsána v ");
    // Outside the commercial register the trade-register sentence needs no mark. Inside it, a
    // missing mark or an unknown court gives empty text rather than half a sentence.
    if (!v_obchodnim_rejstriku)
        return udaj + QStringLiteral("živnostenském rejstříku.");
    if (!znacka)
        return {};
    const QString soud = Soud_rejstriku(znacka->soud);
    if (soud.isEmpty())
        return {};
    return udaj + QStringLiteral("obchodním rejstříku vedeném ") + soud + QStringLiteral(" v odd. ") + znacka->oddil
           + QStringLiteral(", vložce ") + znacka->vlozka + u'.';
}

// Asks for a single result from the start of the list, matched by business name.
QByteArray Telo_hledani_ARES(const QString& nazev)
{
    QJsonObject filtr;
    filtr.insert(QStringLiteral("start"), 0);
    filtr.insert(QStringLiteral("pocet"), 1);
    filtr.insert(QStringLiteral("obchodniJmeno"), nazev);
    return QJsonDocument(filtr).toJson(QJsonDocument::Compact);
}

Vysledek_ARES Nacist_z_ARESu(HttpClient& klient, const Nastaveni_ARES& n, Rezim_ARES rezim, const QString& dotaz,
                             const Tfirma& puvodni)
{
    // The same setting serves as both timeouts.
    Vytvorit_HTTP_klienta(klient, n.timeout_ms, n.timeout_ms);
    Stav_hledani hledani{n, klient, {}, {}};
    const QString sluzba = adresa_sluzby(n);

    Vysledek_ARES vysledek;
    const auto vzdat = [&] {
        vysledek.stav = Vysledek_ARES::Stav::vzdano;
        vysledek.chyba = hledani.chyba;
        vysledek.rozhodnuti = hledani.rozhodnuti;
        return vysledek;
    };
    const auto nenalezena = [&](const char* text) {
        vysledek.stav = Vysledek_ARES::Stav::nenalezena;
        vysledek.zprava = QString::fromUtf8(text);
        return vysledek;
    };

    // Updating a partner ignores the typed query and always looks up the partner's own IČ.
    Dotaz_ARES d = rezim == Rezim_ARES::aktualizace_partnera ? Dotaz_ARES{true, Normalizovat_ICO(puvodni.IC)}
                                                             : Rozebrat_dotaz_ARES(dotaz);
    if (d.text.isEmpty()) {
        // Nothing to ask: a partner without a usable IČ, or an empty field.
        return rezim == Rezim_ARES::aktualizace_partnera ? nenalezena("") : nenalezena(kARES_nenalezena_dle_nazvu);
    }

    QJsonObject subjekt;
    if (d.podle_ICO) {
        // The IČ is already eight digits, so it goes straight into the path.
        const HttpRequest r = zadost(QStringLiteral("GET"), sluzba + kCesta_subjekty + d.text, n.max_odpoved);
        const Krok krok = hledani.poslat(r, [&](const QJsonObject& o) {
            // An answer about another subject is not an answer to this query.
            const QString ico = Normalizovat_ICO(text_clenu(o, "ico"));
            // An answer without an ico is accepted; one naming another ico is rejected and
            // retried.
            if (!ico.isEmpty() && ico != d.text)
                return false;
            subjekt = o;
            return true;
        });
        if (krok == Krok::vzdano)
            return vzdat();
        // A subject without a business name counts as not found.
        if (krok == Krok::nenalezeno || text_clenu(subjekt, "obchodniJmeno", kMax_nazev).isEmpty())
            return nenalezena(kARES_nenalezena);
    } else {
        HttpRequest r = zadost(QStringLiteral("POST"), sluzba + kCesta_hledani, n.max_odpoved);
        r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        r.body = Telo_hledani_ARES(d.text);
        const Krok krok = hledani.poslat(r, [&](const QJsonObject& o) {
            const QJsonValue seznam = o.value(QLatin1String("ekonomickeSubjekty"));
            // Needs pocetCelkem and a list that is an array, absent or null. An empty list leaves
            // subjekt empty, and the name check below then reports not found.
            if (!o.contains(QLatin1String("pocetCelkem"))
                || !(seznam.isArray() || seznam.isUndefined() || seznam.isNull()))
                return false;
            const QJsonArray prvky = seznam.toArray();
            subjekt = prvky.isEmpty() ? QJsonObject() : prvky.first().toObject();
            return true;
        });
        if (krok == Krok::vzdano)
            return vzdat();
        if (krok == Krok::nenalezeno || text_clenu(subjekt, "obchodniJmeno", kMax_nazev).isEmpty())
            return nenalezena(kARES_nenalezena_dle_nazvu);
    }

    // A partner update starts from the stored partner, so fields Vyplnit_firmu_z_ARESu never sets,
    // such as ID, are kept.
    Tfirma firma = rezim == Rezim_ARES::aktualizace_partnera ? puvodni : Tfirma();
    Vyplnit_firmu_z_ARESu(firma, subjekt);

    // Only the own-company mode looks up the register mark and builds the registration sentence.
    if (rezim == Rezim_ARES::moje_firma) {
        const bool v_OR = Je_v_obchodnim_rejstriku(subjekt);
        std::optional<Spisova_znacka> znacka;
        if (v_OR && !firma.IC.isEmpty()) {
            QJsonObject zaznam_VR;
            const HttpRequest r = zadost(QStringLiteral("GET"), sluzba + kCesta_VR + firma.IC, n.max_odpoved);
            const Krok krok = hledani.poslat(r, [&](const QJsonObject& o) {
                const QString ico = Normalizovat_ICO(text_clenu(o, "icoId"));
                if (!ico.isEmpty() && ico != firma.IC)
                    return false;
                zaznam_VR = o;
                return true;
            });
            // A failed register-record request gives up the whole lookup, even though the subject
            // was already found.
            if (krok == Krok::vzdano)
                return vzdat();
            znacka = Spisova_znacka_z_VR(zaznam_VR);
        }
        if (v_OR && !znacka) {
            // The subject's own commercial-register block carries the mark too.
            for (const QJsonValue& udaj : subjekt.value(QLatin1String("dalsiUdaje")).toArray()) {
                const QJsonObject o = udaj.toObject();
                if (o.value(QLatin1String("datovyZdroj")).toString() == QLatin1String("vr"))
                    if ((znacka = Spisova_znacka_z_textu(o.value(QLatin1String("spisovaZnacka")).toString())))
                        break;
            }
        }
        vysledek.udaj_o_registraci = Udaj_o_registraci(subjekt, v_OR, znacka);
    }

    vysledek.uplne = Udaje_z_ARESu_uplne(firma);
    // A new company gets an ID derived from its name only when its data are complete; a partner
    // update keeps its ID.
    if (vysledek.uplne && rezim != Rezim_ARES::aktualizace_partnera)
        firma.ID = Identifikator_z_textu(firma.nazev);
    vysledek.firma = firma;
    vysledek.stav = Vysledek_ARES::Stav::nalezena;
    return vysledek;
}

} // namespace zel
