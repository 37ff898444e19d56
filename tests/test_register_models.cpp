// The register models over a generated company: the rows as the registers
// show them, the typed sort values, and the announcements of the registry
// turned into exactly the model signals they mean (one changed document, one
// changed row; a reset only when the company's data were replaced).

#include "models/invoice_register_model.h"
#include "models/partner_model.h"

#include "core/format.h"
#include "core/pricing.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "support/fixtures.h"
#include "support/invoice_fixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSet>
#include <QSortFilterProxyModel>

#include <numeric>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Every signal by which a model says that its rows changed.
struct Signaly {
    // Spies on six row-changing signals of one model. It must be built before the change under
    // test so that it counts only the signals that change causes.
    explicit Signaly(QAbstractItemModel& m)
        : zmeneno(&m, &QAbstractItemModel::dataChanged), vlozeno(&m, &QAbstractItemModel::rowsInserted),
          odebrano(&m, &QAbstractItemModel::rowsRemoved), presunuto(&m, &QAbstractItemModel::rowsMoved),
          reset(&m, &QAbstractItemModel::modelReset), rozlozeni(&m, &QAbstractItemModel::layoutChanged)
    {}
    // Tests compare this total with 1 to prove that a change gave exactly one signal and nothing
    // extra, such as a reset or a layout change.
    qsizetype celkem() const
    {
        return zmeneno.size() + vlozeno.size() + odebrano.size() + presunuto.size() + reset.size() + rozlozeni.size();
    }
    // The rows of every dataChanged, each from its top-left to bottom-right row.
    std::vector<std::pair<int, int>> zmenene_radky() const
    {
        std::vector<std::pair<int, int>> out;
        // The first two arguments of dataChanged are the top-left and bottom-right indices.
        for (const auto& s : zmeneno)
            out.emplace_back(s[0].toModelIndex().row(), s[1].toModelIndex().row());
        return out;
    }
    QSignalSpy zmeneno, vlozeno, odebrano, presunuto, reset, rozlozeni;
};

