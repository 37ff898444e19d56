#pragma once
// The welcome dialog (`TForm11`, "Vítejte") of the first start.

#include <QDialog>

class QPushButton;

namespace zel::ui {

class Dialog_uvitani : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_uvitani(double meritko = 1.0, QWidget* rodic = nullptr);
    QPushButton* zacneme() const { return m_zacneme; }

private:
    QPushButton* m_zacneme = nullptr;
};

} // namespace zel::ui
