// Drawing a cash receipt. Its fixed positions leave room for a three-line
// address under each party; the total is the sum of the VAT lines when the
// receipt has them, else the entered amount, and is written out in words in
// Czech for a Czech receipt and in English otherwise.

#include "output/receipt_pdf.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "output/amount_words.h"
#include "output/pdf_canvas.h"

#include <QRegularExpression>

namespace zel {

namespace {

// Holds only references, so it may live only as the temporary built inside the render call.
struct Receipt {
    const Tpokladni_doklad& d;
    const Tjazyk& jazyk;
    const Kontext_PDF& k;
    Platno_PDF& p;

    QString tr(const char* key) const { return jazyk.Preklad(QString::fromUtf8(key)); }

    void identifiers(qreal y, const QList<QPair<QString, QString>>& lines)
    {
        const QFont font = p.Bezne(9);
        // The value column starts after the widest caption that has a value. Lines without a
        // value, such as the VAT-payer line, are drawn alone without a colon and do not widen the
        // column.
        qreal column = 0;
        for (const auto& [c, v] : lines)
            if (!v.isNull())
                column = std::max(column, p.Sirka(c + QStringLiteral(": "), font));
        for (const auto& [c, v] : lines) {
            if (v.isNull()) {
                p.Text(0, y, c, font, barva::seda);
            } else {
                p.Text(0, y, c + u':', font, barva::seda);
                p.Text(column, y, v, font, barva::seda);
            }
            y += 15;
        }
    }

    void address(qreal y, const Tfirma& firma)
    {
        // Addresses may carry any line-break style, and each piece is drawn on its own line.
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        const QFont font = p.Bezne(9);
        const qreal h = p.Vyska_radku(font);
        // Lines move down by the font's line height rather than the fixed 15 used for identifiers.
        // The identifier blocks start 40 below their addresses (65 against 25, 195 against 155).
        for (const QString& line : Adresa_firmy(firma, false, QStringLiteral("cs"), k.registr).split(breaks)) {
            p.Text(0, y, line, font, barva::cerna);
            y += h;
        }
    }

