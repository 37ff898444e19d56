// The partner page's changes. Each is one change of the registry followed
// by one write of the partner's files.

#include "app/partner_settings.h"

#include "core/format.h"
#include "core/reminder_rules.h"
#include "store/removal.h"

#include <algorithm>

namespace zel {

namespace {

// Compares record addresses, not texts, so only the very record the page holds matches; it answers
// the mutable record inside the partner given to a change, since callers hold only a const
// pointer.
Tupominka* findReminder(Tpartner& p, const Tupominka* upominka)
{
    for (auto& u : p.upominky)
        if (u.get() == upominka)
            return u.get();
    return nullptr;
}

// Day counts of every reminder of the partner except `upominka`; with nullptr none is skipped.
// Example: reminders of 0, 7 and 14 days without the 7-day one give {0, 14}.
std::vector<int> otherDays(const Tpartner& p, const Tupominka* upominka)
{
    std::vector<int> dny;
    for (const auto& u : p.upominky)
        if (u.get() != upominka)
            dny.push_back(u->pocet_dni);
    return dny;
}

// Follows the general reminder with the same texts and days, or none.
void linkReminder(Tupominka& u, const std::vector<const Tupominka*>& obecne)
{
    // Assigned every time texts or days change, so a link that no longer matches is dropped rather
    // than kept.
    u.pouzit_obecnou = Shodna_obecna_upominka(u.predmet, u.telo, u.pocet_dni, obecne);
}

// The one error shared by every reminder change whose record is not among the partner's reminders.
Error noReminder()
{
    return fail(QStringLiteral("Upomínka partnera neexistuje."));
}

} // namespace

// Every setter below comes through here, so the check for a loaded own company covers those that
// do not make it themselves.
Result<void> Ulozit_zmenu_partnera(Kontext_aplikace& k, const QString& ID, const std::function<void(Tpartner&)>& zmena,
                                   DateTime ted)
{
    if (!k.firma)
        return fail(QStringLiteral("Není načtena žádná moje firma."));
    return k.sklad.Zmenit_partnera(ID, zmena, ted);
}

Result<Posouzeni_emailu> Zadat_email_partnera(Kontext_aplikace& k, const QString& ID, const QString& text, DateTime ted)
{
    // The judgement is made before the partner is looked up and is answered even when nothing is
    // saved, because the text may not be stored or equals the partner's address.
    const Posouzeni_emailu posouzeni = Posoudit_email(text);
    const Tpartner* p = k.registr.Najit_partnera(ID);
    if (!p)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    if (posouzeni.ulozit && p->email != text) {
        if (auto ok = Ulozit_zmenu_partnera(
                k, ID, [&](Tpartner& x) { x.email = text; }, ted);
            !ok)
            return fail(ok.error());
    }
    return posouzeni;
}

Result<void> Zadat_sablonu_partnera(Kontext_aplikace& k, const QString& ID, const QString& predmet, const QString& telo,
                                    DateTime ted)
{
    if (!k.firma)
        return fail(QStringLiteral("Není načtena žádná moje firma."));
    // Decided once, before the change, by comparing the typed texts with the own company's general
    // outgoing-document template.
    const bool obecna = Je_obecna_sablona(predmet, telo, k.firma->nastaveni.odchozi_doklad);
    return Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            p.odchozi_doklad.predmet = predmet;
            p.odchozi_doklad.telo = telo;
            p.odchozi_doklad.pouzit_obecny = obecna;
        },
        ted);
}

Result<void> Pouzit_obecnou_sablonu(Kontext_aplikace& k, const QString& ID, bool pouzit, const QString& predmet,
                                    const QString& telo, DateTime ted)
{
    if (!k.firma)
        return fail(QStringLiteral("Není načtena žádná moje firma."));
    // A copy taken before the change, so the lambda writes the general texts as they were at this
    // moment.
    const Tsablona_emailu obecna = k.firma->nastaveni.odchozi_doklad;
    return Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            p.odchozi_doklad.pouzit_obecny = pouzit;
            p.odchozi_doklad.predmet = pouzit ? obecna.predmet : predmet;
            p.odchozi_doklad.telo = pouzit ? obecna.telo : telo;
        },
        ted);
}

