// The About dialog: the logo, name, version and contacts. The contacts are
// links that hand over to the mail client and the browser; the version
// button checks for a newer version or, when one is known, updates.

#include "ui/about_dialog.h"

#include "core/dialog_rules.h"
#include "ui/program_info.h"
#include "ui/program_logo.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace zel::ui {

Dialog_o_programu::Dialog_o_programu(double meritko, QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("O programu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* obrazek = Obrazek_loga(meritko, this);

    auto* nazev = new QLabel(QStringLiteral("Zelvarinka"), this);
    nazev->setObjectName(QStringLiteral("Label1"));
    QFont velke = font();
    velke.setPixelSize(24);
    velke.setBold(true);
    nazev->setFont(velke);
    auto* slouzi = new QLabel(QStringLiteral("slouží od roku %1").arg(QLatin1String(kRok_zacatku)), this);
    slouzi->setObjectName(QStringLiteral("Label2"));
    auto* verze = new QLabel(QStringLiteral("Verze: ") + Verze_s_datem(QString::fromLatin1(kVerze)), this);
    verze->setObjectName(QStringLiteral("Label3"));
    m_stav_text = new QLabel(this);
    m_stav_text->setObjectName(QStringLiteral("Label4"));
    // Both this status line and the account line below start hidden; Nastavit_stav_verze and
    // Nastavit_pocet_firem_uctu decide when they appear.
    m_stav_text->hide(); // until the version status is known

    auto* email_popis = new QLabel(QStringLiteral("E-mail:"), this);
    auto* email =
        Odkaz(QString::fromUtf8(kEmail_podpory), QStringLiteral("mailto:") + QString::fromUtf8(kEmail_podpory), this);
    email->setObjectName(QStringLiteral("Label5"));
    auto* web_popis = new QLabel(QStringLiteral("Web:"), this);
    auto* web = Odkaz(QString::fromUtf8(kWeb_popisek), QString::fromUtf8(kWeb), this);
    web->setObjectName(QStringLiteral("Label6"));
    m_ucet = new QLabel(this);
    m_ucet->setObjectName(QStringLiteral("Label7"));
    m_ucet->setTextFormat(Qt::RichText);
    m_ucet->hide();

    auto* texty = new QVBoxLayout;
    texty->setSpacing(3);
    texty->addWidget(nazev);
    texty->addWidget(slouzi);
    texty->addSpacing(8);
    texty->addWidget(verze);
    texty->addWidget(m_stav_text);
    texty->addSpacing(8);
    auto* kontakty = new QGridLayout;
    kontakty->setHorizontalSpacing(8);
    kontakty->addWidget(email_popis, 0, 0);
    kontakty->addWidget(email, 0, 1);
    kontakty->addWidget(web_popis, 1, 0);
    kontakty->addWidget(web, 1, 1);
    kontakty->setColumnStretch(1, 1);
    texty->addLayout(kontakty);
    texty->addWidget(m_ucet);

    auto* horni = new QHBoxLayout;
    horni->setSpacing(18);
    horni->addWidget(obrazek, 0, Qt::AlignTop);
    horni->addLayout(texty, 1);

    m_zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_zavrit->setObjectName(QStringLiteral("Button1"));
    m_zjistit = new QPushButton(QStringLiteral("Zjistit verzi"), this);
    m_zjistit->setObjectName(QStringLiteral("Button2"));
    for (auto* b : {m_zavrit, m_zjistit})
        b->setMinimumSize(110, 28);
    // Disabled at first; only Nastavit_stav_verze enables it, once the main window has been shown.
    m_zjistit->setEnabled(false);
    connect(m_zavrit, &QPushButton::clicked, this, &QDialog::reject);
    // The button does two jobs, chosen by m_stav. For an out-of-date version it runs aktualizovat.
    // Otherwise it disables itself and starts zjistit_verzi, so no second check can start until
    // Nastavit_stav_verze enables it again. A click with an empty callback does nothing.
    connect(m_zjistit, &QPushButton::clicked, this, [this] {
        if (m_stav == Stav_verze::zastarala) {
            if (aktualizovat)
                aktualizovat();
        } else if (zjistit_verzi) {
            m_zjistit->setEnabled(false);
            zjistit_verzi();
        }
    });
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_zjistit);
    tlacitka->addWidget(m_zavrit);

    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(22, 20, 22, 16);
    rozvrzeni->setSpacing(14);
    rozvrzeni->addLayout(horni);
    rozvrzeni->addLayout(tlacitka);
    setMinimumWidth(400);
    // The window takes the layout's size hint, so showing or hiding the status or account line
    // resizes it; it stays at least 400 pixels wide.
    rozvrzeni->setSizeConstraint(QLayout::SetFixedSize);
}

void Dialog_o_programu::Nastavit_stav_verze(Stav_verze stav, bool okno_zobrazeno)
{
    m_stav = stav;
    m_stav_text->setText(Text_stavu_verze(stav));
    // Text and visibility of the button depend on which callbacks are set, so they must be
    // assigned before this call.
    const Tlacitko_verze tlacitko =
        Tlacitko_o_programu(stav, static_cast<bool>(zjistit_verzi), static_cast<bool>(aktualizovat));
    m_zjistit->setText(tlacitko.text);
    m_zjistit->setVisible(tlacitko.zobrazeno);
    m_zjistit->setEnabled(okno_zobrazeno);
    // The status line stays hidden while the version is not yet known.
    m_stav_text->setVisible(stav != Stav_verze::nezjisten);
}

void Dialog_o_programu::Nastavit_pocet_firem_uctu(int pocet)
{
    // The count text is escaped before it is wrapped in the link, so its characters show as typed.
    // A count of zero or less hides the line.
    m_ucet->setText(QStringLiteral("<a href=\"ucet\">%1</a>").arg(Text_uctu_firem(pocet).toHtmlEscaped()));
    m_ucet->setVisible(pocet > 0);
}

void Dialog_o_programu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus moves after the base handling, so the close button has it each time the dialog is
    // shown.
    m_zavrit->setFocus();
}

} // namespace zel::ui
