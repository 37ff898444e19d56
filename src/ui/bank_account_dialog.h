#pragma once
// The bank-account dialog (`TForm7`): an own bank account added on the
// settings page, or the account of a partner set on the partners' page. The
// rules are the library's (bank_account_rules.h), adding and setting are
// app/bank_accounts.h; the dialog binds them to its controls and tells the
// pages what changed through its signals.

#include "app/app_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel::ui {

class Dialog_bankovniho_uctu : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_bankovniho_uctu(Kontext_aplikace& kontext, QWidget* rodic = nullptr);

    // Opens the dialog to add an own account of the current company.
    void Aktivovat_pridani();
    // Opens the dialog to set the account of the partner with this identifier.
    void Aktivovat_pro_partnera(const QString& ID_partnera);
    // Opens the dialog for the account of the partner of a document being
    // saved, which may not be in the partner list yet: nothing is written
    // here; "Přidat" hands the account over (ucet_zadan) and the save writes
    // it with the partner, so that a save given up writes nothing.
    void Aktivovat_pro_ukladaneho_partnera();

    bool pridani() const { return m_pridani; }
    // The bank chosen in "Banka:"; none while the list shows none or is hidden.
    const Tbanka* vybrana_banka() const;

    QComboBox* zeme() const { return m_zeme; }
    QLineEdit* cislo() const { return m_cislo; }
    QComboBox* banka() const { return m_banka; }
    QLineEdit* kod_banky() const { return m_kod_banky; }
    QLineEdit* token() const { return m_token; }
    QPushButton* pridat() const { return m_pridat; }

signals:
    // An own account was added (the registry has it): the settings page shows
    // it (and selects it when its box showed nothing), the invoice page
    // offers it in its account box.
    void ucet_pridan(const zel::Tbankovni_ucet& ucet);
    // The partner's account was set: the partners' page shows it and its
    // "Smazat".
    void ucet_partnera_nastaven(const QString& ID_partnera);
    // The account of the partner being saved was entered (with its IBAN).
    void ucet_zadan(const zel::Tbankovni_ucet& ucet);

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void Zeme_zmenena();
    void Banka_zmenena();
    void Vyhodnotit();
    void Pridat();

    Kontext_aplikace& m_kontext;
    bool m_pridani = true;
    bool m_jen_zadat = false; // the account is handed over, not written
    QString m_ID_partnera;

    QComboBox* m_zeme = nullptr;
    QLineEdit* m_cislo = nullptr;
    QLabel* m_popis_banky = nullptr;
    QComboBox* m_banka = nullptr;
    QLabel* m_popis_kodu = nullptr;
    QLineEdit* m_kod_banky = nullptr;
    QLabel* m_popis_tokenu = nullptr;
    QLineEdit* m_token = nullptr;
    QPushButton* m_pridat = nullptr;
};

} // namespace zel::ui