Result<void> Nastavit_dobu_splatnosti_partnera(Kontext_aplikace& k, const QString& ID, std::optional<int> dny,
                                               DateTime ted)
{
    return Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            // With no value only the flag changes; the partner's own period stays stored. An own
            // value is clamped: 2 becomes 4, 90 becomes 60, 30 stays.
            p.doba_splatnosti_obecna = !dny.has_value();
            if (dny)
                p.doba_splatnosti = std::clamp(*dny, kNejkratsi_splatnost_partnera, kNejdelsi_splatnost_partnera);
        },
        ted);
}

Result<void> Nastavit_formu_uhrady_partnera(Kontext_aplikace& k, const QString& ID, std::optional<Tforma_uhrady> forma,
                                            DateTime ted)
{
    return Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            // As with the due period, choosing the general form leaves the partner's own form
            // stored untouched.
            p.forma_uhrady_obecna = !forma.has_value();
            if (forma)
                p.forma_uhrady = *forma;
        },
        ted);
}

// Registry records are matched by day count, reused or appended, and never removed here, so a
// partner's reminder that points at one keeps a valid target across calls. Example: settings of 7
// and 14 days with a registry record of 7 reuse that one and append one for 14. Settings with the
// same day count twice give the same pointer twice.
std::vector<const Tupominka*> Obecne_upominky(Kontext_aplikace& k)
{
    std::vector<const Tupominka*> out;
    if (!k.firma)
        return out;
    auto& zaznamy = k.registr.upominky;
    for (const Tupominka& obecna : k.firma->nastaveni.upominky) {
        auto it = std::find_if(zaznamy.begin(), zaznamy.end(),
                               [&](const auto& u) { return u->pocet_dni == obecna.pocet_dni; });
        if (it == zaznamy.end()) {
            zaznamy.push_back(std::make_unique<Tupominka>());
            it = zaznamy.end() - 1;
        }
        (*it)->predmet = obecna.predmet;
        (*it)->telo = obecna.telo;
        (*it)->pocet_dni = obecna.pocet_dni;
        (*it)->pouzit_obecnou = nullptr;
        out.push_back(it->get());
    }
    return out;
}

Result<const Tupominka*> Pridat_upominku_partnera(Kontext_aplikace& k, const QString& ID, DateTime ted)
{
    const Tpartner* p = k.registr.Najit_partnera(ID);
    if (!p)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    // Nothing is excluded, so every day the partner already uses counts as taken.
    const std::vector<int> dny = otherDays(*p, nullptr);
    if (!Lze_pridat_upominku(dny))
        return fail(QStringLiteral("Partner už má upomínku na každý den."));
    // Gathered before the change, so the new reminder can link to a general one of the same days.
    const std::vector<const Tupominka*> obecne = Obecne_upominky(k);
    const Tupominka* nova = nullptr;
    auto ok = Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& x) {
            auto u = std::make_unique<Tupominka>();
            u->pocet_dni = Dny_nove_upominky(dny);
            linkReminder(*u, obecne);
            // Taken from inside the change, because the record is created there and moved into the
            // partner.
            nova = u.get();
            x.upominky.push_back(std::move(u));
        },
        ted);
    if (!ok)
        return fail(ok.error());
    return nova;
}

Result<void> Zadat_texty_upominky(Kontext_aplikace& k, const QString& ID, const Tupominka* upominka,
                                  const QString& predmet, const QString& telo, DateTime ted)
{
    const std::vector<const Tupominka*> obecne = Obecne_upominky(k);
    bool nalezena = false;
    auto ok = Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            if (Tupominka* u = findReminder(p, upominka)) {
                nalezena = true;
                u->predmet = predmet;
                u->telo = telo;
                linkReminder(*u, obecne);
            }
        },
        ted);
    // A failed save's error comes first; the not-found error is returned only after the change has
    // been carried out.
    if (ok && !nalezena)
        return noReminder();
    return ok;
}

