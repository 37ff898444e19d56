/*
 * Builds JSON text by appending to one byte buffer in call order, and reads a received document
 * back as one object. Zapis_JSON keeps m_prvni true right after an opening bracket or a member
 * name, so carka() writes a comma only between sibling values. Callers must pair each Zacit_ with
 * its Ukoncit_ and put a Nazev before each value inside an object. Precist_objekt_JSON first turns
 * the backslash-n pairs outside strings into blanks, then parses with QJsonDocument.
 */
#include "sync/json_text.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace zel {

void Pripojit_retezec_JSON(QByteArray& cil, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The reservation covers the two quotes only; escapes can still make the buffer grow.
    cil.reserve(cil.size() + utf8.size() + 2);
    cil += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // UTF-8 lead and continuation bytes are 0x80 or more as unsigned, so they reach the
        // default branch and are copied unchanged.
        switch (c) {
        case '"':
            cil += "\\\"";
            break;
        case '\\':
            cil += "\\\\";
            break;
        case '\n':
            cil += "\\n";
            break;
        case '\r':
            cil += "\\r";
            break;
        case '\t':
            cil += "\\t";
            break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                cil += "\\u00";
                cil += hex[u >> 4];
                cil += hex[u & 15];
            } else {
                cil += c;
            }
        }
    }
    cil += '"';
}

void Zapis_JSON::carka()
{
    if (!m_prvni)
        m_text += ',';
    m_prvni = false;
}

void Zapis_JSON::Zacit_objekt()
{
    carka();
    m_text += '{';
    m_prvni = true;
}

void Zapis_JSON::Ukoncit_objekt()
{
    m_text += '}';
    // After a closing bracket the next sibling needs a comma, so m_prvni turns false.
    m_prvni = false;
}

void Zapis_JSON::Zacit_pole()
{
    carka();
    m_text += '[';
    m_prvni = true;
}

void Zapis_JSON::Ukoncit_pole()
{
    m_text += ']';
    m_prvni = false;
}

void Zapis_JSON::Nazev(const QString& nazev)
{
    carka();
    Pripojit_retezec_JSON(m_text, nazev);
    m_text += ':';
    m_prvni = true; // the value follows without a comma
}

void Zapis_JSON::Text(const QString& text)
{
    carka();
    Pripojit_retezec_JSON(m_text, text);
}

void Zapis_JSON::Null()
{
    carka();
    m_text += "null";
}

void Zapis_JSON::Surovy(const QByteArray& json)
{
    carka();
    m_text += json;
}

void Zapis_JSON::Objekt(const QJsonObject& objekt)
{
    Surovy(Kompaktni_text(objekt));
}

QByteArray Kompaktni_text(const QJsonObject& objekt)
{
    return QJsonDocument(objekt).toJson(QJsonDocument::Compact);
}

namespace {

// Backslash-n outside string literals becomes a blank; inside them it is the
// JSON escape it already is.
QByteArray restoreLineBreaks(const QByteArray& text)
{
    if (!text.contains("\\n"))
        return text;
    QByteArray out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied at once, so an escaped quote cannot end
            // the string and a backslash-n inside a literal stays the JSON escape.
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            // A blank is JSON whitespace, so a line break written between tokens still parses:
            // {"a":1 followed by backslash, n and } becomes {"a":1 }.
            out += ' ';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

Result<QJsonObject> Precist_objekt_JSON(const QByteArray& text)
{
    QJsonParseError chyba;
    const QJsonDocument doc = QJsonDocument::fromJson(restoreLineBreaks(text), &chyba);
    // The offset counts in the restored text, which is shorter than the received one by one
    // character per pair replaced.
    if (chyba.error != QJsonParseError::NoError)
        return fail(
            QStringLiteral("Dokument není platný JSON (%1 na pozici %2).").arg(chyba.errorString()).arg(chyba.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("Dokument není objekt JSON."));
    return doc.object();
}

} // namespace zel
