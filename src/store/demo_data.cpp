// The demo company. Everything is derived from one seeded generator; the
// invoices are numbered by the program's own numbering and priced with valid
// VAT rates, so every total and recapitulation is a real one.

#include "store/demo_data.h"

#include "core/cash_receipt.h"
#include "core/format.h"
#include "core/numbering.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "store/cash_receipt_file.h"
#include "store/company_file.h"
#include "store/company_load.h"
#include "store/company_settings.h"
#include "store/deletions.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "store/store_context.h"

#include <random>

namespace zel {

namespace {

// The tables are read only through Generator::pick. Reordering, adding or removing an entry
// changes every company a given seed produces.
const char* const kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák",   "Černý",   "Procházka", "Kučera", "Veselý",
                                 "Horák", "Němec",   "Marek",   "Pospíšil", "Pokorný", "Hájek",     "Král"};
const char* const kTrades[] = {"stavby",  "truhlářství", "elektro", "účetnictví",     "zahrady", "software",
                               "doprava", "tiskárna",    "kavárna", "instalatérství", "reklama", "úklid"};
// The empty form gives a name with no suffix. "s.r.o." appears twice, so it is drawn twice as
// often.
const char* const kForms[] = {"s.r.o.", "a.s.", "s.r.o.", "v.o.s.", ""};
// PSC, town and country are drawn together, so an address never mixes towns or countries.
struct Town {
    const char* psc;
    const char* obec;
    const char* zeme;
};
const Town kTowns[] = {{"110 00", "Praha", "Česká republika"},
                       {"602 00", "Brno", "Česká republika"},
                       {"702 00", "Ostrava", "Česká republika"},
                       {"301 00", "Plzeň", "Česká republika"},
                       {"370 01", "České Budějovice", "Česká republika"},
                       {"460 01", "Liberec", "Česká republika"},
                       {"779 00", "Olomouc", "Česká republika"},
                       {"500 02", "Hradec Králové", "Česká republika"},
                       {"811 01", "Bratislava", "Slovenská republika"},
                       {"040 01", "Košice", "Slovenská republika"}};
const char* const kStreets[] = {"Dlouhá",     "Nádražní", "Husova", "Masarykova", "Palackého",
                                "Komenského", "Školní",   "Lipová", "Zahradní",   "Polní"};
// Price range per unit in whole crowns, both ends included.
struct Goods {
    const char* popis;
    const char* jednotka;
    int cena_od; // crowns
    int cena_do;
};
const Goods kGoods[] = {{"Konzultace", "hod", 600, 1800},
                        {"Programátorské práce", "hod", 900, 2200},
                        {"Vedení účetnictví", "měs", 1500, 6000},
                        {"Montáž", "hod", 450, 900},
                        {"Dřevěná lavice", "ks", 2500, 9000},
                        {"Doprava materiálu", "km", 18, 45},
                        {"Tisk letáků A5", "ks", 2, 9},
                        {"Elektroinstalační materiál", "bal", 120, 900},
                        {"Úklid kanceláří", "m²", 15, 40},
                        {"Grafický návrh loga", "ks", 4000, 15000},
                        {"Školení obsluhy\nvčetně podkladů a certifikátu", "den", 6000, 14000},
                        {"Kniha o účetnictví", "ks", 250, 700}};

// Wraps one mt19937 engine. Every call consumes from the same sequence, so the order of calls, not
// just their count, decides each result.
class Generator {
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}
    // Both ends are included: between(1, 3) yields 1, 2 or 3.
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    // True for draws 1 to percent, so chance(40) holds in 40 of 100 cases.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Uniform choice of one element of an array, including braced lists such as {7, 10, 21, 30}.
    template <typename T, std::size_t N> const T& pick(const T (&list)[N])
    {
        return list[between(0, static_cast<int>(N) - 1)];
    }

private:
    std::mt19937 m_rng;
};

