// The invoice registers as a user meets them on a company of 2,000
// documents: filtering by partner, dates and type, sorting by each column,
// paying by the check box and by the "Zaplaceno" dialog, the row, the
// summary and the partner's debt following, and the payments there again
// after a restart.

#include "settings_program.h"

#include "core/derived_documents.h"
#include "core/display_scale.h"
#include "core/format.h"
#include "models/partner_model.h"
#include "models/register_rules.h"
#include "registers/register_detail.h"
#include "registers/register_page.h"
#include "store/invoice_file.h"
#include "dialogs/payment_dialog.h"
#include "workflow/invoice_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Turns an ASCII literal such as "1000" into Money through Text_na_castku_s_teckou. The tests can
// then write expected amounts as plain literals and compare them directly with the model's prices
// and with stored paid amounts.
Money M(const char* t)
{
    return Text_na_castku_s_teckou(QString::fromLatin1(t));
}

// Every document of the register shown: all dates.
void Vse(Stranka_registru* s)
{
    // Pushes the issued range and the due-to bound far out so no document is left out by date.
    // Due-from is left alone because it follows issued-from on its own. Pouzit_filtr then applies
    // the bounds, so the proxy's row count is final as soon as this returns.
    s->datum(Datum_filtru::vystaveno_od)->setDate(QDate(2000, 1, 1));
    s->datum(Datum_filtru::vystaveno_do)->setDate(QDate(2100, 1, 1));
    s->datum(Datum_filtru::splatnost_do)->setDate(QDate(2100, 3, 1));
    s->Pouzit_filtr();
}

// The shown rows' values of a column, as the table shows them.
QStringList Sloupec(Stranka_registru* s, int sloupec)
{
    // Reads through the proxy, not the model, so the list holds one display text per visible row,
    // in the current filtered and sorted order.
    QStringList texty;
    for (int i = 0; i < s->proxy().rowCount(); ++i)
        texty << s->proxy().index(i, sloupec).data().toString();
    return texty;
}

// Clicks the "Zaplaceno" check box of a shown row.
void Kliknout_na_zaskrtavatko(Stranka_registru* s, int radek)
{
    // The cell is scrolled into view first, because visualRect of a row outside the viewport
    // cannot be clicked.
    QTableView* t = s->tabulka();
    const QModelIndex i = s->proxy().index(radek, Model_faktur::zaplaceno);
    t->scrollTo(i);
    // The style is asked where it draws the check indicator inside the cell, and the click lands
    // on that spot. A click elsewhere in the cell does not reliably toggle the check state.
    // HasCheckIndicator must be set, or the style has no indicator to place.
    QStyleOptionViewItem volby;
    volby.initFrom(t);
    volby.rect = t->visualRect(i);
    volby.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect r = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &volby, t);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
}

// Linear search of the shown rows by the number column. Returns -1 when the number is filtered out
// or absent. Rows can move after a payment or a sort, so callers look the row up again after each
// change instead of reusing an old index.
int Radek_cisla(Stranka_registru* s, const QString& cislo)
{
    for (int i = 0; i < s->proxy().rowCount(); ++i)
        if (s->proxy().index(i, Model_faktur::cislo).data().toString() == cislo)
            return i;
    return -1;
}

// A generated company started in the program, with a register page in
// front showing every document.
struct Na_registru {
    // Declared before program, so the folder is built first and destroyed after the Program that
    // uses it, since members are destroyed in reverse order.
    Docasny_program slozka;
    std::unique_ptr<Program> program;
    // Non-owning pointer to a page inside program's window. It stays valid only while program
    // lives.
    Stranka_registru* s = nullptr;
    Na_registru(int faktury, int partneri, Tsmer smer)
    {
        Pripravit_firmu(slozka, faktury, partneri);
        program = std::make_unique<Program>(slozka);
        // The direction picks the page: outgoing documents sit on the customer-invoice page,
        // incoming ones on the supplier-invoice page.
        program->okno->Prepnout_na(smer == Tsmer::odchozi ? Tstranka::customer_invoices : Tstranka::supplier_invoices);
        s = program->okno->registr(smer);
        Vse(s);
    }
};

} // namespace

