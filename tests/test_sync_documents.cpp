// The synchronization documents: member order and presence of the upload
// document, its line-feed rule, the check answer with its nulls, the checks of
// record objects, the download request and answer, and the value formats.

#include "sync/documents.h"
#include "sync/json_text.h"
#include "sync/values.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace zel;

namespace {

// Invalid JSON gives a null QJsonDocument, whose object() is empty, so a parse failure shows up as
// a missing member in the check that follows.
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Validates the object as a record of the given kind and pairs the header it yields with the raw
// object; if the check fails, the test is marked failed and a default header is used so the
// document can still be built.
Nahravany_zaznam record(Druh_zaznamu druh, const char* json)
{
    const QJsonObject o = obj(json);
    const Result<Hlavicka_zaznamu> h = Overit_objekt_zaznamu(druh, o);
    EXPECT_TRUE(h.ok()) << h.error().toStdString();
    return {h.ok() ? *h : Hlavicka_zaznamu{}, o};
}

} // namespace

TEST(SyncDocuments, UploadDocumentWritesItsMembersInOrderAndOnlyWhenTheyHoldSomething)
{
    // Fills some members and leaves the rest empty, so both the member order and the leaving out
    // of empty members can be checked in one document.
    Dokument_nahrani d;
    d.nastaveni_uctu = Nastaveni_uctu_JSON{true, QStringLiteral("2025-03-01 08:00:00")};
    d.partneri.push_back(record(Druh_zaznamu::partner, R"({"ID":"P1","datum":"2025-03-01 10:00:00"})"));
    d.smazane_faktury.push_back(
        {{QStringLiteral("supplier"), QStringLiteral("F9")}, QStringLiteral("2025-03-02 09:00:00")});
    d.faktury.push_back(
        record(Druh_zaznamu::faktura,
               R"({"smer":"customer","cislo":"2025001","datum":"2025-03-01 10:00:00","popis":"a\nb"})"));
    d.logo_datum = QStringLiteral("2025-01-01 00:00:00");
    d.smazat_podpis = QStringLiteral("2025-01-02 00:00:00");
    const QByteArray text = Zapsat_dokument_nahrani(d);

    // The description holds a real line feed, but JSON writes it as an escape inside the string,
    // so the written text must have no raw line feed at all.
    EXPECT_FALSE(text.contains('\n'));
    const QList<QByteArray> order = {"\"smazane_faktury\"", "\"faktury\"",       "\"partneri\"",
                                     "\"logo_datum\"",      "\"smazat_podpis\"", "\"nastaveni_uctu\""};
    // Each member name must be found after the previous one, giving the fixed order deleted
    // invoices, invoices, partners, logo date, delete-signature date, account settings.
    qsizetype last = -1;
    for (const QByteArray& m : order) {
        const qsizetype at = text.indexOf(m);
        ASSERT_GT(at, last) << m.constData() << " in " << text.constData();
        last = at;
    }
    // These members were never set, so none of their names may appear.
    for (const char* absent : {"\"pokladni_doklady\"", "\"smazane_firmy\"", "\"firmy\"", "\"nastaveni\"",
                               "\"smazat_logo\"", "\"podpis_datum\""})
        EXPECT_FALSE(text.contains(absent)) << absent;

    // Reading back restores the escaped line feed, the record key taken from direction and number,
    // the deletion key and the account settings flag.
    const Result<Dokument_nahrani> back = Cist_dokument_nahrani(text);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    ASSERT_EQ(back->faktury.size(), 1u);
    EXPECT_EQ(back->faktury[0].objekt.value("popis").toString(), QStringLiteral("a\nb"));
    EXPECT_EQ(back->faktury[0].hlavicka.klic, (Klic_zaznamu{"customer", "2025001"}));
    EXPECT_EQ(back->smazane_faktury[0].klic.smer, QStringLiteral("supplier"));
    EXPECT_EQ(back->logo_datum, QStringLiteral("2025-01-01 00:00:00"));
    ASSERT_TRUE(back->nastaveni_uctu.has_value());
    EXPECT_TRUE(back->nastaveni_uctu->tykani);
}