Tfirma makeCompany(Generator& g, const QString& IC, bool payer)
{
    Tfirma f;
    // The order of these draws is part of the seed's sequence. Changing it changes every later
    // company and invoice.
    const Town& town = g.pick(kTowns);
    const QString form = QString::fromUtf8(g.pick(kForms));
    f.nazev = QString::fromUtf8(g.pick(kSurnames)) + u' ' + QString::fromUtf8(g.pick(kTrades))
              + (form.isEmpty() ? QString() : u' ' + form);
    f.ulice = QString::fromUtf8(g.pick(kStreets));
    f.cislo_domovni = QString::number(g.between(1, 2500));
    if (g.chance(40))
        f.cislo_orientacni = QString::number(g.between(1, 60));
    f.PSC = QString::fromUtf8(town.psc);
    f.obec = QString::fromUtf8(town.obec);
    f.zeme = QString::fromUtf8(town.zeme);
    f.IC = IC;
    f.platce_DPH = payer ? Tplatce_DPH::ano : Tplatce_DPH::ne;
    // Only payers get a DIČ. A country starting with 'S' gets the prefix "SK20", any other "CZ",
    // followed by the IČ.
    if (payer)
        f.DIC = (f.zeme.startsWith(u'S') ? QStringLiteral("SK20") : QStringLiteral("CZ")) + IC;
    return f;
}

// A document derived from an issued one as the program derives it: a copy of
// the source under a new number of its own type, issued on that day, unpaid.
std::unique_ptr<Tfaktura> derivedCopy(Registr& registr, const Tfaktura& source, Ttyp_dokladu typ, const QDate& issued)
{
    auto f = Vytvorit_fakturu(typ);
    f->Assign(source);
    f->typ = typ;
    f->format_cisla = Vychozi_format_cisla(typ);
    // The number comes from the registry's numbering for the type, direction and issue date. If
    // numbering fails, the number is empty.
    f->cislo = Nove_cislo(registr, typ, source.smer, f->format_cisla, issued).valueOr(QString());
    f->datum_vystaveni = DateTime::fromQDate(issued);
    f->datum_splatnosti = DateTime::fromQDate(issued.addDays(14));
    // A supplier who is not a VAT payer gets no DUZP.
    if (!Je_dodavatel_platce(source, registr))
        f->DUZP = DateTime();
    // Sending, reminder and payment state of the source are not carried over.
    f->datum_odeslani = f->datum_upomenuti = DateTime();
    f->zaplacena = Tstav_zaplaceni();
    f->zaplacena_castka = Money();
    f->odeslana = f->upomenuta = false;
    return f;
}

// The cancellation of a document: its copy with every amount negated.
std::unique_ptr<Tfaktura> cancellationOf(Registr& registr, const Tfaktura& source, const QDate& issued)
{
    auto f = derivedCopy(registr, source, Ttyp_dokladu::storno, issued);
    // Prices are negated while quantities and rates stay, so every total of the cancellation is
    // the negative of the source's.
    for (Tpolozka& p : f->polozky)
        p.cena = -p.cena;
    // The cast relies on Vytvorit_fakturu(storno) having made a Tstorno.
    static_cast<Tstorno&>(*f).storno = source.cislo;
    return f;
}

