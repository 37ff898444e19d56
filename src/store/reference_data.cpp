// Reference data readers. Lines that do not fit their format are skipped so
// that one damaged line never costs the rest of the file.

#include "store/reference_data.h"

#include "core/format.h"
#include "core/interaction.h"
#include "core/registry.h"
#include "store/ini_file.h"
#include "store/file_read.h"
#include "store/text_file.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace zel {

namespace {

QStringList filesIn(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    return dir.entryList({pattern}, QDir::Files, QDir::Name);
}

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

void Nacist_banky(Registr& registr, const QString& slozka_programu)
{
    const QString folder = QDir(slozka_programu).filePath(QStringLiteral("banks"));
    for (const QString& name : filesIn(folder, QStringLiteral("*.dat"))) {
        const QString zeme = name.left(name.indexOf(u'.'));
        for (const QString& line : Precist_radky(QDir(folder).filePath(name))) {
            if (line.size() < 6 || !isDigits(line.left(4)))
                continue;
            auto banka = std::make_unique<Tbanka>();
            banka->BC = line.left(4);
            const QString rest = line.mid(5);
            const auto semicolon = rest.indexOf(u';');
            banka->nazev_banky = semicolon < 0 ? rest : rest.left(semicolon);
            banka->BIC = semicolon < 0 ? QString() : rest.mid(semicolon + 1).trimmed();
            banka->zeme = zeme;
            registr.banky.push_back(std::move(banka));
        }
    }
}

void Nacist_meny(Registr& registr, const QString& slozka_programu)
{
    for (const QString& line : Precist_radky(QDir(slozka_programu).filePath(QStringLiteral("currencies.dat")))) {
        const QStringList f = line.split(u';');
        if (f.size() < 7 || f[0].trimmed().isEmpty())
            continue;
        bool okFormat = false;
        bool okNegative = false;
        const int format = f[2].trimmed().toInt(&okFormat);
        const int negative = f[3].trimmed().toInt(&okNegative);
        if (!okFormat || !okNegative || format < 0 || format > 3 || negative < 0 || negative > 15)
            continue;
        auto mena = std::make_unique<Tmena>();
        mena->kod = f[0];
        mena->zkratka = f[1];
        mena->format = format;
        mena->format_zaporneho_cisla = negative;
        mena->desetinny_oddelovac = f[4].isEmpty() ? QChar(u',') : f[4][0];
        mena->tisicinny_oddelovac = f[5].isEmpty() ? QChar() : f[5][0];
        QString smallest = f[6];
        mena->nejmensi_platidlo = Text_na_castku_s_teckou(smallest.remove(u' '));
        mena->zaokrouhleni = Money::fromCents(1);
        registr.zaokrouhleni.push_back(Tzaokrouhleni{mena->kod, Money::fromCents(1)});
        registr.meny.push_back(std::move(mena));
    }
}

void Nacist_sazby_DPH(Registr& registr, const QString& slozka_programu)
{
    const QDir dir(QDir(slozka_programu).filePath(QStringLiteral("VAT rates")));
    // Both countries' rates in one list by value, each once. (By text, a
    // one-digit rate such as 5 would sort after 23 and become the rate of
    // every new item row, which takes the last entry.)
    // The texts already taken are looked up in a set: a list of many lines
    // is read in time proportional to its length.
    QStringList rates;
    QSet<QString> seen;
    registr.sazby_DPH_zemi.clear();
    for (const QString& zeme : {QStringLiteral("CZ"), QStringLiteral("SK")})
        for (const QString& line : Precist_radky(dir.filePath(zeme + QStringLiteral(".dat")))) {
            const QString rate = line.trimmed();
            if (rate.isEmpty())
                continue;
            registr.sazby_DPH_zemi[zeme].append(rate);
            if (!seen.contains(rate)) {
                seen.insert(rate);
                rates.append(rate);
            }
        }
    // Each text read as a number once, not in every comparison.
    std::vector<std::pair<Money, QString>> byValue;
    byValue.reserve(static_cast<std::size_t>(rates.size()));
    for (const QString& rate : rates)
        byValue.emplace_back(Text_na_castku(rate), rate);
    std::stable_sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rates.clear();
    for (const auto& [value, text] : byValue)
        rates.append(text);
    registr.sazby_DPH = rates;
}

void Nacist_jazyky(Registr& registr, const QString& slozka_programu)
{
    const QString folder = QDir(slozka_programu).filePath(QStringLiteral("languages/documents"));
    for (const QString& name : filesIn(folder, QStringLiteral("*.ini"))) {
        const Ini_soubor ini = Ini_soubor::Precist(QDir(folder).filePath(name));
        auto jazyk = std::make_unique<Tjazyk>();
        jazyk->kod = name.left(name.size() - 4);
        jazyk->nazev = ini.cist(QStringLiteral("Name"), QStringLiteral("cs"));
        jazyk->format_data = ini.cist(QStringLiteral("Basic data"), QStringLiteral("date_format"));
        for (int m = 0; m < 12; ++m) {
            jazyk->mesice_kratky_format[m] = ini.cist(QStringLiteral("Short month names"), QString::number(m + 1));
            jazyk->mesice_dlouhy_format[m] = ini.cist(QStringLiteral("Long month names"), QString::number(m + 1));
        }
        for (const auto& sekce : ini.sekce())
            if (sekce.nazev.compare(QLatin1String("Translation"), Qt::CaseInsensitive) == 0)
                for (const auto& [klic, hodnota] : sekce.polozky)
                    jazyk->preklad.append({klic, hodnota});
        registr.jazyky.push_back(std::move(jazyk));
    }
}

void Nacist_zeme(Registr& registr, const QString& slozka_programu)
{
    static const QRegularExpression name(QStringLiteral("^countries-(.{2})\\.dat$"));
    for (const QString& file : filesIn(slozka_programu, QStringLiteral("countries-*.dat"))) {
        const auto m = name.match(file);
        if (!m.hasMatch())
            continue;
        Tjazyk* jazyk = nullptr;
        for (auto& j : registr.jazyky)
            if (!jazyk && j->kod == m.captured(1))
                jazyk = j.get();
        if (!jazyk)
            continue;
        for (const QString& line : Precist_radky(QDir(slozka_programu).filePath(file))) {
            if (line.size() < 4)
                continue;
            jazyk->zeme.append({line.left(2), line.mid(3)});
        }
    }
}

namespace {

// The features the shipped tips speak of that may be missing, by the words
// the tips use for them.
struct Funkce_tipu {
    const char* slovo; // a tip containing it (any case) speaks of the feature
    bool hotova;       // the program has it
};
constexpr Funkce_tipu kFunkce_tipu[] = {
    {"pokladní doklad", false}, // cash receipts issued from an invoice ("Další...")
    {"synchroniz", false},      // synchronization with the web account
    {"upomínk", false},         // reminders offered when their day comes
};

} // namespace

bool Tip_k_zobrazeni(const Ttip& tip)
{
    return std::none_of(std::begin(kFunkce_tipu), std::end(kFunkce_tipu), [&](const Funkce_tipu& f) {
        return !f.hotova && tip.text.contains(QString::fromUtf8(f.slovo), Qt::CaseInsensitive);
    });
}

void Nacist_tipy(Registr& registr, const QString& slozka_programu)
{
    // Read like the data files: a regular file within the size limit, and no
    // more attributes on a tag or declared attributes than the stream reader
    // gets through in time proportional to the file. Such a file gives no
    // tips; broken XML keeps the tips read before the fault.
    const auto file = Precist_soubor(QDir(slozka_programu).filePath(QStringLiteral("tips.xml")));
    if (!file)
        return;
    const auto text = Dekodovat_xml(file->bajty);
    if (!text || !Zkontrolovat_pred_ctenim(*text))
        return;
    QXmlStreamReader xml(*text);
    if (!xml.readNextStartElement())
        return;
    while (xml.readNextStartElement()) {
        Ttip tip;
        bool hasPages = false;
        Tstranky pages = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("pages")) {
                hasPages = true;
                while (xml.readNextStartElement()) {
                    if (auto page = Stranka_z_nazvu(xml.readElementText().trimmed()))
                        pages |= stranka_bit(*page);
                }
            } else if (xml.name() == QLatin1String("text_cs")) {
                tip.text = xml.readElementText();
            } else {
                xml.skipCurrentElement();
            }
        }
        if (xml.hasError())
            break;
        tip.stranky = hasPages ? pages : kVsechnyStranky;
        if (Tip_k_zobrazeni(tip))
            registr.tipy.push_back(tip);
    }
}

