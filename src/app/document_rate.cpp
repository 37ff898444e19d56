// The rate of a foreign-currency tax document. The bank is asked on a worker
// thread, which never asks anybody: when its retries are spent it ends with
// the question, asked here on the thread that owns the registry.

#include "app/document_rate.h"

#include "core/pricing.h"
#include "services/rate_history.h"
#include "services/worker_thread.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <memory>

namespace zel {

std::optional<Chybejici_kurz> Chybejici_kurz_dokladu(const Tfaktura& f, bool s_DPH)
{
    const bool danovy =
        f.typ == Ttyp_dokladu::bezna || f.typ == Ttyp_dokladu::storno || f.typ == Ttyp_dokladu::opravny_doklad;
    if (!s_DPH || !danovy || !f.mena || f.mena->kod == QLatin1String("CZK"))
        return std::nullopt;
    const QDate den = Den_kurzu_dokladu(f);
    if (!den.isValid() || Kurz_dne(*f.mena, den))
        return std::nullopt;
    return Chybejici_kurz{f.mena, den};
}

QString Text_chybejiciho_kurzu(const QString& kod_meny, QDate den)
{
    return QStringLiteral("Kurz %1 ke dni zdanitelného plnění %2 není známý a z ČNB se ho nepodařilo zjistit. "
                          "Bez kurzu doklad neuvede DPH v korunách a do součtů v seznamu faktur se nezapočítá.\n\n"
                          "Zadej kurz podle kurzovního lístku ČNB, nebo ulož doklad bez kurzu.")
        .arg(kod_meny, den.toString(QStringLiteral("d.M.yyyy")));
}

QString Popisek_kurzu(const QString& kod_meny)
{
    return QStringLiteral("Kurz (Kč za 1 %1):").arg(kod_meny);
}

std::optional<Money> Stahnout_kurz_z_CNB(Kontext_aplikace& k, const QString& kod_meny, QDate den,
                                         Nastaveni_CNB nastaveni)
{
    if (k.adresa_CNB.isEmpty() || !den.isValid())
        return std::nullopt;
    nastaveni.adresa = k.adresa_CNB;
    nastaveni.interakce = nullptr; // the worker never asks
    for (;;) {
        struct Beh {
            Money kurz;
            QString chyba;
            std::optional<Zprava> rozhodnuti;
            std::atomic<bool> hotovo = false;
        };
        auto beh = std::make_shared<Beh>();
        {
            Vlakno_behu vlakno;
            vlakno.Spustit([beh, kod_meny, den, nastaveni] {
                beh->kurz = Stahnout_kurz_CNB(kod_meny, den, nastaveni, &beh->chyba, &beh->rozhodnuti);
                beh->hotovo = true;
            });
            // The windows keep painting; what the user types or clicks waits
            // for the answer, so the save in progress cannot be started again.
            while (!vlakno.Cekat(20))
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (beh->kurz > Money())
            return beh->kurz;
        if (beh->rozhodnuti && k.interakce().Zeptat_se(*beh->rozhodnuti) == 0)
            continue;
        return std::nullopt;
    }
}

Result<void> Zapsat_kurz(Kontext_aplikace& k, const QString& kod_meny, QDate den, Money kurz)
{
    if (Prevzit_kurzy(k.registr, {{kod_meny, den, kurz}}) == 0)
        return fail(QStringLiteral("Měna %1 není v seznamu měn.").arg(kod_meny));
    if (const Result<void> zapis = Ulozit_historii_kurzu(k.registr, k.datova_slozka); !zapis)
        return fail(QStringLiteral("Kurz se nepodařilo zapsat do historie kurzů, platí jen do ukončení programu. %1")
                        .arg(zapis.error()));
    return {};
}

} // namespace zel
