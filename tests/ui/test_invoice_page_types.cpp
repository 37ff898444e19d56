// The invoice page beyond a plain issued invoice: an incoming invoice
// entered item by item, a stored corrective document opened again, and a
// customer exchanged under rows already written.

#include "settings_program.h"

#include "core/format.h"
#include "models/draft_document.h"
#include "models/item_model.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Parses a Latin-1 literal with Text_na_castku_s_teckou, so amounts in these tests are written
// with a dot, e.g. M("302.5") or M("1000").
Money M(const char* t)
{
    return Text_na_castku_s_teckou(QString::fromLatin1(t));
}

// Builds a company in Brno, Czech Republic, without the register service. A payer gets DIC "CZ"
// followed by its IC and Tplatce_DPH::ano, so Firma("X", "27082440", true) has DIC "CZ27082440". A
// non-payer gets an empty DIC and Tplatce_DPH::ne.
Tfirma Firma(const char* nazev, const char* IC, bool platce)
{
    Tfirma f;
    f.nazev = QString::fromUtf8(nazev);
    f.IC = QString::fromLatin1(IC);
    f.DIC = platce ? QStringLiteral("CZ") + f.IC : QString();
    f.obec = QStringLiteral("Brno");
    f.zeme = QString::fromUtf8("Česká republika");
    f.platce_DPH = platce ? Tplatce_DPH::ano : Tplatce_DPH::ne;
    return f;
}

// Lists every text offered by row i's price-type box, in box order, so the comparisons below also
// check the order of "bez daně", "s daní" and "jen základ".
QStringList Typy_radku(Tzobrazene_polozky* w, int i)
{
    QStringList typy;
    for (int k = 0; k < w->polozka(i)->typ_ceny->count(); ++k)
        typy << w->polozka(i)->typ_ceny->itemText(k);
    return typy;
}

} // namespace

TEST(InvoicePageTypes, AnIncomingInvoiceEnteredItemByItem)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);

    // The new incoming invoice has no supplier yet. Entering by items or by totals can't be chosen
    // until Zobrazit_firmu supplies one.
    s->Novy_doklad(Tsmer::prichozi, Ttyp_dokladu::bezna);
    // Without a supplier the choice waits.
    EXPECT_FALSE(s->zadavani()->isEnabled());
    // Once a supplier is shown, the page starts in totals mode: the VAT-rate rows are visible and
    // the item rows hidden.
    ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma("Dodavatel papíru a.s.", "27082440", true)));
    EXPECT_TRUE(s->zadavani()->isEnabled());
    EXPECT_TRUE(s->sazby()->isVisible());
    EXPECT_FALSE(s->polozky()->isVisible());

    // The mode is switched by the text of its entry, not by a fixed index, so the test keeps
    // working if the entries are reordered.
    s->zadavani()->setCurrentIndex(s->zadavani()->findText(QStringLiteral("položek")));
    EXPECT_FALSE(s->editor().doklad().Zadani_celkem());
    EXPECT_TRUE(s->polozky()->isVisible());
    EXPECT_TRUE(s->pridat_polozku()->isVisible());
    EXPECT_FALSE(s->sazby()->isVisible());
    EXPECT_FALSE(s->jedna_cena()->isVisible());
    EXPECT_EQ(s->popis()->placeholderText(), QStringLiteral("Nezadáte-li, bude to první položka."));
    // The supplier charges VAT: the rows have its columns.
    Tzobrazena_polozka* r = s->polozky()->polozka(0);
    EXPECT_TRUE(r->DPH->isVisible());
    r->popis->setFocus();
    Napsat(r->popis, QStringLiteral("Papír A4"));
    Prepsat(r->jednotkova_cena, QStringLiteral("250"));
    // A QComboBox emits activated only on user interaction, not on setCurrentIndex. The signal is
    // emitted here by hand so the page reacts to the rate as if it were picked: 250 plus 21 %
    // gives the 302.5 checked next.
    r->DPH->setCurrentIndex(r->DPH->findText(QStringLiteral("21")));
    emit r->DPH->activated(r->DPH->currentIndex());
    EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(M("302.5"), s->editor().faktura().mena));

    // Cash needs no account; saved with its item, no VAT lines.
    s->forma_uhrady()->setCurrentIndex(1);
    // Ulozit reports failure as false. The messages the program showed are printed with the
    // failure, so the reason is visible in the test log.
    ASSERT_TRUE(s->Ulozit()) << p.texty_zprav().join(u'\n').toStdString();
    const QString cislo = s->editor().faktura().cislo;
    const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::prichozi, cislo);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->polozky.size(), 1u);
    EXPECT_EQ(f->polozky[0].popis, QStringLiteral("Papír A4"));
    // Entered by items, the stored invoice keeps its single row and no per-rate VAT lines.
    EXPECT_TRUE(f->sazby.empty());

    // Opened again: "položek" with the row.
    s->Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
    // A fresh outgoing page is opened first, so whatever the page shows next must come from the
    // stored document, not from what was typed before.
    ASSERT_TRUE(s->Otevrit_doklad(Tsmer::prichozi, cislo));
    EXPECT_EQ(s->zadavani()->currentText(), QStringLiteral("položek"));
    EXPECT_TRUE(s->polozky()->isVisible());
    EXPECT_EQ(s->polozky()->polozka(0)->popis->toPlainText(), QStringLiteral("Papír A4"));
    // Right after opening, nothing has changed, so saving stays disabled.
    EXPECT_FALSE(s->ulozit()->isEnabled());

    // A non-payer supplier on a new page: rows without the VAT columns.
    s->Novy_doklad(Tsmer::prichozi, Ttyp_dokladu::bezna);
    ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma("Jan Truhlář", "45317054", false)));
    s->zadavani()->setCurrentIndex(s->zadavani()->findText(QStringLiteral("položek")));
    ASSERT_TRUE(s->polozky()->isVisible());
    // For a non-payer supplier the rows drop the VAT-rate column, and the page hides the
    // total-base field as well.
    EXPECT_FALSE(s->polozky()->polozka(0)->DPH->isVisible());
    EXPECT_FALSE(s->zaklad_celkem()->isVisible());
    // Back to "celkově": the single amount.
    s->zadavani()->setCurrentIndex(s->zadavani()->findText(QStringLiteral("celkově")));
    EXPECT_TRUE(s->jedna_cena()->isVisible());
    EXPECT_FALSE(s->polozky()->isVisible());
}

