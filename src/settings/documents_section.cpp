/*
 * Builds the "Doklady" settings section: a number format per document type with a live preview,
 * due period, payment form, invoice options, the automatic PDF folder, a note, per-currency
 * rounding steps, contact fields and the register statement. Most widgets write into the current
 * company's settings through nastaveni(), which is null without a company, so each writer checks
 * it first. The PDF options go to the application settings instead. Zobrazit fills everything
 * under m_plneni, using a default Nastaveni_firmy and a disabled content area when there is no
 * company. Number formats are checked on each change, and when the edit is left a refused format
 * is reported and the stored one comes back.
 */
#include "settings/documents_section.h"

#include "app/settings_actions.h"
#include "core/count_words.h"
#include "core/dialog_rules.h"
#include "core/format.h"
#include "core/numbering.h"
#include "settings/section_layout.h"
#include "store/company_settings.h"
#include "dialogs/file_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>

namespace zel::ui {

namespace {

// Creates a named check box owned by rodic.
QCheckBox* prepinac(const char* jmeno, QWidget* rodic)
{
    auto* c = new QCheckBox(rodic);
    c->setObjectName(QString::fromLatin1(jmeno));
    return c;
}

// A check box writing a company setting as it is clicked.
void navazat(QCheckBox* c, QObject* kontext, std::function<Nastaveni_firmy*()> nastaveni, bool Nastaveni_firmy::*pole)
{
    // clicked fires only on a user click, so setChecked in Zobrazit writes nothing. The settings
    // are fetched at each click, so a change of company is followed, and nothing is written
    // without a company.
    QObject::connect(c, &QCheckBox::clicked, kontext, [nastaveni, pole](bool zapnuto) {
        if (Nastaveni_firmy* n = nastaveni())
            n->*pole = zapnuto;
    });
}

} // namespace

Sekce_doklady::Sekce_doklady(Kontext_aplikace& app, QWidget* rodic) : QWidget(rodic), m_app(app)
{
    const Obsah_sekce s = Sestavit_sekci(this, QStringLiteral("Doklady"));
    // Kept so the whole section can be scrolled.
    m_posuv = s.posuv;
    m_posuv->setObjectName(QStringLiteral("ScrollBox_doklady"));
    m_obsah = s.obsah;
    QWidget* o = s.obsah;
    auto* radky = new Radky;

    // Each entry ties a row's label, the document type for previews and lookups, and the member of
    // Nastaveni_firmy it edits.
    const struct {
        const char* popisek;
        Ttyp_dokladu typ;
        QString Nastaveni_firmy::*pole;
    } formaty[] = {
        {"Formát čísla běžné faktury:", Ttyp_dokladu::bezna, &Nastaveni_firmy::format_cisla_bezne_faktury},
        {"Formát čísla proforma faktury:", Ttyp_dokladu::proforma, &Nastaveni_firmy::format_cisla_proforma_faktury},
        {"Formát čísla zálohové faktury:", Ttyp_dokladu::zalohova, &Nastaveni_firmy::format_cisla_zalohove_faktury},
        {"Formát čísla opravné faktury:", Ttyp_dokladu::opravny_doklad, &Nastaveni_firmy::format_cisla_opravne_faktury},
        {"Formát čísla storno faktury:", Ttyp_dokladu::storno, &Nastaveni_firmy::format_cisla_storno_faktury},
        {"Formát čísla příjmového pokladního dokladu:", Ttyp_dokladu::prijmovy_pokladni,
         &Nastaveni_firmy::format_cisla_prijmoveho_pokladniho_dokladu},
        {"Formát čísla výdajového pokladního dokladu:", Ttyp_dokladu::vydajovy_pokladni,
         &Nastaveni_firmy::format_cisla_vydajoveho_pokladniho_dokladu},
    };
    m_formaty.reserve(std::size(formaty));
    // The handlers capture an index and look the entry up when called, so they do not depend on
    // where the vector stores its elements.
    for (const auto& f : formaty) {
        Format format{f.typ, f.pole};
        format.edit = new QLineEdit(o);
        // Object names come from Externi_nazev with spaces replaced by underscores.
        format.edit->setObjectName(QStringLiteral("Edit_format_") + Externi_nazev(f.typ).replace(u' ', u'_'));
        format.edit->setFixedWidth(170);
        format.ukazka = new QLabel(o);
        format.ukazka->setObjectName(QStringLiteral("Label_ukazka_") + Externi_nazev(f.typ).replace(u' ', u'_'));
        format.ukazka->setTextFormat(Qt::PlainText);
        format.ukazka->setStyleSheet(QStringLiteral("color: #555;"));
        radky->Pridat(QString::fromUtf8(f.popisek), format.edit, format.ukazka);
        m_formaty.push_back(format);
    }
    for (std::size_t i = 0; i < m_formaty.size(); ++i) {
        // textChanged also fires for Zobrazit's setText, which refreshes the preview; m_plneni
        // stops the write. editingFinished fires on Enter or when focus leaves.
        connect(m_formaty[i].edit, &QLineEdit::textChanged, this, [this, i] { Format_zmenen(m_formaty[i]); });
        connect(m_formaty[i].edit, &QLineEdit::editingFinished, this, [this, i] { Format_opusten(m_formaty[i]); });
    }

    m_splatnost = new QSpinBox(o);
    m_splatnost->setObjectName(QStringLiteral("RzSpinEdit2"));
    // Due period from 4 to 60 days; QSpinBox clamps any value set outside that range.
    m_splatnost->setRange(4, 60);
    m_splatnost->setFixedWidth(70);
    // The unit label follows every value change, including during filling, so the word fits the
    // number.
    QLabel* jednotka = Popisek(Jednotka_dni(m_splatnost->value()), o);
    radky->Pridat(QStringLiteral("Doba splatnosti:"), m_splatnost, jednotka);
    connect(m_splatnost, &QSpinBox::valueChanged, jednotka,
            [jednotka](int dny) { jednotka->setText(Jednotka_dni(dny)); });
    connect(m_splatnost, &QSpinBox::valueChanged, this, [this](int dny) {
        // Written only outside filling and with a company.
        if (!m_plneni && nastaveni())
            nastaveni()->doba_splatnosti = dny;
    });

    m_forma = new QComboBox(o);
    m_forma->setObjectName(QStringLiteral("AdvComboBox3"));
    m_forma->setFixedWidth(170);
    // Fixed order of three forms; Index_formy_uhrady and Forma_uhrady_z_indexu map between form
    // and row, and activated fires only on a user choice.
    for (Tforma_uhrady f : {Tforma_uhrady::bankovni_prevod, Tforma_uhrady::hotovost, Tforma_uhrady::gopay})
        m_forma->addItem(Zobrazovany_nazev(f));
    radky->Pridat(QStringLiteral("Forma úhrady:"), m_forma);
    connect(m_forma, &QComboBox::activated, this, [this](int i) {
        if (const auto f = Forma_uhrady_z_indexu(i); f && nastaveni())
            nastaveni()->forma_uhrady = *f;
    });

    // The getter passed to navazat, so each check box finds the settings of the company that is
    // current at the click.
    const auto n = [this] { return nastaveni(); };
    m_IBAN = prepinac("CheckBox_IBAN_a_BIC", o);
    radky->Pridat(QStringLiteral("Vždy zobrazit IBAN a BIC při cizí měně:"), m_IBAN);
    navazat(m_IBAN, this, n, &Nastaveni_firmy::vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene);
    m_objednavka = prepinac("CheckBox_cislo_objednavky", o);
    radky->Pridat(QStringLiteral("Umožnit zadat číslo objednávky:"), m_objednavka);
    navazat(m_objednavka, this, n, &Nastaveni_firmy::cislo_objednavky);
    // Connected after navazat, so the setting is written before pole_faktury_zmenena is emitted;
    // the same holds for the constant symbol.
    connect(m_objednavka, &QCheckBox::clicked, this, &Sekce_doklady::pole_faktury_zmenena);
    m_KS = prepinac("CheckBox_konstantni_symbol", o);
    radky->Pridat(QStringLiteral("Umožnit zadat konstantní symbol:"), m_KS);
    navazat(m_KS, this, n, &Nastaveni_firmy::konstantni_symbol);
    connect(m_KS, &QCheckBox::clicked, this, &Sekce_doklady::pole_faktury_zmenena);
    m_mnozstvi = prepinac("CheckBox_mnozstvi", o);
    radky->Pridat(QStringLiteral("Vždy zobrazit množství:"), m_mnozstvi);
    navazat(m_mnozstvi, this, n, &Nastaveni_firmy::vzdy_zobrazovat_mnozstvi);

    m_ukladat_PDF = prepinac("CheckBox_ukladat_PDF", o);
    m_slozka_PDF = new QLineEdit(o);
    m_slozka_PDF->setObjectName(QStringLiteral("Edit1"));
    m_slozka_PDF->setFixedWidth(300);
    m_vybrat_PDF = new QPushButton(QStringLiteral("Vybrat"), o);
    m_vybrat_PDF->setObjectName(QStringLiteral("Button_vybrat_PDF"));
    m_vybrat_PDF->setAutoDefault(false);
    radky->Pridat(QStringLiteral("Automaticky ukládat PDF do zvoleného umístění:"), m_ukladat_PDF);
    // The folder row has an empty label, so it sits under the check box.
    radky->Pridat(QString(), m_slozka_PDF, m_vybrat_PDF);
    // toggled also fires in Zobrazit, so enabling always follows the box, but the setting is
    // written only outside filling.
    connect(m_ukladat_PDF, &QCheckBox::toggled, this, [this](bool zapnuto) {
        m_slozka_PDF->setEnabled(zapnuto);
        m_vybrat_PDF->setEnabled(zapnuto);
        if (!m_plneni)
            m_app.nastaveni.ukladat_automaticky_PDF = zapnuto;
    });
    connect(m_slozka_PDF, &QLineEdit::textEdited, this, [this](const QString& t) { m_app.nastaveni.umisteni_PDF = t; });
    connect(m_vybrat_PDF, &QPushButton::clicked, this, [this] {
        // When vybrat_slozku is set, it is called with a start folder from Slozka_pro_vyber, which
        // falls back to the home folder; otherwise the folder dialog opens.
        const QString slozka = vybrat_slozku
                                   ? vybrat_slozku(Slozka_pro_vyber(m_slozka_PDF->text(), QDir::homePath()))
                                   : Vybrat_slozku(this, QStringLiteral("Vybrat složku"), m_slozka_PDF->text());
        // An empty result means no choice was made, and nothing changes.
        if (slozka.isEmpty())
            return;
        // Stored with the platform's native separators, in the same form the edit shows.
        m_slozka_PDF->setText(QDir::toNativeSeparators(slozka));
        m_app.nastaveni.umisteni_PDF = m_slozka_PDF->text();
    });

    m_poznamka = new QPlainTextEdit(o);
    m_poznamka->setObjectName(QStringLiteral("Memo_poznamka_proforma"));
    m_poznamka->setFixedSize(380, 60);
    radky->Pridat(QStringLiteral("Poznámka na vyúčtovací faktuře k proformě:"), m_poznamka);
    // textChanged also fires on Zobrazit's setPlainText; m_plneni keeps that from writing.
    connect(m_poznamka, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_plneni && nastaveni())
            nastaveni()->poznamka_na_vyuctovaci_fakture_k_proforme = m_poznamka->toPlainText();
    });

    m_QR = prepinac("CheckBox_QR_kod", o);
    radky->Pridat(QStringLiteral("Tisknout QR kód pro platbu:"), m_QR);
    navazat(m_QR, this, n, &Nastaveni_firmy::zobrazit_QR_kod);

    m_zaokrouhleni = new QTableWidget(0, 2, o);
    m_zaokrouhleni->setObjectName(QStringLiteral("AdvStringGrid7"));
    m_zaokrouhleni->setHorizontalHeaderLabels({QStringLiteral("Měna"), QStringLiteral("Krok")});
    m_zaokrouhleni->verticalHeader()->hide();
    m_zaokrouhleni->setColumnWidth(0, 70);
    m_zaokrouhleni->setColumnWidth(1, 100);
    m_zaokrouhleni->setFixedSize(190, 150);
    // Editing starts on a double click, the platform edit key or any typed key.
    m_zaokrouhleni->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    radky->Pridat(QStringLiteral("Zaokrouhlení celkové částky:"), m_zaokrouhleni);
    connect(m_zaokrouhleni, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* polozka) {
        // Only the step column is editable; setItem during a rebuild is skipped by m_plneni.
        if (m_plneni || polozka->column() != 1)
            return;
        const QString mena = m_zaokrouhleni->item(polozka->row(), 0)->text();
        const auto krok = Precist_krok_zaokrouhleni(polozka->text());
        if (krok)
            Nastavit_zaokrouhleni(m_app, mena, *krok);
        Zobrazit_zaokrouhleni(); // a refused step shows the one that holds
        if (krok)
            emit zaokrouhleni_zmeneno(mena);
    });

    m_email = new QLineEdit(o);
    m_email->setObjectName(QStringLiteral("Edit_email"));
    // At most 50 characters can be typed.
    m_email->setMaxLength(50);
    m_email->setFixedWidth(260);
    radky->Pridat(QStringLiteral("E-mail:"), m_email);
    connect(m_email, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (nastaveni())
            nastaveni()->email = t;
    });
    m_telefon = new QLineEdit(o);
    m_telefon->setObjectName(QStringLiteral("Edit_telefon"));
    m_telefon->setMaxLength(50);
    m_telefon->setFixedWidth(260);
    radky->Pridat(QStringLiteral("Telefon:"), m_telefon);
    connect(m_telefon, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (nastaveni())
            nastaveni()->telefon = t;
    });
    m_vystavitel = prepinac("CheckBox_jmeno_vystavitele", o);
    radky->Pridat(QStringLiteral("Zobrazit jméno vystavitele:"), m_vystavitel);
    navazat(m_vystavitel, this, n, &Nastaveni_firmy::zobrazit_jmeno_vystavitele);
    m_ceny_DL = prepinac("CheckBox_ceny_na_dodacim_listu", o);
    radky->Pridat(QStringLiteral("Zobrazit ceny na dodacím listu:"), m_ceny_DL);
    navazat(m_ceny_DL, this, n, &Nastaveni_firmy::zobrazit_ceny_na_dodacim_listu);

    // The statement printed under the supplier: from the register, or typed
    // for a company entered by hand.
    m_udaj = new QLineEdit(o);
    m_udaj->setObjectName(QStringLiteral("Edit_udaj_o_registraci"));
    m_udaj->setMinimumWidth(420);
    radky->Pridat(QStringLiteral("Údaj o zápisu do rejstříku:"), m_udaj);
    connect(m_udaj, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (nastaveni())
            nastaveni()->udaj_o_registraci = t;
    });

    s.sloupec->addLayout(radky);
    s.sloupec->addStretch(1);
    Zobrazit();
}

