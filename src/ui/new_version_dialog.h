#pragma once
// The new-version dialog (`TForm15`, "Nová verze"): shown once by the start
// sequence after the program was updated, with the version, its date and
// what it brings.

#include "core/form_of_address.h"
#include "core/interaction.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zel::ui {

class Dialog_nove_verze : public QDialog {
    Q_OBJECT
public:
    // `ID_firmy`: the own company's identifier for the link (empty without one);
    // `osloveni`: the form of address of its texts (empty: the informal form
    // they are written in).
    Dialog_nove_verze(const QString& verze, const QString& co_je_nove, const QString& ID_firmy,
                      QWidget* rodic = nullptr, const Prevod_osloveni& osloveni = Prevod_osloveni(&Vykat));

    QLabel* verze() const { return m_verze; }
    QLabel* co_je_nove() const { return m_co_je_nove; }
    QLabel* odkaz() const { return m_odkaz; }
    QPushButton* ok() const { return m_ok; }

private:
    QLabel* m_verze = nullptr;
    QLabel* m_co_je_nove = nullptr;
    QLabel* m_odkaz = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace zel::ui
