// The fast reader follows the XML 1.0 rules that matter for data: well
// formed nesting, quoted attributes, valid references and characters, line
// ends normalised to LF in text and white space to blanks in attribute
// values. Anything it does not understand is an error or, for the two cases
// named in the header, a hand-over to the general reader.

#include "store/xml_fast_reader.h"

#include <QStringDecoder>
#include <QHash>

#include <algorithm>

namespace zel {

namespace {

class Parser {
public:
    explicit Parser(QStringView text) : m_s(text) {}

    std::optional<Result<Xml_uzel>> run()
    {
        skipBom();
        if (startsWith(u"<?xml")) {
            const qsizetype end = m_s.indexOf(u"?>", m_i);
            if (end < 0)
                return error(u"neukončená deklarace");
            const QStringView decl = m_s.mid(m_i, end - m_i);
            const qsizetype enc = decl.indexOf(u"encoding");
            if (enc >= 0) {
                QStringView rest = decl.mid(enc + 8).trimmed();
                if (rest.startsWith(u'='))
                    rest = rest.mid(1).trimmed();
                if (!rest.isEmpty() && (rest.front() == u'"' || rest.front() == u'\'')) {
                    const qsizetype close = rest.indexOf(rest.front(), 1);
                    const QStringView name = close > 0 ? rest.mid(1, close - 1) : QStringView();
                    if (name.compare(u"UTF-8", Qt::CaseInsensitive) != 0
                        && name.compare(u"UTF8", Qt::CaseInsensitive) != 0)
                        return std::nullopt; // another encoding: the general reader knows it
                }
            }
            m_i = end + 2;
        }
        // Open elements and their finished children wait in one scratch
        // list, kept between files; a closing element takes its children
        // over in one exactly sized block instead of growing a list per
        // element. `stack` holds the open elements' places in it.
        std::vector<Xml_uzel>& nodes = scratch();
        struct Scratch {
            std::vector<Xml_uzel>& n;
            ~Scratch() { n.clear(); }
        } keep{nodes};
        nodes.clear();
        bool haveRoot = false;
        std::vector<std::size_t> stack;
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            if (c != u'<') {
                if (stack.empty()) {
                    if (!isSpace(c))
                        return error(u"text mimo kořenový element");
                    ++m_i;
                    continue;
                }
                if (!readText(nodes[stack.back()], nodes.size() > stack.back() + 1))
                    return error(m_error);
                continue;
            }
            const QChar next = m_i + 1 < m_s.size() ? m_s[m_i + 1] : QChar();
            if (next == u'!' && startsWith(u"<!--")) {
                const qsizetype end = m_s.indexOf(u"-->", m_i + 4);
                if (end < 0)
                    return error(u"neukončený komentář");
                m_i = end + 3;
                continue;
            }
            if (next == u'?') {
                const qsizetype end = m_s.indexOf(u"?>", m_i + 2);
                if (end < 0)
                    return error(u"neukončená instrukce");
                m_i = end + 2;
                continue;
            }
            if (next == u'!' && startsWith(u"<!DOCTYPE"))
                return std::nullopt;
            if (next == u'!' && startsWith(u"<![CDATA[")) {
                if (stack.empty())
                    return error(u"CDATA mimo kořenový element");
                const qsizetype end = m_s.indexOf(u"]]>", m_i + 9);
                if (end < 0)
                    return error(u"neukončená sekce CDATA");
                if (!appendChecked(nodes[stack.back()].text, m_s.mid(m_i + 9, end - m_i - 9)))
                    return error(m_error);
                m_i = end + 3;
                continue;
            }
            if (next == u'/') {
                m_i += 2;
                const QStringView name = readName();
                skipSpace();
                if (name.isEmpty() || m_i >= m_s.size() || m_s[m_i] != u'>' || stack.empty()
                    || nodes[stack.back()].nazev != name)
                    return error(u"neodpovídající koncová značka");
                ++m_i;
                close(stack.back());
                stack.pop_back();
                continue;
            }
            ++m_i;
            const QStringView name = readName();
            if (name.isEmpty())
                return error(u"chybný název elementu");
            if (stack.empty()) {
                if (haveRoot)
                    return error(u"více kořenových elementů");
                haveRoot = true;
                nodes.push_back(Xml_uzel(name.toString()));
            } else {
                if (stack.size() >= std::size_t(kNejvetsi_hloubka_xml))
                    return error(u"příliš hluboko vnořené elementy");
                nodes.push_back(Xml_uzel(intern(name)));
            }
            const std::size_t place = nodes.size() - 1;
            Xml_uzel* node = &nodes.back();
            bool selfClosing = false;
            for (;;) {
                const bool spaced = skipSpace();
                if (m_i >= m_s.size())
                    return error(u"neukončená značka");
                if (m_s[m_i] == u'>') {
                    ++m_i;
                    break;
                }
                if (m_s[m_i] == u'/') {
                    if (m_i + 1 >= m_s.size() || m_s[m_i + 1] != u'>')
                        return error(u"chybná značka");
                    m_i += 2;
                    selfClosing = true;
                    break;
                }
                if (!spaced)
                    return error(u"chybí mezera před atributem");
                const QStringView attr = readName();
                skipSpace();
                if (attr.isEmpty() || m_i >= m_s.size() || m_s[m_i] != u'=')
                    return error(u"chybný atribut");
                ++m_i;
                skipSpace();
                if (m_i >= m_s.size() || (m_s[m_i] != u'"' && m_s[m_i] != u'\''))
                    return error(u"hodnota atributu bez uvozovek");
                QString value;
                if (!readAttributeValue(value))
                    return error(m_error);
                if (node->atributy.size() >= kNejvice_atributu_xml)
                    return error(u"příliš mnoho atributů jednoho elementu");
                for (const auto& [k, v] : node->atributy)
                    if (k == attr)
                        return error(u"opakovaný atribut");
                node->atributy.append({attr.toString(), value});
            }
            if (!selfClosing)
                stack.push_back(place);
        }
        if (!stack.empty())
            return error(u"neukončený element");
        if (!haveRoot)
            return error(u"prázdný soubor");
        return Result<Xml_uzel>(std::move(nodes.front()));
    }

private:
    static std::vector<Xml_uzel>& scratch()
    {
        thread_local std::vector<Xml_uzel> nodes;
        return nodes;
    }

