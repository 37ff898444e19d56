// The rate history file and the choice of a rate for a day. Rates are Money
// (exact ten-thousandths) from the text on; nothing here passes through
// binary floating point.

#include "services/rate_history.h"

#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// Accepts exactly eight ASCII digits as yyyyMMdd; any other length, a non-digit or an impossible
// month or day yields an invalid QDate, which callers skip.
QDate datum_z_textu(const QString& text)
{
    if (text.size() != 8)
        return {};
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return {};
    return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

Tmena* najit_menu(Registr& registr, const QString& kod)
{
    for (const auto& m : registr.meny)
        if (m->kod == kod)
            return m.get();
    return nullptr;
}

} // namespace

// An optional minus, 1 to 10 integer digits, then optionally the separator and 1 to 8 decimals.
// The digits of both parts form one integer, which stays within int64 at 18 digits. It is then
// scaled to ten-thousandths: "25,125" gives 25125 with 3 places, times 10, so 251250 units. With
// more than four places, the number is divided and rounded by R4.
bool Text_na_kurz(const QString& text, QChar oddelovac, Money* kurz)
{
    QStringView t(text);
    bool zaporny = false;
    if (t.startsWith(u'-')) {
        zaporny = true;
        t = t.mid(1);
    }
    const qsizetype misto = t.indexOf(oddelovac);
    const QStringView cela = misto < 0 ? t : t.left(misto);
    const QStringView desetinna = misto < 0 ? QStringView() : t.mid(misto + 1);
    // Rejects an empty integer part (",5", "-"), a separator with nothing after it ("25,") and
    // overlong parts.
    if (cela.isEmpty() || cela.size() > 10 || desetinna.size() > 8 || (misto >= 0 && desetinna.isEmpty()))
        return false;
    std::int64_t cislo = 0;
    for (QStringView cast : {cela, desetinna})
        for (QChar c : cast) {
            if (c < u'0' || c > u'9')
                return false;
            cislo = cislo * 10 + (c.unicode() - u'0');
        }
    const int mist = int(desetinna.size());
    Money hodnota;
    if (mist <= 4) {
        std::int64_t nasobek = 1;
        for (int i = mist; i < 4; ++i)
            nasobek *= 10;
        hodnota = Money::fromUnits(cislo * nasobek);
    } else {
        std::int64_t delitel = 1;
        for (int i = 4; i < mist; ++i)
            delitel *= 10;
        hodnota = R4(Exact(Money::fromUnits(cislo)) / Exact::whole(delitel));
    }
    *kurz = zaporny ? -hodnota : hodnota;
    return true;
}

// The inverse of Text_na_kurz with a comma. The magnitude is taken as -(u+1)+1 so that the
// smallest int64 does not overflow. The fraction is padded to four digits and trailing zeros are
// cut: 251250 units gives 25 and 1250, written as "25,125".
QString Kurz_na_text(Money kurz)
{
    const std::int64_t u = kurz.units();
    const std::uint64_t a = u < 0 ? std::uint64_t(-(u + 1)) + 1 : std::uint64_t(u);
    QString text = QString::number(a / Money::kScale);
    if (const std::uint64_t zlomek = a % Money::kScale) {
        QString d = QString::number(zlomek).rightJustified(4, u'0');
        while (d.endsWith(u'0'))
            d.chop(1);
        text += u',' + d;
    }
    return u < 0 ? u'-' + text : text;
}

// At start-up the outdated file is deleted first. An oversized history is ignored, and it is
// deleted only at start-up.
void Nacist_historii_kurzu(Registr& registr, const QString& slozka, bool pri_startu)
{
    const QDir dir(slozka);
    if (pri_startu)
        QFile::remove(dir.filePath(QLatin1String(kZastaraly_soubor_kurzu)));
    const QString cesta = dir.filePath(QLatin1String(kSoubor_historie_kurzu));
    const QFileInfo info(cesta);
    if (!info.exists())
        return;
    if (info.size() > kMax_velikost_historie_kurzu) {
        if (pri_startu)
            QFile::remove(cesta);
        return;
    }
    const auto f = Precist_soubor(cesta);
    // The size is checked again on the bytes actually read, since the file can change after the
    // stat.
    if (!f || f->bajty.size() > kMax_velikost_historie_kurzu)
        return;
    // The file holds codes, digits and separators only: Latin-1 reads any
    // ANSI code page the same for them.
    const QString obsah = QString::fromLatin1(f->bajty);
    for (QStringView radek : QStringView(obsah).split(u'\n')) {
        if (radek.endsWith(u'\r'))
            radek.chop(1);
        // A line reads "CZK;code;yyyyMMdd;rate"; the first field is not checked. Lines with a CZK
        // code, an unknown currency, a bad date or a bad rate are skipped. Entries are appended
        // without a check for duplicates, so a day listed twice gives two entries, and
        // Kurz_presne_ke_dni finds the first.
        const QList<QStringView> pole = radek.split(u';');
        if (pole.size() < 4 || pole[1] == QLatin1String("CZK"))
            continue;
        Tmena* mena = najit_menu(registr, pole[1].toString());
        const QDate datum = datum_z_textu(pole[2].toString());
        Money hodnota;
        if (!mena || !datum.isValid() || !Text_na_kurz(pole[3].toString(), u',', &hodnota))
            continue;
        mena->kurz.push_back({DateTime::fromQDate(datum), hodnota});
    }
}

