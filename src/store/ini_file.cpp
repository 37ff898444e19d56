// The INI files of the data folder, read and written by the program itself so
// that the key order, the encoding and the atomic write are under its control.

#include "store/ini_file.h"

#include "store/atomic_file.h"
#include "store/text_file.h"

namespace zel {

namespace {

// Section and key names go through this case-insensitive compare, so "Barva" and "BARVA" name the
// same key.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Strips exactly one pair of enclosing quotes, the inverse of quoteForWriting: a stored ""x""
// reads as "x". A lone quote character stays, since at least two characters are needed.
QString unquote(QString value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// A value is read trimmed and without one pair of enclosing quotes, so a
// value that would lose something that way is written in quotes.
QString quoteForWriting(const QString& value)
{
    if (value.isEmpty())
        return value;
    // Only two cases would lose something on reading: blanks at either end, which Z_textu trims,
    // and enclosing quotes, which unquote strips. Example: " a" is written as " a" in quotes, and
    // "a" in quotes as ""a"", and both read back as they were.
    const bool blankAtEnds = value.front().isSpace() || value.back().isSpace();
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return blankAtEnds || quoted ? u'"' + value + u'"' : value;
}

// A line break inside a plain value would end the line and turn the rest into
// keys of its own.
QString singleLine(QString value)
{
    // CR LF is replaced first so it becomes a single space; otherwise "a\r\nb" would give "a  b"
    // with two spaces.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

Ini_soubor Ini_soubor::Precist(const QString& cesta)
{
    // A file that cannot be read returns a default object with existuje() false; any text that was
    // read, even an empty one, gives true.
    const auto text = Precist_text(cesta);
    if (!text)
        return {};
    Ini_soubor ini = Z_textu(*text);
    ini.m_existuje = true;
    return ini;
}

Ini_soubor Ini_soubor::Z_textu(const QString& text)
{
    Ini_soubor ini;
    ini.m_existuje = true;
    Sekce* current = nullptr;
    // CR LF, LF and a lone CR all end a line.
    QString normalized = text;
    // CR LF must be folded before lone CRs are, or each CR LF would become two line ends.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    const auto lines = QStringView(normalized).split(u'\n');
    for (QStringView raw : lines) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const auto end = line.indexOf(u']');
            if (end < 0) {
                current = nullptr; // a broken header: its keys belong nowhere
                continue;
            }
            // The name is what lies between "[" and the first "]", trimmed; anything after "]" is
            // ignored, so "[ Main ] ;x" gives "Main".
            const QString name = line.mid(1, end - 1).trimmed().toString();
            // A section that appears again continues the first one.
            const QString key = name.toCaseFolded();
            // A repeated header only points current at the existing section, so its keys are
            // appended there and the name keeps the spelling of its first appearance.
            auto place = ini.m_index.constFind(key);
            if (place == ini.m_index.cend()) {
                // The stored position is the vector size before push_back, the place the new
                // section is about to take, which keeps m_index and m_sekce in step.
                place = ini.m_index.insert(key, ini.m_sekce.size());
                ini.m_sekce.push_back(Sekce{name, {}});
            }
            // The pointer is taken after any push_back, so a reallocation of m_sekce cannot leave
            // it pointing at moved storage.
            current = &ini.m_sekce[place.value()];
            continue;
        }
        const auto eq = line.indexOf(u'=');
        // Keys before any valid header, lines starting with "=" (eq 0) and lines without "=" are
        // dropped.
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        if (key.isEmpty())
            continue;
        // Duplicate keys are all kept in file order; najit returns the first, so the first
        // occurrence is the one read.
        current->polozky.push_back(Polozka{key, unquote(line.mid(eq + 1).trimmed().toString())});
    }
    return ini;
}

const Ini_soubor::Polozka* Ini_soubor::najit(const QString& sekce, const QString& klic) const
{
    const Sekce* s = najit_sekci(sekce);
    if (!s)
        return nullptr;
    for (const auto& p : s->polozky)
        if (sameName(p.klic, klic))
            return &p;
    return nullptr;
}

const Ini_soubor::Sekce* Ini_soubor::najit_sekci(const QString& sekce) const
{
    const auto place = m_index.constFind(sekce.toCaseFolded());
    // The stored position indexes m_sekce directly, so every change that shifts sections must be
    // followed by preindexovat.
    return place == m_index.cend() ? nullptr : &m_sekce[place.value()];
}

Ini_soubor::Sekce* Ini_soubor::najit_sekci(const QString& sekce)
{
    return const_cast<Sekce*>(std::as_const(*this).najit_sekci(sekce));
}

void Ini_soubor::preindexovat()
{
    // Rebuilt whole because removing a section shifts all later ones: erasing section 0 of three
    // moves the others to 0 and 1.
    m_index.clear();
    for (std::size_t i = 0; i < m_sekce.size(); ++i)
        m_index.insert(m_sekce[i].nazev.toCaseFolded(), i);
}

bool Ini_soubor::ma_sekci(const QString& sekce) const
{
    return najit_sekci(sekce) != nullptr;
}

bool Ini_soubor::ma_klic(const QString& sekce, const QString& klic) const
{
    return najit(sekce, klic) != nullptr;
}

QString Ini_soubor::cist(const QString& sekce, const QString& klic, const QString& vychozi) const
{
    const Polozka* p = najit(sekce, klic);
    return p ? p->hodnota : vychozi;
}

int Ini_soubor::cist_cislo(const QString& sekce, const QString& klic, int vychozi) const
{
    const Polozka* p = najit(sekce, klic);
    if (!p)
        return vychozi;
    bool ok = false;
    // An empty value, or one that is no integer, gives the default rather than 0.
    const int value = p->hodnota.toInt(&ok);
    return ok ? value : vychozi;
}

bool Ini_soubor::cist_logicke(const QString& sekce, const QString& klic, bool vychozi) const
{
    // The default passes as 1 or 0, so a key holding "yes" gives the default, while "2" or "-1"
    // give true.
    return cist_cislo(sekce, klic, vychozi ? 1 : 0) != 0;
}

QString Ini_soubor::cist_text(const QString& sekce, const QString& klic, const QString& vychozi) const
{
    const Polozka* p = najit(sekce, klic);
    if (!p)
        return vychozi;
    const QString& value = p->hodnota;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the end of the value, or before any character other than "n" or a
        // backslash, is copied as it stands: "a\x" stays "a\x".
        if (value[i] == u'\\' && i + 1 < value.size()) {
            if (value[i + 1] == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (value[i + 1] == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

void Ini_soubor::smazat_sekci(const QString& sekce)
{
    std::erase_if(m_sekce, [&](const Sekce& s) { return sameName(s.nazev, sekce); });
    preindexovat();
}

void Ini_soubor::zapsat(const QString& sekce, const QString& klic, const QString& hodnota)
{
    // Line breaks become spaces here; callers that need them kept go through zapsat_text, whose
    // escapes contain none.
    const QString value = singleLine(hodnota);
    Sekce* s = najit_sekci(sekce);
    if (!s) {
        m_index.insert(sekce.toCaseFolded(), m_sekce.size());
        m_sekce.push_back(Sekce{sekce, {}});
        s = &m_sekce.back();
    }
    // Only the first matching key is replaced; a later duplicate read from a file keeps its old
    // value and stays hidden behind the first.
    for (auto& p : s->polozky) {
        if (sameName(p.klic, klic)) {
            p.hodnota = value;
            return;
        }
    }
    s->polozky.push_back(Polozka{klic, value});
}

void Ini_soubor::zapsat_cislo(const QString& sekce, const QString& klic, int hodnota)
{
    zapsat(sekce, klic, QString::number(hodnota));
}

void Ini_soubor::zapsat_logicke(const QString& sekce, const QString& klic, bool hodnota)
{
    zapsat(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

void Ini_soubor::zapsat_text(const QString& sekce, const QString& klic, const QString& hodnota)
{
    QString value = hodnota;
    // Backslashes are doubled before line breaks become "\n"; in the other order the backslashes
    // just inserted would be doubled too and cist_text would return "\n" as text instead of a line
    // break.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\n"));
    value.replace(u'\n', QStringLiteral("\\n"));
    zapsat(sekce, klic, value);
}

void Ini_soubor::odebrat_klic(const QString& sekce, const QString& klic)
{
    if (Sekce* s = najit_sekci(sekce))
        std::erase_if(s->polozky, [&](const Polozka& p) { return sameName(p.klic, klic); });
}

QString Ini_soubor::Text() const
{
    QString out;
    // Sections are separated by one empty line, with none before the first.
    bool first = true;
    for (const auto& s : m_sekce) {
        if (!first)
            out += QStringLiteral("\r\n");
        first = false;
        out += u'[' + s.nazev + QStringLiteral("]\r\n");
        for (const auto& p : s.polozky)
            out += p.klic + u'=' + quoteForWriting(p.hodnota) + QStringLiteral("\r\n");
    }
    return out;
}

Result<void> Ini_soubor::Ulozit(const QString& koren, const QString& cesta, DateTime cas_zmeny) const
{
    return Zapsat_datovy_soubor(koren, cesta, Text().toUtf8(), cas_zmeny);
}

} // namespace zel
