// The reliability check's request and the reading of its answer. The answer
// is walked with a namespace-aware reader, because the verdict lives in an
// attribute of an element in the interface's namespace, next to a status that
// says whether the service answered at all; searching the text for a marker
// would read a maintenance answer as "reliable".

#include "services/vat_reliability.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zel {

QString DIC_pro_kontrolu(const QString& DIC)
{
    static const QRegularExpression tvar(QStringLiteral("^(CZ)?([0-9]{8,10})$"));
    const QRegularExpressionMatch m = tvar.match(DIC.trimmed().toUpper());
    return m.hasMatch() ? m.captured(2) : QString();
}

bool Kontrolovat_spolehlivost(const Tfirma& firma)
{
    return firma.platce_DPH == Tplatce_DPH::ano;
}

QByteArray Obalka_kontroly_spolehlivosti(const QString& cislo)
{
    // The number is digits only (DIC_pro_kontrolu), so no escaping is needed;
    // anything else is dropped rather than written into the envelope.
    QString cislice = cislo;
    cislice.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return QByteArray("<soapenv:Envelope xmlns:soapenv=\"") + kObalka_SOAP_NS
           + "\"><soapenv:Body><StatusNespolehlivyPlatceRequest xmlns=\"" + kRozhrani_CRPDPH_NS + "\"><dic>"
           + cislice.toLatin1() + "</dic></StatusNespolehlivyPlatceRequest></soapenv:Body></soapenv:Envelope>";
}

Result<Odpoved_spolehlivosti> Precist_odpoved_spolehlivosti(const QByteArray& xml, const QString& cislo)
{
    const QString obalka = QString::fromLatin1(kObalka_SOAP_NS);
    const QString rozhrani = QString::fromLatin1(kRozhrani_CRPDPH_NS);

    QXmlStreamReader r(xml);
    Odpoved_spolehlivosti odpoved;
    bool je_chyba = false, je_odpoved = false;
    // The open elements from the root: (namespace, name).
    QList<QPair<QString, QString>> cesta;
    const auto na_ceste = [&](std::initializer_list<QPair<QString, QString>> ocekavana) {
        if (cesta.size() != qsizetype(ocekavana.size()))
            return false;
        qsizetype i = 0;
        for (const auto& prvek : ocekavana)
            if (cesta[i++] != prvek)
                return false;
        return true;
    };
    const QPair<QString, QString> envelope{obalka, QStringLiteral("Envelope")};
    const QPair<QString, QString> body{obalka, QStringLiteral("Body")};
    const QPair<QString, QString> response{rozhrani, QStringLiteral("StatusNespolehlivyPlatceResponse")};
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::EndElement && !cesta.isEmpty())
            cesta.removeLast();
        if (t != QXmlStreamReader::StartElement)
            continue;
        cesta.append({r.namespaceUri().toString(), r.name().toString()});
        if (na_ceste({envelope, body, {obalka, QStringLiteral("Fault")}}))
            je_chyba = true;
        else if (na_ceste({envelope, body, response}))
            je_odpoved = true;
        else if (na_ceste({envelope, body, response, {rozhrani, QStringLiteral("status")}})) {
            bool ok = false;
            const int kod = r.attributes().value(QLatin1String("statusCode")).toInt(&ok);
            odpoved.kod_stavu = ok ? kod : -1;
        } else if (na_ceste({envelope, body, response, {rozhrani, QStringLiteral("statusPlatceDPH")}})) {
            // Matched by the number: the answer may list others, and may
            // echo the number with its prefix.
            const QXmlStreamAttributes a = r.attributes();
            const QString dic = a.value(QLatin1String("dic")).toString().trimmed().toUpper();
            if (odpoved.nespolehlivy_platce.isEmpty() && !cislo.isEmpty()
                && (dic == cislo || dic == QStringLiteral("CZ") + cislo))
                odpoved.nespolehlivy_platce = a.value(QLatin1String("nespolehlivyPlatce")).toString();
        }
    }
    if (r.hasError())
        return fail(QStringLiteral("malformed answer: %1").arg(r.errorString()));
    if (je_chyba)
        return fail(QStringLiteral("the service answered with a fault"));
    if (!je_odpoved)
        return fail(QStringLiteral("the answer is not the service's status answer"));

    // statusCode 0 is a full answer, 1 a partial one (more numbers than it
    // answers); the verdict counts only then. 2 and 3: maintenance, outage.
    if (odpoved.kod_stavu == 0 || odpoved.kod_stavu == 1) {
        if (odpoved.nespolehlivy_platce == QLatin1String("ANO"))
            odpoved.stav = Spolehlivost_platce::nespolehlivy;
        else if (odpoved.nespolehlivy_platce == QLatin1String("NE"))
            odpoved.stav = Spolehlivost_platce::spolehlivy;
    }
    return odpoved;
}

Result<Odpoved_spolehlivosti> Zkontrolovat_spolehlivost(HttpClient& klient, const Nastaveni_kontroly_DPH& n,
                                                        const QString& DIC)
{
    const QString cislo = DIC_pro_kontrolu(DIC);
    if (cislo.isEmpty())
        return Odpoved_spolehlivosti{};

    Vytvorit_HTTP_klienta(klient, n.timeout_ms, n.timeout_ms);
    const QString adresa = Adresa_sluzby(n.adresa);
    HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = adresa + n.cesta;
    r.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                 {"Accept", "text/xml"},
                 {"Cache-Control", "no-cache"},
                 {"SOAPAction", QByteArray("\"") + kSOAPAction_spolehlivost + '"'}};
    r.body = Obalka_kontroly_spolehlivosti(cislo);
    r.maxBodyBytes = n.max_odpoved;
    // Error statuses carry faults in the body: the body is read in every case.
    const Result<HttpResponse> odpoved = klient.send(r);
    if (!odpoved.ok())
        return fail(odpoved.error());
    return Precist_odpoved_spolehlivosti(odpoved->body, cislo);
}

} // namespace zel
