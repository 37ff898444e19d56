#pragma once
// The program's one message dialog (`Zobrazit_zpravu`): a caption, an icon by
// kind, the text after the form-of-address conversion, and buttons with the
// program's own captions. Every message of the program goes through it.

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

namespace zel::ui {

enum class Druh_zpravy { varovani, chyba, informace, otazka, vlastni };

struct Zprava {
    QString nazev_okna;
    QString text_zpravy;
    Druh_zpravy typ = Druh_zpravy::informace;
    QStringList nazvy_tlacitek;  // left to right; "&" marks the accelerator
    int vychozi_zruseni = 0;     // the default and cancel button
};

// Shows a message and answers the index of the button pressed. The windows
// hold one of these, so that every message of a window takes the same road
// (and the tests can answer in its place).
using Zobrazovac_zprav = std::function<int(const Zprava&)>;
// The form-of-address conversion; empty: the text stays as it is.
using Prevod_osloveni = std::function<QString(const QString&)>;

class Dialog_zpravy : public QDialog {
    Q_OBJECT
public:
    Dialog_zpravy(const Zprava& zprava, const Prevod_osloveni& osloveni, double meritko, QWidget* rodic = nullptr);

    QLabel* text() const { return m_text; }
    const QList<QPushButton*>& tlacitka() const { return m_tlacitka; }

    // Closing by the title bar or Escape answers the default-and-cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_text = nullptr;
    QList<QPushButton*> m_tlacitka;
    int m_vychozi = 0;
};

// Modal; centred on the parent.
int Zobrazit_zpravu(QWidget* rodic, const Zprava& zprava, const Prevod_osloveni& osloveni = {}, double meritko = 1.0);

// The usual Yes/No question ("Ano", "Ne"): true for Yes.
Zprava Otazka_ano_ne(const QString& nazev_okna, const QString& text, Druh_zpravy typ, int vychozi_zruseni = 1);
// One "OK" button.
Zprava Oznameni(const QString& nazev_okna, const QString& text, Druh_zpravy typ);

} // namespace zel::ui