    // The element at `place` ends: the nodes after it are its children.
    static void close(std::size_t place)
    {
        std::vector<Xml_uzel>& nodes = scratch();
        Xml_uzel& node = nodes[place];
        const std::size_t first = place + 1;
        if (first < nodes.size()) {
            node.deti.reserve(nodes.size() - first);
            for (std::size_t i = first; i < nodes.size(); ++i)
                node.deti.push_back(std::move(nodes[i]));
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(first), nodes.end());
            // White space between child elements is layout, not text.
            if (node.text.trimmed().isEmpty())
                node.text.clear();
        }
    }

    Result<Xml_uzel> error(QStringView why) { return fail(QStringLiteral("chybné XML: ") + why.toString()); }

    void skipBom()
    {
        if (m_i < m_s.size() && m_s[m_i] == QChar(0xFEFF))
            ++m_i;
    }
    bool startsWith(QStringView what) const { return m_s.mid(m_i).startsWith(what); }
    static bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    bool skipSpace()
    {
        const qsizetype from = m_i;
        while (m_i < m_s.size() && isSpace(m_s[m_i]))
            ++m_i;
        return m_i > from;
    }
    static bool nameStart(QChar c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c.unicode() >= 0xC0;
    }
    static bool nameChar(QChar c)
    {
        return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c.unicode() == 0xB7;
    }
    QStringView readName()
    {
        const qsizetype from = m_i;
        if (m_i < m_s.size() && nameStart(m_s[m_i])) {
            ++m_i;
            while (m_i < m_s.size() && nameChar(m_s[m_i]))
                ++m_i;
        }
        return m_s.mid(from, m_i - from);
    }
    static bool allowedChar(char32_t u)
    {
        return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)
               || (u >= 0x10000 && u <= 0x10FFFF);
    }
    // Appends raw characters: line ends to LF, forbidden characters refused.
    // Runs of ordinary characters are appended whole.
    bool appendChecked(QString& out, QStringView raw)
    {
        qsizetype run = 0;
        for (qsizetype k = 0; k < raw.size(); ++k) {
            const char16_t c = raw[k].unicode();
            if (c >= 0x20 && c < 0xFFFE)
                continue;
            if (c == u'\t' || c == u'\n')
                continue;
            out.append(raw.mid(run, k - run));
            if (c == u'\r') {
                out += u'\n';
                if (k + 1 < raw.size() && raw[k + 1] == u'\n')
                    ++k;
                run = k + 1;
                continue;
            }
            m_error = u"nepovolený znak";
            return false;
        }
        out.append(raw.mid(run));
        return true;
    }
    // The common text: short, up to the next tag, with nothing to replace or
    // normalise; it is shared through the cache of known texts.
    bool plainShortText(QString& out)
    {
        qsizetype k = m_i;
        const qsizetype limit = std::min<qsizetype>(m_s.size(), m_i + 64);
        for (; k < limit; ++k) {
            const char16_t c = m_s[k].unicode();
            if (c == u'<')
                break;
            if (c == u'&' || c == u'\r' || (c < 0x20 && c != u'\t' && c != u'\n') || c >= 0xFFFE)
                return false;
        }
        if (k >= limit || k == m_i)
            return false;
        out = intern(m_s.mid(m_i, k - m_i));
        m_i = k;
        return true;
    }
    // A reference after "&"; m_i stands on the "&".
    bool readReference(QString& out)
    {
        const qsizetype semi = m_s.indexOf(u';', m_i);
        if (semi < 0 || semi - m_i > 12) {
            m_error = u"chybný odkaz na znak";
            return false;
        }
        const QStringView ref = m_s.mid(m_i + 1, semi - m_i - 1);
        m_i = semi + 1;
        if (ref == u"lt")
            out += u'<';
        else if (ref == u"gt")
            out += u'>';
        else if (ref == u"amp")
            out += u'&';
        else if (ref == u"quot")
            out += u'"';
        else if (ref == u"apos")
            out += u'\'';
        else if (ref.startsWith(u'#')) {
            bool ok = false;
            const uint code = ref.startsWith(u"#x") ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
            if (!ok || !allowedChar(code) || (ref.size() > 1 && (ref[1] == u'+' || ref[1] == u'-'))) {
                m_error = u"chybný odkaz na znak";
                return false;
            }
            const char32_t c = code;
            out += QString::fromUcs4(&c, 1);
        } else {
            m_error = u"neznámá entita";
            return false;
        }
        return true;
    }
    // `hasChildren`: a child element of this node has already ended.
    bool readText(Xml_uzel& node, bool hasChildren)
    {
        QString& out = node.text;
        // White space after a child element, or before the first one, is
        // layout; it is never kept.
        {
            qsizetype k = m_i;
            while (k < m_s.size() && isSpace(m_s[k]))
                ++k;
            const bool beforeChild = k + 1 < m_s.size() && m_s[k] == u'<' && nameStart(m_s[k + 1]);
            if (k >= m_s.size() || (m_s[k] == u'<' && (hasChildren || beforeChild))) {
                m_i = k;
                return true;
            }
        }
        if (out.isEmpty() && plainShortText(out))
            return true;
        while (m_i < m_s.size() && m_s[m_i] != u'<') {
            const qsizetype from = m_i;
            while (m_i < m_s.size() && m_s[m_i] != u'<' && m_s[m_i] != u'&')
                ++m_i;
            if (!appendChecked(out, m_s.mid(from, m_i - from)))
                return false;
            if (m_i < m_s.size() && m_s[m_i] == u'&' && !readReference(out))
                return false;
        }
        return true;
    }
    bool readAttributeValue(QString& out)
    {
        const QChar quote = m_s[m_i++];
        while (m_i < m_s.size() && m_s[m_i] != quote) {
            const QChar c = m_s[m_i];
            if (c == u'<') {
                m_error = u"znak < v hodnotě atributu";
                return false;
            }
            if (c == u'&') {
                if (!readReference(out))
                    return false;
                continue;
            }
            if (c == u'\r' && m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\n')
                ++m_i;
            QString one;
            if (!appendChecked(one, m_s.mid(m_i, 1)))
                return false;
            out += isSpace(c) ? QChar(u' ') : one.front();
            ++m_i;
        }
        if (m_i >= m_s.size()) {
            m_error = u"neukončená hodnota atributu";
            return false;
        }
        ++m_i;
        return true;
    }

    // Element names repeat in every file: shared strings instead of copies.
    // Names and short texts stay known on this thread from one file to the
    // next: loading a company reads thousands of files with the same few
    // dozen names and many repeated values (units, addresses, dates), which
    // then share one string instead of each holding a copy. The table is a
    // fixed-size cache, so unusual documents cannot make it grow.
    static QString intern(QStringView text)
    {
        static constexpr std::size_t kSlots = 4096;
        thread_local std::vector<QString> known(kSlots);
        QString& slot = known[qHash(text) & (kSlots - 1)];
        if (slot.size() == text.size() && slot == text && !slot.isNull())
            return slot;
        slot = text.toString();
        return slot;
    }

    QStringView m_s;
    qsizetype m_i = 0;
    QStringView m_error;
};

} // namespace

std::optional<Result<Xml_uzel>> Precist_xml_rychle(const QByteArray& obsah)
{
    // Only UTF-8 (with or without its mark) is read here.
    if (obsah.startsWith("\xFF\xFE") || obsah.startsWith("\xFE\xFF"))
        return std::nullopt;
    // A declaration naming another encoding: the general reader knows it.
    if (const auto name = Kodovani_deklarace_xml(obsah);
        name && name->toLower() != "utf-8" && name->toLower() != "utf8")
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(obsah);
    if (utf8.hasError())
        return Result<Xml_uzel>(fail(QStringLiteral("chybné XML: neplatné kódování UTF-8")));
    return Parser(text).run();
}

} // namespace zel
