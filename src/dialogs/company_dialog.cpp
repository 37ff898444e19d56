// The company editor's widgets. Every decision (what a field takes, when
// "Uložit" is enabled, which VAT state a DIČ implies, where the focus goes,
// what counts as a duplicate) is asked of the library.

#include "dialogs/company_dialog.h"

#include "app/company_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace zel::ui {

namespace {

// Fixed client width; the height comes from Vyska_editoru_firmy for each purpose in Pripravit.
constexpr int kSirka = 430;

// Creates a line edit owned by the parent and named so it can be found by object name.
QLineEdit* pole(QWidget* rodic, const char* nazev)
{
    auto* edit = new QLineEdit(rodic);
    edit->setObjectName(QString::fromLatin1(nazev));
    return edit;
}

// True only for a key press of Return or of the keypad Enter key.
bool isEnter(QEvent* udalost)
{
    if (udalost->type() != QEvent::KeyPress)
        return false;
    const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
    return klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter;
}

} // namespace

Dialog_firmy::Dialog_firmy(Kontext_aplikace& kontext, QWidget* rodic) : QDialog(rodic), m_kontext(kontext)
{
    setObjectName(QStringLiteral("TForm6"));
    // Fixed-size dialog with only a title and a close button; setFixedSize in Pripravit sets the
    // actual size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_nazev = pole(this, "nazev");
    m_ulice = pole(this, "ulice");
    m_cislo_domovni = pole(this, "cislo_domovni");
    m_cislo_orientacni = pole(this, "cislo_orientacni");
    m_PSC = pole(this, "PSC");
    m_PSC->setMaxLength(6);
    m_obec = pole(this, "obec");
    m_cast_obce = pole(this, "cast_obce");
    m_zeme = new QComboBox(this);
    m_zeme->setObjectName(QStringLiteral("LUCombo1"));
    // Editable so a country can be typed; NoInsert keeps typed text out of the item list, and the
    // completer pops up case-insensitive prefix matches from the loaded countries.
    m_zeme->setEditable(true);
    m_zeme->setInsertPolicy(QComboBox::NoInsert);
    m_zeme->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_zeme->completer()->setFilterMode(Qt::MatchStartsWith);
    m_zeme->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_IC = pole(this, "IC");
    m_DIC = pole(this, "DIC");
    m_platce = new QCheckBox(QStringLiteral("Plátce DPH:"), this);
    m_platce->setObjectName(QStringLiteral("platce_DPH"));
    // Right-to-left places the box after its caption, so it lines up with the labelled fields
    // above.
    m_platce->setLayoutDirection(Qt::RightToLeft);
    m_popis_platce = new QLabel(QStringLiteral("Plátce DPH:"), this);
    m_platce_ne = new QRadioButton(QStringLiteral("Ne"), this);
    m_platce_ne->setObjectName(QStringLiteral("platce_ne"));
    m_platce_ano = new QRadioButton(QStringLiteral("Ano"), this);
    m_platce_ano->setObjectName(QStringLiteral("platce_ano"));
    m_identifikovana_osoba = new QRadioButton(QStringLiteral("Identifikovaná osoba"), this);
    m_identifikovana_osoba->setObjectName(QStringLiteral("identifikovana_osoba"));
    // The group makes the three VAT-state buttons mutually exclusive.
    auto* skupina = new QButtonGroup(this);
    for (QRadioButton* r : {m_platce_ne, m_platce_ano, m_identifikovana_osoba})
        skupina->addButton(r);
    m_ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    m_ulozit->setObjectName(QStringLiteral("ulozit"));
    m_ulozit->setAutoDefault(false); // Enter in the fields saves nothing
    m_ulozit->setMinimumSize(90, 28);

    auto* mrizka = new QGridLayout;
    mrizka->setHorizontalSpacing(8);
    mrizka->setVerticalSpacing(6);
    // Adds a caption in column `sloupec` and the widget after it, spanning `sirka` columns; the
    // buddy lets the caption's shortcut move focus to the widget.
    auto radek = [&](int r, int sloupec, const QString& popis, QWidget* w, int sirka = 1) {
        auto* l = new QLabel(popis, this);
        l->setBuddy(w);
        mrizka->addWidget(l, r, sloupec);
        mrizka->addWidget(w, r, sloupec + 1, 1, sirka);
    };
    radek(0, 0, QStringLiteral("Název:"), m_nazev, 3);
    radek(1, 0, QStringLiteral("Ulice:"), m_ulice, 3);
    radek(2, 0, QStringLiteral("ČP:"), m_cislo_domovni);
    radek(2, 2, QStringLiteral("ČO:"), m_cislo_orientacni);
    radek(3, 0, QStringLiteral("PSČ:"), m_PSC);
    radek(3, 2, QStringLiteral("Město:"), m_obec);
    radek(4, 0, QStringLiteral("Městská část:"), m_cast_obce, 3);
    radek(5, 0, QStringLiteral("Země:"), m_zeme, 3);
    radek(6, 0, QStringLiteral("IČ:"), m_IC);
    radek(6, 2, QStringLiteral("DIČ:"), m_DIC);
    mrizka->addWidget(m_platce, 7, 0, 1, 2, Qt::AlignLeft);
    auto* radia = new QHBoxLayout;
    radia->setSpacing(12);
    radia->addWidget(m_platce_ne);
    radia->addWidget(m_platce_ano);
    radia->addWidget(m_identifikovana_osoba);
    radia->addStretch();
    mrizka->addWidget(m_popis_platce, 8, 0);
    mrizka->addLayout(radia, 8, 1, 1, 3);
    mrizka->setColumnStretch(1, 1);
    mrizka->setColumnStretch(3, 2);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_ulozit);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(16, 14, 16, 14);
    rozvrzeni->addLayout(mrizka);
    rozvrzeni->addStretch();
    rozvrzeni->addLayout(tlacitka);

    // Any edit re-checks whether saving is allowed; Vyhodnotit ignores changes made while m_plneni
    // is set.
    for (QLineEdit* e :
         {m_nazev, m_ulice, m_cislo_domovni, m_cislo_orientacni, m_PSC, m_obec, m_cast_obce, m_IC, m_DIC})
        connect(e, &QLineEdit::textChanged, this, &Dialog_firmy::Vyhodnotit);
    connect(m_zeme, &QComboBox::currentTextChanged, this, &Dialog_firmy::Vyhodnotit);
    // A changed DIČ may also set the partner's VAT-payer box.
    connect(m_DIC, &QLineEdit::textChanged, this, &Dialog_firmy::DIC_zmeneno);
    // Pasted text keeps only its digits in "ČP:" and "IČ:" (typing is filtered
    // before it gets there; "PSČ:" takes a pasted postal code as it is).
    for (QLineEdit* e : {m_cislo_domovni, m_IC})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& text) {
            // Rewrites only when non-digits were dropped; setText emits textChanged, so Vyhodnotit
            // sees the cleaned text.
            if (const QString cislice = Jen_cislice(text); cislice != text)
                e->setText(cislice);
        });
    // The filter restricts typed characters in ČP, PSČ and IČ, normalises DIČ when it loses focus,
    // and turns Enter on the VAT controls into saving; see eventFilter.
    for (QObject* o :
         {static_cast<QObject*>(m_cislo_domovni), static_cast<QObject*>(m_PSC), static_cast<QObject*>(m_IC),
          static_cast<QObject*>(m_DIC), static_cast<QObject*>(m_platce), static_cast<QObject*>(m_platce_ne),
          static_cast<QObject*>(m_platce_ano), static_cast<QObject*>(m_identifikovana_osoba)})
        o->installEventFilter(this);
    connect(m_ulozit, &QPushButton::clicked, this, &Dialog_firmy::Ulozit);

    // Leaves a freshly built dialog in the new-partner state, with its fields cleared and the
    // country list loaded.
    Pripravit(Ucel_editoru_firmy::novy_partner);
}

