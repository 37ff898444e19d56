#pragma once
// The one way the library asks and tells the user. A message is composed as
// a whole (caption, the complete text, its kind and buttons) and handed to an
// Interakce, which converts the form of address and answers with the button
// pressed. The program shows its message dialog, the tests answer from a
// script, the command line gives a fixed answer. A background worker never
// asks: it ends with the question it needs answered, and its owner asks on
// its own thread and starts the work again.

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>

namespace zel {

// The kind of a message: its icon.
enum class Druh_zpravy { varovani, chyba, informace, otazka, vlastni };

struct Zprava {
    QString nazev_okna;  // the caption; it names the operation
    QString text_zpravy; // whole sentences, in the informal form
    Druh_zpravy typ = Druh_zpravy::informace;
    QStringList nazvy_tlacitek; // left to right; "&" marks the accelerator
    int vychozi_zruseni = 0;    // the default and cancel button
};

// The usual Yes/No question ("Ano", "Ne"); answer 0 is Yes.
Zprava Otazka_ano_ne(const QString& nazev_okna, const QString& text, Druh_zpravy typ, int vychozi_zruseni = 1);
// One "OK" button.
Zprava Oznameni(const QString& nazev_okna, const QString& text, Druh_zpravy typ);

// The form-of-address conversion of composed texts.
using Prevod_osloveni = std::function<QString(const QString&)>;

class Interakce {
public:
    virtual ~Interakce() = default;

    // Shows the message, its text converted to the chosen form of address,
    // and answers the index of the button pressed.
    int Zeptat_se(const Zprava& zprava);
    // A Yes/No question: true for Yes.
    bool Ano_ne(const QString& nazev_okna, const QString& text, Druh_zpravy typ = Druh_zpravy::otazka);
    void Oznamit(const QString& nazev_okna, const QString& text, Druh_zpravy typ);

    // The form of address of every text the program composes (the informal
    // form stays as it is without a conversion).
    QString Oslovit(const QString& text) const;
    void Nastavit_osloveni(Prevod_osloveni prevod) { m_osloveni = std::move(prevod); }
    const Prevod_osloveni& Osloveni() const { return m_osloveni; }

protected:
    // Shows a message whose text is converted already.
    virtual int Ukazat(const Zprava& zprava) = 0;

private:
    Prevod_osloveni m_osloveni;
};

// Nobody to ask (the command line, a batch run): every question gets the
// answer given here (by default the default-and-cancel button), and the
// messages are kept for the caller to print.
class Pevna_odpoved : public Interakce {
public:
    // -1: the message's default-and-cancel button; else that button's index.
    explicit Pevna_odpoved(int odpoved = -1) : m_odpoved(odpoved) {}
    const QList<Zprava>& zpravy() const { return m_zpravy; }

protected:
    int Ukazat(const Zprava& zprava) override;

private:
    int m_odpoved;
    QList<Zprava> m_zpravy;
};

} // namespace zel

Q_DECLARE_METATYPE(zel::Zprava)
