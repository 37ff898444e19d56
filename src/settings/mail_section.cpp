/*
 * Edits the program's SMTP settings and the company's e-mail templates. Each edit to a server
 * field is written straight into m_app.nastaveni.SMTP, and the password is also stored through
 * Ulozit_heslo_SMTP whenever editing finishes. Tab 0 holds the outgoing document; reminder i sits
 * at tab i+1. m_upominky runs parallel to the company's reminder vector, both sorted by their
 * days, and adding a reminder or changing its days keeps that order. m_plneni is set while widgets
 * are filled, so that signals raised by filling do not write back. Obnovit_pridani runs after each
 * change to the list of reminders.
 */
#include "settings/mail_section.h"

#include "core/reminder_rules.h"
#include "settings/section_layout.h"
#include "settings/template_fields.h"
#include "store/program_settings.h"
#include "store/secret_store.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace zel::ui {

namespace {

QLineEdit* pole(const char* jmeno, int sirka, QWidget* rodic)
{
    auto* e = new QLineEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setFixedWidth(sirka);
    return e;
}

} // namespace

Sekce_emaily::Sekce_emaily(Kontext_aplikace& app, QWidget* rodic) : QWidget(rodic), m_app(app)
{
    const Obsah_sekce s = Sestavit_sekci(this, QStringLiteral("E-maily"));
    QWidget* o = s.obsah;

    auto* server = new QGroupBox(QStringLiteral("Nastavení odchozího poštovního serveru"), o);
    server->setObjectName(QStringLiteral("GroupBox_SMTP"));
    auto* radky = new Radky;
    // This group's caption column is narrower than the 230-pixel default that Radky sets.
    radky->setColumnMinimumWidth(0, 110);
    m_adresa = pole("Edit_SMTP_adresa", 240, server);
    m_uzivatel = pole("Edit_SMTP_uzivatel", 240, server);
    m_heslo_pouzito = new QCheckBox(server);
    m_heslo_pouzito->setObjectName(QStringLiteral("CheckBox_SMTP_heslo"));
    m_heslo = pole("Edit_SMTP_heslo", 210, server);
    m_heslo->setEchoMode(QLineEdit::Password);
    m_poznamka_hesla = new QLabel(QStringLiteral("V případě nezadání se bude ptát."), server);
    m_poznamka_hesla->setObjectName(QStringLiteral("Label_SMTP_poznamka"));
    m_zprava_klicenky = new QLabel(server);
    m_zprava_klicenky->setObjectName(QStringLiteral("Label_SMTP_klicenka"));
    m_zprava_klicenky->setWordWrap(true);
    m_zprava_klicenky->setFixedWidth(380);
    // The keyring message is shown in red and only after a failed save; Heslo_zadano fills it in.
    m_zprava_klicenky->setStyleSheet(QStringLiteral("color: #b3261e;"));
    m_zprava_klicenky->hide();
    m_kopie = pole("Edit_SMTP_kopie", 240, server);
    radky->Pridat(QStringLiteral("Adresa:"), m_adresa);
    radky->Pridat(QStringLiteral("Uživatel:"), m_uzivatel);
    radky->Pridat(QStringLiteral("Heslo:"), m_heslo_pouzito, m_heslo, m_poznamka_hesla);
    radky->Pridat_bez_popisku(m_zprava_klicenky);
    radky->Pridat(QStringLiteral("Poslat kopii na:"), m_kopie);
    server->setLayout(radky);

    m_sablony = new QGroupBox(QStringLiteral("Šablony emailů"), o);
    m_sablony->setObjectName(QStringLiteral("GroupBox_sablony"));
    m_zalozky = new QTabWidget(m_sablony);
    m_zalozky->setObjectName(QStringLiteral("PageControl_sablony"));
    auto* odchozi = new QWidget;
    odchozi->setObjectName(QStringLiteral("TabSheet_odchozi_doklad"));
    m_predmet = pole("Edit_predmet", 380, odchozi);
    m_telo = new QPlainTextEdit(odchozi);
    m_telo->setObjectName(QStringLiteral("Memo_telo"));
    // Row 2, which a reminder tab uses for its days, takes the spare height here.
    Rozvrzeni_sablony(odchozi, m_predmet, m_telo)->setRowStretch(2, 1);
    // The outgoing document is always tab 0, which is why every reminder index is shifted by one
    // when it is used as a tab index.
    m_zalozky->addTab(odchozi, QStringLiteral("Odchozí doklad"));
    m_pridat = new QPushButton(QStringLiteral("Přidat upomínku"), m_sablony);
    m_pridat->setObjectName(QStringLiteral("Button_pridat_upominku"));
    m_pridat->setAutoDefault(false);
    auto* sablony = new QVBoxLayout(m_sablony);
    sablony->addWidget(m_zalozky);
    auto* pod = new QHBoxLayout;
    pod->addWidget(m_pridat);
    pod->addStretch(1);
    sablony->addLayout(pod);

    // The placeholder list is given the tab widget and each text field it should insert into;
    // every reminder tab's fields are added in Pridat_zalozku.
    m_promenne = new Promenne_sablon(m_zalozky, o);
    m_promenne->Sledovat_pole(m_predmet);
    m_promenne->Sledovat_pole(m_telo);

    auto* sablony_radek = new QHBoxLayout;
    sablony_radek->addWidget(m_sablony);
    auto* promenne = new QVBoxLayout;
    promenne->addSpacing(22);
    promenne->addWidget(Popisek(QStringLiteral("Proměnné:")));
    promenne->addWidget(m_promenne);
    promenne->addStretch(1);
    sablony_radek->addLayout(promenne);
    sablony_radek->addStretch(1);
    s.sloupec->addWidget(server, 0, Qt::AlignLeft);
    s.sloupec->addLayout(sablony_radek);
    s.sloupec->addStretch(1);

    Nastaveni_SMTP& smtp = m_app.nastaveni.SMTP;
    // textEdited fires only for user edits, not for setText, so filling these fields in Zobrazit
    // does not write back. Address and copy are trimmed; the login is kept as typed.
    connect(m_adresa, &QLineEdit::textEdited, this, [&smtp](const QString& t) { smtp.adresa = t.trimmed(); });
    connect(m_uzivatel, &QLineEdit::textEdited, this, [&smtp](const QString& t) { smtp.login = t; });
    connect(m_kopie, &QLineEdit::textEdited, this, [&smtp](const QString& t) { smtp.kopie_na = t.trimmed(); });
    // toggled also fires for setChecked in Zobrazit. The enabled state and the note follow the box
    // there too, while m_plneni skips the writes.
    connect(m_heslo_pouzito, &QCheckBox::toggled, this, [this](bool zapnuto) {
        m_heslo->setEnabled(zapnuto);
        m_poznamka_hesla->setVisible(zapnuto);
        if (m_plneni)
            return;
        m_app.nastaveni.SMTP.heslo_pouzito = zapnuto;
        if (zapnuto) {
            m_heslo->setFocus();
        } else {
            m_heslo->clear();
            m_app.nastaveni.SMTP.heslo.clear();
            Heslo_zadano();
        }
    });
    // The password is written into the settings as typed but saved only when editing finishes.
    connect(m_heslo, &QLineEdit::textEdited, this, [this](const QString& t) { m_app.nastaveni.SMTP.heslo = t; });
    connect(m_heslo, &QLineEdit::editingFinished, this, &Sekce_emaily::Heslo_zadano);

    connect(m_predmet, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_app.firma)
            m_app.firma->nastaveni.odchozi_doklad.predmet = t;
    });
    // Unlike textEdited, textChanged also fires for setPlainText, hence the m_plneni check.
    connect(m_telo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_plneni && m_app.firma)
            m_app.firma->nastaveni.odchozi_doklad.telo = m_telo->toPlainText();
    });
    connect(m_pridat, &QPushButton::clicked, this, [this] {
        std::vector<Tupominka>* u = upominky_firmy();
        if (!u)
            return;
        // The new reminder's days come from Dny_nove_upominky and its place from Poradi_upominky.
        // It is inserted at the same index into the company's vector and into m_upominky (tab
        // index+1), which keeps both in days order; the new tab is then selected and its subject
        // focused.
        std::vector<int> dny;
        for (const Tupominka& x : *u)
            dny.push_back(x.pocet_dni);
        if (!Lze_pridat_upominku(dny))
            return;
        Tupominka nova;
        nova.pocet_dni = Dny_nove_upominky(dny);
        const int index = Poradi_upominky(dny, nova.pocet_dni);
        u->insert(u->begin() + index, nova);
        Pridat_zalozku(index, nova);
        m_zalozky->setCurrentIndex(index + 1);
        m_upominky[static_cast<std::size_t>(index)].predmet->setFocus();
        Obnovit_pridani();
    });

    Zobrazit();
}

