// The fast XML reader against the general one: the same tree for every
// document either accepts, and an error where the general reader finds one.

#include "store/xml_fast_reader.h"
#include "store/xml_tree.h"

#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/store_context.h"
#include "support/fixtures.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

bool sameTree(const Xml_uzel& a, const Xml_uzel& b)
{
    if (a.nazev != b.nazev || a.text != b.text || a.atributy != b.atributy || a.deti.size() != b.deti.size())
        return false;
    for (size_t i = 0; i < a.deti.size(); ++i)
        if (!sameTree(a.deti[i], b.deti[i]))
            return false;
    return true;
}

void expectSame(const QByteArray& doc)
{
    const auto fast = Precist_xml_rychle(doc);
    const auto general = Precist_xml_obecne(doc);
    ASSERT_TRUE(fast.has_value()) << doc.toStdString();
    EXPECT_EQ(fast->ok(), general.ok()) << doc.toStdString() << "\nfast: " << fast->error().toStdString()
                                        << "\ngeneral: " << general.error().toStdString();
    if (fast->ok() && general.ok()) {
        EXPECT_TRUE(sameTree(fast->value(), general.value())) << doc.toStdString();
    }
}

} // namespace

TEST(XmlReader, AgreesWithTheGeneralReader)
{
    const char* docs[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a><b>x</b><c/></a>",
        "\xEF\xBB\xBF<a>text</a>",
        "<a x=\"1\" y='2'><b z=\"a&amp;b &lt;&gt; &quot;&apos;\"/></a>",
        "<a>&#13;&#10;&#x10D;&#269; &lt;tag&gt;</a>",
        "<a>line1\r\nline2\rline3</a>",
        "<a v=\"tab\there\nnew\r\nline\"/>",
        "<a><!-- comment --><?pi data?><b><![CDATA[<raw> & ]]></b></a>",
        "<a>\n  <b>1</b>\n  <c>2</c>\n</a>",
        "<a>mixed<b/>text</a>",
        "<Žluťoučký kůň=\"ano\">ěščřžýáíé</Žluťoučký>",
        // Short texts are shared between elements and files; the edges of
        // that path: exactly 63/64/65 characters, a line end, a tab, a
        // reference or a forbidden character inside, and the same value twice.
        "<a><b>123456789012345678901234567890123456789012345678901234567890123</b>"
        "<c>1234567890123456789012345678901234567890123456789012345678901234</c>"
        "<d>12345678901234567890123456789012345678901234567890123456789012345</d></a>",
        "<a><b>ks</b><c>ks</c><d>k\r\ns</d><e>k\ts</e><f>k&amp;s</f><g>ks&#10;</g></a>",
        "<a><b>ks\x02</b></a>",
        // Errors both readers must refuse.
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a/><b/>",
        "text<a/>",
        "<a x=1/>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&unknown;</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>\x01</a>",
        "<a x=\"<\"/>",
        "<a>&amp</a>",
        "<1a/>",
        "<a><!-- open</a>",
        "<a><![CDATA[open</a>",
        "<a x=\"1\"y=\"2\"/>",
    };
    for (const char* doc : docs)
        expectSame(QByteArray(doc));
    // Invalid UTF-8 is refused.
    const auto bad = Precist_xml_rychle(QByteArray("<a>\xC3\x28</a>"));
    ASSERT_TRUE(bad.has_value());
    EXPECT_FALSE(bad->ok());
    // Another encoding or a document type goes to the general reader.
    EXPECT_FALSE(Precist_xml_rychle("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\x9A</a>").has_value());
    EXPECT_FALSE(Precist_xml_rychle("<!DOCTYPE a><a/>").has_value());
    const auto cp1250 = Precist_xml("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\x9A</a>");
    if (cp1250.ok()) {
        EXPECT_EQ(cp1250->text, "š");
    }
}

TEST(XmlReader, AgreesOnEveryFileTheProgramWrites)
{
    QTemporaryDir dir;
    Registr r;
    Nacist_referencni_data(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    Kontext_uloziste ctx{r, dir.path() + "/", {}};
    Parametry_dema p;
    p.faktury = 40;
    p.partneri = 5;
    ASSERT_TRUE(Zapsat_demo(ctx, p).ok());
    int files = 0;
    QDirIterator it(dir.path(), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        expectSame(f.readAll());
        ++files;
    }
    EXPECT_GT(files, 40);
}

// Hostile shapes: nesting that would exhaust the stack and attribute lists
// that would take the duplicate test minutes are refused with a message, by
// the fast reader and by the general one (another encoding, a document type).
TEST(XmlReader, RefusesDeepNestingAndEndlessAttributeLists)
{
    QByteArray deep;
    for (int i = 0; i < 300000; ++i)
        deep += "<a>";
    deep += "x";
    for (int i = 0; i < 300000; ++i)
        deep += "</a>";
    QByteArray attributes = "<a";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    attributes += "/>";
    const QByteArray cp1250 = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    const QByteArray doctype = "<!DOCTYPE a [ <!-- ' --> <!ENTITY e \"]>\"> ]>";
    struct Case {
        QByteArray doc;
        const char* message;
    } cases[] = {
        {deep, "hluboko"},        {cp1250 + deep, "hluboko"},        {doctype + deep, "hluboko"},
        {attributes, "atributů"}, {cp1250 + attributes, "atributů"}, {doctype + attributes, "atributů"},
    };
    for (const auto& c : cases) {
        const auto read = Precist_xml(c.doc);
        ASSERT_FALSE(read.ok()) << c.doc.left(80).toStdString();
        EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.message))) << read.error().toStdString();
    }
    // At the limits themselves the documents read.
    QByteArray limit;
    for (int i = 0; i < kNejvetsi_hloubka_xml; ++i)
        limit += "<a>";
    for (int i = 0; i < kNejvetsi_hloubka_xml; ++i)
        limit += "</a>";
    expectSame(limit);
    QByteArray many = "<a";
    for (int i = 0; i < kNejvice_atributu_xml; ++i)
        many += " a" + QByteArray::number(i) + "='1'";
    expectSame(many + "/>");
    EXPECT_TRUE(Precist_xml(cp1250 + many + "/>").ok());
}

TEST(XmlReader, DeepTreesAreDestroyedAndWrittenWithoutRecursion)
{
    {
        Xml_uzel root(QStringLiteral("root"));
        Xml_uzel* node = &root;
        for (int i = 0; i < 1000000; ++i)
            node = &node->pridat(QStringLiteral("a"));
    } // a recursive destructor would overflow the stack here
    Xml_uzel root(QStringLiteral("root"));
    Xml_uzel* node = &root;
    for (int i = 0; i < kNejvetsi_hloubka_xml - 1; ++i)
        node = &node->pridat(QStringLiteral("a"), i % 2 ? QString() : QStringLiteral("t%1").arg(i));
    node->atributy.append({QStringLiteral("x"), QStringLiteral("1")});
    const auto back = Precist_xml(Zapsat_xml(root));
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    EXPECT_TRUE(sameTree(back.value(), root));
}