Result<int> Zmenit_dny_upominky(Kontext_aplikace& k, const QString& ID, const Tupominka* upominka, int dny,
                                DateTime ted)
{
    const Tpartner* p = k.registr.Najit_partnera(ID);
    // The record must belong to this partner before anything is read from it, since its days are
    // read below outside the change.
    if (!p || std::none_of(p->upominky.begin(), p->upominky.end(), [&](const auto& u) { return u.get() == upominka; }))
        return noReminder();
    // The free day count is computed from the other reminders before the change, so the change
    // only writes it.
    const int volne = Volne_dny_upominky(otherDays(*p, upominka), upominka->pocet_dni, dny);
    const std::vector<const Tupominka*> obecne = Obecne_upominky(k);
    auto ok = Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& x) {
            Tupominka* u = findReminder(x, upominka);
            // A reminder that follows a general one shows that one's texts:
            // with other days it keeps them as its own.
            const Tupominka texty = Texty_upominky(*u);
            u->predmet = texty.predmet;
            u->telo = texty.telo;
            u->pocet_dni = volne;
            linkReminder(*u, obecne);
        },
        ted);
    if (!ok)
        return fail(ok.error());
    return volne;
}

Result<void> Navazat_upominku(Kontext_aplikace& k, const QString& ID, const Tupominka* upominka,
                              const Tupominka* obecna, DateTime ted)
{
    const std::vector<const Tupominka*> obecne = Obecne_upominky(k);
    // Only a record answered by Obecne_upominky may be followed; null means following none.
    if (obecna && std::find(obecne.begin(), obecne.end(), obecna) == obecne.end())
        return fail(QStringLiteral("Obecná upomínka neexistuje."));
    bool nalezena = false;
    auto ok = Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            Tupominka* u = findReminder(p, upominka);
            if (!u)
                return;
            nalezena = true;
            // Following a general reminder copies its days as well as its texts.
            const Tupominka texty = obecna ? *obecna : Texty_upominky(*u);
            u->predmet = texty.predmet;
            u->telo = texty.telo;
            u->pocet_dni = texty.pocet_dni;
            // Stored as a pointer to the registry record, which Obecne_upominky keeps alive across
            // calls.
            u->pouzit_obecnou = obecna;
        },
        ted);
    if (ok && !nalezena)
        return noReminder();
    return ok;
}

Result<void> Odebrat_upominku_partnera(Kontext_aplikace& k, const QString& ID, const Tupominka* upominka, DateTime ted)
{
    bool nalezena = false;
    auto ok = Ulozit_zmenu_partnera(
        k, ID,
        [&](Tpartner& p) {
            const auto it =
                std::find_if(p.upominky.begin(), p.upominky.end(), [&](const auto& u) { return u.get() == upominka; });
            if (it != p.upominky.end()) {
                nalezena = true;
                // Erasing destroys the record, so the pointer the page held no longer names any
                // reminder of the partner.
                p.upominky.erase(it);
            }
        },
        ted);
    if (ok && !nalezena)
        return noReminder();
    return ok;
}

Result<bool> Odebrat_partnera_po_dotazu(Kontext_aplikace& k, const QString& ID, const Tpartner* partner_editoru,
                                        DateTime ted)
{
    const Tpartner* p = k.registr.Najit_partnera(ID);
    if (!p)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID));
    // Checked before the question, so the user is never asked about a partner that may not go.
    if (!Lze_odebrat_partnera(k.registr, *p, partner_editoru))
        return fail(QStringLiteral("Partnera s doklady nelze odebrat."));
    // No from the user answers false and leaves the registry and the files unchanged.
    if (!k.interakce().Ano_ne(QString::fromUtf8(kTitulek_odebrani_partnera),
                              QString::fromUtf8(kOtazka_odebrani_partnera)))
        return false;
    // Only now are the log line and the files removed, through the store.
    if (auto ok = k.sklad.Odebrat_partnera(ID, ted); !ok)
        return fail(ok.error());
    return true;
}

} // namespace zel
