#pragma once
// The program's one message dialog (`Zobrazit_zpravu`): a caption, an icon by
// kind, the text after the form-of-address conversion, and buttons with the
// program's own captions. Every message of the program goes through it.

#include "core/display_scale.h"
#include "core/interaction.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPushButton;

namespace zel::ui {

class Dialog_zpravy : public QDialog {
    Q_OBJECT
public:
    // The text shows as it is: the interaction converted its form of address.
    Dialog_zpravy(const Zprava& zprava, double meritko, QWidget* rodic = nullptr);

    QLabel* text() const { return m_text; }
    const QList<QPushButton*>& tlacitka() const { return m_tlacitka; }

    // Closing by the title bar or Escape answers the default-and-cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_text = nullptr;
    QList<QPushButton*> m_tlacitka;
    int m_vychozi = 0;
};

// Modal; centred on the parent.
int Zobrazit_zpravu(QWidget* rodic, const Zprava& zprava, double meritko = 1.0);

// The program's interaction: every message in the message dialog, centred on
// the main window once it exists, sized by the display scale.
class Interakce_okna : public Interakce {
public:
    explicit Interakce_okna(const Meritko_zobrazeni* meritko = nullptr) : m_meritko(meritko) {}
    void Nastavit_rodice(QWidget* rodic) { m_rodic = rodic; }
    // The main window makes itself the parent of the program's messages.
    static void Nastavit_rodice(Interakce& interakce, QWidget* rodic);

protected:
    int Ukazat(const Zprava& zprava) override;

private:
    const Meritko_zobrazeni* m_meritko;
    QPointer<QWidget> m_rodic;
};

} // namespace zel::ui
