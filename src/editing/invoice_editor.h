#pragma once
// The invoice page ("Faktura") without its widgets: which document is on the
// page (a new one or a stored one, the document a corrective one corrects,
// the advance invoices a regular one settles), its partner, the remembered
// number format, and the page's decisions: starting a new document, loading
// a stored one (or one as the template of a new one), whether anything was
// entered or changed, whether it may be saved, the buttons' state, and
// saving it whole. The document itself is the draft (Rozpracovany_doklad),
// which the page's fields and item rows change.
//
// Nothing reaches the registry but through its operations, and only after
// the files hold the new state. Questions and messages go through the
// context's interaction.

#include "app/app_context.h"
#include "core/dialog_rules.h"
#include "core/pricing.h"
#include "editing/page_rules.h"
#include "models/draft_document.h"
#include "output/fonts.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zel {

// Saves the draft through the document store as the document of its
// direction and number (a renumbered one replaces its old number in one
// change: the old number's files go and it is logged as deleted), with `ted`
// as its modification time; then the draft stands for the saved document.
// A failure leaves the registry, the files and the draft as they were.
Result<void> Ulozit_rozpracovany_doklad(Sklad_dokladu& sklad, Rozpracovany_doklad& doklad, DateTime ted);

class Editor_faktury : public QObject {
    Q_OBJECT
public:
    // The page starts with a new outgoing regular invoice.
    explicit Editor_faktury(Kontext_aplikace& kontext, QObject* rodic = nullptr);
    ~Editor_faktury() override;

    // The program's hooks ------------------------------------------------------

    // The clock (the tests set their own; a new document then starts on
    // its day).
    using Hodiny = std::function<QDateTime()>;
    void Nastavit_hodiny(Hodiny hodiny) { m_hodiny = std::move(hodiny); }
    // The bank-account dialog asked for while saving a bank transfer without
    // an account: on an incoming page the partner's account, on an outgoing
    // page a new own account (the dialog adds it to the own accounts). None:
    // the dialog was cancelled. Without a hook the save stops.
    using Zadani_uctu = std::function<std::optional<Tbankovni_ucet>(Tsmer smer, const Tpartner* partner)>;
    void Nastavit_zadani_uctu(Zadani_uctu zadani) { m_zadani_uctu = std::move(zadani); }
    // A foreign-currency tax document needs the rate of its taxable-supply
    // date (Chybejici_kurz_dokladu). When the history lacks it, saving asks
    // the national bank through the first hook (none: the bank is not asked)
    // and, without an answer, the user through the second: the rate typed,
    // saving without a rate, or no save at all. The rate goes into the rate
    // history before the document's files are written. Without the second
    // hook the document is saved without a rate.
    using Stazeni_kurzu = std::function<std::optional<Money>(const QString& kod_meny, const QDate& den)>;
    void Nastavit_stazeni_kurzu(Stazeni_kurzu stazeni) { m_stazeni_kurzu = std::move(stazeni); }
    struct Dotaz_na_kurz {
        QString kod_meny;
        QDate den;
        QString text; // what is missing and why it matters (informal form)
    };
    struct Zadany_kurz {
        enum class Volba { kurz, bez_kurzu, zrusit };
        Volba volba = Volba::zrusit;
        Money kurz; // with Volba::kurz, more than zero
    };
    using Zadani_kurzu = std::function<Zadany_kurz(const Dotaz_na_kurz& dotaz)>;
    void Nastavit_zadani_kurzu(Zadani_kurzu zadani) { m_zadani_kurzu = std::move(zadani); }
    // The fonts of the outgoing documents' PDFs.
    void Nastavit_pisma(const Pisma_dokladu& pisma) { m_pisma = pisma; }
    // While the synchronization dialog shows, starting a new document asks
    // nothing.
    void Nastavit_synchronizaci(bool zobrazena) { m_synchronizace = zobrazena; }