void Dialog_firmy::Pripravit(Ucel_editoru_firmy ucel)
{
    m_ucel = ucel;
    // Cleared on every preparation; Aktivovat_uprava_partnera sets it again after this call, and
    // the other purposes save with an empty ID.
    m_ID_partnera.clear();
    setWindowTitle(Titulek_editoru_firmy(ucel));
    // A partner's VAT state is one check box, while an own company chooses among the three radio
    // buttons, so only one of the two controls shows.
    const bool partner = Je_editor_partnera(ucel);
    m_platce->setVisible(partner);
    for (QWidget* w : {static_cast<QWidget*>(m_popis_platce), static_cast<QWidget*>(m_platce_ne),
                       static_cast<QWidget*>(m_platce_ano), static_cast<QWidget*>(m_identifikovana_osoba)})
        w->setVisible(!partner);
    setFixedSize(kSirka, Vyska_editoru_firmy(ucel));

    // The countries of the Czech list, read afresh: the reference data may
    // have come after the dialog was made.
    m_plneni = true;
    m_seznam_zemi = Zeme_editoru_firmy(m_kontext.registr);
    m_zeme->clear();
    m_zeme->addItems(m_seznam_zemi);
    for (QLineEdit* e :
         {m_nazev, m_ulice, m_cislo_domovni, m_cislo_orientacni, m_PSC, m_obec, m_cast_obce, m_IC, m_DIC})
        e->clear();
    // findText gives -1 when the list lacks the name, leaving no item selected, so setEditText
    // still puts the name into the box.
    m_zeme->setCurrentIndex(m_zeme->findText(QString::fromUtf8(kCeska_republika)));
    m_zeme->setEditText(QString::fromUtf8(kCeska_republika));
    m_platce->setChecked(false);
    m_platce_ne->setChecked(true);
    // Re-enabled because editing the own company disables IČ and the same dialog is reused.
    m_IC->setEnabled(true);
    // Pripravit itself does not re-evaluate; the Aktivovat methods do so after filling the fields.
    m_plneni = false;
}

