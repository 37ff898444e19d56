#pragma once
// The start-up password dialog (`TForm10`, "Jaké je heslo?"): one attempt at
// the password whose hash the data folder keeps.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zel::ui {

class Dialog_hesla : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_hesla(QString ulozeny_hash, QWidget* rodic = nullptr);

    QLineEdit* heslo() const { return m_heslo; }
    QPushButton* vstoupit() const { return m_vstoupit; }

    // Shows the dialog modally; true only when the password entered matches
    // the stored hash. A wrong password or Escape answers false at once.
    static bool Execute(const QString& ulozeny_hash, QWidget* rodic = nullptr);

private:
    void Vstoupit();

    QString m_hash;
    QLineEdit* m_heslo = nullptr;
    QPushButton* m_vstoupit = nullptr;
};

} // namespace zel::ui
