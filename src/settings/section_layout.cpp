/*
 * Builds the common frame of a settings section: a frameless scroll area whose content column
 * starts with a title in 18-pixel type, and rows of a left-aligned caption with up to three
 * controls, followed by stretch. Popisek and Podnadpis create plain-text labels, and Podnadpis
 * makes its label bold.
 */
#include "settings/section_layout.h"

#include <QHBoxLayout>

namespace zel::ui {

Obsah_sekce Sestavit_sekci(QWidget* stranka, const QString& nadpis)
{
    Obsah_sekce s;
    auto* okraj = new QVBoxLayout(stranka);
    okraj->setContentsMargins(0, 0, 0, 0);
    s.posuv = new QScrollArea(stranka);
    s.posuv->setFrameShape(QFrame::NoFrame);
    // The content widget is resized to fill the viewport; scroll bars appear only when it needs
    // more than the viewport offers.
    s.posuv->setWidgetResizable(true);
    s.obsah = new QWidget;
    s.posuv->setWidget(s.obsah);
    okraj->addWidget(s.posuv);

    s.sloupec = new QVBoxLayout(s.obsah);
    s.sloupec->setContentsMargins(24, 18, 24, 18);
    s.sloupec->setSpacing(10);
    auto* titulek = new QLabel(nadpis, s.obsah);
    QFont pismo = titulek->font();
    pismo.setPixelSize(18);
    titulek->setFont(pismo);
    s.sloupec->addWidget(titulek);
    return s;
}

QLabel* Radky::Pridat(const QString& popisek, QWidget* pole, QWidget* druhe, QWidget* treti)
{
    // Each call appends its caption and controls on the next row, below those already added.
    const int radek = rowCount();
    QLabel* l = Popisek(popisek);
    l->setBuddy(pole);
    // A caption of a tall field (a memo, a grid) stands at its top.
    const bool vysoke = pole->sizeHint().height() > 40 || pole->minimumHeight() > 40;
    addWidget(l, radek, 0, Qt::AlignLeft | (vysoke ? Qt::AlignTop : Qt::AlignVCenter));
    auto* vedle = new QHBoxLayout;
    vedle->setSpacing(8);
    for (QWidget* w : {pole, druhe, treti})
        if (w)
            vedle->addWidget(w);
    vedle->addStretch(1);
    addLayout(vedle, radek, 1);
    return l;
}

void Radky::Pridat_bez_popisku(QWidget* pole)
{
    addWidget(pole, rowCount(), 1, Qt::AlignLeft);
}

QLabel* Popisek(const QString& text, QWidget* rodic)
{
    auto* l = new QLabel(text, rodic);
    // Plain text, so a caption is never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* Podnadpis(const QString& text, QWidget* rodic)
{
    auto* l = new QLabel(text, rodic);
    l->setTextFormat(Qt::PlainText);
    QFont pismo = l->font();
    pismo.setBold(true);
    l->setFont(pismo);
    return l;
}

} // namespace zel::ui
