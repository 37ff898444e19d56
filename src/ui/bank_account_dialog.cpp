// The bank-account dialog's widgets. What the number takes, which banks are
// offered, when the token is asked for and when "Přidat" may be pressed are
// the library's rules; so is what adding an account does.

#include "ui/bank_account_dialog.h"

#include "app/bank_accounts.h"
#include "core/bank_account_rules.h"
#include "core/company_editor_rules.h"
#include "core/format.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace zel::ui {

Dialog_bankovniho_uctu::Dialog_bankovniho_uctu(Kontext_aplikace& kontext, QWidget* rodic)
    : QDialog(rodic), m_kontext(kontext)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_zeme = new QComboBox(this);
    m_zeme->setObjectName(QStringLiteral("LUCombo1"));
    m_zeme->addItems(Zeme_dialogu_uctu());
    m_cislo = new QLineEdit(this);
    m_cislo->setObjectName(QStringLiteral("cislo_uctu"));
    // The longest form fits exactly: 6 digits, dash, 10 digits, slash and a 4-digit code give
    // 6+1+10+1+4 = 22.
    m_cislo->setMaxLength(22); // "123456-1234567890/0800"
    m_cislo->setPlaceholderText(QStringLiteral("např. 19-2000145399/0800"));
    m_banka = new QComboBox(this);
    m_banka->setObjectName(QStringLiteral("AdvComboBox1"));
    m_banka->setMinimumWidth(260);
    m_kod_banky = new QLineEdit(this);
    m_kod_banky->setObjectName(QStringLiteral("kod_banky"));
    m_kod_banky->setMaxLength(4);
    m_token = new QLineEdit(this);
    m_token->setObjectName(QStringLiteral("token"));
    m_token->setMaxLength(64);
    m_pridat = new QPushButton(QStringLiteral("Přidat"), this);
    m_pridat->setObjectName(QStringLiteral("pridat"));
    m_pridat->setDefault(true); // Enter presses it
    m_pridat->setMinimumSize(90, 28);

    auto* mrizka = new QGridLayout;
    mrizka->setHorizontalSpacing(8);
    mrizka->setVerticalSpacing(6);
    // Returns the label so that a row can later be hidden together with its field.
    auto radek = [&](int r, const QString& popis, QWidget* w) {
        auto* l = new QLabel(popis, this);
        l->setBuddy(w);
        mrizka->addWidget(l, r, 0);
        mrizka->addWidget(w, r, 1);
        return l;
    };
    radek(0, QStringLiteral("Země:"), m_zeme);
    radek(1, QStringLiteral("Číslo účtu:"), m_cislo);
    m_popis_banky = radek(2, QStringLiteral("Banka:"), m_banka);
    m_popis_kodu = radek(3, QStringLiteral("Kód banky:"), m_kod_banky);
    m_popis_tokenu = radek(4, QStringLiteral("Token pro API:"), m_token);
    mrizka->setColumnStretch(1, 1);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_pridat);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(16, 14, 16, 14);
    rozvrzeni->addLayout(mrizka);
    rozvrzeni->addStretch();
    rozvrzeni->addLayout(tlacitka);
    setFixedWidth(420);

    connect(m_zeme, &QComboBox::currentIndexChanged, this, &Dialog_bankovniho_uctu::Zeme_zmenena);
    connect(m_banka, &QComboBox::currentIndexChanged, this, &Dialog_bankovniho_uctu::Banka_zmenena);
    // textEdited fires only on typing, not on setText, so writing the cleaned number back does not
    // call this handler again.
    connect(m_cislo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const QString cislo = Upravit_cislo_uctu(text); cislo != text)
            m_cislo->setText(cislo);
        // A bank code typed after "/" chooses its bank.
        if (const Tbanka* b = Banka_z_cisla_uctu(
                m_cislo->text(), Kod_zeme_uctu(m_zeme->currentText(), m_kontext.registr), m_kontext.registr);
            b && !m_banka->isHidden() && b != vybrana_banka()) {
            const int i = m_banka->findData(QVariant::fromValue(reinterpret_cast<quintptr>(b)));
            if (i >= 0)
                m_banka->setCurrentIndex(i);
        }
    });
    connect(m_kod_banky, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const QString kod = Jen_cislice(text); kod != text)
            m_kod_banky->setText(kod);
    });
    connect(m_token, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const QString token = Upravit_token(text); token != text)
            m_token->setText(token);
    });
    // textChanged also fires on clear() and setText, unlike textEdited, so the add button is
    // re-evaluated after cleaning and after the reset in showEvent.
    for (QLineEdit* e : {m_cislo, m_kod_banky})
        connect(e, &QLineEdit::textChanged, this, &Dialog_bankovniho_uctu::Vyhodnotit);
    connect(m_pridat, &QPushButton::clicked, this, &Dialog_bankovniho_uctu::Pridat);
}

// Three modes. Adding an own account stores it with an optional token. The partner mode sets the
// account of m_ID_partnera. The entry-only mode just hands the account back through ucet_zadan.
// open() returns at once, and showEvent then resets the fields.
void Dialog_bankovniho_uctu::Aktivovat_pridani()
{
    m_pridani = true;
    m_jen_zadat = false;
    m_ID_partnera.clear();
    open();
}

void Dialog_bankovniho_uctu::Aktivovat_pro_partnera(const QString& ID_partnera)
{
    m_pridani = false;
    m_jen_zadat = false;
    m_ID_partnera = ID_partnera;
    open();
}

void Dialog_bankovniho_uctu::Aktivovat_pro_ukladaneho_partnera()
{
    m_pridani = false;
    m_jen_zadat = true;
    m_ID_partnera.clear();
    open();
}

