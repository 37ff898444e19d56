/*
 * Parses the bank's daily rate file, turns each rate into a decimal text per single unit, and
 * keeps the fixings in the kurzy table for the rates answer. A background thread started by
 * Spustit_obnovu tries to take the lease row in ulohy once per refresh period. The process that
 * gets the lease runs Stahnout_chybejici, which lists the stored days, downloads each missing
 * working day through stahnout, parses it with Precist_listek_CNB and stores it with Ulozit.
 * Zastavit, which the destructor also calls, ends the loop and joins the thread.
 */
#include "server/rates.h"

#include "server/log.h"

#include <QRegularExpression>
#include <QUrl>

#include <httplib.h>

namespace zel {

Result<Listek_CNB> Precist_listek_CNB(const QByteArray& text)
{
    QString t = QString::fromUtf8(text);
    // Dropping carriage returns lets files with Windows line ends split into lines that the
    // $-anchored patterns below still match.
    t.remove(u'\r');
    const QStringList radky = t.split(u'\n');
    static const QRegularExpression first(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})\\s+#\\d+\\s*$"));
    const QRegularExpressionMatch m = radky.isEmpty() ? QRegularExpressionMatch() : first.match(radky[0]);
    if (!m.hasMatch())
        return fail(QStringLiteral("not the bank's daily file: no date line"));
    Listek_CNB l;
    // QDate takes year, month and day, hence captures 3, 2 and 1; an impossible day such as 31.02
    // yields an invalid date, which the next check refuses.
    l.datum = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!l.datum.isValid() || radky.size() < 2 || radky[1].count(u'|') < 4)
        return fail(QStringLiteral("not the bank's daily file: no header"));
    static const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
    for (int i = 2; i < radky.size(); ++i) {
        if (radky[i].trimmed().isEmpty())
            break; // files of old years carry a second table after an empty line
        const QStringList pole = radky[i].split(u'|');
        if (pole.size() < 5)
            continue;
        // Columns are counted from the end (amount, code, rate), so any number of leading columns
        // is ignored: a row ending |1|EUR|25,085 gives code EUR, amount 1 and rate 25,085.
        const qsizetype n = pole.size();
        Radek_listku_CNB r{pole[n - 2].trimmed(), pole[n - 3].trimmed(), pole[n - 1].trimmed()};
        // Rows whose code is not three capital letters, or whose rate or amount is unreadable, are
        // skipped, so every kept row converts in Kurz_za_jednotku, which Ulozit dereferences
        // unchecked.
        if (!code.match(r.kod).hasMatch() || !Kurz_za_jednotku(r.kurz, r.mnozstvi))
            continue;
        l.radky.push_back(r);
    }
    if (l.radky.empty())
        return fail(QStringLiteral("the bank's daily file lists no rate"));
    return l;
}