std::vector<Tupominka>* Sekce_emaily::upominky_firmy() const
{
    return m_app.firma ? &m_app.firma->nastaveni.upominky : nullptr;
}

void Sekce_emaily::Zobrazit()
{
    m_plneni = true;
    const Nastaveni_SMTP& smtp = m_app.nastaveni.SMTP;
    m_adresa->setText(smtp.adresa);
    m_uzivatel->setText(smtp.login);
    m_heslo_pouzito->setChecked(smtp.heslo_pouzito);
    // Set directly because toggled fires only when the checked state actually changes; with an
    // unchanged box the handler would not run.
    m_heslo->setEnabled(smtp.heslo_pouzito);
    m_heslo->setText(smtp.heslo);
    m_poznamka_hesla->setVisible(smtp.heslo_pouzito);
    m_kopie->setText(smtp.kopie_na);

    // Deleting a page widget also removes its tab, which leaves only the outgoing document tab
    // before the current company's reminders are added.
    while (!m_upominky.empty()) {
        delete m_upominky.back().zalozka;
        m_upominky.pop_back();
    }
    const bool s_firmou = m_app.firma.has_value();
    m_sablony->setEnabled(s_firmou);
    m_promenne->setEnabled(s_firmou);
    m_predmet->setText(s_firmou ? m_app.firma->nastaveni.odchozi_doklad.predmet : QString());
    m_telo->setPlainText(s_firmou ? m_app.firma->nastaveni.odchozi_doklad.telo : QString());
    // The stable sort keeps reminders with equal days in their stored order. The tabs are then
    // built in this order, so m_upominky[i], the vector's element i and tab i+1 all refer to the
    // same reminder.
    if (std::vector<Tupominka>* u = upominky_firmy()) {
        // Stored reminders come in their days' order.
        std::stable_sort(u->begin(), u->end(),
                         [](const Tupominka& a, const Tupominka& b) { return a.pocet_dni < b.pocet_dni; });
        for (std::size_t i = 0; i < u->size(); ++i)
            Pridat_zalozku(static_cast<int>(i), (*u)[i]);
    }
    m_zalozky->setCurrentIndex(0);
    Obnovit_pridani();
    m_plneni = false;
}

