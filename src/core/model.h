#pragma once
// The document model: plain records that every part of the program reads and
// writes. Records own what they create and what is appended to them; the
// references (partner, currency, bank, invoice) point into the registries of
// Registr and are never freed through the referring record.

#include "core/datetime.h"
#include "core/enums.h"
#include "core/money.h"
#include "core/quantity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace zel {

// A company: own company, partner company, or the supplier or customer block
// of a document.
struct Tfirma {
    QString ID; // identifier of a partner company; empty for other blocks
    QString nazev;
    QString ulice;
    QString cislo_domovni;    // land-registry number
    QString cislo_orientacni; // house number
    QString PSC;
    QString obec;
    QString cast_obce;
    QString zeme; // the country's Czech display name, not a code
    QString IC;
    QString DIC;
    Tplatce_DPH platce_DPH = Tplatce_DPH::ne;
    DateTime datum; // modification time of the record's file

    void Assign(const Tfirma& firma) { *this = firma; }
};

struct Tsablona_emailu {
    QString predmet;
    QString telo;
    bool pouzit_obecny = false;
};

struct Tupominka {
    QString predmet;
    QString telo;
    int pocet_dni = 0;
    const Tupominka* pouzit_obecnou = nullptr; // the company-wide reminder used instead
};
using Tupominky = std::vector<std::unique_ptr<Tupominka>>;

struct Tbanka {
    QString BIC;
    QString BC; // the four-digit national bank code
    QString nazev_banky;
    QString zeme; // country code, from the bank list's file name
};

struct Tbankovni_ucet {
    QString BAN; // national account number, optional prefix and "-"
    QString IBAN;
    const Tbanka* banka = nullptr;
    QString token; // bank interface token, own accounts only
};

class Tpartner {
public:
    Tpartner();

    QString ID;
    std::shared_ptr<Tfirma> firma; // shared with the source after Assign
    QString email;
    std::unique_ptr<Tbankovni_ucet> bankovni_ucet; // may be empty
    Tsablona_emailu odchozi_doklad;
    Tupominky upominky;
    int doba_splatnosti = 0;
    bool doba_splatnosti_obecna = true;
    Tforma_uhrady forma_uhrady = Tforma_uhrady::bankovni_prevod;
    bool forma_uhrady_obecna = true;
    DateTime datum;

    void Assign(const Tpartner& partner);
};

struct Tpolozka {
    Tpolozka() = default;
    Tpolozka(QString popis, Quantity pocet, QString jednotka, Money cena, Money DPH, Ttyp_ceny typ_ceny,
             Ttyp_polozky typ_polozky)
        : popis(std::move(popis)), pocet(pocet), jednotka(std::move(jednotka)), cena(cena), DPH(DPH),
          typ_ceny(typ_ceny), typ_polozky(typ_polozky)
    {}
    QString popis;
    Quantity pocet;
    QString jednotka;
    Money cena; // unit price, read according to typ_ceny
    Money DPH;  // VAT rate in percent
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
    Ttyp_polozky typ_polozky = Ttyp_polozky::standardni;
};

// A VAT-rate line of a document entered by totals (no items).
struct TDPH_sazba1 {
    TDPH_sazba1() = default;
    TDPH_sazba1(Money procenta, Money castka, Ttyp_ceny typ_ceny)
        : procenta(procenta), castka(castka), typ_ceny(typ_ceny)
    {}
    Money procenta;
    Money castka;
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
};
using TDPH_sazby = std::vector<TDPH_sazba1>;

struct Tkurz {
    DateTime datum;
    Money hodnota;
};

struct Tmena {
    QString kod;
    QString zkratka;
    int format = 3;
    int format_zaporneho_cisla = 8;
    QChar desetinny_oddelovac = u',';
    QChar tisicinny_oddelovac = u' ';
    Money nejmensi_platidlo;
    Money zaokrouhleni = Money::fromCents(1);
    std::vector<Tkurz> kurz;
};

struct Tjazyk {
    QString kod;
    QString nazev;
    QString format_data;
    std::array<QString, 12> mesice_kratky_format;
    std::array<QString, 12> mesice_dlouhy_format;
    QList<QPair<QString, QString>> preklad; // key=translation, in file order
    QList<QPair<QString, QString>> zeme;    // code=country name, in file order

    // The translation of a key; empty when missing.
    QString Preklad(const QString& klic) const;
};

// The payment state of a document: unpaid, paid without a date or paid on a
// date. The invoice file holds it as "", "1" or the date as yyyymmdd; any
// other text there counts as paid without a date and is kept, so that the
// file is written back as it stands.
class Tstav_zaplaceni {
public:
    enum class Stav { nezaplacena, zaplacena, zaplacena_dne };

    Tstav_zaplaceni() = default; // unpaid
    static Tstav_zaplaceni Zaplacena();
    static Tstav_zaplaceni Zaplacena_dne(DateTime datum); // the day of datum
    // The state the file's text stands for; every text stands for one.
    static Tstav_zaplaceni Z_textu(const QString& text);

    Stav stav() const { return m_stav; }
    bool Je_zaplacena() const { return m_stav != Stav::nezaplacena; }
    // The payment date; none when unpaid or paid without a date.
    std::optional<DateTime> Datum_zaplaceni() const;
    // The file's text: "", "1", the date as yyyymmdd, or the other text read.
    QString Text() const;

    bool operator==(const Tstav_zaplaceni&) const = default;

private:
    Stav m_stav = Stav::nezaplacena;
    DateTime m_datum;    // only paid on a date
    QString m_jiny_text; // only paid without a date: a text other than "1"
};

