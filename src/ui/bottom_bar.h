#pragma once
// The main window's bottom bar (`Panel4`): the tip of the day with "Další
// tip", the own-company selector "Firma:" and the link "O programu".

#include <QWidget>

class QComboBox;
class QLabel;

namespace zel::ui {

class Spodni_lista : public QWidget {
    Q_OBJECT
public:
    explicit Spodni_lista(QWidget* rodic = nullptr);

    // Shows a tip; a link tip (one that names the web) gets the hand cursor
    // and answers clicks. An empty text clears the line.
    void Zobrazit_tip(const QString& text, bool odkaz);
    QString text_tipu() const;
    bool tip_je_odkaz() const { return m_tip_odkaz; }

    QComboBox* firmy() const { return m_firmy; }
    QLabel* tip() const { return m_tip; }
    QLabel* dalsi_tip() const { return m_dalsi_tip; }
    QLabel* o_programu() const { return m_o_programu; }

signals:
    void dalsiTip();
    void tipKliknut();
    void oProgramu();
    void firmaZvolena(int index);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // Grows the bar when the tip needs more lines than it has (a narrow window).
    void Prizpusobit_vysku();

    QLabel* m_tip = nullptr;
    QLabel* m_dalsi_tip = nullptr;
    QComboBox* m_firmy = nullptr;
    QLabel* m_o_programu = nullptr;
    bool m_tip_odkaz = false;
};

} // namespace zel::ui
