// The payment dialog: Enter, "OK" or a right-button click take the choice,
// Escape leaves everything as it was.

#include "ui/payment_dialog.h"

#include "core/format.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>

namespace zel::ui {

namespace {

// Money with at most two decimals.
class TwoDecimals : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override { return Vice_nez_dve_desetiny(text) ? Invalid : Acceptable; }
};

constexpr int kMargin = 4;
constexpr int kRow = 22;
constexpr int kOkWidth = 28;

} // namespace

Dialog_zaplaceni::Dialog_zaplaceni(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Zaplaceno"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    const int sirka = kSirka_dialogu_zaplaceni;
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("DateTimePicker1"));
    m_datum->setDisplayFormat(QStringLiteral("dd. MM. yyyy"));
    m_datum->setCalendarPopup(true);
    m_datum->setGeometry(kMargin, kMargin, sirka - 3 * kMargin - kOkWidth, kRow);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    m_ok->setGeometry(sirka - kMargin - kOkWidth, kMargin, kOkWidth, kRow);
    m_ok->installEventFilter(this);

    m_castka = new QLineEdit(this);
    m_castka->setObjectName(QStringLiteral("AdvMoneyEdit1"));
    m_castka->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_castka->setValidator(new TwoDecimals(m_castka));
    m_castka->setGeometry(kMargin, 2 * kMargin + kRow, sirka - 2 * kMargin, kRow);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sirka, Vyska_dialogu_zaplaceni(true));
}

void Dialog_zaplaceni::Pripravit(const Predvyplneni_zaplaceni& p, const QDate& dnes)
{
    m_datum->setMaximumDate(Nejpozdejsi_datum_zaplaceni(dnes));
    m_datum->setDate(p.datum);
    m_castka->setText(Castka_na_text(p.castka));
    m_castka->setVisible(p.s_castkou);
    setFixedSize(kSirka_dialogu_zaplaceni, Vyska_dialogu_zaplaceni(p.s_castkou));
}

void Dialog_zaplaceni::Umistit(const QPoint& bunka_vlevo_nahore)
{
    move(Umisteni_dialogu_zaplaceni(bunka_vlevo_nahore));
}

Volba_zaplaceni Dialog_zaplaceni::Volba() const
{
    return {m_datum->date(), Text_na_castku(m_castka->text())};
}

std::optional<Volba_zaplaceni> Dialog_zaplaceni::Zvolit(const Predvyplneni_zaplaceni& predvyplneni, const QDate& dnes,
                                                        const QPoint& bunka_vlevo_nahore)
{
    Pripravit(predvyplneni, dnes);
    Umistit(bunka_vlevo_nahore);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Volba();
}

void Dialog_zaplaceni::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_datum->setFocus(Qt::PopupFocusReason);
}

void Dialog_zaplaceni::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool Dialog_zaplaceni::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == m_ok && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace zel::ui