TEST(InvoicePageTypes, AStoredCorrectiveDocumentKeepsWhatItCorrects)
{
    Docasny_program slozka;
    // Enough documents for every type, corrective ones among them.
    Pripravit_firmu(slozka, 40, 4);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);
    const Topravny* opravny = nullptr;
    // The loop keeps the last outgoing corrective document it finds. The static_cast relies on the
    // type check made just before it.
    for (const Tfaktura* f : p.stav.registr.faktury())
        if (f->typ == Ttyp_dokladu::opravny_doklad && f->smer == Tsmer::odchozi)
            opravny = static_cast<const Topravny*>(f);
    ASSERT_TRUE(opravny) << "the demo company has a corrective document";
    const QString cislo = opravny->cislo;
    const QString oprava = opravny->oprava;

    // Opening a corrective document shows its reason field and locks everything that belongs to
    // the corrected document.
    ASSERT_TRUE(s->Otevrit_doklad(Tsmer::odchozi, cislo));
    EXPECT_EQ(s->titulek()->text(), QStringLiteral("Odchozí opravný doklad"));
    EXPECT_TRUE(s->duvod_opravy()->isVisible());
    EXPECT_EQ(s->duvod_opravy()->text(), opravny->duvod_opravy);
    // The partner, the order number and DUZP are those of the corrected document.
    EXPECT_FALSE(s->partner()->isEnabled());
    EXPECT_FALSE(s->upravit_partnera()->isVisible());
    EXPECT_FALSE(s->cislo_objednavky()->isEnabled());
    EXPECT_FALSE(s->DUZP()->isEnabled());
    // The deducted rows of the corrected document are read-only.
    int odpocty = 0;
    // Row i on the page is matched with entry i of the invoice's item list, so each deducted row
    // is checked in its own widgets.
    for (int i = 0; i < s->polozky()->pocet(); ++i)
        if (s->editor().faktura().polozky[static_cast<std::size_t>(i)].typ_polozky == Ttyp_polozky::odpocet) {
            ++odpocty;
            EXPECT_FALSE(s->polozky()->polozka(i)->jednotkova_cena->isEnabled());
            EXPECT_FALSE(s->polozky()->polozka(i)->odebrat->isEnabled());
        }
    EXPECT_GT(odpocty, 0);

    // A new reason: saved under the same number, still correcting the same document.
    s->duvod_opravy()->setFocus();
    s->duvod_opravy()->selectAll();
    Napsat(s->duvod_opravy(), QStringLiteral("Sleva za vady"));
    EXPECT_EQ(s->editor().faktura().cislo, cislo);
    EXPECT_TRUE(s->ulozit()->isEnabled());
    // Saving after the reason changes must keep the stored number and what it corrects, so the
    // result is looked up again under the same number.
    ASSERT_TRUE(s->Ulozit()) << p.texty_zprav().join(u'\n').toStdString();
    const auto* ulozeny = dynamic_cast<const Topravny*>(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo));
    ASSERT_TRUE(ulozeny);
    EXPECT_EQ(ulozeny->duvod_opravy, QStringLiteral("Sleva za vady"));
    EXPECT_EQ(ulozeny->oprava, oprava);
    // Adds one for each outgoing document with this number; a count of exactly 1 shows the save
    // replaced the document instead of adding a copy.
    int stejne_cislo = 0;
    for (const Tfaktura* f : p.stav.registr.faktury())
        stejne_cislo += f->smer == Tsmer::odchozi && f->cislo == cislo;
    EXPECT_EQ(stejne_cislo, 1);
}

