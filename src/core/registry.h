#pragma once
// Registr holds every program-wide list: the loaded data of the current own
// company and the reference data. The application owns one and passes it on;
// nothing in the library keeps lists of its own.
//
// The registry is the one place where loaded data changes. Documents,
// partners, known companies, cash receipts, own bank accounts and own
// companies are read through const views and changed only through its
// operations, which keep the look-up indexes current and announce each change
// (Zmeneno) with a stable key: direction and number, partner or company ID.
// The item models of the pages follow these announcements. Look-ups are
// const and never write anything, so several threads may read a registry
// that nobody changes meanwhile; the registry itself belongs to the
// user-interface thread, and workers receive copies of what they need.

#include "core/model.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace zel {

// A read-only view of a list of owned records: iterating gives `const T*`.
template <typename Ukazatel> class Seznam {
public:
    using T = typename Ukazatel::element_type;
    using Zaklad = typename std::vector<Ukazatel>::const_iterator;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = const T*;
        using difference_type = std::ptrdiff_t;
        using pointer = const T* const*;
        using reference = const T*;

        const_iterator() = default;
        explicit const_iterator(Zaklad it) : m_it(it) {}
        const T* operator*() const { return m_it->get(); }
        const T* operator[](difference_type n) const { return m_it[n].get(); }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_it++); }
        const_iterator& operator--()
        {
            --m_it;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_it--); }
        const_iterator& operator+=(difference_type n)
        {
            m_it += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n)
        {
            m_it -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.m_it - b.m_it; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_it == b.m_it; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_it <=> b.m_it; }

    private:
        Zaklad m_it{};
    };
    using iterator = const_iterator;

    explicit Seznam(const std::vector<Ukazatel>& seznam) : m_seznam(&seznam) {}
    const_iterator begin() const { return const_iterator(m_seznam->begin()); }
    const_iterator end() const { return const_iterator(m_seznam->end()); }
    std::size_t size() const { return m_seznam->size(); }
    bool empty() const { return m_seznam->empty(); }
    const T* operator[](std::size_t i) const { return (*m_seznam)[i].get(); }
    const T* front() const { return m_seznam->front().get(); }
    const T* back() const { return m_seznam->back().get(); }

private:
    const std::vector<Ukazatel>* m_seznam;
};

// One change of the registry, as it is announced.
struct Zmena_registru {
    enum class Co { faktura, partner, pokladni_doklad, firma, vlastni_ucty, moje_firmy, data_firmy };
    enum class Jak { pridano, zmeneno, odebrano, nahrazeno };
    Co co = Co::data_firmy;
    Jak jak = Jak::nahrazeno;
    Tsmer smer = Tsmer::odchozi;                                          // documents
    Tpokladni_doklad_smer smer_dokladu = Tpokladni_doklad_smer::prijmovy; // cash receipts
    QString klic;                                                         // number or ID (after the change)
    QString puvodni_klic; // the number or ID before the change, when it changed
};

class Registr : public QObject {
    Q_OBJECT
public:
    explicit Registr(QObject* rodic = nullptr);
    ~Registr() override;

    // Reading ---------------------------------------------------------------

    Seznam<std::unique_ptr<Tfaktura>> faktury() const { return Seznam(m_faktury); }
    Seznam<std::unique_ptr<Tpokladni_doklad>> pokladni_doklady() const { return Seznam(m_pokladni_doklady); }
    Seznam<std::unique_ptr<Tpartner>> partneri() const { return Seznam(m_partneri); }
    // The known companies; a partner's firma is the very record of this list.
    Seznam<std::shared_ptr<Tfirma>> zname_firmy() const { return Seznam(m_zname_firmy); }
    Seznam<std::unique_ptr<Tbankovni_ucet>> vlastni_ucty() const { return Seznam(m_vlastni_ucty); }
    const std::vector<Tmoje_firma>& moje_firmy() const { return m_moje_firmy; }
    // The saved copies: what the files hold, for telling what changed.
    Seznam<std::unique_ptr<Tfaktura>> ulozene_faktury() const { return Seznam(m_ulozene_faktury); }
    Seznam<std::unique_ptr<Tpartner>> ulozeni_partneri() const { return Seznam(m_ulozeni_partneri); }
    Seznam<std::unique_ptr<Tfirma>> ulozene_firmy() const { return Seznam(m_ulozene_firmy); }
    const std::vector<Tsmazana_faktura>& smazane_faktury() const { return m_smazane_faktury; }
    const std::vector<Tsmazany_partner>& smazani_partneri() const { return m_smazani_partneri; }
    const std::vector<Tsmazana_firma>& smazane_firmy() const { return m_smazane_firmy; }
    const std::vector<Tsmazany_pokladni_doklad>& smazane_pokladni_doklady() const { return m_smazane_pokladni_doklady; }