void Dialog_firmy::Aktivovat(const Tfirma* firma, bool zadani_partnera, const QString& zadany_text)
{
    Pripravit(zadani_partnera ? Ucel_editoru_firmy::novy_partner : Ucel_editoru_firmy::nova_moje_firma);
    // Read by showEvent to pick the field that first gets focus.
    m_pridani_bez_zaznamu = firma == nullptr;
    if (firma) {
        // An own company's record sets the radio buttons, a partner's record sets the check box.
        Vyplnit_udaje(*firma, !zadani_partnera);
    } else {
        const Zadany_partner zadany = Rozdelit_zadany_text(zadany_text);
        m_nazev->setText(zadany.nazev);
        m_IC->setText(zadany.IC);
    }
    Vyhodnotit();
    // open() shows the dialog window-modally and returns at once; the result arrives through
    // Ulozit's signals.
    open();
}

bool Dialog_firmy::Aktivovat_uprava_moji_firmy()
{
    if (!m_kontext.firma)
        return false;
    Pripravit(Ucel_editoru_firmy::uprava_moji_firmy);
    m_pridani_bez_zaznamu = false;
    Vyplnit_udaje(m_kontext.firma->firma, true);
    // The own company's IČ cannot be changed here.
    m_IC->setEnabled(false);
    // Enabled whatever Vyhodnotit decided inside Vyplnit_udaje.
    m_ulozit->setEnabled(true);
    open();
    return true;
}