// Each test gets its own registry holding the reference data and a generated company of 300
// documents and 12 partners from seed 3.
class Registers : public ::testing::Test {
protected:
    Registers()
    {
        // The reference data come from the program directory and are loaded before the demo is
        // generated into the same registry. novy_doklad later looks CZK up in it.
        Nacist_referencni_data(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        Parametry_dema p;
        p.faktury = 300;
        p.partneri = 12;
        p.seed = 3;
        Vygenerovat_demo(registr, p);
    }

    // An outgoing standard invoice in the middle of the list that no
    // cancellation names.
    const Tfaktura& prostredni()
    {
        // First collects every number named by a cancellation, then scans from the middle of the
        // list for an outgoing standard invoice among the rest. Starting at the middle leaves rows
        // on both sides of it, which the row-only test asserts. If nothing matches, the test fails
        // and the first document is returned so the test can go on.
        const auto faktury = registr.faktury();
        QSet<QString> stornovane;
        for (const Tfaktura* f : faktury)
            if (const auto* s = dynamic_cast<const Tstorno*>(f))
                stornovane.insert(s->storno);
        for (std::size_t i = faktury.size() / 2; i < faktury.size(); ++i)
            if (faktury[i]->smer == Tsmer::odchozi && faktury[i]->typ == Ttyp_dokladu::bezna
                && !stornovane.contains(faktury[i]->cislo))
                return *faktury[i];
        ADD_FAILURE() << "no such document";
        return *faktury.front();
    }

    // A CZK document of 14 December 2026, due 28 December, with one item of 2 h at 500, tied to
    // the registry's first partner. The caller moves the returned pointer into the registry.
    std::unique_ptr<Tfaktura> novy_doklad(Tsmer smer, const QString& cislo, Ttyp_dokladu typ = Ttyp_dokladu::bezna)
    {
        auto f = Vytvorit_fakturu(typ);
        f->smer = smer;
        f->cislo = cislo;
        f->popis = QStringLiteral("Nový doklad");
        f->dodavatel = modra_sova();
        f->odberatel = zeleny_kopec();
        f->datum_vystaveni = den(2026, 12, 14);
        f->datum_splatnosti = den(2026, 12, 28);
        f->mena = registr.Najit_menu(QStringLiteral("CZK"));
        f->polozky.emplace_back(QStringLiteral("Práce"), Quantity::fromWhole(2), QStringLiteral("h"), M("500"), M("21"),
                                Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
        f->partner = registr.partneri().front();
        return f;
    }

    // Counts a direction's documents by adding each bool comparison as 0 or 1.
    int pocet(Tsmer smer) const
    {
        int n = 0;
        for (const Tfaktura* f : registr.faktury())
            n += f->smer == smer;
        return n;
    }

    Registr registr;
};

QString text(const QAbstractItemModel& m, int radek, int sloupec, int role = Qt::DisplayRole)
{
    return m.data(m.index(radek, sloupec), role).toString();
}

// Checks both registers cell by cell against their documents. The partner header and value follow
// the direction, and an empty description falls back to the first item's description. The price is
// the amount to pay in the document's currency, and Role_cena gives its raw units for sorting.
TEST_F(Registers, RowsShowTheRegisterColumns)
{
    for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        Model_faktur model(registr, smer);
        ASSERT_EQ(model.rowCount(), pocet(smer));
        ASSERT_EQ(model.columnCount(), 7);
        QStringList hlavicky;
        for (int s = 0; s < model.columnCount(); ++s)
            hlavicky << model.headerData(s, Qt::Horizontal).toString();
        const QString partner = smer == Tsmer::odchozi ? QStringLiteral("Odběratel") : QStringLiteral("Dodavatel");
        EXPECT_EQ(hlavicky, QStringList({"Číslo", "Popis", "Cena", "Vystaveno", "Splatnost", partner, "Zaplaceno"}));

        for (int r = 0; r < model.rowCount(); ++r) {
            const Tfaktura* f = model.Faktura(r);
            ASSERT_TRUE(f);
            EXPECT_EQ(text(model, r, Model_faktur::cislo), f->cislo);
            const QString popis = f->popis.isEmpty() && !f->polozky.empty() ? f->polozky.front().popis : f->popis;
            EXPECT_EQ(text(model, r, Model_faktur::popis), popis);
            EXPECT_EQ(text(model, r, Model_faktur::cena),
                      Castka_s_menou_na_text(Castka_k_uhrade(*f, registr), f->mena));
            EXPECT_EQ(text(model, r, Model_faktur::vystaveno), f->datum_vystaveni.toQDate().toString("dd.MM.yyyy"));
            EXPECT_EQ(text(model, r, Model_faktur::splatnost), f->datum_splatnosti.toQDate().toString("dd.MM.yyyy"));
            EXPECT_EQ(text(model, r, Model_faktur::partner),
                      smer == Tsmer::odchozi ? f->odberatel.nazev : f->dodavatel.nazev);
            EXPECT_EQ(model.data(model.index(r, Model_faktur::cena), Role_cena).value<qint64>(),
                      Castka_k_uhrade(*f, registr).units());
            EXPECT_EQ(model.data(model.index(r, 0), Role_typ_dokladu).toInt(), static_cast<int>(f->typ));
        }
        EXPECT_EQ(model.data(model.index(0, Model_faktur::cena), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(model.data(model.index(0, Model_faktur::vystaveno), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::Alignment(Qt::AlignCenter));
    }
}

TEST_F(Registers, PaidColumnAsTheRegisterShowsIt)
{
    struct Pripad {
        const char* nazev;
        Tstav_zaplaceni stav;
        QString text;
        Qt::CheckState zaskrtnuto;
        QString napoveda;
        qint64 razeni;
    };
    // Expected sort values: unpaid 0, paid without a date 1, paid on a date its day count. The
    // tooltip shows the paid amount 1234.5 as "1 234,50".
    const DateTime dne = den(2026, 11, 30);
    const Pripad pripady[] = {
        {"unpaid", {}, QString(), Qt::Unchecked, QString(), 0},
        {"paid without a date", Tstav_zaplaceni::Zaplacena(), QString(), Qt::Checked, QString(), 1},
        {"paid on a date", Tstav_zaplaceni::Zaplacena_dne(dne), "30.11.2026", Qt::Checked, "1 234,50",
         static_cast<qint64>(dne.days())},
    };
    Model_faktur model(registr, Tsmer::odchozi);
    const QString cislo = prostredni().cislo;
    const int r = model.Radek(Tsmer::odchozi, cislo);
    for (const Pripad& p : pripady) {
        // The same document is rewritten for each case while the model stays the same, so the new
        // cell values must reach the model through the registry's announcements.
        registr.Zmenit_fakturu(Tsmer::odchozi, cislo, [&](Tfaktura& f) {
            f.zaplacena = p.stav;
            f.zaplacena_castka = M("1234.5");
        });
        const QModelIndex i = model.index(r, Model_faktur::zaplaceno);
        EXPECT_EQ(model.data(i).toString(), p.text) << p.nazev;
        EXPECT_EQ(model.data(i, Qt::CheckStateRole).value<Qt::CheckState>(), p.zaskrtnuto) << p.nazev;
        EXPECT_EQ(model.data(i, Qt::ToolTipRole).toString(), p.napoveda) << p.nazev;
        EXPECT_EQ(model.data(i, Role_razeni).value<qint64>(), p.razeni) << p.nazev;
    }
}

TEST_F(Registers, OneChangedDocumentRewritesItsRowOnly)
{
    Model_faktur odchozi(registr, Tsmer::odchozi);
    Model_faktur prichozi(registr, Tsmer::prichozi);
    const Tfaktura& f = prostredni();
    const QString cislo = f.cislo;
    const int r = odchozi.Radek(Tsmer::odchozi, cislo);
    // The row is neither the first nor the last, so a signal covering only row r proves that no
    // neighbour or range was rewritten.
    ASSERT_GT(r, 0);
    ASSERT_LT(r, odchozi.rowCount() - 1);
    Signaly s(odchozi), jine(prichozi);

    registr.Zmenit_fakturu(Tsmer::odchozi, cislo, [](Tfaktura& x) {
        x.popis = QStringLiteral("Přepsaný popis");
        x.polozky.front().cena = x.polozky.front().cena + M("100");
    });

    // Exactly one dataChanged, only for row r; the incoming register, spied in parallel, stays
    // silent.
    EXPECT_EQ(s.celkem(), 1);
    EXPECT_EQ(s.zmenene_radky(), (std::vector<std::pair<int, int>>{{r, r}}));
    EXPECT_EQ(jine.celkem(), 0);
    EXPECT_EQ(text(odchozi, r, Model_faktur::popis), "Přepsaný popis");
    EXPECT_EQ(text(odchozi, r, Model_faktur::cena), Castka_s_menou_na_text(Castka_k_uhrade(f, registr), f.mena));
}

TEST_F(Registers, AddedAndRemovedDocumentsInsertAndRemoveTheirRows)
{
    Model_faktur model(registr, Tsmer::odchozi);
    Signaly s(model);
    const int n = model.rowCount();

    // The new document is appended: rowsInserted carries the first and last row in arguments 1 and
    // 2, both equal to the old count n.
    registr.Pridat_fakturu(novy_doklad(Tsmer::odchozi, QStringLiteral("2612140001")));
    ASSERT_EQ(s.vlozeno.size(), 1);
    EXPECT_EQ(s.vlozeno[0][1].toInt(), n);
    EXPECT_EQ(s.vlozeno[0][2].toInt(), n);
    EXPECT_EQ(model.Radek(Tsmer::odchozi, QStringLiteral("2612140001")), n);
    EXPECT_EQ(text(model, n, Model_faktur::popis), "Nový doklad");

    // A document of the other direction is not this register's.
    registr.Pridat_fakturu(novy_doklad(Tsmer::prichozi, QStringLiteral("2612140001")));
    EXPECT_EQ(s.celkem(), 1);

    const QString cislo = prostredni().cislo;
    // The number of the following row is read before the removal; afterwards that document must
    // take over row r.
    const QString dalsi = model.Cislo(model.Radek(Tsmer::odchozi, cislo) + 1);
    const int r = model.Radek(Tsmer::odchozi, cislo);
    registr.Odebrat_fakturu(Tsmer::odchozi, cislo);
    ASSERT_EQ(s.odebrano.size(), 1);
    EXPECT_EQ(s.odebrano[0][1].toInt(), r);
    EXPECT_EQ(s.odebrano[0][2].toInt(), r);
    EXPECT_EQ(s.celkem(), 2);
    EXPECT_EQ(model.Radek(Tsmer::odchozi, cislo), -1);
    EXPECT_EQ(model.Radek(Tsmer::odchozi, dalsi), r);
    EXPECT_EQ(model.Cislo(r), dalsi);
    // After the removal, every row's document and cached number still agree, so the lookup by
    // number has been rebuilt.
    for (int i = 0; i < model.rowCount(); ++i)
        ASSERT_EQ(model.Faktura(i)->cislo, model.Cislo(i));
}

TEST_F(Registers, RenumberedOrReplacedDocumentKeepsItsRow)
{
    struct Pripad {
        const char* nazev;
        std::function<void(Registr&, const QString&)> zmena;
        QString nove_cislo;
        Ttyp_dokladu typ;
    };
    // Three ways to change the document at r: renumbering it, replacing it with a proforma under
    // the same number, and replacing it under a new number. An empty nove_cislo means the number
    // stays.
    const Pripad pripady[] = {
        {"renumbered in place",
         [](Registr& r, const QString& c) {
             r.Zmenit_fakturu(Tsmer::odchozi, c, [](Tfaktura& f) { f.cislo = QStringLiteral("X-1"); });
         },
         "X-1", Ttyp_dokladu::bezna},
        {"replaced by a record of another class",
         [this](Registr& r, const QString& c) {
             auto nova = novy_doklad(Tsmer::odchozi, c, Ttyp_dokladu::proforma);
             r.Nahradit_fakturu(Tsmer::odchozi, c, std::move(nova));
         },
         {},
         Ttyp_dokladu::proforma},
        {"replaced and renumbered",
         [this](Registr& r, const QString& c) {
             r.Nahradit_fakturu(Tsmer::odchozi, c, novy_doklad(Tsmer::odchozi, QStringLiteral("X-2")));
         },
         "X-2", Ttyp_dokladu::bezna},
    };
    // A new model and a new fatal tester for each case, while the registry keeps earlier changes.
    // The middle document is therefore picked again each time.
    for (const Pripad& p : pripady) {
        Model_faktur model(registr, Tsmer::odchozi);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const QString cislo = prostredni().cislo;
        const int r = model.Radek(Tsmer::odchozi, cislo);
        const int n = model.rowCount();
        Signaly s(model);
        p.zmena(registr, cislo);
        const QString nove = p.nove_cislo.isEmpty() ? cislo : p.nove_cislo;
        EXPECT_EQ(s.celkem(), 1) << p.nazev;
        // Even a replacement by an object of another class gives a single dataChanged for row r,
        // with no remove and insert, and the row count stays the same.
        EXPECT_EQ(s.zmenene_radky(), (std::vector<std::pair<int, int>>{{r, r}})) << p.nazev;
        EXPECT_EQ(model.rowCount(), n) << p.nazev;
        EXPECT_EQ(model.Radek(Tsmer::odchozi, nove), r) << p.nazev;
        if (nove != cislo) {
            EXPECT_EQ(model.Radek(Tsmer::odchozi, cislo), -1) << p.nazev;
        }
        EXPECT_EQ(text(model, r, Model_faktur::cislo), nove) << p.nazev;
        EXPECT_EQ(model.data(model.index(r, 0), Role_typ_dokladu).toInt(), static_cast<int>(p.typ)) << p.nazev;
        ASSERT_TRUE(model.Faktura(r)) << p.nazev;
        // The row must point at the registry's current object, which after a replacement is the
        // new record.
        EXPECT_EQ(model.Faktura(r), registr.Najit_fakturu(Tsmer::odchozi, nove)) << p.nazev;
    }
}

TEST_F(Registers, DocumentMovedToTheOtherDirectionMovesBetweenRegisters)
{
    Model_faktur odchozi(registr, Tsmer::odchozi);
    Model_faktur prichozi(registr, Tsmer::prichozi);
    const QString cislo = prostredni().cislo;
    const int r = odchozi.Radek(Tsmer::odchozi, cislo);
    // No incoming document has this number, so the move to the incoming register does not collide
    // with one.
    ASSERT_EQ(registr.Najit_fakturu(Tsmer::prichozi, cislo), nullptr);
    Signaly s(odchozi), t(prichozi);
    // Changing the direction through the edit call removes the row from the outgoing model and
    // appends it as the last incoming row, one signal in each.
    registr.Zmenit_fakturu(Tsmer::odchozi, cislo, [](Tfaktura& f) { f.smer = Tsmer::prichozi; });
    EXPECT_EQ(s.celkem(), 1);
    ASSERT_EQ(s.odebrano.size(), 1);
    EXPECT_EQ(s.odebrano[0][1].toInt(), r);
    EXPECT_EQ(t.celkem(), 1);
    ASSERT_EQ(t.vlozeno.size(), 1);
    EXPECT_EQ(prichozi.Cislo(prichozi.rowCount() - 1), cislo);
}

TEST_F(Registers, OnlyAReplacementOfTheCompanysDataResets)
{
    Model_faktur model(registr, Tsmer::odchozi);
    Model_partneru partneri(registr);
    Signaly s(model), p(partneri);

    // Changes that are no documents of the register leave it alone.
    registr.Zmenit_partnera(registr.partneri().front()->ID, [](Tpartner& x) { x.email = QStringLiteral("a@b.cz"); });
    registr.Nastavit_vlastni_ucty({});
    EXPECT_EQ(s.celkem(), 0);
    EXPECT_EQ(p.reset.size(), 0);

    {
        // Within a batch, the registry's announcements are gathered until the scope ends. The
        // insert and the removal then reach each model as one reset and nothing more.
        Registr::Davka davka(registr);
        registr.Pridat_fakturu(novy_doklad(Tsmer::odchozi, QStringLiteral("2612140002")));
        registr.Odebrat_fakturu(Tsmer::odchozi, prostredni().cislo);
    }
    EXPECT_EQ(s.reset.size(), 1);
    EXPECT_EQ(s.celkem(), 1);
    EXPECT_EQ(p.reset.size(), 1);
    EXPECT_EQ(model.rowCount(), pocet(Tsmer::odchozi));

    // Clearing the company's data also resets the models and leaves them empty.
    registr.Vycistit_data_firmy();
    EXPECT_EQ(s.reset.size(), 2);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(partneri.rowCount(), 0);
}

TEST_F(Registers, ModelsPassTheItemModelTesterThroughRegistryChanges)
{
    Model_faktur odchozi(registr, Tsmer::odchozi);
    Model_faktur prichozi(registr, Tsmer::prichozi);
    Model_partneru partneri(registr);
    using Rezim = QAbstractItemModelTester::FailureReportingMode;
    // Fatal testers on all three models check every signal of the mixed sequence below, which
    // covers adding, renumbering, replacing, removing documents and partners, and clearing.
    QAbstractItemModelTester t1(&odchozi, Rezim::Fatal), t2(&prichozi, Rezim::Fatal), t3(&partneri, Rezim::Fatal);

    registr.Pridat_fakturu(novy_doklad(Tsmer::odchozi, QStringLiteral("N-1")));
    registr.Pridat_fakturu(novy_doklad(Tsmer::prichozi, QStringLiteral("N-2")));
    registr.Zmenit_fakturu(Tsmer::odchozi, QStringLiteral("N-1"), [](Tfaktura& f) { f.cislo = QStringLiteral("N-3"); });
    registr.Nahradit_fakturu(Tsmer::prichozi, QStringLiteral("N-2"),
                             novy_doklad(Tsmer::prichozi, "N-2", Ttyp_dokladu::zalohova));
    registr.Odebrat_fakturu(Tsmer::odchozi, registr.faktury().front()->cislo);
    auto p = std::make_unique<Tpartner>();
    p->ID = QStringLiteral("NOVY");
    registr.Pridat_partnera(std::move(p));
    registr.Zmenit_partnera(QStringLiteral("NOVY"), [](Tpartner& x) { x.ID = QStringLiteral("NOVY-2"); });
    registr.Odebrat_partnera(QStringLiteral("NOVY-2"));
    registr.Odebrat_partnera(registr.partneri().front()->ID);
    // Removing all documents empties the invoice model; only clearing the company's data empties
    // the partner model.
    registr.Odebrat_faktury();
    EXPECT_EQ(odchozi.rowCount(), 0);
    registr.Vycistit_data_firmy();
    EXPECT_EQ(partneri.rowCount(), 0);
}

TEST_F(Registers, SortValuesAreTypedAndOrderTheRows)
{
    Model_faktur model(registr, Tsmer::odchozi);
    // The number column sorts by Poradi_dokladu; price and the three date columns sort by qint64.
    EXPECT_EQ(model.data(model.index(0, Model_faktur::cislo), Role_razeni).metaType(),
              QMetaType::fromType<Poradi_dokladu>());
    for (int sloupec : {Model_faktur::cena, Model_faktur::vystaveno, Model_faktur::splatnost, Model_faktur::zaplaceno})
        EXPECT_EQ(model.data(model.index(0, sloupec), Role_razeni).metaType(), QMetaType::fromType<qint64>());

    // A proxy sorting by the sort role puts every column's values in order.
    QSortFilterProxyModel razeni;
    // A plain QSortFilterProxyModel sorting by Role_razeni must order every column. For the number
    // column this relies on QVariant comparing Poradi_dokladu values.
    razeni.setSourceModel(&model);
    razeni.setSortRole(Role_razeni);
    for (int sloupec = 0; sloupec < Model_faktur::pocet_sloupcu; ++sloupec) {
        razeni.sort(sloupec);
        for (int i = 1; i < razeni.rowCount(); ++i)
            ASSERT_NE(QVariant::compare(razeni.index(i - 1, sloupec).data(Role_razeni),
                                        razeni.index(i, sloupec).data(Role_razeni)),
                      QPartialOrdering::Greater)
                << "column " << sloupec << " row " << i;
    }

    // The register's own order breaks ties by the number's order.
    std::vector<int> radky(static_cast<std::size_t>(model.rowCount()));
    std::iota(radky.begin(), radky.end(), 0);
    // Sorting by the model's own Pred for the due column. Where two due dates are equal, the
    // number order must be strictly increasing, which is the tie-break Pred applies.
    std::stable_sort(radky.begin(), radky.end(),
                     [&](int a, int b) { return model.Pred(a, b, Model_faktur::splatnost); });
    for (std::size_t i = 1; i < radky.size(); ++i) {
        const auto hodnota = [&](int r, int sloupec) { return model.data(model.index(r, sloupec), Role_razeni); };
        const int a = radky[i - 1], b = radky[i];
        ASSERT_LE(hodnota(a, Model_faktur::splatnost).value<qint64>(),
                  hodnota(b, Model_faktur::splatnost).value<qint64>());
        if (hodnota(a, Model_faktur::splatnost) == hodnota(b, Model_faktur::splatnost)) {
            ASSERT_TRUE(hodnota(a, Model_faktur::cislo).value<Poradi_dokladu>()
                        < hodnota(b, Model_faktur::cislo).value<Poradi_dokladu>());
        }
    }
}

TEST(DocumentOrder, IssueDaySequenceFormatNumber)
{
    // The fields are compared in the order the test name gives: issue day, then sequence, then
    // format, then number text.
    const Poradi_dokladu a{100, 7, "{R}{PPPP}", "240007"};
    const Poradi_dokladu b{100, 12, "{R}{PPPP}", "240012"};
    const Poradi_dokladu c{101, 1, "{R}{PPPP}", "240013"};
    const Poradi_dokladu bez_formatu{100, 0, "A-9", "A-9"};
    // Same day, and sequence 7 comes before 12 even though the texts would compare the other way.
    EXPECT_TRUE(a < b); // 7 before 12, whatever their texts
    EXPECT_TRUE(b < c);
    // The number without a format has sequence 0 on the same day as a, so it sorts first.
    EXPECT_TRUE(bez_formatu < a);
    // QVariant can compare two wrapped values, as the sort proxy above needs.
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(b), QVariant::fromValue(a)), QPartialOrdering::Greater);
}

TEST_F(Registers, CancellationMarksTheRowItCancels)
{
    Model_faktur model(registr, Tsmer::odchozi);
    const QString cislo = prostredni().cislo;
    const int r = model.Radek(Tsmer::odchozi, cislo);
    ASSERT_FALSE(model.data(model.index(r, 0), Role_stornovana).toBool());
    Signaly s(model);
    auto storno = novy_doklad(Tsmer::odchozi, QStringLiteral("S-1"), Ttyp_dokladu::storno);
    // The cancellation names the middle document. Adding it flags that document's row and rewrites
    // it with one dataChanged; removing it clears the flag with a second dataChanged.
    static_cast<Tstorno&>(*storno).storno = cislo;
    registr.Pridat_fakturu(std::move(storno));
    EXPECT_TRUE(model.data(model.index(r, 0), Role_stornovana).toBool());
    ASSERT_EQ(s.zmeneno.size(), 1);
    EXPECT_EQ(s.zmenene_radky(), (std::vector<std::pair<int, int>>{{r, r}}));
    registr.Odebrat_fakturu(Tsmer::odchozi, QStringLiteral("S-1"));
    EXPECT_FALSE(model.data(model.index(r, 0), Role_stornovana).toBool());
    EXPECT_EQ(s.zmeneno.size(), 2);
}

// Partners -------------------------------------------------------------------

class Partners : public Invoice_folder {
protected:
    // Adds an outgoing document with one item and no VAT rate. When it is paid, the paid amount
    // equals the price. Without an explicit partner, the fixture's partner is used.
    void doklad(const QString& cislo, const char* cena, Tstav_zaplaceni zaplaceni = {},
                Ttyp_dokladu typ = Ttyp_dokladu::bezna, const Tpartner* p = nullptr)
    {
        auto f = Vytvorit_fakturu(typ);
        f->smer = Tsmer::odchozi;
        f->cislo = cislo;
        f->dodavatel = smolikova(); // not a payer: the price is the items' sum
        f->odberatel = zeleny_kopec();
        f->partner = p ? p : partner;
        f->polozky.emplace_back(QStringLiteral("Práce"), Quantity::fromWhole(1), QString(), M(cena), Money(),
                                Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
        f->zaplacena = zaplaceni;
        f->zaplacena_castka = zaplaceni.Je_zaplacena() ? M(cena) : Money();
        registr.Pridat_fakturu(std::move(f));
    }
    // Adds a second partner with a known company; the reference returned is the registry's own
    // object.
    const Tpartner& druhy_partner()
    {
        auto p = std::make_unique<Tpartner>();
        p->ID = QStringLiteral("MODRA-SOVA");
        *p->firma = modra_sova();
        return registr.Pridat_partnera(std::move(p));
    }
};

TEST_F(Partners, DebtAndReceivedFromTheDocuments)
{
    // Debt is the unpaid 1000, received is the paid 500, and the unpaid proforma of 700 counts for
    // neither.
    doklad("1", "1000");
    doklad("2", "500", Tstav_zaplaceni::Zaplacena());
    doklad("3", "700", {}, Ttyp_dokladu::proforma);
    Model_partneru model(registr);
    // The lookup uses the lower-case ID, while the ID role gives the row's upper-case ID.
    const int r = model.Radek(QStringLiteral("zeleny-kopec"));
    ASSERT_EQ(r, 0);
    QStringList hlavicky;
    for (int s = 0; s < model.columnCount(); ++s)
        hlavicky << model.headerData(s, Qt::Horizontal).toString();
    EXPECT_EQ(hlavicky, QStringList({"IČ", "Název", "Dluh", "Přijato"}));
    EXPECT_EQ(text(model, r, Model_partneru::IC), "24618306");
    EXPECT_EQ(text(model, r, Model_partneru::nazev), "Zelený Kopec Trading a.s.");
    EXPECT_EQ(text(model, r, Model_partneru::dluh), "1 000,00");
    EXPECT_EQ(text(model, r, Model_partneru::prijato), "500,00");
    EXPECT_EQ(model.data(model.index(r, Model_partneru::dluh), Role_razeni).value<qint64>(), M("1000").units());
    EXPECT_EQ(text(model, r, 0, Role_ID), "ZELENY-KOPEC");
}

TEST_F(Partners, DocumentChangesRewriteOnlyTheRowsWhoseSumsChanged)
{
    // Two partners with one unpaid document each, 1000 and 300, so each step can be checked
    // against both rows.
    const Tpartner& sova = druhy_partner();
    doklad("1", "1000");
    doklad("2", "300", {}, Ttyp_dokladu::bezna, &sova);
    Model_partneru model(registr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int kopec = model.Radek(partner->ID), r_sova = model.Radek(sova.ID);
    Signaly s(model);
    struct Krok {
        const char* nazev;
        std::function<void()> zmena;
        std::vector<std::pair<int, int>> radky;
        const char* dluh_kopec;
        const char* prijato_kopec;
        const char* dluh_sova;
    };
    // Worked sums: paying 900 of 1000 leaves a debt of 100. Moving 300 to Kopec gives 400 and
    // leaves Sova at 0. Adding 50 gives 450. Removing the first document takes off its 100 of debt
    // and its 900 received, which leaves 350 and 0. A description change moves no sums and
    // rewrites no row.
    const Krok kroky[] = {
        {"paid",
         [&] {
             registr.Zmenit_fakturu(Tsmer::odchozi, "1", [](Tfaktura& f) {
                 f.zaplacena = Tstav_zaplaceni::Zaplacena();
                 f.zaplacena_castka = M("900");
             });
         },
         {{kopec, kopec}},
         "100,00",
         "900,00",
         "300,00"}, // 100 of it still to pay
        {"a description only",
         [&] { registr.Zmenit_fakturu(Tsmer::odchozi, "1", [](Tfaktura& f) { f.popis = "x"; }); },
         {},
         "100,00",
         "900,00",
         "300,00"},
        {"moved to another partner",
         [&] { registr.Zmenit_fakturu(Tsmer::odchozi, "2", [&](Tfaktura& f) { f.partner = partner; }); },
         {{r_sova, r_sova}, {kopec, kopec}},
         "400,00",
         "900,00",
         "0,00"},
        {"added", [&] { doklad("3", "50"); }, {{kopec, kopec}}, "450,00", "900,00", "0,00"},
        {"removed", [&] { registr.Odebrat_fakturu(Tsmer::odchozi, "1"); }, {{kopec, kopec}}, "350,00", "0,00", "0,00"},
    };
    for (const Krok& k : kroky) {
        // Only dataChanged is cleared before each step, so each step sees its own rewrites; the
        // other spies keep counting across all steps.
        s.zmeneno.clear();
        k.zmena();
        auto radky = s.zmenene_radky();
        // Both lists are sorted because the order in which two rows are rewritten is not fixed.
        std::sort(radky.begin(), radky.end());
        auto cekane = k.radky;
        std::sort(cekane.begin(), cekane.end());
        EXPECT_EQ(radky, cekane) << k.nazev;
        EXPECT_EQ(text(model, kopec, Model_partneru::dluh), k.dluh_kopec) << k.nazev;
        EXPECT_EQ(text(model, kopec, Model_partneru::prijato), k.prijato_kopec) << k.nazev;
        EXPECT_EQ(text(model, r_sova, Model_partneru::dluh), k.dluh_sova) << k.nazev;
    }
    // Over all the steps, nothing but dataChanged was emitted: no insert, removal or reset.
    EXPECT_EQ(s.celkem(), s.zmeneno.size());
    EXPECT_EQ(s.reset.size(), 0);
}

TEST_F(Partners, PartnerAnnouncementsInsertRewriteAndRemoveRows)
{
    doklad("1", "1000");
    Model_partneru model(registr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Signaly s(model);

    const Tpartner& sova = druhy_partner();
    // A new partner is inserted as one row, appended after the existing one.
    ASSERT_EQ(s.vlozeno.size(), 1);
    EXPECT_EQ(model.Radek(sova.ID), 1);
    EXPECT_EQ(text(model, 1, Model_partneru::nazev), "Modrá Sova Software s.r.o.");

    // Changing the partner's ID rewrites its row in place; the old ID is no longer found.
    registr.Zmenit_partnera(QStringLiteral("MODRA-SOVA"), [](Tpartner& p) { p.ID = QStringLiteral("SOVA"); });
    EXPECT_EQ(s.zmenene_radky(), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(model.Radek(QStringLiteral("SOVA")), 1);
    EXPECT_EQ(model.Radek(QStringLiteral("MODRA-SOVA")), -1);

    // The partner's company is a known company: changing it rewrites the row.
    auto firma = std::make_shared<Tfirma>(zeleny_kopec());
    firma->ID = QStringLiteral("ZELENY-KOPEC");
    registr.Pridat_firmu(firma);
    // The partner now shares the registered company object, so a name change made through that
    // company rewrites the partner's row, and its debt stays the same.
    registr.Zmenit_partnera(partner->ID, [&](Tpartner& p) { p.firma = firma; });
    registr.Zmenit_firmu(QStringLiteral("ZELENY-KOPEC"), [](Tfirma& f) { f.nazev = QStringLiteral("Kopec s.r.o."); });
    EXPECT_EQ(text(model, 0, Model_partneru::nazev), "Kopec s.r.o.");
    EXPECT_EQ(text(model, 0, Model_partneru::dluh), "1 000,00");

    registr.Odebrat_partnera(QStringLiteral("SOVA"));
    ASSERT_EQ(s.odebrano.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    // The documents of a removed partner no longer count for anybody.
    registr.Odebrat_partnera(partner->ID);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(s.reset.size(), 0);
}

} // namespace
