// Notes are printed in a fixed space of the invoice, so neither may run past
// four lines; the dialog holds the user until both fit.

#include "dialogs/note_dialog.h"

#include "core/dialog_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel::ui {

// Both note fields are 92 pixels high and Tab moves the focus out of them instead of typing a tab;
// the width is fixed at 460 and the height follows the layout, so the dialog cannot be resized.
Dialog_poznamky::Dialog_poznamky(Interakce& interakce, QWidget* rodic) : QDialog(rodic), m_interakce(interakce)
{
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Poznámka"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* popis_pred = new QLabel(QStringLiteral("Před položkami:"), this);
    m_pred = new QPlainTextEdit(this);
    m_pred->setObjectName(QStringLiteral("Memo1"));
    auto* popis_konec = new QLabel(QStringLiteral("Na konci:"), this);
    m_konec = new QPlainTextEdit(this);
    m_konec->setObjectName(QStringLiteral("Memo2"));
    for (auto* pole : {m_pred, m_konec}) {
        pole->setFixedHeight(92);
        pole->setTabChangesFocus(true);
        // Edits report zmeneno only while m_nacitani is false, so filling the fields while an
        // invoice loads does not count as a change by the user.
        connect(pole, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_nacitani)
                emit zmeneno();
        });
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    // Not auto-default, so the button does not become the dialog's default button when it takes
    // the focus.
    m_ok->setAutoDefault(false);
    m_ok->setMinimumSize(90, 28);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_ok);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(16, 14, 16, 14);
    rozvrzeni->setSpacing(6);
    rozvrzeni->addWidget(popis_pred);
    rozvrzeni->addWidget(m_pred);
    rozvrzeni->addSpacing(6);
    rozvrzeni->addWidget(popis_konec);
    rozvrzeni->addWidget(m_konec);
    rozvrzeni->addSpacing(6);
    rozvrzeni->addLayout(tlacitka);
    setFixedSize(460, sizeHint().height());
}

void Dialog_poznamky::done(int vysledek)
{
    // Each note is first passed through Upravit_poznamku. The text is written back only when that
    // changed it, because setPlainText fires textChanged and so zmeneno.
    for (auto* pole : {m_pred, m_konec}) {
        const QString upraveno = Upravit_poznamku(pole->toPlainText());
        if (upraveno != pole->toPlainText())
            pole->setPlainText(upraveno);
    }
    // If either trimmed note is still invalid, the error is shown and the method returns without
    // calling QDialog::done, so the dialog stays open with the trimmed texts.
    if (!Poznamka_je_platna(m_pred->toPlainText()) || !Poznamka_je_platna(m_konec->toPlainText())) {
        m_interakce.Oznamit(QStringLiteral("Poznámka"), QString::fromUtf8(kPoznamka_moc_radku), Druh_zpravy::chyba);
        return;
    }
    // Escape and the title bar close as "OK" does.
    QDialog::done(QDialog::Accepted);
    (void)vysledek;
}

void Dialog_poznamky::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus moves to the first note after the base class has shown the dialog, on every
    // showing.
    m_pred->setFocus();
}

} // namespace zel::ui
