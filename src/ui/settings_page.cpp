// The settings page's frame: choosing a section in the list shows it, and a
// click beside the items keeps the section shown selected.

#include "ui/settings_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zel::ui {

Stranka_nastaveni::Stranka_nastaveni(QWidget* rodic) : QWidget(rodic)
{
    // The list's row numbers are the stacked widget's page indexes, because the loop below adds
    // one item and one page per section in the same order.
    m_seznam = new QListWidget(this);
    m_seznam->setObjectName(QStringLiteral("AdvListView2"));
    m_seznam->setFixedWidth(180);
    m_seznam->setFrameShape(QFrame::NoFrame);
    m_seznam->setStyleSheet(QStringLiteral("QListWidget { background: #f3f6f1; font-size: 14px; }"
                                           "QListWidget::item { padding: 9px 12px; border: none; }"
                                           "QListWidget::item:selected { background: #2e7d32; color: white; }"));
    m_sekce = new QStackedWidget(this);
    m_sekce->setObjectName(QStringLiteral("PageControl2"));

    const QStringList nazvy = {QStringLiteral("Základní údaje"), QStringLiteral("Doklady"),
                               QStringLiteral("Logo a podpis"), QStringLiteral("E-maily")};
    // Each pass adds list row i and page i together, naming the pages TabSheet4 to TabSheet7 (4 +
    // i for i = 0..3).
    for (int i = 0; i < nazvy.size(); ++i) {
        m_seznam->addItem(nazvy[i]);
        auto* stranka = new QWidget(m_sekce);
        stranka->setObjectName(QStringLiteral("TabSheet%1").arg(4 + i));
        // "Doklady" is longer than the page: its fields scroll, and the wheel
        // over them scrolls them instead of moving the focused control.
        QWidget* obsah = stranka;
        // For section 1 the page holds only a margin-less scroll area, and the title and fields go
        // onto the inner widget `obsah`, which the area stretches to its width.
        if (i == 1) {
            auto* okraj = new QVBoxLayout(stranka);
            okraj->setContentsMargins(0, 0, 0, 0);
            m_doklady = new QScrollArea(stranka);
            m_doklady->setObjectName(QStringLiteral("ScrollBox_doklady"));
            m_doklady->setFrameShape(QFrame::NoFrame);
            m_doklady->setWidgetResizable(true);
            // Created without a parent; setWidget makes the scroll area its owner.
            obsah = new QWidget;
            m_doklady->setWidget(obsah);
            okraj->addWidget(m_doklady);
        }
        auto* rozvrzeni = new QVBoxLayout(obsah);
        rozvrzeni->setContentsMargins(24, 18, 24, 18);
        auto* nadpis = new QLabel(nazvy[i], obsah);
        QFont pismo = nadpis->font();
        pismo.setPixelSize(18);
        nadpis->setFont(pismo);
        rozvrzeni->addWidget(nadpis);
        // For section 0 `obsah` is the page itself, so giving the field and its label the page as
        // parent puts them in the same widget as the layout.
        if (i == 0) {
            auto* radek = new QHBoxLayout;
            auto* popis = new QLabel(QStringLiteral("Moje firma:"), stranka);
            m_moje_firma = new QLineEdit(stranka);
            m_moje_firma->setObjectName(QStringLiteral("AdvEdit4"));
            m_moje_firma->setPlaceholderText(QStringLiteral("Zadej IČ nebo název."));
            m_moje_firma->setFixedWidth(260);
            popis->setBuddy(m_moje_firma);
            radek->addWidget(popis);
            radek->addWidget(m_moje_firma);
            radek->addStretch();
            rozvrzeni->addSpacing(8);
            rozvrzeni->addLayout(radek);
        }
        // The stretch keeps the title and fields at the top of each section.
        rozvrzeni->addStretch();
        m_sekce->addWidget(stranka);
    }

    auto* rozvrzeni = new QHBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(m_seznam);
    rozvrzeni->addWidget(m_sekce, 1);

    // A click beside the items can make the current row -1; the page shown then stays, and its row
    // is selected again. For example, with page 2 shown, -1 leads to setCurrentRow(2), which fires
    // once more with 2 and sets the same page.
    connect(m_seznam, &QListWidget::currentRowChanged, this, [this](int radek) {
        if (radek >= 0)
            m_sekce->setCurrentIndex(radek);
        else
            m_seznam->setCurrentRow(m_sekce->currentIndex());
    });
    m_seznam->setCurrentRow(0);
}

void Stranka_nastaveni::Vybrat_sekci(int index)
{
    // An index outside the list, such as -1 or 4, is ignored, so the section shown stays as it
    // was.
    if (index >= 0 && index < m_seznam->count())
        m_seznam->setCurrentRow(index);
}

int Stranka_nastaveni::sekce() const { return m_sekce->currentIndex(); }

} // namespace zel::ui
