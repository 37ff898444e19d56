// The VAT rows of entry by totals, bound to the draft's VAT lines.

#include "workflow/vat_rows.h"

#include "core/format.h"
#include "core/pricing.h"
#include "editing/item_row_keys.h"
#include "models/draft_document.h"
#include "models/item_rows.h"
#include "workflow/item_rows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

namespace zel::ui {

// Lays the row out at fixed positions: the rate label at x 0, then the base field, the VAT label
// and the price field at x 70, 160 and 250. Each control is 23 high, and the row is 340 wide, the
// same width Pridat_sazby gives the content widget.
Tzobrazena_sazba::Tzobrazena_sazba(QWidget* rodic) : QFrame(rodic)
{
    setObjectName(QStringLiteral("Tzobrazena_sazba"));
    DPH_sazba = new QLabel(this);
    DPH_sazba->setObjectName(QStringLiteral("DPH_sazba"));
    DPH_sazba->setGeometry(0, 0, 60, 23);
    DPH_sazba->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zaklad = new Tjednotkova_cena(this);
    zaklad->setObjectName(QStringLiteral("zaklad"));
    zaklad->setGeometry(70, 0, 81, 23);
    DPH = new QLabel(this);
    DPH->setObjectName(QStringLiteral("DPH"));
    DPH->setGeometry(160, 0, 81, 23);
    DPH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cena = new Tjednotkova_cena(this);
    cena->setObjectName(QStringLiteral("cena"));
    cena->setGeometry(250, 0, 81, 23);
    resize(340, 23);
}

Tzobrazene_sazby::Tzobrazene_sazby(Rozpracovany_doklad& doklad, const Registr& registr, QWidget* rodic)
    : QWidget(rodic), m_doklad(doklad), m_registr(registr)
{
    setObjectName(QStringLiteral("Tzobrazene_sazby"));
    int x = 70;
    // The captions step by 90 from x 70, to 70, 160 and 250, so each one sits over the base, VAT
    // or price column of a row.
    for (const char* t : {"Základ DPH", "DPH", "Cena"}) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setGeometry(x, 0, 81, 18);
        x += 90;
    }
    m_oblast = new QScrollArea(this);
    m_oblast->setFrameShape(QFrame::NoFrame);
    m_oblast->setGeometry(0, 20, 360, 200);
    setMinimumHeight(20 + 30); // one whole row below the captions
    m_obsah = new QWidget;
    m_oblast->setWidget(m_obsah);
    connect(&m_doklad, &Rozpracovany_doklad::Nahrazeno, this, &Tzobrazene_sazby::Pridat_sazby);
    // A supplier of another country: the rows of its rates (the amounts
    // typed stay, each with its rate).
    connect(&m_doklad, &Rozpracovany_doklad::Zmeneno, this, [this] {
        // Rebuilds only when the offered rates differ from those the rows were built for. A
        // rebuild deletes every row, including the field being typed in, so it must not run on
        // every change.
        if (m_doklad.Nabizene_sazby() != m_nabizene)
            Pridat_sazby();
    });
    Pridat_sazby();
}

