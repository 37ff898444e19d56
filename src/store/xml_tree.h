#pragma once
// A small element tree for the program's XML files: all data is element
// text, with a few attributes. Reading goes through QXmlStreamReader and
// never fails hard: a broken document gives an error and whatever was read.

#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

namespace zel {

// How deep elements may nest and how many attributes one element may have:
// far beyond any document of the program, and low enough that a hostile
// file can neither exhaust the stack nor make reading it slow.
inline constexpr int kNejvetsi_hloubka_xml = 64;
inline constexpr int kNejvice_atributu_xml = 256;

struct Xml_uzel {
    QString nazev;
    QString text;
    QList<QPair<QString, QString>> atributy;
    std::vector<Xml_uzel> deti;

    Xml_uzel() = default;
    explicit Xml_uzel(QString name, QString value = QString()) : nazev(std::move(name)), text(std::move(value)) {}
    Xml_uzel(const Xml_uzel&) = default;
    Xml_uzel(Xml_uzel&&) noexcept = default;
    Xml_uzel& operator=(const Xml_uzel&) = default;
    Xml_uzel& operator=(Xml_uzel&&) noexcept = default;
    // However deep the tree is, destroying it never exhausts the stack.
    ~Xml_uzel();

    // The first child of that name, or none.
    const Xml_uzel* dite(QStringView name) const;
    // The text of the first child of that name; empty when absent.
    QString text_ditete(QStringView name) const;
    bool ma_dite(QStringView name) const { return dite(name) != nullptr; }
    QString atribut(QStringView name) const;

    // Building: appends a child and returns it.
    Xml_uzel& pridat(const QString& name, const QString& text = QString());
};

// The document with the program's declaration
// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, indented.
QByteArray Zapsat_xml(const Xml_uzel& koren);
// Parses a document; an error for an empty, broken or non-XML file, and for
// one nested deeper or with more attributes on an element than the limits.
Result<Xml_uzel> Precist_xml(const QByteArray& obsah);
Result<Xml_uzel> Precist_xml_soubor(const QString& cesta);
// The general reader (any declared encoding), which Precist_xml uses for what
// its fast path leaves alone.
Result<Xml_uzel> Precist_xml_obecne(const QByteArray& obsah);

// The encoding a document's XML declaration names (a byte-order mark of
// UTF-8 before it allowed), as written; none when it names none.
std::optional<QByteArray> Kodovani_deklarace_xml(const QByteArray& obsah);

// The text of a document for the general reader: by its byte-order mark,
// else by the encoding its declaration names, else UTF-8.
Result<QString> Dekodovat_xml(const QByteArray& obsah);

// What one pass over a document's tags finds (quoted values, comments, CDATA
// sections and processing instructions skipped).
struct Rozbor_znacek {
    int nejvice_atributu = 0;        // the most attributes of any start tag
    bool deklaruje_atributy = false; // a DOCTYPE's internal subset has an <!ATTLIST
};
Rozbor_znacek Rozebrat_znacky(QStringView text);

// Whether a general reader (the stream reader) may be given the text: it
// compares every attribute of an element with every other, and it gives
// every element the attributes a DOCTYPE declares with defaults, so one tag
// with very many attributes, or an attribute list declared for an element
// the document repeats, would take minutes. The program's files never
// declare attributes; such a document, or one with more attributes on a tag
// than kNejvice_atributu_xml, is refused.
Result<void> Zkontrolovat_pred_ctenim(QStringView text);

} // namespace zel
