#pragma once
// The welcome dialog (`TForm11`, "Vítejte") of the first start. Its texts
// are written in the informal form, like every text of the program, and
// shown in the form of address chosen.

#include "core/form_of_address.h"
#include "core/interaction.h"

#include <QDialog>

class QPushButton;

namespace zel::ui {

class Dialog_uvitani : public QDialog {
    Q_OBJECT
public:
    // `osloveni`: the form of address of its texts (empty: the informal form
    // they are written in).
    explicit Dialog_uvitani(double meritko = 1.0, QWidget* rodic = nullptr,
                            const Prevod_osloveni& osloveni = Prevod_osloveni(&Vykat));
    QPushButton* zacneme() const { return m_zacneme; }

private:
    QPushButton* m_zacneme = nullptr;
};

} // namespace zel::ui
