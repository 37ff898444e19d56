#pragma once
// JSON text written member by member in the order given (a QJsonObject sorts
// its members), and the reading of a document as the service and the program
// exchange it.

#include "core/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace zel {

class Zapis_JSON {
public:
    void Zacit_objekt();
    void Ukoncit_objekt();
    void Zacit_pole();
    void Ukoncit_pole();
    // The name of the next member (inside an object).
    void Nazev(const QString& nazev);
    void Text(const QString& text); // a JSON string
    void Null();
    void Cas_nebo_null(const QString& cas) { cas.isEmpty() ? Null() : Text(cas); }
    // A value that already is compact JSON text (an object kept as received).
    void Surovy(const QByteArray& json);
    void Objekt(const QJsonObject& objekt);

    const QByteArray& text() const { return m_text; }
    QByteArray Vzit() { return std::move(m_text); }

private:
    void carka();
    QByteArray m_text;
    bool m_prvni = true; // no value yet at the current level
};

// A JSON string literal of the text (UTF-8, control characters escaped).
void Pripojit_retezec_JSON(QByteArray& cil, const QString& text);

// Reads a document that must be a JSON object. The two characters backslash
// and n outside string literals count as a line break: the upload document is
// sent with every line feed of its text turned into them.
Result<QJsonObject> Precist_objekt_JSON(const QByteArray& text);

// The compact text of an object, as the service keeps it.
QByteArray Kompaktni_text(const QJsonObject& objekt);

} // namespace zel
