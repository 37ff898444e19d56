#pragma once
// The item rows of the invoice page: one panel per item of the draft in a
// scrolling area under the column captions, bound to the draft's item model.
// The fields write into the model; the base and price labels show the draft's
// computed values. Keys, copying, moving, the controls a row shows and the
// suggestions of earlier items are decided by the library (item_row_keys,
// item_rows, item_suggestions); the widgets carry them out.

#include "core/model.h"
#include "editing/item_row_keys.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QTreeWidget;

namespace zel {
class Registr;
class Rozpracovany_doklad;
} // namespace zel

namespace zel::ui {

// Quantity: two decimals, 0.01 to 100000, decimal comma.
class Tpocet : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit Tpocet(QWidget* rodic = nullptr);
};

class Tjednotka : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// A one-line-high memo; what is pasted beyond the longest description is
// left out.
class Tpopis : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Tpopis(QWidget* rodic = nullptr);

protected:
    void insertFromMimeData(const QMimeData* zdroj) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// A money field: right-aligned, negatives allowed; the amount it reads,
// none when the text is no number.
class Tjednotkova_cena : public QLineEdit {
    Q_OBJECT
public:
    explicit Tjednotkova_cena(QWidget* rodic = nullptr);
    std::optional<Money> Castka() const;
    void Nastavit(Money castka);
};

class Ttyp_ceny1 : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

class TDPH : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

class Todebrat : public QToolButton {
    Q_OBJECT
public:
    explicit Todebrat(QWidget* rodic = nullptr);
};

class Tuchop : public QToolButton {
    Q_OBJECT
public:
    explicit Tuchop(QWidget* rodic = nullptr);
};

// One item row.
class Tzobrazena_polozka : public QFrame {
    Q_OBJECT
public:
    explicit Tzobrazena_polozka(QWidget* rodic);

    Tpopis* popis;
    Tpocet* pocet;
    Tjednotka* jednotka;
    Tjednotkova_cena* jednotkova_cena;
    Ttyp_ceny1* typ_ceny;
    TDPH* DPH;
    QLabel* zaklad_DPH;
    QLabel* cena;
    Tuchop* uchop;
    Todebrat* odebrat;
    int poradi = 0;

    QWidget* Pole(Pole_polozky pole) const;
    std::optional<Pole_polozky> Pole_widgetu(const QObject* w) const;
    // The panel itself (the parent of its controls).
    Tzobrazena_polozka* Odkaz_na_sebe() { return this; }
};

// The item rows of the draft with their captions and the suggestion list.
class Tzobrazene_polozky : public QWidget {
    Q_OBJECT
public:
    // The own company supplies outgoing documents that name no supplier yet.
    Tzobrazene_polozky(Rozpracovany_doklad& doklad, const Registr& registr, QWidget* rodic = nullptr);
    ~Tzobrazene_polozky() override;

    // The current own company, asked for whenever the rows need it (it
    // changes with the company).
    void Nastavit_vlastni_firmu(std::function<const Tfirma*()> firma) { m_firma = std::move(firma); }

    int pocet() const { return static_cast<int>(m_radky.size()); }
    Tzobrazena_polozka* polozka(int i) const { return m_radky.at(static_cast<std::size_t>(i)); }
    QScrollArea* oblast() const { return m_oblast; }
    QTreeWidget* naseptavac() const { return m_naseptavac; }
    const std::vector<Tpolozka>& navrhy() const { return m_navrhy; }
    QLabel* zahlavi(int sloupec) const;

    // Appends an empty row and puts the focus into its description.
    void Pridat_polozku();
    // Appends a row filled from an item (as stored).
    void Pridat_polozku(const Tpolozka& polozka);
    void Odebrat_zobrazenou_polozku(int radek);
    // Swaps the row with its neighbour at once (the keyboard).
    bool Prohodit_zobrazene_polozky(int poradi, int smer);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void postavit();
    void vytvorit_radek(int i);
    void naplnit(int i);
    void rozmistit();
    void ukazat_ovladani();
    void sloupce();
    void prevzit_navrh(int radek, int navrh);
    void skryt_navrhy();
    void hledat_navrhy();
    int radek_widgetu(const QObject* w) const;
    bool klavesa(Tzobrazena_polozka* r, Pole_polozky pole, QKeyEvent* e);
    bool tah(int radek, QEvent* e);
    void fokus(int radek, Pole_polozky pole);

    Rozpracovany_doklad& m_doklad;
    const Registr& m_registr;
    std::function<const Tfirma*()> m_firma;
    const Tfirma* vlastni_firma() const { return m_firma ? m_firma() : nullptr; }
    std::vector<Ttyp_ceny> m_nabizene_typy; // what the price-type boxes offer
    std::vector<Ttyp_ceny> nabizene_typy() const;
    QStringList m_nabizene_sazby; // what the rate boxes offer
    QWidget* m_hlavicka;
    std::vector<QLabel*> m_zahlavi;
    QScrollArea* m_oblast;
    QWidget* m_obsah;
    std::vector<Tzobrazena_polozka*> m_radky;
    bool m_s_DPH = false;
    bool m_plneni = false;
    std::vector<bool> m_neplatna_cena;
    // Suggestions.
    QTreeWidget* m_naseptavac;
    QTimer m_casovac_navrhu;
    int m_radek_navrhu = -1;
    std::vector<Tpolozka> m_navrhy;
    // A drag by the handle.
    int m_tazeny = -1;         // the row dragged, -1 when none
    std::vector<int> m_poradi; // the remembered order: rows by slot
    int m_uchop_y = 0;
};

} // namespace zel::ui