TEST(InvoicePageTypes, AnotherCustomerUnderWrittenRowsAdjustsTheirPriceTypes)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);
    ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma("Plátce s.r.o.", "27082440", true)));
    Model_polozek& m = s->editor().doklad().Polozky();
    // Zmenit overwrites row 0, the empty row a new page starts with, and Vlozit adds row 1 after
    // it. This gives one "jen základ" row of 1000 at 21 % and one "s daní" row of 2 × 363.
    m.Zmenit(0, Tpolozka(QStringLiteral("Nájem"), Quantity::fromWhole(1), QStringLiteral("měs."), M("1000"), M("21"),
                         Ttyp_ceny::jen_zaklad, Ttyp_polozky::standardni));
    m.Vlozit(1, Tpolozka(QStringLiteral("Úklid"), Quantity::fromWhole(2), QStringLiteral("h"), M("363"), M("21"),
                         Ttyp_ceny::s_dani, Ttyp_polozky::standardni));
    ASSERT_EQ(s->polozky()->pocet(), 2);
    const QStringList tri = {QStringLiteral("bez daně"), QStringLiteral("s daní"), QStringLiteral("jen základ")};
    EXPECT_EQ(Typy_radku(s->polozky(), 0), tri);
    EXPECT_EQ(Typy_radku(s->polozky(), 1), tri);

    // A non-payer customer: the rows stay, "jen základ" is no longer offered
    // and its row is priced without VAT; the row with VAT keeps its price.
    ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma("Jan Truhlář", "45317054", false)));
    ASSERT_EQ(s->polozky()->pocet(), 2);
    const QStringList dva = {QStringLiteral("bez daně"), QStringLiteral("s daní")};
    EXPECT_EQ(Typy_radku(s->polozky(), 0), dva);
    EXPECT_EQ(Typy_radku(s->polozky(), 1), dva);
    EXPECT_EQ(s->polozky()->polozka(0)->typ_ceny->currentText(), QStringLiteral("bez daně"));
    EXPECT_EQ(s->polozky()->polozka(1)->typ_ceny->currentText(), QStringLiteral("s daní"));
    EXPECT_EQ(s->polozky()->polozka(0)->popis->toPlainText(), QStringLiteral("Nájem"));
    const Tmena* mena = s->editor().faktura().mena;
    // Row 0 is now priced without VAT, so 1000 at 21 % gives 1210. Row 1 keeps its gross 2 × 363 =
    // 726. Together that is 1936.
    EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(M("1936"), mena));

    // A payer again: offered again in every row.
    ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma("Plátce s.r.o.", "27082440", true)));
    EXPECT_EQ(Typy_radku(s->polozky(), 0), tri);
    EXPECT_EQ(Typy_radku(s->polozky(), 1), tri);
    EXPECT_EQ(s->polozky()->polozka(1)->typ_ceny->currentText(), QStringLiteral("s daní"));
}

TEST(InvoicePageTypes, TheShortListsOfferEarlierDocumentsToStartFrom)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 40, 4);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);
    QListWidget* posledni = s->posledni_faktury();
    ASSERT_TRUE(posledni->isVisible());
    ASSERT_GT(posledni->count(), 0);
    // The list of recent documents is checked to hold between one and ten entries.
    EXPECT_LE(posledni->count(), 10);
    EXPECT_TRUE(s->faktury_partnera()->count() == 0) << "no partner chosen yet";

    // A click on the first: a new document from it, with its partner, whose
    // documents the other list then shows.
    const QString cislo = posledni->item(0)->data(Qt::UserRole).toString();
    const Tfaktura* vzor = p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_TRUE(vzor);
    // List items aren't widgets, so the click goes to the list's viewport at the centre of the
    // first item's rectangle.
    QTest::mouseClick(posledni->viewport(), Qt::LeftButton, {}, posledni->visualItemRect(posledni->item(0)).center());
    // The click starts a new document from the chosen one: it gets a number of its own and today's
    // issue date, but keeps the partner.
    EXPECT_NE(s->editor().faktura().cislo, cislo);
    EXPECT_EQ(s->editor().faktura().datum_vystaveni.toQDate(), QDate::currentDate());
    ASSERT_TRUE(s->editor().partner());
    EXPECT_EQ(s->editor().partner()->firma->IC, vzor->odberatel.IC);
    ASSERT_GT(s->faktury_partnera()->count(), 0);
    // Every document offered in the partner list must resolve to an outgoing invoice for the same
    // customer IC as the template.
    for (int i = 0; i < s->faktury_partnera()->count(); ++i) {
        const Tfaktura* f =
            p.stav.registr.Najit_fakturu(Tsmer::odchozi, s->faktury_partnera()->item(i)->data(Qt::UserRole).toString());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->odberatel.IC, vzor->odberatel.IC);
    }
    // An incoming page lists incoming documents.
    s->Novy_doklad(Tsmer::prichozi, Ttyp_dokladu::bezna);
    // After switching to an incoming page, every recent entry must resolve among incoming
    // documents.
    for (int i = 0; i < posledni->count(); ++i)
        EXPECT_TRUE(p.stav.registr.Najit_fakturu(Tsmer::prichozi, posledni->item(i)->data(Qt::UserRole).toString()));
}