    void draw()
    {
        const bool income = d.smer == Tpokladni_doklad_smer::prijmovy;
        const QFont title = p.Zvyraznene(16);
        const QFont regular9 = p.Bezne(9);
        const QFont regular7 = p.Bezne(7);
        p.Text_vpravo(kSirka_obsahu, 0, tr(income ? "in cash receipt" : "ex cash receipt"), title, barva::cerna);
        p.Text_vpravo(kSirka_obsahu, 30, d.cislo, title, barva::cerna);
        // The language's own date format is used when it has one; otherwise the plain date text is
        // used.
        const QString date =
            !jazyk.format_data.isEmpty() ? Datum_dokladu(d.datum_vystaveni, jazyk) : Datum_na_text(d.datum_vystaveni);
        p.Text_vpravo(kSirka_obsahu, 60, tr("cash receipt from date") + QStringLiteral(": ") + date, regular9,
                      barva::cerna);
        p.Text(0, 120, tr(income ? "received from" : "issued to") + u':', p.Bezne(11), barva::seda);

        p.Text(0, 10, d.moje_firma.nazev, p.Zvyraznene(9), barva::cerna);
        p.Text(0, 140, d.partnerova_firma.nazev, p.Zvyraznene(9), barva::cerna);
        address(25, d.moje_firma);
        address(155, d.partnerova_firma);

        QList<QPair<QString, QString>> own{{tr("company ID"), d.moje_firma.IC}};
        // The tax ID and the VAT-payer line appear only when the company has a tax ID. Without
        // one, only the company ID is shown.
        if (!d.moje_firma.DIC.isEmpty()) {
            own.append({tr("tax ID"), d.moje_firma.DIC});
            const bool payer = Doklad_s_DPH(Jazyk_zemi(k.registr), d.moje_firma.platce_DPH, d.partnerova_firma.zeme,
                                            d.moje_firma.zeme);
            own.append({tr(payer ? "VAT payer" : "non-VAT payer"), QString()});
        }
        identifiers(65, own);
        // The partner block is drawn only when the partner has a company ID.
        if (!d.partnerova_firma.IC.isEmpty()) {
            QList<QPair<QString, QString>> partner{{tr("company ID"), d.partnerova_firma.IC}};
            if (!d.partnerova_firma.DIC.isEmpty())
                partner.append({tr("tax ID"), d.partnerova_firma.DIC});
            identifiers(195, partner);
        }

        // When VAT lines exist, the entered amount is ignored and the total is rebuilt from them.
        // For example, lines of 100 + 21 and 50 + 6 give 177.
        Money total = d.castka;
        if (!d.sazby.empty()) {
            total = Money();
            p.Text_vpravo(29, 245, tr("VAT") + QStringLiteral(" %"), regular7, barva::cerna);
            p.Text_vpravo(104, 245, tr("base"), regular7, barva::cerna);
            p.Text_vpravo(179, 245, tr("VAT"), regular7, barva::cerna);
            qreal y = 260;
            for (const TDPH_sazba& s : d.sazby) {
                p.Text_vpravo(29, y, Castka_na_prosty_text(s.procenta), regular7, barva::cerna);
                p.Text_vpravo(104, y, Castka_na_text(s.zaklad, d.mena), regular7, barva::cerna);
                p.Text_vpravo(179, y, Castka_na_text(s.DPH, d.mena), regular7, barva::cerna);
                total += s.zaklad + s.DPH;
                y += 15;
            }
        }

        // The captions are right-aligned 10 points to the left of the measured dotted line, so
        // they always sit just before it whatever the font.
        const QString dots(80, u'.');
        const qreal dotsWidth = p.Sirka(dots, regular7);
        p.Text_vpravo(kSirka_obsahu, 215, dots, regular7, barva::seda);
        p.Text_vpravo(kSirka_obsahu - dotsWidth - 10, 205, tr("issued by") + u':', regular9, barva::cerna);
        p.Text_vpravo(kSirka_obsahu, 255, dots, regular7, barva::seda);
        p.Text_vpravo(kSirka_obsahu - dotsWidth - 10, 245, tr("received by") + u':', regular9, barva::cerna);

        p.Text_vpravo(kSirka_obsahu, 120, Castka_s_menou_na_text(total, d.mena), regular9, barva::cerna);
        // Only the exact language code "cs" gives Czech words; every other language gets English.
        const QString words = d.jazyk == QLatin1String("cs") ? Castka_slovy_cesky(total) : Castka_slovy_anglicky(total);
        p.Text_vpravo(kSirka_obsahu, 135, QStringLiteral("===") + words + QStringLiteral("==="), regular7,
                      barva::cerna);
        p.Text_vpravo(kSirka_obsahu, 157, d.ucel_platby, regular7, barva::cerna);
    }
};

} // namespace

QByteArray Vykreslit_PDF_pokladniho_dokladu(const Tpokladni_doklad& doklad, const Tjazyk& jazyk,
                                            const Kontext_PDF& kontext)
{
    Platno_PDF platno(kontext.pisma, kontext.nastaveni, doklad.cislo);
    Receipt{doklad, jazyk, kontext, platno}.draw();
    return platno.Vytvorit();
}

QByteArray Vykreslit_PDF_pokladniho_dokladu(const Tpokladni_doklad& doklad, const Kontext_PDF& kontext)
{
    // A language the registry does not know falls back to a default-built language, which has no
    // date format, so plain date text is used.
    static const Tjazyk bez_jazyka;
    const Tjazyk* jazyk = kontext.registr.Jazyk_dokladu(doklad.jazyk);
    return Vykreslit_PDF_pokladniho_dokladu(doklad, jazyk ? *jazyk : bez_jazyka, kontext);
}

Result<QString> Vytvorit_PDF_pokladniho_dokladu(const Tpokladni_doklad& doklad, const Kontext_PDF& kontext)
{
    const QString path = Cesta_PDF_pokladniho_dokladu(kontext.slozka_firmy, doklad);
    // An empty number keeps the retry question from naming an invoice.
    return Ulozit_PDF_dokladu(kontext, path, Vykreslit_PDF_pokladniho_dokladu(doklad, kontext), QString());
}

} // namespace zel
