#pragma once
// The company editor (`TForm6`): a partner or an own company entered or
// edited by hand. The rules are the library's (company_editor_rules.h),
// saving is Ulozit_udaje_firmy (app/company_editor.h); the dialog binds
// them to its fields and tells the pages what was saved through its
// signals. Messages go through the program's interaction.

#include "app/app_context.h"
#include "core/company_editor_rules.h"
#include "services/ares_worker.h" // Tfirma as a signal argument (its metatype)

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zel::ui {

class Dialog_firmy : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_firmy(Kontext_aplikace& kontext, QWidget* rodic = nullptr);

    // Opens the editor to add a partner (`zadani_partnera`) or an own
    // company, from a record when one is given (a company the register found
    // incomplete), otherwise from the text typed into the partner field of
    // the invoice (a whole number goes into "IČ:", other text into "Název:").
    void Aktivovat(const Tfirma* firma, bool zadani_partnera, const QString& zadany_text = {});
    // Opens the editor on the current own company; false when none is loaded.
    bool Aktivovat_uprava_moji_firmy();
    // Opens the editor on a partner of the current own company.
    void Aktivovat_uprava_partnera(const Tpartner& partner);
    // Puts a company record into the fields; `moje_firma` sets the VAT state
    // with the radio buttons, otherwise the check box is on for a payer.
    void Vyplnit_udaje(const Tfirma& firma, bool moje_firma);
    // Whether the fields hold data that may be saved.
    bool Spravne_udaje() const;
    // The fields as a company record.
    Tfirma Udaje() const;

    Ucel_editoru_firmy ucel() const { return m_ucel; }
    QLineEdit* nazev() const { return m_nazev; }
    QLineEdit* ulice() const { return m_ulice; }
    QLineEdit* cislo_domovni() const { return m_cislo_domovni; }
    QLineEdit* cislo_orientacni() const { return m_cislo_orientacni; }
    QLineEdit* PSC() const { return m_PSC; }
    QLineEdit* obec() const { return m_obec; }
    QLineEdit* cast_obce() const { return m_cast_obce; }
    QComboBox* zeme() const { return m_zeme; }
    QLineEdit* IC() const { return m_IC; }
    QLineEdit* DIC() const { return m_DIC; }
    QCheckBox* platce() const { return m_platce; }
    QRadioButton* platce_ne() const { return m_platce_ne; }
    QRadioButton* platce_ano() const { return m_platce_ano; }
    QRadioButton* identifikovana_osoba() const { return m_identifikovana_osoba; }
    QPushButton* ulozit() const { return m_ulozit; }

signals:
    // A new partner of the current own company was saved: the invoice page
    // takes it as its partner and hides its partner panel.
    void partner_pridan(const QString& ID_partnera);
    // A partner was edited: the invoice page shows its new data (and
    // switches its VAT handling when the change asks for it) when the
    // partner is the invoice's.
    void partner_upraven(const QString& ID_partnera);
    // A new own company was entered: the settings page takes it over as it
    // takes a company found in the register.
    void moje_firma_zadana(const zel::Tfirma& firma);
    // The own company was edited: the settings page shows its new data.
    void moje_firma_upravena(const zel::Tfirma& firma);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;

private:
    void Pripravit(Ucel_editoru_firmy ucel);
    void Vyhodnotit();
    void DIC_zmeneno();
    void Ulozit();

    Kontext_aplikace& m_kontext;
    Ucel_editoru_firmy m_ucel = Ucel_editoru_firmy::novy_partner;
    QString m_ID_partnera;
    QStringList m_seznam_zemi;
    bool m_pridani_bez_zaznamu = false;
    bool m_plneni = false; // while the fields are filled, their changes are not the user's

    QLineEdit* m_nazev = nullptr;
    QLineEdit* m_ulice = nullptr;
    QLineEdit* m_cislo_domovni = nullptr;
    QLineEdit* m_cislo_orientacni = nullptr;
    QLineEdit* m_PSC = nullptr;
    QLineEdit* m_obec = nullptr;
    QLineEdit* m_cast_obce = nullptr;
    QComboBox* m_zeme = nullptr;
    QLineEdit* m_IC = nullptr;
    QLineEdit* m_DIC = nullptr;
    QCheckBox* m_platce = nullptr;
    QLabel* m_popis_platce = nullptr;
    QRadioButton* m_platce_ne = nullptr;
    QRadioButton* m_platce_ano = nullptr;
    QRadioButton* m_identifikovana_osoba = nullptr;
    QPushButton* m_ulozit = nullptr;
};

} // namespace zel::ui
