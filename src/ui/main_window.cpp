// The main window's frame: its pages and bottom bar, the keys it sees before
// any control does, the wheel rule, and the page change with its tip. Timers,
// the start sequence and the version status are in window_timers.cpp, the
// close sequence in main_window_close.cpp.

#include "ui/main_window.h"

#include "partners/partner_page.h"
#include "services/ares.h"
#include "store/reference_data.h"
#include "ui/about_dialog.h"
#include "ui/bottom_bar.h"
#include "registers/register_page.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "ui/program_info.h"
#include "ui/program_logo.h"
#include "settings/settings_page.h"
#include "ui/wheel_filter.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTreeWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace zel::ui {

Hlavni_okno::Hlavni_okno(Stav_programu& stav, QWidget* rodic) : QMainWindow(rodic), m_stav(stav)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zelvarinka"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setWindowIcon(Ikona_Zelvarinky());
    Prizpusobit_obrazovce();

    // Qt draws the window for high-density screens itself, so its logical
    // width stays the design width and the scale level stays at 0; the rule
    // still decides it, from the width the window really has.
    m_stav.meritko = Urcit_meritko(width());

    Interakce_okna::Nastavit_rodice(m_stav.interakce(), this);

    Sestavit_stranky();
    Sestavit_casovace();
    Napojit_stranky();
    Obnovit_osloveni();

    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
    m_kolecko = new Filtr_kolecka(this);
    for (QScrollArea* oblast : m_nastaveni->findChildren<QScrollArea*>())
        m_kolecko->Pridat_volnou_oblast(oblast);
    // The invoice page's item and VAT rows scroll by themselves.
    for (QScrollArea* oblast : m_faktura->findChildren<QScrollArea*>())
        m_kolecko->Pridat_volnou_oblast(oblast);
    m_kolecko->Nastavit_napovidac(m_faktura->polozky()->naseptavac());
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { Zmena_aktivity(s == Qt::ApplicationActive); });

    // The window starts disabled; the start sequence enables it.
    setEnabled(false);
}

Hlavni_okno::~Hlavni_okno()
{
    qApp->removeEventFilter(this);
}

QWidget* Hlavni_okno::Postavit_registr(Tsmer smer)
{
    auto* r = new Stranka_registru(m_stav, smer);
    (smer == Tsmer::odchozi ? m_odchozi : m_prichozi) = r;
    // "Upravit" and "Použít pro novou" put the document on the invoice page,
    // asking first when the page holds an unsaved document.
    auto otevrit = [this](Tsmer s, const QString& cislo, bool jako_vzor) {
        if (m_faktura->editor().Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"),
                                                            QStringLiteral("Přepsání faktury")))
            return;
        if (m_faktura->Otevrit_doklad(s, cislo, jako_vzor))
            Prepnout_na(Tstranka::invoice);
    };
    connect(r, &Stranka_registru::upravit, this, [otevrit](Tsmer s, const QString& c) { otevrit(s, c, false); });
    connect(r, &Stranka_registru::pouzit_pro_novou, this,
            [otevrit](Tsmer s, const QString& c) { otevrit(s, c, true); });
    connect(r, &Stranka_registru::zobrazit_PDF, this,
            [this](Tsmer s, const QString& c) { m_faktura->Zobrazit_PDF_dokladu(s, c); });
    connect(r, &Stranka_registru::vytisknout, this, [this](Tsmer s, const QStringList& cisla, bool* vytisteno) {
        *vytisteno = m_faktura->Vytisknout_doklady(s, cisla);
    });
    return r;
}

int Hlavni_okno::Zprava(const struct Zprava& zprava) const
{
    return m_stav.interakce().Zeptat_se(zprava);
}

