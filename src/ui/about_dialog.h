#pragma once
// The About dialog (`TForm5`, "O programu"): the program, its version and the
// author's contacts, with the version status once it is known.

#include "core/program_version.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace zel::ui {

class Dialog_o_programu : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_o_programu(double meritko = 1.0, QWidget* rodic = nullptr);

    // The version check and the program update; the dialog starts them, the
    // window's update work carries them out. Empty: the program cannot, and
    // the button that would start it stays hidden (set them before
    // Nastavit_stav_verze).
    std::function<void()> zjistit_verzi;
    std::function<void()> aktualizovat;

    // The status line and the second button follow the version status; the
    // button is enabled again only once the main window has been shown.
    void Nastavit_stav_verze(Stav_verze stav, bool okno_zobrazeno);
    Stav_verze stav_verze() const { return m_stav; }
    // "Účet je registrován pro N firem.", shown after a login that listed companies.
    void Nastavit_pocet_firem_uctu(int pocet);

    QPushButton* zavrit() const { return m_zavrit; }
    QPushButton* zjistit() const { return m_zjistit; }
    QLabel* stav() const { return m_stav_text; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Stav_verze m_stav = Stav_verze::nezjisten;
    QLabel* m_stav_text = nullptr;
    QLabel* m_ucet = nullptr;
    QPushButton* m_zavrit = nullptr;
    QPushButton* m_zjistit = nullptr;
};

} // namespace zel::ui
