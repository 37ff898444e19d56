// The partner box of the "Faktura" page: the field with its suggestions and
// the buttons "Přidat z ARESu", "Přidat zadáním" and "Upravit", the labels of
// the chosen partner, the register's progress and the unreliable-payer
// warning.

#include "workflow/invoice_page.h"

#include "core/format.h"
#include "editing/partner_choice.h"
#include "services/ares.h"
#include "dialogs/app_state.h"
#include "dialogs/bank_account_dialog.h"
#include "dialogs/company_dialog.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel::ui {

namespace {

// The page's labels break lines with CR (as the texts are written).
QString radky(QString text)
{
    // For example "a\rb" becomes "a\nb", which a QLabel shows on two lines.
    return text.replace(u'\r', u'\n');
}

} // namespace

void Stranka_faktury::postavit_partnera(QWidget* box)
{
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* radek = new QHBoxLayout;
    m_popisek_partnera = new QLabel(box);
    m_popisek_partnera->setObjectName(QStringLiteral("Popisek_partnera"));
    m_partner = new QLineEdit(box);
    m_partner->setObjectName(QStringLiteral("LUCombo1"));
    // The page filters this field's key presses, so arrows, page keys and Escape steer the
    // suggestion panel through klavesa_partnera instead of moving the cursor.
    m_partner->installEventFilter(this);
    m_upravit = new QPushButton(QString::fromUtf8(kUpravit_partnera), box);
    m_upravit->setObjectName(QStringLiteral("Upravit_partnera"));
    radek->addWidget(m_popisek_partnera);
    radek->addWidget(m_partner, 1);
    radek->addWidget(m_upravit);
    v->addLayout(radek);

    m_panel_navrhu = new QFrame(box);
    m_panel_navrhu->setObjectName(QStringLiteral("Panel_navrhu"));
    m_panel_navrhu->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(m_panel_navrhu);
    panel->setContentsMargins(4, 4, 4, 4);
    m_navrhy = new QListWidget(m_panel_navrhu);
    m_navrhy->setObjectName(QStringLiteral("Navrhy_partnera"));
    // The list and the two add buttons take no focus, so typing stays in the partner field while
    // the panel is open.
    m_navrhy->setFocusPolicy(Qt::NoFocus);
    m_navrhy->setMaximumHeight(110);
    panel->addWidget(m_navrhy);
    auto* pridat = new QHBoxLayout;
    m_pridat_z_ARESu = new QPushButton(QString::fromUtf8(kPridat_z_ARESu), m_panel_navrhu);
    m_pridat_z_ARESu->setObjectName(QStringLiteral("Pridat_z_ARESu"));
    m_pridat_zadanim = new QPushButton(QString::fromUtf8(kPridat_zadanim), m_panel_navrhu);
    m_pridat_zadanim->setObjectName(QStringLiteral("Pridat_zadanim"));
    for (QPushButton* b : {m_pridat_z_ARESu, m_pridat_zadanim}) {
        b->setFocusPolicy(Qt::NoFocus);
        pridat->addWidget(b);
    }
    panel->addLayout(pridat);
    v->addWidget(m_panel_navrhu);
    // The panel starts hidden; hledat_partnera decides when it shows.
    m_panel_navrhu->hide();

    m_prubeh = new QLabel(box);
    m_prubeh->setObjectName(QStringLiteral("Prubeh_ARES"));
    m_prubeh->hide();
    v->addWidget(m_prubeh);
    m_nazev_partnera = new QLabel(box);
    m_nazev_partnera->setObjectName(QStringLiteral("Nazev_partnera"));
    m_nazev_partnera->setWordWrap(true);
    v->addWidget(m_nazev_partnera);
    auto* IC = new QHBoxLayout;
    m_popisky_IC = new QLabel(box);
    m_popisky_IC->setObjectName(QStringLiteral("Popisky_IC"));
    m_hodnoty_IC = new QLabel(box);
    m_hodnoty_IC->setObjectName(QStringLiteral("Hodnoty_IC"));
    // The warning text goes through radky, so its CR line breaks show as separate lines.
    m_nespolehlivy = new QLabel(radky(QString::fromUtf8(kNespolehlivy_platce_DPH)), box);
    m_nespolehlivy->setObjectName(QStringLiteral("Nespolehlivy_platce"));
    m_nespolehlivy->setStyleSheet(QStringLiteral("color: #d32f2f; font-weight: bold;"));
    m_nespolehlivy->hide();
    IC->addWidget(m_popisky_IC);
    IC->addWidget(m_hodnoty_IC);
    IC->addStretch(1);
    IC->addWidget(m_nespolehlivy);
    v->addLayout(IC);
    v->addStretch(1);

    connect(m_partner, &QLineEdit::textEdited, this, &Stranka_faktury::hledat_partnera);
    // Enter takes the highlighted suggestion when the list shows one. Otherwise a non-blank text
    // is looked up by clicking the ARES button, and a blank text does nothing.
    connect(m_partner, &QLineEdit::returnPressed, this, [this] {
        if (m_navrhy->isVisible() && m_navrhy->currentRow() >= 0)
            prevzit_navrh(m_navrhy->currentRow());
        else if (!m_partner->text().trimmed().isEmpty())
            m_pridat_z_ARESu->click();
    });
    connect(m_navrhy, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { prevzit_navrh(m_navrhy->row(i)); });
    connect(m_pridat_z_ARESu, &QPushButton::clicked, this, [this] {
        const QString dotaz = m_partner->text().trimmed();
        // The panel closes only when Pridat_z_ARESu returns true, so a rejected query leaves the
        // suggestions in view.
        if (m_ARES->Pridat_z_ARESu(dotaz))
            m_panel_navrhu->hide();
    });
    connect(m_pridat_zadanim, &QPushButton::clicked, this, [this] { otevrit_dialog_firmy(false); });
    connect(m_upravit, &QPushButton::clicked, this, [this] { otevrit_dialog_firmy(true); });

    connect(m_ARES, &Nacteni_partnera::Probiha_nacitani_z_ARESu, this, [this](bool probiha, bool aktualizace) {
        // While a lookup runs the field is disabled; afterwards it follows the editor's
        // partner_povolen again.
        m_partner->setEnabled(!probiha && m_editor->Zobrazeni().partner_povolen);
        m_prubeh->setText(Text_prubehu_ARES(aktualizace));
        m_prubeh->setVisible(probiha);
        // A fresh lookup, as opposed to an update of the partner already shown, clears the old
        // partner labels so they do not stand beside the progress text.
        if (probiha && !aktualizace) {
            m_nazev_partnera->clear();
            m_popisky_IC->clear();
            m_hodnoty_IC->clear();
        }
        // When the lookup ends, the page refreshes and focus moves to the first field still to
        // fill.
        if (!probiha) {
            zmeneno();
            Aktivovat_prvek();
        }
    });
    connect(m_ARES, &Nacteni_partnera::Firma_ziskana, this,
            [this](const Tfirma& firma, bool) { zobrazit_firmu(firma, false); });
    // Incomplete data opens the firm dialog prefilled with what was found; a partner added there
    // is then shown on the page.
    connect(m_ARES, &Nacteni_partnera::Neuplne_udaje, this, [this](const Tfirma& firma, bool) {
        Dialog_firmy d(m_stav, window());
        connect(&d, &Dialog_firmy::partner_pridan, this, [this](const QString& ID) {
            if (const Tpartner* p = m_stav.registr.Najit_partnera(ID); p && p->firma)
                zobrazit_firmu(*p->firma, false);
        });
        d.Aktivovat(&firma, true);
        // The local loop keeps the stack-allocated dialog alive until it finishes. It waits only
        // if the dialog is still visible after Aktivovat.
        QEventLoop smycka;
        connect(&d, &QDialog::finished, &smycka, &QEventLoop::quit);
        if (d.isVisible())
            smycka.exec();
    });
    // The warning object decides whether the label shows; the label only follows its signal.
    connect(m_varovani, &Varovani_nespolehlivosti::Zobrazit_varovani, m_nespolehlivy, &QLabel::setVisible);
}

