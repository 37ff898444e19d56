// The page "Partneři" on a generated company, driven as a user drives it:
// finding partners by IČ, name and amounts, seeing what a partner owes and
// has paid (and how a payment changes it), editing the partner's e-mail,
// template, due period and form of payment and finding them after a
// restart, and removing a partner.

#include "app/company_editor.h"
#include "models/partner_filter.h"
#include "partners/partner_page.h"
#include "partners/partner_panel.h"
#include "partners/partner_templates.h"
#include "settings/mail_section.h"
#include "settings/template_fields.h"
#include "store/demo_data.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "ui/company_dialog.h"
#include "workflow/invoice_page.h"
#include "settings_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Current local time as a DateTime; Novy_partner stamps each partner it saves with it.
DateTime ted()
{
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

// The partner page, opened with F4.
Stranka_partneru* Partneri(Program& p)
{
    // F4 goes to the page switcher rather than to a focused widget. The EXPECT only records a
    // failed switch, so the partner page is returned even when it was not opened; with no
    // partners, F4 leaves the current page in place.
    QTest::keyClick(p.okno->stranky(), Qt::Key_F4);
    EXPECT_EQ(p.okno->stranka(), Tstranka::partners);
    return p.okno->partneri();
}

// A partner entered by hand (as "Přidat zadáním" enters one); its ID.
QString Novy_partner(Program& p, const char* nazev, const QString& IC)
{
    // This fixed address comes back later as the panel's "Lidická 1024/7a\n602 00 Brno": street,
    // house number, a slash and the orientation number, then the postcode split 3 + 2 and the
    // town.
    Tfirma f;
    f.nazev = QString::fromUtf8(nazev);
    f.ulice = QStringLiteral("Lidická");
    f.cislo_domovni = QStringLiteral("1024");
    f.cislo_orientacni = QStringLiteral("7a");
    f.PSC = QStringLiteral("60200");
    f.obec = QStringLiteral("Brno");
    f.zeme = QStringLiteral("Česká republika");
    // An empty IČ is allowed; several tests pass QString() to get a partner that has no IČ.
    f.IC = IC;
    // Saved with the "new partner" purpose, so the call creates a partner in the registry and its
    // file at once.
    const auto ulozeno = Ulozit_udaje_firmy(p.stav, Ucel_editoru_firmy::novy_partner, f, ted());
    EXPECT_TRUE(ulozeno.ok()) << (ulozeno.ok() ? "" : ulozeno.error().toStdString());
    // On failure the EXPECT above has already logged the error, and the empty ID returned makes
    // later lookups such as Kliknout fail visibly.
    return ulozeno.ok() ? ulozeno->ID_partnera : QString();
}

// An outgoing document of the partner saved as the invoice page saves one.
void Doklad(Program& p, const QString& ID, const char* cislo, const char* cena, bool zaplaceno,
            Ttyp_dokladu typ = Ttyp_dokladu::bezna)
{
    // Builds the document straight in the registry instead of through the invoice page, then
    // writes its file the way a save from the page would.
    Registr& r = p.stav.registr;
    const Tpartner* partner = r.Najit_partnera(ID);
    // ASSERT in a void function only returns from it, so the test carries on without the document.
    ASSERT_TRUE(partner && p.stav.firma);
    auto f = Vytvorit_fakturu(typ);
    f->smer = Tsmer::odchozi;
    f->cislo = QString::fromLatin1(cislo);
    f->format_cisla = Vychozi_format_cisla(typ);
    f->dodavatel = p.stav.firma->firma;
    f->odberatel = *partner->firma;
    // The document keeps its own copy of the customer with an empty ID; the link to the partner
    // goes through f->partner.
    f->odberatel.ID.clear();
    f->partner = partner;
    f->datum_vystaveni = DateTime::fromQDate(QDate(2026, 12, 1));
    f->datum_splatnosti = DateTime::fromQDate(QDate(2026, 12, 15));
    f->mena = r.Najit_menu(QStringLiteral("CZK"));
    f->jazyk = QStringLiteral("cs");
    Money castka;
    ASSERT_TRUE(Money::parseFixed(QString::fromLatin1(cena), &castka));
    // One piece at 21 % with the price typed with VAT, so the document's price equals the given
    // amount: "1000.00" makes the partner's debt cell read "1 000,00".
    f->polozky.emplace_back(QStringLiteral("Práce"), Quantity::fromWhole(1), QString(), castka, Money::fromWhole(21),
                            Ttyp_ceny::s_dani, Ttyp_polozky::standardni);
    // A paid document with its whole amount paid counts under received and not under debt, as the
    // payment test shows.
    if (zaplaceno) {
        f->zaplacena = Tstav_zaplaceni::Zaplacena();
        f->zaplacena_castka = castka;
    }
    // The registry takes ownership of the document. The save below is given only the storage,
    // direction and number, so the document is added first.
    r.Pridat_fakturu(std::move(f));
    ASSERT_TRUE(Ulozit_fakturu_do_souboru(p.stav.Uloziste(), Tsmer::odchozi, QString::fromLatin1(cislo)).ok());
}

// Clicks the partner's row.
void Kliknout(Stranka_partneru* s, const QString& ID)
{
    // The row in the sorted and filtered view, or -1 when the partner is not shown (the removal
    // test expects -1).
    const int radek = s->razeni().Radek(ID);
    ASSERT_GE(radek, 0) << ID.toStdString();
    const QModelIndex index = s->razeni().index(radek, 1);
    // Scrolling first keeps visualRect inside the viewport; a row off screen would take the click
    // at a point that hits nothing.
    s->tabulka()->scrollTo(index);
    QTest::mouseClick(s->tabulka()->viewport(), Qt::LeftButton, {}, s->tabulka()->visualRect(index).center());
    // Checks that the click really selected the row, compared through the view's own ID for that
    // row.
    ASSERT_EQ(s->Vybrany(), s->razeni().ID(radek));
}

QString Bunka(Stranka_partneru* s, const QString& ID, int sloupec)
{
    // For a partner not shown, Radek gives -1, the index is invalid and the text comes back empty.
    return s->razeni().index(s->razeni().Radek(ID), sloupec).data().toString();
}

QStringList Zobrazeni(Stranka_partneru* s)
{
    // The names in the order the view shows them, which lets the tests check both filtering and
    // sorting.
    QStringList out;
    for (int i = 0; i < s->razeni().rowCount(); ++i)
        out << s->razeni().index(i, Model_partneru::nazev).data().toString();
    return out;
}

} // namespace