TEST(Registers, FilterSortAndPayOnTwoThousandDocumentsThenRestart)
{
    // Declared outside the block so the same company folder outlives the first Program and can be
    // reopened for the restart check.
    Docasny_program slozka;
    Pripravit_firmu(slozka, 2000, 40);
    // The chosen numbers and the first debt are kept outside the block because the restarted
    // program looks the same documents up again.
    QString zaskrtnuta, castecna, partner;
    Money dluh_pred;
    {
        // Scoped, so this Program is gone before the second one opens the same folder.
        Program p(slozka);
        ASSERT_TRUE(p.stav.firma.has_value());
        p.okno->Prepnout_na(Tstranka::customer_invoices);
        Stranka_registru* s = p.okno->registr(Tsmer::odchozi);
        ASSERT_TRUE(s && s->isVisible());
        Vse(s);
        const int vsechny = s->proxy().rowCount();
        // A guard that the generated data is really large, so filtering and sorting are tried on
        // more than a handful of rows.
        ASSERT_GT(vsechny, 1000);
        EXPECT_EQ(s->pocet()->text(), Popis_poctu_faktur(vsechny));

        // By a partner's name, typed in any case: only that partner's rows.
        partner = s->model().Hodnoty(0).partner;
        s->filtr_partnera()->setFocus();
        // Typed in lower case to show the partner filter ignores case. The filter may apply after
        // the typing, so the wait polls for up to 3 s until fewer rows are shown.
        Napsat(s->filtr_partnera()->lineEdit(), partner.toLower());
        ASSERT_TRUE(QTest::qWaitFor([&] { return s->proxy().rowCount() < vsechny; }, 3000));
        for (const QString& p_ : Sloupec(s, Model_faktur::partner))
            EXPECT_EQ(p_, partner);
        const int partnerovy = s->proxy().rowCount();
        EXPECT_EQ(s->pocet()->text(), Popis_poctu_faktur(partnerovy));

        // Only regular invoices, then a date range.
        s->typ(1)->click();
        s->typ(2)->click();
        s->typ(3)->click();
        s->typ(4)->click();
        for (int i = 0; i < s->proxy().rowCount(); ++i)
            EXPECT_EQ(s->model().Hodnoty(s->proxy().Radek_modelu(i)).typ, Ttyp_dokladu::bezna);
        // Only the lower bound moves, so the check is that every shown row was issued on or after
        // it, compared as day counts.
        const QDate od = QDate::currentDate().addMonths(-6);
        s->datum(Datum_filtru::vystaveno_od)->setDate(od);
        for (int i = 0; i < s->proxy().rowCount(); ++i)
            EXPECT_GE(s->model().Hodnoty(s->proxy().Radek_modelu(i)).vystaveno,
                      static_cast<qint64>(DateTime::fromQDate(od).days()));
        // Due from follows issued from.
        EXPECT_EQ(s->datum(Datum_filtru::splatnost_od)->date(), od);

        // Back to everything; every column sorts both ways from its header.
        s->filtr_partnera()->setCurrentIndex(0);
        for (int i = 0; i < 5; ++i)
            s->typ(i)->setChecked(true);
        Vse(s);
        ASSERT_EQ(s->proxy().rowCount(), vsechny);
        QHeaderView* h = s->tabulka()->horizontalHeader();
        for (int sloupec = 0; sloupec < Model_faktur::pocet_sloupcu; ++sloupec) {
            // Clicks 5 px into each header section. Whether this sorts ascending or descending is
            // read back from the header's indicator, not assumed.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(sloupec) + 5, 5));
            const Qt::SortOrder smer = h->sortIndicatorOrder();
            // Each adjacent pair is checked with the model's own ordering, Pred. In ascending
            // order, row i must not come strictly before row i-1. Equal keys pass, so for prices
            // 100, 100, 200 neither pair fails.
            for (int i = 1; i < s->proxy().rowCount(); ++i) {
                const bool pred = s->model().Pred(s->proxy().Radek_modelu(i), s->proxy().Radek_modelu(i - 1), sloupec);
                const bool po = s->model().Pred(s->proxy().Radek_modelu(i - 1), s->proxy().Radek_modelu(i), sloupec);
                ASSERT_FALSE(smer == Qt::AscendingOrder ? pred : po) << sloupec << " row " << i;
            }
        }

        // The partner's debt before paying.
        Model_partneru partneri(p.stav.registr);
        // An unpaid regular invoice in crowns: paid by its check box.
        s->tabulka()->sortByColumn(Model_faktur::vystaveno, Qt::DescendingOrder);
        // Sorted newest-issued first, this takes the first unpaid regular invoice in crowns.
        // Restricting to CZK keeps its price directly comparable with the partner's debt.
        int r = -1;
        for (int i = 0; i < s->proxy().rowCount() && r < 0; ++i) {
            const auto& h_ = s->model().Hodnoty(s->proxy().Radek_modelu(i));
            if (!h_.zaplaceni.Je_zaplacena() && h_.typ == Ttyp_dokladu::bezna && h_.kod_meny == QLatin1String("CZK"))
                r = i;
        }
        ASSERT_GE(r, 0);
        // The text of column 0 is used as the document number for the registry lookups.
        zaskrtnuta = s->proxy().index(r, 0).data().toString();
        const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::odchozi, zaskrtnuta);
        ASSERT_TRUE(f && f->partner);
        // The partner's row in the partner model, whose debt is read before and after paying.
        const int rp = partneri.Radek(f->partner->ID);
        ASSERT_GE(rp, 0);
        dluh_pred = partneri.Dluh(rp);
        const Money cena = s->model().Hodnoty(s->proxy().Radek_modelu(r)).cena;
        const QString soucet_pred = s->soucet_zaplaceno()->text();
        // After the click the row may have moved, so it is found again by number before reading
        // its cells.
        Kliknout_na_zaskrtavatko(s, r);
        r = Radek_cisla(s, zaskrtnuta);
        ASSERT_GE(r, 0);
        EXPECT_EQ(s->proxy().index(r, Model_faktur::zaplaceno).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        // A payment made by the check box shows only the tick and no date text; after the restart
        // it also carries no payment date.
        EXPECT_TRUE(s->proxy().index(r, Model_faktur::zaplaceno).data().toString().isEmpty());
        EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, zaskrtnuta)->zaplacena_castka, cena);
        EXPECT_NE(s->soucet_zaplaceno()->text(), soucet_pred);
        // Paying the whole price lowers the partner's debt by exactly that price.
        EXPECT_EQ(partneri.Dluh(rp), dluh_pred - cena);

        // Another one through the dialog (a right click on its "Zaplaceno"
        // cell), paid in part on a date.
        int r2 = -1;
        // The price must exceed 1000, so the fixed payment of 1000 is partial and leaves a rest
        // owed.
        for (int i = 0; i < s->proxy().rowCount() && r2 < 0; ++i) {
            const auto& h_ = s->model().Hodnoty(s->proxy().Radek_modelu(i));
            if (!h_.zaplaceni.Je_zaplacena() && h_.typ == Ttyp_dokladu::bezna && h_.kod_meny == QLatin1String("CZK")
                && h_.cena > M("1000"))
                r2 = i;
        }
        ASSERT_GE(r2, 0);
        castecna = s->proxy().index(r2, 0).data().toString();
        const Tfaktura* g = p.stav.registr.Najit_fakturu(Tsmer::odchozi, castecna);
        ASSERT_TRUE(g && g->partner);
        const int rp2 = partneri.Radek(g->partner->ID);
        const Money dluh2_pred = partneri.Dluh(rp2);
        const QDate den = QDate::currentDate().addDays(-3);
        Predvyplneni_zaplaceni nabidnuto;
        // The dialog is swapped for a lambda that records what would be offered and returns a
        // fixed date and amount, so no modal window opens during the test.
        s->dialog_zaplaceni = [&](const Predvyplneni_zaplaceni& pv, const QPoint&) -> std::optional<Volba_zaplaceni> {
            nabidnuto = pv;
            return Volba_zaplaceni{den, M("1000")};
        };
        const QModelIndex bunka = s->proxy().index(r2, Model_faktur::zaplaceno);
        s->tabulka()->scrollTo(bunka);
        // A right click on the "Zaplaceno" cell of an unmarked row opens the dialog for that one
        // row, so the offer carries an amount.
        QTest::mouseClick(s->tabulka()->viewport(), Qt::RightButton, {}, s->tabulka()->visualRect(bunka).center());
        EXPECT_TRUE(nabidnuto.s_castkou);
        // The offered amount is the document's full price, looked up in the model by number rather
        // than by shown row.
        EXPECT_EQ(nabidnuto.castka, s->model().Hodnoty(s->model().Radek(Tsmer::odchozi, castecna)).cena);
        r2 = Radek_cisla(s, castecna);
        ASSERT_GE(r2, 0);
        // A dated payment shows its date in the cell and the paid amount, in Czech formatting, in
        // the tooltip.
        EXPECT_EQ(s->proxy().index(r2, Model_faktur::zaplaceno).data().toString(),
                  den.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(s->proxy().index(r2, Model_faktur::zaplaceno).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("1 000,00"));
        EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, castecna)->zaplacena_castka, M("1000"));
        // The partner still owes the rest of it.
        EXPECT_EQ(partneri.Dluh(rp2), dluh2_pred - M("1000"));

        // The detail panel shows the selected one.
        EXPECT_EQ(s->detail()->cislo()->text(), castecna);
        // The program is closed explicitly before the block ends, so the restart below reads what
        // this session left in the folder.
        p.Zavrit();
    }
    // Restarted: both payments are there.
    Program p(slozka);
    const Tfaktura* a = p.stav.registr.Najit_fakturu(Tsmer::odchozi, zaskrtnuta);
    const Tfaktura* b = p.stav.registr.Najit_fakturu(Tsmer::odchozi, castecna);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->zaplacena.Je_zaplacena());
    // The two payment paths store different things: the check box gives no date, while the dialog
    // stores the chosen date and the partial amount.
    EXPECT_FALSE(a->zaplacena.Datum_zaplaceni().has_value());
    EXPECT_EQ(b->zaplacena.Datum_zaplaceni()->toQDate(), QDate::currentDate().addDays(-3));
    EXPECT_EQ(b->zaplacena_castka, M("1000"));
}

