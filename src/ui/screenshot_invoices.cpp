// The invoice page in the screenshot run. Documents the demo company does not
// have (incoming advance, cancellation and corrective documents, entry by
// totals) are made through the page and its editor the way the page's
// buttons and a user's typing make them; none of them is saved.

#include "ui/screenshot_invoices.h"

#include "models/item_model.h"
#include "dialogs/app_state.h"
#include "ui/main_window.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zel::ui {

namespace {

// Types the text into a field key by key, as a user does.
void napsat(QWidget* pole, const QString& text)
{
    for (const QChar c : text) {
        const int klavesa = c.isLetterOrNumber() ? c.toUpper().unicode() : 0;
        QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pole, &stisk);
        QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pole, &uvolneni);
    }
}

Tpolozka polozka(const char* popis, int pocet, const char* jednotka, Money cena, int sazba)
{
    return Tpolozka(QString::fromUtf8(popis), Quantity::fromWhole(pocet), QString::fromUtf8(jednotka), cena,
                    Money::fromWhole(sazba), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
}

class Fotograf {
public:
    Fotograf(Hlavni_okno& okno, const std::function<void(const QString&)>& vyfotit)
        : m_okno(okno), m_stranka(*okno.faktura()), m_registr(okno.stav().registr), m_vyfotit(vyfotit)
    {}

    void Vse()
    {
        for (const Ttyp_dokladu typ : {Ttyp_dokladu::bezna, Ttyp_dokladu::proforma, Ttyp_dokladu::zalohova,
                                       Ttyp_dokladu::storno, Ttyp_dokladu::opravny_doklad})
            ulozeny(Tsmer::odchozi, typ, Tforma_uhrady::bankovni_prevod,
                    QStringLiteral("invoice-out-%1").arg(nazev(typ)));
        ulozeny(Tsmer::odchozi, Ttyp_dokladu::bezna, Tforma_uhrady::hotovost, QStringLiteral("invoice-out-bezna-cash"));
        // "Vystavit novou": the empty rows as a new invoice starts.
        m_stranka.Po_nacteni_firmy();
        m_stranka.Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
        foto(QStringLiteral("invoice-out-new"));

        const Tpartner* platce = dodavatel(true);
        const Tpartner* neplatce = dodavatel(false);
        const Tfaktura* prijata =
            ulozeny(Tsmer::prichozi, Ttyp_dokladu::bezna, std::nullopt, QStringLiteral("invoice-in-bezna"), platce);
        ulozeny(Tsmer::prichozi, Ttyp_dokladu::bezna, std::nullopt, QStringLiteral("invoice-in-bezna-nonpayer"),
                neplatce);
        zalohova(platce);
        if (prijata) {
            odvozeny(*prijata, Ttyp_dokladu::storno);
            odvozeny(*prijata, Ttyp_dokladu::opravny_doklad);
        }
        celkem(platce, QStringLiteral("invoice-in-totals-payer"));
        celkem(neplatce, QStringLiteral("invoice-in-totals-nonpayer"));
        m_stranka.Po_nacteni_firmy();
    }

private:
    static QString nazev(Ttyp_dokladu typ)
    {
        switch (typ) {
        case Ttyp_dokladu::proforma:
            return QStringLiteral("proforma");
        case Ttyp_dokladu::zalohova:
            return QStringLiteral("zalohova");
        case Ttyp_dokladu::storno:
            return QStringLiteral("storno");
        case Ttyp_dokladu::opravny_doklad:
            return QStringLiteral("opravny");
        default:
            return QStringLiteral("bezna");
        }
    }

    void foto(const QString& jmeno)
    {
        QApplication::processEvents();
        m_vyfotit(jmeno);
    }

    // A supplier of the partner list with or without VAT, in the own
    // company's country.
    const Tpartner* dodavatel(bool platce) const
    {
        const QString zeme = m_okno.stav().firma ? m_okno.stav().firma->firma.zeme : QString();
        for (const Tpartner* p : m_registr.partneri())
            if (p->firma && (p->firma->platce_DPH == Tplatce_DPH::ano) == platce && p->firma->zeme == zeme)
                return p;
        return nullptr;
    }

    // The stored document of the direction and type with items (of the
    // partner, with the form of payment, when given) that has the fewest
    // items above one, so that the picture shows the whole of it.
    const Tfaktura* ulozeny(Tsmer smer, Ttyp_dokladu typ, std::optional<Tforma_uhrady> forma, const QString& jmeno,
                            const Tpartner* partner = nullptr)
    {
        const Tfaktura* nejlepsi = nullptr;
        for (const Tfaktura* f : m_registr.faktury()) {
            if (f->smer != smer || f->typ != typ || f->polozky.empty() || !f->partner
                || (partner && f->partner != partner) || (forma && f->forma_uhrady != *forma))
                continue;
            auto velikost = [](const Tfaktura* g) { return g->polozky.size() < 2 ? 100 : g->polozky.size(); };
            if (!nejlepsi || velikost(f) < velikost(nejlepsi))
                nejlepsi = f;
        }
        if (!nejlepsi || !m_stranka.Otevrit_doklad(smer, nejlepsi->cislo))
            return nullptr;
        foto(jmeno);
        return nejlepsi;
    }

    // "Zadat přijatou" of the type with the supplier chosen in the partner
    // field.
    bool novy_prijaty(Ttyp_dokladu typ, const Tpartner* partner)
    {
        if (!partner)
            return false;
        m_stranka.Po_nacteni_firmy();
        m_stranka.Novy_doklad(Tsmer::prichozi, typ);
        return m_stranka.editor().Zobrazit_firmu(*partner->firma, m_okno.stav().meritko.faktor1).has_value();
    }

    void polozky(const std::vector<Tpolozka>& polozky)
    {
        Model_polozek& m = m_stranka.editor().doklad().Polozky();
        m.removeRows(0, m.rowCount());
        for (const Tpolozka& p : polozky)
            m.Vlozit(m.rowCount(), p);
    }

    // An incoming advance invoice entered by items.
    void zalohova(const Tpartner* partner)
    {
        if (!novy_prijaty(Ttyp_dokladu::zalohova, partner))
            return;
        m_stranka.zadavani()->setCurrentIndex(0); // "položek"
        napsat(m_stranka.popis(), QStringLiteral("Záloha na dřevěné obklady"));
        polozky({polozka("Smrkové palubky 19×146", 1, "ks", Money::fromWhole(18500), 21),
                 polozka("Montáž obkladu podkroví", 1, "ks", Money::fromWhole(6000), 21)});
        foto(QStringLiteral("invoice-in-zalohova"));
    }

    // The cancellation or the correction of a stored incoming invoice as the
    // registers make them: the document as the template of a new one of the
    // type, dated today; a cancellation with every price negated, a
    // correction with a deduction row for each item before the items, the
    // first of them with a quantity one less.
    void odvozeny(const Tfaktura& zdroj, Ttyp_dokladu typ)
    {
        if (!m_stranka.Otevrit_doklad(zdroj.smer, zdroj.cislo))
            return;
        Editor_faktury& e = m_stranka.editor();
        e.doklad().Odpojit();
        e.Nastavit_DUZP(QDate::currentDate());
        e.Zmenit_datum_vystaveni(QDate::currentDate());
        e.Prepnout_typ(typ);
        e.Aktualizovat_cislo();
        Model_polozek& m = e.doklad().Polozky();
        const int pocet = m.rowCount();
        for (int i = 0; i < pocet; ++i) {
            Tpolozka p = m.Polozka(typ == Ttyp_dokladu::storno ? i : 2 * i);
            p.cena = -p.cena;
            if (typ == Ttyp_dokladu::storno) {
                m.Zmenit(i, p);
            } else {
                p.typ_polozky = Ttyp_polozky::odpocet;
                m.Vlozit(i, p);
            }
        }
        if (typ == Ttyp_dokladu::opravny_doklad) {
            Tpolozka p = m.Polozka(pocet);
            p.pocet = Quantity(p.pocet.value() > 1 ? p.pocet.value() - 1 : p.pocet.value() + 1);
            m.Zmenit(pocet, p);
            napsat(m_stranka.duvod_opravy(), QStringLiteral("Chybně uvedené množství"));
            foto(QStringLiteral("invoice-in-opravny"));
        } else {
            foto(QStringLiteral("invoice-in-storno"));
        }
    }

    // An incoming regular invoice entered by totals: the VAT rows of a payer,
    // the single price of a non-payer.
    void celkem(const Tpartner* partner, const QString& jmeno)
    {
        if (!novy_prijaty(Ttyp_dokladu::bezna, partner))
            return;
        napsat(m_stranka.popis(), QStringLiteral("Spotřební materiál – říjen"));
        if (m_stranka.editor().Pocita_s_DPH()) {
            Tzobrazene_sazby* sazby = m_stranka.sazby();
            for (int i = 0; i < sazby->pocet(); ++i) {
                const Money sazba = sazby->sazba(i)->procenta;
                if (sazba == Money::fromWhole(21))
                    napsat(sazby->sazba(i)->zaklad, QStringLiteral("12400"));
                else if (sazba == Money::fromWhole(12))
                    napsat(sazby->sazba(i)->zaklad, QStringLiteral("1850"));
            }
        } else {
            napsat(m_stranka.jedna_cena(), QStringLiteral("8650"));
        }
        foto(jmeno);
    }

    Hlavni_okno& m_okno;
    Stranka_faktury& m_stranka;
    const Registr& m_registr;
    const std::function<void(const QString&)>& m_vyfotit;
};

} // namespace

void Vyfotit_doklady(Hlavni_okno& okno, const std::function<void(const QString& jmeno)>& vyfotit)
{
    if (!okno.stav().firma || !okno.faktura() || okno.stav().registr.partneri().empty())
        return;
    Fotograf(okno, vyfotit).Vse();
}

} // namespace zel::ui