// Seven partners counted: the three added here and those the company was prepared with. Only
// Kovárna and Truhlářství get documents, so only they carry a debt.
TEST(PartnerPage, FindsPartnersByICNameAndAmountsAndKeepsTheSelection)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 4);
    Program p(slozka);
    // The check digit completes a valid IČ starting "2707435", which contains "270" and so matches
    // the text filter used below. Truhlářství matches through its name and has no IČ.
    const QString kovarna = Novy_partner(p, "Kovárna Dvořák", Doplnit_kontrolni_cislici(QStringLiteral("2707435")));
    const QString truhlar = Novy_partner(p, "Truhlářství 270", QString());
    const QString pekarna = Novy_partner(p, "Pekárna U Lípy", Doplnit_kontrolni_cislici(QStringLiteral("1111111")));
    Doklad(p, kovarna, "2026001", "1000.00", false);
    Doklad(p, truhlar, "2026002", "250.50", false);

    Stranka_partneru* s = Partneri(p);
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem 7 partnerů"));
    EXPECT_TRUE(s->celkem()->font().bold());
    // The sum of the shown debts, 1 000.00 + 250.50 = 1 250.50, with a space grouping thousands
    // and a decimal comma.
    EXPECT_EQ(s->soucet_dluhu()->text(), QStringLiteral("1 250,50"));
    // The register starts sorted by name, with its first partner shown.
    QStringList serazene = Zobrazeni(s);
    // With no click yet, the panel shows the partner on the first row.
    EXPECT_EQ(s->panel()->nazev()->text(), serazene.front());

    Kliknout(s, kovarna);
    EXPECT_EQ(s->panel()->nazev()->text(), QStringLiteral("Kovárna Dvořák"));

    // "270" in an IČ or in a name.
    QStringList ocekavane;
    // The expected set is built from the whole registry, because prepared partners may hold "270"
    // as well; at least two match, since Kovárna and Truhlářství do.
    for (const Tpartner* x : p.stav.registr.partneri())
        if (x->firma->IC.contains(QStringLiteral("270")) || x->firma->nazev.contains(QStringLiteral("270")))
            ocekavane << x->firma->nazev;
    ASSERT_GE(ocekavane.size(), 2);
    s->filtr_textu()->setFocus();
    Napsat(s->filtr_textu(), QStringLiteral("270"));
    QStringList zobrazene = Zobrazeni(s);
    // Both lists are sorted before comparing, so only membership is checked here and not the
    // display order.
    std::sort(ocekavane.begin(), ocekavane.end());
    QStringList serazene_zobrazene = zobrazene;
    std::sort(serazene_zobrazene.begin(), serazene_zobrazene.end());
    EXPECT_EQ(serazene_zobrazene, ocekavane);
    // The word follows the count as the test computes it: "partnerů" above four, "partneři"
    // otherwise. This holds only from two up, because one reads "partner"; at least two are shown
    // here.
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem %1 partne%2")
                                       .arg(zobrazene.size())
                                       .arg(zobrazene.size() > 4 ? QStringLiteral("rů") : QStringLiteral("ři")));
    // A filter that still shows the selected row keeps it selected and keeps the panel on it.
    EXPECT_EQ(s->Vybrany(), kovarna) << "still selected";
    EXPECT_EQ(s->panel()->nazev()->text(), QStringLiteral("Kovárna Dvořák"));

    // Debt from 1 000: Kovárna alone, still selected.
    s->dluh_od()->setFocus();
    // "From" includes its bound: Kovárna owes exactly 1 000.00 and stays shown. The sum covers
    // only the rows shown.
    Napsat(s->dluh_od(), QStringLiteral("1000"));
    EXPECT_EQ(Zobrazeni(s), QStringList{QStringLiteral("Kovárna Dvořák")});
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem 1 partner"));
    EXPECT_EQ(s->soucet_dluhu()->text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(s->Vybrany(), kovarna);

    // "to" waits two seconds after the last key, then lowers "from" to it.
    s->dluh_do()->setFocus();
    // Typing in "to" only starts a 2000 ms timer. Until it fires, "from" keeps 1000 and the single
    // row remains.
    Napsat(s->dluh_do(), QStringLiteral("300"));
    EXPECT_TRUE(s->casovac_dluhu()->isActive());
    EXPECT_EQ(s->casovac_dluhu()->interval(), 2000);
    EXPECT_EQ(s->dluh_od()->text(), QStringLiteral("1000"));
    EXPECT_EQ(Zobrazeni(s).size(), 1);
    // Waits up to five seconds for the timer to fire. After that, "from" drops to 300 because 1000
    // was above the new "to".
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->casovac_dluhu()->isActive(); }, 5000));
    EXPECT_EQ(s->dluh_od()->text(), QStringLiteral("300"));
    // 300 to 300 with "270": nobody owes that much exactly... Truhlářství
    // owes 250,50; nobody is shown and the panel is empty.
    EXPECT_EQ(s->razeni().rowCount(), 0);
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem 0 partnerů"));
    EXPECT_TRUE(s->panel()->nazev()->text().isEmpty());
    EXPECT_FALSE(s->panel()->odebrat()->isEnabled());

    // Lowering "from" shows Truhlářství (250,50); raising it over "to"
    // raises "to" at once.
    s->dluh_od()->setFocus();
    s->dluh_od()->selectAll();
    // A "from" of 200 stays below "to" 300, so "to" is left alone. Truhlářství's 250.50 fits the
    // range, and the only row shown becomes the selection.
    Napsat(s->dluh_od(), QStringLiteral("200"));
    EXPECT_EQ(s->dluh_do()->text(), QStringLiteral("300"));
    EXPECT_EQ(Zobrazeni(s), QStringList{QStringLiteral("Truhlářství 270")});
    EXPECT_EQ(s->Vybrany(), truhlar);
    s->dluh_od()->selectAll();
    // A "from" above "to" raises "to" at once, with no timer. The range 2000..2000 then shows no
    // one.
    Napsat(s->dluh_od(), QStringLiteral("2000"));
    EXPECT_EQ(s->dluh_do()->text(), QStringLiteral("2000"));
    EXPECT_EQ(s->razeni().rowCount(), 0);

    // The selection taken away shows the first partner shown; the
    // filters emptied bring every partner back with the last one chosen.
    for (QLineEdit* e : {s->dluh_od(), s->dluh_do()}) {
        // Select-all plus Delete empties each bound. Emptying "to" starts its timer again, hence
        // the wait below.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->casovac_dluhu()->isActive(); }, 5000));
    // With every filter empty, all seven come back and Truhlářština's selection returns, since it
    // was the last partner chosen.
    s->filtr_textu()->clear();
    EXPECT_EQ(s->razeni().rowCount(), 7);
    EXPECT_EQ(s->Vybrany(), truhlar);
    EXPECT_EQ(s->panel()->nazev()->text(), QStringLiteral("Truhlářství 270"));

    // Received amounts filter the same way.
    Doklad(p, pekarna, "2026003", "500.00", true);
    // Pekárna's paid document was added after the page opened, and the received column already
    // counts its 500.00. A "from" of 1 leaves Pekárna as the only partner with anything received.
    s->prijato_od()->setFocus();
    Napsat(s->prijato_od(), QStringLiteral("1"));
    EXPECT_EQ(Zobrazeni(s), QStringList{QStringLiteral("Pekárna U Lípy")});
    EXPECT_EQ(s->soucet_prijato()->text(), QStringLiteral("500,00"));
}