TEST(Registers, MarkedRowsArePaidTogetherAndTheDetailPanelOpensDocuments)
{
    // A smaller company of 150 documents is enough here.
    Na_registru na(150, 6, Tsmer::odchozi);
    Program& p = *na.program;
    Docasny_program& slozka = na.slozka;
    Stranka_registru* s = na.s;
    // Three unpaid rows marked with the right button.
    QStringList cisla;
    // Only unpaid regular invoices that Nabidka_dokladu allows editing are taken. A right click on
    // the number cell toggles the row's mark.
    for (int i = 0; i < s->proxy().rowCount() && cisla.size() < 3; ++i) {
        const auto& h = s->model().Hodnoty(s->proxy().Radek_modelu(i));
        const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::odchozi, h.cislo);
        if (!h.zaplaceni.Je_zaplacena() && h.typ == Ttyp_dokladu::bezna
            && Nabidka_dokladu(p.stav.registr, *f, false).upravit) {
            const QModelIndex bunka = s->proxy().index(i, Model_faktur::cislo);
            s->tabulka()->scrollTo(bunka);
            QTest::mouseClick(s->tabulka()->viewport(), Qt::RightButton, {}, s->tabulka()->visualRect(bunka).center());
            cisla << h.cislo;
        }
    }
    ASSERT_EQ(cisla.size(), 3);
    EXPECT_EQ(s->oznacene().size(), 3);
    // A right click again unmarks; and marks back.
    s->Oznacit(cisla[0], false);
    EXPECT_EQ(s->oznacene().size(), 2);
    s->Oznacit(cisla[0], true);

    // The dialog on a marked row: no amount, each paid with its own total.
    const QDate den = QDate::currentDate().addDays(-1);
    bool s_castkou = true;
    // The lambda returns an empty amount. With rows marked, the dialog is offered without an
    // amount, and each marked document is paid with its own total instead.
    s->dialog_zaplaceni = [&](const Predvyplneni_zaplaceni& pv, const QPoint&) -> std::optional<Volba_zaplaceni> {
        s_castkou = pv.s_castkou;
        return Volba_zaplaceni{den, Money()};
    };
    // Called on a marked row, so the payment covers every marked row, not only this one.
    s->Zaplatit_dialogem(cisla[1]);
    EXPECT_FALSE(s_castkou);
    for (const QString& c : cisla) {
        const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::odchozi, c);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->zaplacena.Datum_zaplaceni()->toQDate(), den) << c.toStdString();
        EXPECT_EQ(f->zaplacena_castka, s->model().Hodnoty(s->model().Radek(Tsmer::odchozi, c)).cena);
    }

    // "Vytisknout" (F7) prints the three marked documents, one job each,
    // on a recorded print command, and clears the marks.
    const QString zaznam = slozka.dir.filePath(QStringLiteral("lp.txt"));
    const QString lp = slozka.dir.filePath(QStringLiteral("lp.sh"));
    slozka.Zapsat(lp, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$4\" >> '") + zaznam.toUtf8() + "'\n");
    // Owner-only read, write and execute, so the script can be run as a program.
    QFile::setPermissions(lp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    p.okno->faktura()->tisk.program = lp;
    // A printer name is set so printing has a target.
    p.stav.nastaveni.tiskarna = QStringLiteral("Kancelar");
    s->tabulka()->setFocus();
    QTest::keyClick(s->tabulka(), Qt::Key_F7);
    // SkipEmptyParts drops the empty piece after the last newline, so the line count equals the
    // number of jobs.
    const QStringList vytistene = QString::fromUtf8(Obsah(zaznam)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(vytistene.size(), 3);
    for (const QString& c : cisla)
        EXPECT_EQ(vytistene.filter(c + QStringLiteral(".pdf")).size(), 1) << c.toStdString();
    EXPECT_TRUE(s->oznacene().isEmpty());

    // "Zobrazit PDF" (F6) opens the document's PDF.
    ASSERT_TRUE(s->Prepnout(cisla[2]));
    EXPECT_EQ(s->detail()->cislo()->text(), cisla[2]);
    Zaznam_otevreni otevreni;
    // Opening is recorded instead of handing files to the desktop, so the opened URL can be
    // checked.
    p.okno->faktura()->Nastavit_otevirani(&otevreni);
    s->tabulka()->setFocus();
    QTest::keyClick(s->tabulka(), Qt::Key_F6);
    ASSERT_EQ(otevreni.soubory.size(), 1u);
    EXPECT_TRUE(otevreni.soubory[0].toLocalFile().endsWith(cisla[2] + QStringLiteral(".pdf")));
    // "Upravit" (F11) puts the selected document on the invoice page.
    ASSERT_TRUE(s->detail()->upravit()->isEnabled());
    QTest::keyClick(s->tabulka(), Qt::Key_F11);
    EXPECT_EQ(p.okno->stranky()->currentIndex(), static_cast<int>(Tstranka::invoice));
    EXPECT_EQ(p.okno->faktura()->editor().faktura().cislo, cisla[2]);
    // "Použít pro novou": a new number, today's date, the same partner.
    p.okno->Prepnout_na(Tstranka::customer_invoices);
    // "Použít pro novou" copies the selected document into a new one, with a fresh number and
    // today's issue date.
    s->detail()->pouzit_pro_novou()->click();
    EXPECT_EQ(p.okno->stranky()->currentIndex(), static_cast<int>(Tstranka::invoice));
    EXPECT_NE(p.okno->faktura()->editor().faktura().cislo, cisla[2]);
    EXPECT_EQ(p.okno->faktura()->editor().faktura().datum_vystaveni.toQDate(), QDate::currentDate());
}

TEST(Registers, AReceivedPdfAttachedOnTheIncomingRegisterCanBeShown)
{
    // The incoming register, where the detail panel offers "Připojit PDF".
    Na_registru na(40, 4, Tsmer::prichozi);
    Program& p = *na.program;
    Docasny_program& slozka = na.slozka;
    Stranka_registru* s = na.s;
    ASSERT_GT(s->proxy().rowCount(), 0);
    s->tabulka()->selectRow(0);
    const QString cislo = s->Vybrane_cislo();
    EXPECT_EQ(s->detail()->cislo()->text(), cislo);
    EXPECT_TRUE(s->detail()->pripojit_PDF()->isVisible());
    EXPECT_FALSE(s->detail()->zobrazit_PDF()->isEnabled()) << "nothing attached yet";
    // With nothing attached, printing is off as well as showing.
    EXPECT_FALSE(s->detail()->vytisknout()->isEnabled());

    // F8: the chosen scan is copied beside the company's documents.
    const QString sken = slozka.dir.filePath(QStringLiteral("sken faktury.pdf"));
    slozka.Zapsat(sken, "%PDF-1.4 sken");
    // The file chooser is replaced by a lambda returning the scan's path, so F8 attaches it
    // without any dialog.
    s->vybrat_PDF = [&] { return sken; };
    s->tabulka()->setFocus();
    QTest::keyClick(s->tabulka(), Qt::Key_F8);
    EXPECT_TRUE(s->detail()->zobrazit_PDF()->isEnabled());
    EXPECT_TRUE(s->detail()->vytisknout()->isEnabled());
    Zaznam_otevreni otevreni;
    p.okno->faktura()->Nastavit_otevirani(&otevreni);
    QTest::keyClick(s->tabulka(), Qt::Key_F6);
    ASSERT_EQ(otevreni.soubory.size(), 1u);
    // The opened file's bytes equal the scan's, so the attached copy keeps the original contents.
    EXPECT_EQ(Obsah(otevreni.soubory[0].toLocalFile()), QByteArray("%PDF-1.4 sken"));
}

TEST(Registers, AProformaPaidByItsCheckBoxGetsItsSettlingInvoiceSelected)
{
    Na_registru na(150, 6, Tsmer::odchozi);
    Program& p = *na.program;
    Stranka_registru* s = na.s;
    int r = -1;
    for (int i = 0; i < s->proxy().rowCount() && r < 0; ++i) {
        const auto& h = s->model().Hodnoty(s->proxy().Radek_modelu(i));
        // Takes the first unpaid proforma among the shown rows.
        if (h.typ == Ttyp_dokladu::proforma && !h.zaplaceni.Je_zaplacena())
            r = i;
    }
    ASSERT_GE(r, 0) << "the demo company has an unpaid proforma";
    const QString proforma = s->proxy().index(r, 0).data().toString();
    const int pocet = s->model().rowCount();
    Kliknout_na_zaskrtavatko(s, r);
    // Paying a proforma in full adds one settling invoice, and it becomes the selected row.
    ASSERT_EQ(s->model().rowCount(), pocet + 1);
    const QString nova = s->Vybrane_cislo();
    ASSERT_NE(nova, proforma);
    const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::odchozi, nova);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->typ, Ttyp_dokladu::bezna);
    EXPECT_TRUE(f->zaplacena.Je_zaplacena());
    ASSERT_FALSE(p.zpravy.zpravy.empty());
    EXPECT_EQ(p.zpravy.zpravy.back().text_zpravy,
              QStringLiteral("Byla vytvořena vyúčtovací faktura %1 k proforma faktuře %2.").arg(nova, proforma));
    // Unpaid again: the settling invoice goes.
    Kliknout_na_zaskrtavatko(s, Radek_cisla(s, proforma));
    EXPECT_EQ(s->model().rowCount(), pocet);
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, nova), nullptr);
}

