// One amount to pay: over a generated company of documents of every type,
// direction, currency, rounding unit, price type and payer status, the
// figure the PDF states as the total is the QR code's AM, the register's
// "Cena", what ticking "Zaplaceno" records, a cash receipt's amount, what the
// partner owes, and the total of the invoice page. Every recapitulation line
// adds up, the lines and the rounding make the total, a line's VAT is the
// VAT of its taxed base in hundredths, and prices typed with VAT give the
// total that was typed.

#include "core/cash_receipt.h"
#include "core/format.h"
#include "core/payment_rules.h"
#include "core/pricing.h"
#include "models/draft_document.h"
#include "models/invoice_register_model.h"
#include "models/partner_model.h"
#include "output/invoice_pdf.h"
#include "output/qr_payload.h"
#include "support/fixtures.h"
#include "support/invoice_fixtures.h"
#include "support/pdf_tools.h"

#include <QMap>

#include <map>

#include <gtest/gtest.h>

#include <random>

using namespace zel;
using zel::test::M;

namespace {

const Money kHundred = Money::fromWhole(100);

Tfirma withStatus(Tfirma f, Tplatce_DPH status)
{
    f.platce_DPH = status;
    return f;
}

Tfirma slovakPayer()
{
    Tfirma f = test::zeleny_kopec();
    f.nazev = QStringLiteral("Tatra Obchod s.r.o.");
    f.obec = QStringLiteral("Bratislava");
    f.PSC = QStringLiteral("811 01");
    f.zeme = QStringLiteral("Slovenská republika");
    f.IC = QStringLiteral("35757442");
    f.DIC = QStringLiteral("SK2021468837");
    return f;
}

Tfirma germanCustomer()
{
    Tfirma f = test::zeleny_kopec();
    f.nazev = QStringLiteral("Grün Handel GmbH");
    f.obec = QStringLiteral("München");
    f.PSC = QStringLiteral("80331");
    f.zeme = QStringLiteral("Německo");
    f.IC.clear();
    f.DIC = QStringLiteral("DE129273398");
    return f;
}

// A company of documents made from a seed: what a user of the program issues
// and receives in a year, and the odd cases too (quantities of a thousand,
// four-decimal prices, rounding to five crowns, deductions of advances).
class Generated : public test::Invoice_folder {
protected:
    Generated()
    {
        const Tfirma partners[] = {test::zeleny_kopec(), test::modra_sova_zs(), slovakPayer(), germanCustomer()};
        const char* ids[] = {"ZELENY-KOPEC-2", "MODRA-SOVA-ZS", "TATRA", "GRUN"};
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_unique<Tpartner>();
            p->ID = QString::fromLatin1(ids[i]);
            *p->firma = partners[i];
            p->firma->ID = p->ID;
            m_partneri.push_back(p.get());
            registr.Pridat_partnera(std::move(p));
        }
        m_partneri.push_back(partner);
        std::mt19937 rng(20261214);
        for (int i = 0; i < 840; ++i)
            registr.Pridat_fakturu(document(rng, i));
    }