TEST(SyncDocuments, BackslashNOutsideStringsIsALineBreakOfThePrettyPrintedText)
{
    // A pretty-printed document whose line feeds were turned into backslash-n;
    // inside strings backslash-n stays the escaped line feed it is.
    const QByteArray sent =
        R"({\n  "faktury": [\n    {"smer": "customer", "cislo": "1", "datum": "2025-03-01 10:00:00", "popis": "x\ny"}\n  ]\n})";
    const Result<Dokument_nahrani> d = Cist_dokument_nahrani(sent);
    ASSERT_TRUE(d.ok()) << d.error().toStdString();
    EXPECT_EQ(d->faktury.at(0).objekt.value("popis").toString(), QStringLiteral("x\ny"));
}

TEST(SyncDocuments, RecordObjectsAreCheckedAsEveryReaderNeedsThem)
{
    // Each case gives a record kind, its object and whether the check must pass.
    struct Case {
        Druh_zaznamu druh;
        const char* json;
        bool ok;
    };
    // Only the direction values that fit the kind pass: invoices take customer or supplier, cash
    // documents in or out. An empty number, a missing or impossible date, a malformed or non-null
    // DUZP, a boolean as "ano", a numeric item and an unreadable count or flag all fail; an
    // unpadded date with milliseconds, a null DUZP and booleans or counts given as text pass.
    const Case cases[] = {
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1","datum":"2025-03-01 10:00:00"})", true},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1","datum":"2025-3-1 7:05:09.123"})", true},
        {Druh_zaznamu::faktura, R"({"smer":"outgoing","cislo":"1","datum":"2025-03-01 10:00:00"})", false},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"","datum":"2025-03-01 10:00:00"})", false},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1"})", false},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1","datum":"2025-02-30 10:00:00"})", false},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1","datum":"2025-03-01 10:00:00","DUZP":"1.3.2025"})",
         false},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1","datum":"2025-03-01 10:00:00","DUZP":null})", true},
        {Druh_zaznamu::faktura,
         R"({"smer":"customer","cislo":"1","datum":"2025-03-01 10:00:00","dodavatel_platce_DPH":"ano"})", false},
        {Druh_zaznamu::faktura, R"({"smer":"customer","cislo":"1","datum":"2025-03-01 10:00:00","polozky":[1]})",
         false},
        {Druh_zaznamu::pokladni_doklad, R"({"smer":"in","cislo":"P1","datum":"2025-03-01 10:00:00"})", true},
        {Druh_zaznamu::pokladni_doklad, R"({"smer":"customer","cislo":"P1","datum":"2025-03-01 10:00:00"})", false},
        {Druh_zaznamu::firma, R"({"ID":"P1","datum":"2025-03-01 10:00:00","platce_DPH":2})", true},
        {Druh_zaznamu::partner,
         R"({"ID":"P1","datum":"2025-03-01 10:00:00","doba_splatnosti_obecna":"True","upominky":[{"pocet_dni":"14","pouzit_obecnou":"1"}]})",
         true},
        {Druh_zaznamu::partner, R"({"ID":"P1","datum":"2025-03-01 10:00:00","upominky":[{"pocet_dni":"x"}]})", false},
        {Druh_zaznamu::partner, R"({"ID":"P1","datum":"2025-03-01 10:00:00","forma_uhrady_obecna":"maybe"})", false},
    };
    for (const Case& c : cases) {
        const Result<Hlavicka_zaznamu> h = Overit_objekt_zaznamu(c.druh, obj(c.json));
        EXPECT_EQ(h.ok(), c.ok) << c.json << (h.ok() ? "" : " : " + h.error().toStdString());
    }
    // The loose time 2025-3-1 7:05:09.123 comes back zero-padded, with the milliseconds dropped,
    // as 2025-03-01 07:05:09.
    const Result<Hlavicka_zaznamu> h = Overit_objekt_zaznamu(
        Druh_zaznamu::faktura, obj(R"({"smer":"customer","cislo":"1","datum":"2025-3-1 7:05:09.123"})"));
    EXPECT_EQ(h->datum, QStringLiteral("2025-03-01 07:05:09"));
}