TEST(Registers, UntickingAPaidProformaAsksBeforeItsSettlingInvoiceGoes)
{
    Na_registru na(150, 6, Tsmer::odchozi);
    Program& p = *na.program;
    Stranka_registru* s = na.s;
    // Storage context used only to build the paths of the documents' files.
    const Kontext_uloziste ctx = p.stav.Uloziste();
    QString proforma;
    for (int i = 0; i < s->proxy().rowCount() && proforma.isEmpty(); ++i) {
        const auto& h = s->model().Hodnoty(s->proxy().Radek_modelu(i));
        if (h.typ == Ttyp_dokladu::proforma && !h.zaplaceni.Je_zaplacena())
            proforma = s->proxy().index(i, Model_faktur::cislo).data().toString();
    }
    ASSERT_FALSE(proforma.isEmpty()) << "the demo company has an unpaid proforma";
    const int pocet = s->model().rowCount();
    auto zaskrtnuto = [&] {
        const QModelIndex i = s->proxy().index(Radek_cisla(s, proforma), Model_faktur::zaplaceno);
        return i.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    };

    Kliknout_na_zaskrtavatko(s, Radek_cisla(s, proforma));
    // After the tick the proforma is linked to its settling invoice, and both its data file and
    // PDF exist on disk.
    const QString vyuctovaci = Vyuctovaci_faktura(*p.stav.registr.Najit_fakturu(Tsmer::odchozi, proforma));
    ASSERT_FALSE(vyuctovaci.isEmpty());
    ASSERT_EQ(s->model().rowCount(), pocet + 1);
    const QString soubor = Cesta_faktury(ctx, Tsmer::odchozi, vyuctovaci);
    const QString pdf = Cesta_pdf_faktury(ctx, Tsmer::odchozi, vyuctovaci);
    ASSERT_TRUE(QFileInfo::exists(soubor));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // QString::arg with two strings fills every %1 and %2, so the settling number appears in both
    // places of the question.
    const QString otazka =
        QStringLiteral(
            "Proforma faktura %1 už nebude zaplacena v plné výši. Byla k ní vystavena vyúčtovací faktura %2, která je "
            "daňovým dokladem; jejím smazáním zůstane v číselné řadě mezera. Chcete vyúčtovací fakturu %2 smazat?")
            .arg(proforma, vyuctovaci);
    const QString soubor_proformy = Cesta_faktury(ctx, Tsmer::odchozi, proforma);

    // "Storno": the tick and the proforma's file stay as they were.
    const QByteArray zaplacena = Obsah(soubor_proformy);
    p.zpravy.zpravy.clear();
    // The answer picks a button of the question: 2 cancels, 1 keeps the settling invoice, 0
    // deletes it, as the three steps below show.
    p.zpravy.odpoved = 2;
    Kliknout_na_zaskrtavatko(s, Radek_cisla(s, proforma));
    ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
    EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, otazka);
    EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Zaplacení faktury"));
    EXPECT_TRUE(zaskrtnuto());
    EXPECT_EQ(Obsah(soubor_proformy), zaplacena);
    EXPECT_EQ(s->model().rowCount(), pocet + 1);

    // "Ponechat": unpaid, and the settling invoice stays with its files.
    p.zpravy.zpravy.clear();
    p.zpravy.odpoved = 1;
    Kliknout_na_zaskrtavatko(s, Radek_cisla(s, proforma));
    ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
    EXPECT_FALSE(zaskrtnuto());
    EXPECT_EQ(s->model().rowCount(), pocet + 1);
    EXPECT_GE(Radek_cisla(s, vyuctovaci), 0);
    EXPECT_TRUE(QFileInfo::exists(soubor));
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(Vyuctovaci_faktura(*p.stav.registr.Najit_fakturu(Tsmer::odchozi, proforma)), vyuctovaci);

    // Ticked again: no second settling invoice, no number taken.
    p.zpravy.zpravy.clear();
    // The proforma still links to its settling invoice, so ticking again reuses it. No new row
    // appears, no number is taken, and no message is shown.
    Kliknout_na_zaskrtavatko(s, Radek_cisla(s, proforma));
    EXPECT_TRUE(zaskrtnuto());
    EXPECT_EQ(s->model().rowCount(), pocet + 1);
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();

    // "Smazat": the settling invoice goes with its files.
    p.zpravy.odpoved = 0;
    // Deleting removes the row and both files of the settling invoice, after the same question is
    // asked.
    Kliknout_na_zaskrtavatko(s, Radek_cisla(s, proforma));
    EXPECT_FALSE(zaskrtnuto());
    EXPECT_EQ(s->model().rowCount(), pocet);
    EXPECT_FALSE(QFileInfo::exists(soubor));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
    EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, otazka);
}

