#pragma once
// The record objects of the synchronization documents: invoices, cash
// receipts, partner companies, partners and the company settings. Each is
// known by its key (direction and number, or the identifier) and carries its
// modification time in "datum". The check below is what every reader of an
// object demands: the key, a valid "datum", and valid texts in the members that
// must hold a date, an integer or a boolean; an object that fails it would
// stop the reading of a whole download on the computer that gets it.

#include "core/result.h"

#include <QJsonObject>
#include <QString>

namespace zel {

enum class Druh_zaznamu { faktura = 1, pokladni_doklad = 2, firma = 3, partner = 4 };

// "faktura", "pokladní doklad", ...: for messages.
QString Nazev_druhu(Druh_zaznamu druh);

struct Klic_zaznamu {
    QString smer; // "customer"/"supplier" for invoices, "in"/"ex" for cash receipts; empty for the others
    QString klic; // number or identifier
    bool operator==(const Klic_zaznamu&) const = default;
};

// The key and the modification time of a checked object.
struct Hlavicka_zaznamu {
    Klic_zaznamu klic;
    QString datum; // normalised "yyyy-mm-dd hh:mm:ss"
};

// Checks a record object; the error names the record and the member.
Result<Hlavicka_zaznamu> Overit_objekt_zaznamu(Druh_zaznamu druh, const QJsonObject& objekt);
// Checks the settings object; its normalised "datum".
Result<QString> Overit_objekt_nastaveni(const QJsonObject& objekt);

// Whether a text is a direction of that kind of record.
bool Je_smer_zaznamu(Druh_zaznamu druh, const QString& smer);

} // namespace zel
