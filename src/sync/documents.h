#pragma once
// The four documents of a synchronization run, as the program and the service
// exchange them: the check answer (the service's index of what it holds for
// one own company), the upload document, the download request and the
// download answer. Writers give the JSON text to send; readers check the
// whole document before anything of it is used.
//
// Date-times are the normalised texts of sync/values.h; an empty text stands
// for null.

#include "core/result.h"
#include "sync/record_objects.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace zel {

// --- Check answer -------------------------------------------------------

// One record as the service holds it.
struct Stav_zaznamu {
    Klic_zaznamu klic;
    QString datum;               // its modification time
    QString datum_synchronizace; // when the service last took it in; empty: never
    QString smazan;              // when it was deleted; empty: not deleted
};

struct Stav_nastaveni {
    // "datum": none when the member is missing, empty when null (the service
    // holds no settings of the company).
    std::optional<QString> datum = QString();
    QString datum_synchronizace;
    QString logo; // the service's logo date; empty: none
    bool smazat_logo = false;
    QString podpis; // the signature's
    bool smazat_podpis = false;
};

struct Stav_nastaveni_uctu {
    std::optional<QString> datum = QString();
    QString datum_synchronizace;
};

struct Odpoved_kontroly {
    std::vector<Stav_zaznamu> faktury;
    std::vector<Stav_zaznamu> firmy;
    std::vector<Stav_zaznamu> partneri;
    std::vector<Stav_zaznamu> pokladni_doklady;
    Stav_nastaveni nastaveni;
    Stav_nastaveni_uctu nastaveni_uctu;
};

QByteArray Zapsat_odpoved_kontroly(const Odpoved_kontroly& odpoved);
// An answer shorter than 2 characters counts as none (an error).
Result<Odpoved_kontroly> Cist_odpoved_kontroly(const QByteArray& text);

// --- Upload document ----------------------------------------------------

struct Smazany_zaznam {
    Klic_zaznamu klic;
    QString datum_smazani;
};

// A record object with its key and time as read from it.
struct Nahravany_zaznam {
    Hlavicka_zaznamu hlavicka;
    QJsonObject objekt;
};

struct Nastaveni_uctu_JSON {
    bool tykani = false;
    QString datum;
};

struct Dokument_nahrani {
    std::vector<Smazany_zaznam> smazane_faktury;
    std::vector<Nahravany_zaznam> faktury;
    std::vector<Smazany_zaznam> smazane_pokladni_doklady;
    std::vector<Nahravany_zaznam> pokladni_doklady;
    std::vector<Smazany_zaznam> smazane_firmy;
    std::vector<Nahravany_zaznam> firmy;
    std::vector<Smazany_zaznam> smazani_partneri;
    std::vector<Nahravany_zaznam> partneri;
    std::optional<QJsonObject> nastaveni;
    QString nastaveni_datum; // the settings object's "datum" (reading)
    // Image members; empty: not present.
    QString logo_datum;
    QString smazat_logo;
    QString podpis_datum;
    QString smazat_podpis;
    std::optional<Nastaveni_uctu_JSON> nastaveni_uctu;

    std::vector<Smazany_zaznam>& smazane(Druh_zaznamu druh);
    std::vector<Nahravany_zaznam>& zaznamy(Druh_zaznamu druh);
    const std::vector<Smazany_zaznam>& smazane(Druh_zaznamu druh) const;
    const std::vector<Nahravany_zaznam>& zaznamy(Druh_zaznamu druh) const;
};

// The document's JSON text with every line feed turned into backslash and n,
// as it is sent; members in their fixed order, each only when it has content.
QByteArray Zapsat_dokument_nahrani(const Dokument_nahrani& dokument);
// Reads and checks the whole document: every record object, every deletion
// and every date-time; the first fault is the error.
Result<Dokument_nahrani> Cist_dokument_nahrani(const QByteArray& text);

// --- Download request -----------------------------------------------------

struct Pozadavek_stazeni {
    std::vector<Klic_zaznamu> faktury;
    std::vector<Klic_zaznamu> pokladni_doklady;
    std::vector<QString> firmy;
    std::vector<QString> partneri;
    bool nastaveni = false;
    bool nastaveni_uctu = false;
};

QByteArray Zapsat_pozadavek_stazeni(const Pozadavek_stazeni& pozadavek);
Result<Pozadavek_stazeni> Cist_pozadavek_stazeni(const QByteArray& text);

// --- Download answer ------------------------------------------------------

// Written from the objects' compact texts as the service keeps them.
struct Texty_odpovedi_stazeni {
    std::vector<QByteArray> firmy;
    std::vector<QByteArray> partneri;
    std::vector<QByteArray> faktury;
    std::vector<QByteArray> pokladni_doklady;
    std::optional<QByteArray> nastaveni;
    std::optional<Nastaveni_uctu_JSON> nastaveni_uctu;
};
QByteArray Zapsat_odpoved_stazeni(const Texty_odpovedi_stazeni& odpoved);

struct Odpoved_stazeni {
    std::vector<QJsonObject> firmy;
    std::vector<QJsonObject> partneri;
    std::vector<QJsonObject> faktury;
    std::vector<QJsonObject> pokladni_doklady;
    std::optional<QJsonObject> nastaveni;
    std::optional<Nastaveni_uctu_JSON> nastaveni_uctu;
};
Result<Odpoved_stazeni> Cist_odpoved_stazeni(const QByteArray& text);

} // namespace zel