TEST(Registers, HoldingTheRightButtonOnARowMarksItAndOffersTheMenu)
{
    Na_registru na(40, 4, Tsmer::odchozi);
    Stranka_registru* s = na.s;
    const QModelIndex bunka = s->proxy().index(0, Model_faktur::popis);
    const QString cislo = s->proxy().index(0, Model_faktur::cislo).data().toString();
    const QPoint misto = s->tabulka()->visualRect(bunka).center();
    // The press alone marks the row at once. Keeping the button down then brings up the context
    // menu, polled for up to 3 s.
    QTest::mousePress(s->tabulka()->viewport(), Qt::RightButton, {}, misto);
    EXPECT_TRUE(s->oznacene().contains(cislo)) << "the press marks the row at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->kontextova_nabidka()->isVisible(); }, 3000));
    EXPECT_TRUE(s->oznacene().contains(cislo));
    QStringList texty;
    for (QAction* a : s->kontextova_nabidka()->actions())
        texty << a->text();
    EXPECT_EQ(texty, (QStringList{"Zobrazit PDF", "Vytisknout", "Upravit", "Použít pro novou", "Zaplaceno..."}));
    // The menu is closed before the release, so the release does not act on a menu item.
    s->kontextova_nabidka()->close();
    QTest::mouseRelease(s->tabulka()->viewport(), Qt::RightButton, {}, misto);

    // A short click only toggles the mark; no menu.
    QTest::mouseClick(s->tabulka()->viewport(), Qt::RightButton, {}, misto);
    EXPECT_FALSE(s->oznacene().contains(cislo));
    // Waits long enough that a menu triggered by the click would have appeared.
    QTest::qWait(700);
    EXPECT_FALSE(s->kontextova_nabidka()->isVisible());
}