// Three documents: 1 000 unpaid, 500 paid and 700 proforma. Only the first two count: 1 000 owed
// and 500 received.
TEST(PartnerPage, ShowsDebtAndReceivedAndFollowsAPayment)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 2);
    Program p(slozka);
    const QString ID = Novy_partner(p, "Kovárna Dvořák", QStringLiteral("25596641"));
    Stranka_partneru* s = Partneri(p);
    Kliknout(s, ID);
    EXPECT_EQ(Bunka(s, ID, Model_partneru::dluh), QStringLiteral("0,00"));

    Doklad(p, ID, "2026001", "1000", false);
    Doklad(p, ID, "2026002", "500", true);
    Doklad(p, ID, "2026003", "700", false, Ttyp_dokladu::proforma); // adds nothing
    EXPECT_EQ(Bunka(s, ID, Model_partneru::IC), QStringLiteral("25596641"));
    EXPECT_EQ(Bunka(s, ID, Model_partneru::dluh), QStringLiteral("1 000,00"));
    EXPECT_EQ(Bunka(s, ID, Model_partneru::prijato), QStringLiteral("500,00"));
    EXPECT_EQ(s->soucet_dluhu()->text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(s->soucet_prijato()->text(), QStringLiteral("500,00"));
    const QModelIndex dluh = s->razeni().index(s->razeni().Radek(ID), Model_partneru::dluh);
    // Amount cells are right-aligned through the model's TextAlignmentRole.
    EXPECT_TRUE(dluh.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // With documents it cannot be removed.
    EXPECT_FALSE(s->panel()->odebrat()->isEnabled());

    // A payment of the invoice (through the registry, as the payment dialog
    // makes it) moves the amount from debt to received.
    p.stav.registr.Zmenit_fakturu(Tsmer::odchozi, QStringLiteral("2026001"), [](Tfaktura& f) {
        // The change is made inside the registry's own modify call, and the page updates from it
        // without a reload: debt 1 000 becomes 0 and received becomes 500 + 1 000 = 1 500.
        f.zaplacena = Tstav_zaplaceni::Zaplacena();
        f.zaplacena_castka = Money::fromWhole(1000);
    });
    EXPECT_EQ(Bunka(s, ID, Model_partneru::dluh), QStringLiteral("0,00"));
    EXPECT_EQ(Bunka(s, ID, Model_partneru::prijato), QStringLiteral("1 500,00"));
    EXPECT_EQ(s->soucet_prijato()->text(), QStringLiteral("1 500,00"));
    // The selection survives the model refresh.
    EXPECT_EQ(s->Vybrany(), ID);
}

// The inner block ends the first Program before the second opens the same folder, which is the
// restart. The ID is whichever partner the page selects when it opens.
TEST(PartnerPage, PartnerSettingsAreSavedAtOnceAndThereAfterARestart)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 3);
    QString ID;
    QString puvodni;
    {
        Program p(slozka);
        Stranka_partneru* s = Partneri(p);
        ID = s->Vybrany();
        ASSERT_FALSE(ID.isEmpty());
        Panel_partnera* panel = s->panel();
        puvodni = p.stav.registr.Najit_partnera(ID)->email;
        EXPECT_EQ(panel->email()->text(), puvodni);
        EXPECT_TRUE(panel->platnost_emailu()->text().isEmpty());

        // A comma more makes the address invalid: it is not stored.
        panel->email()->setFocus();
        // end(false) puts the cursor after the text without selecting it, so the comma is
        // appended. An invalid address is shown as such but never stored.
        panel->email()->end(false);
        Napsat(panel->email(), QStringLiteral(","));
        EXPECT_EQ(panel->platnost_emailu()->text(), QStringLiteral("Není validní"));
        EXPECT_EQ(p.stav.registr.Najit_partnera(ID)->email, puvodni);
        QTest::keyClick(panel->email(), Qt::Key_Backspace);
        EXPECT_EQ(panel->platnost_emailu()->text(), QStringLiteral("Je validní"));
        panel->email()->selectAll();
        // A valid address is stored in the registry at once and written to the partner's file,
        // found through the ID of the partner's company.
        Napsat(panel->email(), QStringLiteral("ucetni@kovarna.cz"));
        EXPECT_EQ(panel->platnost_emailu()->text(), QStringLiteral("Je validní"));
        EXPECT_EQ(p.stav.registr.Najit_partnera(ID)->email, QStringLiteral("ucetni@kovarna.cz"));
        const QString soubor = Soubor_partnera(p.stav.Uloziste(), p.stav.registr.Najit_partnera(ID)->firma->ID);
        EXPECT_TRUE(Obsah(soubor).contains("<email>ucetni@kovarna.cz</email>")) << "saved at once";

        // The partner's own subject: "Použít obecný:" goes off.
        Sablony_partnera* sablony = panel->sablony();
        // F6, F7 and F8 on the page switcher pick the panel's settings pages 0, 1 and 2:
        // templates, due period with payment form, and bank account.
        QTest::keyClick(p.okno->stranky(), Qt::Key_F6);
        EXPECT_EQ(panel->nastaveni()->currentIndex(), 0);
        EXPECT_TRUE(sablony->pouzit_obecny()->isChecked());
        EXPECT_EQ(sablony->predmet()->text(), p.stav.firma->nastaveni.odchozi_doklad.predmet);
        sablony->predmet()->setFocus();
        sablony->predmet()->end(false);
        Napsat(sablony->predmet(), QStringLiteral(" (Kovárna)"));
        // Any edit to the subject turns off the general template.
        EXPECT_FALSE(sablony->pouzit_obecny()->isChecked());
        // A placeholder from the list goes where the cursor was.
        QListWidget* promenne = sablony->promenne();
        const QRect misto =
            promenne->visualItemRect(promenne->findItems(QStringLiteral("{popis}"), Qt::MatchExactly)[0]);
        // The first click selects the item and the double-click inserts it. The cursor was left at
        // the end, so the placeholder lands after " (Kovárna)".
        QTest::mouseClick(promenne->viewport(), Qt::LeftButton, {}, misto.center());
        QTest::mouseDClick(promenne->viewport(), Qt::LeftButton, {}, misto.center());
        EXPECT_TRUE(sablony->predmet()->text().endsWith(QStringLiteral(" (Kovárna){popis}")));

        // Due period and form of payment of its own.
        QTest::keyClick(p.okno->stranky(), Qt::Key_F7);
        EXPECT_EQ(panel->nastaveni()->currentIndex(), 1);
        EXPECT_TRUE(panel->doba_obecna()->isChecked());
        panel->doba_splatnosti()->setFocus();
        panel->doba_splatnosti()->selectAll();
        Napsat(panel->doba_splatnosti(), QStringLiteral("30"));
        // Return commits the spin box value: 30 is stored and the general due period is turned
        // off.
        QTest::keyClick(panel->doba_splatnosti(), Qt::Key_Return);
        EXPECT_FALSE(panel->doba_obecna()->isChecked());
        EXPECT_EQ(p.stav.registr.Najit_partnera(ID)->doba_splatnosti, 30);
        panel->forma_uhrady()->setFocus();
        // Down moves the combo to its next entry, "Hotovost", which is stored for the partner at
        // once.
        QTest::keyClick(panel->forma_uhrady(), Qt::Key_Down);
        EXPECT_EQ(panel->forma_uhrady()->currentText(), QStringLiteral("Hotovost"));
        EXPECT_FALSE(panel->forma_obecna()->isChecked());
        EXPECT_EQ(p.stav.registr.Najit_partnera(ID)->forma_uhrady, Tforma_uhrady::hotovost);
    }
    Program p(slozka);
    Stranka_partneru* s = Partneri(p);
    // After the restart, each value checked below comes from the saved files.
    ASSERT_TRUE(s->Vybrat(ID));
    Panel_partnera* panel = s->panel();
    EXPECT_EQ(panel->email()->text(), QStringLiteral("ucetni@kovarna.cz"));
    EXPECT_FALSE(panel->sablony()->pouzit_obecny()->isChecked());
    EXPECT_EQ(panel->sablony()->predmet()->text(),
              p.stav.firma->nastaveni.odchozi_doklad.predmet + QStringLiteral(" (Kovárna){popis}"));
    EXPECT_EQ(panel->doba_splatnosti()->value(), 30);
    EXPECT_FALSE(panel->doba_obecna()->isChecked());
    EXPECT_EQ(panel->forma_uhrady()->currentText(), QStringLiteral("Hotovost"));
    EXPECT_FALSE(panel->forma_obecna()->isChecked());

    // Back to the general period: the company's shows.
    QTest::mouseClick(panel->doba_obecna(), Qt::LeftButton);
    // Going back to the general period shows the company's own period and sets the flag in the
    // registry; no message is shown on the way.
    EXPECT_TRUE(panel->doba_obecna()->isChecked());
    EXPECT_EQ(panel->doba_splatnosti()->value(), p.stav.firma->nastaveni.nastaveni.doba_splatnosti);
    EXPECT_TRUE(p.stav.registr.Najit_partnera(ID)->doba_splatnosti_obecna);
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

