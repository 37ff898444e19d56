// The buttons, the menus and the keys of the "Faktura" page: starting a new
// document, saving, printing, the PDFs, and where the focus goes; what the
// page takes from the window: a new day and the settings page's changes.

#include "workflow/invoice_page.h"

#include "editing/payment_details.h"
#include "dialogs/app_state.h"
#include "dialogs/file_choice.h"
#include "dialogs/more_button.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace zel::ui {

// Unlike Novy_doklad, this ignores the result of Vymazat, so the page is reset to an ordinary
// outgoing document even if the editor refuses.
void Stranka_faktury::Po_nacteni_firmy()
{
    zapomenout_psani();
    m_editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    // The due-date flag is recomputed from the direction whenever a document starts, so it never
    // carries over from the previous document.
    m_zobrazit_datum_splatnosti = Zacit_datem_splatnosti(Tsmer::odchozi);
    // The suggestion panel, the typed partner text and the warning's partner are cleared before
    // zobrazit, so the redrawn page shows no partner left over from before.
    m_panel_navrhu->hide();
    m_partner->clear();
    m_varovani->Partner_zobrazen(nullptr);
    zobrazit();
    // obnovit_seznamy(true) runs here and after a successful save; starting a new document by
    // itself does not call it.
    obnovit_seznamy(true);
}

void Stranka_faktury::Novy_doklad(Tsmer smer, Ttyp_dokladu typ)
{
    // Pending input is committed before Vymazat acts on the draft. When Vymazat returns false, the
    // function returns and leaves the page untouched, focus included.
    Dokoncit_zadavani();
    if (!m_editor->Vymazat(smer, typ, true))
        return;
    zapomenout_psani();
    m_zobrazit_datum_splatnosti = Zacit_datem_splatnosti(smer);
    m_panel_navrhu->hide();
    m_partner->clear();
    m_varovani->Partner_zobrazen(nullptr);
    zobrazit();
    Aktivovat_prvek();
}

bool Stranka_faktury::Otevrit_doklad(Tsmer smer, const QString& cislo, bool jako_vzor)
{
    // The register lookup comes before the editor load, so an unknown number returns false without
    // touching the draft.
    const Tfaktura* f = m_stav.registr.Najit_fakturu(smer, cislo);
    if (!f)
        return false;
    if (!m_editor->Nacist_fakturu(smer, cislo, jako_vzor))
        return false;
    zapomenout_psani();
    m_zobrazit_datum_splatnosti = Zacit_datem_splatnosti(smer);
    m_panel_navrhu->hide();
    m_partner->clear();
    zobrazit();
    // The warning receives the loaded partner's firm only after zobrazit. With no partner, or a
    // partner without a firm, nullptr clears it.
    if (const Tpartner* p = m_editor->partner(); p && p->firma)
        m_varovani->Partner_zobrazen(p->firma.get());
    else
        m_varovani->Partner_zobrazen(nullptr);
    Aktivovat_prvek();
    return true;
}

void Stranka_faktury::Novy_den(const QDate& vcera)
{
    // Only the editor reacts to the change of day; the page then just redraws.
    m_editor->Zmena_dne(vcera);
    zobrazit();
}

void Stranka_faktury::Ucet_pridan()
{
    m_editor->Pridan_vlastni_ucet();
    zobrazit();
}

void Stranka_faktury::Ucet_odebran(const Tbankovni_ucet& ucet)
{
    m_editor->Odebran_vlastni_ucet(ucet);
    zobrazit();
}

void Stranka_faktury::Zaokrouhleni_zmeneno(const QString& kod_meny)
{
    m_editor->Zmeneno_zaokrouhleni_meny(kod_meny);
    zobrazit();
}

// Settings changes need no editor call; redrawing picks them up.
void Stranka_faktury::Nastaveni_zmenena()
{
    zobrazit();
}

bool Stranka_faktury::Ulozit()
{
    Dokoncit_zadavani();
    // The save button's enabled state is the gate. If the button is disabled, the command does
    // nothing and returns false, whether it came from the button, a key or Prikaz.
    if (!m_ulozit->isEnabled())
        return false;
    const bool ok = m_editor->Ulozit_fakturu();
    // zobrazit runs even when saving fails, so the page shows the editor's state after the
    // attempt.
    zobrazit();
    if (ok)
        obnovit_seznamy(true);
    return ok;
}

bool Stranka_faktury::Ulozit_a_vytisknout()
{
    Dokoncit_zadavani();
    if (!m_vytisknout->isEnabled())
        return false;
    // A document that still offers saving is saved first, and a failed save stops printing. A
    // document with nothing to save is printed as stored.
    if (m_editor->Tlacitka().ulozit && !Ulozit())
        return false;
    // Printing uses the stored invoice, not the draft, so nothing is printed when none is stored.
    const Tfaktura* f = m_editor->Ulozena_faktura();
    if (!f)
        return false;
    // The result of Vytisknout_fakturu is not inspected here; true only means printing was
    // started.
    Vytisknout_fakturu(m_stav.Kontext_PDF_firmy(m_pisma), m_stav.nastaveni, {f}, m_stav.interakce(), tisk);
    return true;
}

bool Stranka_faktury::Otevrit_PDF()
{
    Dokoncit_zadavani();
    // The negation of this flag is passed to Zobrazit_PDF: true when no save was needed in this
    // call.
    const bool ulozit = m_editor->Tlacitka().ulozit;
    if (ulozit && !Ulozit())
        return false;
    const Tfaktura* f = m_editor->Ulozena_faktura();
    if (!f)
        return false;
    const Result<bool> r = Zobrazit_PDF(m_stav.Kontext_PDF_firmy(m_pisma), m_stav.nastaveni, *f, !ulozit, *m_otevirani);
    // An error is announced under the PDF title and reported as false; otherwise the boolean from
    // Zobrazit_PDF is returned.
    if (!r) {
        m_stav.interakce().Oznamit(QString::fromUtf8(kTitulek_PDF), r.error(), Druh_zpravy::chyba);
        return false;
    }
    return *r;
}

