#include "store/xml_tree.h"

#include "store/file_read.h"
#include "store/xml_fast_reader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zel {

const Xml_uzel* Xml_uzel::dite(QStringView name) const
{
    for (const auto& d : deti)
        if (d.nazev == name)
            return &d;
    return nullptr;
}

QString Xml_uzel::text_ditete(QStringView name) const
{
    const Xml_uzel* d = dite(name);
    return d ? d->text : QString();
}

QString Xml_uzel::atribut(QStringView name) const
{
    for (const auto& [k, v] : atributy)
        if (k == name)
            return v;
    return {};
}

Xml_uzel& Xml_uzel::pridat(const QString& name, const QString& text)
{
    deti.push_back(Xml_uzel{name, text, {}, {}});
    return deti.back();
}

namespace {

void writeNode(QXmlStreamWriter& w, const Xml_uzel& node)
{
    w.writeStartElement(node.nazev);
    for (const auto& [k, v] : node.atributy)
        w.writeAttribute(k, v);
    // A carriage return goes as a character reference: written as it is, a
    // reader turns CR LF into LF and multi-line texts would not read back.
    const QStringList pieces = node.text.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            w.writeCharacters(pieces[i]);
    }
    for (const auto& child : node.deti)
        writeNode(w, child);
    w.writeEndElement();
}

} // namespace

QByteArray Zapsat_xml(const Xml_uzel& koren)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    writeNode(w, koren);
    w.writeEndDocument();
    return out;
}

Result<Xml_uzel> Precist_xml(const QByteArray& obsah)
{
    if (auto fast = Precist_xml_rychle(obsah))
        return std::move(*fast);
    return Precist_xml_obecne(obsah);
}

Result<Xml_uzel> Precist_xml_obecne(const QByteArray& obsah)
{
    QXmlStreamReader r(obsah);
    std::vector<Xml_uzel*> stack;
    Xml_uzel root;
    bool haveRoot = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            Xml_uzel* node;
            if (stack.empty()) {
                if (haveRoot)
                    return fail(QStringLiteral("více kořenových elementů"));
                haveRoot = true;
                root.nazev = r.name().toString();
                node = &root;
            } else {
                node = &stack.back()->pridat(r.name().toString());
            }
            for (const auto& a : r.attributes())
                node->atributy.append({a.name().toString(), a.value().toString()});
            stack.push_back(node);
        } else if (token == QXmlStreamReader::EndElement) {
            Xml_uzel* node = stack.back();
            // Whitespace between child elements is layout, not text.
            if (!node->deti.empty() && node->text.trimmed().isEmpty())
                node->text.clear();
            stack.pop_back();
        } else if (token == QXmlStreamReader::Characters && !stack.empty()) {
            stack.back()->text += r.text();
        }
    }
    if (r.hasError())
        return fail(QStringLiteral("chybné XML na řádku %1: %2").arg(r.lineNumber()).arg(r.errorString()));
    if (!haveRoot)
        return fail(QStringLiteral("prázdný soubor"));
    return root;
}

Result<Xml_uzel> Precist_xml_soubor(const QString& cesta)
{
    auto obsah = Precist_soubor(cesta);
    if (!obsah)
        return fail(obsah.error());
    return Precist_xml(obsah->bajty);
}

} // namespace zel
