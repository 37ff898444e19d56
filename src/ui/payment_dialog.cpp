// The payment dialog: Enter, "OK" or a right-button click take the choice,
// Escape leaves everything as it was.

#include "ui/payment_dialog.h"

#include "core/format.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace zel::ui {

namespace {

// The payment date: Tab leaves it for the amount (the parts of the date are
// walked with the arrow keys and by typing), as in every other field.
class Datum_platby : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool dalsi) override { return QWidget::focusNextPrevChild(dalsi); }
};

// Money with at most two decimals.
class TwoDecimals : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override { return Vice_nez_dve_desetiny(text) ? Invalid : Acceptable; }
};

constexpr int kMargin = 4;

} // namespace

Dialog_zaplaceni::Dialog_zaplaceni(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Zaplaceno"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    // The date with the "OK" beside it, the amount below; the window is as
    // large as the whole date needs in the system's font, and lower without
    // the amount.
    auto* mrizka = new QGridLayout(this);
    mrizka->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    mrizka->setSpacing(kMargin);

    m_datum = new Datum_platby(this);
    m_datum->setObjectName(QStringLiteral("DateTimePicker1"));
    m_datum->setDisplayFormat(QStringLiteral("dd. MM. yyyy"));
    m_datum->setCalendarPopup(true);
    m_datum->setMinimumWidth(m_datum->sizeHint().width());
    mrizka->addWidget(m_datum, 0, 0);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    m_ok->setFixedWidth(m_ok->fontMetrics().horizontalAdvance(m_ok->text()) + 4 * kMargin);
    m_ok->installEventFilter(this);
    mrizka->addWidget(m_ok, 0, 1);

    m_castka = new QLineEdit(this);
    m_castka->setObjectName(QStringLiteral("AdvMoneyEdit1"));
    m_castka->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_castka->setValidator(new TwoDecimals(m_castka));
    mrizka->addWidget(m_castka, 1, 0, 1, 2);

    // Date, amount, "OK": the order a user fills them in.
    setTabOrder(m_datum, m_castka);
    setTabOrder(m_castka, m_ok);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    Prizpusobit_velikost(true);
}

void Dialog_zaplaceni::Prizpusobit_velikost(bool s_castkou)
{
    layout()->activate();
    const QSize potreba = layout()->sizeHint();
    setFixedSize(std::max(kSirka_dialogu_zaplaceni, potreba.width()),
                 std::max(Vyska_dialogu_zaplaceni(s_castkou), potreba.height()));
}

void Dialog_zaplaceni::Pripravit(const Predvyplneni_zaplaceni& p, const QDate& dnes)
{
    m_datum->setMaximumDate(Nejpozdejsi_datum_zaplaceni(dnes));
    m_datum->setDate(p.datum);
    m_castka->setText(Castka_na_text(p.castka));
    m_castka->setVisible(p.s_castkou);
    Prizpusobit_velikost(p.s_castkou);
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