TEST(PartnerPage, RemovesOnlyAPartnerWithoutDocumentsAfterAsking)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 6, 2);
    Program p(slozka);
    // Without IČ: choosing them on the invoice page asks no register.
    const QString novy = Novy_partner(p, "Kovárna Dvořák", QString());
    const QString jiny = Novy_partner(p, "Truhlářství Novák", QString());
    Stranka_partneru* s = Partneri(p);
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem 4 partneři"));

    // A partner with documents: the button is off and F10 does nothing.
    for (const Tfaktura* f : p.stav.registr.faktury())
        if (f->partner) {
            // Picks the first document with a partner, so this partner has documents and cannot be
            // removed.
            Kliknout(s, f->partner->ID);
            break;
        }
    EXPECT_FALSE(s->panel()->odebrat()->isEnabled());
    // F10 with removal disabled asks nothing, so the message list stays empty.
    QTest::keyClick(s->tabulka(), Qt::Key_F10);
    EXPECT_TRUE(p.zpravy.zpravy.empty());

    // The new one may go; "Ne" keeps it.
    Kliknout(s, novy);
    ASSERT_TRUE(s->panel()->odebrat()->isEnabled());
    // odpoved is the index of the answer the message stub returns: 1 for "Ne" and 0 for "Ano". The
    // question's wording depends on the form of address set in the state.
    p.zpravy.odpoved = 1;
    QTest::mouseClick(s->panel()->odebrat(), Qt::LeftButton);
    ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
    EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Odebrání partnera"));
    EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, p.stav.tykani()
                                                  ? QStringLiteral("Opravdu chceš tohoto partnera odebrat?")
                                                  : QStringLiteral("Opravdu chcete tohoto partnera odebrat?"));
    EXPECT_EQ(s->Vybrany(), novy);

    // Not while the invoice page has it as its partner.
    p.okno->Prepnout_na(Tstranka::invoice);
    Stranka_faktury* f = p.okno->faktura();
    f->partner()->setFocus();
    // Part of the name opens the suggestions and Return takes the first one. From then on the
    // invoice editor holds this partner, which disables its removal.
    Napsat(f->partner(), QStringLiteral("Kovárna Dv"));
    ASSERT_TRUE(f->navrhy_partnera()->isVisible());
    QTest::keyClick(f->partner(), Qt::Key_Return);
    ASSERT_NE(f->editor().partner(), nullptr);
    ASSERT_EQ(f->editor().partner()->ID, novy);
    s = Partneri(p);
    EXPECT_EQ(s->Vybrany(), novy);
    EXPECT_FALSE(s->panel()->odebrat()->isEnabled());
    // Another partner chosen there frees it.
    p.okno->Prepnout_na(Tstranka::invoice);
    // Once the editor takes another partner, the first one is free to remove again.
    f->partner()->setFocus();
    Napsat(f->partner(), QStringLiteral("Truhlářství"));
    ASSERT_TRUE(f->navrhy_partnera()->isVisible());
    QTest::keyClick(f->partner(), Qt::Key_Return);
    ASSERT_NE(f->editor().partner(), nullptr);
    ASSERT_EQ(f->editor().partner()->ID, jiny);

    // "Ano" (F10 on the page) removes it with its file.
    s = Partneri(p);
    ASSERT_TRUE(s->panel()->odebrat()->isEnabled());
    // The file path is read before removal, because the partner and its company are gone
    // afterwards.
    const QString soubor = Soubor_partnera(p.stav.Uloziste(), p.stav.registr.Najit_partnera(novy)->firma->ID);
    ASSERT_TRUE(QFileInfo::exists(soubor));
    p.zpravy.odpoved = 0;
    const std::size_t zprav = p.zpravy.zpravy.size();
    // F10 on the table raises the same question the button does. With "Ano", the partner leaves
    // the registry, its file and its row, and the count drops from 4 to 3.
    QTest::keyClick(s->tabulka(), Qt::Key_F10);
    EXPECT_EQ(p.zpravy.zpravy.size(), zprav + 1);
    EXPECT_EQ(p.stav.registr.Najit_partnera(novy), nullptr);
    EXPECT_FALSE(QFileInfo::exists(soubor));
    EXPECT_EQ(s->razeni().Radek(novy), -1);
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem 3 partneři"));
    EXPECT_FALSE(s->Vybrany().isEmpty()) << "another partner is selected";
    // The new selection's name in the panel matches that partner's cell in the table.
    EXPECT_EQ(s->panel()->nazev()->text(), Bunka(s, s->Vybrany(), Model_partneru::nazev));
}

