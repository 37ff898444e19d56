#pragma once
// The one owner of every change of the user's documents, partners, known
// companies and cash receipts. A change is described first (Zmena_dokladu:
// the records to write and to remove) and then carried out by the store
// (Sklad_dokladu::Provest): the files are written, a change of several
// files all-or-nothing through the company folder's journal; only then does
// the registry take the new state (and announce it), the saved copies are
// remembered and the deleted-record lists follow. A change whose files
// cannot be written leaves the registry and the files as they were.
//
// Derived documents, sending, reminders, imports and synchronization each
// describe their change the same way and hand it over as one.

#include "core/datetime.h"
#include "core/model.h"
#include "core/result.h"
#include "store/store_context.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zel {

class Registr;
class Zmena_souboru;
class Zmeny_identifikatoru;

class Zmena_dokladu {
public:
    Zmena_dokladu() = default;
    Zmena_dokladu(Zmena_dokladu&&) = default;
    Zmena_dokladu& operator=(Zmena_dokladu&&) = default;
    ~Zmena_dokladu();

    // A document written as the record says: a new one, a changed one (a
    // record of another type replaces the old one), or, with
    // `puvodni_cislo`, one saved under another number: the old number's
    // files go and the old number is logged as deleted.
    void Ulozit_fakturu(std::unique_ptr<Tfaktura> zaznam, const QString& puvodni_cislo = {});
    // The user's deletion of a document: its file, its PDF (while the PDF
    // cannot be deleted the user is asked whether to try again; No leaves
    // it), the line of its folder's deleted.dat and the deleted-document
    // list; the copy in the automatic-PDF folder goes afterwards when the
    // program placed it there.
    void Smazat_fakturu(Tsmer smer, const QString& cislo);

    // A partner of the current own company written with its company: the
    // company file, then the partner file. A partner or company new to the
    // registry joins it.
    void Ulozit_partnera(const Tpartner& zaznam);
    // A known company alone (its file in the data folder).
    void Ulozit_firmu(const Tfirma& zaznam);

    // A cash receipt written; it replaces the receipt of the same direction
    // and number.
    void Ulozit_pokladni_doklad(std::unique_ptr<Tpokladni_doklad> zaznam);
    // The user's deletion of a cash receipt: its file and PDF, the log line.
    void Smazat_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo);

    bool Prazdna() const;

private:
    friend class Sklad_dokladu;
    struct Faktura {
        std::unique_ptr<Tfaktura> zaznam;
        QString puvodni_cislo;
    };
    struct Partner {
        std::unique_ptr<Tpartner> zaznam;
    };
    std::vector<Faktura> m_faktury;
    std::vector<std::pair<Tsmer, QString>> m_smazane_faktury;
    std::vector<Partner> m_partneri;
    std::vector<Tfirma> m_firmy;
    std::vector<std::unique_ptr<Tpokladni_doklad>> m_doklady;
    std::vector<std::pair<Tpokladni_doklad_smer, QString>> m_smazane_doklady;
};

class Sklad_dokladu {
public:
    // `kontext` gives the registry, the folders and the interaction of the
    // moment (the current company's folder follows the company loaded).
    explicit Sklad_dokladu(std::function<Kontext_uloziste()> kontext);

    // Carries out the change with `ted` as the time of the deletions it
    // logs. Documents and partners written keep the `datum` their records
    // carry. `slozka_kopii_pdf`: the folder of the automatic PDF copies,
    // whose copies of deleted documents go too (empty: none).
    Result<void> Provest(Zmena_dokladu zmena, DateTime ted, const QString& slozka_kopii_pdf = {});

    // A change of what the current own company keeps about a partner (the
    // partner page): the partner's record is changed in place (the page
    // names its reminders by their records), its datum becoming `ted`, and
    // its files are written; when they cannot be, the record gets back what
    // it had and the error is returned.
    Result<void> Zmenit_partnera(const QString& ID, const std::function<void(Tpartner&)>& zmena, DateTime ted);

    // A partner's company data changed (the company editor, a refresh from
    // the business register): the company record is changed in place (datum
    // `ted`), the identifiers of the company and of the partner are
    // derived anew, and a changed identifier is carried through every file
    // that names it: the company file under its new name, the partner files
    // of every own company, the deletion logs, and every document and cash
    // receipt of the partner, all in one change. A failure leaves every
    // record and file as it was.
    Result<void> Zmenit_udaje_partnera(const QString& ID_partnera, const std::function<void(Tfirma&)>& zmena,
                                       DateTime ted);
    // A new partner of the current own company with a new known company,
    // both with their identifiers derived (other companies of the same name
    // get theirs too, carried through their files); answers its identifier.
    // With `chyba_zapisu`, files that cannot be written leave the new records
    // in the registry (the company editor reports the files and the partner
    // stands) and the error goes there.
    Result<QString> Pridat_partnera(const Tfirma& udaje, DateTime ted, Result<void>* chyba_zapisu = nullptr);
    // The user's removal of a partner (no document or receipt names it): the
    // log line, its file, and its company too when no other own company has
    // it as partner.
    Result<void> Odebrat_partnera(const QString& ID, DateTime ted);
    // Identifier work on the registry's records (Zmeny_identifikatoru):
    // what it changes in place, and the files it gathers, are carried out as
    // one change; when the files cannot be written, the records get their
    // identifiers and times back.
    // With `chyba_zapisu`, files that cannot be written after the work
    // succeeded leave the records as the work made them, and the error goes
    // there.
    Result<void> Zmenit_identifikatory(const std::function<Result<void>(Zmeny_identifikatoru&)>& prace, DateTime ted,
                                       Result<void>* chyba_zapisu = nullptr);
    // A known company taken from the business register before anything of
    // it is saved (the invoice page saves it with its partner); a company of
    // that identifier takes the data in place.
    void Prevzit_firmu(const Tfirma& firma);

    // A cash receipt of the document built with `vystavit` (the number of a
    // receipt it replaces is kept) and written; the files of a replaced
    // receipt go with it.
    Result<const Tpokladni_doklad*> Vystavit_pokladni_doklad(
        const Tfaktura& faktura,
        const std::function<Result<std::unique_ptr<Tpokladni_doklad>>(const Registr&, const Tfaktura&)>& vystavit);

private:
    Kontext_uloziste ctx() const { return m_kontext(); }
    std::function<Kontext_uloziste()> m_kontext;
};

} // namespace zel
