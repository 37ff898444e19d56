#pragma once
// The document being edited on the invoice page: a detached copy of a
// document (a new one, or one taken from the registry by its key) that the
// page changes freely. Nothing of it reaches the registry until it is saved.
//
// Its totals are those of the document as it would be saved
// (Celkove_castky_dokladu): the page states the same base, VAT and amount to
// pay as the PDF and the registers will. Every item row has its base and
// price labels as the PDF's row states them, and the totals follow each
// change. It knows whether it differs from what it was loaded from, by the
// fields the page edits.
//
// It writes nothing itself: saving it hands the record it stands for to the
// document store (K_ulozeni), and once the store has written the file and
// the registry holds the new state, the draft stands for that document
// (Ulozeno).

#include "core/pricing.h"
#include "core/result.h"
#include "models/document_list.h"
#include "store/store_context.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zel {

class Model_polozek;

class Rozpracovany_doklad : public QObject {
    Q_OBJECT
public:
    explicit Rozpracovany_doklad(Registr& registr, QObject* rodic = nullptr);
    ~Rozpracovany_doklad() override;

    // Starts a new document of the direction and type with one empty item
    // row; an incoming one is entered by totals.
    void Novy(Tsmer smer, Ttyp_dokladu typ);
    // Takes a copy of the registry's document; false (nothing changes) when
    // there is none.
    bool Nacist(Tsmer smer, const QString& cislo);

    const Tfaktura& faktura() const { return *m_faktura; }
    // The key of the stored document behind the draft; none for a new one.
    const std::optional<Klic_dokladu>& Ulozeny_klic() const { return m_ulozeny_klic; }
    bool Je_novy() const { return !m_ulozeny_klic.has_value(); }
    // Whether the draft differs from what it was loaded from (always for a
    // new document): number, type, description, partner, order number,
    // dates (DUZP only with VAT), form of payment, account, constant symbol,
    // reason of a correction, notes, currency, rounding in hundredths,
    // language, and the items (or the VAT lines or the price of entry by
    // totals).
    //
    // A new corrective document is compared with the document it corrects
    // (Porovnavat_s_opravovanym): only the currency, the rounding, the
    // language and the items' count, unit prices and rates count there.
    bool Je_zmena() const;
    // Whether the item rows differ from the items of `vzor`: their count, and
    // row by row the description (line breaks as LF), quantity, unit, unit
    // price, and with VAT the price type and rate. For a new corrective
    // document compared with the document it corrects, the description,
    // quantity, unit and price type do not count.
    bool Je_zmena_v_polozkach(const Tfaktura& vzor) const;
    // The document a new corrective document corrects, for Je_zmena (a copy
    // is kept); none: a new document is always a change. Starting or loading
    // another document forgets it.
    void Porovnavat_s_opravovanym(const Tfaktura* opravovany);
    // The draft no longer stands for its stored document: saving makes a new
    // record of its number (a document loaded as the template of a new one,
    // a corrective document loaded to be derived anew).
    void Odpojit();

    // Whether the supplier computes with VAT (the page's VAT fields).
    bool Pocita_s_DPH() const { return m_s_DPH; }
    // The entries of the rate boxes of the item and VAT rows: the rates of
    // the country whose VAT the document carries, 0, and the rates of the
    // stored document (or of the document a corrective one corrects).
    QStringList Nabizene_sazby() const;

    // Entry by totals (incoming documents only): VAT lines or one price
    // instead of items.
    bool Zadani_celkem() const { return m_celkem; }
    void Nastavit_zadani_celkem(bool celkem);

    // Changes the header: anything but the items (Model_polozek) and the VAT
    // lines (Nastavit_sazbu). A change of `typ` gives the record of the new
    // type's class; changed parties may switch the VAT computation.
    void Zmenit(const std::function<void(Tfaktura&)>& zmena);
    void Zmenit_typ(Ttyp_dokladu typ);
    // Entry by totals with VAT: the amount typed for a rate, the base
    // (bez_dane) or the price with VAT (s_dani); 0 removes the rate's line.
    void Nastavit_sazbu(Money procenta, Money castka, Ttyp_ceny typ_ceny);

    // The totals the page shows, and the labels of an item row.
    const Celkove_castky& Castky() const { return m_castky; }
    const Castky_radku& Castky_polozky(int radek) const { return m_radky[static_cast<std::size_t>(radek)].castky; }
    // The item rows as a table model; it belongs to the draft.
    Model_polozek& Polozky() { return *m_polozky; }

    // What saving the draft hands to the store: a copy of it as the document
    // of its direction and number with `ted` as its modification time (a
    // stored document keeps the payment and settling link the registry has
    // for it now), and the number it was stored under when it was renumbered
    // (that number's files go and it is logged as deleted). Errors: no
    // number, or a renumbered draft whose number another document has.
    struct Ulozeni {
        std::unique_ptr<Tfaktura> zaznam;
        QString puvodni_cislo;
    };
    Result<Ulozeni> K_ulozeni(DateTime ted) const;
    // The store saved `zaznam` (as K_ulozeni made it): the draft stands for
    // that document now.
    void Ulozeno(const Tfaktura& zaznam);

signals:
    // Anything of the draft changed.
    void Zmeneno();
    // The totals differ from the last ones.
    void Castky_zmeneny();
    // The whole document was replaced (new, loaded); Model_polozek resets.
    void Pred_nahrazenim();
    void Nahrazeno();

private:
    friend class Model_polozek;

    struct Radek {
        Castky_radku castky;
    };

    void nahradit(std::unique_ptr<Tfaktura> faktura, std::optional<Klic_dokladu> klic);
    Castky_radku castky_radku(const Tpolozka& polozka) const;
    Tpolozka nova_polozka(bool s_DPH) const;
    void zmenit_tridu(Ttyp_dokladu typ);
    void prepocitat_radky();
    void prepocitat();
    bool zmena_v_polozkach(const Tfaktura& vzor, bool opravny) const;
    bool zmena_oproti_opravovanemu() const;
    // Item rows: the item model changes them through these.
    void vlozit_polozky(int pozice, const std::vector<Tpolozka>& polozky);
    void odebrat_polozky(int pozice, int pocet);
    void presunout_polozky(int pozice, int pocet, int cil);
    void zmenit_polozku(int radek, const Tpolozka& polozka);

    Registr& m_registr;
    std::unique_ptr<Tfaktura> m_faktura;
    std::unique_ptr<Tfaktura> m_puvodni;    // what it was loaded from or last saved as
    std::unique_ptr<Tfaktura> m_opravovany; // what a new corrective document corrects
    std::optional<Klic_dokladu> m_ulozeny_klic;
    std::vector<Radek> m_radky; // beside m_faktura->polozky
    bool m_s_DPH = false;
    bool m_celkem = false;
    Celkove_castky m_castky;
    Model_polozek* m_polozky;
};

} // namespace zel