bool Stranka_faktury::Vytisknout_doklady(Tsmer smer, const QStringList& cisla)
{
    // Numbers missing from the register are skipped. For example, three numbers of which one is
    // unknown print two invoices, and if none are found the function returns false without
    // printing.
    std::vector<const Tfaktura*> faktury;
    for (const QString& c : cisla)
        if (const Tfaktura* f = m_stav.registr.Najit_fakturu(smer, c))
            faktury.push_back(f);
    if (faktury.empty())
        return false;
    // Success means that at least one invoice was counted in odeslano.
    return Vytisknout_fakturu(m_stav.Kontext_PDF_firmy(m_pisma), m_stav.nastaveni, faktury, m_stav.interakce(), tisk)
               .odeslano
           > 0;
}

bool Stranka_faktury::Zobrazit_PDF_dokladu(Tsmer smer, const QString& cislo)
{
    const Tfaktura* f = m_stav.registr.Najit_fakturu(smer, cislo);
    if (!f)
        return false;
    // Documents opened by number always pass false here, unlike Otevrit_PDF, where the flag
    // depends on whether a save was pending.
    const Result<bool> r = Zobrazit_PDF(m_stav.Kontext_PDF_firmy(m_pisma), m_stav.nastaveni, *f, false, *m_otevirani);
    if (!r) {
        m_stav.interakce().Oznamit(QString::fromUtf8(kTitulek_PDF), r.error(), Druh_zpravy::chyba);
        return false;
    }
    return *r;
}

void Stranka_faktury::Pripojit_PDF()
{
    Dokoncit_zadavani();
    const Tfaktura* f = m_editor->Ulozena_faktura();
    // Attaching needs both a stored invoice and a loaded own firm, because the file goes into that
    // firm's storage folder.
    if (!f || !m_stav.firma)
        return;
    const QString soubor = Vybrat_soubor(this, QStringLiteral("Připojit PDF"), QStringLiteral("PDF (*.pdf)"));
    // An empty file name ends the call with no change and no refresh.
    if (soubor.isEmpty())
        return;
    const Result<QString> r = zel::Pripojit_PDF(m_stav.Uloziste().slozka_firmy, *f, soubor);
    if (!r)
        m_stav.interakce().Oznamit(QString::fromUtf8(kTitulek_PDF), r.error(), Druh_zpravy::chyba);
    // zmeneno runs after an error as well, so the page is refreshed either way.
    zmeneno();
}

bool Stranka_faktury::Prikaz(Prikaz_stranky prikaz)
{
    // Pending input is committed before every command, including those that only open a menu.
    Dokoncit_zadavani();
    switch (prikaz) {
    case Prikaz_stranky::otevrit_PDF:
        // The PDF command is refused while the further-actions button is disabled or the open-PDF
        // entry is hidden. When it is allowed it returns true whatever Otevrit_PDF reports.
        if (!m_dalsi->isEnabled() || !m_otevrit_PDF->isVisible())
            return false;
        Otevrit_PDF();
        return true;
    case Prikaz_stranky::vystavit_novou:
        Vysunout_menu(m_vystavit, m_menu_vystavit);
        return true;
    case Prikaz_stranky::zadat_prijatou:
        Vysunout_menu(m_zadat, m_menu_zadat);
        return true;
    case Prikaz_stranky::ulozit:
        return Ulozit();
    case Prikaz_stranky::ulozit_a_vytisknout:
        return Ulozit_a_vytisknout();
    case Prikaz_stranky::dalsi:
        // The key path clicks the button itself, so it runs exactly what the mouse would.
        if (!m_dalsi->isEnabled())
            return false;
        m_dalsi->click();
        return true;
    default:
        return false;
    }
}

bool Stranka_faktury::Napovidac_viditelny() const
{
    // True when the item rows' suggestion list or the partner suggestion panel is showing.
    // naseptavac is checked for null before use.
    return (m_polozky->naseptavac() && m_polozky->naseptavac()->isVisible()) || m_panel_navrhu->isVisible();
}

void Stranka_faktury::Obnovit_osloveni()
{
    zobrazit();
}

void Stranka_faktury::Aktivovat_prvek()
{
    // A hidden or disabled page takes no focus, so refreshes that happen in the background do not
    // move it.
    if (!isEnabled() || !isVisible())
        return;
    using Druh = Editor_faktury::Pole_k_vyplneni::Druh;
    // The editor names the first field still to fill, and each kind is mapped to its widget.
    const Editor_faktury::Pole_k_vyplneni pole = m_editor->Prvni_pole_k_vyplneni();
    QWidget* cil = nullptr;
    switch (pole.druh) {
    case Druh::partner:
        cil = m_partner;
        break;
    case Druh::popis_polozky:
        // A row index outside the rows actually built leaves no target instead of indexing past
        // the end.
        if (pole.radek < m_polozky->pocet())
            cil = m_polozky->polozka(pole.radek)->popis;
        break;
    case Druh::zaklad_sazby:
        if (pole.radek < m_sazby->pocet())
            cil = m_sazby->sazba(pole.radek)->zaklad;
        break;
    case Druh::cena:
        cil = m_jedna_cena;
        break;
    case Druh::zadne:
        break;
    }
    // A target that is hidden or disabled is skipped, and focus stays where it was.
    if (cil && cil->isVisible() && cil->isEnabled())
        cil->setFocus();
}

} // namespace zel::ui