TEST(SyncDocuments, AnUploadWithOneBadRecordIsRefusedWhole)
{
    // The first invoice is valid; the second has a date that is not a time at all, and that one
    // record must fail the whole document.
    const QByteArray text =
        R"({"faktury":[{"smer":"customer","cislo":"1","datum":"2025-03-01 10:00:00"},
                       {"smer":"customer","cislo":"2","datum":"zítra"}]})";
    const Result<Dokument_nahrani> d = Cist_dokument_nahrani(text);
    ASSERT_FALSE(d.ok());
    // The error must contain the text "faktura 2", so the message points at the bad record.
    EXPECT_TRUE(d.error().contains(QStringLiteral("faktura 2"))) << d.error().toStdString();
    // A top-level array, an invoices member that is not an array, and settings without a date are
    // refused as well.
    EXPECT_FALSE(Cist_dokument_nahrani("[1,2]").ok());
    EXPECT_FALSE(Cist_dokument_nahrani("{\"faktury\": 7}").ok());
    EXPECT_FALSE(Cist_dokument_nahrani("{\"nastaveni\": {\"doba_splatnosti\": \"14\"}}").ok()); // no "datum"
}

TEST(SyncDocuments, CheckAnswerCarriesNullsAndTellsAMissingSettingsDateFromANullOne)
{
    Odpoved_kontroly o;
    // Empty strings in the answer are written as JSON null: the invoice's empty synchronization
    // time and the partner's empty deletion time both come out as null.
    o.faktury.push_back({{"customer", "1"}, "2025-03-01 10:00:00", "", "2025-03-05 08:00:00"});
    o.partneri.push_back({{"", "P1"}, "2025-03-01 10:00:00", "2025-03-01 10:00:05", ""});
    o.nastaveni.logo = QStringLiteral("2025-01-01 00:00:00");
    o.nastaveni.smazat_logo = true;
    // The account settings date is unset, not empty, so its member must be left out; the plain
    // settings date is written as null instead.
    o.nastaveni_uctu.datum.reset();
    const QByteArray text = Zapsat_odpoved_kontroly(o);
    const QJsonObject doc = obj(text.constData());
    const QJsonObject faktura = doc["faktury"].toArray()[0].toObject();
    EXPECT_TRUE(faktura["datum_synchronizace"].isNull());
    EXPECT_EQ(faktura["smazana"].toString(), QStringLiteral("2025-03-05 08:00:00"));
    EXPECT_TRUE(doc["partneri"].toArray()[0].toObject()["smazan"].isNull());
    EXPECT_TRUE(doc["nastaveni"].toObject()["datum"].isNull());
    EXPECT_FALSE(doc["nastaveni_uctu"].toObject().contains("datum"));

    // A null date reads back as a present but empty string, while the omitted one reads back as no
    // value, so the two cases stay distinct after the round trip.
    const Result<Odpoved_kontroly> back = Cist_odpoved_kontroly(text);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    EXPECT_EQ(back->faktury[0].smazan, QStringLiteral("2025-03-05 08:00:00"));
    ASSERT_TRUE(back->nastaveni.datum.has_value());
    EXPECT_TRUE(back->nastaveni.datum->isEmpty());
    EXPECT_TRUE(back->nastaveni.smazat_logo);
    EXPECT_FALSE(back->nastaveni_uctu.datum.has_value());
    // Text that is not JSON is refused.
    EXPECT_FALSE(Cist_odpoved_kontroly("-").ok());
}

