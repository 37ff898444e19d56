/*
 * Holds the element tree that the program's XML files load into, and turns it back into bytes.
 * Reading first offers the bytes to the fast reader. When that reader declines, the bytes are
 * decoded, the tags are scanned for too many attributes or for attribute declarations, and only
 * then does QXmlStreamReader build the tree. Writing walks the tree without recursion and writes
 * carriage returns as character references, so texts read back unchanged.
 */
#include "store/xml_tree.h"

#include "store/file_read.h"
#include "store/xml_fast_reader.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zel {

// Linear search that returns only the first child with the name; any later children of the same
// name need a loop over deti.
const Xml_uzel* Xml_uzel::dite(QStringView name) const
{
    for (const auto& d : deti)
        if (d.nazev == name)
            return &d;
    return nullptr;
}

// Empty both when the child is missing and when its text is empty.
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

// The returned reference lasts only until the next child is added here, since deti may then
// reallocate.
Xml_uzel& Xml_uzel::pridat(const QString& name, const QString& text)
{
    deti.push_back(Xml_uzel(name, text));
    return deti.back();
}

Xml_uzel::~Xml_uzel()
{
    if (deti.empty())
        return;
    // The program's trees are a few levels deep and go by plain recursion,
    // which allocates nothing. Below a depth that no file of the program
    // reaches, the rest of a tree is taken apart level by level: the
    // grandchildren move to a list of their own before the children go, so
    // each node dies with children that have none.
    thread_local int depth = 0;
    // The depth counter is per thread. Example: in a chain 300 levels deep, 256 nested destructors
    // recurse, and the 257th takes the rest of the chain apart iteratively.
    if (depth < 256) {
        ++depth;
        deti.clear();
        --depth;
        return;
    }
    std::vector<Xml_uzel> pending;
    auto takeGrandchildren = [&pending](Xml_uzel& node) {
        for (Xml_uzel& child : node.deti) {
            if (child.deti.empty())
                continue;
            for (Xml_uzel& grandchild : child.deti)
                pending.push_back(std::move(grandchild));
            child.deti.clear();
        }
    };
    takeGrandchildren(*this);
    while (!pending.empty()) {
        // Each popped node hands its grandchildren to pending before it dies, so its destructor
        // only meets childless children and never recurses.
        Xml_uzel node = std::move(pending.back());
        pending.pop_back();
        takeGrandchildren(node);
    }
}

namespace {

// Writes the start tag, the attributes and the text, but not the end tag; writeTree closes the
// element after its children.
void writeStart(QXmlStreamWriter& w, const Xml_uzel& node)
{
    w.writeStartElement(node.nazev);
    for (const auto& [k, v] : node.atributy)
        w.writeAttribute(k, v);
    // A carriage return goes as a character reference: written as it is, a
    // reader turns CR LF into LF and multi-line texts would not read back.
    const QStringList pieces = node.text.split(u'\r');
    // Example: "a\r\nb" splits into "a" and "\nb" and is written as a, then &#13;, then the line
    // break and b.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            w.writeCharacters(pieces[i]);
    }
}

// Depth first without recursion: each open element with the next child to write.
void writeTree(QXmlStreamWriter& w, const Xml_uzel& root)
{
    std::vector<std::pair<const Xml_uzel*, std::size_t>> open;
    writeStart(w, root);
    open.emplace_back(&root, 0);
    while (!open.empty()) {
        auto& [node, next] = open.back();
        // The bound node and next are used before any push: emplace_back may reallocate open and
        // leave those references dangling.
        if (next == node->deti.size()) {
            w.writeEndElement();
            open.pop_back();
            continue;
        }
        const Xml_uzel& child = node->deti[next++];
        writeStart(w, child);
        open.emplace_back(&child, 0);
    }
}

} // namespace

QByteArray Zapsat_xml(const Xml_uzel& koren)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    // The document is declared standalone and indented by two spaces.
    w.writeStartDocument(QStringLiteral("1.0"), true);
    writeTree(w, koren);
    w.writeEndDocument();
    return out;
}

Result<Xml_uzel> Precist_xml(const QByteArray& obsah)
{
    // The fast reader's own errors are returned as they are. Only its refusal (another encoding or
    // a DOCTYPE) goes on to the general reader.
    if (auto fast = Precist_xml_rychle(obsah))
        return std::move(*fast);
    return Precist_xml_obecne(obsah);
}

Result<QString> Dekodovat_xml(const QByteArray& obsah)
{
    // First tries a byte-order mark, or the UTF-16/UTF-32 byte pattern of a leading '<'. Otherwise
    // the declared encoding name is used, and UTF-8 when there is none.
    std::optional<QStringConverter::Encoding> known = QStringConverter::encodingForData(obsah, u'<');
    QStringDecoder decoder;
    if (known) {
        decoder = QStringDecoder(*known, QStringDecoder::Flag::Stateless);
    } else {
        const QByteArray name = Kodovani_deklarace_xml(obsah).value_or("UTF-8");
        decoder = QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return fail(QStringLiteral("chybné XML: neznámé kódování %1").arg(QString::fromLatin1(name)));
    }
    QString text = decoder(obsah);
    // Bytes that are invalid in the chosen encoding fail the read instead of loading as
    // replacement characters.
    if (decoder.hasError())
        return fail(QStringLiteral("chybné XML: neplatné znaky v kódování"));
    return text;
}