TEST(PartnerPage, EditingThePartnersCompanyShowsItAndTheAccountCanBeDeleted)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 2);
    Program p(slozka);
    const QString ID = Novy_partner(p, "Kovárna Dvořák", QStringLiteral("25596641"));
    Stranka_partneru* s = Partneri(p);
    Kliknout(s, ID);
    Panel_partnera* panel = s->panel();
    EXPECT_EQ(panel->adresa()->text(), QStringLiteral("Lidická 1024/7a\n602 00 Brno"));
    // With only an IČ there is one label line. Adding a DIČ below gives both labels and values a
    // second line, kept in the same order.
    EXPECT_EQ(panel->popisky_IC()->text(), QStringLiteral("IČ:"));
    EXPECT_EQ(panel->hodnoty_IC()->text(), QStringLiteral("25596641"));

    // The lambda receives the dialog the next click opens and edits it; odpovezeno() tells whether
    // it ran.
    Odpovidac uprava([](QWidget* w) {
        auto* d = qobject_cast<Dialog_firmy*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Úprava partnera"));
        d->nazev()->setFocus();
        d->nazev()->end(false);
        Napsat(d->nazev(), QStringLiteral(" a syn"));
        d->DIC()->setFocus();
        Napsat(d->DIC(), QStringLiteral("CZ25596641"));
        QTest::mouseClick(d->ulozit(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->upravit(), Qt::LeftButton);
    EXPECT_TRUE(uprava.odpovezeno());
    EXPECT_EQ(panel->nazev()->text(), QStringLiteral("Kovárna Dvořák a syn"));
    EXPECT_EQ(panel->popisky_IC()->text(), QStringLiteral("IČ:\nDIČ:"));
    EXPECT_EQ(panel->hodnoty_IC()->text(), QStringLiteral("25596641\nCZ25596641"));
    // The ID is read again from the selection after the edit, and the checks below go by this
    // value.
    const QString nove_ID = s->Vybrany();
    EXPECT_EQ(Bunka(s, nove_ID, Model_partneru::nazev), QStringLiteral("Kovárna Dvořák a syn"));

    // An account set through TForm7, then deleted.
    QTest::keyClick(p.okno->stranky(), Qt::Key_F8);
    // With no account set, the delete button stays hidden.
    EXPECT_EQ(panel->nastaveni()->currentIndex(), 2);
    EXPECT_FALSE(panel->smazat_ucet()->isVisible());
    Odpovidac ucet([](QWidget* w) {
        auto* d = qobject_cast<Dialog_bankovniho_uctu*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nastavení bankovního účtu"));
        // The number carries the prefix "19-", and the bank is chosen by typing its code into the
        // combo.
        Napsat(d->cislo(), QStringLiteral("19-2000145399"));
        d->banka()->setFocus();
        QTest::keyClicks(d->banka(), QStringLiteral("0800"));
        QTest::mouseClick(d->pridat(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->nastavit_ucet(), Qt::LeftButton);
    EXPECT_TRUE(ucet.odpovezeno());
    EXPECT_TRUE(panel->ucet()->text().startsWith(QStringLiteral("19-2000145399/0800")));
    EXPECT_TRUE(panel->smazat_ucet()->isVisible());
    QTest::mouseClick(panel->smazat_ucet(), Qt::LeftButton);
    EXPECT_TRUE(panel->ucet()->text().isEmpty());
    EXPECT_FALSE(panel->smazat_ucet()->isVisible());
    // Deleting clears the stored account as well, not only the panel text.
    EXPECT_EQ(p.stav.registr.Najit_partnera(nove_ID)->bankovni_ucet, nullptr);
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

TEST(PartnerPage, APartnersAccountTypedWithItsBankCodeIsCheckedFirst)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 2);
    Program p(slozka);
    const QString ID = Novy_partner(p, "Kovárna Dvořák", QStringLiteral("25596641"));
    Stranka_partneru* s = Partneri(p);
    Kliknout(s, ID);
    Panel_partnera* panel = s->panel();
    QTest::keyClick(p.okno->stranky(), Qt::Key_F8);
    ASSERT_EQ(panel->nastaveni()->currentIndex(), 2);

    // As the partner wrote it on its invoice, one digit off: refused and
    // said why; then right, with only the bank code after the slash.
    QString zprava_v_dialogu;
    // A wrong number typed with its bank code and then Return keeps the dialog open with one
    // message. The message is captured only while the dialog is still visible, so a dialog that
    // closed would leave it empty.
    Odpovidac ucet([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_bankovniho_uctu*>(w);
        ASSERT_TRUE(d);
        Napsat(d->cislo(), QStringLiteral("19-2000145398/0800"));
        QTest::keyClick(d->cislo(), Qt::Key_Return);
        zprava_v_dialogu = d->isVisible() ? p.texty_zprav().value(0) : QString();
        d->cislo()->selectAll();
        Napsat(d->cislo(), QStringLiteral("19-2000145399/0800"));
        QTest::keyClick(d->cislo(), Qt::Key_Return);
    });
    QTest::mouseClick(panel->nastavit_ucet(), Qt::LeftButton);
    ASSERT_TRUE(ucet.odpovezeno());
    EXPECT_EQ(zprava_v_dialogu, QStringLiteral("Číslo účtu 2000145398 není platné: nesedí jeho kontrolní součet. "
                                               "Zkontrolujte, zda je opsané správně."));
    // Exactly one message in total: the corrected number is accepted without any further one.
    EXPECT_EQ(p.zpravy.zpravy.size(), 1u);
    EXPECT_TRUE(panel->ucet()->text().startsWith(QStringLiteral("19-2000145399/0800 (CZ)")));
    EXPECT_TRUE(panel->ucet()->text().contains(QStringLiteral("CZ6508000000192000145399")));
    const Tpartner* partner = p.stav.registr.Najit_partnera(ID);
    ASSERT_TRUE(partner && partner->bankovni_ucet);
    // The stored BAN holds the prefix and number without the bank code; the IBAN is stored beside
    // it.
    EXPECT_EQ(partner->bankovni_ucet->BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(partner->bankovni_ucet->IBAN, QStringLiteral("CZ6508000000192000145399"));
}

TEST(PartnerPage, ShowsOnceTheCompanyHasAPartner)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 0);
    Program p(slozka);
    // With no partners, the "Partneři" tab is not shown, and F4 cannot open the hidden page.
    EXPECT_FALSE(p.zalozky().contains(QStringLiteral("Partneři")));
    const Tstranka pred = p.okno->stranka();
    QTest::keyClick(p.okno->stranky(), Qt::Key_F4);
    EXPECT_EQ(p.okno->stranka(), pred) << "F4 opens no hidden page";

    // The first partner (as the invoice page's "Přidat zadáním" adds one).
    const QString ID = Novy_partner(p, "Kovárna Dvořák", QString());
    EXPECT_TRUE(p.zalozky().contains(QStringLiteral("Partneři")));
    Stranka_partneru* s = Partneri(p);
    EXPECT_EQ(s->celkem()->text(), QStringLiteral("Celkem 1 partner"));
    EXPECT_EQ(s->Vybrany(), ID);
    EXPECT_EQ(s->panel()->nazev()->text(), QStringLiteral("Kovárna Dvořák"));
    // The first partner has no documents, so it can be removed right away.
    EXPECT_TRUE(s->panel()->odebrat()->isEnabled());
}

TEST(PartnerPage, ReminderTabsFollowAGeneralReminderAndStayAfterARestart)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 2);
    QString ID;
    {
        Program p(slozka);
        // A general reminder a week after the due date, on the settings page.
        Otevrit_sekci(p, 3);
        // The settings page is opened by section index; one general reminder is added with 7 days,
        // a subject and a body.
        Sekce_emaily* e = p.stranka()->emaily();
        QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
        const Sekce_emaily::Upominka obecna = e->upominky().at(0);
        obecna.dny->setFocus();
        obecna.dny->selectAll();
        Napsat(obecna.dny, QStringLiteral("7"));
        QTest::keyClick(obecna.dny, Qt::Key_Return);
        obecna.predmet->setFocus();
        Napsat(obecna.predmet, QStringLiteral("Upomínka faktury {cislo}"));
        obecna.telo->setFocus();
        Napsat(obecna.telo, QStringLiteral("Prosíme o úhradu."));

        // Leaving the settings page saves them; the partner's reminder
        // can follow the general one.
        Stranka_partneru* s = Partneri(p);
        // Opening the partner page leaves the settings page, which saves the general reminder
        // before the partner's combo lists it.
        ID = s->Vybrany();
        Sablony_partnera* sablony = s->panel()->sablony();
        EXPECT_TRUE(sablony->upominky().empty());
        QTest::mouseClick(sablony->pridat_upominku(), Qt::LeftButton);
        ASSERT_EQ(sablony->upominky().size(), 1u);
        Sablony_partnera::Upominka u = sablony->upominky()[0];
        EXPECT_EQ(sablony->zalozky()->tabText(1), QStringLiteral("Upomínka na den splatnosti"));
        EXPECT_EQ(sablony->zalozky()->currentIndex(), 1);
        ASSERT_TRUE(u.obecna->isEnabled());
        // The combo offers an empty entry, meaning the partner's own text, and then each general
        // reminder. Choosing one copies its subject, body and days, and the tab title follows the
        // days.
        ASSERT_EQ(u.obecna->count(), 2);
        EXPECT_TRUE(u.obecna->itemText(0).isEmpty());
        EXPECT_EQ(u.obecna->itemText(1), QStringLiteral("Upomínka 7 dnů po"));
        u.obecna->setFocus();
        QTest::keyClick(u.obecna, Qt::Key_Down);
        EXPECT_EQ(u.predmet->text(), QStringLiteral("Upomínka faktury {cislo}"));
        EXPECT_EQ(u.telo->toPlainText(), QStringLiteral("Prosíme o úhradu."));
        EXPECT_EQ(u.dny->value(), 7);
        EXPECT_EQ(sablony->zalozky()->tabText(1), QStringLiteral("Upomínka 7 dnů po"));

        // A second one with a text of its own takes the first free day.
        QTest::mouseClick(sablony->pridat_upominku(), Qt::LeftButton);
        // The second reminder takes day 0 because day 7 is already taken, and it is placed first,
        // before the 7-day reminder. It keeps its own text, with combo index 0.
        ASSERT_EQ(sablony->upominky().size(), 2u);
        Sablony_partnera::Upominka vlastni = sablony->upominky()[0];
        EXPECT_EQ(vlastni.dny->value(), 0);
        EXPECT_EQ(sablony->zalozky()->currentWidget(), vlastni.zalozka);
        Napsat(vlastni.predmet, QStringLiteral("Zaplaťte prosím fakturu {cislo}"));
        EXPECT_EQ(vlastni.obecna->currentIndex(), 0);
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
    }
    Program p(slozka);
    Stranka_partneru* s = Partneri(p);
    ASSERT_TRUE(s->Vybrat(ID));
    Sablony_partnera* sablony = s->panel()->sablony();
    ASSERT_EQ(sablony->upominky().size(), 2u);
    // After the restart the tabs keep their order by days, and the second reminder still follows
    // the general one.
    EXPECT_EQ(sablony->zalozky()->tabText(1), QStringLiteral("Upomínka na den splatnosti"));
    EXPECT_EQ(sablony->zalozky()->tabText(2), QStringLiteral("Upomínka 7 dnů po"));
    EXPECT_EQ(sablony->upominky()[0].predmet->text(), QStringLiteral("Zaplaťte prosím fakturu {cislo}"));
    EXPECT_EQ(sablony->upominky()[1].obecna->currentText(), QStringLiteral("Upomínka 7 dnů po"));
    EXPECT_EQ(sablony->upominky()[1].predmet->text(), QStringLiteral("Upomínka faktury {cislo}"));

    // "Odebrat" takes the tab and the reminder away.
    QTest::mouseClick(sablony->upominky()[0].odebrat, Qt::LeftButton);
    // "Odebrat" leaves two tabs: the subject tab and the remaining reminder. The registry keeps
    // one reminder, the 7-day one.
    ASSERT_EQ(sablony->upominky().size(), 1u);
    EXPECT_EQ(sablony->zalozky()->count(), 2);
    EXPECT_EQ(p.stav.registr.Najit_partnera(ID)->upominky.size(), 1u);
    EXPECT_EQ(p.stav.registr.Najit_partnera(ID)->upominky[0]->pocet_dni, 7);
}