    const Tfaktura* Najit_fakturu(Tsmer smer, const QString& cislo) const;
    const Tpartner* Najit_partnera(const QString& ID) const; // case-insensitive
    const Tfirma* Najit_firmu(const QString& ID) const;      // case-insensitive
    // The known company's shared record, for linking a partner to it while
    // loading; change the company itself through Zmenit_firmu.
    std::shared_ptr<Tfirma> Sdilena_firma(const QString& ID) const; // case-insensitive
    const Tpokladni_doklad* Najit_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const;
    const Tjazyk* Najit_jazyk(const QString& kod) const;
    const Tmena* Najit_menu(const QString& kod) const; // exact
    // The code whose country name in the language's list equals the name
    // exactly; empty when there is none.
    QString Kod_zeme(const QString& kod_jazyka, const QString& nazev_zeme) const;

    // Changes, each announced -------------------------------------------------
    // Keys are taken by value: a caller may name a record by its own fields,
    // which the change alters or frees.

    // Adds a document; a document of the same direction and number is the
    // caller's error (the registry keeps the first for look-ups).
    const Tfaktura& Pridat_fakturu(std::unique_ptr<Tfaktura> faktura);
    // Changes a document in place (references to it stay valid); the change
    // may give it another number. False when there is no such document.
    bool Zmenit_fakturu(Tsmer smer, QString cislo, const std::function<void(Tfaktura&)>& zmena);
    // Puts a new record in the document's place (a document whose type
    // changed needs a record of another class); cash receipts that refer to
    // the old record refer to the new one. Adds it when there is none.
    const Tfaktura& Nahradit_fakturu(Tsmer smer, QString cislo, std::unique_ptr<Tfaktura> nova);
    // Removes a document; cash receipts that referred to it keep their data
    // but no longer point to it. Returns the record (empty when unknown).
    std::unique_ptr<Tfaktura> Odebrat_fakturu(Tsmer smer, QString cislo);

    const Tpartner& Pridat_partnera(std::unique_ptr<Tpartner> partner);
    // Changes a partner in place; the change may give it another ID.
    bool Zmenit_partnera(QString ID, const std::function<void(Tpartner&)>& zmena);
    // Removes a partner; documents and cash receipts that referred to it no
    // longer point to it.
    std::unique_ptr<Tpartner> Odebrat_partnera(QString ID);

    const Tpokladni_doklad& Pridat_pokladni_doklad(std::unique_ptr<Tpokladni_doklad> doklad);
    bool Zmenit_pokladni_doklad(Tpokladni_doklad_smer smer, QString cislo,
                                const std::function<void(Tpokladni_doklad&)>& zmena);
    std::unique_ptr<Tpokladni_doklad> Odebrat_pokladni_doklad(Tpokladni_doklad_smer smer, QString cislo);

    // Known companies (shared by the partners that use them).
    const Tfirma& Pridat_firmu(std::shared_ptr<Tfirma> firma);
    bool Zmenit_firmu(QString ID, const std::function<void(Tfirma&)>& zmena);
    void Odebrat_firmu(QString ID);

    void Nastavit_vlastni_ucty(std::vector<std::unique_ptr<Tbankovni_ucet>> ucty);
    void Nastavit_moje_firmy(std::vector<Tmoje_firma> firmy);

    void Zaznamenat_smazani(Tsmazana_faktura smazana);
    void Zaznamenat_smazani(Tsmazany_partner smazany);
    void Zaznamenat_smazani(Tsmazana_firma smazana);
    void Zaznamenat_smazani(Tsmazany_pokladni_doklad smazany);
    // The deletion logs as read from the company's files.
    void Nastavit_smazane(std::vector<Tsmazana_faktura> faktury, std::vector<Tsmazany_partner> partneri,
                          std::vector<Tsmazana_firma> firmy, std::vector<Tsmazany_pokladni_doklad> doklady);

    // Drops the data of the current own company (before another is loaded).
    void Vycistit_data_firmy();
    // Drops the documents, cash receipts and partners with their saved copies
    // (a company load reads them anew).
    void Vycistit_doklady_a_partnery();
    void Odebrat_pokladni_doklady();
    void Odebrat_faktury();

    // A batch of changes (loading a company, changing an identifier across
    // the lists): while it is open nothing is announced, and when the last
    // batch ends one "the company's data were replaced" stands for all of
    // its changes.
    class Davka {
    public:
        explicit Davka(Registr& registr);
        ~Davka();
        Davka(const Davka&) = delete;
        Davka& operator=(const Davka&) = delete;

    private:
        Registr& m_registr;
    };

