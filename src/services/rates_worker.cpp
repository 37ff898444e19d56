// The rates update: download and reading on the worker thread, the change of
// the histories and the file write handed as one queued call to the object's
// own thread. A damaged answer is a failed request like a lost connection:
// retried silently, then offered to the user; giving up changes nothing.

#include "services/rates_worker.h"

#include "core/registry.h"
#include "services/checked_call.h"

#include <QRegularExpression>
namespace zel {

// Splits the answer on whitespace, drops the first three pieces, then cuts each remaining piece at
// '|'. A piece "EUR|yyyymmdd|25.015" with EUR listed becomes code EUR, that day's date and the
// rate read with a decimal point. The first unreadable listed piece ends the read, so no partial
// list is ever returned.
Result<std::vector<Stazeny_kurz>> Precist_kurzy_sluzby(const QByteArray& text, const QStringList& kody)
{
    static const QRegularExpression oddelovace(QStringLiteral("\\s+"));
    const QStringList kusy = QString::fromUtf8(text).split(oddelovace, Qt::SkipEmptyParts);
    std::vector<Stazeny_kurz> kurzy;
    for (qsizetype i = 3; i < kusy.size(); ++i) {
        // split always returns at least one element, so pole[0] exists even for a piece without
        // '|'. Such a piece is skipped unless it equals a listed code.
        const QStringList pole = kusy[i].split(u'|');
        if (!kody.contains(pole[0]))
            continue;
        if (pole.size() < 3)
            return fail(QStringLiteral("rate piece without date and rate: %1").arg(kusy[i].left(40)));
        const QString& d = pole[1];
        QDate datum;
        // toInt() gives 0 for non-digit text, which leaves the date invalid. A digit string with a
        // month or day out of range, such as month 13, makes QDate invalid too, and both fail on
        // the next check.
        if (d.size() == 8 && d.toInt() > 0)
            datum = QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt());
        Money hodnota;
        // A rate not greater than Money() is refused along with an unreadable one.
        if (!datum.isValid() || !Text_na_kurz(pole[2], u'.', &hodnota) || hodnota <= Money())
            return fail(QStringLiteral("unreadable rate piece: %1").arg(kusy[i].left(40)));
        kurzy.push_back({pole[0], datum, hodnota});
    }
    return kurzy;
}

Tkurzy::Tkurzy(Registr& registr, Nastaveni_kurzu nastaveni, QObject* parent)
    : QObject(parent), m_registr(registr), m_nastaveni(std::move(nastaveni))
{
    // The code list is taken once, here. CZK is left out because the histories keep no CZK rate.
    for (const auto& m : m_registr.meny)
        if (m->kod != QLatin1String("CZK"))
            m_kody.append(m->kod);
}

Tkurzy::~Tkurzy() = default;

bool Tkurzy::Spustit()
{
    // A blank-only address counts as offline, the same as an empty one.
    if (m_beh.spusteno() || m_nastaveni.adresa.trimmed().isEmpty())
        return false;
    return m_beh.Spustit([this] {
        emit Probiha_aktualizace_kurzu(true);
        const Nastaveni_kurzu& n = m_nastaveni;
        HttpClient klient;
        Vytvorit_HTTP_klienta(klient, n.connect_timeout_ms, n.read_timeout_ms);
        const QString adresa = Adresa_sluzby(n.adresa);
        HttpRequest r;
        r.url = adresa + n.cesta;
        r.maxBodyBytes = n.max_odpoved;
        const Pravidlo_opakovani pravidlo{n.pocet_tichych, n.zakladni_timeout_ms,
                                          QStringLiteral("o se aktualizovat měnové kurzy"),
                                          QString::fromUtf8(kTitulek_aktualizace_kurzu), nullptr};
        std::vector<Stazeny_kurz> kurzy;
        std::optional<Zprava> rozhodnuti;
        // The check accepts only status 200 with a body that reads whole. Anything else counts as
        // a failed request and goes through the same retries as a lost connection. `kurzy` is
        // filled only when a response is accepted.
        const Result<HttpResponse> odpoved = Poslat_s_kontrolou(
            klient, r, pravidlo,
            [&](const HttpResponse& o) {
                if (o.status != 200)
                    return false;
                Result<std::vector<Stazeny_kurz>> prectene = Precist_kurzy_sluzby(o.body, m_kody);
                if (!prectene.ok())
                    return false;
                kurzy = std::move(prectene).value();
                return true;
            },
            &rozhodnuti);
        if (rozhodnuti)
            emit Potreba_rozhodnuti(*rozhodnuti);
        // `kurzy` is captured by value, so the queued call keeps its own copy after the worker's
        // local vector is gone.
        if (odpoved.ok()) {
            // Runs on the object's thread, before the end signal queued below.
            QMetaObject::invokeMethod(
                this, [this, kurzy] { Prevzit(kurzy); }, Qt::QueuedConnection);
        }
        // Emitted on every path, including a refused answer and giving up.
        emit Probiha_aktualizace_kurzu(false);
    });
}

bool Tkurzy::Cekat(int ms)
{
    return m_beh.Cekat(ms);
}

void Tkurzy::Prevzit(const std::vector<Stazeny_kurz>& kurzy)
{
    // The histories change and the file is rewritten in one call on the owner's thread. With no
    // data folder, nothing is written and the error text stays empty.
    const int pocet = Prevzit_kurzy(m_registr, kurzy);
    QString chyba;
    if (!m_nastaveni.datova_slozka.isEmpty())
        if (const Result<void> zapis = Ulozit_historii_kurzu(m_registr, m_nastaveni.datova_slozka); !zapis.ok())
            chyba = zapis.error();
    // Emitted even when no rate was taken over (pocet 0).
    emit Kurzy_prevzaty(pocet, chyba);
}

} // namespace zel