void Stranka_faktury::hledat_partnera(const QString& text)
{
    // The own firm's IC goes to the search, or an empty string when no firm is loaded.
    const QString IC = m_stav.firma ? m_stav.firma->firma.IC : QString();
    const Navrhy_partnera n = Najit_navrhy_partnera(m_stav.registr, text.trimmed(), IC);
    m_navrhy->clear();
    // m_firmy_navrhu is rebuilt in step with the list rows, so list row k corresponds to entry k;
    // prevzit_navrh relies on this pairing.
    m_firmy_navrhu.clear();
    for (const Navrh_partnera& p : n.navrhy) {
        auto* i = new QListWidgetItem(p.text, m_navrhy);
        i->setToolTip(p.napoveda);
        m_firmy_navrhu.push_back(p.firma);
    }
    // The list and the panel are shown independently: the panel with its add buttons can be
    // visible while the list is hidden.
    m_navrhy->setVisible(n.zobrazit_seznam());
    m_navrhy->setCurrentRow(n.vybrany());
    m_panel_navrhu->setVisible(n.zobrazit_panel);
}

bool Stranka_faktury::klavesa_partnera(QKeyEvent* e)
{
    // Escape hides the panel (the window stays while it shows).
    if (e->key() == Qt::Key_Escape && m_panel_navrhu->isVisible()) {
        m_panel_navrhu->hide();
        return true;
    }
    // Arrow and page keys are used only with the panel and a non-empty list showing; otherwise
    // they go on to the line edit.
    if (!m_panel_navrhu->isVisible() || !m_navrhy->isVisible() || m_navrhy->count() == 0)
        return false;
    std::optional<Pohyb_vyberu> pohyb;
    switch (e->key()) {
    case Qt::Key_Up:
        pohyb = Pohyb_vyberu::nahoru;
        break;
    case Qt::Key_Down:
        pohyb = Pohyb_vyberu::dolu;
        break;
    case Qt::Key_PageUp:
        pohyb = Pohyb_vyberu::prvni;
        break;
    case Qt::Key_PageDown:
        pohyb = Pohyb_vyberu::posledni;
        break;
    default:
        return false;
    }
    // Posunout_vyber computes the new row from the current row, the row count and the direction.
    m_navrhy->setCurrentRow(Posunout_vyber(m_navrhy->currentRow(), m_navrhy->count(), *pohyb));
    return true;
}

