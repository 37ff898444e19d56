// Public-service commands: the register lookup, the VAT-payer reliability
// check and the exchange rate of a day. Each runs its work synchronously on
// the tool's own thread; nobody can answer the retry question, so after the
// silent retries a failed request gives up. "--host URL" points a command at
// another server (a test server, a mirror) in place of the real public host.

#include "core/registry.h"
#include "services/ares.h"
#include "services/cnb_rates.h"
#include "services/rate_history.h"
#include "services/vat_reliability.h"
#include "tool/tool.h"

#include <QJsonValue>
#include <QUrl>

namespace zel::tool {

namespace {

// Takes "--host URL" out of the arguments; false (with a message) for a
// malformed option.
bool takeHost(QStringList& args, QString* host, QString* error)
{
    // Only the first --host is taken; the option and its value are removed together, so the count
    // checks in the callers see only the positional arguments.
    const qsizetype i = args.indexOf(QStringLiteral("--host"));
    if (i < 0)
        return true;
    if (i + 1 >= args.size()) {
        *error = QStringLiteral("--host needs a URL");
        return false;
    }
    // Besides passing the strict parse, the URL must use http or https and name a host; otherwise
    // the option is refused and the message quotes it.
    const QUrl url(args[i + 1], QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty()) {
        *error = QStringLiteral("--host needs an http or https URL: %1").arg(args[i + 1]);
        return false;
    }
    *host = args[i + 1];
    args.remove(i, 2);
    return true;
}

Answer ares(Context& ctx)
{
    // A copy of the arguments, so taking --host out leaves the context's own list untouched.
    QStringList args = ctx.args;
    QString host, error;
    if (!takeHost(args, &host, &error))
        return Answer::failure(usage, error);
    if (args.size() != 1)
        return Answer::failure(usage, QStringLiteral("ares takes one query (an IČ or a name)"));

    Nastaveni_ARES n;
    // Without --host the lookup keeps the default address of its settings.
    if (!host.isEmpty())
        n.adresa = host;
    n.datova_slozka = ctx.data();
    HttpClient client;
    // Only the gave-up state is a failure; not finding the company is a success with found false
    // and the service's message.
    const Vysledek_ARES v = Nacist_z_ARESu(client, n, Rezim_ARES::moje_firma, args[0]);
    if (v.stav == Vysledek_ARES::Stav::vzdano)
        return Answer::failure(bad_input, QStringLiteral("the register lookup failed: %1").arg(v.chyba));

    // complete can be true only for a found company, when the lookup also marked its record as
    // whole.
    QJsonObject out{{QStringLiteral("found"), v.stav == Vysledek_ARES::Stav::nalezena},
                    {QStringLiteral("complete"), v.stav == Vysledek_ARES::Stav::nalezena && v.uplne}};
    if (v.stav == Vysledek_ARES::Stav::nalezena) {
        const Tfirma& f = v.firma;
        out.insert(QStringLiteral("company"), QJsonObject{{QStringLiteral("name"), f.nazev},
                                                          {QStringLiteral("street"), f.ulice},
                                                          {QStringLiteral("land_registry_number"), f.cislo_domovni},
                                                          {QStringLiteral("house_number"), f.cislo_orientacni},
                                                          {QStringLiteral("postal_code"), f.PSC},
                                                          {QStringLiteral("town"), f.obec},
                                                          {QStringLiteral("town_district"), f.cast_obce},
                                                          {QStringLiteral("country"), f.zeme},
                                                          {QStringLiteral("IC"), f.IC},
                                                          {QStringLiteral("DIC"), f.DIC},
                                                          {QStringLiteral("VAT_payer"), Cislo_platce_DPH(f.platce_DPH)},
                                                          {QStringLiteral("id"), f.ID}});
        // The registration detail of the found company is passed through as the lookup gave it.
        out.insert(QStringLiteral("registration"), v.udaj_o_registraci);
    } else {
        out.insert(QStringLiteral("message"), v.zprava);
    }
    return Answer::success(out);
}

Answer vatCheck(Context& ctx)
{
    QStringList args = ctx.args;
    QString host, error;
    if (!takeHost(args, &host, &error))
        return Answer::failure(usage, error);
    if (args.size() != 1)
        return Answer::failure(usage, QStringLiteral("vat-check takes one DIČ"));

    Nastaveni_kontroly_DPH n;
    if (!host.isEmpty())
        n.adresa = host;
    HttpClient client;
    const Result<Odpoved_spolehlivosti> r = Zkontrolovat_spolehlivost(client, n, args[0]);
    // A failed request is a failure quoting its error; a request that succeeds can still leave the
    // reliability unknown.
    if (!r.ok())
        return Answer::failure(bad_input, QStringLiteral("the reliability check failed: %1").arg(r.error()));
    // unreliable stays null when the reliability is unknown, and otherwise is true or false.
    QJsonValue unreliable = QJsonValue::Null;
    if (r->stav != Spolehlivost_platce::neznamo)
        unreliable = r->stav == Spolehlivost_platce::nespolehlivy;
    return Answer::success({{QStringLiteral("dic"), args[0]}, {QStringLiteral("unreliable"), unreliable}});
}

Answer rate(Context& ctx)
{
    QStringList args = ctx.args;
    QString host, error;
    if (!takeHost(args, &host, &error))
        return Answer::failure(usage, error);
    if (args.size() != 2)
        return Answer::failure(usage, QStringLiteral("rate takes a currency code and a date"));
    // Besides parsing as an ISO date, the text must be exactly ten characters long, the YYYY-MM-DD
    // form.
    const QDate day = QDate::fromString(args[1], Qt::ISODate);
    if (!day.isValid() || args[1].size() != 10)
        return Answer::failure(bad_input, QStringLiteral("not a date YYYY-MM-DD: %1").arg(args[1]));

    Registr& registr = ctx.registr();
    const Tmena* mena = registr.Najit_menu(args[0]);
    if (!mena)
        return Answer::failure(bad_input, QStringLiteral("unknown currency: %1").arg(args[0]));
    // For CZK the answer is 1 at once, without loading the rate history or asking the service.
    if (mena->kod == QLatin1String("CZK"))
        return Answer::success({{QStringLiteral("rate"), Money::fromWhole(1).toFixed4()}});

    // The stored rate history is loaded into the registry before the rate of the day is looked up.
    Nacist_historii_kurzu(registr, ctx.data(), false);
    Nastaveni_CNB n;
    if (!host.isEmpty())
        n.adresa = host;
    QString why;
    const Money value = Kurz_CNB_ke_dni(*mena, day, n, &why);
    // A zero rate stands for no rate found; why then carries the reason, quoted in the failure.
    if (value.isZero())
        return Answer::failure(bad_input, QStringLiteral("no rate of %1 for %2: %3").arg(mena->kod, args[1], why));
    return Answer::success({{QStringLiteral("rate"), value.toFixed4()}});
}

} // namespace

void add_service_commands(std::vector<CommandEntry>& out)
{
    // The --host option is shown last, but takeHost finds it anywhere among the arguments.
    out.push_back({"ares", "ares QUERY [--host URL]", ares});
    out.push_back({"vat-check", "vat-check DIC [--host URL]", vatCheck});
    out.push_back({"rate", "rate CODE YYYY-MM-DD [--host URL]", rate});
}

} // namespace zel::tool