// The corrective document of a document: a deduction row for each of the
// source's items, then the items again, one of them with a corrected quantity.
std::unique_ptr<Tfaktura> correctionOf(Registr& registr, const Tfaktura& source, const QDate& issued, Generator& g)
{
    auto f = derivedCopy(registr, source, Ttyp_dokladu::opravny_doklad, issued);
    // The variable symbol follows the new number, not the source's.
    f->VS = Variabilni_symbol(f->cislo);
    if (Je_dodavatel_platce(source, registr))
        f->DUZP = f->datum_vystaveni;
    // The items copied from the source are dropped. The document is rebuilt as deductions plus the
    // items again.
    f->polozky.clear();
    for (Tpolozka p : source.polozky) {
        p.cena = -p.cena;
        p.typ_polozky = Ttyp_polozky::odpocet;
        f->Pridat_polozku(p);
    }
    // Drawn from the generator passed in, which Vygenerovat_demo passes as its "later" generator.
    const int corrected = g.between(0, static_cast<int>(source.polozky.size()) - 1);
    for (int k = 0; k < static_cast<int>(source.polozky.size()); ++k) {
        Tpolozka p = source.polozky[static_cast<std::size_t>(k)];
        if (k == corrected) {
            const long double q = p.pocet.value();
            // Two or more is lowered by one, anything less raised by one: 3 becomes 2, and 1,5
            // becomes 2,5.
            p.pocet = Quantity(q >= 2 ? q - 1 : q + 1);
        }
        f->Pridat_polozku(p);
    }
    // Like the storno cast, this relies on Vytvorit_fakturu having made a Topravny.
    auto& oprava = static_cast<Topravny&>(*f);
    oprava.oprava = source.cislo;
    oprava.duvod_opravy = QStringLiteral("Chybně uvedené množství");
    return f;
}

} // namespace

bool Je_platne_IC(const QString& IC)
{
    if (IC.size() != 8 || !Je_cele_cislo(IC))
        return false;
    // The last digit must equal the check digit computed from the first seven.
    return Doplnit_kontrolni_cislici(IC.left(7)) == IC;
}

// Expects seven digit characters; fewer would index past the end.
QString Doplnit_kontrolni_cislici(const QString& sedm)
{
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (sedm[i].unicode() - '0') * (8 - i);
    // Weights 8 down to 2. For "2560082" the sum is 16+35+36+0+0+24+4=115, 115 % 11 = 5, and
    // (11-5) % 10 = 6, giving "25600826". Remainder 0 gives 1, remainder 1 gives 0.
    const int check = (11 - sum % 11) % 10;
    return sedm + QString::number(check);
}

