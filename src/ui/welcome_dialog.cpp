// The first start greets the user, says what to do first and where the web
// site with a sample invoice is; "Začněme :-)" or Escape closes it.

#include "ui/welcome_dialog.h"

#include "ui/program_info.h"
#include "ui/program_logo.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace zel::ui {

// The dialog is built top to bottom: logo beside name and slogan, greeting, intro text, a row of
// web links, the consent note, and a centred button. `meritko` is used only for the logo. Every
// text that addresses the user passes through `oslovit` before it is shown.
Dialog_uvitani::Dialog_uvitani(double meritko, QWidget* rodic, const Prevod_osloveni& osloveni) : QDialog(rodic)
{
    // Captures `osloveni` by reference, which holds because the lambda is used only inside this
    // constructor. An empty converter leaves each text as written.
    auto oslovit = [&osloveni](const QString& text) { return osloveni ? osloveni(text) : text; };
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(QStringLiteral("Vítejte"));
    // Only a title and a close button are requested, so no minimize or maximize buttons appear.
    // The fixed size itself comes from the layout's size constraint at the end.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* obrazek = Obrazek_loga(meritko, this);

    auto* nazev = new QLabel(QStringLiteral("Zelvarinka"), this);
    nazev->setObjectName(QStringLiteral("Label1"));
    // Each special font is a copy of the dialog's current font with only its size or weight
    // changed, so the family set for the application stays.
    QFont velke = font();
    velke.setPixelSize(26);
    velke.setBold(true);
    nazev->setFont(velke);
    auto* slogan = new QLabel(QStringLiteral("...a fakturace je hračka"), this);
    slogan->setObjectName(QStringLiteral("Label2"));
    auto* hlavicka = new QVBoxLayout;
    // The stretches above and below centre the name and slogan vertically against the taller logo.
    hlavicka->addStretch();
    hlavicka->addWidget(nazev);
    hlavicka->addWidget(slogan);
    hlavicka->addStretch();
    auto* horni = new QHBoxLayout;
    horni->addWidget(obrazek);
    horni->addSpacing(12);
    // Stretch factor 1 gives the header all width the logo does not take.
    horni->addLayout(hlavicka, 1);

    auto* vitejte = new QLabel(oslovit(QStringLiteral("Vítej v programu Zelvarinka.")), this);
    vitejte->setObjectName(QStringLiteral("Label3"));
    QFont tucne = font();
    tucne.setBold(true);
    vitejte->setFont(tucne);
    const QString uvod = QStringLiteral(
        "Zelvarinka je program vytvořený za účelem co nejsnadnější fakturace\rpro živnostníky a malé firmy.\r\r"
        "Napřed vyplníš svoji firmu, pak již můžeš ihned vytvořit fakturu.\r\r"
        "Kdyby ti cokoliv nešlo, můžeš se na mne obrátit.\r"
        "Email nalezneš po kliknutí na odkaz \"O programu\" vpravo dole na hlavním okně.");
    // Converted with its line breaks, which the conversion knows as carriage returns.
    auto* uvod_text = new QLabel(oslovit(uvod).replace(u'\r', u'\n'), this);
    uvod_text->setObjectName(QStringLiteral("Label4"));
    // Plain text shows the converted line feeds as line breaks and never reads the text as markup.
    uvod_text->setTextFormat(Qt::PlainText);

    auto* web_s = new QLabel(QStringLiteral("Web s"), this);
    web_s->setObjectName(QStringLiteral("Label5"));
    // The sample's address is the web address with "/ukazka" appended.
    auto* ukazka =
        Odkaz(QStringLiteral("ukázkou vytvoření faktury"), QString::fromUtf8(kWeb) + QStringLiteral("/ukazka"), this);
    ukazka->setObjectName(QStringLiteral("Label6"));
    auto* naleznete = new QLabel(oslovit(QStringLiteral("nalezneš na adrese:")), this);
    naleznete->setObjectName(QStringLiteral("Label7"));
    auto* web = Odkaz(QString::fromUtf8(kWeb_popisek), QString::fromUtf8(kWeb), this);
    web->setObjectName(QStringLiteral("Label8"));
    auto* radek_webu = new QHBoxLayout;
    // The four pieces read as one sentence. Tight spacing and the trailing stretch keep them
    // together at the left.
    radek_webu->setSpacing(4);
    radek_webu->addWidget(web_s);
    radek_webu->addWidget(ukazka);
    radek_webu->addWidget(naleznete);
    radek_webu->addWidget(web);
    radek_webu->addStretch();

    auto* souhlas = new QLabel(
        oslovit(QStringLiteral("Používáním programu souhlasíš s odesíláním tvého IČ pro účely statistiky.")), this);
    souhlas->setObjectName(QStringLiteral("Label9"));
    QFont mensi = font();
    mensi.setPixelSize(11);
    souhlas->setFont(mensi);

    m_zacneme = new QPushButton(QStringLiteral("Začněme :-)"), this);
    m_zacneme->setObjectName(QStringLiteral("Button1"));
    // As the default button it is triggered by Enter. Escape still closes the dialog through
    // QDialog's reject.
    m_zacneme->setDefault(true);
    m_zacneme->setMinimumSize(120, 30);
    connect(m_zacneme, &QPushButton::clicked, this, &QDialog::accept);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_zacneme);
    tlacitka->addStretch();

    // Passing `this` installs the layout on the dialog itself.
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(24, 20, 24, 18);
    rozvrzeni->setSpacing(10);
    rozvrzeni->addLayout(horni);
    rozvrzeni->addSpacing(6);
    rozvrzeni->addWidget(vitejte);
    rozvrzeni->addWidget(uvod_text);
    rozvrzeni->addSpacing(4);
    rozvrzeni->addLayout(radek_webu);
    rozvrzeni->addSpacing(4);
    rozvrzeni->addWidget(souhlas);
    rozvrzeni->addSpacing(6);
    rozvrzeni->addLayout(tlacitka);
    // With SetFixedSize the dialog takes exactly the layout's size hint and cannot be resized. It
    // therefore fits whatever length the converted texts end up with.
    rozvrzeni->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zel::ui
