// The bottom bar is the same on every page: what it shows changes with the
// page (the tip) and with the own company; the decisions are the window's.

#include "ui/bottom_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace zel::ui {

namespace {

// The bar's floor height: Prizpusobit_vysku never sets a minimum below it and only raises the
// minimum when the wrapped tip needs more room.
constexpr int kNejmensi_vyska = 64;

// Builds a label that shows its text as one rich-text link. The "#" target is never opened,
// because callers connect linkActivated to a signal. Escaping keeps characters such as "<" or "&"
// in the text from being read as markup.
QLabel* odkaz(const QString& text, const QString& jmeno, QWidget* rodic)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), rodic);
    l->setObjectName(jmeno);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}

} // namespace

Spodni_lista::Spodni_lista(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Panel4"));
    // Three lines of the longest tip at the design width; a narrower window
    // (a small screen) gives the tip more lines.
    setMinimumHeight(kNejmensi_vyska);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xf3, 0xf6, 0xf1));
    setPalette(paleta);

    auto* popis_tipu = new QLabel(QStringLiteral("Tip:"), this);
    popis_tipu->setObjectName(QStringLiteral("Label_tip"));
    QFont tucne = popis_tipu->font();
    tucne.setBold(true);
    popis_tipu->setFont(tucne);
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("Label_tip_text"));
    m_tip->setWordWrap(true);
    m_tip->setTextFormat(Qt::PlainText);
    // The tip gives way on a narrow window; the company box and
    // "O programu" always stay on it.
    m_tip->setMinimumWidth(160);
    m_tip->setMaximumWidth(560);
    m_tip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The filter does two things for the plain tip label: it makes the label answer left clicks
    // like a link, and it refits the bar's height whenever the label is resized.
    m_tip->installEventFilter(this);
    m_dalsi_tip = odkaz(QStringLiteral("Další tip"), QStringLiteral("Label_dalsi_tip"), this);

    auto* popis_firmy = new QLabel(QStringLiteral("Firma:"), this);
    popis_firmy->setObjectName(QStringLiteral("Label_firma"));
    m_firmy = new QComboBox(this);
    m_firmy->setObjectName(QStringLiteral("AdvComboBox6"));
    m_firmy->setFixedWidth(170);
    m_o_programu = odkaz(QStringLiteral("O programu"), QStringLiteral("Label_o_programu"), this);

    auto* radek = new QHBoxLayout(this);
    radek->setContentsMargins(10, 5, 10, 5);
    radek->setSpacing(8);
    radek->addWidget(popis_tipu, 0, Qt::AlignTop);
    radek->addWidget(m_tip, 1, Qt::AlignVCenter);
    radek->addWidget(m_dalsi_tip, 0, Qt::AlignTop);
    radek->addStretch(0);
    radek->addWidget(popis_firmy);
    radek->addWidget(m_firmy);
    radek->addSpacing(6);
    radek->addWidget(m_o_programu);
    popis_tipu->setContentsMargins(0, 2, 0, 0);
    m_dalsi_tip->setContentsMargins(0, 2, 0, 0);

    connect(m_dalsi_tip, &QLabel::linkActivated, this, &Spodni_lista::dalsiTip);
    connect(m_o_programu, &QLabel::linkActivated, this, &Spodni_lista::oProgramu);
    // activated fires only on a choice the user makes, not when code sets the index, so filling
    // the box never emits firmaZvolena.
    connect(m_firmy, &QComboBox::activated, this, &Spodni_lista::firmaZvolena);
}

void Spodni_lista::Zobrazit_tip(const QString& text, bool odkaz)
{
    m_tip->setText(text);
    // An empty text never counts as a link, so a cleared line shows no hand cursor and never emits
    // tipKliknut.
    m_tip_odkaz = odkaz && !text.isEmpty();
    m_tip->setCursor(m_tip_odkaz ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QPalette paleta = m_tip->palette();
    paleta.setColor(QPalette::WindowText,
                    m_tip_odkaz ? QColor(0x1a, 0x5f, 0xb4) : palette().color(QPalette::WindowText));
    m_tip->setPalette(paleta);
    // A new text may wrap to a different number of lines, so the height is fitted again.
    Prizpusobit_vysku();
}

void Spodni_lista::Prizpusobit_vysku()
{
    const QMargins okraje = layout()->contentsMargins();
    // The label's current width sets the wrapped height. Example: with a heightForWidth of 80 and
    // margins of 5 and 5, the minimum becomes max(64, 90) = 90. A one-line tip leaves it at 64.
    setMinimumHeight(std::max(kNejmensi_vyska, m_tip->heightForWidth(m_tip->width()) + okraje.top() + okraje.bottom()));
}

QString Spodni_lista::text_tipu() const
{
    return m_tip->text();
}

bool Spodni_lista::eventFilter(QObject* objekt, QEvent* udalost)
{
    // Only a left-button release on a link tip is consumed after emitting tipKliknut. Any other
    // click passes on to the label.
    if (objekt == m_tip && udalost->type() == QEvent::MouseButtonRelease && m_tip_odkaz
        && static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton) {
        emit tipKliknut();
        return true;
    }
    // A resize is not consumed: after the refit the event still reaches the label, so it lays out
    // its own text.
    if (objekt == m_tip && udalost->type() == QEvent::Resize)
        Prizpusobit_vysku();
    return QWidget::eventFilter(objekt, udalost);
}

} // namespace zel::ui