class Tfaktura {
public:
    Tfaktura() = default;
    virtual ~Tfaktura() = default;
    Tfaktura(const Tfaktura&) = delete;
    Tfaktura& operator=(const Tfaktura&) = delete;

    Tsmer smer = Tsmer::odchozi;
    Ttyp_dokladu typ = Ttyp_dokladu::bezna;
    QString popis;
    QString cislo;
    QString format_cisla;
    QString cislo_objednavky;
    Tforma_uhrady_dokladu forma_uhrady; // as the file names it; a new record names none
    QString BAN, BC, BIC;
    QString VS, KS;
    Tfirma dodavatel;
    Tfirma odberatel;
    const Tpartner* partner = nullptr;
    DateTime datum_vystaveni, DUZP, datum_splatnosti, datum_odeslani, datum_upomenuti;
    Money cena;         // total of a document without items and VAT lines
    Money zaokrouhleni; // rounding unit of the total
    Tstav_zaplaceni zaplacena;
    Money zaplacena_castka; // the amount paid
    bool odeslana = false;
    bool upomenuta = false;
    bool automaticky_odeslat = false;
    QString poznamka_pred_polozkami;
    QString poznamka_na_konci;
    const Tmena* mena = nullptr;
    QString jazyk;
    std::vector<Tpolozka> polozky;
    TDPH_sazby sazby;
    DateTime datum; // modification time of the invoice file, whole seconds

    // Copies the document but for automaticky_odeslat, datum and the fields
    // of the subclasses.
    void Assign(const Tfaktura& faktura);
    void Pridat_polozku(Tpolozka polozka, bool na_zacatek = false);
    void Pridat_sazbu(TDPH_sazba1 sazba) { sazby.push_back(sazba); }
};

class Tproforma : public Tfaktura {
public:
    Tproforma() { typ = Ttyp_dokladu::proforma; }
    QString bezna; // the standard invoice that settles it
};
class Tzalohova : public Tfaktura {
public:
    Tzalohova() { typ = Ttyp_dokladu::zalohova; }
    QString bezna;
};
class Tstorno : public Tfaktura {
public:
    Tstorno() { typ = Ttyp_dokladu::storno; }
    QString storno; // the cancelled invoice
};
class Topravny : public Tfaktura {
public:
    Topravny() { typ = Ttyp_dokladu::opravny_doklad; }
    QString oprava; // the corrected invoice
    QString duvod_opravy;
};

// A new, empty document of the class that belongs to the type.
std::unique_ptr<Tfaktura> Vytvorit_fakturu(Ttyp_dokladu typ);
// Copies everything of a document, automaticky_odeslat, datum and the
// subclass fields too (those that the target's class has).
void Prevzit_fakturu(Tfaktura& cil, const Tfaktura& zdroj);
// A copy of a document with everything of its class.
std::unique_ptr<Tfaktura> Kopie_faktury(const Tfaktura& faktura);
// The regular invoice that settles a proforma or an advance invoice (its
// `bezna`); empty for other types and for one not settled.
QString Vyuctovaci_faktura(const Tfaktura& faktura);
// Sets it; nothing for the other types.
void Nastavit_vyuctovaci_fakturu(Tfaktura& faktura, const QString& cislo);

struct TDPH_sazba {
    Money procenta;
    Money zaklad;
    Money DPH;
};

struct Tvypocitana_DPH_sazba {
    Money zaklad;
    Money zaklad_zdanitelny;
    Money DPH;
    Money cena;
};

class Tpokladni_doklad {
public:
    Tpokladni_doklad() = default;
    Tpokladni_doklad(const Tpokladni_doklad&) = delete;
    Tpokladni_doklad& operator=(const Tpokladni_doklad&) = delete;

    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    QString cislo;
    QString format_cisla;
    const Tfaktura* faktura = nullptr;
    QString ucel_platby;
    Tfirma moje_firma;
    Tfirma partnerova_firma;
    const Tpartner* partner = nullptr;
    DateTime datum_vystaveni;
    const Tmena* mena = nullptr;
    QString jazyk;
    std::vector<TDPH_sazba> sazby;
    Money castka;
    DateTime datum;

    void Pridat_DPH(Money procenta, Money zaklad, Money DPH);
};

struct Tmoje_firma {
    QString zeme; // country code
    QString IC;
    QString nazev;
    QString ID() const { return zeme + IC; }
};

struct Ttip {
    QString text;
    Tstranky stranky = kVsechnyStranky;
    bool zobrazen = false;
};

struct Tzaokrouhleni {
    QString mena;
    Money zaokrouhleni = Money::fromCents(1);
};

struct Tsmazana_faktura {
    Tsmer smer = Tsmer::odchozi;
    QString cislo;
    DateTime datum_smazani;
};
struct Tsmazana_firma {
    QString ID;
    DateTime datum_smazani;
};
struct Tsmazany_partner {
    QString ID;
    DateTime datum_smazani;
};
struct Tsmazany_pokladni_doklad {
    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    QString cislo;
    DateTime datum_smazani;
};

struct Tstare_ID_partnera {
    Tpartner* partner = nullptr;
    QString ID;
};
struct Tnova_firma {
    Tfirma firma;
    Tfirma duplicitni_firma;
    QString stare_ID;
    QString ID_partnera;
};
struct Tstahnout_fakturu {
    Tsmer smer = Tsmer::odchozi;
    QString cislo;
};
struct Tstahnout_pokladni_doklad {
    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    QString cislo;
};
struct Tstatistika_k_odeslani {
    QString zeme;
    QString IC;
    bool bezi = false;
};
struct TID_firmy {
    QString zeme;
    QString IC;
};

} // namespace zel
