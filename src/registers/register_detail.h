#pragma once
// The detail panel under an invoice register: the selected document's
// header, its items (or VAT lines), totals and the buttons that act on it.

#include "core/enums.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace zel {
class Registr;
class Tfaktura;
} // namespace zel

namespace zel::ui {

// The height of a table that shows `radku` rows below its header.
int Vyska_tabulky(const QTableWidget* tabulka, int radku);

class Detail_dokladu : public QWidget {
    Q_OBJECT
public:
    // The rows of items (or VAT lines) the panel shows at least: those of a
    // typical document, so that they need no scrolling.
    static constexpr int kViditelne_radky = 4;

    Detail_dokladu(const Registr& registr, Tsmer smer, QWidget* rodic = nullptr);

    // Shows a document (none: an empty panel with its buttons disabled).
    // `prilozene_PDF`: an incoming document's attached PDF exists.
    void Zobrazit(const Tfaktura* faktura, bool prilozene_PDF);

    QLabel* cislo() const { return m_cislo; }
    QLabel* typ() const { return m_typ; }
    QLabel* popis() const { return m_popis; }
    QLabel* partner() const { return m_partner; }
    QLabel* udaje() const { return m_hodnoty; }
    QTableWidget* polozky() const { return m_polozky; }
    QTableWidget* sazby() const { return m_sazby; }
    QLabel* zaklad() const { return m_zaklad; }
    QLabel* DPH() const { return m_DPH; }
    QLabel* cena() const { return m_cena; }
    QPushButton* upravit() const { return m_upravit; }
    QPushButton* pouzit_pro_novou() const { return m_pouzit; }
    QPushButton* zobrazit_PDF() const { return m_PDF; }
    QPushButton* vytisknout() const { return m_tisk; }
    QPushButton* pripojit_PDF() const { return m_pripojit; }
    QPushButton* dalsi() const { return m_dalsi; }
    QMenu* nabidka() const { return m_nabidka; }
    // The buttons: the page keeps them in view below the panel.
    QWidget* spodek() const { return m_spodek; }

signals:
    void upravit_doklad(const QString& cislo);
    void pouzit_doklad(const QString& cislo);
    void zobrazit_PDF_dokladu(const QString& cislo);
    void vytisknout_doklad(const QString& cislo);
    void pripojit_PDF_k_dokladu(const QString& cislo);
    // "Přepnout na ...": select the linked document in the register.
    void prepnout_na(const QString& cislo);

private:
    void vyplnit_polozky(const Tfaktura& f, bool s_DPH);

    const Registr& m_registr;
    Tsmer m_smer;
    QString m_cislo_dokladu;
    QLabel* m_cislo;
    QLabel* m_typ;
    QLabel* m_popis;
    QLabel* m_popisek_partnera;
    QLabel* m_partner;
    QLabel* m_popisky_IC;
    QLabel* m_hodnoty_IC;
    QLabel* m_popisky;
    QLabel* m_hodnoty;
    QLabel* m_popisky2;
    QLabel* m_hodnoty2;
    QTableWidget* m_polozky;
    QTableWidget* m_sazby;
    QLabel* m_popisek_zakladu;
    QLabel* m_zaklad;
    QLabel* m_popisek_DPH;
    QLabel* m_DPH;
    QLabel* m_cena;
    QPushButton* m_upravit;
    QPushButton* m_pouzit;
    QPushButton* m_PDF;
    QPushButton* m_tisk;
    QPushButton* m_pripojit;
    QPushButton* m_dalsi;
    QMenu* m_nabidka;
    QWidget* m_spodek;
};

} // namespace zel::ui
