#pragma once
// The layout of an invoice PDF, shared by its two halves: the head and item
// table (invoice_pdf_layout.cpp) and the closing block with totals,
// recapitulation, notices, signature and QR code (invoice_pdf_totals.cpp).

#include "core/pricing.h"
#include "output/invoice_pdf.h"
#include "output/pdf_canvas.h"

namespace zel {

class Rozvrzeni_faktury {
public:
    Rozvrzeni_faktury(const Tfaktura& faktura, const Tjazyk& jazyk, const Kontext_PDF& kontext, bool dodaci_list,
                      Platno_PDF& platno);
    void Kreslit();

private:
    // Head and items.
    QString Tr(const char* klic) const;
    QString Datum(DateTime datum) const;
    QString Titulek() const;
    void Hlavicka_stranky(bool prvni);
    qreal Strany();
    qreal Kontakty(qreal W);
    qreal Data_a_platba(qreal W);
    qreal Pred_polozkami(qreal zacatek);
    void Zahlavi_tabulky(qreal y);
    void Nova_stranka_tabulky();
    // Ends the page with "continued on next page" under y and starts the next one with its title.
    void Nova_stranka(qreal y);
    void Polozky();
    void Radek(const QString& popis, const QColor& barva_popisu, const std::function<void(qreal y)>& hodnoty);
    void Radky_zaokrouhleni();
    qreal Hodnota_za_popiskem(qreal x, qreal y, const QString& popisek, const QString& hodnota, qreal sloupec,
                              const QColor& barva_hodnoty);

    // Closing block (invoice_pdf_totals.cpp).
    bool Zobrazit_soucty() const;
    // The lines of the amount to pay: one value, or with deducted advances or
    // a paying proforma the whole amount, what was paid and what is left.
    QList<QPair<QString, Money>> Radky_k_uhrade() const;
    QImage Obrazek_QR() const;  // the QR symbol the page carries; null when none
    qreal Posun_zaveru() const; // from y0 to Q
    QStringList Zaverecne_texty(QStringList* popisky) const;
    qreal Vyska_zaveru() const;
    void Zaver();
    void Soucty(qreal y0);
    void Rekapitulace_DPH(qreal y);
    void Zaverecne_texty_a_obrazky(qreal Q);
    void Paticky();

    const Tfaktura& m_f;
    const Tjazyk& m_jazyk;
    const Kontext_PDF& m_k;
    Platno_PDF& m_p;
    Rekapitulace m_r;
    std::optional<Money> m_kurz;
    QImage m_qr;
    // Flags of the document.
    bool m_platce = false;
    bool m_dodaci = false;
    bool m_ceny = false;
    bool m_mnozstvi = false;
    bool m_odpocet = false;
    bool m_prenesena = false;
    bool m_osvobozeni = false;
    bool m_jedna_mena_u_ceny = false;
    Money m_odecteno;                     // the deducted advances
    const Tfaktura* m_proforma = nullptr; // the proforma this settling invoice settles
    // Table metrics and columns (right edges; 0: column not shown).
    qreal m_vyska_zahlavi = 18;
    qreal m_mezera = 5;
    qreal m_velikost = 9;
    qreal m_sirka_popisu = 235;
    qreal m_sl_mnozstvi = 0, m_sl_cena_mj = 0, m_sl_sazba = 0, m_sl_zaklad = 0, m_sl_cena = 0;
    qreal m_y = 0;                  // where the next row starts
    bool m_prazdna_stranka = false; // no row drawn on this page yet
};

} // namespace zel
