#pragma once
// The synchronized data of the companies: what the check reports, what an
// upload changes and what a download returns. Records are kept per company
// (every account granted the company shares them) as the compact JSON text
// the program sent, under their key, with their modification time, the time
// the service took them in and the time of their deletion.
//
// An upload is one transaction: it is taken whole or not at all, and the
// server answers only after it is committed. Within it the later time stamp
// wins: a record older than the service's copy, or than its deletion, is
// ignored; a deletion older than the record's last change is ignored too.

#include "core/result.h"
#include "server/clock.h"
#include "server/database.h"
#include "sync/documents.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zel {

enum class Druh_obrazku { logo = 1, podpis = 2 };

struct Obrazek {
    QByteArray data;
    QString typ; // the extension the program stores it under: "png", "jpg", ...
};

// The kind of an image by its first bytes; none when it is no image the
// program shows.
std::optional<QString> Typ_obrazku(const QByteArray& data);

// What the service tells of account settings it never received: a time
// before any real change and as its own synchronization time, so that the
// program uploads its settings and never mistakes the default for news.
inline constexpr char kZadne_nastaveni_uctu[] = "2000-01-01 00:00:00";

struct Souhrn_nahrani {
    int prijato = 0;    // records and deletions taken in
    int ignorovano = 0; // older than what the service holds
};

class Synchronizace {
public:
    Synchronizace(Databaze& db, Hodiny& hodiny) : m_db(db), m_hodiny(hodiny) {}

    Result<QByteArray> Kontrola(const QString& firma, qint64 ucet);
    Result<Souhrn_nahrani> Nahrat(const QString& firma, qint64 ucet, const Dokument_nahrani& dokument,
                                  const std::optional<Obrazek>& logo, const std::optional<Obrazek>& podpis);
    Result<QByteArray> Stahnout(const QString& firma, qint64 ucet, const Pozadavek_stazeni& pozadavek);
    // None when the service holds no such image (or it was deleted).
    Result<std::optional<Obrazek>> Obrazek_firmy(const QString& firma, Druh_obrazku druh);

private:
    Databaze& m_db;
    Hodiny& m_hodiny;
};

} // namespace zel
