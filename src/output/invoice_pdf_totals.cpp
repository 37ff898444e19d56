// The closing block of an invoice PDF: the amount to pay (with deducted
// advances), the VAT recapitulation with its line in crowns for a foreign
// currency, the closing notices, the signature and the QR payment code, and
// the footer of every page. The block is measured before it is drawn: when it
// does not fit under the last row, it moves to a new page with the table header.

#include "output/invoice_pdf_layout.h"

#include "core/derived_documents.h"
#include "core/format.h"
#include "core/payment_rules.h"
#include "core/registry.h"
#include "output/qr_image.h"
#include "output/qr_payload.h"

namespace zel {

namespace {
// Height reserved for the QR picture when the block is measured (Vyska_zaveru) and again when the
// pictures are placed (Zaverecne_texty_a_obrazky). Both must use the same value, or a block
// measured to fit could still break. The frame runs from Q+5 to Q+119 and the white label box
// below it starts at Q+107 or lower.
constexpr qreal kVyska_QR = 127; // frame and label under the code
// Height of the signature box: Velikost_obrazku scales the picture down into it, at most 300 wide,
// and it stands for the signature in the same two places as kVyska_QR.
constexpr qreal kVyska_podpisu = 75;
// Compared by exact string equality with the customer's country. The QR code is only printed for
// this country, and the foreign payment-symbols notice is skipped for it.
const char* const kCeska_republika = "Česká republika";
} // namespace

// Gives no rate when the document has no currency, is in CZK, or the context has no rate lookup.
// Otherwise the lookup is asked for the day given by Den_kurzu_dokladu. A present rate adds the
// line in crowns to the VAT recapitulation and 15 points to Posun_zaveru.
std::optional<Money> Kurz_dokladu(const Tfaktura& f, const Kontext_PDF& k)
{
    if (!f.mena || f.mena->kod == QLatin1String("CZK") || !k.kurz)
        return std::nullopt;
    return k.kurz(f.mena->kod, Den_kurzu_dokladu(f));
}

QR_platba QR_platba_dokladu(const Tfaktura& f, const Kontext_PDF& k)
{
    const Money toPay = Castka_k_uhrade(f, k.registr);
    // A document paid in full asks for no payment: paid itself, or by the
    // proforma it settles.
    bool paid = Zaplacena_v_plne_vysi(f.zaplacena, f.zaplacena_castka, toPay);
    if (const Tfaktura* proforma = Proforma_vyuctovaci_faktury(k.registr, f))
        paid = paid || Zaplacena_v_plne_vysi(proforma->zaplacena, proforma->zaplacena_castka, toPay);
    // Only a paid, non-zero amount is answered here; a zero amount goes on to QR_platba_faktury
    // like an unpaid one.
    if (paid && !toPay.isZero()) {
        // The refusal carries only its reason; Obrazek_QR looks at `platna` to decide whether to
        // draw anything.
        QR_platba none;
        none.duvod = QStringLiteral("Doklad je zaplacen.");
        return none;
    }
    return QR_platba_faktury(f, k.registr, toPay, Kurz_dokladu(f, k), k.sazby_DPH_QR);
}

// m_r.celkem is already net of the deducted advances, so the whole amount is T + m_odecteno.
// Example: celkem 1000 with 300 deducted gives "total to pay" 1300, "paid in advance" 300 and
// "left to pay" 1000. With no advances and no paid proforma there is a single line with an empty
// caption. Soucty draws these lines, and Posun_zaveru reserves one spacing for each line beyond
// the first.
QList<QPair<QString, Money>> Rozvrzeni_faktury::Radky_k_uhrade() const
{
    const Money T = m_r.celkem;
    // A settled proforma counts only once it is marked paid; an unpaid one leaves the single-line
    // form.
    const bool byProforma = m_proforma && m_proforma->zaplacena.Je_zaplacena();
    QList<QPair<QString, Money>> lines;
    if (!m_odpocet && !byProforma) {
        lines.append({QString(), T});
        return lines;
    }
    lines.append({Tr("total to pay"), T + m_odecteno});
    if (m_odpocet)
        lines.append({Tr("paid in advance"), m_odecteno});
    if (byProforma) {
        const Money paid = m_proforma->zaplacena_castka;
        lines.append({Tr("paid by proforma invoice") + u' ' + m_proforma->cislo, paid});
        // What is left is computed from the proforma's payment state and its paid amount against
        // T, not by plain subtraction here.
        lines.append({Tr("left to pay"), Zbyva_zaplatit(m_proforma->zaplacena, paid, T)});
    } else {
        lines.append({Tr("left to pay"), T});
    }
    return lines;
}

// Delivery notes never show sums. A non-payer of VAT shows them only with more than one item or a
// non-zero rounding; a VAT payer always does.
bool Rozvrzeni_faktury::Zobrazit_soucty() const
{
    return !m_dodaci && (m_platce || m_f.polozky.size() > 1 || !m_r.zaokrouhleni.isZero());
}

// Returns a null image for delivery notes, when the QR option is off, or when the customer's
// country is not exactly kCeska_republika.
QImage Rozvrzeni_faktury::Obrazek_QR() const
{
    if (m_dodaci || !m_k.nastaveni.zobrazit_QR_kod || m_f.odberatel.zeme != QString::fromUtf8(kCeska_republika))
        return {};
    // A payload the bank would refuse (no account, nothing to pay) is not printed.
    const QR_platba payment = QR_platba_dokladu(m_f, m_k);
    return payment.platna ? QR_obrazek(payment.data) : QImage();
}

// The distance from y0 to the top of the closing texts, mirroring Soucty and Rekapitulace_DPH;
// change them together. Example: a payer with three to-pay lines, two rate groups and a foreign
// rate gives 2·20 + (30 + 2·15) + 15 + 15 + 27 = 157. It is counted even when Zobrazit_soucty is
// false, because Zaver always starts the texts at y0 plus this offset.
qreal Rozvrzeni_faktury::Posun_zaveru() const
{
    qreal q = 0;
    if (m_dodaci)
        return m_platce ? 27 : 43;
    q += static_cast<qreal>(Radky_k_uhrade().size() - 1) * (m_platce ? 20 : 26);
    if (m_platce && !m_r.celkem.isZero()) {
        q += 30 + 15 * static_cast<qreal>(m_r.skupiny.size());
        if (m_r.skupiny.size() > 1)
            q += 15;
        if (m_kurz)
            q += 15;
    }
    return q + (m_platce ? 27 : 43);
}

// The closing texts in their order; for a text with a caption beside it the
// caption is in `popisky` at the same index (else empty).
QStringList Rozvrzeni_faktury::Zaverecne_texty(QStringList* popisky) const
{
    QStringList texts;
    // Appends to both lists together so a text and its caption always share one index; `popisky`
    // must not be null.
    auto add = [&](const QString& caption, const QString& text) {
        texts.append(text);
        popisky->append(caption);
    };
    // A delivery note has no closing texts.
    if (m_dodaci)
        return texts;
    // The kind of document is told by its dynamic type: a cancelling document names the invoice it
    // cancels.
    if (const auto* storno = dynamic_cast<const Tstorno*>(&m_f))
        add({}, Tr("cancelled invoice ID") + QStringLiteral(": ") + storno->storno);
    if (const auto* oprava = dynamic_cast<const Topravny*>(&m_f)) {
        add({}, Tr("corrected invoice ID") + QStringLiteral(": ") + oprava->oprava);
        if (!oprava->duvod_opravy.isEmpty())
            add(Tr("reason for correction") + QStringLiteral(": "), oprava->duvod_opravy);
    }
    if (m_osvobozeni)
        add({}, Tr("tax exemption"));
    if (m_prenesena)
        add({}, Tr("reverse charge procedure"));
    const QString customer = m_f.odberatel.zeme;
    // The notice about payment symbols is added only for a document not in Czech, to a customer
    // outside the Czech and Slovak Republic, paid by bank transfer.
    if (m_f.jazyk != QLatin1String("cs") && customer != QString::fromUtf8(kCeska_republika)
        && customer != QStringLiteral("Slovenská republika") && m_f.forma_uhrady == Tforma_uhrady::bankovni_prevod) {
        QString notice = Tr("symbols info");
        // The "%s" placeholder is filled only when a constant symbol is set; otherwise it is
        // removed.
        notice.replace(QStringLiteral("%s"), m_f.KS.isEmpty() ? QString() : QStringLiteral(" or constant"));
        add({}, notice);
    }
    // The test trims the note, but the note is printed untrimmed.
    if (!m_f.poznamka_na_konci.trimmed().isEmpty())
        add({}, m_f.poznamka_na_konci);
    return texts;
}

// Measures what Zaverecne_texty_a_obrazky draws, with the same 9-point font: a number line takes a
// fixed 30, and any other text its wrapped lines plus 15, wrapped in the width left beside its
// caption. The picture row is the taller of the QR and signature boxes. Example: two wrapped lines
// of height h add 2h + 15.
qreal Rozvrzeni_faktury::Vyska_zaveru() const
{
    const QFont font = m_p.Bezne(9);
    qreal h = Posun_zaveru();
    QStringList captions;
    const QStringList texts = Zaverecne_texty(&captions);
    for (int i = 0; i < texts.size(); ++i) {
        const bool numberLine =
            texts[i].startsWith(Tr("cancelled invoice ID")) || texts[i].startsWith(Tr("corrected invoice ID"));
        const qreal caption = captions[i].isEmpty() ? 0 : m_p.Sirka(captions[i], font);
        h += numberLine && captions[i].isEmpty() ? 30
                                                 : m_p.Vyska_zalomeneho(texts[i], font, kSirka_obsahu - caption) + 15;
    }
    qreal pictures = m_qr.isNull() ? 0 : kVyska_QR;
    if (!Nacist_obrazek(m_k.nastaveni.podpis).isNull())
        pictures = std::max(pictures, kVyska_podpisu);
    return h + pictures;
}

void Rozvrzeni_faktury::Zaver()
{
    // The block starts 3 points below the last row.
    qreal y0 = m_y + 3;
    // The block moves to a new page when it does not fit under the rows; a
    // block taller than a whole page (a very long note) stays and flows on.
    const qreal height = Vyska_zaveru();
    // Where the block would end if moved: content restarts at 70 on a new page, then the table
    // header and the 5 + 3 gaps come before it.
    const qreal onNewPage = 70 + m_vyska_zahlavi + 5 + 3 + height;
    const bool fixedPartFits = y0 + Posun_zaveru() + 15 <= kKonec_polozek;
    // Moves only when the block overruns, the page already holds a row, and either the whole block
    // fits a fresh page (12 points of slack) or not even the sums fit here. Example: y0 600 and
    // height 200 give 800 > 742, with 296 ≤ 754 on a new page, so it moves. With a height of 800
    // it stays if y0 + Posun_zaveru() + 15 ≤ 742, and the texts flow onto the next pages.
    if (y0 + height > kKonec_polozek && !m_prazdna_stranka && (onNewPage <= kKonec_polozek + 12 || !fixedPartFits)) {
        Nova_stranka_tabulky();
        // Nova_stranka_tabulky has drawn the header and set m_y below it.
        y0 = m_y + 3;
    }
    if (Zobrazit_soucty())
        Soucty(y0);
    Zaverecne_texty_a_obrazky(y0 + Posun_zaveru());
}

void Rozvrzeni_faktury::Soucty(qreal y0)
{
    // VAT payers get a smaller font and closer spacing, because the recapitulation follows under
    // the lines; Posun_zaveru uses the same 20/26 spacing.
    const qreal size = m_platce ? 11 : 14;
    const QFont valueFont = m_p.Zvyraznene(size);
    const QFont captionFont = m_p.Bezne(size);
    const Money T = m_r.celkem;
    const QList<QPair<QString, Money>> lines = Radky_k_uhrade();
    const qreal spacing = m_platce ? 20 : 26;
    // Captions of every line end where the first line's value begins, so they form one column left
    // of the values.
    const QString first = u' ' + Castka_s_menou_na_text(lines.front().second, m_f.mena);
    const qreal firstWidth = m_p.Sirka(first, valueFont);
    qreal y = y0;
    for (const auto& [caption, value] : lines) {
        m_p.Text_vpravo(kSirka_obsahu, y, u' ' + Castka_s_menou_na_text(value, m_f.mena), valueFont, barva::cerna);
        if (!caption.isEmpty())
            m_p.Text_vpravo(kSirka_obsahu - firstWidth, y, caption + u':', captionFont, barva::cerna);
        y += spacing;
    }
    qreal rule = firstWidth;
    // With a single negative total the rule also spans the width of a minus sign.
    if (lines.size() == 1 && T.units() < 0)
        rule += m_p.Sirka(QStringLiteral("-"), valueFont);
    m_p.Cara(kSirka_obsahu - rule, y0, kSirka_obsahu, y0, barva::stribrna);
    if (m_platce && !T.isZero())
        Rekapitulace_DPH(y0 + static_cast<qreal>(lines.size() - 1) * spacing + 30);
}

// Columns are right-aligned at 310, 385, 460 and 535, the last being the content's right edge. The
// group amounts are summed as they are drawn. A total row is added only with more than one group,
// and a crowns row only when m_kurz holds.
void Rozvrzeni_faktury::Rekapitulace_DPH(qreal y)
{
    const QFont font = m_p.Bezne(7);
    m_p.Text_vpravo(310, y, Tr("VAT") + QStringLiteral(" %"), font, barva::cerna);
    m_p.Text_vpravo(385, y, Tr("base"), font, barva::cerna);
    m_p.Text_vpravo(460, y, Tr("VAT"), font, barva::cerna);
    m_p.Text_vpravo(535, y, Tr("price"), font, barva::cerna);
    Money base, vat, price;
    for (const Skupina_sazby& g : m_r.skupiny) {
        y += 15;
        m_p.Text_vpravo(310, y, Castka_na_prosty_text(g.procenta), font, barva::cerna);
        m_p.Text_vpravo(385, y, Castka_na_text(g.castky.zaklad, m_f.mena), font, barva::cerna);
        m_p.Text_vpravo(460, y, Castka_na_text(g.castky.DPH, m_f.mena), font, barva::cerna);
        m_p.Text_vpravo(535, y, Castka_s_menou_na_text(g.castky.cena, m_f.mena), font, barva::cerna);
        base += g.castky.zaklad;
        vat += g.castky.DPH;
        price += g.castky.cena;
    }
    const bool several = m_r.skupiny.size() > 1;
    if (several) {
        y += 15;
        m_p.Text_vpravo(310, y, Tr("total"), font, barva::cerna);
        m_p.Text_vpravo(385, y, Castka_na_text(base, m_f.mena), font, barva::cerna);
        m_p.Text_vpravo(460, y, Castka_na_text(vat, m_f.mena), font, barva::cerna);
        m_p.Text_vpravo(535, y, Castka_s_menou_na_text(price, m_f.mena), font, barva::cerna);
    }
    if (m_kurz) {
        // The base and the VAT converted, each to hundredths; the price is their sum.
        y += 15;
        // Base and VAT are converted and rounded separately; the crowns price is the sum of the
        // rounded parts, so the row adds up. Example: base 100.00 and VAT 21.00 at 25.13 give
        // 2513.00 + 527.73 = 3040.73.
        const Money baseKc = R2(Exact(base) * Exact(*m_kurz));
        const Money vatKc = R2(Exact(vat) * Exact(*m_kurz));
        const QString label = several ? Tr("total") + QStringLiteral(" (Kč)") : QStringLiteral("(Kč)");
        m_p.Text_vpravo(310, y, label, font, barva::cerna);
        m_p.Text_vpravo(385, y, Castka_na_text(baseKc), font, barva::cerna);
        m_p.Text_vpravo(460, y, Castka_na_text(vatKc), font, barva::cerna);
        m_p.Text_vpravo(535, y, Castka_s_menou_na_text(baseKc + vatKc), font, barva::cerna);
    }
}

void Rozvrzeni_faktury::Zaverecne_texty_a_obrazky(qreal Q)
{
    const QFont font = m_p.Bezne(9);
    const qreal h = m_p.Vyska_radku(font);
    QStringList captions;
    const QStringList texts = Zaverecne_texty(&captions);
    for (int i = 0; i < texts.size(); ++i) {
        const bool numberLine =
            captions[i].isEmpty()
            && (texts[i].startsWith(Tr("cancelled invoice ID")) || texts[i].startsWith(Tr("corrected invoice ID")));
        // A cancelled or corrected invoice's number line is drawn unwrapped and takes a fixed 30,
        // as in Vyska_zaveru.
        if (numberLine) {
            m_p.Text(0, Q, texts[i], font, barva::seda);
            Q += 30;
            continue;
        }
        const qreal captionWidth = captions[i].isEmpty() ? 0 : m_p.Sirka(captions[i], font);
        if (!captions[i].isEmpty())
            m_p.Text(0, Q, captions[i], font, barva::seda);
        // Line by line: a note longer than the rest of the page continues on the next one.
        for (const QString& line : m_p.Zalomit(texts[i], font, kSirka_obsahu - captionWidth)) {
            // Breaking per line lets a long note continue on following pages; drawing resumes at y
            // 70 there.
            if (Q + h > kKonec_polozek) {
                Nova_stranka(Q);
                Q = 70;
            }
            m_p.Text(captionWidth, Q, line, font, barva::seda);
            Q += h;
        }
        Q += 15;
    }

    const QImage signature = Nacist_obrazek(m_k.nastaveni.podpis);
    const QImage& qr = m_qr;
    const qreal needed = std::max(qr.isNull() ? 0 : kVyska_QR, signature.isNull() ? 0 : kVyska_podpisu);
    // The pictures move to a new page only when they would pass kKonec_polozek by more than 12,
    // the same slack Zaver allows.
    if (needed > 0 && Q + needed > kKonec_polozek + 12) {
        Nova_stranka(Q);
        Q = 70;
    }
    if (!signature.isNull()) {
        // The signature is bottom-aligned in its 75-high box against the right content edge.
        const QSizeF size = Velikost_obrazku(signature.size(), kVyska_podpisu, 300);
        m_p.Obrazek(
            QRectF(kSirka_obsahu - size.width(), Q + kVyska_podpisu - size.height(), size.width(), size.height()),
            signature);
    }
    if (!qr.isNull()) {
        // The 104-point code sits 4 points inside a 114-wide frame on each side: x 4 to 108 within
        // 0 to 114, y Q+9 to Q+113 within Q+5 to Q+119.
        const QRectF code(4, Q + 9, 104, 104);
        m_p.Bitmapa(code, qr);
        m_p.Obdelnik(QRectF(QPointF(0, Q + 5), QPointF(114, Q + 119)), barva::cerna, QColor());
        // The label over the frame's lower edge lies in the quiet zone. A long
        // payload has smaller modules and so a narrower quiet zone: the label
        // then moves down to the symbol's lower edge and never covers a module.
        const qreal symbolBottom = code.bottom() - kTicha_zona_QR * code.height() / qr.height();
        const qreal label = std::max(Q + 107, symbolBottom);
        // The white fill with no border masks the frame's lower edge behind the label text.
        m_p.Obdelnik(QRectF(QPointF(16, label), QPointF(98, label + 20)), QColor(), Qt::white);
        m_p.Text(22, label, QStringLiteral("QR Platba+F"), m_p.Bezne(9), barva::cerna);
    }
}

// Runs after all pages are drawn: it visits every recorded page, so the page count is final. The
// issuer line takes y 770 and lifts the left text to 758; the program name then sits at 770
// instead of 782.
void Rozvrzeni_faktury::Paticky()
{
    const QFont font = m_p.Bezne(7);
    const bool issuer = !m_dodaci && m_k.nastaveni.zobrazit_jmeno_vystavitele && !m_k.nastaveni.moje_jmeno.isEmpty();
    const qreal y = issuer ? 758 : 770;
    QString left;
    // Proforma and advance invoices say they are not tax receipts. Otherwise only Czech documents
    // carry the registration details, and an empty left text draws nothing.
    if (!m_dodaci && (m_f.typ == Ttyp_dokladu::proforma || m_f.typ == Ttyp_dokladu::zalohova))
        left = Tr("this is not a tax receipt");
    else if (m_f.jazyk == QLatin1String("cs"))
        left = m_k.nastaveni.registracni_udaje;
    const int pages = m_p.Pocet_stran();
    for (int i = 0; i < pages; ++i) {
        m_p.Prejit_na_stranku(i);
        m_p.Text(0, y, left, font, barva::seda);
        if (pages > 1)
            m_p.Text_vpravo(kSirka_obsahu, y, Tr("page") + QStringLiteral(" %1/%2").arg(i + 1).arg(pages), font,
                            barva::seda);
        if (issuer)
            m_p.Text(0, 770, Tr("document issued by") + QStringLiteral(": ") + m_k.nastaveni.moje_jmeno, font,
                     barva::seda);
        m_p.Text_vpravo(kSirka_obsahu, issuer ? 770 : 782, QStringLiteral("Zelvarinka"), font, barva::seda);
    }
}

} // namespace zel
