#pragma once
// The note dialog (`TForm14`, "Poznámka") of the invoice page: the notes
// before the items and at the end, at most four lines each.

#include "dialogs/message_dialog.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zel::ui {

class Dialog_poznamky : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_poznamky(Interakce& interakce, QWidget* rodic = nullptr);

    QPlainTextEdit* pred_polozkami() const { return m_pred; }
    QPlainTextEdit* na_konci() const { return m_konec; }
    QPushButton* ok() const { return m_ok; }

    // While an invoice is being loaded the changes of the texts are not the user's.
    void Nastavit_nacitani(bool nacitani) { m_nacitani = nacitani; }

    // Every way of closing (OK, Escape, the title bar) trims both notes and
    // keeps the dialog open while either has more than four lines.
    void done(int vysledek) override;

signals:
    // A note changed: the invoice page re-evaluates whether it can be saved.
    void zmeneno();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Interakce& m_interakce;
    QPlainTextEdit* m_pred = nullptr;
    QPlainTextEdit* m_konec = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_nacitani = false;
};

} // namespace zel::ui
