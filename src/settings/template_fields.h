#pragma once
// What the e-mail template tabs of the settings page and of the partner page
// share: a template's subject and body laid out on its tab, and the list of
// the placeholders the texts may use. A double click or Enter in the list
// puts the placeholder into the field of the shown tab that had the focus
// last (else into the tab's body), at its cursor, as if it were typed.

#include <QListWidget>
#include <QPointer>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace zel::ui {

// "Předmět:" and "Tělo:" with their fields on a tab, from the grid row
// `radek` on; the fields `sirka` wide, the body 125 high. Columns 1 to 3
// are the fields'; the caller may put more rows below.
QGridLayout* Rozvrzeni_sablony(QWidget* zalozka, QLineEdit* predmet, QPlainTextEdit* telo, int sirka = 380,
                               int radek = 0, QGridLayout* mrizka = nullptr);

class Promenne_sablon : public QListWidget {
    Q_OBJECT
public:
    // The placeholders go into the fields of the tabs of `zalozky`.
    explicit Promenne_sablon(QTabWidget* zalozky, QWidget* rodic = nullptr);

    // A template field whose focus the list follows.
    void Sledovat_pole(QWidget* pole);
    void Vlozit(const QString& promenna);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    QTabWidget* m_zalozky;
    QPointer<QWidget> m_posledni_pole; // the template field that had the focus last
};

} // namespace zel::ui