bool Stranka_faktury::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_partner && udalost->type() == QEvent::KeyPress)
        return klavesa_partnera(static_cast<QKeyEvent*>(udalost));
    // Entered afresh (not back in the middle of typing, after a message):
    // what the field holds now is what leaving it compares with.
    if (objekt == m_cislo && udalost->type() == QEvent::FocusIn && !m_cislo_psano)
        m_cislo_pri_vstupu = m_cislo->text().trimmed();
    // The rounding at entry is recorded only when the field still shows exactly the document's
    // formatted rounding.
    if (objekt == m_zaokrouhleni && udalost->type() == QEvent::FocusIn
        && m_zaokrouhleni->text() == Castka_na_text(m_editor->faktura().zaokrouhleni))
        m_zaokrouhleni_pri_vstupu = m_editor->faktura().zaokrouhleni;
    return QWidget::eventFilter(objekt, udalost);
}

void Stranka_faktury::prevzit_navrh(int radek)
{
    // Rows outside the stored firms are ignored, for example currentRow -1 when nothing is
    // highlighted.
    if (radek < 0 || radek >= static_cast<int>(m_firmy_navrhu.size()))
        return;
    // A chosen suggestion is shown with zkontrolovat true, so the firm is then refreshed through
    // m_ARES.
    const Tfirma firma = *m_firmy_navrhu[static_cast<std::size_t>(radek)];
    zobrazit_firmu(firma, true);
}

void Stranka_faktury::zobrazit_firmu(const Tfirma& firma, bool zkontrolovat)
{
    m_panel_navrhu->hide();
    m_partner->clear();
    // When the editor refuses the firm, the panel and the field stay cleared but nothing else
    // changes.
    if (!m_editor->Zobrazit_firmu(firma, m_stav.meritko.faktor1))
        return;
    zobrazit();
    if (const Tpartner* p = m_editor->partner(); p && p->firma)
        m_varovani->Partner_zobrazen(p->firma.get());
    // Only a partner with firm data is passed on for the update.
    if (zkontrolovat && m_editor->partner() && m_editor->partner()->firma)
        m_ARES->Aktualizovat(*m_editor->partner()->firma);
    Aktivovat_prvek();
}