    // The page's state ---------------------------------------------------------

    Rozpracovany_doklad& doklad() { return *m_doklad; }
    const Rozpracovany_doklad& doklad() const { return *m_doklad; }
    const Tfaktura& faktura() const { return m_doklad->faktura(); }
    Tsmer smer() const { return faktura().smer; }
    Ttyp_dokladu typ() const { return faktura().typ; }
    // The stored document being edited; none for a new document.
    const Tfaktura* Ulozena_faktura() const;
    // The document a corrective document corrects; none for other documents.
    const Tfaktura* Opravovana_faktura() const;
    const QString& Cislo_opravovane() const { return m_opravovana; }
    // The numbers of the advance invoices this regular document settles.
    const std::vector<QString>& Propojene_zalohy() const { return m_zalohy; }
    void Nastavit_propojene_zalohy(std::vector<QString> cisla);
    // The partner chosen on the page; none when no partner is chosen.
    const Tpartner* partner() const { return faktura().partner; }
    // The number format the document is saved with (empty: none).
    const QString& Zapamatovany_format() const { return faktura().format_cisla; }
    bool Cislo_rucne() const { return m_cislo_rucne; }
    bool Nacitani() const { return m_nacitani; }
    bool Pouzit_pro_jinou() const { return m_pouzit_pro_jinou; }
    Money Zobrazena_cena() const { return m_doklad->Castky().cena; }
    // Whether the supplier computes with VAT (Je_dodavatel_platce of the page).
    bool Pocita_s_DPH() const { return m_doklad->Pocita_s_DPH(); }
    // The item rows offer "jen základ" (see Nabizene_typy_ceny).
    bool Nabizi_jen_zaklad() const;
    QString Titulek() const;
    Zobrazeni_typu Zobrazeni() const { return Zobrazeni_typu_dokladu(smer(), typ()); }

    // Starting and loading -----------------------------------------------------

    // A new document of the direction and type. With `otazka`, a document
    // with anything entered or changed is given up only after the question
    // "Opravdu chceš vymazat doposud na fakturu zadané údaje?"; false when
    // the user keeps it (nothing changes).
    bool Vymazat(Tsmer smer, Ttyp_dokladu typ, bool otazka);
    // Switches the page to the type; an incoming page gets the due date today
    // plus the company's due period.
    void Prepnout_typ(Ttyp_dokladu typ);
    // The VAT display after the supplier's VAT status may have changed. When
    // it changed since the last call, and unless the rows are kept, the rows
    // start again: one empty item row and no VAT lines.
    Zobrazeni_DPH Prepnout_platce(bool nechat_polozky_a_sazby, double meritko = 1.0);
    // The next number of the page's type and direction for the issue date,
    // with the type's format remembered.
    void Aktualizovat_cislo();
    // The issue date; the number follows it unless it was typed by hand.
    void Nastavit_datum_vystaveni(const QDate& datum);
    // A number typed by hand, saved with `format` (empty: without a format).
    void Nastavit_rucni_cislo(const QString& cislo, const QString& format);
    // The number as it is being typed (the check comes when the field is left).
    void Psat_cislo(const QString& cislo);
    // The "Číslo:" field is left; `puvodni` is what it held when it was
    // entered. Nothing happens for an empty, unchanged or generated number.
    // A number another document of the direction has is refused with
    // "Číslo faktury … je již použito." and emptied. Otherwise the number is
    // typed by hand: as long as the generated one, the user is asked whether
    // the type's format stays (Yes keeps it as the remembered format);
    // otherwise it is saved without a format.
    void Opustit_cislo(const QString& puvodni);
    // The order number and DUZP; a corrective document keeps those of the
    // document it corrects (false, nothing changes).
    bool Nastavit_cislo_objednavky(const QString& cislo);
    bool Nastavit_DUZP(const QDate& datum);
    // A new day (`vcera`: the day the page last knew). A stored document
    // stays as it is. On a new document what still holds the last day's
    // default moves to today: the issue date (the due date follows it by
    // the same period), the taxable-supply date, and the number while it is
    // the generated one. Whatever the user typed stays as typed: a date or
    // number changed by hand, the partner, the rows, the notes.
    void Zmena_dne(const QDate& vcera);