void Tzobrazene_sazby::Pridat_sazby()
{
    // The old rows are hidden at once but freed later by the event loop. This keeps a row whose
    // handler is still on the call stack from being deleted under it.
    for (auto* r : m_radky) {
        r->hide();
        r->deleteLater();
    }
    m_radky.clear();
    // The old flag value is kept and restored at the end, so a nested call leaves the flag as it
    // found it.
    const bool bylo = std::exchange(m_plneni, true);
    m_nabizene = m_doklad.Nabizene_sazby();
    for (const Radek_sazby_celkem& s : Radky_sazeb(m_nabizene, m_doklad.faktura().sazby)) {
        auto* r = new Tzobrazena_sazba(m_obsah);
        // Each row's order is the count before it is added, so the first row is 0. A row sits at y
        // 5 + 30·order, so row 2 is at 65, and three rows make the content 95 high.
        r->poradi = pocet();
        r->procenta = s.procenta;
        r->DPH_sazba->setText(s.popisek);
        // Only a stored line fills the fields. A rate with no line keeps empty fields.
        if (s.ulozena) {
            const Radek_sazby_texty t = Zobrazit_ulozenou_sazbu(*s.ulozena);
            r->typ_ceny = s.ulozena->typ_ceny;
            r->zaklad->setText(t.zaklad_text);
            r->DPH->setText(t.DPH_text);
            r->cena->setText(t.cena_text);
        }
        r->move(0, 5 + 30 * r->poradi);
        r->zaklad->installEventFilter(this);
        r->cena->installEventFilter(this);
        // Only edits made by the user arrive here; setText does not emit textEdited.
        connect(r->zaklad, &QLineEdit::textEdited, this, [this, r] { zakladChange(r); });
        connect(r->cena, &QLineEdit::textEdited, this, [this, r] { cenaChange(r); });
        m_radky.push_back(r);
        r->show();
    }
    m_obsah->resize(340, 5 + 30 * pocet());
    m_plneni = bylo;
}

void Tzobrazene_sazby::zakladChange(Tzobrazena_sazba* r)
{
    if (m_plneni)
        return;
    const bool bylo = std::exchange(m_plneni, true);
    // Typing a base marks the line as priced without tax and derives the VAT and price from it.
    // Text that reads as no amount stores a default-constructed Money.
    r->typ_ceny = Ttyp_ceny::bez_dane;
    const Radek_sazby_texty t = Sazba_ze_zakladu(r->zaklad->text(), r->procenta);
    r->DPH->setText(t.DPH_text);
    r->cena->setText(t.cena_text);
    m_doklad.Nastavit_sazbu(r->procenta, Precist_castku(r->zaklad->text()).value_or(Money()), Ttyp_ceny::bez_dane);
    m_plneni = bylo;
}

void Tzobrazene_sazby::cenaChange(Tzobrazena_sazba* r)
{
    if (m_plneni)
        return;
    const bool bylo = std::exchange(m_plneni, true);
    // The mirror of zakladChange: a typed price marks the line as priced with tax and derives the
    // base and VAT from it.
    r->typ_ceny = Ttyp_ceny::s_dani;
    const Radek_sazby_texty t = Sazba_z_ceny(r->cena->text(), r->procenta);
    r->DPH->setText(t.DPH_text);
    r->zaklad->setText(t.zaklad_text);
    m_doklad.Nastavit_sazbu(r->procenta, Precist_castku(r->cena->text()).value_or(Money()), Ttyp_ceny::s_dani);
    m_plneni = bylo;
}

void Tzobrazene_sazby::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The area ends where the box ends, so that its scroll bar stays whole
    // and every rate can be reached on a small screen.
    m_oblast->setGeometry(0, 20, 360, std::max(height() - 20, 30));
}

bool Tzobrazene_sazby::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (udalost->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(udalost);
        // Both Return and keypad Enter count, but not with Shift, Ctrl or Alt held. Other keys
        // pass through to the field.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            for (int i = 0; i < pocet(); ++i) {
                Tzobrazena_sazba* r = m_radky[static_cast<std::size_t>(i)];
                if (objekt != r->zaklad && objekt != r->cena)
                    continue;
                // Focus goes to the same column of the row Dalsi_radek_sazby picks. When it
                // answers negative, the focus stays where it is. Either way the key is consumed,
                // so the field never sees Enter.
                const int dalsi = Dalsi_radek_sazby(i, pocet());
                if (dalsi >= 0) {
                    Tzobrazena_sazba* d = m_radky[static_cast<std::size_t>(dalsi)];
                    (objekt == r->zaklad ? static_cast<QWidget*>(d->zaklad) : d->cena)->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

} // namespace zel::ui