void Stranka_faktury::zobrazit_partnera()
{
    const Editor_faktury& e = *m_editor;
    const Zobrazeni_typu z = e.Zobrazeni();
    m_popisek_partnera->setText(z.popisek_partnera);
    // The field stays disabled during an ARES lookup even when the document type allows a partner.
    m_partner->setEnabled(z.partner_povolen && !m_ARES->probiha());
    m_partner->setPlaceholderText(m_stav.interakce().Oslovit(QString::fromUtf8(kVyzva_IC_nebo_nazev)));
    const Tpartner* p = e.partner();
    // Upravit shows only when there is a partner and the document type allows one.
    m_upravit->setVisible(p != nullptr && z.partner_povolen);
    if (!p || !p->firma) {
        // During a lookup the labels are left alone, because the progress handler manages them.
        if (!m_ARES->probiha()) {
            m_nazev_partnera->clear();
            m_popisky_IC->clear();
            m_hodnoty_IC->clear();
        }
        m_nespolehlivy->hide();
        return;
    }
    // Popsat_partnera builds all the label texts from the firm and the register, and radky turns
    // their CR breaks into lines.
    const Popisky_partnera pp = Popsat_partnera(*p->firma, m_stav.registr);
    m_nazev_partnera->setText(radky(pp.nazev_a_adresa));
    m_nazev_partnera->setToolTip(radky(pp.napoveda));
    m_popisky_IC->setText(radky(pp.popisky_IC));
    m_hodnoty_IC->setText(radky(pp.hodnoty_IC));
}

void Stranka_faktury::otevrit_dialog_firmy(bool uprava)
{
    Dialog_firmy d(m_stav, window());
    auto prevzit = [this](const QString& ID) {
        if (const Tpartner* p = m_stav.registr.Najit_partnera(ID); p && p->firma)
            zobrazit_firmu(*p->firma, false);
    };
    connect(&d, &Dialog_firmy::partner_pridan, this, prevzit);
    connect(&d, &Dialog_firmy::partner_upraven, this, &Stranka_faktury::Partner_upraven);
    const Tpartner* p = m_editor->partner();
    // A partner not yet in the list is completed as a new one.
    const bool v_seznamu = p && m_stav.registr.Najit_partnera(p->ID) == p;
    // There are three cases. A listed partner opens for editing; an unlisted one with firm data
    // opens as new, prefilled; anything else opens empty, seeded with the typed text.
    if (uprava && p && v_seznamu)
        d.Aktivovat_uprava_partnera(*p);
    else if (uprava && p && p->firma)
        d.Aktivovat(p->firma.get(), true);
    else
        d.Aktivovat(nullptr, true, m_partner->text().trimmed());
    // The suggestion panel is hidden while the dialog is open.
    m_panel_navrhu->hide();
    QEventLoop smycka;
    connect(&d, &QDialog::finished, &smycka, &QEventLoop::quit);
    if (d.isVisible())
        smycka.exec();
}

void Stranka_faktury::Partner_upraven(const QString& ID)
{
    const Tpartner* p = m_editor->partner();
    // IDs are compared case-insensitively, so an edit reported for "abc" refreshes a shown partner
    // "ABC".
    if (p && p->ID.compare(ID, Qt::CaseInsensitive) == 0 && p->firma)
        zobrazit_firmu(*p->firma, false);
}

std::optional<Tbankovni_ucet> Stranka_faktury::zadat_ucet(Tsmer smer, const Tpartner* partner)
{
    Dialog_bankovniho_uctu d(m_stav, window());
    // Both signals write into ucet through reference captures. This holds because the local loop
    // below returns only after the dialog has finished.
    std::optional<Tbankovni_ucet> ucet;
    connect(&d, &Dialog_bankovniho_uctu::ucet_pridan, this, [&](const Tbankovni_ucet& u) { ucet = u; });
    connect(&d, &Dialog_bankovniho_uctu::ucet_zadan, this, [&](const Tbankovni_ucet& u) { ucet = u; });
    // The supplier's account is saved with the supplier, which may be new to
    // the partner list: the dialog only hands it over.
    if (smer == Tsmer::prichozi && partner)
        d.Aktivovat_pro_ukladaneho_partnera();
    else
        d.Aktivovat_pridani();
    QEventLoop smycka;
    connect(&d, &QDialog::finished, &smycka, &QEventLoop::quit);
    if (d.isVisible())
        smycka.exec();
    // A dialog that is not accepted returns nullopt even if a signal already filled ucet; an
    // accepted one returns nullopt if neither signal fired.
    if (d.result() != QDialog::Accepted)
        return std::nullopt;
    return ucet;
}

} // namespace zel::ui