// Maps the combo item back to its bank through the pointer stored as item data. Returns nullptr
// when the list is hidden for a country without one or when nothing is chosen.
const Tbanka* Dialog_bankovniho_uctu::vybrana_banka() const
{
    if (m_banka->isHidden() || m_banka->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<const Tbanka*>(m_banka->currentData().value<quintptr>());
}

void Dialog_bankovniho_uctu::showEvent(QShowEvent* udalost)
{
    // A show caused by the window manager, such as a restore after minimizing, keeps what was
    // typed; only the show caused by open() resets the fields.
    if (udalost->spontaneous()) { // the window manager showed it again: nothing is reset
        QDialog::showEvent(udalost);
        return;
    }
    setWindowTitle(Titulek_dialogu_uctu(m_pridani));
    m_zeme->setCurrentIndex(0);
    // setCurrentIndex(0) emits nothing when the index is already 0, so the country's bank list is
    // rebuilt explicitly.
    Zeme_zmenena(); // the bank list of the country, also when it stayed the same
    m_cislo->clear();
    m_kod_banky->clear();
    m_token->clear();
    QDialog::showEvent(udalost);
    m_cislo->setFocus();
}

void Dialog_bankovniho_uctu::Zeme_zmenena()
{
    const QString kod = Kod_zeme_uctu(m_zeme->currentText(), m_kontext.registr);
    const bool seznam = Zeme_se_seznamem_bank(kod);
    // Clearing and the index -1 leave no bank preselected, so the user must choose one. The bank
    // list and the code field swap visibility: a country shows exactly one of them.
    m_banka->clear();
    if (seznam)
        for (const Tbanka* b : Banky_zeme(m_kontext.registr, kod))
            m_banka->addItem(Text_banky(*b), QVariant::fromValue(reinterpret_cast<quintptr>(b)));
    m_banka->setCurrentIndex(-1);
    m_popis_banky->setVisible(seznam);
    m_banka->setVisible(seznam);
    m_popis_kodu->setVisible(!seznam);
    m_kod_banky->setVisible(!seznam);
    Banka_zmenena();
}

void Dialog_bankovniho_uctu::Banka_zmenena()
{
    // Only an own account keeps a token: a partner's account is only printed.
    const bool token = m_pridani && Banka_s_tokenem(vybrana_banka());
    m_popis_tokenu->setVisible(token);
    m_token->setVisible(token);
    Vyhodnotit();
}

void Dialog_bankovniho_uctu::Vyhodnotit()
{
    // The library rule sees the bank list only when it is shown; otherwise it checks the typed
    // bank code.
    m_pridat->setEnabled(Lze_pridat_ucet(m_cislo->text(), !m_banka->isHidden(), vybrana_banka(), m_kod_banky->text()));
}

void Dialog_bankovniho_uctu::Pridat()
{
    Interakce& interakce = m_kontext.interakce();
    const QString titulek = windowTitle();
    const QString kod_zeme = Kod_zeme_uctu(m_zeme->currentText(), m_kontext.registr);
    // On a failed check the message is shown and the dialog stays open, with focus back on the
    // number.
    const Result<Overeny_ucet> overeny =
        Overit_zadany_ucet(m_cislo->text(), kod_zeme, vybrana_banka(), m_kod_banky->text(), m_kontext.registr);
    if (!overeny) {
        interakce.Oznamit(titulek, overeny.error(), Druh_zpravy::chyba);
        m_cislo->setFocus();
        return;
    }
    const Tbanka* banka = overeny->banka;
    const QString BAN = overeny->BAN;
    if (m_jen_zadat) {
        Tbankovni_ucet ucet;
        ucet.BAN = BAN;
        ucet.banka = banka;
        ucet.IBAN = IBAN(BAN, *banka);
        // accept() comes before the signal, so the dialog is already closed when receivers run.
        // The IBAN is derived from the BAN and the bank.
        accept();
        emit ucet_zadan(ucet);
        return;
    }
    if (!m_pridani) {
        // The partner may be gone meanwhile (a synchronization); then nothing changed.
        const bool partner = m_kontext.registr.Najit_partnera(m_ID_partnera) != nullptr;
        const auto nastaveno = Nastavit_ucet_partnera(m_kontext, m_ID_partnera, BAN, *banka,
                                                      DateTime::fromQDateTime(QDateTime::currentDateTime()));
        if (!nastaveno)
            interakce.Oznamit(titulek, nastaveno.error(), Druh_zpravy::chyba);
        accept();
        if (partner)
            emit ucet_partnera_nastaven(m_ID_partnera);
        return;
    }
    // An account already present is refused, and the dialog stays open for a different number.
    if (Existuje_bankovni_ucet(BAN, *banka, m_kontext.registr) >= 0) {
        interakce.Oznamit(titulek, QString::fromUtf8(kUcet_jiz_zadan), Druh_zpravy::chyba);
        m_cislo->setFocus();
        return;
    }
    const auto pridano =
        Pridat_bankovni_ucet(m_kontext, BAN, *banka, m_token->isHidden() ? QString() : m_token->text());
    if (!pridano) {
        interakce.Oznamit(titulek, pridano.error(), Druh_zpravy::chyba);
        return;
    }
    // A token that could not be stored is only a warning: the account is already added, and the
    // dialog still closes and emits ucet_pridan.
    if (!pridano->token)
        interakce.Oznamit(titulek, pridano->token.error(), Druh_zpravy::varovani);
    const Tbankovni_ucet ucet = pridano->ucet;
    accept();
    emit ucet_pridan(ucet);
}

} // namespace zel::ui
