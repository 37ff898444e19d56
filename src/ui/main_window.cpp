// The main window's frame: its pages and bottom bar, the keys it sees before
// any control does, and the page change with its tip. Timers and the start
// sequence are in window_timers.cpp, the close sequence in main_window_close.cpp.

#include "ui/main_window.h"

#include "store/reference_data.h"
#include "ui/about_dialog.h"
#include "ui/bottom_bar.h"
#include "ui/program_info.h"
#include "ui/settings_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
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
    setMinimumSize(kSirka_klienta, kVyska_klienta);
    setMaximumWidth(kSirka_klienta);
    resize(kSirka_klienta, std::max(kVyska_klienta, m_stav.nastaveni.vyska - kRam_vysky));

    // Qt draws the window for high-density screens itself, so its logical
    // width stays the design width and the scale level stays at 0; the rule
    // still decides it, from the width the window really has.
    m_stav.meritko = Urcit_meritko(width());

    m_zpravy = [this](const struct Zprava& z) {
        return Zobrazit_zpravu(this, z, m_stav.osloveni, m_stav.meritko.faktor1);
    };

    Sestavit_stranky();
    Sestavit_casovace();

    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { Zmena_aktivity(s == Qt::ApplicationActive); });

    // The window starts disabled; the start sequence enables it.
    setEnabled(false);
}

Hlavni_okno::~Hlavni_okno() { qApp->removeEventFilter(this); }

int Hlavni_okno::Zprava(const struct Zprava& zprava) const { return m_zpravy ? m_zpravy(zprava) : 0; }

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
    m_stranky->setStyleSheet(QStringLiteral(
        "QTabBar::tab { width: 190px; height: 30px; font-size: 15px; color: #333; background: #eef2ec;"
        " border: none; margin-right: 1px; }"
        "QTabBar::tab:selected { background: #2e7d32; color: white; }"
        "QTabBar::tab:hover:!selected { background: #dde8d8; }"));
    m_nastaveni = new Stranka_nastaveni;
    const struct {
        const char* nazev;
        const char* popisek;
    } stranky[] = {{"TabSheet1", "Faktura"},
                   {"TabSheet2", "Odchozí faktury"},
                   {"TabSheet3", "Příchozí faktury"},
                   {"TabSheet8", "Partneři"},
                   {"TabSheet9", "Nastavení"}};
    for (int i = 0; i < 5; ++i) {
        QWidget* stranka = i == static_cast<int>(Tstranka::settings) ? m_nastaveni : new QWidget;
        stranka->setObjectName(QString::fromLatin1(stranky[i].nazev));
        m_stranky->addTab(stranka, QString::fromUtf8(stranky[i].popisek));
    }
    connect(m_stranky, &QTabWidget::currentChanged, this, [this] { Zmena_stranky(); });

    m_lista = new Spodni_lista(stred);
    connect(m_lista, &Spodni_lista::dalsiTip, this, &Hlavni_okno::Dalsi_tip);
    connect(m_lista, &Spodni_lista::oProgramu, this, &Hlavni_okno::Zobrazit_O_programu);
    connect(m_lista, &Spodni_lista::tipKliknut, this, [this] {
        QDesktopServices::openUrl(QUrl(Odkaz_tipu(QString::fromUtf8(kWeb), m_stav.aktualni_firma)));
    });
    connect(m_lista, &Spodni_lista::firmaZvolena, this, [this](int index) {
        if (napojeni.zvolena_firma)
            napojeni.zvolena_firma(index);
    });

    rozvrzeni->addWidget(m_stranky, 1);
    rozvrzeni->addWidget(m_lista);
    setCentralWidget(stred);
}

void Hlavni_okno::Naplnit_firmy()
{
    QComboBox* box = m_lista->firmy();
    box->clear();
    for (const Tmoje_firma& f : m_stav.registr.moje_firmy) {
        box->addItem(f.nazev, f.ID());
        if (!m_stav.aktualni_firma.isEmpty() && f.ID().compare(m_stav.aktualni_firma, Qt::CaseInsensitive) == 0)
            box->setCurrentIndex(box->count() - 1);
    }
    if (m_stav.aktualni_firma.isEmpty())
        box->setCurrentIndex(-1);
}

Tstranka Hlavni_okno::stranka() const { return static_cast<Tstranka>(std::max(0, m_stranky->currentIndex())); }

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
        m_stranky->setCurrentIndex(index);  // runs the page change
    else
        Zmena_stranky();
}

void Hlavni_okno::Zmena_stranky()
{
    m_menu_otevreno = false;
    for (Ttip& tip : m_stav.registr.tipy)
        tip.zobrazen = false;
    Dalsi_tip();

    const Tstranka s = stranka();
    switch (s) {
    case Tstranka::invoice:
        if (m_okno_zobrazeno && napojeni.aktivovat_prvek)
            napojeni.aktivovat_prvek();
        break;
    case Tstranka::customer_invoices:
        m_smer = Tsmer::odchozi;
        break;
    case Tstranka::supplier_invoices:
        m_smer = Tsmer::prichozi;
        break;
    case Tstranka::partners:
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
    auto& tipy = m_stav.registr.tipy;
    const int i = Nacist_tip(tipy, stranka(), [](int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); });
    if (i < 0)
        m_lista->Zobrazit_tip(QString(), false);
    else
        m_lista->Zobrazit_tip(tipy[static_cast<std::size_t>(i)].text, Tip_je_odkaz(tipy[static_cast<std::size_t>(i)]));
}

bool Hlavni_okno::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (udalost->type() == QEvent::KeyPress && objekt->isWidgetType()
        && static_cast<QWidget*>(objekt)->window() == this && isEnabled())
        return Klavesa(static_cast<QKeyEvent*>(udalost));
    return QMainWindow::eventFilter(objekt, udalost);
}

bool Hlavni_okno::Klavesa(QKeyEvent* klavesa)
{
    const auto modifikatory = klavesa->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = klavesa->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F5 && !(modifikatory & Qt::AltModifier)) {
        Prepnout_na(static_cast<Tstranka>(k - Qt::Key_F1));
        return true;
    }
    if (k == Qt::Key_Escape && modifikatory == Qt::NoModifier) {
        if (napojeni.napovidac_viditelny && napojeni.napovidac_viditelny())
            return false;
        close();
        return true;
    }
    if (modifikatory == Qt::ControlModifier && k == Qt::Key_W) {
        close();
        return true;
    }
    // Ctrl+S saves on the invoice page (its own work); the character never
    // reaches the focused field.
    if (modifikatory == Qt::ControlModifier && k == Qt::Key_S)
        return true;
    return false;
}

void Hlavni_okno::Zobrazit_O_programu()
{
    Dialog_o_programu dialog(m_stav.meritko.faktor1, this);
    // The version check arrives with the update work; until the window has
    // been shown its button stays disabled.
    dialog.zjistit()->setEnabled(m_okno_zobrazeno);
    dialog.exec();
}

} // namespace zel::ui
