#pragma once
// The payment dialog (`TForm3`, "Zaplaceno"): a small borderless window over
// a register row's "Zaplaceno" cell with the payment date and, when it acts
// on that row alone, the paid amount. It only chooses: the register page
// records the payment with the library (Zaplaceni_faktury, Zaplatit_faktury).

#include "core/money.h"
#include "core/payment_rules.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zel::ui {

// What the user chose: the payment date and the amount typed (the amount
// means nothing when the amount edit was hidden).
struct Volba_zaplaceni {
    QDate datum;
    Money castka;
    Tstav_zaplaceni Stav() const { return Tstav_zaplaceni::Zaplacena_dne(DateTime::fromQDate(datum)); }
};

class Dialog_zaplaceni : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_zaplaceni(QWidget* rodic = nullptr);

    QDateEdit* datum() const { return m_datum; }
    QLineEdit* castka() const { return m_castka; }
    QPushButton* ok() const { return m_ok; }

    // Fills the dialog for a row (Predvyplnit_zaplaceni): no date after
    // `dnes` can be picked; without the amount the window is lower.
    void Pripravit(const Predvyplneni_zaplaceni& predvyplneni, const QDate& dnes);
    // Places the window over the "Zaplaceno" cell whose top left corner is
    // given in screen coordinates.
    void Umistit(const QPoint& bunka_vlevo_nahore);
    // The choice as it stands (the amount read as Text_na_castku reads it).
    Volba_zaplaceni Volba() const;

    // Prepares, places and shows the dialog modally; the choice, none when
    // it was closed with Escape.
    std::optional<Volba_zaplaceni> Zvolit(const Predvyplneni_zaplaceni& predvyplneni, const QDate& dnes,
                                          const QPoint& bunka_vlevo_nahore);

protected:
    void showEvent(QShowEvent* event) override;
    // A right-button click on the window takes the choice as "OK" does.
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    // At least the usual size, and as large as the whole date and the "OK"
    // need in the system's font; lower without the amount.
    void Prizpusobit_velikost(bool s_castkou);

    QDateEdit* m_datum = nullptr;
    QLineEdit* m_castka = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace zel::ui
