#pragma once
// An invoice register page ("Odchozí faktury", "Příchozí faktury"): the
// filter bar, the table of the direction's documents through the filter,
// the summary line and the detail panel of the selected document.

#include "core/enums.h"
#include "core/navigation.h"
#include "models/register_filter.h"
#include "core/payment_rules.h"
#include "output/fonts.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTableView;

namespace zel::ui {

struct Stav_programu;
class Detail_dokladu;
struct Volba_zaplaceni;

class Stranka_registru : public QWidget {
    Q_OBJECT
public:
    Stranka_registru(Stav_programu& stav, Tsmer smer, QWidget* rodic = nullptr);
    ~Stranka_registru() override;

    Tsmer smer() const { return m_smer; }
    Model_faktur& model() const { return *m_model; }
    Filtr_faktur& proxy() const { return *m_proxy; }
    QTableView* tabulka() const { return m_tabulka; }
    Detail_dokladu* detail() const { return m_detail; }
    QLineEdit* filtr_cisla() const { return m_cislo; }
    QLineEdit* filtr_popisu() const { return m_popis; }
    QComboBox* filtr_partnera() const { return m_partner; }
    QLineEdit* castka_od() const { return m_castka_od; }
    QLineEdit* castka_do() const { return m_castka_do; }
    QDateEdit* datum(Datum_filtru ktere) const { return m_data[static_cast<std::size_t>(ktere)]; }
    QCheckBox* typ(int i) const { return m_typy[static_cast<std::size_t>(i)]; }
    QCheckBox* zaplaceno() const { return m_zaplaceno; }
    QLabel* pocet() const { return m_pocet; }
    QLabel* soucet() const { return m_soucet; }
    QLabel* soucet_zaplaceno() const { return m_soucet_zaplaceno; }
    QLabel* bez_kurzu() const { return m_bez_kurzu; }

    // The number of the selected document; empty with none.
    QString Vybrane_cislo() const;
    // Selects a document's row and brings it into view (the filter may hide it).
    bool Prepnout(const QString& cislo);
    // The filter as the bar holds it, applied now (the pause skipped).
    void Pouzit_filtr();
    // A command of the keys F6 to F12 on this page; true when it acted.
    bool Prikaz(Prikaz_stranky prikaz);
    // The summary line from the shown rows.
    void Aktualizovat_soucty();
    // The window's day roll-over: at the start (`spusteni`) the date ranges
    // take today's defaults; on a new day the ranges still at the defaults of
    // `vcera` take today's, and those the user changed stay.
    void Aktualizace_data(const QDate& vcera, const QDate& dnes, bool spusteni);

    // Rows marked for an action on several documents (the right mouse
    // button), by number.
    const QSet<QString>& oznacene() const { return m_oznacene; }
    void Oznacit(const QString& cislo, bool oznacit);
    // The "Zaplaceno" check box of a row clicked: paid in full, or unpaid
    // again; when the row is marked, every marked row alike.
    void Zaskrtnout_zaplaceno(const QString& cislo);
    // The "Zaplaceno" dialog for the selected row (or the marked rows);
    void Zaplatit_dialogem(const QString& cislo);
    // The received PDF to attach to an incoming document ("Připojit PDF");
    // empty: none chosen. The tests choose themselves.
    std::function<QString()> vybrat_PDF;
    // The menu a long press of the right button opens over a row.
    QMenu* kontextova_nabidka() const { return m_kontextova; }
    // How the dialog is asked; the tests answer it themselves.
    std::function<std::optional<Volba_zaplaceni>(const Predvyplneni_zaplaceni&, const QPoint&)> dialog_zaplaceni;

signals:
    void upravit(zel::Tsmer smer, const QString& cislo);
    void pouzit_pro_novou(zel::Tsmer smer, const QString& cislo);
    void zobrazit_PDF(zel::Tsmer smer, const QString& cislo);
    // The marked documents (or the selected one); the receiver prints them
    // and says whether it did, and the marks are then cleared.
    void vytisknout(zel::Tsmer smer, const QStringList& cisla, bool* vytisteno);

private:
    void postavit_filtry(QWidget* box);
    Filtr_registru cist_filtr() const;
    void zmena_data(Datum_filtru ktere);
    void klik_na_typ(int box);
    void vyber_zmenen();
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;
    void rozdelit();
    void rozmistit_souhrn();
    // The marked rows' numbers in the table's order; without marks, `vybrane`.
    QStringList oznacene_nebo(const QString& vybrane) const;
    void odznacit_vse();

    Stav_programu& m_stav;
    Tsmer m_smer;
    std::unique_ptr<Model_faktur> m_model;
    Filtr_faktur* m_proxy;
    QTableView* m_tabulka;
    Detail_dokladu* m_detail;
    QSplitter* m_delic = nullptr;
    bool m_rozdeleni_uzivatele = false; // the user moved the split
    std::array<QCheckBox*, 5> m_typy{};
    QLineEdit* m_cislo;
    QLineEdit* m_popis;
    QComboBox* m_partner;
    QLineEdit* m_castka_od;
    QLineEdit* m_castka_do;
    std::array<QDateEdit*, 6> m_data{};
    QCheckBox* m_zaplaceno;
    Filtr_zaplaceni m_stav_zaplaceni = Filtr_zaplaceni::vse;
    QWidget* m_radek_souhrnu;
    QMenu* m_kontextova = nullptr;
    QLabel* m_pocet;
    QLabel* m_soucet;
    QLabel* m_soucet_zaplaceno;
    QLabel* m_bez_kurzu;
    QSet<QString> m_oznacene;
    bool m_tah_oznacuje = false; // a drag with the right button marks (else unmarks)
    int m_tah_radek = -1;        // the row the drag is over
    Pisma_dokladu m_pisma;
    QTimer m_pauza;        // typing in a text field
    QTimer m_pauza_castky; // amount "to": 2 s
    QTimer m_dlouhy_stisk; // the right button held: the context menu
    QPoint m_misto_stisku;
    QString m_cislo_stisku;
    bool m_plneni = false;
};

} // namespace zel::ui
