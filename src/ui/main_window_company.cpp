// The main window and the own company: "Firma:" lists the own companies
// sorted by name and switches between them, the company pages show only
// with a company, and a company that became current updates its exchange
// rates. The settings page's changes are saved when it is left, when the
// company changes and when the program closes.

#include "app/settings_actions.h"
#include "partners/partner_page.h"
#include "settings/settings_page.h"
#include "ui/bottom_bar.h"
#include "ui/main_window.h"
#include "workflow/invoice_page.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

namespace zel::ui {

namespace {

DateTime ted()
{
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

} // namespace

void Hlavni_okno::Naplnit_firmy()
{
    QComboBox* box = m_lista->firmy();
    const QSignalBlocker ticho(box);
    box->clear();
    std::vector<Tmoje_firma> firmy = m_stav.registr.moje_firmy();
    std::stable_sort(firmy.begin(), firmy.end(), [](const Tmoje_firma& a, const Tmoje_firma& b) {
        return QString::localeAwareCompare(a.nazev, b.nazev) < 0;
    });
    for (const Tmoje_firma& f : firmy) {
        box->addItem(f.nazev, f.ID());
        if (!m_stav.aktualni_firma.isEmpty() && f.ID().compare(m_stav.aktualni_firma, Qt::CaseInsensitive) == 0)
            box->setCurrentIndex(box->count() - 1);
    }
    if (m_stav.aktualni_firma.isEmpty())
        box->setCurrentIndex(-1);
    box->setToolTip(box->currentText());
}

void Hlavni_okno::Zobrazit_stranky_firmy()
{
    const bool s_firmou = !m_stav.aktualni_firma.isEmpty();
    for (Tstranka s : {Tstranka::invoice, Tstranka::customer_invoices, Tstranka::supplier_invoices})
        m_stranky->setTabVisible(static_cast<int>(s), s_firmou);
    // "Partneři" once the company has a partner.
    m_stranky->setTabVisible(static_cast<int>(Tstranka::partners), s_firmou && !m_stav.registr.partneri().empty());
    if (!s_firmou) {
        const QSignalBlocker ticho(m_stranky);
        m_stranky->setCurrentIndex(static_cast<int>(Tstranka::settings));
        m_predchozi_stranka = Tstranka::settings;
    }
}

void Hlavni_okno::Po_nacteni_firmy()
{
    Naplnit_firmy();
    Zobrazit_stranky_firmy();
    m_nastaveni->Zobrazit();
    m_faktura->Po_nacteni_firmy();
    m_partneri->Obnovit();
    if (!m_stav.aktualni_firma.isEmpty())
        m_kurzy->Spustit();
}

void Hlavni_okno::Zmenit_firmu(int index)
{
    QComboBox* box = m_lista->firmy();
    const QString ID = box->itemData(index).toString();
    if (ID.isEmpty() || ID.compare(m_stav.aktualni_firma, Qt::CaseInsensitive) == 0)
        return;
    Dokoncit_zadavani();
    const Rozdelana_faktura faktura = Je_stranka_viditelna(Tstranka::invoice) ? m_rozdelana : Rozdelana_faktura::zadna;
    if (const auto otazka = Otazka_prepsani(faktura, QStringLiteral("opravdu si přeješ změnit firmu"))) {
        if (Zprava(Otazka_ano_ne(QString::fromUtf8(kTitulek_zmena_firmy), *otazka, Druh_zpravy::varovani)) != 0) {
            Naplnit_firmy(); // the old choice comes back
            return;
        }
    }
    const Result<void> r = Prepnout_firmu(m_stav, ID, ted());
    if (!r)
        Zprava(Oznameni(QString::fromUtf8(kTitulek_zmena_firmy), r.error(), Druh_zpravy::chyba));
    m_rozdelana = Rozdelana_faktura::zadna;
    Po_nacteni_firmy();
}

void Hlavni_okno::Ulozit_zmeny_nastaveni()
{
    if (const Result<void> r = Ulozit_zmeny(m_stav, ted()); !r)
        Zprava(Oznameni(QStringLiteral("Uložení nastavení"), r.error(), Druh_zpravy::chyba));
    else
        m_nastaveni->Zmeny_ulozeny();
}

void Hlavni_okno::Prizpusobit_obrazovce()
{
    const QScreen* obrazovka = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect dostupne = obrazovka ? obrazovka->availableGeometry() : QRect(0, 0, 1920, 1080);
    const Velikost_okna v =
        Urcit_velikost_okna(dostupne.width(), dostupne.height(), 16, kRam_vysky, m_stav.nastaveni.vyska - kRam_vysky);
    setMinimumSize(v.min_sirka, v.min_vyska);
    resize(v.sirka, v.vyska);
    // On a small screen the window opens at the top of the available area,
    // so that nothing of it is below the task bar.
    if (v.vyska < kVyska_klienta || v.sirka < kSirka_klienta)
        move(dostupne.topLeft());
}

} // namespace zel::ui