void Sekce_emaily::Obnovit_pridani()
{
    // Without a company the list is empty; the templates group is disabled then anyway.
    std::vector<int> dny;
    if (const std::vector<Tupominka>* u = upominky_firmy())
        for (const Tupominka& x : *u)
            dny.push_back(x.pocet_dni);
    m_pridat->setEnabled(Lze_pridat_upominku(dny));
}

void Sekce_emaily::Pridat_zalozku(int index, const Tupominka& upominka)
{
    // The earlier value is restored at the end, so a call from Zobrazit stays in filling mode
    // while a call from "Přidat upomínku" leaves it.
    const bool plneni = m_plneni;
    m_plneni = true;
    Upominka u;
    u.zalozka = new QWidget;
    u.zalozka->setObjectName(QStringLiteral("TabSheet_upominka"));
    u.predmet = new QLineEdit(upominka.predmet, u.zalozka);
    u.predmet->setObjectName(QStringLiteral("Edit_predmet_upominky"));
    u.telo = new QPlainTextEdit(upominka.telo, u.zalozka);
    u.telo->setObjectName(QStringLiteral("Memo_telo_upominky"));
    u.dny = new QSpinBox(u.zalozka);
    u.dny->setObjectName(QStringLiteral("SpinEdit_dny_upominky"));
    u.dny->setRange(kNejmene_dni_upominky, kNejvice_dni_upominky);
    // A typed count counts once confirmed (Enter, leaving the field): its
    // first digit alone would step over the days of other reminders.
    u.dny->setKeyboardTracking(false);
    // The value is set before valueChanged is connected, so building the tab never calls
    // Dny_zmeneny.
    u.dny->setValue(upominka.pocet_dni);
    u.dny->setFixedWidth(70);
    u.odebrat = new QPushButton(QStringLiteral("Odebrat"), u.zalozka);
    u.odebrat->setObjectName(QStringLiteral("Button_odebrat_upominku"));
    u.odebrat->setFixedWidth(150);
    u.odebrat->setAutoDefault(false);
    QGridLayout* g = Rozvrzeni_sablony(u.zalozka, u.predmet, u.telo);
    g->addWidget(Popisek(QStringLiteral("Počet dní:")), 2, 0, Qt::AlignRight);
    g->addWidget(u.dny, 2, 1);
    g->addWidget(u.odebrat, 2, 3, Qt::AlignRight);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);

    m_promenne->Sledovat_pole(u.predmet);
    m_promenne->Sledovat_pole(u.telo);

    // The handlers capture the tab page, not its index, and look the index up on each call,
    // because reordering and removals move the page. Once the page has been removed, Index returns
    // -1 and its edits are ignored.
    QWidget* z = u.zalozka;
    connect(u.predmet, &QLineEdit::textEdited, this, [this, z](const QString& t) {
        if (std::vector<Tupominka>* v = upominky_firmy(); v && Index(z) >= 0)
            (*v)[static_cast<std::size_t>(Index(z))].predmet = t;
    });
    QPlainTextEdit* telo = u.telo;
    connect(u.telo, &QPlainTextEdit::textChanged, this, [this, z, telo] {
        if (std::vector<Tupominka>* v = upominky_firmy(); v && !m_plneni && Index(z) >= 0)
            (*v)[static_cast<std::size_t>(Index(z))].telo = telo->toPlainText();
    });
    connect(u.dny, &QSpinBox::valueChanged, this, [this, z](int dny) {
        if (!m_plneni)
            Dny_zmeneny(z, dny);
    });
    connect(u.odebrat, &QPushButton::clicked, this, [this, z] { Odebrat(z); });

    // The widgets are inserted at the reminder's own index and the page at index+1, behind the
    // outgoing document tab.
    m_upominky.insert(m_upominky.begin() + index, u);
    m_zalozky->insertTab(index + 1, u.zalozka, Titulek_upominky(upominka.pocet_dni));
    m_plneni = plneni;
}

