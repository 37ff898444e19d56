#pragma once
// "Logo a podpis": the logo and the signature printed on documents, each
// with its path field, "Vybrat", "Odebrat" and the image as documents show
// it (within 415 × 105 pixels).

#include "app/app_context.h"
#include "app/settings_actions.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zel::ui {

class Sekce_obrazky : public QWidget {
    Q_OBJECT
public:
    Sekce_obrazky(Kontext_aplikace& app, QWidget* rodic = nullptr);

    // Shows the current company's images (enabled only with a company).
    void Zobrazit();

    // The picture dialog of "Vybrat"; the tests answer it.
    std::function<QString(Obrazek_firmy obrazek)> vybrat_soubor;
    std::function<DateTime()> ted = [] { return DateTime::fromQDateTime(QDateTime::currentDateTime()); };

    QLineEdit* cesta(Obrazek_firmy o) const { return m_prvky[index(o)].cesta; }
    QPushButton* vybrat(Obrazek_firmy o) const { return m_prvky[index(o)].vybrat; }
    QPushButton* odebrat(Obrazek_firmy o) const { return m_prvky[index(o)].odebrat; }
    QLabel* obrazek(Obrazek_firmy o) const { return m_prvky[index(o)].obrazek; }

private:
    struct Prvky {
        QLineEdit* cesta = nullptr;
        QPushButton* vybrat = nullptr;
        QPushButton* odebrat = nullptr;
        QLabel* obrazek = nullptr;
    };
    static int index(Obrazek_firmy o) { return o == Obrazek_firmy::logo ? 0 : 1; }
    // Loads the image from the path (empty: the company's own file).
    void Nacist(Obrazek_firmy o, const QString& cesta, bool hlasit);
    void Skryt(Obrazek_firmy o);

    Kontext_aplikace& m_app;
    QWidget* m_obsah = nullptr;
    Prvky m_prvky[2];
};

} // namespace zel::ui
