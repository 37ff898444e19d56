// The settings page's frame: choosing a section in the list shows it (the
// documents section from its top), and a click beside the items keeps the
// section shown selected.

#include "settings/settings_page.h"

#include "app/bank_accounts.h"
#include "app/settings_actions.h"
#include "settings/basic_section.h"
#include "settings/documents_section.h"
#include "settings/images_section.h"
#include "settings/mail_section.h"
#include "dialogs/bank_account_dialog.h"
#include "dialogs/company_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace zel::ui {

// The sections must be in the stack before the list's handler is connected, because the handler
// indexes the stack and scrolls m_doklady.
Stranka_nastaveni::Stranka_nastaveni(Kontext_aplikace& app, QWidget* rodic) : QWidget(rodic), m_app(app)
{
    m_seznam = new QListWidget(this);
    m_seznam->setObjectName(QStringLiteral("AdvListView2"));
    m_seznam->setFixedWidth(180);
    m_seznam->setFrameShape(QFrame::NoFrame);
    m_seznam->setStyleSheet(QStringLiteral("QListWidget { background: #f3f6f1; font-size: 14px; }"
                                           "QListWidget::item { padding: 9px 12px; border: none; }"
                                           "QListWidget::item:selected { background: #2e7d32; color: white; }"));
    m_sekce = new QStackedWidget(this);
    m_sekce->setObjectName(QStringLiteral("PageControl2"));

    // Each section is created with the stack as parent, and the stack holds it as one of its
    // pages.
    m_zakladni = new Sekce_zakladni(app, m_sekce);
    m_doklady = new Sekce_doklady(app, m_sekce);
    m_obrazky = new Sekce_obrazky(app, m_sekce);
    m_emaily = new Sekce_emaily(app, m_sekce);
    const QStringList nazvy = {QStringLiteral("Základní údaje"), QStringLiteral("Doklady"),
                               QStringLiteral("Logo a podpis"), QStringLiteral("E-maily")};
    // This order must match `nazvy`: list row i shows stack page i, so the handler passes the row
    // straight to setCurrentIndex, and row 1 is the documents section.
    const QList<QWidget*> sekce = {m_zakladni, m_doklady, m_obrazky, m_emaily};
    for (int i = 0; i < 4; ++i) {
        m_seznam->addItem(nazvy[i]);
        // The pages are named TabSheet4 to TabSheet7 (4 + i for i from 0 to 3).
        sekce[i]->setObjectName(QStringLiteral("TabSheet%1").arg(4 + i));
        m_sekce->addWidget(sekce[i]);
    }

    auto* rozvrzeni = new QHBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(m_seznam);
    rozvrzeni->addWidget(m_sekce, 1);

    // Row -1 means the list has no current item; putting back the stack's current index re-enters
    // the handler with a valid row, which sets the same page again, so the two cannot loop.
    connect(m_seznam, &QListWidget::currentRowChanged, this, [this](int radek) {
        if (radek < 0) {
            m_seznam->setCurrentRow(m_sekce->currentIndex());
            return;
        }
        m_sekce->setCurrentIndex(radek);
        // This runs on every way into row 1, including Vybrat_sekci, since it too goes through
        // setCurrentRow.
        if (radek == 1)
            m_doklady->posuv()->verticalScrollBar()->setValue(0);
    });
    // Set after the connection, so the handler runs and the stack already agrees with the list.
    m_seznam->setCurrentRow(0);

    // The loader is a child of the page; its results come back through the connections below.
    m_nacteni = new Nacteni_moji_firmy(app, this);
    connect(m_zakladni, &Sekce_zakladni::nacist_firmu, m_nacteni, &Nacteni_moji_firmy::Spustit);
    connect(m_nacteni, &Nacteni_moji_firmy::Probiha_nacitani, m_zakladni, &Sekce_zakladni::Probiha_nacitani);
    connect(m_nacteni, &Nacteni_moji_firmy::Firma_prevzata, this, &Stranka_nastaveni::Firma_prevzata);
    connect(m_zakladni, &Sekce_zakladni::tykani_zmeneno, this, &Stranka_nastaveni::tykani_zmeneno);
    // A record the register returned with incomplete data opens the editor prefilled from it, and
    // the register detail travels along so that the editor's result goes back to the loader with
    // it.
    connect(m_nacteni, &Nacteni_moji_firmy::Neuplne_udaje, this,
            [this](const Tfirma& firma, const QString& udaj) { Zadat_moji_firmu(&firma, QString(), udaj); });
    connect(m_zakladni, &Sekce_zakladni::zadat_firmu, this,
            [this](const QString& text) { Zadat_moji_firmu(nullptr, text, QString()); });
    connect(m_zakladni, &Sekce_zakladni::upravit_firmu, this, &Stranka_nastaveni::Upravit_moji_firmu);
    connect(m_zakladni, &Sekce_zakladni::pridat_bankovni_ucet, this, &Stranka_nastaveni::Pridat_ucet);
    connect(m_zakladni, &Sekce_zakladni::smazat_bankovni_ucet, this, &Stranka_nastaveni::Smazat_ucet);
    connect(m_doklady, &Sekce_doklady::zaokrouhleni_zmeneno, this, &Stranka_nastaveni::zaokrouhleni_zmeneno);
    connect(m_doklady, &Sekce_doklady::pole_faktury_zmenena, this, &Stranka_nastaveni::pole_faktury_zmenena);
}