    std::unique_ptr<Tfaktura> document(std::mt19937& rng, int i)
    {
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const bool incoming = i % 5 == 4;
        const Ttyp_dokladu types[] = {Ttyp_dokladu::bezna,         Ttyp_dokladu::bezna,    Ttyp_dokladu::bezna,
                                      Ttyp_dokladu::proforma,      Ttyp_dokladu::zalohova, Ttyp_dokladu::storno,
                                      Ttyp_dokladu::opravny_doklad};
        const Ttyp_dokladu typ = incoming ? Ttyp_dokladu::bezna : types[pick(7)];
        auto f = Vytvorit_fakturu(typ);
        f->smer = incoming ? Tsmer::prichozi : Tsmer::odchozi;
        f->cislo = QStringLiteral("2026%1").arg(i, 4, 10, QLatin1Char('0'));
        f->VS = f->cislo;
        f->jazyk = QStringLiteral("cs");
        f->datum_vystaveni = f->DUZP = test::den(2026, 1 + i % 12, 1 + i % 28);
        f->datum_splatnosti = test::den(2026, 1 + i % 12, 1 + i % 28);
        f->forma_uhrady = pick(4) == 0 ? Tforma_uhrady::hotovost : Tforma_uhrady::bankovni_prevod;
        f->BAN = QStringLiteral("19-2000145399");
        f->BC = QStringLiteral("0800");
        const bool euro = pick(5) == 0;
        f->mena = registr.Najit_menu(euro ? QStringLiteral("EUR") : QStringLiteral("CZK"));
        const char* czkUnits[] = {"0.01", "0.1", "0.5", "1", "5"};
        const char* eurUnits[] = {"0.01", "0.05", "1"};
        f->zaokrouhleni = incoming ? M("0.01") : euro ? M(eurUnits[pick(3)]) : M(czkUnits[pick(5)]);

        Tpartner* p = m_partneri[static_cast<std::size_t>(pick(static_cast<int>(m_partneri.size())))];
        f->partner = p;
        const Tplatce_DPH statuses[] = {Tplatce_DPH::ano, Tplatce_DPH::ano, Tplatce_DPH::ne,
                                        Tplatce_DPH::identifikovana_osoba};
        const Tfirma own = withStatus(test::modra_sova(), statuses[pick(4)]);
        if (incoming) {
            f->dodavatel = *p->firma;
            f->odberatel = withStatus(own, pick(2) ? Tplatce_DPH::ano : Tplatce_DPH::ne);
        } else {
            f->dodavatel = own;
            f->odberatel = *p->firma;
        }
        const bool vat = Je_dodavatel_platce(*f, registr);

        const int entry = incoming ? pick(4) : 0; // incoming: 0, 1 by items; 2 by VAT lines; 3 by a price
        if (entry == 3 || (entry == 2 && !vat)) {
            f->cena = Money::fromCents(1 + pick(5'000'000));
        } else if (entry == 2) {
            const char* rates[] = {"21", "12", "0"};
            for (int k = 0, n = 1 + pick(3); k < n; ++k)
                f->Pridat_sazbu({M(rates[k]), Money::fromCents(1 + pick(2'000'000)),
                                 pick(2) ? Ttyp_ceny::s_dani : Ttyp_ceny::bez_dane});
        } else {
            const char* quantities[] = {"1", "1", "2", "3", "1,5", "0,25", "7", "1000"};
            const char* rates[] = {"21", "21", "12", "0"};
            const bool customerPays = f->odberatel.platce_DPH == Tplatce_DPH::ano;
            for (int k = 0, n = 1 + pick(6); k < n; ++k) {
                Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
                if (vat) {
                    const int t = pick(20);
                    typ_ceny = t < 8                    ? Ttyp_ceny::s_dani
                               : t < 11 && customerPays ? Ttyp_ceny::jen_zaklad
                                                        : Ttyp_ceny::bez_dane;
                }
                Money price = Money::fromCents(1 + pick(pick(3) ? 100'000 : 10'000'000));
                if (pick(8) == 0)
                    price = Money::fromUnits(price.units() + 1 + pick(99)); // four decimals
                if (typ == Ttyp_dokladu::storno)
                    price = -price;
                f->Pridat_polozku(Tpolozka(QStringLiteral("Položka %1").arg(k), Text_na_cislo(quantities[pick(8)]),
                                           QString(), price, vat ? M(rates[pick(4)]) : Money(), typ_ceny,
                                           Ttyp_polozky::standardni));
            }
            if (vat && (typ == Ttyp_dokladu::bezna || typ == Ttyp_dokladu::opravny_doklad) && pick(6) == 0)
                f->Pridat_polozku(Tpolozka(QStringLiteral("Odpočet zálohy"), Quantity::fromWhole(1), QString(),
                                           -Money::fromCents(1 + pick(1'000'000)), M("21"), Ttyp_ceny::s_dani,
                                           Ttyp_polozky::odpocet));
        }

        // Unpaid, paid by the check box, or paid a third on a date.
        const Money toPay = Castka_k_uhrade(*f, registr);
        switch (pick(3)) {
        case 1:
            f->zaplacena = Tstav_zaplaceni::Z_textu(QStringLiteral("1"));
            f->zaplacena_castka = Zaplacena_castka(f->zaplacena, Money(), toPay);
            break;
        case 2:
            f->zaplacena = Tstav_zaplaceni::Z_textu(QStringLiteral("20261201"));
            f->zaplacena_castka = R2(Exact(toPay) / Exact(Money::fromWhole(3)));
            break;
        default:
            break;
        }
        return f;
    }

    std::vector<Tpartner*> m_partneri;
};

// The VAT of each rate as the items give it, exact: the VAT contained in the
// lines typed with VAT and the VAT of the lines typed without it.
std::map<QString, Exact> taxedVat(const Tfaktura& f)
{
    std::map<QString, Exact> out;
    for (const Tpolozka& p : f.polozky) {
        const Money L = R4(Exact(p.pocet) * p.cena);
        const QString key = Klic_sazby(p.DPH);
        const Money rate = Text_na_castku(key);
        Exact vat(Money{});
        if (p.typ_ceny == Ttyp_ceny::s_dani)
            vat = Exact(L) * rate / Exact(kHundred + rate);
        else if (p.typ_ceny == Ttyp_ceny::bez_dane)
            vat = Exact(L) * rate / kHundred;
        if (auto it = out.find(key); it != out.end())
            it->second = it->second + vat;
        else
            out.emplace(key, vat);
    }
    return out;
}

QString field(const QString& payload, const QString& key)
{
    for (const QString& part : payload.split(u'*'))
        if (part.startsWith(key + u':'))
            return part.mid(key.size() + 1);
    return {};
}

void expectLinesAddUp(const Rekapitulace& r, const std::string& where)
{
    Money base, vat, price;
    for (const auto& g : r.skupiny) {
        EXPECT_EQ(g.castky.zaklad + g.castky.DPH, g.castky.cena) << where << " rate " << g.klic.toStdString();
        EXPECT_EQ(R2(Exact(g.castky.zaklad)), g.castky.zaklad) << where;
        EXPECT_EQ(R2(Exact(g.castky.DPH)), g.castky.DPH) << where;
        base += g.castky.zaklad;
        vat += g.castky.DPH;
        price += g.castky.cena;
    }
    if (!r.skupiny.empty()) {
        EXPECT_EQ(price, r.celkem) << where << ": the lines add up to the total";
    }
    EXPECT_EQ(base, r.zaklad) << where;
    EXPECT_EQ(vat, r.DPH) << where;
}

} // namespace

TEST_F(Generated, EveryPlaceStatesTheSameAmountToPay)
{
    const Kontext_PDF pdf{registr, dir.path() + u'/', {}, {}, {QStringLiteral("21"), QStringLiteral("12")}, {},
                          nullptr};
    const Model_faktur outgoing(registr, Tsmer::odchozi);
    const Model_faktur incoming(registr, Tsmer::prichozi);
    const Model_partneru partners(registr);
    QMap<const Tpartner*, Money> owed;
    int typedWithVat = 0, rounded = 0, byTotals = 0;

    for (const Tfaktura* f : registr.faktury()) {
        const std::string where = f->cislo.toStdString() + " " + Externi_nazev(f->typ).toStdString() + " in "
                                  + (f->mena ? f->mena->kod.toStdString() : "?") + " by "
                                  + f->zaokrouhleni.toFixed4().toStdString();
        const Money toPay = Castka_k_uhrade(*f, registr);
        EXPECT_EQ(R2(Exact(toPay)), toPay) << where << ": in hundredths";

        // The PDF's recapitulation and the register's detail panel.
        const Rekapitulace r = Rekapitulace_dokladu(*f, registr, Ucel_rekapitulace::pdf);
        EXPECT_EQ(r.celkem, toPay) << where;
        expectLinesAddUp(r, where + " pdf");
        Money corrections;
        for (const auto& k : r.korekce)
            corrections += k.castky.cena;
        EXPECT_EQ(corrections, r.korekce.empty() ? Money() : r.zaokrouhleni) << where;
        const Rekapitulace panel = Rekapitulace_dokladu(*f, registr, Ucel_rekapitulace::panel);
        EXPECT_EQ(panel.celkem, toPay) << where;
        expectLinesAddUp(panel, where + " panel");
        rounded += !r.zaokrouhleni.isZero();

        // Without a rounding unit, or with the rounding on a line of its own,
        // each rate's VAT is its taxed base's VAT in hundredths.
        const bool ownRoundingLine = f->zaokrouhleni == Money::fromWhole(1) || r.zaokrouhleni.isZero();
        if (r.s_DPH && !f->polozky.empty() && ownRoundingLine) {
            const std::map<QString, Exact> vat = taxedVat(*f);
            for (const auto& g : r.skupiny)
                if (g.klic != QLatin1String("0,0"))
                    EXPECT_EQ(g.castky.DPH, R2(vat.at(g.klic))) << where << " rate " << g.klic.toStdString();
        }

        // Prices typed with VAT give the total that was typed.
        const bool allWithVat = r.s_DPH && !f->polozky.empty()
                                && std::all_of(f->polozky.begin(), f->polozky.end(),
                                               [](const Tpolozka& p) { return p.typ_ceny == Ttyp_ceny::s_dani; });
        if (allWithVat) {
            Money typed;
            for (const Tpolozka& p : f->polozky)
                typed += R4(Exact(p.pocet) * p.cena);
            EXPECT_EQ(toPay, R2(Exact(Zaokrouhlit_celek(typed, Jednotka_zaokrouhleni(*f)).celkem))) << where;
            ++typedWithVat;
        }
        byTotals += f->polozky.empty() && !f->sazby.empty();

        // The register's "Cena".
        const Model_faktur& model = f->smer == Tsmer::odchozi ? outgoing : incoming;
        const int row = model.Radek(f->smer, f->cislo);
        ASSERT_GE(row, 0) << where;
        EXPECT_EQ(model.Hodnoty(row).cena, toPay) << where;

        // Ticking "Zaplaceno" records the amount and counts as paid in full.
        const Tstav_zaplaceni ticked = Tstav_zaplaceni::Z_textu(QStringLiteral("1"));
        EXPECT_EQ(Zaplacena_castka(ticked, Money(), toPay), toPay) << where;
        EXPECT_TRUE(Zaplacena_v_plne_vysi(ticked, toPay, toPay)) << where;

        // The QR code asks for it (a document paid in full asks for nothing).
        if (f->smer == Tsmer::odchozi && toPay > Money()) {
            const QR_platba qr = QR_platba_dokladu(*f, pdf);
            if (Zaplacena_v_plne_vysi(f->zaplacena, f->zaplacena_castka, toPay)) {
                EXPECT_FALSE(qr.platna) << where;
            } else if (qr.platna) {
                EXPECT_EQ(field(qr.data, QStringLiteral("AM")), Castka_QR(toPay)) << where;
            }
        }

        // A cash receipt of the whole amount is of it, its lines too.
        if (f->typ != Ttyp_dokladu::proforma) {
            Tpokladni_doklad receipt;
            Spocitat_castku_pokladniho_dokladu(receipt, *f, registr);
            // A receipt of a part payment is of the part paid.
            const Money paid = f->zaplacena_castka;
            const bool part = f->zaplacena.Je_zaplacena() && !paid.isZero() && (paid.units() < 0) == (toPay.units() < 0)
                              && !Zbyva_zaplatit(f->zaplacena, paid, toPay).isZero();
            const Money expected = part ? paid : toPay;
            EXPECT_EQ(receipt.castka, expected) << where;
            if (!receipt.sazby.empty()) {
                Money lines;
                for (const TDPH_sazba& s : receipt.sazby)
                    lines += s.zaklad + s.DPH;
                EXPECT_EQ(lines, receipt.castka) << where;
            }
        }

        // The invoice page, with the document opened on it.
        Rozpracovany_doklad page(registr);
        ASSERT_TRUE(page.Nacist(f->smer, f->cislo)) << where;
        EXPECT_EQ(page.Castky().cena, toPay) << where;
        EXPECT_EQ(page.Castky().zaklad, r.zaklad) << where;
        EXPECT_EQ(page.Castky().DPH, r.DPH) << where;

        if (f->partner && f->typ != Ttyp_dokladu::proforma)
            owed[f->partner] += Zbyva_zaplatit(f->zaplacena, f->zaplacena_castka, toPay);
    }
    // The cases the table is for are there.
    EXPECT_GT(typedWithVat, 20);
    EXPECT_GT(rounded, 100);
    EXPECT_GT(byTotals, 20);

    // What each partner owes is what is still to pay of its documents.
    for (Tpartner* p : m_partneri) {
        const int row = partners.Radek(p->ID);
        ASSERT_GE(row, 0);
        EXPECT_EQ(partners.Dluh(row), owed.value(p)) << p->ID.toStdString();
    }
}

TEST_F(Generated, ThePrintedTotalIsTheAmountToPay)
{
    // A sample of the company printed and read back as a user's tools read it.
    const Kontext_PDF pdf{
        registr, dir.path() + u'/', {}, test::documentFonts(), {QStringLiteral("21"), QStringLiteral("12")}, {},
        nullptr};
    int printed = 0;
    for (const Tfaktura* f : registr.faktury()) {
        if (f->smer != Tsmer::odchozi || f->cislo.right(4).toInt() % 37 != 0)
            continue;
        const QString text = test::pdfText(Vykreslit_PDF_faktury(*f, pdf, false));
        const QString total = test::oneBlank(Castka_s_menou_na_text(Castka_k_uhrade(*f, registr), f->mena));
        EXPECT_TRUE(text.contains(total)) << f->cislo.toStdString() << ": no " << total.toStdString();
        ++printed;
    }
    EXPECT_GT(printed, 15);
}