    // Puts a stored document onto the page; with `pouzit_pro_jinou` as the
    // template of a new document (today's dates, a new number). A corrective
    // document becomes a new document derived anew from the one it corrects.
    // False (nothing changes) when there is no such document.
    bool Nacist_fakturu(Tsmer smer, const QString& cislo, bool pouzit_pro_jinou);

    // Partner and account -------------------------------------------------------

    // A partner of the partner list (none: no partner). The document's
    // parties follow: the own company and the partner's company. A
    // corrective document keeps the partner of the document it corrects
    // (false, nothing changes).
    bool Nastavit_partnera(const Tpartner* partner);
    // A partner not yet in the partner list, with its ID and its company's
    // ID; it joins the list (and its company the known companies) when the
    // document is saved.
    bool Nastavit_noveho_partnera(std::unique_ptr<Tpartner> partner);
    // The account of a bank transfer (none: the account box is empty): BAN
    // and BC, and the bank's BIC unless both parties and the bank are in one
    // country, where the BIC stays as it was.
    void Nastavit_ucet(const std::optional<Tbankovni_ucet>& ucet);

    // The own company's settings changed on the settings page -------------------

    // An own account was added: a new outgoing document without an account
    // takes the default one.
    void Pridan_vlastni_ucet();
    // An own account was removed: a new outgoing document that had it takes
    // the default account (none when no account is left). A stored document
    // keeps the account it names.
    void Odebran_vlastni_ucet(const Tbankovni_ucet& ucet);
    // The rounding step of a currency changed: a new outgoing document in
    // that currency takes it, as when the currency is chosen. A stored
    // document keeps its own rounding (its total does not change behind the
    // user's back).
    void Zmeneno_zaokrouhleni_meny(const QString& kod_meny);

    // The page's fields (invoice_fields.cpp) -------------------------------------

    // A company chosen in the partner field (a suggestion, the register, the
    // company dialog) becomes the page's partner: the partner of that company
    // or a new one (Partner_pro_firmu). The due period and the form of
    // payment follow the partner's defaults; the VAT display is refreshed,
    // with the rows started again when the VAT state changed or, on an
    // incoming page, when the page had no partner before. None when the page
    // takes no partner (a corrective document).
    std::optional<Zobrazeni_DPH> Zobrazit_firmu(const Tfirma& firma, double meritko = 1.0);
    // Whole days between the issue date and the due date.
    int Doba_splatnosti() const;
    // Due date = issue date + the period (kept within 0 to 60 days).
    void Nastavit_dobu_splatnosti(int doba);
    // A due date picked by the user (Splatnost_z_data).
    void Nastavit_datum_splatnosti(const QDate& datum);
    // The issue date with the due date following it by the same period.
    void Zmenit_datum_vystaveni(const QDate& datum);
    // The form of payment with what it brings along (Zmenit_formu_uhrady);
    // an incoming page stays unrounded. The rounding limits of the page.
    Limity_zaokrouhleni Nastavit_formu_uhrady(Tforma_uhrady forma);
    // The currency with its rounding unit; an incoming page stays unrounded.
    Limity_zaokrouhleni Nastavit_menu(const Tmena* mena);
    // The rounding unit typed; false (nothing changes) when the limits of the
    // currency and the form of payment refuse it.
    bool Nastavit_zaokrouhleni(Money jednotka);
    Tforma_uhrady Forma_uhrady() const;
    // The first field of the page that still needs filling: the partner
    // field while there is no partner (when it takes one), else the first
    // item row without a description, or for an incoming document by totals
    // the base of the first VAT row without an amount (in the order of the
    // VAT rows) or the single price while it is zero.
    struct Pole_k_vyplneni {
        enum class Druh { zadne, partner, popis_polozky, zaklad_sazby, cena };
        Druh druh = Druh::zadne;
        int radek = -1;
        bool operator==(const Pole_k_vyplneni&) const = default;
    };
    Pole_k_vyplneni Prvni_pole_k_vyplneni() const;

