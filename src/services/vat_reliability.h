#pragma once
// Whether a VAT payer is registered as unreliable, from the tax
// administration's public SOAP service (interface rozhraniCRPDPH, operation
// getStatusNespolehlivyPlatce). The answer is read with an XML reader and
// gives three outcomes: the service said "unreliable", it said "reliable",
// or it said neither (maintenance, DIČ not in the VAT register, a fault, an
// answer that cannot be read, no answer). Only the first shows the warning;
// the last never counts as "reliable".

#include "core/model.h"
#include "core/result.h"
#include "services/web_call.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace zel {

enum class Spolehlivost_platce { nespolehlivy, spolehlivy, neznamo };

inline constexpr char kObalka_SOAP_NS[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kRozhrani_CRPDPH_NS[] = "http://adis.mfcr.cz/rozhraniCRPDPH/";
inline constexpr char kSOAPAction_spolehlivost[] = "http://adis.mfcr.cz/rozhraniCRPDPH/getStatusNespolehlivyPlatce";

struct Nastaveni_kontroly_DPH {
    QString adresa = QStringLiteral("https://adisrws.mfcr.cz"); // the service host
    QString cesta = QStringLiteral("/dpr/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP");
    int timeout_ms = 5000;            // connect and read; no retry
    qint64 max_odpoved = 1024 * 1024; // a longer answer is no answer
};

// The number the service expects: a Czech DIČ without its "CZ" (or with no
// prefix), 8 to 10 digits; empty when the DIČ is not one the service knows.
QString DIC_pro_kontrolu(const QString& DIC);

// Whether a partner's company is checked at all: VAT payers only.
bool Kontrolovat_spolehlivost(const Tfirma& firma);

// The request envelope, one line without an XML declaration.
QByteArray Obalka_kontroly_spolehlivosti(const QString& cislo);

struct Odpoved_spolehlivosti {
    Spolehlivost_platce stav = Spolehlivost_platce::neznamo;
    int kod_stavu = -1;          // the service's statusCode; -1 when none was read
    QString nespolehlivy_platce; // "ANO", "NE", "NENALEZEN", ... for the DIČ; empty when none
};

// Reads the service's answer for the number asked. An answer that is not
// the service's envelope (malformed XML, a fault, another document) is an
// error; a readable answer without a verdict for the number is "neznamo".
Result<Odpoved_spolehlivosti> Precist_odpoved_spolehlivosti(const QByteArray& xml, const QString& cislo);

// One check, synchronously: no request for a DIČ the service does not know
// (then "neznamo"); no retry; an error when no readable answer arrived.
Result<Odpoved_spolehlivosti> Zkontrolovat_spolehlivost(HttpClient& klient, const Nastaveni_kontroly_DPH& nastaveni,
                                                        const QString& DIC);

} // namespace zel

Q_DECLARE_METATYPE(zel::Spolehlivost_platce)