namespace {

// A company whose newest issued invoice has three items and whose newest
// received invoice was entered by two VAT lines, as a user's typical ones.
void Typicke_doklady(const Docasny_program& slozka, QString& s_polozkami, QString& se_sazbami)
{
    // The data is written to disk before any Program starts, so the program later loads these
    // documents as its own.
    Registr r;
    Nacist_referencni_data(r, slozka.program());
    Kontext_uloziste ctx{r, slozka.data(), {}};
    Parametry_dema demo;
    demo.faktury = 40;
    demo.partneri = 4;
    ASSERT_TRUE(Zapsat_demo(ctx, demo).ok());
    // settings.ini names the default company and the current version.
    slozka.Zapsat(slozka.data() + QStringLiteral("settings.ini"),
                  QByteArray("[Basic data]\r\ndefault_company=CZ12345679\r\nlast_version=") + kVerze + "\r\n");
    const Tfaktura* odchozi = nullptr;
    const Tfaktura* prichozi = nullptr;
    for (const Tfaktura* f : r.faktury()) {
        // A reference to one of the two pointers, chosen by direction, so a single loop keeps the
        // newest regular invoice of each direction.
        const Tfaktura*& nejnovejsi = f->smer == Tsmer::odchozi ? odchozi : prichozi;
        if (f->typ == Ttyp_dokladu::bezna && (!nejnovejsi || f->datum_vystaveni > nejnovejsi->datum_vystaveni))
            nejnovejsi = f;
    }
    ASSERT_TRUE(odchozi && prichozi);
    // The copy keeps its number, so writing it back replaces that newest invoice on disk.
    std::unique_ptr<Tfaktura> tri = Kopie_faktury(*odchozi);
    tri->polozky.clear();
    const char* popisy[] = {"Návrh zahrady", "Výsadba keřů", "Substrát zahradní"};
    // Three items with quantities 1, 2, 3 at prices 100, 200, 300 without VAT, each taxed at 21.
    for (int i = 0; i < 3; ++i)
        tri->Pridat_polozku(Tpolozka(QString::fromUtf8(popisy[i]), Quantity(i + 1), QStringLiteral("ks"),
                                     Money::fromWhole(100 * (i + 1)), Money::fromWhole(21), Ttyp_ceny::bez_dane,
                                     Ttyp_polozky::standardni));
    ASSERT_TRUE(Zapsat_soubor_faktury(ctx, *tri).ok());
    std::unique_ptr<Tfaktura> dve = Kopie_faktury(*prichozi);
    // Items are cleared so the document is entered by totals: 1000 at 21 and 500 at 12. The panel
    // then shows the VAT table and hides the items.
    dve->polozky.clear();
    dve->Pridat_sazbu(TDPH_sazba1(Money::fromWhole(21), Money::fromWhole(1000), Ttyp_ceny::bez_dane));
    dve->Pridat_sazbu(TDPH_sazba1(Money::fromWhole(12), Money::fromWhole(500), Ttyp_ceny::bez_dane));
    ASSERT_TRUE(Zapsat_soubor_faktury(ctx, *dve).ok());
    s_polozkami = tri->cislo;
    se_sazbami = dve->cislo;
}

// Whether every row of the table is whole in its own view, and the table
// whole in the panel's scrolling area as it stands (nothing to scroll to).
void Radky_cele(QTableWidget* t, int radku)
{
    // Each row's rectangle must lie inside the table's own viewport.
    ASSERT_TRUE(t->isVisible());
    ASSERT_EQ(t->rowCount(), radku);
    for (int r = 0; r < radku; ++r)
        EXPECT_TRUE(t->viewport()->rect().contains(t->visualRect(t->model()->index(r, 0)))) << "row " << r;
    // Walks up the parents to the nearest scroll area holding the table.
    QScrollArea* obal = nullptr;
    for (QWidget* p = t->parentWidget(); p && !obal; p = p->parentWidget())
        obal = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(obal, nullptr);
    // The table, mapped into that scroll area's viewport, must fit there whole, so nothing needs
    // scrolling.
    EXPECT_TRUE(obal->viewport()->rect().contains(QRect(t->mapTo(obal->viewport(), QPoint()), t->size())))
        << "the panel has to be scrolled to see the table";
}

} // namespace