Tfirma Vygenerovat_demo(Registr& registr, const Parametry_dema& p)
{
    const Registr::Davka davka(registr);
    Generator g(p.seed);
    // The drawn company is overwritten below, but its draws still advance the generator, so the
    // partners that follow stay the same for the seed.
    Tfirma own = makeCompany(g, p.IC, true);
    own.nazev = QStringLiteral("Zahradnictví Lípa s.r.o.");
    own.zeme = QStringLiteral("Česká republika");
    own.PSC = QStringLiteral("602 00");
    own.obec = QStringLiteral("Brno");
    own.DIC = QStringLiteral("CZ") + p.IC;
    const Tmena* czk = registr.Najit_menu(QStringLiteral("CZK"));
    const Tmena* eur = registr.Najit_menu(QStringLiteral("EUR"));
    // Without EUR every invoice is in CZK. Without any bank no partner gets an account.
    const Tbanka* bank = !registr.banky.empty() ? registr.banky.front().get() : nullptr;

    // Partners: company records shared with the known-company list.
    std::vector<const Tpartner*> partners;
    for (int i = 0; i < p.partneri; ++i) {
        auto company = std::make_shared<Tfirma>(
            makeCompany(g, Doplnit_kontrolni_cislici(QString::number(g.between(1000000, 9999999))), g.chance(75)));
        // The running number keeps names distinct, so Identifikator_z_textu gives each partner its
        // own ID.
        company->nazev += QStringLiteral(" %1").arg(i + 1); // names stay unique
        company->ID = Identifikator_z_textu(company->nazev);
        auto partner = std::make_unique<Tpartner>();
        partner->ID = company->ID;
        partner->firma = company;
        partner->email = QStringLiteral("fakturace%1@example.cz").arg(i + 1);
        if (g.chance(30)) {
            partner->doba_splatnosti_obecna = false;
            // 30% of partners get their own maturity period instead of the general one.
            partner->doba_splatnosti = g.pick({7, 10, 21, 30});
        }
        if (bank && g.chance(50)) {
            partner->bankovni_ucet = std::make_unique<Tbankovni_ucet>();
            // Account numbers end in "01" and use the registry's first bank.
            partner->bankovni_ucet->BAN = QString::number(g.between(100000, 99999999)) + QStringLiteral("01");
            partner->bankovni_ucet->banka = bank;
            partner->bankovni_ucet->IBAN = IBAN(partner->bankovni_ucet->BAN, *bank);
        }
        registr.Pridat_firmu(company);
        // The stored partner's address is kept; the unique_ptr itself is moved into the registry.
        partners.push_back(&registr.Pridat_partnera(std::move(partner)));
    }

    // Invoices from the oldest to the newest, so numbering continues naturally.
    const Ttyp_dokladu types[] = {Ttyp_dokladu::bezna,  Ttyp_dokladu::bezna,         Ttyp_dokladu::bezna,
                                  Ttyp_dokladu::bezna,  Ttyp_dokladu::proforma,      Ttyp_dokladu::zalohova,
                                  Ttyp_dokladu::storno, Ttyp_dokladu::opravny_doklad};
    const QDate first = p.dnes.addDays(-730);
    // Choices added later draw from a generator of their own, so that the
    // company of a seed keeps its partners, items and amounts.
    Generator later(p.seed * 7919u + 13u);
    std::vector<const Tfaktura*> issued_invoices; // outgoing standard invoices not yet cancelled or corrected
    // Without partners no invoices are made.
    for (int i = 0; i < p.faktury && !partners.empty(); ++i) {
        const Tsmer smer = g.chance(20) ? Tsmer::prichozi : Tsmer::odchozi;
        // 20% of invoices are incoming, and incoming ones are always standard invoices.
        Ttyp_dokladu typ = smer == Tsmer::prichozi ? Ttyp_dokladu::bezna : g.pick(types);
        // Cancellations and corrections are made of an earlier standard invoice.
        const bool derived = typ == Ttyp_dokladu::storno || typ == Ttyp_dokladu::opravny_doklad;
        if (derived && issued_invoices.empty())
            typ = Ttyp_dokladu::bezna;
        auto f = Vytvorit_fakturu(typ);
        f->smer = smer;
        const Tpartner* partner = partners[g.between(0, static_cast<int>(partners.size()) - 1)];
        f->partner = partner;
        f->dodavatel = smer == Tsmer::odchozi ? own : *partner->firma;
        f->odberatel = smer == Tsmer::odchozi ? *partner->firma : own;
        // The company IDs are cleared on the invoice's copies of supplier and customer.
        f->dodavatel.ID.clear();
        f->odberatel.ID.clear();
        // Issue dates are spread over the two years. With 100 invoices, invoice 50 is dated
        // 50*730/100 = 365 days after the first date. std::max avoids a division by zero.
        const QDate issued = first.addDays(static_cast<qint64>(i) * 730 / std::max(1, p.faktury));
        f->datum_vystaveni = DateTime::fromQDate(issued);
        f->datum_splatnosti = DateTime::fromQDate(issued.addDays(14));
        f->format_cisla = Vychozi_format_cisla(typ);
        // If numbering fails, the invoice's position plus one is used as its number.
        f->cislo = Nove_cislo(registr, typ, smer, f->format_cisla, issued).valueOr(QString::number(i + 1));
        f->VS = Variabilni_symbol(f->cislo);
        f->popis = QString::fromUtf8(g.pick(kGoods).popis).section(u'\n', 0, 0);
        // Customers whose country starts with 'S' get English in half of the cases.
        f->jazyk = f->odberatel.zeme.startsWith(u'S') && g.chance(50) ? QStringLiteral("en") : QStringLiteral("cs");
        f->mena = g.chance(10) && eur ? eur : czk;
        const bool cash = smer == Tsmer::odchozi && g.chance(15);
        f->forma_uhrady = cash ? Tforma_uhrady::hotovost : Tforma_uhrady::bankovni_prevod;
        if (!cash) {
            f->BAN = QStringLiteral("19-2000145399");
            f->BC = QStringLiteral("0800");
            f->BIC = f->mena == eur ? QStringLiteral("GIBACZPX") : QString();
        }
        // Cash invoices in CZK round to whole crowns; every other invoice, and every incoming one,
        // to one cent.
        f->zaokrouhleni = cash && f->mena == czk ? Money::fromWhole(1) : Money::fromCents(1);
        if (smer == Tsmer::prichozi)
            f->zaokrouhleni = Money::fromCents(1);
        const bool withVat = Je_dodavatel_platce(*f, registr);
        // The supply often comes a few days before the invoice.
        if (withVat)
            f->DUZP = DateTime::fromQDate(later.chance(30) ? issued.addDays(-later.between(1, 10)) : issued);
        const int items = g.between(1, 20);
        for (int k = 0; k < items; ++k) {
            const Goods& goods = g.pick(kGoods);
            const Money price = Money::fromCents(
                static_cast<std::int64_t>(g.between(goods.cena_od, goods.cena_do)) * 100 + g.pick({0, 0, 50, 90}));
            // 21% is drawn three times in five, 12% and 0% once each. Non-payers get no rate.
            const Money rate = withVat ? Money::fromWhole(g.pick({21, 21, 21, 12, 0})) : Money();
            const Ttyp_ceny typ_ceny = withVat && g.chance(20) ? Ttyp_ceny::s_dani : Ttyp_ceny::bez_dane;
            // One in five quantities is a half, "0,5" to "9,5", written with a decimal comma; the
            // others are whole numbers 1 to 12.
            const Quantity qty = Text_na_cislo(g.chance(20) ? QStringLiteral("%1,5").arg(g.between(0, 9))
                                                            : QString::number(g.between(1, 12)));
            f->Pridat_polozku(Tpolozka(QString::fromUtf8(goods.popis), qty, QString::fromUtf8(goods.jednotka), price,
                                       rate, typ_ceny, Ttyp_polozky::standardni));
        }
        if (typ == Ttyp_dokladu::storno || typ == Ttyp_dokladu::opravny_doklad) {
            // The draws above stay made (the sequence of the seed), the document is the source's.
            const std::size_t k =
                static_cast<std::size_t>(later.between(0, static_cast<int>(issued_invoices.size()) - 1));
            const Tfaktura& source = *issued_invoices[k];
            issued_invoices.erase(issued_invoices.begin() + static_cast<std::ptrdiff_t>(k));
            f = typ == Ttyp_dokladu::storno ? cancellationOf(registr, source, issued)
                                            : correctionOf(registr, source, issued, later);
            // The derived document keeps the source's partner, so a receipt made below names the
            // partner of the source.
            partner = f->partner;
        }
        // The first three quarters of invoices are paid in 85% of cases, the rest in 30%. With 100
        // invoices, indexes 0 to 74 get 85%.
        if (g.chance(i < p.faktury * 3 / 4 ? 85 : 30)) {
            const QDate paid = issued.addDays(g.between(1, 20));
            // A payment date after p.dnes gives "paid" without a date.
            f->zaplacena = paid <= p.dnes ? Tstav_zaplaceni::Zaplacena_dne(DateTime::fromQDate(paid))
                                          : Tstav_zaplaceni::Zaplacena();
            // The paid amount is the document's total from the pdf recapitulation.
            f->zaplacena_castka = Rekapitulace_dokladu(*f, registr, Ucel_rekapitulace::pdf).celkem;
        }
        // Record times are 9:00 plus i % 3600 seconds.
        f->datum = DateTime::fromQDateTime(QDateTime(issued, QTime(9, 0).addSecs(i % 3600)));
        const Tfaktura* stored = &registr.Pridat_fakturu(std::move(f));
        // Only outgoing standard invoices can later become sources. Derived documents never can.
        if (stored->smer == Tsmer::odchozi && stored->typ == Ttyp_dokladu::bezna)
            issued_invoices.push_back(stored);

        // A paid cash invoice gets its income cash receipt.
        if (stored->forma_uhrady == Tforma_uhrady::hotovost && stored->zaplacena.Je_zaplacena()
            && stored->zaplacena_castka > Money()) {
            auto receipt = std::make_unique<Tpokladni_doklad>();
            receipt->smer = Tpokladni_doklad_smer::prijmovy;
            receipt->format_cisla = Vychozi_format_cisla(Ttyp_dokladu::prijmovy_pokladni);
            receipt->cislo =
                Nove_cislo(registr, Ttyp_dokladu::prijmovy_pokladni, Tsmer::odchozi, receipt->format_cisla, issued)
                    .valueOr(QString());
            receipt->faktura = stored;
            receipt->ucel_platby = QStringLiteral("Úhrada faktury ") + stored->cislo;
            receipt->moje_firma = own;
            receipt->partnerova_firma = *partner->firma;
            receipt->partner = partner;
            receipt->datum_vystaveni = stored->datum_vystaveni;
            receipt->mena = stored->mena;
            receipt->jazyk = stored->jazyk;
            // The receipt's amount is computed from the invoice it settles.
            Spocitat_castku_pokladniho_dokladu(*receipt, *stored, registr);
            receipt->datum = stored->datum;
            registr.Pridat_pokladni_doklad(std::move(receipt));
        }
    }
    return own;
}