void Dialog_firmy::Aktivovat_uprava_partnera(const Tpartner& partner)
{
    Pripravit(Ucel_editoru_firmy::uprava_partnera);
    // Set after Pripravit, which clears it; Ulozit passes it on to identify the edited partner.
    m_ID_partnera = partner.ID;
    m_pridani_bez_zaznamu = false;
    // Without a company record the fields stay as Pripravit cleared them.
    if (partner.firma)
        Vyplnit_udaje(*partner.firma, false);
    Vyhodnotit();
    open();
}

void Dialog_firmy::Vyplnit_udaje(const Tfirma& f, bool moje_firma)
{
    // Suppresses Vyhodnotit and DIC_zmeneno while each setText fires textChanged, so the VAT state
    // implied by the DIČ does not override the record's own VAT state.
    m_plneni = true;
    m_nazev->setText(f.nazev);
    m_ulice->setText(f.ulice);
    m_cislo_domovni->setText(f.cislo_domovni);
    m_cislo_orientacni->setText(f.cislo_orientacni);
    m_PSC->setText(f.PSC);
    m_obec->setText(f.obec);
    m_cast_obce->setText(f.cast_obce);
    m_zeme->setCurrentIndex(m_zeme->findText(f.zeme));
    m_zeme->setEditText(f.zeme);
    m_IC->setText(f.IC);
    m_DIC->setText(f.DIC);
    // The record's VAT state, whatever its DIČ would imply.
    if (moje_firma) {
        m_platce_ne->setChecked(f.platce_DPH == Tplatce_DPH::ne);
        m_platce_ano->setChecked(f.platce_DPH == Tplatce_DPH::ano);
        m_identifikovana_osoba->setChecked(f.platce_DPH == Tplatce_DPH::identifikovana_osoba);
    } else {
        m_platce->setChecked(f.platce_DPH == Tplatce_DPH::ano);
    }
    m_plneni = false;
    // One evaluation, once all fields hold the record.
    Vyhodnotit();
}

Tfirma Dialog_firmy::Udaje() const
{
    Tfirma f;
    f.nazev = m_nazev->text();
    f.ulice = m_ulice->text();
    f.cislo_domovni = m_cislo_domovni->text();
    f.cislo_orientacni = m_cislo_orientacni->text();
    f.PSC = m_PSC->text();
    f.obec = m_obec->text();
    f.cast_obce = m_cast_obce->text();
    f.zeme = m_zeme->currentText();
    f.IC = m_IC->text();
    f.DIC = m_DIC->text();
    // For an own company with "Ne" selected, the field keeps Tfirma's default.
    if (Je_editor_partnera(m_ucel))
        f.platce_DPH = m_platce->isChecked() ? Tplatce_DPH::ano : Tplatce_DPH::ne;
    else if (m_platce_ano->isChecked())
        f.platce_DPH = Tplatce_DPH::ano;
    else if (m_identifikovana_osoba->isChecked())
        f.platce_DPH = Tplatce_DPH::identifikovana_osoba;
    return f;
}

bool Dialog_firmy::Spravne_udaje() const
{
    // Checked against the countries loaded in Pripravit.
    return zel::Spravne_udaje(Udaje(), m_seznam_zemi);
}

void Dialog_firmy::Vyhodnotit()
{
    if (!m_plneni)
        m_ulozit->setEnabled(Spravne_udaje());
}

void Dialog_firmy::DIC_zmeneno()
{
    // Only a partner's check box follows the DIČ, and not while the fields are being filled.
    if (m_plneni || !Je_editor_partnera(m_ucel))
        return;
    // An empty result leaves the box as the user set it.
    if (const auto platce = Platce_podle_DIC(m_zeme->currentText(), m_DIC->text()))
        m_platce->setChecked(*platce);
}