void Nacist_referencni_data(Registr& registr, const QString& slozka_programu)
{
    Nacist_banky(registr, slozka_programu);
    Nacist_meny(registr, slozka_programu);
    Nacist_sazby_DPH(registr, slozka_programu);
    Nacist_jazyky(registr, slozka_programu);
    Nacist_zeme(registr, slozka_programu);
    Nacist_tipy(registr, slozka_programu);
}

int Nacist_tip(std::vector<Ttip>& tipy, Tstranka stranka, const std::function<int(int n)>& nahoda)
{
    const Tstranky bit = stranka_bit(stranka);
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(tipy.size()); ++i)
        if ((tipy[i].stranky & bit) && !tipy[i].zobrazen)
            candidates.push_back(i);
    if (candidates.empty()) {
        // Every tip of the page was shown (a page with a single tip): start again.
        for (int i = 0; i < static_cast<int>(tipy.size()); ++i) {
            if (tipy[i].stranky & bit) {
                tipy[i].zobrazen = false;
                candidates.push_back(i);
            }
        }
        if (candidates.empty())
            return -1;
    }
    const int n = static_cast<int>(candidates.size());
    const int pick = candidates[std::clamp(nahoda(n), 0, n - 1)];
    tipy[pick].zobrazen = true;
    if (n == 1) {
        for (int i = 0; i < static_cast<int>(tipy.size()); ++i)
            if (i != pick && (tipy[i].stranky & bit))
                tipy[i].zobrazen = false;
    }
    return pick;
}

QString Text_tipu(const Ttip& tip, const Interakce& interakce, const QString& datova_slozka)
{
    // The folder goes in after the conversion, which is for the program's
    // own words, not for a path.
    const QString slozka = QDir::toNativeSeparators(QDir::cleanPath(datova_slozka));
    return interakce.Oslovit(tip.text).replace(QString::fromUtf8(kTip_datova_slozka), slozka);
}

bool Tip_je_odkaz(const Ttip& tip)
{
    return tip.text.contains(QLatin1String("web"));
}

QString Odkaz_tipu(const QString& web, const QString& ID_firmy)
{
    QString base = web;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/zdroj/program-tip/") + ID_firmy;
}

Rozlozeni_napovidace Nacist_napovidac(bool dodavatel_s_DPH)
{
    if (dodavatel_s_DPH)
        return {554, {282, 61, 88, 78, 41}};
    return {644, {496, 61, 83}};
}

} // namespace zel