// Runs before QXmlStreamReader sees the text. It refuses more attributes per element than the fast
// reader allows, and any ATTLIST inside a DOCTYPE.
Result<void> Zkontrolovat_pred_ctenim(QStringView text)
{
    const Rozbor_znacek rozbor = Rozebrat_znacky(text);
    if (rozbor.nejvice_atributu > kNejvice_atributu_xml)
        return fail(QStringLiteral("chybné XML: příliš mnoho atributů jednoho elementu"));
    if (rozbor.deklaruje_atributy)
        return fail(QStringLiteral("chybné XML: deklarace atributů v DOCTYPE"));
    return {};
}

Result<Xml_uzel> Precist_xml_obecne(const QByteArray& obsah)
{
    const Result<QString> text = Dekodovat_xml(obsah);
    if (!text)
        return fail(text.error());
    if (const Result<void> lze = Zkontrolovat_pred_ctenim(*text); !lze)
        return fail(lze.error());
    QXmlStreamReader r(*text);
    // A pointer to an open element stays valid, because its parent gains no new child until that
    // element has ended.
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
                if (stack.size() >= std::size_t(kNejvetsi_hloubka_xml))
                    return fail(QStringLiteral("chybné XML: příliš hluboko vnořené elementy"));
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
    // Reached whether the loop ended at the end of the text or on an error; the message names the
    // reader's line.
    if (r.hasError())
        return fail(QStringLiteral("chybné XML na řádku %1: %2").arg(r.lineNumber()).arg(r.errorString()));
    if (!haveRoot)
        return fail(QStringLiteral("prázdný soubor"));
    return root;
}

// Example: <?xml version="1.0" encoding="windows-1250"?> gives the text after "encoding", then the
// quoted value after '=', then what lies between the quotes: windows-1250. Only the first 200
// bytes are searched.
std::optional<QByteArray> Kodovani_deklarace_xml(const QByteArray& obsah)
{
    const QByteArray head = obsah.left(200);
    if (!head.startsWith("<?xml") && !head.startsWith("\xEF\xBB\xBF<?xml"))
        return std::nullopt;
    const qsizetype end = head.indexOf("?>");
    const QByteArray decl = end < 0 ? head : head.left(end);
    const qsizetype enc = decl.indexOf("encoding");
    if (enc < 0)
        return std::nullopt;
    const QByteArray rest = decl.mid(enc + 8).trimmed();
    const QByteArray value = rest.mid(rest.indexOf('=') + 1).trimmed();
    return value.mid(1, value.indexOf(value.left(1), 1) - 1);
}

// Counts each '=' outside quotes in a tag as one attribute and keeps the largest count of any tag.
// Comments, CDATA and processing instructions are skipped whole. Example: <a x="1" y='='> counts
// 2.
Rozbor_znacek Rozebrat_znacky(QStringView text)
{
    Rozbor_znacek out;
    const qsizetype n = text.size();
    auto skipPast = [&](qsizetype from, QStringView end) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != u'<') {
            ++i;
            continue;
        }
        const QStringView rest = text.mid(i);
        if (rest.startsWith(u"<!--")) {
            i = skipPast(i + 4, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = skipPast(i + 9, u"]]>");
        } else if (rest.startsWith(u"<?")) {
            i = skipPast(i + 2, u"?>");
        } else {
            // A tag, or a declaration with its bracketed part (the internal
            // subset of a DOCTYPE); "=" outside quotes counts an attribute.
            int count = 0;
            // Tracks the DOCTYPE internal subset, so a '>' inside it does not end the declaration.
            int brackets = 0;
            QChar quote;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const QChar c = text[j];
                // Also inside a quoted entity value, which a parameter entity
                // could turn into a declaration.
                if (brackets > 0 && c == u'A' && text.mid(j).startsWith(u"ATTLIST"))
                    out.deklaruje_atributy = true;
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (brackets > 0 && c == u'<' && text.mid(j).startsWith(u"<!--")) {
                    j = skipPast(j + 4, u"-->") - 1; // a comment of the declarations
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'[') {
                    ++brackets;
                } else if (c == u']') {
                    --brackets;
                } else if (c == u'=') {
                    ++count;
                } else if (c == u'>' && brackets <= 0) {
                    break;
                }
            }
            out.nejvice_atributu = std::max(out.nejvice_atributu, count);
            // An unterminated tag leaves j at n, which ends the scan.
            i = j + 1;
        }
    }
    return out;
}

Result<Xml_uzel> Precist_xml_soubor(const QString& cesta)
{
    // A file that cannot be read fails with the file reader's message; parsing follows
    // Precist_xml.
    auto obsah = Precist_soubor(cesta);
    if (!obsah)
        return fail(obsah.error());
    return Precist_xml(obsah->bajty);
}

} // namespace zel