std::optional<QString> Kurz_za_jednotku(const QString& kurz, const QString& mnozstvi)
{
    static const QRegularExpression num(QStringLiteral("^(\\d{1,9})(?:[,.](\\d{1,9}))?$"));
    const QRegularExpressionMatch m = num.match(kurz);
    bool ok = false;
    const qint64 amount = mnozstvi.toLongLong(&ok);
    if (!m.hasMatch() || !ok || amount <= 0 || amount > 1000000)
        return std::nullopt;
    // Digits and the count of decimals; the amount divides exactly when it
    // is a power of ten, otherwise to 8 decimals.
    QString digits = m.captured(1) + m.captured(2);
    int decimals = int(m.captured(2).size());
    qint64 a = amount;
    // Each trailing zero of the amount moves the decimal point one place: 15,487 for 100 gives
    // digits 15487 with 3 + 2 = 5 decimals, an exact 0.15487.
    while (a % 10 == 0) {
        a /= 10;
        ++decimals;
    }
    // Any other amount is divided, rounding half up, at eight or more decimals: 10,000 for 3
    // scales 10000 by 10^5 to 1000000000, then (1000000000 + 1) / 3 = 333333333, read as
    // 3.33333333.
    if (a != 1) {
        const qint64 v = digits.toLongLong();
        const int extra = std::max(0, 8 - decimals);
        qint64 scaled = v;
        for (int i = 0; i < extra; ++i)
            scaled *= 10;
        scaled = (scaled + a / 2) / a;
        digits = QString::number(scaled);
        decimals += extra;
    }
    while (digits.size() <= decimals)
        digits.prepend(u'0');
    QString whole = digits.left(digits.size() - decimals);
    QString frac = digits.right(decimals);
    // Trailing zeros of the fraction and surplus leading zeros of the whole part are dropped, so
    // 25,000 for 1 gives 25 with no point.
    while (frac.endsWith(u'0'))
        frac.chop(1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    return frac.isEmpty() ? whole : whole + u'.' + frac;
}

Kurzy::~Kurzy()
{
    Zastavit();
}

Result<int> Kurzy::Ulozit(const Listek_CNB& listek)
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    const QString den = listek.datum.toString(QStringLiteral("yyyyMMdd"));
    // All rows of the fixing go in one transaction; the upsert replaces an existing rate of the
    // same code and day, and n counts every row written, new or replaced.
    return V_transakci(**s, [&]() -> Result<int> {
        int n = 0;
        for (const Radek_listku_CNB& r : listek.radky) {
            const Result<Radky> z =
                (*s)->Dotaz(QStringLiteral("INSERT INTO kurzy (kod, datum, kurz) VALUES ($1, $2, $3) "
                                           "ON CONFLICT (kod, datum) DO UPDATE SET kurz = excluded.kurz"),
                            {r.kod, den, *Kurz_za_jednotku(r.kurz, r.mnozstvi)});
            if (!z)
                return fail(z.error());
            ++n;
        }
        return n;
    });
}

Result<QByteArray> Kurzy::Odpoved()
{
    auto s = m_db.Pujcit();
    if (!s)
        return fail(s.error());
    const QDate dnes = m_hodiny.Ted().toTimeZone(m_hodiny.pasmo()).date();
    // The lower bound is exclusive: a window of 3 days returns today and the two days before it.
    const QString od = dnes.addDays(-m_k.dnu_kurzu).toString(QStringLiteral("yyyyMMdd"));
    const Result<Radky> r =
        (*s)->Dotaz(QStringLiteral("SELECT kod, datum, kurz FROM kurzy WHERE datum > $1 ORDER BY datum, kod"), {od});
    if (!r)
        return fail(r.error());
    // Rows are sorted by date, so the last row carries the newest date for the header line; an
    // empty result gives - instead.
    QByteArray out = "kurzy CNB " + (r->prazdne() ? QByteArray("-") : r->bajty(r->pocet() - 1, 1)) + '\n';
    for (int i = 0; i < r->pocet(); ++i)
        out += r->bajty(i, 0) + '|' + r->bajty(i, 1) + '|' + r->bajty(i, 2) + '\n';
    return out;
}

Result<QByteArray> Kurzy::stahnout(QDate den)
{
    const QUrl url(m_k.zdroj_kurzu);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return fail(QStringLiteral("rates.source is not an http(s) address"));
    const std::string base = url.scheme().toStdString() + "://" + url.host().toStdString()
                             + (url.port() > 0 ? ":" + std::to_string(url.port()) : std::string());
    httplib::Client c(base);
    c.set_connection_timeout(10);
    c.set_read_timeout(30);
    c.set_follow_location(true);
    c.enable_server_certificate_verification(true);
    const std::string target = url.path(QUrl::FullyEncoded).toStdString()
                               + "?date=" + den.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    const httplib::Result r = c.Get(target);
    if (!r)
        return fail(
            QStringLiteral("the bank did not answer: %1").arg(QString::fromStdString(httplib::to_string(r.error()))));
    if (r->status != 200)
        return fail(QStringLiteral("the bank answered %1").arg(r->status));
    if (r->body.size() > (1 << 20))
        return fail(QStringLiteral("the bank's answer is too long"));
    return QByteArray::fromStdString(r->body);
}

