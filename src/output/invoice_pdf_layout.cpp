// The head of an invoice PDF (title, parties, contacts, dates, payment) and
// its item table with page breaks. A row that does not fit moves to the next
// page whole; a row taller than a whole page is split between its lines, so
// no line of a description is ever lost.

#include "output/invoice_pdf_layout.h"

#include "core/derived_documents.h"
#include "core/format.h"
#include "core/registry.h"
#include "output/qr_payload.h"

#include <QFile>

namespace zel {

namespace {
constexpr qreal kStred = 268; // the customer's column
constexpr qreal kSirka_strany = 267;
} // namespace

Rozvrzeni_faktury::Rozvrzeni_faktury(const Tfaktura& f, const Tjazyk& jazyk, const Kontext_PDF& k, bool dodaci,
                                     Platno_PDF& p)
    : m_f(f), m_jazyk(jazyk), m_k(k), m_p(p), m_r(Rekapitulace_dokladu(f, k.registr, Ucel_rekapitulace::pdf))
{
    m_platce = Je_dodavatel_platce(f, k.registr);
    m_dodaci = dodaci;
    m_ceny = !dodaci || k.nastaveni.zobrazit_ceny_na_dodacim_listu;
    // Quantities are shown when the settings ask for them, on every delivery note, or as soon as
    // any item has a unit or a decimalScaled count above Quantity::kDecimalScale.
    m_mnozstvi = k.nastaveni.vzdy_zobrazit_mnozstvi || dodaci;
    for (const auto& item : f.polozky) {
        if (item.pocet.decimalScaled() > Quantity::kDecimalScale || !item.jednotka.isEmpty())
            m_mnozstvi = true;
        if (item.typ_ceny == Ttyp_ceny::jen_zaklad)
            m_prenesena = true;
        if (item.DPH.isZero() && f.dodavatel.zeme != f.odberatel.zeme)
            m_osvobozeni = true;
    }
    // Delivery notes neither deduct advances nor name the proforma.
    m_odpocet = !dodaci && Odecita_zalohy(f, k.registr);
    m_proforma = dodaci ? nullptr : Proforma_vyuctovaci_faktury(k.registr, f);
    // A single-item document of a non-payer with no rounding carries the currency beside its one
    // price.
    m_jedna_mena_u_ceny = !m_platce && f.polozky.size() == 1 && m_r.zaokrouhleni.isZero();
    m_kurz = Kurz_dokladu(f, k);
    m_qr = Obrazek_QR();

    // A payer's table has more columns, so it uses a taller header, tighter row gaps and a smaller
    // font.
    if (m_platce) {
        m_vyska_zahlavi = 15;
        m_mezera = 3;
        m_velikost = 7;
    }
    // The m_sl_* values are the right edges of right-aligned columns; 0 leaves a column out, and
    // Zahlavi_tabulky and Polozky test for that. For a payer with prices and quantities the edges
    // are 275, 350, 385, 460 and 535; without quantities the description widens from 200 to 310.
    if (!m_ceny && m_platce) {
        m_sirka_popisu = 460;
        m_sl_mnozstvi = 535;
    } else if (!m_ceny) {
        // A non-payer's delivery note without prices keeps the non-payer's columns.
        m_sirka_popisu = 235;
        m_sl_mnozstvi = 335;
    } else if (m_platce) {
        m_sirka_popisu = m_mnozstvi ? 200 : 310;
        m_sl_mnozstvi = m_mnozstvi ? 275 : 0;
        m_sl_cena_mj = m_mnozstvi ? 350 : 0;
        m_sl_sazba = 385;
        m_sl_zaklad = 460;
        m_sl_cena = 535;
    } else {
        m_sirka_popisu = 235;
        m_sl_mnozstvi = m_mnozstvi ? 335 : 0;
        m_sl_cena_mj = m_mnozstvi ? 435 : 0;
        m_sl_cena = 535;
    }
}

QString Rozvrzeni_faktury::Tr(const char* klic) const
{
    return m_jazyk.Preklad(QString::fromUtf8(klic));
}

QString Rozvrzeni_faktury::Datum(DateTime datum) const
{
    if (datum.isEmpty())
        return {};
    // Without a language-specific date format the core's general date text is used.
    return !m_jazyk.format_data.isEmpty() ? Datum_dokladu(datum, m_jazyk) : Datum_na_text(datum);
}

QString Rozvrzeni_faktury::Titulek() const
{
    if (m_dodaci)
        return Tr("delivery note");
    // A payer's standard invoice and its cancellation share one title, so the cancellation case
    // below is reached only for a non-payer.
    if (m_platce && (m_f.typ == Ttyp_dokladu::bezna || m_f.typ == Ttyp_dokladu::storno))
        return Tr("standard invoice VAT payer");
    switch (m_f.typ) {
    case Ttyp_dokladu::proforma:
        return Tr("proforma");
    case Ttyp_dokladu::storno:
        return Tr("cancellation");
    case Ttyp_dokladu::zalohova:
        return Tr("down payment");
    case Ttyp_dokladu::opravny_doklad:
        return Tr("correction of invoice");
    default:
        return Tr("standard invoice");
    }
}

void Rozvrzeni_faktury::Hlavicka_stranky(bool prvni)
{
    const QFont title = m_p.Zvyraznene(16);
    m_p.Text_vpravo(kSirka_obsahu, 0, Titulek(), title, barva::cerna);
    // Only the first page of a delivery note prefixes the number with the caption that ties it to
    // the invoice; continuation pages show the bare number.
    const QString number = prvni && m_dodaci ? Tr("to the invoice") + u' ' + m_f.cislo : m_f.cislo;
    m_p.Text_vpravo(kSirka_obsahu, 30, number, title, barva::cerna);
    if (prvni && !m_f.cislo_objednavky.isEmpty())
        m_p.Text_vpravo(kSirka_obsahu, 60, Tr("order number") + QStringLiteral(": ") + m_f.cislo_objednavky,
                        m_p.Bezne(9), barva::cerna);
}

qreal Rozvrzeni_faktury::Hodnota_za_popiskem(qreal x, qreal y, const QString& popisek, const QString& hodnota,
                                             qreal sloupec, const QColor& barva_hodnoty)
{
    const QFont font = m_p.Bezne(9);
    m_p.Text(x, y, popisek + u':', font, barva::seda);
    m_p.Text(x + sloupec, y, hodnota, font, barva_hodnoty);
    // The y passed in is returned unchanged, so callers can fold the drawn line's top into a
    // running maximum.
    return y;
}

qreal Rozvrzeni_faktury::Strany()
{
    const QFont caption = m_p.Bezne(11);
    const QFont name = m_p.Zvyraznene(9);
    const QFont regular = m_p.Bezne(9);
    m_p.Text(0, 85, Tr("supplier"), caption, barva::seda);
    m_p.Text(kStred, 85, Tr("customer"), caption, barva::seda);

    // Addresses include the country only when the two parties are in different countries.
    const bool countries = m_f.dodavatel.zeme != m_f.odberatel.zeme;
    qreal last = 0;
    for (int side = 0; side < 2; ++side) {
        const Tfirma& firma = side == 0 ? m_f.dodavatel : m_f.odberatel;
        const qreal x = side == 0 ? 0 : kStred;
        qreal y = 105 + m_p.Zalomeny_text(x, 105, kSirka_strany, firma.nazev, name, barva::cerna);
        y += m_p.Zalomeny_text(x, y, kSirka_strany, Adresa_firmy(firma, countries, m_f.jazyk, m_k.registr), regular,
                               barva::cerna);
        // Identifier lines: caption, value; a line without value is a plain caption.
        QList<QPair<QString, QString>> lines;
        // The supplier always lists the company ID, and a payer's supplier also the tax ID and a
        // plain VAT payer caption; the customer lists only identifiers it has.
        if (side == 0) {
            lines.append({Tr("company ID"), firma.IC});
            if (m_platce) {
                lines.append({Tr("tax ID"), firma.DIC});
                lines.append({Tr("VAT payer"), QString()});
            }
        } else {
            if (!firma.IC.isEmpty())
                lines.append({Tr("company ID"), firma.IC});
            if (!firma.DIC.isEmpty())
                lines.append({Tr("tax ID"), firma.DIC});
        }
        // The value column starts after the widest caption that has a value, so the values of both
        // lines line up.
        qreal column = 0;
        for (const auto& [c, v] : lines)
            if (!v.isNull())
                column = std::max(column, m_p.Sirka(c + QStringLiteral(": "), regular));
        qreal lineY = y + 10;
        qreal lastLine = y - 15; // a party without identifier lines ends 15 above its address's end
        for (const auto& [c, v] : lines) {
            if (v.isNull())
                m_p.Text(x, lineY, c, regular, barva::seda);
            else
                Hodnota_za_popiskem(x, lineY, c, v, column, barva::seda);
            lastLine = lineY;
            lineY += 15;
        }
        // The result is the top of the lowest identifier line on either side. With a one-line name
        // and a two-line address ending at y = 150, a customer with only a company ID yields 160.
        last = std::max(last, lastLine);
    }
    return last;
}

qreal Rozvrzeni_faktury::Kontakty(qreal W)
{
    const Nastaveni_dokladu& s = m_k.nastaveni;
    const QFont regular = m_p.Bezne(9);
    // The e-mail caption always counts for the value column, the phone's only with a phone.
    qreal column = m_p.Sirka(Tr("email") + QStringLiteral(": "), regular);
    if (!s.telefon.isEmpty())
        column = std::max(column, m_p.Sirka(Tr("phone") + QStringLiteral(": "), regular));
    W += 25;
    if (!s.email.isEmpty()) {
        Hodnota_za_popiskem(0, W, Tr("email"), s.email, column, barva::cerna);
        // The 25 step leaves a wider gap after the last contact line; between e-mail and phone it
        // is only 15.
        W += s.telefon.isEmpty() ? 25 : 15;
    }
    if (!s.telefon.isEmpty()) {
        Hodnota_za_popiskem(0, W, Tr("phone"), s.telefon, column, barva::cerna);
        W += 25;
    }
    return W;
}

qreal Rozvrzeni_faktury::Data_a_platba(qreal W)
{
    const QFont regular = m_p.Bezne(9);
    // Dates.
    QList<std::tuple<QString, QString, QColor, qreal>> dates;
    dates.append({Tr("invoice date"), Datum(m_f.datum_vystaveni), barva::seda, W + 5});
    if (m_platce)
        dates.append({Tr("time of supply"), Datum(m_f.DUZP), barva::seda, W + 20});
    if (!m_dodaci)
        dates.append({Tr("due date"), Datum(m_f.datum_splatnosti), barva::cerna, m_platce ? W + 35 : W + 20});
    qreal column = 0;
    // The caption column is sized over only the dates actually drawn.
    for (const auto& d : dates)
        column = std::max(column, m_p.Sirka(std::get<0>(d) + QStringLiteral(": "), regular));
    qreal E = W;
    for (const auto& [caption, value, colour, y] : dates)
        E = std::max(E, Hodnota_za_popiskem(0, y, caption, value, column, colour));
    if (m_dodaci)
        return E;

    // Payment.
    const bool cash = m_f.forma_uhrady == Tforma_uhrady::hotovost;
    const bool transfer = m_f.forma_uhrady == Tforma_uhrady::bankovni_prevod;
    const bool foreign = m_f.mena && m_f.mena->kod != QLatin1String("CZK");
    const bool ibanLines =
        transfer && (!m_f.BIC.isEmpty() || (foreign && m_k.nastaveni.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene));
    // Every non-cash method counts the account and symbol captions for the column width, though
    // only a bank transfer draws them below.
    QStringList captions{Tr("form of payment")};
    if (!cash)
        captions << Tr("account number") << Tr("variable symbol");
    if (!cash && !m_f.KS.isEmpty())
        captions << Tr("constant symbol");
    qreal pay = 0;
    for (const QString& c : captions)
        pay = std::max(pay, m_p.Sirka(c + QStringLiteral(": "), regular));
    E = std::max(E, Hodnota_za_popiskem(kStred, W + 5, Tr("form of payment"),
                                        Tr(m_f.forma_uhrady.Nazev().toUtf8().constData()), pay, barva::seda));
    if (!transfer)
        return E;
    qreal y = W + 20;
    Hodnota_za_popiskem(kStred, y, Tr("account number"), m_f.BAN + u'/' + m_f.BC, pay, barva::cerna);
    if (ibanLines) {
        // The country comes from a BIC's fifth and sixth characters, its country code in the
        // standard BIC layout; without a BIC it is the supplier country's code in the document's
        // language, then in Czech.
        QString country = !m_f.BIC.isEmpty() ? m_f.BIC.mid(4, 2) : m_k.registr.Kod_zeme(m_f.jazyk, m_f.dodavatel.zeme);
        if (country.isEmpty())
            country = m_k.registr.Kod_zeme(QStringLiteral("cs"), m_f.dodavatel.zeme);
        const Tbanka* bank = Banka_dle_kodu(m_f.BC, country, m_k.registr);
        // A BIC known for the bank by its code and country wins over the one stored on the
        // document.
        const QString bic = bank && !bank->BIC.isEmpty() ? bank->BIC : m_f.BIC;
        // Each `y += 15` steps before drawing, so without IBAN lines a transfer puts the account
        // at W + 20, the variable symbol at W + 35 and a constant symbol at W + 50.
        Hodnota_za_popiskem(kStred, y += 15, QStringLiteral("IBAN"), IBAN_faktury(m_f, m_k.registr), pay, barva::cerna);
        Hodnota_za_popiskem(kStred, y += 15, QStringLiteral("BIC"), bic, pay, barva::cerna);
    }
    Hodnota_za_popiskem(kStred, y += 15, Tr("variable symbol"), m_f.VS, pay, barva::cerna);
    if (!m_f.KS.isEmpty())
        Hodnota_za_popiskem(kStred, y += 15, Tr("constant symbol"), m_f.KS, pay, barva::cerna);
    // The last drawn line's top is returned, as in the other head sections.
    return std::max(E, y);
}

qreal Rozvrzeni_faktury::Pred_polozkami(qreal zacatek)
{
    if (m_dodaci)
        return zacatek;
    const QFont regular = m_p.Bezne(9);
    // The bank's name is printed only for a bank transfer with a BIC between parties in different
    // countries, with 40 points of space below.
    if (m_f.dodavatel.zeme != m_f.odberatel.zeme && m_f.forma_uhrady == Tforma_uhrady::bankovni_prevod
        && !m_f.BIC.isEmpty()) {
        const QString country = m_f.BIC.mid(4, 2);
        const Tbanka* bank = Banka_dle_kodu(m_f.BC, country, m_k.registr);
        const QString name = bank ? bank->nazev_banky : QString();
        const qreal top = zacatek + 5;
        zacatek = top
                  + m_p.Zalomeny_text(0, top, kSirka_obsahu, Tr("bank name") + QStringLiteral(": ") + name, regular,
                                      barva::cerna)
                  + 40;
    }
    if (!m_f.poznamka_pred_polozkami.trimmed().isEmpty()) {
        // Line by line, so that a note longer than the page continues on the next one.
        const qreal h = m_p.Vyska_radku(regular);
        qreal y = zacatek + 5;
        for (const QString& line : m_p.Zalomit(m_f.poznamka_pred_polozkami, regular, kSirka_obsahu)) {
            // A line that would cross kKonec_polozek continues on a new page at y = 70, below the
            // repeated page header.
            if (y + h > kKonec_polozek) {
                Nova_stranka(y);
                y = 70;
            }
            m_p.Text(0, y, line, regular, barva::cerna);
            y += h;
        }
        zacatek = y + 15;
    }
    return zacatek;
}

void Rozvrzeni_faktury::Zahlavi_tabulky(qreal y)
{
    const QFont font = m_p.Bezne(m_velikost);
    if (m_sl_mnozstvi > 0)
        m_p.Text_vpravo(m_sl_mnozstvi, y, Tr("quantity"), font, barva::cerna);
    if (m_sl_cena_mj > 0)
        m_p.Text_vpravo(m_sl_cena_mj, y, Tr("unit price"), font, barva::cerna);
    if (m_sl_sazba > 0)
        m_p.Text_vpravo(m_sl_sazba, y, Tr("VAT") + QStringLiteral(" %"), font, barva::cerna);
    if (m_sl_zaklad > 0)
        m_p.Text_vpravo(m_sl_zaklad, y, Tr("VAT base"), font, barva::cerna);
    if (m_sl_cena > 0)
        m_p.Text_vpravo(m_sl_cena, y, Tr("price"), font, barva::cerna);
    // The rule under the captions is at y + m_vyska_zahlavi, and rows start 5 below it.
    m_p.Cara(0, y + m_vyska_zahlavi, kSirka_obsahu, y + m_vyska_zahlavi, barva::stribrna);
    m_y = y + m_vyska_zahlavi + 5;
    // A freshly headed page is marked empty so that its first row is drawn there even when taller
    // than the space left; otherwise a row taller than a page would open blank pages without end.
    m_prazdna_stranka = true;
}

void Rozvrzeni_faktury::Nova_stranka_tabulky()
{
    Nova_stranka(m_y);
    // The table header is repeated at 70, which also resets m_y and the empty-page mark.
    Zahlavi_tabulky(70);
}

void Rozvrzeni_faktury::Nova_stranka(qreal y)
{
    m_p.Text_vpravo(kSirka_obsahu, y + (m_platce ? 5 : 6), Tr("continued on next page"), m_p.Zvyraznene(9),
                    barva::cerna);
    m_p.Nova_stranka();
    // Continuation pages get the title and number only, without the delivery-note prefix and the
    // order number.
    Hlavicka_stranky(false);
}

void Rozvrzeni_faktury::Radek(const QString& popis, const QColor& barva_popisu,
                              const std::function<void(qreal y)>& hodnoty)
{
    const QFont font = m_p.Bezne(m_velikost);
    const qreal h = m_p.Vyska_radku(font);
    const QStringList lines = m_p.Zalomit(popis, font, m_sirka_popisu);
    // A row is as tall as its wrapped description plus the gap; an empty description still takes
    // one line. With h = 10 and m_mezera = 3, a three-line description needs 33.
    const qreal rowHeight = std::max<qreal>(1, lines.size()) * h + m_mezera;
    if (m_y + rowHeight > kKonec_polozek && !m_prazdna_stranka)
        Nova_stranka_tabulky();
    // The values are drawn at the row's top before any split, so they stay on the page where the
    // row starts.
    hodnoty(m_y);
    const qreal top = m_y;
    bool split = false;
    qreal y = m_y;
    for (const QString& line : lines) {
        if (y + h > kKonec_polozek) { // a row taller than a page
            m_y = y;
            Nova_stranka_tabulky();
            y = m_y;
            split = true;
        }
        m_p.Text(0, y, line, font, barva_popisu);
        y += h;
    }
    // A split row ends below its last line on the last page; an unsplit one takes its full
    // computed height even if it has fewer lines than that.
    m_y = split ? y + m_mezera : top + rowHeight;
    m_prazdna_stranka = false;
}

void Rozvrzeni_faktury::Polozky()
{
    const QFont font = m_p.Bezne(m_velikost);
    for (const Tpolozka& item : m_f.polozky) {
        const bool deduction = item.typ_polozky == Ttyp_polozky::odpocet;
        // The row as the invoice page states it. A payer's unit price column
        // holds prices without VAT only: an item entered with VAT shows its
        // net unit price.
        const Castky_radku row = Castky_radku_polozky(item, m_platce);
        // A row without a separate base shows its price in the base column.
        const Money base = row.zaklad.value_or(row.cena);
        const Money price = row.cena;
        const Money unitPrice = m_platce ? Cista_cena_polozky(item) : item.cena;
        // Deduction rows add their absolute price to m_odecteno whatever the sign of the price.
        if (deduction)
            m_odecteno += price.units() < 0 ? -price : price;
        Radek(item.popis, deduction ? barva::seda : barva::cerna, [&](qreal y) {
            if (m_sl_mnozstvi > 0) {
                QString q = Cislo_na_prosty_text(item.pocet);
                if (!item.jednotka.isEmpty())
                    q += u' ' + item.jednotka;
                m_p.Text_vpravo(m_sl_mnozstvi, y, q, font, m_dodaci ? barva::cerna : barva::seda);
            }
            if (m_sl_cena_mj > 0)
                m_p.Text_vpravo(m_sl_cena_mj, y, Castka_na_text(unitPrice, m_f.mena), font, barva::seda);
            if (m_sl_sazba > 0)
                m_p.Text_vpravo(m_sl_sazba, y, Castka_na_prosty_text(item.DPH), font, barva::seda);
            if (m_sl_zaklad > 0)
                m_p.Text_vpravo(m_sl_zaklad, y, Castka_na_text(base, m_f.mena), font, barva::seda);
            if (m_sl_cena > 0) {
                const QString text =
                    m_jedna_mena_u_ceny ? Castka_s_menou_na_text(price, m_f.mena) : Castka_na_text(price, m_f.mena);
                m_p.Text_vpravo(m_sl_cena, y, text, font, deduction ? barva::seda : barva::cerna);
            }
        });
    }
}

void Rozvrzeni_faktury::Radky_zaokrouhleni()
{
    if (m_dodaci || m_r.zaokrouhleni.isZero())
        return;
    const QFont font = m_p.Bezne(m_velikost);
    // Without per-rate corrections, or for a non-payer, the rounding is one row with its amount at
    // the content's right edge.
    if (!m_platce || m_r.korekce.empty()) {
        Radek(Tr("rounding"), barva::seda, [&](qreal y) {
            m_p.Text_vpravo(kSirka_obsahu, y, Castka_na_text(m_r.zaokrouhleni, m_f.mena), font, barva::seda);
        });
        return;
    }
    for (const Skupina_sazby& k : m_r.korekce) {
        Radek(Tr("rounding"), barva::seda, [&](qreal y) {
            // The positions 385, 460 and 535 match the payer's rate, base and price columns, so
            // each rate group's correction lines up with the items.
            m_p.Text_vpravo(385, y, Castka_na_prosty_text(k.procenta), font, barva::seda);
            m_p.Text_vpravo(460, y, Castka_na_text(k.castky.zaklad, m_f.mena), font, barva::seda);
            m_p.Text_vpravo(535, y, Castka_na_text(k.castky.cena, m_f.mena), font, barva::seda);
        });
    }
}

void Rozvrzeni_faktury::Kreslit()
{
    // The head sections run top-down, each starting from the y the previous one returned: the
    // parties, the contacts below them, then dates and payment, then the table 25 below those.
    Hlavicka_stranky(true);
    // The logo heads the first page, left of the title.
    const QImage logo = Nacist_obrazek(m_k.nastaveni.logo);
    if (!logo.isNull()) {
        // The logo is sized by Velikost_obrazku against a height of 75 and the customer column's
        // x, and is placed with its bottom edge at y = 75.
        const QSizeF size = Velikost_obrazku(logo.size(), 75, kStred);
        m_p.Obrazek(QRectF(0, 75 - size.height(), size.width(), size.height()), logo);
    }
    qreal W = Strany();
    W = Kontakty(W);
    const qreal E = Data_a_platba(W);
    const qreal start = Pred_polozkami(E + 25);
    Zahlavi_tabulky(start);
    Polozky();
    Radky_zaokrouhleni();
    Zaver();
    Paticky();
}

QByteArray Vykreslit_PDF_faktury(const Tfaktura& faktura, const Tjazyk& jazyk, const Kontext_PDF& kontext,
                                 bool dodaci_list)
{
    // Each call builds its own canvas and layout, and the context is only read, so separate
    // renders share no drawing state.
    Platno_PDF platno(kontext.pisma, kontext.nastaveni, faktura.cislo);
    Rozvrzeni_faktury(faktura, jazyk, kontext, dodaci_list, platno).Kreslit();
    return platno.Vytvorit();
}

QByteArray Vykreslit_PDF_faktury(const Tfaktura& faktura, const Kontext_PDF& kontext, bool dodaci_list)
{
    // A document whose language the register does not know is drawn with a default-constructed
    // language.
    static const Tjazyk bez_jazyka;
    const Tjazyk* jazyk = kontext.registr.Jazyk_dokladu(faktura.jazyk);
    return Vykreslit_PDF_faktury(faktura, jazyk ? *jazyk : bez_jazyka, kontext, dodaci_list);
}

Result<QString> Vytvorit_PDF(const Kontext_PDF& kontext, const QString& cislo, bool prepsat, bool hromadne,
                             bool dodaci_list)
{
    const Tfaktura* faktura = kontext.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    if (!faktura)
        return fail(QStringLiteral("Doklad číslo %1 nebyl nalezen.").arg(cislo));
    const QString path = Cesta_PDF_faktury(kontext.slozka_firmy, cislo, dodaci_list);
    // An existing file is returned as it is, without rendering, unless overwriting is asked for.
    if (!prepsat && QFile::exists(path))
        return path;
    return Ulozit_PDF_dokladu(kontext, path, Vykreslit_PDF_faktury(*faktura, kontext, dodaci_list),
                              hromadne ? cislo : QString());
}

} // namespace zel