Nastaveni_firmy* Sekce_doklady::nastaveni() const
{
    // Null without a loaded company; every writer in the section checks for that first.
    return m_app.firma ? &m_app.firma->nastaveni.nastaveni : nullptr;
}

QLineEdit* Sekce_doklady::format(Ttyp_dokladu typ) const
{
    // Searches the rows linearly and gives null for a type that has no row.
    for (const Format& f : m_formaty)
        if (f.typ == typ)
            return f.edit;
    return nullptr;
}

QLabel* Sekce_doklady::ukazka(Ttyp_dokladu typ) const
{
    for (const Format& f : m_formaty)
        if (f.typ == typ)
            return f.ukazka;
    return nullptr;
}

void Sekce_doklady::Zobrazit()
{
    m_plneni = true;
    const Nastaveni_firmy vychozi;
    // Without a company the fields show the defaults of a fresh Nastaveni_firmy, and the content
    // is disabled.
    const Nastaveni_firmy& n = nastaveni() ? *nastaveni() : vychozi;
    m_obsah->setEnabled(nastaveni() != nullptr);
    for (Format& f : m_formaty)
        f.edit->setText(n.*(f.pole));
    m_splatnost->setValue(n.doba_splatnosti);
    m_forma->setCurrentIndex(Index_formy_uhrady(n.forma_uhrady));
    m_IBAN->setChecked(n.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene);
    m_objednavka->setChecked(n.cislo_objednavky);
    m_KS->setChecked(n.konstantni_symbol);
    m_mnozstvi->setChecked(n.vzdy_zobrazovat_mnozstvi);
    m_ukladat_PDF->setChecked(m_app.nastaveni.ukladat_automaticky_PDF);
    m_slozka_PDF->setText(m_app.nastaveni.umisteni_PDF);
    m_slozka_PDF->setEnabled(m_app.nastaveni.ukladat_automaticky_PDF);
    m_vybrat_PDF->setEnabled(m_app.nastaveni.ukladat_automaticky_PDF);
    m_poznamka->setPlainText(n.poznamka_na_vyuctovaci_fakture_k_proforme);
    m_QR->setChecked(n.zobrazit_QR_kod);
    m_email->setText(n.email);
    m_telefon->setText(n.telefon);
    m_vystavitel->setChecked(n.zobrazit_jmeno_vystavitele);
    m_ceny_DL->setChecked(n.zobrazit_ceny_na_dodacim_listu);
    m_udaj->setText(n.udaj_o_registraci);
    m_plneni = false;
    // Runs after m_plneni is cleared. Obnovit_ukazky therefore writes each valid format,
    // unchanged, back to the settings when a company exists.
    Zobrazit_zaokrouhleni();
    Obnovit_ukazky();
}