void Stranka_nastaveni::Zadat_moji_firmu(const Tfirma* zaznam, const QString& text, const QString& udaj_o_registraci)
{
    // The dialog's parent is the top-level window; it deletes itself once finished, which is why
    // the lambda keeps its own copy of `udaj_o_registraci`.
    auto* dialog = new Dialog_firmy(m_app, window());
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &Dialog_firmy::moje_firma_zadana, this,
            [this, udaj_o_registraci](const Tfirma& firma) { m_nacteni->Prevzit(firma, udaj_o_registraci); });
    dialog->Aktivovat(zaznam, false, text);
}

void Stranka_nastaveni::Upravit_moji_firmu()
{
    auto* dialog = new Dialog_firmy(m_app, window());
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &Dialog_firmy::moje_firma_upravena, this, [this](const Tfirma&) {
        Obnovit_nazev_moji_firmy(m_app);
        m_zakladni->Zobrazit_moji_firmu();
        emit firma_upravena();
    });
    // When activation returns false, the dialog is released here rather than through its finished
    // signal.
    if (!dialog->Aktivovat_uprava_moji_firmy())
        dialog->deleteLater();
}

void Stranka_nastaveni::Pridat_ucet()
{
    auto* dialog = new Dialog_bankovniho_uctu(m_app, window());
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &Dialog_bankovniho_uctu::ucet_pridan, this, [this](const Tbankovni_ucet& ucet) {
        m_zakladni->Zobrazit_ucty();
        emit ucet_pridan(ucet);
    });
    dialog->Aktivovat_pridani();
}

void Stranka_nastaveni::Smazat_ucet(int index)
{
    // A missing company or an index outside the list does nothing; with two accounts, index 2 is
    // refused.
    if (!m_app.firma || index < 0 || index >= static_cast<int>(m_app.firma->nastaveni.bankovni_ucty.size()))
        return;
    // A copy, not a reference into the list, so the account stays usable for the signal whatever
    // the removal does to the vector.
    const Tbankovni_ucet ucet = m_app.firma->nastaveni.bankovni_ucty[static_cast<std::size_t>(index)];
    // A failure is only reported: the account list is still redrawn and ucet_odebran is still
    // emitted.
    if (const Result<void> r = Odebrat_bankovni_ucet(m_app, ucet); !r)
        m_app.interakce().Oznamit(QStringLiteral("Smazání bankovního účtu"), r.error(), Druh_zpravy::chyba);
    m_zakladni->Zobrazit_ucty();
    emit ucet_odebran(ucet);
}

QLineEdit* Stranka_nastaveni::moje_firma() const
{
    return m_zakladni->moje_firma();
}

QScrollArea* Stranka_nastaveni::doklady() const
{
    return m_doklady->posuv();
}

void Stranka_nastaveni::Vybrat_sekci(int index)
{
    // An out-of-range index is ignored; a valid one goes through the list, so the handler switches
    // the stack.
    if (index >= 0 && index < m_seznam->count())
        m_seznam->setCurrentRow(index);
}

int Stranka_nastaveni::sekce() const
{
    return m_sekce->currentIndex();
}

// Every one of the four sections refills itself from the context.
void Stranka_nastaveni::Zobrazit()
{
    m_zakladni->Zobrazit();
    m_doklady->Zobrazit();
    m_obrazky->Zobrazit();
    m_emaily->Zobrazit();
}

void Stranka_nastaveni::Zmeny_ulozeny()
{
    // Of the sections, only the basic one is told that the changes were saved.
    m_zakladni->Nastaveni_ulozena();
}

void Stranka_nastaveni::Firma_prevzata()
{
    Zobrazit();
    m_zakladni->moje_firma()->clear();
    emit firma_prevzata();
    // The name field gets the focus only while the page is visible and shows section 0, so a
    // takeover done elsewhere moves no focus.
    if (isVisible() && sekce() == 0)
        m_zakladni->moje_jmeno()->setFocus();
}

} // namespace zel::ui
