#pragma once
// The rate dialog: asked while saving a foreign-currency tax document whose
// taxable-supply date has no rate the program knows and the national bank
// did not give one. It shows the library's text, takes the rate typed
// ("Uložit s kurzem"), or lets the document be saved without a rate or not
// saved at all. Reading the typed rate is the library's (Precist_zadany_kurz).

#include "editing/invoice_editor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zel::ui {

class Dialog_kurzu : public QDialog {
    Q_OBJECT
public:
    // `interakce` gives the texts their form of address.
    Dialog_kurzu(const Interakce& interakce, const Editor_faktury::Dotaz_na_kurz& dotaz, QWidget* rodic = nullptr);

    // Shows the dialog modally; the choice (Escape: no save).
    Editor_faktury::Zadany_kurz Zvolit();

    QLabel* text() const { return m_text; }
    QLineEdit* kurz() const { return m_kurz; }
    QLabel* chyba() const { return m_chyba; }
    QPushButton* s_kurzem() const { return m_s_kurzem; }
    QPushButton* bez_kurzu() const { return m_bez_kurzu; }
    QPushButton* zrusit() const { return m_zrusit; }

private:
    void Potvrdit();

    const Interakce& m_interakce;
    Editor_faktury::Zadany_kurz m_volba;
    QLabel* m_text = nullptr;
    QLineEdit* m_kurz = nullptr;
    QLabel* m_chyba = nullptr;
    QPushButton* m_s_kurzem = nullptr;
    QPushButton* m_bez_kurzu = nullptr;
    QPushButton* m_zrusit = nullptr;
};

} // namespace zel::ui