void Hlavni_okno::Sestavit_stranky()
{
    auto* stred = new QWidget(this);
    stred->setObjectName(QStringLiteral("Panel1"));
    auto* rozvrzeni = new QVBoxLayout(stred);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);

    m_stranky = new QTabWidget(stred);
    m_stranky->setObjectName(QStringLiteral("PageControl1"));
    m_stranky->setDocumentMode(true);
    // On the tab bar alone: a style sheet on the pages' parent would style
    // every widget of every page, and each item row would pay for it when
    // it is made.
    m_stranky->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { width: 190px; height: 30px; font-size: 15px; color: #333;"
                       " background: #eef2ec; border: none; margin-right: 1px; }"
                       "QTabBar::tab:selected { background: #2e7d32; color: white; }"
                       "QTabBar::tab:hover:!selected { background: #dde8d8; }"));
    m_nastaveni = new Stranka_nastaveni(m_stav);
    connect(m_nastaveni, &Stranka_nastaveni::firma_prevzata, this, &Hlavni_okno::Po_nacteni_firmy);
    connect(m_nastaveni, &Stranka_nastaveni::tykani_zmeneno, this, [this] { Obnovit_osloveni(); });
    connect(m_nastaveni, &Stranka_nastaveni::firma_upravena, this, [this] { Naplnit_firmy(); });
    m_kurzy = new Aktualizace_kurzu(m_stav, this);
    m_faktura = new Stranka_faktury(m_stav, m_menu);
    m_faktura->editor().Nastavit_hodiny([this] { return hodiny(); });
    connect(m_faktura, &Stranka_faktury::Rozdelana_zmenena, this,
            [this](Rozdelana_faktura stav) { m_rozdelana = stav; });
    // What the settings page changes, the open invoice shows at once.
    connect(m_nastaveni, &Stranka_nastaveni::ucet_pridan, m_faktura, &Stranka_faktury::Ucet_pridan);
    connect(m_nastaveni, &Stranka_nastaveni::ucet_odebran, m_faktura, &Stranka_faktury::Ucet_odebran);
    connect(m_nastaveni, &Stranka_nastaveni::zaokrouhleni_zmeneno, m_faktura, &Stranka_faktury::Zaokrouhleni_zmeneno);
    connect(m_nastaveni, &Stranka_nastaveni::pole_faktury_zmenena, m_faktura, &Stranka_faktury::Nastaveni_zmenena);
    m_partneri = new Stranka_partneru(m_stav);
    m_partneri->Nastavit_partnera_editoru([this] { return m_faktura->editor().partner(); });
    connect(m_partneri, &Stranka_partneru::partner_upraven, m_faktura, &Stranka_faktury::Partner_upraven);
    connect(&m_stav.registr, &Registr::Zmeneno, this, [this](const Zmena_registru& z) {
        // A partner may arrive alone or within a change of several records.
        const bool pridan = (z.co == Zmena_registru::Co::partner && z.jak == Zmena_registru::Jak::pridano)
                            || z.co == Zmena_registru::Co::data_firmy;
        if (pridan && !m_stav.aktualni_firma.isEmpty() && !m_stav.registr.partneri().empty())
            m_stranky->setTabVisible(static_cast<int>(Tstranka::partners), true);
    });
    const struct {
        const char* nazev;
        const char* popisek;
    } stranky[] = {{"TabSheet1", "Faktura"},
                   {"TabSheet2", "Odchozí faktury"},
                   {"TabSheet3", "Příchozí faktury"},
                   {"TabSheet8", "Partneři"},
                   {"TabSheet9", "Nastavení"}};
    for (int i = 0; i < 5; ++i) {
        QWidget* stranka = i == static_cast<int>(Tstranka::settings)            ? static_cast<QWidget*>(m_nastaveni)
                           : i == static_cast<int>(Tstranka::invoice)           ? static_cast<QWidget*>(m_faktura)
                           : i == static_cast<int>(Tstranka::customer_invoices) ? Postavit_registr(Tsmer::odchozi)
                           : i == static_cast<int>(Tstranka::supplier_invoices) ? Postavit_registr(Tsmer::prichozi)
                           : i == static_cast<int>(Tstranka::partners)          ? static_cast<QWidget*>(m_partneri)
                                                                                : new QWidget;
        stranka->setObjectName(QString::fromLatin1(stranky[i].nazev));
        m_stranky->addTab(stranka, QString::fromUtf8(stranky[i].popisek));
    }
    connect(m_stranky, &QTabWidget::currentChanged, this, [this] { Zmena_stranky(); });

    m_lista = new Spodni_lista(stred);
    connect(m_lista, &Spodni_lista::dalsiTip, this, &Hlavni_okno::Dalsi_tip);
    connect(m_lista, &Spodni_lista::oProgramu, this, &Hlavni_okno::Zobrazit_O_programu);
    connect(m_lista, &Spodni_lista::tipKliknut, this,
            [this] { QDesktopServices::openUrl(QUrl(Odkaz_tipu(QString::fromUtf8(kWeb), m_stav.aktualni_firma))); });
    connect(m_lista, &Spodni_lista::firmaZvolena, this, &Hlavni_okno::Zmenit_firmu);

    rozvrzeni->addWidget(m_stranky, 1);
    rozvrzeni->addWidget(m_lista);
    setCentralWidget(stred);
}

