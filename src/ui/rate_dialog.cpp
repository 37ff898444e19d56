// The rate dialog's widgets; what a rate is and where it goes is the
// library's.

#include "ui/rate_dialog.h"

#include "app/document_rate.h"
#include "services/rate_history.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel::ui {

// `m_interakce` is kept as a reference and used again in Potvrdit, so the Interakce passed in must
// outlive the dialog.
Dialog_kurzu::Dialog_kurzu(const Interakce& interakce, const Editor_faktury::Dotaz_na_kurz& dotaz, QWidget* rodic)
    : QDialog(rodic), m_interakce(interakce)
{
    setObjectName(QStringLiteral("Dialog_kurzu"));
    setWindowTitle(QString::fromUtf8(kTitulek_kurzu_dokladu));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_text = new QLabel(interakce.Oslovit(dotaz.text), this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setWordWrap(true);
    m_kurz = new QLineEdit(this);
    m_kurz->setObjectName(QStringLiteral("kurz"));
    m_kurz->setMaxLength(16);
    m_kurz->setAlignment(Qt::AlignRight);
    auto* popisek = new QLabel(Popisek_kurzu(dotaz.kod_meny), this);
    popisek->setBuddy(m_kurz);
    m_chyba = new QLabel(this);
    m_chyba->setObjectName(QStringLiteral("chyba"));
    m_chyba->setWordWrap(true);
    m_chyba->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The error line stays hidden until Potvrdit rejects the typed rate, and the connection at the
    // end hides it again on the user's next edit of the rate.
    m_chyba->hide();

    m_s_kurzem = new QPushButton(QStringLiteral("Uložit s kurzem"), this);
    m_s_kurzem->setObjectName(QStringLiteral("s_kurzem"));
    m_s_kurzem->setDefault(true); // Enter in the rate presses it
    m_bez_kurzu = new QPushButton(QStringLiteral("Uložit bez kurzu"), this);
    m_bez_kurzu->setObjectName(QStringLiteral("bez_kurzu"));
    // Neither other button takes Enter even when it has focus, so Enter always goes to "Uložit s
    // kurzem" and the typed rate is checked.
    m_bez_kurzu->setAutoDefault(false);
    m_zrusit = new QPushButton(QStringLiteral("Zrušit"), this);
    m_zrusit->setObjectName(QStringLiteral("zrusit"));
    m_zrusit->setAutoDefault(false);

    auto* radek = new QHBoxLayout;
    radek->addWidget(popisek);
    radek->addWidget(m_kurz);
    radek->addStretch();
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_s_kurzem);
    tlacitka->addWidget(m_bez_kurzu);
    tlacitka->addWidget(m_zrusit);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(16, 14, 16, 14);
    rozvrzeni->setSpacing(10);
    rozvrzeni->addWidget(m_text);
    rozvrzeni->addLayout(radek);
    rozvrzeni->addWidget(m_chyba);
    rozvrzeni->addLayout(tlacitka);
    setFixedWidth(480);

    connect(m_s_kurzem, &QPushButton::clicked, this, &Dialog_kurzu::Potvrdit);
    // Saving without a rate ignores whatever is in the field and records an empty Money with the
    // choice.
    connect(m_bez_kurzu, &QPushButton::clicked, this, [this] {
        m_volba = {Editor_faktury::Zadany_kurz::Volba::bez_kurzu, Money()};
        accept();
    });
    connect(m_zrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_kurz, &QLineEdit::textEdited, m_chyba, &QWidget::hide);
}

Editor_faktury::Zadany_kurz Dialog_kurzu::Zvolit()
{
    // The choice is cleared before each run so that a previous run's answer cannot come back;
    // Escape, closing the window and "Zrušit" all end in reject and give zrusit.
    m_volba = {};
    m_kurz->setFocus();
    if (exec() != QDialog::Accepted)
        return {Editor_faktury::Zadany_kurz::Volba::zrusit, Money()};
    return m_volba;
}

void Dialog_kurzu::Potvrdit()
{
    // A rate the library cannot read keeps the dialog open: its error is shown in the user's form
    // of address, and the rate is selected so that typing replaces it.
    const Result<Money> kurz = Precist_zadany_kurz(m_kurz->text());
    if (!kurz) {
        m_chyba->setText(m_interakce.Oslovit(kurz.error()));
        m_chyba->show();
        adjustSize(); // the message takes its lines below the rate
        m_kurz->setFocus();
        m_kurz->selectAll();
        return;
    }
    m_volba = {Editor_faktury::Zadany_kurz::Volba::kurz, *kurz};
    accept();
}

} // namespace zel::ui