void Dialog_firmy::Ulozit()
{
    // The current local time goes with the record; m_ID_partnera is empty except when editing a
    // partner.
    const auto ulozeno = Ulozit_udaje_firmy(m_kontext, m_ucel, Udaje(),
                                            DateTime::fromQDateTime(QDateTime::currentDateTime()), m_ID_partnera);
    Interakce& interakce = m_kontext.interakce();
    // A failed save reports the error and keeps the dialog open with the entered data.
    if (!ulozeno) {
        interakce.Oznamit(windowTitle(), ulozeno.error(), Druh_zpravy::chyba);
        return;
    }
    // A failed write of the saved data is reported, yet the dialog still closes and the signal is
    // still emitted.
    if (!ulozeno->zapis)
        interakce.Oznamit(windowTitle(), ulozeno->zapis.error(), Druh_zpravy::chyba);
    const Ulozena_firma vysledek = ulozeno.value();
    // The dialog closes before the signal, so the receiving page acts with the editor already
    // hidden.
    accept();
    switch (m_ucel) {
    case Ucel_editoru_firmy::novy_partner:
        emit partner_pridan(vysledek.ID_partnera);
        break;
    case Ucel_editoru_firmy::uprava_partnera:
        emit partner_upraven(vysledek.ID_partnera);
        break;
    case Ucel_editoru_firmy::nova_moje_firma:
        emit moje_firma_zadana(vysledek.firma);
        break;
    case Ucel_editoru_firmy::uprava_moji_firmy:
        emit moje_firma_upravena(vysledek.firma);
        break;
    }
}

bool Dialog_firmy::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_cislo_domovni || objekt == m_PSC || objekt == m_IC) {
        if (udalost->type() == QEvent::KeyPress) {
            const auto* klavesa = static_cast<QKeyEvent*>(udalost);
            const Qt::KeyboardModifiers m = klavesa->modifiers();
            // A Control or Meta chord without Alt counts as a shortcut for
            // Napsany_znak_cisla_povolen.
            const bool zkratka = (m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier);
            // Returning true swallows the key press, so a refused character never reaches the
            // field.
            if (!Napsany_znak_cisla_povolen(klavesa->text(), zkratka))
                return true;
        }
    } else if (objekt == m_DIC) {
        if (udalost->type() == QEvent::FocusOut) {
            // The focus-out event still goes on to the base filter, so focus moves normally; the
            // text is replaced only when DIC_po_opusteni changed it.
            if (const QString velka = DIC_po_opusteni(m_DIC->text()); velka != m_DIC->text())
                m_DIC->setText(velka);
        }
    } else if (isEnter(udalost)) {
        // Enter on the VAT-payer control saves, when the data may be saved.
        if (m_ulozit->isEnabled())
            m_ulozit->click();
        // Enter is consumed even when saving is not allowed, so it never reaches the dialog's
        // default-button handling.
        return true;
    }
    return QDialog::eventFilter(objekt, udalost);
}

void Dialog_firmy::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    // A spontaneous show, such as restoring from minimised, keeps the focus where it was.
    if (udalost->spontaneous())
        return;
    QWidget* cil = m_nazev;
    // Pole_pri_zobrazeni picks the field from the entered data and from whether the editor was
    // opened without a record.
    switch (Pole_pri_zobrazeni(Udaje(), m_pridani_bez_zaznamu)) {
    case Pole_firmy::nazev:
        cil = m_nazev;
        break;
    case Pole_firmy::ulice:
        cil = m_ulice;
        break;
    case Pole_firmy::cislo_domovni:
        cil = m_cislo_domovni;
        break;
    case Pole_firmy::cislo_orientacni:
        cil = m_cislo_orientacni;
        break;
    case Pole_firmy::PSC:
        cil = m_PSC;
        break;
    case Pole_firmy::obec:
        cil = m_obec;
        break;
    case Pole_firmy::ulozit:
        // The save button takes focus only when it is enabled; otherwise the name field does.
        cil = m_ulozit->isEnabled() ? static_cast<QWidget*>(m_ulozit) : m_nazev;
        break;
    }
    cil->setFocus();
}

} // namespace zel::ui
