// The bank's daily rate file: fetched under the retry rule, read line by
// line from the right, and divided by the amount column so that every rate
// the program holds is CZK for one unit. A file that is not the bank's is a
// failed request (retried, then offered to the user); a currency the file
// does not list is simply no rate.

#include "services/cnb_rates.h"

#include "services/checked_call.h"
#include "services/rate_history.h"

#include <QRegularExpression>
#include <QUrl>

namespace zel {

Result<Kurzovni_listek> Precist_kurzovni_listek(const QByteArray& text)
{
    QList<QByteArray> radky = text.split('\n');
    for (QByteArray& r : radky)
        if (r.endsWith('\r'))
            r.chop(1);
    // Static, so the pattern is compiled once; anchored at both ends, it allows only trailing
    // blanks after the number.
    static const QRegularExpression datovy_radek(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})\\s+#\\d+\\s*$"));
    const QRegularExpressionMatch m =
        radky.isEmpty() ? QRegularExpressionMatch() : datovy_radek.match(QString::fromUtf8(radky[0]));
    if (!m.hasMatch())
        return fail(QStringLiteral("not the bank's rate file: no date line"));
    Kurzovni_listek listek;
    // QDate takes year, month and day, hence captures 3, 2, 1; an impossible day or month gives an
    // invalid date, rejected below.
    listek.datum = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!listek.datum.isValid())
        return fail(QStringLiteral("not the bank's rate file: no valid date"));
    if (radky.size() < 2 || radky[1].count('|') < 2)
        return fail(QStringLiteral("not the bank's rate file: no header line"));
    for (qsizetype i = 2; i < radky.size(); ++i) {
        if (radky[i].trimmed().isEmpty())
            break;
        const QList<QByteArray> pole = radky[i].split('|');
        // A short line inside the table is skipped rather than failing the whole file.
        if (pole.size() < 3)
            continue;
        const qsizetype n = pole.size();
        listek.radky.push_back({QString::fromUtf8(pole[n - 2]).trimmed(), QString::fromUtf8(pole[n - 3]).trimmed(),
                                QString::fromUtf8(pole[n - 1]).trimmed()});
    }
    return listek;
}

// Only the first line with the code counts: if its amount is not a number, is out of 1 to 1000000,
// or its rate does not parse or is not positive, the result is 0 and later lines are not tried.
// For amount 100 and rate "15,432", 15,432 / 100 = 0,15432 is rounded by R4 to four places.
Money Kurz_z_listku(const Kurzovni_listek& listek, const QString& kod)
{
    for (const Radek_kurzovniho_listku& r : listek.radky) {
        if (r.kod != kod)
            continue;
        Money kurz;
        bool ok = false;
        const int mnozstvi = r.mnozstvi.toInt(&ok);
        if (!ok || mnozstvi <= 0 || mnozstvi > 1000000 || !Text_na_kurz(r.kurz, u',', &kurz) || kurz <= Money())
            return Money();
        return mnozstvi == 1 ? kurz : R4(Exact(kurz) / Exact::whole(mnozstvi));
    }
    return Money();
}

// Only an entry of exactly that day avoids the request; older history entries are not used here.
Money Kurz_CNB_ke_dni(const Tmena& mena, QDate den, const Nastaveni_CNB& n, QString* chyba)
{
    if (const Tkurz* k = Kurz_presne_ke_dni(mena, den))
        return k->hodnota;
    return Stahnout_kurz_CNB(mena.kod, den, n, chyba);
}

Money Stahnout_kurz_CNB(const QString& kod, QDate den, const Nastaveni_CNB& n, QString* chyba,
                        std::optional<Zprava>* rozhodnuti)
{
    // An invalid day returns 0 with no request and leaves chyba untouched.
    if (!den.isValid())
        return Money();

    HttpClient klient;
    Vytvorit_HTTP_klienta(klient, n.connect_timeout_ms, n.read_timeout_ms);
    const QString adresa = Adresa_sluzby(n.adresa);
    HttpRequest r;
    r.url = adresa + n.cesta + QStringLiteral("?date=") + den.toString(QStringLiteral("dd.MM.yyyy"));
    r.maxBodyBytes = n.max_odpoved;
    // The host only names the service in the retry question.
    const QString web = QUrl(adresa).host();
    const Pravidlo_opakovani pravidlo{n.pocet_tichych, n.zakladni_timeout_ms,
                                      QStringLiteral("o se stáhnout měnový kurz z ") + web,
                                      QString::fromUtf8(kTitulek_kurzu_CNB), n.interakce};
    Kurzovni_listek listek;
    // The judge accepts only status 200 with a body that parses as the bank's file. Anything else
    // is retried like a lost connection. The accepted file is moved into listek through the
    // capture, so the body is read once.
    const Result<HttpResponse> odpoved = Poslat_s_kontrolou(
        klient, r, pravidlo,
        [&](const HttpResponse& o) {
            if (o.status != 200)
                return false;
            Result<Kurzovni_listek> precteny = Precist_kurzovni_listek(o.body);
            if (!precteny.ok())
                return false;
            listek = std::move(precteny).value();
            return true;
        },
        rozhodnuti);
    if (!odpoved.ok()) {
        if (chyba)
            *chyba = odpoved.error();
        return Money();
    }
    // A file of another period is no rate for this day.
    if (listek.datum > den || listek.datum < den.addDays(-6)) {
        if (chyba)
            *chyba = QStringLiteral("the bank's file is for %1").arg(listek.datum.toString(Qt::ISODate));
        return Money();
    }
    const Money kurz = Kurz_z_listku(listek, kod);
    // A missing currency is a zero rate with a reason, not a failed request.
    if (kurz.isZero() && chyba)
        *chyba = QStringLiteral("the bank's file has no rate for %1").arg(kod);
    return kurz;
}

Money Kurz_z_CNB(const Tfaktura& faktura, const Nastaveni_CNB& nastaveni)
{
    // An invoice without a currency gets 0 with no request.
    if (!faktura.mena)
        return Money();
    return Kurz_CNB_ke_dni(*faktura.mena, faktura.DUZP.toQDate(), nastaveni);
}

} // namespace zel