Tstranka Hlavni_okno::stranka() const
{
    return static_cast<Tstranka>(std::max(0, m_stranky->currentIndex()));
}

bool Hlavni_okno::Je_stranka_viditelna(Tstranka stranka) const
{
    return m_stranky->isTabVisible(static_cast<int>(stranka));
}

void Hlavni_okno::Prepnout_na(Tstranka stranka)
{
    const int index = static_cast<int>(stranka);
    if (!m_stranky->isTabVisible(index))
        return;
    if (m_stranky->currentIndex() != index)
        m_stranky->setCurrentIndex(index); // runs the page change
    else
        Zmena_stranky();
}

void Hlavni_okno::Dokoncit_zadavani()
{
    m_faktura->Dokoncit_zadavani();
}

void Hlavni_okno::Zmena_stranky()
{
    Dokoncit_zadavani();
    m_menu.Zavrit();
    // Leaving the settings page saves what changed there.
    const Tstranka s = stranka();
    if (m_predchozi_stranka == Tstranka::settings && s != Tstranka::settings && m_okno_zobrazeno)
        Ulozit_zmeny_nastaveni();
    m_predchozi_stranka = s;
    for (Ttip& tip : m_stav.registr.tipy)
        tip.zobrazen = false;
    Dalsi_tip();

    switch (s) {
    case Tstranka::invoice:
        if (m_okno_zobrazeno)
            m_faktura->Aktivovat_prvek();
        break;
    case Tstranka::customer_invoices:
        m_smer = Tsmer::odchozi;
        break;
    case Tstranka::supplier_invoices:
        m_smer = Tsmer::prichozi;
        break;
    case Tstranka::partners:
        m_partneri->Obnovit();
        break;
    case Tstranka::settings:
        m_nastaveni->Vybrat_sekci(0);
        break;
    }
    if (s != Tstranka::invoice && s != Tstranka::settings && napojeni.obnovit_stranku)
        napojeni.obnovit_stranku(s);
}

void Hlavni_okno::Dalsi_tip()
{
    m_tip = Nacist_tip(m_stav.registr.tipy, stranka(),
                       [](int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); });
    Zobrazit_tip();
}

void Hlavni_okno::Zobrazit_tip()
{
    const auto& tipy = m_stav.registr.tipy;
    if (m_tip < 0 || m_tip >= static_cast<int>(tipy.size())) {
        m_lista->Zobrazit_tip(QString(), false);
        return;
    }
    const Ttip& tip = tipy[static_cast<std::size_t>(m_tip)];
    m_lista->Zobrazit_tip(Text_tipu(tip, m_stav.interakce(), m_stav.datova_slozka), Tip_je_odkaz(tip));
}

void Hlavni_okno::Nastavit_tykani(bool tykani)
{
    m_stav.Nastavit_tykani(tykani);
    Obnovit_osloveni();
}