Result<int> Kurzy::Stahnout_chybejici()
{
    const QDateTime ted = m_hodiny.Ted().toTimeZone(QTimeZone("Europe/Prague"));
    const QDate dnes = ted.date();
    std::set<QString> mame;
    {
        auto s = m_db.Pujcit();
        if (!s)
            return fail(s.error());
        const Result<Radky> r = (*s)->Dotaz(QStringLiteral("SELECT DISTINCT datum FROM kurzy WHERE datum >= $1"),
                                            {dnes.addDays(-m_k.dnu_kurzu).toString(QStringLiteral("yyyyMMdd"))});
        if (!r)
            return fail(r.error());
        for (int i = 0; i < r->pocet(); ++i)
            mame.insert(r->text(i, 0));
    }
    int ulozeno = 0;
    // Covers today and the dnu_kurzu - 1 days before it, skipping weekends, days already stored
    // and days known to have no fixing.
    for (QDate den = dnes.addDays(-m_k.dnu_kurzu + 1); den <= dnes; den = den.addDays(1)) {
        if (den.dayOfWeek() > 5 || mame.count(den.toString(QStringLiteral("yyyyMMdd"))) || m_bez_listku.count(den))
            continue;
        // Today's fixing is published after 14:30 Prague time.
        if (den == dnes && ted.time() < QTime(14, 35))
            continue;
        const Result<QByteArray> text = stahnout(den);
        if (!text)
            return ulozeno ? Result<int>(ulozeno) : fail(text.error());
        const Result<Listek_CNB> l = Precist_listek_CNB(*text);
        if (!l)
            return fail(l.error());
        // When the bank answers a past day with another date, that day had no fixing and is not
        // asked again while this object lives; today is not remembered, so it is retried on later
        // passes.
        if (l->datum != den && den < dnes)
            m_bez_listku.insert(den);
        const Result<int> n = Ulozit(*l);
        if (!n)
            return fail(n.error());
        mame.insert(l->datum.toString(QStringLiteral("yyyyMMdd")));
        ++ulozeno;
    }
    return ulozeno;
}

bool Kurzy::vzit_najem()
{
    auto s = m_db.Pujcit();
    if (!s)
        return false;
    const qint64 ted = m_hodiny.Unix();
    (void)(*s)->Dotaz(QStringLiteral("INSERT INTO ulohy (nazev, do_kdy) VALUES ('kurzy', 0) ON CONFLICT DO NOTHING"));
    // Only a process that finds the lease expired updates the row and gets it back from RETURNING.
    // The new expiry falls 5 seconds short of one period, so the holder's next wake finds it
    // expired: 60 minutes gives now + 3595 s.
    const Result<Radky> r = (*s)->Dotaz(
        QStringLiteral("UPDATE ulohy SET do_kdy = $2 WHERE nazev = 'kurzy' AND do_kdy <= $1 RETURNING nazev"),
        {ted, ted + qint64(m_k.obnova_kurzu_min) * 60 - 5});
    return r && !r->prazdne();
}

void Kurzy::Spustit_obnovu()
{
    // The first pass runs at once. The mutex is released during the work so Zastavit can set
    // m_konec, and the wait ends early when it does. Call this only once: assigning over a
    // joinable std::thread ends the program.
    m_vlakno = std::thread([this] {
        std::unique_lock lock(m_zamek);
        while (!m_konec) {
            lock.unlock();
            if (vzit_najem()) {
                const Result<int> n = Stahnout_chybejici();
                if (n)
                    Zalogovat(Uroven_logu::info, "rates_refreshed", {{"fixings", qint64(*n)}});
                else
                    Zalogovat(Uroven_logu::varovani, "rates_failed", {{"error", n.error()}});
            }
            lock.lock();
            m_budik.wait_for(lock, std::chrono::minutes(m_k.obnova_kurzu_min), [this] { return m_konec; });
        }
    });
}

void Kurzy::Zastavit()
{
    {
        std::lock_guard lock(m_zamek);
        m_konec = true;
    }
    m_budik.notify_all();
    // A pass already under way finishes first, so the join may wait out its network timeouts; if
    // no thread was started, this just returns.
    if (m_vlakno.joinable())
        m_vlakno.join();
}

} // namespace zel