// Writes one CRLF line per rate in the format Nacist_historii_kurzu reads, skipping CZK.
QByteArray Text_historie_kurzu(const Registr& registr)
{
    QByteArray text;
    for (const auto& m : registr.meny) {
        if (m->kod == QLatin1String("CZK"))
            continue;
        for (const Tkurz& k : m->kurz)
            text += "CZK;" + m->kod.toLatin1() + ';' + k.datum.toQDate().toString(QStringLiteral("yyyyMMdd")).toLatin1()
                    + ';' + Kurz_na_text(k.hodnota).toLatin1() + "\r\n";
    }
    return text;
}

Result<void> Ulozit_historii_kurzu(const Registr& registr, const QString& slozka)
{
    return Zapsat_datovy_soubor(slozka, QDir(slozka).filePath(QLatin1String(kSoubor_historie_kurzu)),
                                Text_historie_kurzu(registr));
}

const Tkurz* Kurz_presne_ke_dni(const Tmena& mena, QDate den)
{
    for (const Tkurz& k : mena.kurz)
        if (k.datum.toQDate() == den)
            return &k;
    return nullptr;
}

// Steps back only across weekend days. For a Sunday it tries Sunday, Saturday and then Friday, and
// stops at Friday, found or not. A weekday without an entry gives null at once; holidays are not
// bridged.
const Tkurz* Kurz_dne(const Tmena& mena, QDate den)
{
    if (!den.isValid())
        return nullptr;
    for (QDate d = den;; d = d.addDays(-1)) {
        if (const Tkurz* k = Kurz_presne_ke_dni(mena, d))
            return k;
        if (d.dayOfWeek() < Qt::Saturday)
            return nullptr;
    }
}

// Blanks are dropped and a dot becomes a comma, so "25.125" and "25 ,125" both read. More than
// four decimals gets its own message here, even though Text_na_kurz would accept up to eight and
// round them. Zero and negative rates are rejected after parsing.
Result<Money> Precist_zadany_kurz(const QString& text)
{
    QString t;
    for (QChar c : text)
        if (!c.isSpace())
            t += c == u'.' ? u',' : c;
    if (t.isEmpty())
        return fail(QStringLiteral("Zadej kurz."));
    const qsizetype carka = t.indexOf(u',');
    if (carka >= 0 && t.size() - carka - 1 > 4 && t.count(u',') == 1) {
        bool cislice = true;
        for (QChar c : t.mid(carka + 1))
            cislice = cislice && c >= u'0' && c <= u'9';
        if (cislice)
            return fail(QStringLiteral("Kurz může mít nejvýše 4 desetinná místa."));
    }
    Money kurz;
    if (!Text_na_kurz(t, u',', &kurz))
        return fail(QStringLiteral("Kurz %1 není číslo. Zadej ho jako počet korun za jednotku měny, například 25,125.")
                        .arg(text.trimmed()));
    if (kurz <= Money())
        return fail(QStringLiteral("Kurz musí být větší než nula."));
    return kurz;
}

// Tries den and each of the six days before it, weekdays included. Failing that, it takes the
// newest entry not after dnes, which may be far from den or even later than it. On equal dates the
// first entry wins; with no entry up to dnes the result is null.
const Tkurz* Kurz_ke_dni(const Tmena& mena, QDate den, QDate dnes)
{
    for (int zpet = 0; zpet <= 6; ++zpet)
        if (const Tkurz* k = Kurz_presne_ke_dni(mena, den.addDays(-zpet)))
            return k;
    const Tkurz* nejnovejsi = nullptr;
    for (const Tkurz& k : mena.kurz) {
        const QDate d = k.datum.toQDate();
        if (d <= dnes && (!nejnovejsi || d > nejnovejsi->datum.toQDate()))
            nejnovejsi = &k;
    }
    return nejnovejsi;
}

// An entry of the same date is overwritten in place, otherwise one is appended. Unknown
// currencies, CZK and invalid dates are skipped. The count includes overwrites that leave the
// value unchanged.
int Prevzit_kurzy(Registr& registr, const std::vector<Stazeny_kurz>& kurzy)
{
    int prevzato = 0;
    for (const Stazeny_kurz& s : kurzy) {
        Tmena* mena = najit_menu(registr, s.kod);
        if (!mena || s.kod == QLatin1String("CZK") || !s.datum.isValid())
            continue;
        Tkurz* kurz = nullptr;
        for (Tkurz& k : mena->kurz)
            if (k.datum.toQDate() == s.datum) {
                kurz = &k;
                break;
            }
        if (!kurz) {
            mena->kurz.push_back({DateTime::fromQDate(s.datum), Money()});
            kurz = &mena->kurz.back();
        }
        kurz->hodnota = s.hodnota;
        ++prevzato;
    }
    return prevzato;
}

} // namespace zel