int Sekce_emaily::Index(QWidget* zalozka) const
{
    // Linear search by page pointer; -1 means the page is no longer listed.
    for (std::size_t i = 0; i < m_upominky.size(); ++i)
        if (m_upominky[i].zalozka == zalozka)
            return static_cast<int>(i);
    return -1;
}

// Replaces the requested days with the value that Volne_dny_upominky picks from the other
// reminders, the old value and the request. It then moves the reminder, its widgets and its tab to
// the place Poradi_upominky gives for that value.
void Sekce_emaily::Dny_zmeneny(QWidget* zalozka, int dny)
{
    std::vector<Tupominka>* v = upominky_firmy();
    const int i = Index(zalozka);
    if (!v || i < 0)
        return;
    std::vector<int> ostatni;
    for (std::size_t j = 0; j < v->size(); ++j)
        if (static_cast<int>(j) != i)
            ostatni.push_back((*v)[j].pocet_dni);
    const int puvodni = (*v)[static_cast<std::size_t>(i)].pocet_dni;
    const int volne = Volne_dny_upominky(ostatni, puvodni, dny);

    // The reminder and its widgets are copied out before both vectors drop them.
    Tupominka upominka = (*v)[static_cast<std::size_t>(i)];
    upominka.pocet_dni = volne;
    Upominka u = m_upominky[static_cast<std::size_t>(i)];
    v->erase(v->begin() + i);
    m_upominky.erase(m_upominky.begin() + i);
    // Sorted like the day lists that the add handler passes to Poradi_upominky.
    std::sort(ostatni.begin(), ostatni.end());
    const int nove = Poradi_upominky(ostatni, volne);
    v->insert(v->begin() + nove, upominka);
    m_upominky.insert(m_upominky.begin() + nove, u);

    // When the chosen day differs from the typed one, the spin box is corrected. m_plneni stops
    // that valueChanged from calling this method again.
    m_plneni = true;
    if (u.dny->value() != volne)
        u.dny->setValue(volne);
    m_plneni = false;
    // Read before removeTab, which changes the current tab.
    const bool aktivni = m_zalozky->currentWidget() == zalozka;
    // Example: the reminder at index 0 whose new days put it at index 1 leaves tab 1 and is
    // inserted as tab 2, under a title with its new days.
    m_zalozky->removeTab(i + 1);
    m_zalozky->insertTab(nove + 1, zalozka, Titulek_upominky(volne));
    if (aktivni) {
        m_zalozky->setCurrentIndex(nove + 1);
        u.dny->setFocus();
    }
    Obnovit_pridani();
}

void Sekce_emaily::Odebrat(QWidget* zalozka)
{
    const int i = Index(zalozka);
    if (i < 0)
        return;
    // Without a company only the widgets and the tab are removed.
    if (std::vector<Tupominka>* v = upominky_firmy())
        v->erase(v->begin() + i);
    m_upominky.erase(m_upominky.begin() + i);
    m_zalozky->removeTab(i + 1);
    // deleteLater delays the deletion until control returns to the event loop, because this method
    // runs from the click of a button that the page owns.
    zalozka->deleteLater();
    Obnovit_pridani();
}

void Sekce_emaily::Heslo_zadano()
{
    // Without a secret store nothing is saved and nothing is reported.
    if (!m_app.tajemstvi)
        return;
    const Result<void> r = Ulozit_heslo_SMTP(m_app.datova_slozka, m_app.nastaveni.SMTP, *m_app.tajemstvi);
    // The failure message is shown only once for the section's lifetime; later failures leave it
    // as it is.
    if (r.ok() || m_klicenka_nahlasena)
        return;
    // Said once, where the password is entered; closing says nothing more.
    m_klicenka_nahlasena = true;
    m_zprava_klicenky->setText(m_app.interakce().Oslovit(r.error()));
    m_zprava_klicenky->show();
}

} // namespace zel::ui