TEST(SyncDocuments, DownloadRequestAndAnswerRoundTrip)
{
    Pozadavek_stazeni p;
    // Invoice keys are direction and number pairs; partners are asked for by ID alone.
    p.faktury = {{"customer", "1"}, {"supplier", "X/2"}};
    p.partneri = {"P1"};
    p.nastaveni = true;
    const QByteArray text = Zapsat_pozadavek_stazeni(p);
    // Kinds with nothing requested are left out of the request and read back as empty or false.
    EXPECT_FALSE(text.contains("pokladni_doklady"));
    EXPECT_FALSE(text.contains("nastaveni_uctu"));
    const Result<Pozadavek_stazeni> back = Cist_pozadavek_stazeni(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->faktury, p.faktury);
    EXPECT_EQ(back->partneri, p.partneri);
    EXPECT_TRUE(back->nastaveni);
    EXPECT_FALSE(back->nastaveni_uctu);

    Texty_odpovedi_stazeni t;
    // The answer is built from record texts; kinds with no texts read back empty, and settings
    // that were never given read back as no value.
    t.faktury = {R"({"cislo":"1","smer":"customer","datum":"2025-03-01 10:00:00"})"};
    t.nastaveni_uctu = Nastaveni_uctu_JSON{false, "2025-01-01 00:00:00"};
    const Result<Odpoved_stazeni> a = Cist_odpoved_stazeni(Zapsat_odpoved_stazeni(t));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a->faktury.size(), 1u);
    EXPECT_TRUE(a->firmy.empty());
    EXPECT_FALSE(a->nastaveni.has_value());
    EXPECT_EQ(a->nastaveni_uctu->datum, QStringLiteral("2025-01-01 00:00:00"));
}

TEST(SyncDocuments, ValueFormats)
{
    // The asserts imply ten thousand units per whole amount: 12345000 units is 1234.5 and 1250
    // units is 0.125; trailing zeros are dropped, and a whole amount has no decimal point.
    EXPECT_EQ(Zapsat_penize(Money::fromUnits(12345000)), QStringLiteral("1234.5"));
    EXPECT_EQ(Zapsat_penize(Money::fromWhole(21)), QStringLiteral("21"));
    EXPECT_EQ(Zapsat_penize(Money::fromUnits(1250)), QStringLiteral("0.125"));
    // A space used as a thousands separator is ignored; text that is not a number reads as a zero
    // Money.
    EXPECT_EQ(Precist_penize(QStringLiteral("1 234.5")), Money::fromUnits(12345000));
    EXPECT_EQ(Precist_penize(QStringLiteral("abc")), Money());
    // JSON numbers are written as plain decimals without trailing zeros, and a null value gives a
    // null QString.
    EXPECT_EQ(Text_hodnoty(QJsonValue(1234.5)), QStringLiteral("1234.5"));
    EXPECT_EQ(Text_hodnoty(QJsonValue(21)), QStringLiteral("21"));
    EXPECT_EQ(Text_hodnoty(QJsonValue()), QString());
    // The check of "True" and "tRUE" is case-insensitive; text that is neither a known true nor a
    // known false word gives no value at all.
    for (const char* t : {"1", "True", "tRUE"})
        EXPECT_EQ(Precist_logickou_hodnotu(QString::fromLatin1(t)), true) << t;
    for (const char* t : {"0", "False"})
        EXPECT_EQ(Precist_logickou_hodnotu(QString::fromLatin1(t)), false) << t;
    EXPECT_FALSE(Precist_logickou_hodnotu(QStringLiteral("ano")).has_value());
    EXPECT_EQ(Normalizovany_cas(QStringLiteral("2025-03-30 02:30:00")), QStringLiteral("2025-03-30 02:30:00"))
        << "wall time is kept also in the hour a change of summer time skips";
    // A date with no time part is not a valid time.
    EXPECT_FALSE(Normalizovany_cas(QStringLiteral("2025-03-01")).has_value());
}
