/*
 * Lays out a template's subject and body on a grid, and offers a list of placeholders that puts
 * the chosen one into a template field. Rozvrzeni_sablony either builds its own grid on the tab or
 * adds rows to a grid the caller already has. Promenne_sablon learns its fields through
 * Sledovat_pole, which makes the list their event filter, so every FocusIn records the focused
 * field in a guarded pointer. Activating an item then calls Vlozit, which uses that field only
 * while it lies on the tab currently shown.
 */
#include "settings/template_fields.h"

#include "settings/section_layout.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace zel::ui {

QGridLayout* Rozvrzeni_sablony(QWidget* zalozka, QLineEdit* predmet, QPlainTextEdit* telo, int sirka, int radek,
                               QGridLayout* mrizka)
{
    // With a caller's grid, its margins and spacing are left as the caller set them; only a new
    // grid gets these.
    auto* g = mrizka ? mrizka : new QGridLayout(zalozka);
    if (!mrizka) {
        g->setContentsMargins(10, 10, 10, 10);
        g->setHorizontalSpacing(8);
    }
    g->addWidget(Popisek(QStringLiteral("Předmět:")), radek, 0, Qt::AlignRight);
    g->addWidget(predmet, radek, 1, 1, 3);
    g->addWidget(Popisek(QStringLiteral("Tělo:")), radek + 1, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(telo, radek + 1, 1, 1, 3);
    predmet->setFixedWidth(sirka);
    telo->setFixedSize(sirka, 125);
    return g;
}

Promenne_sablon::Promenne_sablon(QTabWidget* zalozky, QWidget* rodic) : QListWidget(rodic), m_zalozky(zalozky)
{
    setObjectName(QStringLiteral("ListBox_promenne"));
    for (const char* p :
         {"{doklad}", "{doklad-2pad}", "{doklad-4pad}", "{cislo}", "{popis}", "{cena}", "{jmeno}", "{nazev_firmy}"})
        addItem(QString::fromLatin1(p));
    // Eight placeholders of 19 pixels each plus 6 for the frame: 8 * 19 + 6 = 158 high.
    setFixedSize(130, 8 * 19 + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setToolTip(QStringLiteral("Proměnné, které se v textu nahradí údaji dokladu"));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* polozka) { Vlozit(polozka->text()); });
}

void Promenne_sablon::Sledovat_pole(QWidget* pole)
{
    pole->installEventFilter(this);
}

bool Promenne_sablon::eventFilter(QObject* objekt, QEvent* udalost)
{
    // The event is always passed on, so the watched field still gets its focus as usual.
    if (udalost->type() == QEvent::FocusIn)
        m_posledni_pole = qobject_cast<QWidget*>(objekt);
    return QListWidget::eventFilter(objekt, udalost);
}

void Promenne_sablon::Vlozit(const QString& promenna)
{
    // Into the field of the shown tab that had the focus last, else its body.
    QWidget* zalozka = m_zalozky->currentWidget();
    if (!zalozka || !isEnabled())
        return;
    // The QPointer turns null when the field is destroyed, and a field on another tab is ignored.
    QWidget* pole = m_posledni_pole && zalozka->isAncestorOf(m_posledni_pole) ? m_posledni_pole.data() : nullptr;
    // A disabled or missing field falls back to the first QPlainTextEdit of the tab; with none,
    // nothing is inserted and the focus stays where it is.
    if (!pole || !pole->isEnabled())
        pole = zalozka->findChild<QPlainTextEdit*>();
    if (auto* radek = qobject_cast<QLineEdit*>(pole))
        radek->insert(promenna); // as typed: the template takes it
    else if (auto* text = qobject_cast<QPlainTextEdit*>(pole))
        text->insertPlainText(promenna);
    if (pole)
        pole->setFocus();
}

} // namespace zel::ui
