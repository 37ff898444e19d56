#pragma once
// What the program knows for the whole run: its folders, the program-wide
// settings, the registry with the reference data and the loaded company, the
// current own company, the keyring, and the one interaction through which
// the library asks and tells the user (with the form of address it uses).
// The program and zelvarinka-tool own one each and take the same start-up
// path through it: the data folder, the reference data, the settings, the
// known and own companies, and then a company to work with.

#include "app/document_store.h"
#include "core/datetime.h"
#include "core/interaction.h"
#include "core/registry.h"
#include "core/result.h"
#include "output/invoice_pdf.h"
#include "store/company_load.h"
#include "store/settings_records.h"
#include "store/store_context.h"

#include <QDate>
#include <QString>

#include <optional>

#include <memory>
#include <optional>

namespace zel {

class Uloziste_tajemstvi;

class Kontext_aplikace {
public:
    Kontext_aplikace();
    virtual ~Kontext_aplikace();
    Kontext_aplikace(const Kontext_aplikace&) = delete;
    Kontext_aplikace& operator=(const Kontext_aplikace&) = delete;

    QString slozka_programu; // ends with "/"
    QString datova_slozka;   // ends with "/"
    bool prvni_spusteni = false;
    QString hash_hesla; // the start-up password; empty: none
    QString ID_pocitace;
    QString adresa_sluzby; // the vendor's service; empty: offline
    QString adresa_ARES;   // the business register's host
    QString adresa_CNB;    // the national bank's host; empty: never asked

    Nastaveni_programu nastaveni;
    Prihlaseni_k_uctu prihlaseni;
    bool tykani_ulozene = false; // as account settings.ini holds it
    DateTime datum_nastaveni_uctu;

    QString vychozi_firma;                   // country code + IČ
    QString aktualni_firma;                  // empty: no own company yet
    std::optional<Nactena_moje_firma> firma; // the current own company as loaded
    QDate datum_startu;

    Registr registr;
    // The one owner of every change of the current company's documents,
    // partners, known companies and cash receipts.
    Sklad_dokladu sklad{[this] { return Uloziste(); }};
    // The system keyring; none: secrets are neither read nor moved (the
    // command line).
    Uloziste_tajemstvi* tajemstvi = nullptr;

    // Who is asked and told. Until the owner sets its own, nobody is: every
    // question gets its default-and-cancel answer.
    // The interaction converts every text to the chosen form of address; a
    // new interaction takes over the conversion of the one before.
    Interakce& interakce() const { return *m_interakce; }
    void Nastavit_interakci(std::unique_ptr<Interakce> interakce);
    // One the caller keeps alive as long as the context uses it (the tests').
    void Nastavit_interakci(Interakce& interakce);

    // The form of address ("Tykání:"): informal when true. The formal form
    // holds until the account settings are read. Setting it takes effect at
    // once for every text converted afterwards.
    bool tykani() const { return m_tykani; }
    void Nastavit_tykani(bool tykani);

    // The store's context: the registry, the data folder, the current
    // company's folder and the interaction.
    Kontext_uloziste Uloziste();

    // The start-up path -----------------------------------------------------

    // The data folder: `zvolena` when given (it must exist), otherwise the
    // program's rule ("my data/" beside the program, else the user's
    // application-data folder, `aplikacni_data` when given).
    Result<void> Urcit_slozky(const QString& slozka_programu, const QString& zvolena = {},
                              const QString& aplikacni_data = {});
    // The reference data with the rate history, the program-wide and account
    // settings, the start-up password, the known companies, the own-company
    // list (with the default company made one that exists) and the tips. At
    // the program's start (`pri_startu`) an oversized or obsolete rate file
    // is also deleted; any other reader leaves the folder as it is.
    void Nacist_data_programu(bool pri_startu = false);
    // Loads the own company into the registry and makes it current; a
    // failure leaves no current company. With the keyring, the accounts' API
    // tokens come from it, and tokens an older version left in clear in
    // bank_accounts.xml are moved into it (a failure is shown as a warning).
    Result<void> Nacist_firmu(const QString& ID);
    // The default own company, when there is one.
    Result<void> Nacist_vychozi_firmu();

    // What the current company's documents are drawn with: its document
    // settings, the user's name, logo and signature, the supplier country's
    // VAT rates for the QR code, the rate history, the interaction for the
    // retry question.
    Kontext_PDF Kontext_PDF_firmy(const Pisma_dokladu& pisma) const;

private:
    void Prevzit_tokeny(Nactena_moje_firma& nactena, const QString& slozka_firmy);

    bool m_tykani = false;
    std::unique_ptr<Interakce> m_vlastni;
    Interakce* m_interakce = nullptr;
};

// The rate of a currency to crowns for a day from the rate history in
// memory (no request); nothing when the history has none.
std::optional<Money> Kurz_z_historie(const Registr& registr, const QString& kod, const QDate& den);

} // namespace zel
