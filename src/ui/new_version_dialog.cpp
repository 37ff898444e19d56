// After an update the program says once which version it is now and what
// is new, and points to the web for invoicing online. "OK", Enter and
// Escape close it.

#include "ui/new_version_dialog.h"

#include "core/program_version.h"
#include "ui/program_info.h"
#include "ui/program_logo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel::ui {

// Builds the fixed layout from the top down: heading, the version row, the release notes, a sunken
// rule, the online text, then the link and "OK" on one line.
Dialog_nove_verze::Dialog_nove_verze(const QString& verze, const QString& co_je_nove, const QString& ID_firmy,
                                     QWidget* rodic, const Prevod_osloveni& osloveni)
    : QDialog(rodic)
{
    // Runs each text through the form-of-address conversion when one is given; an empty conversion
    // leaves the text unchanged.
    auto oslovit = [&osloveni](const QString& text) { return osloveni ? osloveni(text) : text; };
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(QStringLiteral("Nová verze"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* nadpis = new QLabel(QStringLiteral("Nová verze nainstalována"), this);
    nadpis->setObjectName(QStringLiteral("Label1"));
    nadpis->setAlignment(Qt::AlignHCenter);
    QFont velke = font();
    velke.setPixelSize(24);
    nadpis->setFont(velke);

    auto* popis = new QLabel(QStringLiteral("Program Zelvarinka byl aktualizován na verzi:"), this);
    popis->setObjectName(QStringLiteral("Label2"));
    m_verze = new QLabel(Verze_s_datem(verze), this);
    m_verze->setObjectName(QStringLiteral("Label3"));
    QFont tucne = font();
    tucne.setBold(true);
    m_verze->setFont(tucne);
    auto* radek_verze = new QHBoxLayout;
    radek_verze->setSpacing(4);
    radek_verze->addWidget(popis);
    radek_verze->addWidget(m_verze);
    radek_verze->addStretch();

    m_co_je_nove = new QLabel(oslovit(co_je_nove), this);
    m_co_je_nove->setObjectName(QStringLiteral("Memo1"));
    // Plain text, so the release notes are never read as markup.
    m_co_je_nove->setTextFormat(Qt::PlainText);
    m_co_je_nove->setWordWrap(true);
    m_co_je_nove->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed box for the notes, so their length cannot change the dialog's fixed size.
    m_co_je_nove->setFixedSize(555, 88);

    auto* cara = new QFrame(this);
    cara->setObjectName(QStringLiteral("Bevel1"));
    cara->setFrameShape(QFrame::HLine);
    cara->setFrameShadow(QFrame::Sunken);

    const QString online =
        QStringLiteral("Pomocí Zelvarinky lze fakturovat též online, jak na počítači, tak i na mobilu.\r"
                       "Samozřejmostí je automatická synchronizace s tímto programem.\rVíce na:");
    // The texts use '\r' between lines; the conversion runs first, then each '\r' becomes '\n' so
    // that the label breaks the lines.
    auto* text_online = new QLabel(oslovit(online).replace(u'\r', u'\n'), this);
    text_online->setObjectName(QStringLiteral("Label4"));
    text_online->setTextFormat(Qt::PlainText);
    QFont stredni = font();
    stredni.setPixelSize(16);
    text_online->setFont(stredni);

    // Odkaz escapes the caption and address into an anchor and opens the address in the system
    // browser when activated; the address carries the version and the company identifier.
    m_odkaz = Odkaz(QString::fromUtf8(kWeb_popisek), Odkaz_nove_verze(QString::fromUtf8(kWeb), verze, ID_firmy), this);
    m_odkaz->setObjectName(QStringLiteral("Label5"));
    m_odkaz->setFont(stredni);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    // As the default button, "OK" takes Enter; Escape goes to QDialog's reject, so both end the
    // dialog.
    m_ok->setDefault(true);
    m_ok->setMinimumSize(90, 28);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // The link and "OK" share the last line.
    auto* spodni = new QHBoxLayout;
    // The link sits at the top of the shared line and "OK" at its bottom.
    spodni->addWidget(m_odkaz, 0, Qt::AlignTop);
    spodni->addStretch();
    spodni->addWidget(m_ok, 0, Qt::AlignBottom);

    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(8, 8, 8, 8);
    rozvrzeni->setSpacing(4);
    rozvrzeni->addWidget(nadpis);
    rozvrzeni->addLayout(radek_verze);
    rozvrzeni->addWidget(m_co_je_nove);
    rozvrzeni->addWidget(cara);
    rozvrzeni->addWidget(text_online);
    rozvrzeni->addLayout(spodni);
    rozvrzeni->addStretch();
    // The width is the notes box plus both margins: 555 + 8 + 8 = 571.
    setFixedSize(571, 298);
    // Focus starts on "OK", so a key press ends the dialog at once.
    m_ok->setFocus();
}

} // namespace zel::ui