void Sekce_doklady::Zobrazit_zaokrouhleni()
{
    m_plneni = true;
    // One row per currency from Zaokrouhleni_men; the currency cell cannot be edited.
    const std::vector<Tzaokrouhleni> kroky = Zaokrouhleni_men(m_app.registr);
    m_zaokrouhleni->setRowCount(static_cast<int>(kroky.size()));
    for (std::size_t i = 0; i < kroky.size(); ++i) {
        auto* mena = new QTableWidgetItem(kroky[i].mena);
        mena->setFlags(mena->flags() & ~Qt::ItemIsEditable);
        m_zaokrouhleni->setItem(static_cast<int>(i), 0, mena);
        m_zaokrouhleni->setItem(static_cast<int>(i), 1,
                                new QTableWidgetItem(Castka_na_prosty_text(kroky[i].zaokrouhleni)));
    }
    m_plneni = false;
}

void Sekce_doklady::Obnovit_ukazky()
{
    // Recomputes every preview, for example after the company or its counters change.
    for (Format& f : m_formaty)
        Format_zmenen(f);
}

void Sekce_doklady::Format_zmenen(Format& f)
{
    const QString text = f.edit->text();
    // A format ZkontrolovatCislo refuses shows its error in red and is not written.
    if (const auto spravny = ZkontrolovatCislo(text); !spravny.ok()) {
        f.ukazka->setText(spravny.error());
        f.ukazka->setStyleSheet(QStringLiteral("color: #b3261e;"));
        return;
    }
    f.ukazka->setStyleSheet(QStringLiteral("color: #555;"));
    // A valid format shows a sample number for today, made by Ukazka_cisla from the register.
    f.ukazka->setText(Ukazka_cisla(m_app.registr, f.typ, text, dnes()));
    if (!m_plneni && nastaveni())
        nastaveni()->*(f.pole) = text;
}

void Sekce_doklady::Format_opusten(Format& f)
{
    const auto spravny = ZkontrolovatCislo(f.edit->text());
    // Nothing happens for a valid format, while a notice is already being handled, or without a
    // company to restore from.
    if (spravny.ok() || m_hlaseni || !nastaveni())
        return;
    // Refused: the format that holds comes back.
    m_hlaseni = true;
    m_app.interakce().Oznamit(QString::fromUtf8(kTitulek_nastaveni_cisla), spravny.error(), Druh_zpravy::chyba);
    // Brings back the stored format; the textChanged this fires refreshes the preview.
    f.edit->setText(nastaveni()->*(f.pole));
    f.edit->setFocus();
    m_hlaseni = false;
}

} // namespace zel::ui