// At the usual window size and on a 1024 × 600 screen, a document chosen by
// a click shows all its items (and an incoming one entered by totals all its
// VAT lines) in the detail panel, without scrolling.
TEST(Registers, TheDetailPanelShowsEveryItemAndVatLineOfATypicalDocument)
{
    Docasny_program slozka;
    QString s_polozkami, se_sazbami;
    Typicke_doklady(slozka, s_polozkami, se_sazbami);
    Program p(slozka);
    // The window size the program picks for a 1024 × 600 screen, tried next to the usual size.
    const Velikost_okna netbook = Urcit_velikost_okna(1024, 600, 16, Hlavni_okno::kRam_vysky, 0);
    for (const QSize velikost : {QSize(1017, 654), QSize(netbook.sirka, netbook.vyska)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(velikost.width()).arg(velikost.height()).toStdString());
        // Resizing is applied by the window system, so the wait checks the size actually took
        // effect before measuring.
        p.okno->resize(velikost);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.okno->size() == velikost; }, 2000));
        for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
            const bool odchozi = smer == Tsmer::odchozi;
            // F2 and F3 open the outgoing and incoming registers. The key goes to the focused
            // widget, or to the window when nothing has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.okno.get(),
                            odchozi ? Qt::Key_F2 : Qt::Key_F3);
            Stranka_registru* s = p.okno->registr(smer);
            ASSERT_TRUE(s->isVisible());
            Vse(s);
            const QString cislo = odchozi ? s_polozkami : se_sazbami;
            const int radek = Radek_cisla(s, cislo);
            ASSERT_GE(radek, 0);
            const QModelIndex i = s->proxy().index(radek, Model_faktur::cislo);
            s->tabulka()->scrollTo(i);
            // A left click selects the row, and the detail panel follows the selection.
            QTest::mouseClick(s->tabulka()->viewport(), Qt::LeftButton, {}, s->tabulka()->visualRect(i).center());
            ASSERT_EQ(s->detail()->cislo()->text(), cislo);
            // Lets pending layout run, so geometry is read after the panel has arranged its
            // tables.
            QApplication::processEvents();
            if (odchozi) {
                Radky_cele(s->detail()->polozky(), 3);
                EXPECT_FALSE(s->detail()->sazby()->isVisible());
            } else {
                Radky_cele(s->detail()->sazby(), 2);
                EXPECT_FALSE(s->detail()->polozky()->isVisible());
            }
            // The register above keeps a few rows.
            EXPECT_GE(s->tabulka()->viewport()->height(), 3 * s->tabulka()->verticalHeader()->defaultSectionSize());
        }
    }
}