Result<Tfirma> Zapsat_demo(Kontext_uloziste& ctx, const Parametry_dema& parametry)
{
    // The whole demo is built in the registry before anything is written.
    Tfirma own = Vygenerovat_demo(ctx.registr, parametry);
    // The company folder is derived from the data folder and the ID "CZ" + IČ.
    ctx.slozka_firmy = Slozka_moji_firmy(ctx.datova_slozka, QStringLiteral("CZ") + parametry.IC);
    // This time is also the file date of settings.ini and the date given to every partner.
    own.datum = DateTime::fromQDateTime(QDateTime(parametry.dnes, QTime(8, 0)));
    // The first failing write ends the call with its error. Files written before it stay on disk.
    if (auto ok = Ulozit_firmu_do_souboru(ctx, own, true); !ok)
        return fail(ok.error());
    // A default record plus a few fields. Its BAN, BC and bank country stay empty, so settings.ini
    // gets no bank keys.
    Nastaveni_firmy settings;
    settings.zobrazit_QR_kod = true;
    settings.zobrazit_jmeno_vystavitele = true;
    settings.email = QStringLiteral("fakturace@zahradnictvi-lipa.cz");
    settings.telefon = QStringLiteral("+420 541 000 111");
    settings.udaj_o_registraci = QStringLiteral(
        "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně, oddíl C, vložka 12345.");
    if (auto ok = Zapsat_nastaveni_firmy(ctx.slozka_firmy, settings, own.datum); !ok)
        return fail(ok.error());
    // The IDs are copied first, so the loop below walks its own list rather than
    // registr.partneri() while Zmenit_partnera changes partners.
    std::vector<QString> partnerIds;
    for (const Tpartner* partner : ctx.registr.partneri())
        partnerIds.push_back(partner->ID);
    for (const QString& id : partnerIds) {
        // Partner and company both get the demo company's date before the partner file is saved.
        ctx.registr.Zmenit_partnera(id, [&](Tpartner& partner) { partner.datum = partner.firma->datum = own.datum; });
        if (auto ok = Ulozit_partnera_do_souboru(ctx, *ctx.registr.Najit_partnera(id)); !ok)
            return fail(ok.error());
    }
    for (const auto& f : ctx.registr.faktury())
        if (auto ok = Ulozit_fakturu_do_souboru(ctx, f->smer, f->cislo); !ok)
            return fail(ok.error());
    for (const auto& d : ctx.registr.pokladni_doklady())
        if (auto ok = Ulozit_pokladni_doklad_do_souboru(ctx, *d); !ok)
            return fail(ok.error());
    return own;
}

} // namespace zel
