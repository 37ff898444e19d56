// The message dialog lays itself out by the library's rule (Rozvrhnout_zpravu)
// from the measured text and captions, so its size follows the words and the
// buttons stay centred whatever their number.

#include "dialogs/message_dialog.h"

#include "core/dialog_rules.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace zel::ui {

namespace {

// Only the four named kinds map to a standard icon; vlastni gets SP_CustomBase, but the
// constructor shows no picture for it anyway.
QStyle::StandardPixmap ikona(Druh_zpravy typ)
{
    switch (typ) {
    case Druh_zpravy::varovani:
        return QStyle::SP_MessageBoxWarning;
    case Druh_zpravy::chyba:
        return QStyle::SP_MessageBoxCritical;
    case Druh_zpravy::informace:
        return QStyle::SP_MessageBoxInformation;
    case Druh_zpravy::otazka:
        return QStyle::SP_MessageBoxQuestion;
    case Druh_zpravy::vlastni:
        break;
    }
    return QStyle::SP_CustomBase;
}

// Strips accelerator marks before measuring: "&&" is parked as a control character, each lone '&'
// is removed, then the parked one returns as a literal '&', so "&Ano" measures as "Ano" and "A&&B"
// as "A&B".
QString bez_akceleratoru(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

} // namespace

Dialog_zpravy::Dialog_zpravy(const Zprava& zprava, double meritko, QWidget* rodic)
    : QDialog(rodic), m_vychozi(zprava.vychozi_zruseni)
{
    // Scales a design size by meritko and rounds it: at 1.5 the 32-pixel icon becomes 48.
    auto s = [meritko](double v) { return static_cast<int>(std::lround(v * meritko)); };
    setObjectName(QStringLiteral("Zobrazit_zpravu"));
    setWindowTitle(zprava.nazev_okna);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    if (zprava.typ != Druh_zpravy::vlastni) {
        auto* obrazek = new QLabel(this);
        obrazek->setObjectName(QStringLiteral("Image"));
        const int velikost = s(32);
        obrazek->setPixmap(style()->standardIcon(ikona(zprava.typ)).pixmap(velikost, velikost));
        obrazek->setGeometry(s(8), s(8), velikost, velikost);
    }

    m_text = new QLabel(zprava.text_zpravy, this);
    m_text->setObjectName(QStringLiteral("Message"));
    m_text->setTextFormat(Qt::PlainText);
    QFont pismo = font();
    pismo.setPointSizeF(10.0 * meritko);
    m_text->setFont(pismo);
    // Measured in a huge rectangle so nothing wraps; the label gets the text's natural size plus
    // two pixels of width.
    const QRect rozmer =
        QFontMetrics(pismo).boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, m_text->text());
    const int sirka_textu = rozmer.width() + 2;
    const int vyska_textu = rozmer.height();
    m_text->setGeometry(s(48), s(8), sirka_textu, vyska_textu);

    const QFontMetrics mereni(font());
    QList<int> sirky;
    for (const QString& caption : zprava.nazvy_tlacitek)
        sirky.append(mereni.horizontalAdvance(bez_akceleratoru(caption)));
    // The layout rule turns the text size and caption widths into the client size and the button
    // positions and widths, one entry per caption in order.
    const Rozvrzeni_zpravy r = Rozvrhnout_zpravu(sirka_textu, vyska_textu, sirky, meritko);

    for (int i = 0; i < zprava.nazvy_tlacitek.size(); ++i) {
        auto* tlacitko = new QPushButton(zprava.nazvy_tlacitek[i], this);
        tlacitko->setObjectName(QStringLiteral("Button%1").arg(i));
        // The measured caption plus its margin is the button's width, even
        // where the style would like a wider one.
        tlacitko->setMinimumWidth(0);
        tlacitko->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        tlacitko->setGeometry(r.leve_okraje_tlacitek[i], r.horni_okraj_tlacitek, r.sirky_tlacitek[i], s(25));
        // m_vychozi is the index of the default button and also what reject returns when Esc is
        // pressed or the window is closed.
        tlacitko->setDefault(i == m_vychozi);
        // exec() thus returns the clicked button's index.
        connect(tlacitko, &QPushButton::clicked, this, [this, i] { done(i); });
        m_tlacitka.append(tlacitko);
    }
    setFixedSize(r.sirka_klienta, r.vyska_klienta);
}

void Dialog_zpravy::reject()
{
    done(m_vychozi);
}

void Dialog_zpravy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* rodic = parentWidget(); rodic && rodic->isVisible())
        move(rodic->window()->frameGeometry().center() - rect().center());
    if (!m_tlacitka.isEmpty())
        m_tlacitka.last()->setFocus();
}

int Zobrazit_zpravu(QWidget* rodic, const Zprava& zprava, double meritko)
{
    Dialog_zpravy dialog(zprava, meritko, rodic);
    return dialog.exec();
}

int Interakce_okna::Ukazat(const Zprava& zprava)
{
    // Without a display scale the dialog is laid out at factor 1.
    return Zobrazit_zpravu(m_rodic, zprava, m_meritko ? m_meritko->faktor1 : 1.0);
}

void Interakce_okna::Nastavit_rodice(Interakce& interakce, QWidget* rodic)
{
    // Only an Interakce_okna gets the new parent; any other implementation is left unchanged.
    if (auto* okna = dynamic_cast<Interakce_okna*>(&interakce))
        okna->Nastavit_rodice(rodic);
}

} // namespace zel::ui