    // A unit of work for a change that touches many records at once (an
    // identifier carried through companies, partners and documents): it
    // hands out the records for changing in place, and when it ends the
    // indexes are rebuilt and one announcement says that the company's data
    // changed. Nothing else hands out records for changing.
    class Uprava {
    public:
        explicit Uprava(Registr& registr);
        ~Uprava();
        Uprava(const Uprava&) = delete;
        Uprava& operator=(const Uprava&) = delete;

        Tfirma* firma(const QString& ID) const; // a known company
        Tpartner* partner(const QString& ID) const;
        Tfaktura* faktura(Tsmer smer, const QString& cislo) const;
        std::vector<Tfirma*> zname_firmy() const;
        std::vector<Tpartner*> partneri() const;
        std::vector<Tfaktura*> faktury() const;
        std::vector<Tpokladni_doklad*> pokladni_doklady() const;
        Registr& registr() const { return m_registr; }

    private:
        Registr& m_registr;
        Davka m_davka;
    };

    // Saved copies (what the files hold) -----------------------------------

    void Zapamatovat_ulozenou_fakturu(const Tfaktura& faktura);
    void Zapamatovat_ulozenou_firmu(const Tfirma& firma);
    void Zapamatovat_ulozeneho_partnera(const Tpartner& partner);
    void Zapomenout_ulozenou_fakturu(Tsmer smer, QString cislo);
    void Zapomenout_ulozeneho_partnera(QString ID);
    const Tfaktura* Ulozena_faktura(Tsmer smer, const QString& cislo) const;
    const Tpartner* Ulozeny_partner(const QString& ID) const;

    // Whether a company block differs from another one or, with no other one
    // given, from its saved copy (same ID, name and IČ; none counts as changed).
    bool Firma_zmenena(const Tfirma& firma, const Tfirma* porovnat_s, bool jen_adresa) const;

    // The language a document with this code is written in: the language of
    // the code, else Czech (the program's own), else the first one known;
    // none only before the reference data are read.
    const Tjazyk* Jazyk_dokladu(const QString& kod) const;

    // Reference data and company settings, read at start or with the company.
    std::vector<std::unique_ptr<Tmena>> meny;
    std::vector<std::unique_ptr<Tjazyk>> jazyky;
    std::vector<std::unique_ptr<Tbanka>> banky;
    QStringList sazby_DPH;                         // ascending by rate, without "0"
    std::map<QString, QStringList> sazby_DPH_zemi; // each country's rates (CZ, SK) as its file lists them
    std::vector<Ttip> tipy;
    Tupominky upominky;
    std::vector<Tzaokrouhleni> zaokrouhleni;

signals:
    void Zmeneno(const zel::Zmena_registru& zmena);

private:
    void oznamit(Zmena_registru zmena);
    Tfaktura* najit_fakturu(Tsmer smer, const QString& cislo) const;
    Tpartner* najit_partnera(const QString& ID) const;
    Tpokladni_doklad* najit_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const;
    void preindexovat_faktury();
    // After a document (or the record that replaced `stara`) got the key of
    // `f`, from (smer, cislo): the index follows without a rebuild.
    void prevest_klic_faktury(Tfaktura* f, Tsmer smer, const QString& cislo, Tfaktura* stara);
    void preindexovat_partnery();
    void preindexovat_firmy();

    std::vector<std::unique_ptr<Tfaktura>> m_faktury;
    std::vector<std::unique_ptr<Tfaktura>> m_ulozene_faktury;
    std::vector<std::unique_ptr<Tpokladni_doklad>> m_pokladni_doklady;
    std::vector<std::unique_ptr<Tpartner>> m_partneri;
    std::vector<std::unique_ptr<Tpartner>> m_ulozeni_partneri;
    std::vector<std::shared_ptr<Tfirma>> m_zname_firmy;
    std::vector<std::unique_ptr<Tfirma>> m_ulozene_firmy;
    std::vector<Tmoje_firma> m_moje_firmy;
    std::vector<std::unique_ptr<Tbankovni_ucet>> m_vlastni_ucty;
    std::vector<Tsmazana_faktura> m_smazane_faktury;
    std::vector<Tsmazany_partner> m_smazani_partneri;
    std::vector<Tsmazana_firma> m_smazane_firmy;
    std::vector<Tsmazany_pokladni_doklad> m_smazane_pokladni_doklady;

    // Look-up indexes, kept current by the operations above.
    QHash<QString, Tfaktura*> m_index_faktur;      // direction|number
    bool m_sdilene_klice = false;                  // two documents once had one key (a damaged folder)
    QHash<QString, std::size_t> m_index_ulozenych; // direction|number -> place in m_ulozene_faktury
    QHash<QString, Tpartner*> m_index_partneru;    // folded ID
    QHash<QString, Tfirma*> m_index_firem;         // folded ID

    int m_davky = 0; // open batches
    bool m_zmeneno_v_davce = false;
};

} // namespace zel

Q_DECLARE_METATYPE(zel::Zmena_registru)
