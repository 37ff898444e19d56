#pragma once
// Company data from the public business register's REST interface: the query
// typed by the user, the subject found by IČ or by name, the company record
// filled from it, and for the user's own company the registration statement
// printed on documents (from the commercial-register record when the company
// has one). Everything here runs on the caller's thread; the worker TARES
// (ares_worker.h) runs it on its own.
//
// Whatever the service answers is data, never a path or a command: names
// become identifiers only through Identifikator_z_textu, the IČ must be
// digits, and control characters are dropped from every text taken over.

#include "core/model.h"
#include "services/web_call.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zel {

inline constexpr char kTitulek_ARES[] = "ARES";
inline constexpr char kARES_nenalezena[] = "Firma nebyla v ARESu nalezena.";
inline constexpr char kARES_nenalezena_dle_nazvu[] = "Firma nebyla dle názvu v ARESu nalezena, zadej prosím její IČ.";
inline constexpr char kARES_selhani[] = "o se načíst údaje z ARESu";
inline constexpr char kARES_soubor[] = "ARES.txt";
// The hint of an empty field that fetches a company from the register.
inline constexpr char kVyzva_IC_nebo_nazev[] = "Zadej IČ nebo název.";

// Which of the three uses started a lookup.
enum class Rezim_ARES {
    novy_partner,         // "Přidat z ARESu" on the invoice page
    moje_firma,           // "Načíst" / "Načíst jako další..." on the settings page
    aktualizace_partnera, // refresh of the partner put on an invoice, by its IČ
};

struct Nastaveni_ARES {
    // The service host; the request paths follow it.
    QString adresa = QStringLiteral("https://ares.gov.cz");
    // The data folder, where "ARES.txt" keeps the last answer; empty: not kept.
    QString datova_slozka;
    int timeout_ms = 30000;               // connect and read time-out, and the base after a Yes
    int pocet_tichych = 1;                // silent retries before the question
    qint64 max_odpoved = 4 * 1024 * 1024; // a longer answer is a failure
    // Who answers the retry question; none on the lookup's own thread (the
    // lookup then ends with the question in Vysledek_ARES::rozhodnuti).
    Interakce* interakce = nullptr;
};

// The query as the user typed it: eight digits (each optionally followed by
// one blank) lose their blanks; up to eight digits are an IČ, zero-padded;
// anything else is a name.
struct Dotaz_ARES {
    bool podle_ICO = false;
    QString text; // the 8-digit IČ or the trimmed name
};
Dotaz_ARES Rozebrat_dotaz_ARES(const QString& dotaz);

// An IČ as the register writes it: 1 to 8 digits zero-padded to 8; empty for
// anything else.
QString Normalizovat_ICO(const QString& text);

// Fills the record from a register subject (the members the program uses;
// cast_obce is written only when present and different from obec). The
// VAT-payer flag is 1 for a DIČ other than the IČ, unless the subject's
// register states say its VAT registration is no longer active.
void Vyplnit_firmu_z_ARESu(Tfirma& firma, const QJsonObject& subjekt);

// Complete enough to take over without the details dialog: land-registry
// number, postcode, municipality, and an IČ (the own company's folder and the
// partner's lookups are keyed by it).
bool Udaje_z_ARESu_uplne(const Tfirma& firma);

// The words of the registration statement for a register court code; empty
// for a code the program does not know.
QString Soud_rejstriku(const QString& kod);

// Whether the subject has a file in the commercial register. The register's
// own state of that source decides; the primary source alone no longer tells
// (recent answers name another source also for registered companies).
bool Je_v_obchodnim_rejstriku(const QJsonObject& subjekt);

struct Spisova_znacka {
    QString soud;
    QString oddil;
    QString vlozka;
};
// The current file mark of a commercial-register record: the primary record
// (else the first), its entry without a deletion date (else the first).
std::optional<Spisova_znacka> Spisova_znacka_z_VR(const QJsonObject& zaznam_VR);
// A file mark written as one text, "C 98765/KSBR" (section, insert, court).
std::optional<Spisova_znacka> Spisova_znacka_z_textu(const QString& text);

// The statement for the own company. Not in the commercial register: the trade
// register sentence. In it: the court, section and insert of the mark; empty
// when the mark is missing or names an unknown court (no statement is better
// than a wrong one on every document).
QString Udaj_o_registraci(const QJsonObject& subjekt, bool v_obchodnim_rejstriku,
                          const std::optional<Spisova_znacka>& znacka);

// The JSON body of a search by name, as the service's filter object.
QByteArray Telo_hledani_ARES(const QString& nazev);

struct Vysledek_ARES {
    enum class Stav {
        nalezena,   // firma is filled
        nenalezena, // zprava holds the information message (may be empty for a refresh)
        vzdano,     // the request failed and the user gave up: nothing more to say,
                    // unless rozhodnuti holds the question nobody could be asked
    };
    Stav stav = Stav::vzdano;
    Tfirma firma;
    bool uplne = false;
    QString udaj_o_registraci;        // own company only; may be empty
    QString zprava;                   // in the informal form; the interaction converts it when shown
    QString chyba;                    // why it gave up (for logs and the command line)
    std::optional<Zprava> rozhodnuti; // asked by the caller's owner; Yes starts the lookup again
};

// One whole lookup, synchronously, on the given client (re-created here with
// the lookup's time-outs). A refresh looks up puvodni.IC and fills a copy of
// puvodni; the other modes start from an empty record and the query text.
// A found, complete new record gets the identifier of its name.
Vysledek_ARES Nacist_z_ARESu(HttpClient& klient, const Nastaveni_ARES& nastaveni, Rezim_ARES rezim,
                             const QString& dotaz, const Tfirma& puvodni = Tfirma());

} // namespace zel
