// The start-up password: the typed text is hashed and compared with the
// stored hash exactly; there is one attempt, so a wrong password ends the
// program as Escape does.

#include "ui/password_dialog.h"

#include "core/system_info.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel::ui {

// The stored hash is moved into the dialog and only compared, never shown.
Dialog_hesla::Dialog_hesla(QString ulozeny_hash, QWidget* rodic) : QDialog(rodic), m_hash(std::move(ulozeny_hash))
{
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Jaké je heslo?"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* popis = new QLabel(QStringLiteral("Pro vstup do aplikace je třeba znát heslo:"), this);
    popis->setObjectName(QStringLiteral("Label1"));
    m_heslo = new QLineEdit(this);
    m_heslo->setObjectName(QStringLiteral("Edit1"));
    m_heslo->setEchoMode(QLineEdit::Password);
    m_vstoupit = new QPushButton(QStringLiteral("Vstoupit"), this);
    m_vstoupit->setObjectName(QStringLiteral("Button1"));
    m_vstoupit->setDefault(true);
    // Disabled until something is typed (see the textChanged connection), so an empty password
    // cannot be submitted, not even with Enter.
    m_vstoupit->setEnabled(false);

    auto* radek = new QHBoxLayout;
    radek->addWidget(m_heslo, 1);
    radek->addWidget(m_vstoupit);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(16, 14, 16, 16);
    rozvrzeni->setSpacing(8);
    rozvrzeni->addWidget(popis);
    rozvrzeni->addLayout(radek);
    // The width is fixed at 320; the height is whatever the layout needs for the label and the
    // row.
    setFixedSize(320, sizeHint().height());

    connect(m_heslo, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_vstoupit->setEnabled(!text.isEmpty()); });
    connect(m_vstoupit, &QPushButton::clicked, this, &Dialog_hesla::Vstoupit);
}

void Dialog_hesla::Vstoupit()
{
    // The typed text is hashed and the result must equal the stored string exactly; any mismatch
    // rejects, so there is no second try.
    if (Hash_hesla(m_heslo->text()) == m_hash)
        accept();
    else
        reject();
}

bool Dialog_hesla::Execute(const QString& ulozeny_hash, QWidget* rodic)
{
    Dialog_hesla dialog(ulozeny_hash, rodic);
    // Only Vstoupit's accept yields Accepted; a wrong password, Escape or the close button all
    // give false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zel::ui