    // What the page holds ---------------------------------------------------------

    // A new document with anything entered.
    bool Faktura_zadana() const;
    // The page differs from the stored document (always for a new one).
    bool Je_zmena() const { return m_doklad->Je_zmena(); }
    bool Je_zmena_v_polozkach(const Tfaktura& faktura) const { return m_doklad->Je_zmena_v_polozkach(faktura); }
    // Je_zmena for a stored document, Faktura_zadana for a new one.
    bool Je_upravovana() const;
    Rozdelana_faktura Rozdelana() const;
    // "rozdělanou", "upravovanou" or empty.
    QString Rozdelana_faktura_text() const;
    // Before the page's content is replaced: asks "Máš rozdělanou fakturu, "
    // + text + "?" with the caption; true when the user refuses.
    bool Prepsani_upravovane_faktury(const QString& text, const QString& predmet);
    // A partner chosen, a number, and an entry by totals or every item row
    // described (not starting or ending with a line break).
    bool Ulozeni_povoleno() const;
    // The buttons as they should be now.
    Stav_tlacitek Tlacitka() const;

    // Saving --------------------------------------------------------------------

    // Another document of the page's direction that already has the number
    // the page's document would be saved under; none when the number is free
    // or is the page's own (the stored document, or the corrective document
    // loaded to be derived anew, whose record the save replaces).
    const Tfaktura* Jina_faktura_s_cislem() const;

    // Saves the page's document: the zero-total and bank-account questions,
    // the partner's files, the document's file, the settled advances, the
    // register, the old number's files, and the PDF of an outgoing document.
    // A number another document of the direction has is refused before
    // anything is asked or written ("Číslo faktury … je již použito."),
    // whichever field had the focus. True on success; a failure is shown to
    // the user. The document's file and the partner's files are each whole or
    // the old ones stay.
    bool Ulozit_fakturu();

signals:
    // The buttons after a change of the page (not while loading).
    void Tlacitka_zmenena(const zel::Stav_tlacitek& stav);
    void Ulozeno();

private:
    DateTime ted() const;
    QDate dnes() const;
    const Nastaveni_firmy* nastaveni() const;
    QString format_typu(Ttyp_dokladu typ) const;
    QString nove_cislo() const;
    void nastavit_strany();
    void obnovit_tlacitka();
    bool pripojene_PDF() const;
    Result<void> ulozit_partnera(DateTime cas, const std::optional<Tbankovni_ucet>& ucet);
    void zapsat_hlavicku();
    bool zajistit_kurz();
    QString BIC_uctu(const Tbanka* banka, const QString& puvodni) const;

    Kontext_aplikace& m_kontext;
    std::unique_ptr<Rozpracovany_doklad> m_doklad;
    std::unique_ptr<Tpartner> m_novy_partner;
    const Tbanka* m_banka_uctu = nullptr;
    QString m_opravovana;
    // The number of a corrective document loaded to be derived anew: the
    // save replaces that record.
    QString m_nahrazovana;
    std::vector<QString> m_zalohy;
    bool m_cislo_rucne = false;
    bool m_nacitani = false;
    bool m_pouzit_pro_jinou = false;
    bool m_synchronizace = false;
    std::optional<bool> m_zobrazeno_DPH;
    Hodiny m_hodiny;
    Zadani_uctu m_zadani_uctu;
    Stazeni_kurzu m_stazeni_kurzu;
    Zadani_kurzu m_zadani_kurzu;
    Pisma_dokladu m_pisma;
};

} // namespace zel