void Hlavni_okno::Obnovit_osloveni()
{
    m_nastaveni->moje_firma()->setPlaceholderText(m_stav.interakce().Oslovit(QString::fromUtf8(kVyzva_IC_nebo_nazev)));
    m_faktura->Obnovit_osloveni();
    if (m_tip >= 0)
        Zobrazit_tip();
}

bool Hlavni_okno::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (udalost->type() == QEvent::KeyPress && objekt->isWidgetType() && static_cast<QWidget*>(objekt)->window() == this
        && isEnabled())
        return Klavesa(static_cast<QKeyEvent*>(udalost));
    return QMainWindow::eventFilter(objekt, udalost);
}

bool Hlavni_okno::Klavesa(QKeyEvent* klavesa)
{
    const auto modifikatory = klavesa->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = klavesa->key();
    if (const auto cil = Stranka_klavesy(k, modifikatory)) {
        Prepnout_na(*cil);
        return true;
    }
    // Alt+F4 closes through the close sequence wherever the system leaves
    // the key to the program.
    if (k == Qt::Key_F4 && modifikatory == Qt::AltModifier) {
        close();
        return true;
    }
    if (const Prikaz_stranky prikaz = Prikaz_klavesy(stranka(), k, modifikatory); prikaz != Prikaz_stranky::zadny) {
        Provest_prikaz(prikaz);
        return true;
    }
    if (k == Qt::Key_Escape && modifikatory == Qt::NoModifier) {
        if (stranka() == Tstranka::invoice && m_faktura->Napovidac_viditelny())
            return false;
        close();
        return true;
    }
    if (modifikatory == Qt::ControlModifier && k == Qt::Key_W) {
        close();
        return true;
    }
    // Ctrl+S elsewhere (or with nothing to save): the character never
    // reaches the focused field.
    if (modifikatory == Qt::ControlModifier && k == Qt::Key_S)
        return true;
    return false;
}

bool Hlavni_okno::Provest_prikaz(Prikaz_stranky prikaz)
{
    Dokoncit_zadavani();
    if (const int sekce = Sekce_nastaveni(prikaz); sekce >= 0) {
        m_nastaveni->Vybrat_sekci(sekce);
        return true;
    }
    if (napojeni.prikaz_stranky && napojeni.prikaz_stranky(stranka(), prikaz))
        return true;
    if (stranka() == Tstranka::customer_invoices || stranka() == Tstranka::supplier_invoices)
        return registr(stranka() == Tstranka::customer_invoices ? Tsmer::odchozi : Tsmer::prichozi)->Prikaz(prikaz);
    if (stranka() == Tstranka::partners)
        return m_partneri->Prikaz(prikaz);
    return stranka() == Tstranka::invoice && m_faktura->Prikaz(prikaz);
}

void Hlavni_okno::Zobrazit_O_programu()
{
    Dialog_o_programu dialog(m_stav.meritko.faktor1, this);
    m_o_programu = &dialog;
    // What the program cannot do yet, the dialog offers no button for.
    if (napojeni.zjistit_verzi)
        dialog.zjistit_verzi = [this] {
            if (napojeni.zjistit_verzi)
                napojeni.zjistit_verzi();
        };
    if (napojeni.aktualizovat_program)
        dialog.aktualizovat = [this] {
            if (napojeni.aktualizovat_program)
                napojeni.aktualizovat_program();
        };
    // The status known so far; until the window has been shown the button
    // stays disabled.
    dialog.Nastavit_stav_verze(m_stav.stav_verze, m_okno_zobrazeno);
    // Opened before any check (not on a first start): the check starts once
    // the dialog is up, with its button disabled until the check ends.
    if (m_stav.stav_verze == Stav_verze::nezjisten && !m_stav.prvni_spusteni && napojeni.zjistit_verzi) {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            if (!napojeni.zjistit_verzi)
                return;
            dialog.zjistit()->setEnabled(false);
            napojeni.zjistit_verzi();
        });
    }
    dialog.exec();
}

} // namespace zel::ui
