// Recording payments on a generated company: what the registry, the register
// models and the files hold afterwards (read back as the next start reads
// them), payments of marked documents at once, a write that fails on a full
// disk, and the settling invoice of a proforma made and deleted again.

#include "app/payments.h"

#include "core/derived_documents.h"
#include "core/pricing.h"
#include "editing/invoice_editor.h"
#include "models/invoice_register_model.h"
#include "models/partner_model.h"
#include "output/invoice_pdf.h"
#include "store/deletions.h"
#include "store/invoice_file.h"
#include "support/company_context.h"
#include "support/fixtures.h"
#include "support/pdf_tools.h"
#include "support/small_quota.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Records payments on a generated company through Zaplaceni_faktury and Zaplatit_faktury. The
// tests then check what the registry, the register models Model_faktur and Model_partneru, the
// invoice files and a fresh read by Nacist_znovu hold afterwards. The fixture's doklad picks a
// bank-transfer document of a type and rewrites it to one item with a total of 12 100,00, unpaid
// and with no settling invoice. It then writes the document, so the tests start from known
// numbers. zaplatit records a state with the fixed clock and fonts in p. A proforma paid in full
// gets a settling invoice; undoing that may ask a question answered from k.uzivatel.odpovedi by
// button index.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Tstav_zaplaceni dne(int y, int m, int d)
{
    return Tstav_zaplaceni::Zaplacena_dne(DateTime::fromQDate(QDate(y, m, d)));
}

class Payments : public ::testing::Test {
protected:
    Payments()
    {
        // The note has leading spaces and a trailing newline; the settling invoice is expected to
        // carry it trimmed, as the proforma test checks.
        k.app.firma->nastaveni.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme =
            QStringLiteral("  Fakturujeme Vám zaplacenou proforma fakturu.\n");
    }
    Registr& r() { return k.app.registr; }
    Kontext_uloziste ctx() { return k.app.Uloziste(); }
    // Looks a document up by number, outgoing by default; a missing one gives nullptr, which the
    // tests compare against.
    const Tfaktura* najit(const QString& cislo, Tsmer smer = Tsmer::odchozi) { return r().Najit_fakturu(smer, cislo); }

    // The first document of the type and direction, made unpaid and unsettled
    // with one item of 12 100,00 including 21 % VAT, and written to its file.
    QString doklad(Ttyp_dokladu typ, int kolikaty = 0, Tsmer smer = Tsmer::odchozi)
    {
        QString cislo;
        // Only bank-transfer documents of the type and direction count. kolikaty-- == 0 compares
        // before it decrements, so 0 takes the first match and 1 the second, and documents that do
        // not match leave the count alone.
        for (const Tfaktura* f : r().faktury())
            if (f->smer == smer && f->typ == typ && f->forma_uhrady == Tforma_uhrady::bankovni_prevod
                && kolikaty-- == 0) {
                cislo = f->cislo;
                break;
            }
        // ADD_FAILURE marks the test failed but lets it go on, so the caller then works with an
        // empty number.
        if (cislo.isEmpty()) {
            ADD_FAILURE() << "the generated company has too few documents of the type";
            return {};
        }
        // One item priced at 12 100 with 21 % VAT included makes the total 12 100,00 whatever the
        // document had. Clearing the rates, the payment and the settling link gives an unpaid,
        // unsettled start.
        r().Zmenit_fakturu(smer, cislo, [](Tfaktura& f) {
            f.polozky = {Tpolozka(QStringLiteral("Řez ovocných stromů"), Quantity::fromWhole(1), QStringLiteral("ks"),
                                  M("12100"), M("21"), Ttyp_ceny::s_dani, Ttyp_polozky::standardni)};
            f.sazby.clear();
            f.zaplacena = Tstav_zaplaceni();
            f.zaplacena_castka = Money();
            Nastavit_vyuctovaci_fakturu(f, QString());
        });
        // Written at once, so a reread or a comparison of the file's bytes also starts from this
        // state.
        EXPECT_TRUE(Ulozit_fakturu_do_souboru(ctx(), smer, cislo).ok());
        EXPECT_EQ(Cena_dokladu(*najit(cislo, smer), r()), M("12100"));
        return cislo;
    }

    // The typed amount defaults to 0, since ticked and cleared states do not store what was typed;
    // the calls use the fixture's clock and fonts in p.
    Result<Vysledek_zaplaceni> zaplatit(const QString& cislo, Tstav_zaplaceni stav, const char* castka = "0")
    {
        return Zaplaceni_faktury(k.app, Tsmer::odchozi, cislo, stav, M(castka), p);
    }

    // Every document of the direction, in the registry's order.
    QStringList cisla(Tsmer smer = Tsmer::odchozi)
    {
        // Comparing the count before and after an action shows whether a settling invoice was
        // added or deleted.
        QStringList out;
        for (const Tfaktura* f : r().faktury())
            if (f->smer == smer)
                out << f->cislo;
        return out;
    }

    std::vector<Zprava> zpravy(Druh_zpravy typ) const
    {
        // Keeps the messages of one kind, in the order the user got them.
        std::vector<Zprava> out;
        for (const Zprava& z : k.uzivatel.zpravy)
            if (z.typ == typ)
                out.push_back(z);
        return out;
    }

    Kontext_s_firmou k{4, {}, 40};
    // The clock carries 300 milliseconds; the stored datum is expected without them.
    Parametry_zaplaceni p{DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 7, 300))),
                          documentFonts()};
};

} // namespace

TEST_F(Payments, TickingPaysInFullAndClearingUnpays)
{
    const QString cislo = doklad(Ttyp_dokladu::bezna);
    Model_faktur model(r(), Tsmer::odchozi);
    // The cell in the paid column of the document's row, read through the model as the register
    // shows it.
    const QModelIndex bunka = model.index(model.Radek(Tsmer::odchozi, cislo), Model_faktur::zaplaceno);
    EXPECT_EQ(model.data(bunka, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

    // Ticked, the typed 5000 is ignored and the full 12 100 is stored.
    auto v = zaplatit(cislo, Tstav_zaplaceni::Zaplacena(), "5000");
    ASSERT_TRUE(v.ok()) << v.error().toStdString();
    EXPECT_EQ(v->zaplacena_castka, M("12100"));
    // A ticked state is written as the text 1.
    EXPECT_EQ(najit(cislo)->zaplacena.Text(), QStringLiteral("1"));
    EXPECT_EQ(najit(cislo)->zaplacena_castka, M("12100"));
    // Recording the payment also stamps the document's datum with the clock, milliseconds dropped.
    EXPECT_EQ(najit(cislo)->datum.toQDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 0, 7)));
    // The register row: ticked, a blank date, the paid amount for the summary.
    EXPECT_EQ(model.data(bunka, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // A ticked row shows no date; the paid amount sits in its own role as raw units for the
    // register's summary.
    EXPECT_EQ(model.data(bunka).toString(), QString());
    EXPECT_EQ(model.data(bunka, Role_zaplacena_castka).value<qint64>(), M("12100").units());
    // A successful payment raises no message.
    EXPECT_TRUE(k.uzivatel.zpravy.empty());

    // Clearing stores a zero amount and unticks the cell in the same model object.
    v = zaplatit(cislo, Tstav_zaplaceni());
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE(v->zaplacena_castka.isZero());
    EXPECT_FALSE(najit(cislo)->zaplacena.Je_zaplacena());
    EXPECT_TRUE(najit(cislo)->zaplacena_castka.isZero());
    EXPECT_EQ(model.data(bunka, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(model.data(bunka, Role_zaplacena_castka).value<qint64>(), 0);

    // The file holds it: the next start reads the document unpaid.
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    // The reread context reads the file the clearing wrote.
    const Tfaktura* nacteny = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(nacteny, nullptr);
    EXPECT_FALSE(nacteny->zaplacena.Je_zaplacena());
}

TEST_F(Payments, PartialPaymentOnADateIsKeptAcrossARestart)
{
    const QString cislo = doklad(Ttyp_dokladu::bezna);
    Model_faktur model(r(), Tsmer::odchozi);
    Model_partneru partneri(r());
    // The partner's received and owed amounts are taken before the payment, so the change can be
    // compared.
    const int radek_partnera = partneri.Radek(najit(cislo)->partner->ID);
    const Money prijato = partneri.Prijato(radek_partnera);
    const Money dluh = partneri.Dluh(radek_partnera);

    auto v = zaplatit(cislo, dne(2026, 12, 10), "5000");
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->zaplacena_castka, M("5000"));
    // A dated state is written as the date's digits, and the typed 5000 is kept though it is below
    // the total.
    EXPECT_EQ(najit(cislo)->zaplacena.Text(), QStringLiteral("20261210"));
    EXPECT_EQ(najit(cislo)->zaplacena_castka, M("5000"));
    const QModelIndex bunka = model.index(model.Radek(Tsmer::odchozi, cislo), Model_faktur::zaplaceno);
    // A dated row shows the date in the cell and the amount as its tooltip.
    EXPECT_EQ(model.data(bunka).toString(), QStringLiteral("10.12.2026"));
    EXPECT_EQ(model.data(bunka, Qt::ToolTipRole).toString(), QStringLiteral("5 000,00"));
    // The partner has received the amount paid and owes the rest.
    EXPECT_EQ(partneri.Prijato(radek_partnera), prijato + M("5000"));
    EXPECT_EQ(partneri.Dluh(radek_partnera), dluh - M("5000"));

    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tfaktura* nacteny = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->zaplacena.Text(), QStringLiteral("20261210"));
    EXPECT_EQ(nacteny->zaplacena_castka, M("5000"));
    // The stamped datum survives the reread, seconds included.
    EXPECT_EQ(nacteny->datum.toQDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 0, 7)));
}

TEST_F(Payments, MarkedDocumentsArePaidAtOnceEachByItsOwnTotal)
{
    const QString a = doklad(Ttyp_dokladu::bezna, 0);
    const QString b = doklad(Ttyp_dokladu::bezna, 1);
    const QString c = doklad(Ttyp_dokladu::bezna, 2);
    // A different total for one of them.
    r().Zmenit_fakturu(Tsmer::odchozi, b, [](Tfaktura& f) { f.polozky.front().cena = M("605"); });
    // Saved at once, so the reread below also sees the total of 605.
    ASSERT_TRUE(Ulozit_fakturu_do_souboru(ctx(), Tsmer::odchozi, b).ok());

    // A dated payment of marked documents stores each document's own total, 12100, 605 and 12100,
    // with no amount typed.
    const auto v = Zaplatit_faktury(k.app, Tsmer::odchozi, {a, b, c}, dne(2026, 12, 1), p);
    EXPECT_TRUE(v.chyby.isEmpty());
    ASSERT_EQ(v.zaplacene.size(), 3u);
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    // Each number is checked in the live registry and in the reread one.
    for (const auto& [cislo, castka] : {std::pair{a, "12100"}, std::pair{b, "605"}, std::pair{c, "12100"}}) {
        for (const Registr* reg : {&r(), &znovu->app.registr}) {
            const Tfaktura* f = reg->Najit_fakturu(Tsmer::odchozi, cislo);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->zaplacena.Text(), QStringLiteral("20261201")) << cislo.toStdString();
            EXPECT_EQ(f->zaplacena_castka, M(castka)) << cislo.toStdString();
        }
    }

    // Cleared at once; a document that is gone does not stop the others.
    const auto w = Zaplatit_faktury(k.app, Tsmer::odchozi, {a, QStringLiteral("neni"), c}, Tstav_zaplaceni(), p);
    EXPECT_EQ(w.zaplacene.size(), 2u);
    ASSERT_EQ(w.chyby.size(), 1);
    EXPECT_FALSE(najit(a)->zaplacena.Je_zaplacena());
    EXPECT_FALSE(najit(c)->zaplacena.Je_zaplacena());
    // b was not in the list, so it keeps its payment.
    EXPECT_TRUE(najit(b)->zaplacena.Je_zaplacena());
    // The one failure gives exactly one error message.
    ASSERT_EQ(zpravy(Druh_zpravy::chyba).size(), 1u);
    EXPECT_EQ(zpravy(Druh_zpravy::chyba)[0].nazev_okna, QStringLiteral("Zaplacení faktury"));
}

TEST_F(Payments, FailedWriteLeavesTheRegistryTheModelsAndTheFileAsTheyWere)
{
    const QString cislo = doklad(Ttyp_dokladu::bezna);
    const QString cesta = Cesta_faktury(ctx(), Tsmer::odchozi, cislo);
    // The file's bytes, the datum and a spy on dataChanged are taken before the failing write so
    // they can be compared afterwards.
    const QByteArray pred = obsah(cesta);
    const DateTime datum = najit(cislo)->datum;
    Model_faktur model(r(), Tsmer::odchozi);
    QSignalSpy zmeny(&model, &QAbstractItemModel::dataChanged);

    // v lives outside the block, so the result outlasts the Mala_kvota object; only the payment
    // runs while that object exists.
    Result<Vysledek_zaplaceni> v = Vysledek_zaplaceni{};
    {
        Mala_kvota plny_disk;
        v = zaplatit(cislo, dne(2026, 12, 10), "5000");
    }
    ASSERT_FALSE(v.ok());
    EXPECT_FALSE(najit(cislo)->zaplacena.Je_zaplacena());
    EXPECT_TRUE(najit(cislo)->zaplacena_castka.isZero());
    EXPECT_EQ(najit(cislo)->datum, datum);
    // The registry's saved copy of the document stays unpaid too, not only the working one.
    EXPECT_FALSE(r().Ulozena_faktura(Tsmer::odchozi, cislo)->zaplacena.Je_zaplacena());
    EXPECT_EQ(obsah(cesta), pred);
    // No dataChanged reached the model.
    EXPECT_EQ(zmeny.count(), 0);
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, QStringLiteral("Zaplacení faktury"));
    // The single message shows the error text itself, which names the document's number.
    EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy, v.error());
    EXPECT_TRUE(v.error().contains(cislo));
}

TEST_F(Payments, ProformaPaidInFullGetsExactlyOneSettlingInvoice)
{
    const QString slozka_kopii = k.dir.filePath(QStringLiteral("kopie PDF"));
    ASSERT_TRUE(QDir().mkpath(slozka_kopii));
    // With automatic PDF on, a settling invoice's PDF is also copied into the chosen folder.
    k.app.nastaveni.ukladat_automaticky_PDF = true;
    k.app.nastaveni.umisteni_PDF = slozka_kopii;
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    const qsizetype pocet = cisla().size();
    Model_faktur model(r(), Tsmer::odchozi);
    const Kontext_PDF kontext = k.app.Kontext_PDF_firmy(documentFonts());
    // The unpaid proforma's PDF has a QR code on page 1; the settling invoice's PDF must not have
    // one.
    EXPECT_FALSE(qrCodesOnPage(Vykreslit_PDF_faktury(*najit(proforma), kontext, false), 1).isEmpty())
        << "an unpaid document asks to be paid";

    auto v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    const QString cislo = v->vyuctovani.vytvorena;
    // On failure the reason in vyuctovani.chyba is printed.
    ASSERT_FALSE(cislo.isEmpty()) << v->vyuctovani.chyba.toStdString();
    EXPECT_EQ(cisla().size(), pocet + 1);
    // The model that is already open gains the new row.
    EXPECT_EQ(model.rowCount(), pocet + 1);
    EXPECT_GE(model.Radek(Tsmer::odchozi, cislo), 0);

    const Tfaktura* f = najit(cislo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->typ, Ttyp_dokladu::bezna);
    // The settling invoice is a regular one in the regular number format, issued on the clock's
    // day, and ticked paid with the proforma's 12 100.
    EXPECT_EQ(f->format_cisla, k.app.firma->nastaveni.nastaveni.format_cisla_bezne_faktury);
    EXPECT_EQ(f->datum_vystaveni.toQDate(), QDate(2026, 12, 14));
    EXPECT_EQ(f->zaplacena.Text(), QStringLiteral("1"));
    EXPECT_EQ(f->zaplacena_castka, M("12100"));
    // The fixture's note, trimmed of its leading spaces and its newline.
    EXPECT_EQ(f->poznamka_pred_polozkami, QStringLiteral("Fakturujeme Vám zaplacenou proforma fakturu."));
    EXPECT_EQ(f->partner, najit(proforma)->partner);
    // The proforma now names its settling invoice; Vyuctovaci_faktura reads that link.
    EXPECT_EQ(Vyuctovaci_faktura(*najit(proforma)), cislo);
    // Both files, the PDF and its copy in the chosen folder.
    EXPECT_TRUE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, cislo)));
    EXPECT_TRUE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, cislo)));
    // The copy is named faktura_ followed by the number and .pdf.
    EXPECT_TRUE(QFileInfo::exists(QDir(slozka_kopii).filePath(QStringLiteral("faktura_%1.pdf").arg(cislo))));
    // Its PDF says the proforma paid it and asks for nothing more: no QR code.
    QFile pdf(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, cislo));
    // The settling invoice's own PDF is read back as text.
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray obsah = pdf.readAll();
    const QString text = pdfText(obsah);
    EXPECT_TRUE(text.contains(QStringLiteral("Uhrazeno proforma fakturou %1: 12 100,00 Kč").arg(proforma)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zbývá uhradit: 0,00 Kč"))) << text.toStdString();
    EXPECT_TRUE(qrCodesOnPage(obsah, 1).isEmpty());
    ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
    // Exactly one information message reports the new invoice with both numbers.
    EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, QStringLiteral("Vytvoření vyúčtovací faktury"));
    EXPECT_EQ(k.uzivatel.zpravy[0].typ, Druh_zpravy::informace);
    EXPECT_EQ(k.uzivatel.zpravy[0].text_zpravy,
              QStringLiteral("Byla vytvořena vyúčtovací faktura %1 k proforma faktuře %2.").arg(cislo, proforma));

    // Paying it again, ticked or on a date in full, makes no second one.
    ASSERT_TRUE(zaplatit(proforma, Tstav_zaplaceni::Zaplacena()).ok());
    // A second full payment, ticked or dated for the whole 12100, finds the link on the proforma
    // and issues nothing. The count stays one above, and no second message comes.
    auto znovu_zaplaceno = zaplatit(proforma, dne(2026, 12, 12), "12100");
    ASSERT_TRUE(znovu_zaplaceno.ok());
    EXPECT_TRUE(znovu_zaplaceno->vyuctovani.vytvorena.isEmpty());
    EXPECT_EQ(cisla().size(), pocet + 1);
    EXPECT_EQ(Vyuctovaci_faktura(*najit(proforma)), cislo);
    EXPECT_EQ(k.uzivatel.zpravy.size(), 1u);

    // The next start reads the pair linked.
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    // The link between proforma and settling invoice is read back from the files.
    const Tfaktura* p2 = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, proforma);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(Vyuctovaci_faktura(*p2), cislo);
    const Tfaktura* f2 = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->typ, Ttyp_dokladu::bezna);
    EXPECT_EQ(f2->zaplacena.Text(), QStringLiteral("1"));
}

TEST_F(Payments, LowerPaymentDeletesTheSettlingInvoiceWithItsFiles)
{
    const QString slozka_kopii = k.dir.filePath(QStringLiteral("kopie PDF"));
    ASSERT_TRUE(QDir().mkpath(slozka_kopii));
    k.app.nastaveni.ukladat_automaticky_PDF = true;
    k.app.nastaveni.umisteni_PDF = slozka_kopii;
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    const qsizetype pocet = cisla().size();
    // A dated payment of exactly 12100 counts as full, and the settling invoice takes the same
    // dated state.
    auto v = zaplatit(proforma, dne(2026, 12, 10), "12100");
    ASSERT_TRUE(v.ok());
    const QString cislo = v->vyuctovani.vytvorena;
    ASSERT_FALSE(cislo.isEmpty());
    EXPECT_EQ(najit(cislo)->zaplacena.Text(), QStringLiteral("20261210"));
    Model_faktur model(r(), Tsmer::odchozi);

    // One hundredth less falls below the total, so the settling invoice is deleted with its file,
    // its PDF and the copy.
    v = zaplatit(proforma, dne(2026, 12, 10), "12099.99");
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->vyuctovani.smazana, cislo);
    EXPECT_EQ(najit(cislo), nullptr);
    EXPECT_EQ(cisla().size(), pocet);
    // The model built before the deletion no longer finds the row: Radek gives -1.
    EXPECT_EQ(model.Radek(Tsmer::odchozi, cislo), -1);
    EXPECT_FALSE(QFileInfo::exists(Cesta_faktury(ctx(), Tsmer::odchozi, cislo)));
    EXPECT_FALSE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, cislo)));
    EXPECT_FALSE(QFileInfo::exists(QDir(slozka_kopii).filePath(QStringLiteral("faktura_%1.pdf").arg(cislo))));
    // Deleted as the user deletes: synchronization learns of it.
    const auto& smazane = r().smazane_faktury();
    // The deletion goes into the registry's list of deleted invoices and into the direction's
    // deletion log.
    EXPECT_TRUE(
        std::any_of(smazane.begin(), smazane.end(), [&](const Tsmazana_faktura& s) { return s.cislo == cislo; }));
    EXPECT_TRUE(obsah(Log_smazanych_faktur(ctx(), Tsmer::odchozi)).contains(cislo.toUtf8()));
    // The proforma keeps its payment and names no settling invoice.
    EXPECT_EQ(najit(proforma)->zaplacena_castka, M("12099.99"));
    // The lower amount stays on the proforma with the link cleared, and the reread agrees.
    EXPECT_TRUE(Vyuctovaci_faktura(*najit(proforma)).isEmpty());
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_EQ(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, cislo), nullptr);
    EXPECT_TRUE(Vyuctovaci_faktura(*znovu->app.registr.Najit_fakturu(Tsmer::odchozi, proforma)).isEmpty());

    // Paid in full again: a settling invoice again, and clearing the tick takes it away.
    v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    const QString dalsi = v->vyuctovani.vytvorena;
    ASSERT_FALSE(dalsi.isEmpty());
    EXPECT_FALSE(std::any_of(r().smazane_faktury().begin(), r().smazane_faktury().end(),
                             [&](const Tsmazana_faktura& s) { return s.cislo == dalsi; }))
        << "a number saved again is no longer a deleted one";
    v = zaplatit(proforma, Tstav_zaplaceni());
    ASSERT_TRUE(v.ok());
    // Clearing the tick deletes it again, and the result names it.
    EXPECT_EQ(v->vyuctovani.smazana, dalsi);
    EXPECT_EQ(najit(dalsi), nullptr);
}

TEST_F(Payments, DeletedSettlingInvoiceTakesOnlyTheCopyTheProgramWrote)
{
    const QString slozka_kopii = k.dir.filePath(QStringLiteral("kopie PDF"));
    ASSERT_TRUE(QDir().mkpath(slozka_kopii));
    k.app.nastaveni.ukladat_automaticky_PDF = true;
    k.app.nastaveni.umisteni_PDF = slozka_kopii;
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    // Path of the copy the program writes for a number.
    auto kopie = [&](const QString& cislo) {
        return QDir(slozka_kopii).filePath(QStringLiteral("faktura_%1.pdf").arg(cislo));
    };
    const QByteArray vlastni("%PDF-1.4 the user's own document\n");
    // An ASSERT inside the lambda returns from the lambda only, so a failed open skips the write
    // and records a failure.
    auto zapsat = [](const QString& cesta, const QByteArray& bajty) {
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bajty);
    };

    // The program's copy, which the user wrote over afterwards, is the user's.
    auto v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    const QString prvni = v->vyuctovani.vytvorena;
    ASSERT_TRUE(QFileInfo::exists(kopie(prvni)));
    // The user's bytes replace the program's copy before the deletion.
    zapsat(kopie(prvni), vlastni);
    // Answer 0 picks the first button of the deletion question.
    k.uzivatel.odpovedi = {0}; // "Smazat"
    v = zaplatit(proforma, Tstav_zaplaceni());
    ASSERT_TRUE(v.ok());
    ASSERT_EQ(v->vyuctovani.smazana, prvni);
    // The overwritten copy keeps the user's bytes after its document is deleted.
    EXPECT_EQ(obsah(kopie(prvni)), vlastni);

    // A file of the user's that stood there first: the copy refused to
    // replace it, and the deletion leaves it too.
    QFile::remove(kopie(prvni));
    // Each of the ten numbers from prvni on, read as an integer, gets a user's file where none is.
    // If prvni were 5, the names for 5 to 14 would be taken.
    for (int i = 0; i < 10; ++i) // the numbers the next settling invoice may take
        if (!QFileInfo::exists(kopie(QString::number(prvni.toLongLong() + i))))
            zapsat(kopie(QString::number(prvni.toLongLong() + i)), vlastni);
    zapsat(kopie(prvni), vlastni);
    // No answers are queued for the full payment.
    k.uzivatel.odpovedi.clear();
    v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    const QString druhy = v->vyuctovani.vytvorena;
    ASSERT_FALSE(druhy.isEmpty());
    // The test requires that the new number is one of those filled, so its copy finds the user's
    // file and leaves it.
    ASSERT_EQ(obsah(kopie(druhy)), vlastni) << "the copy does not replace the user's file";
    k.uzivatel.odpovedi = {0};
    v = zaplatit(proforma, Tstav_zaplaceni());
    ASSERT_TRUE(v.ok());
    ASSERT_EQ(v->vyuctovani.smazana, druhy);
    // The deletion leaves that file with the user's bytes too.
    EXPECT_EQ(obsah(kopie(druhy)), vlastni);

    // The program's own copy, untouched, goes with its document.
    for (const QString& f : QDir(slozka_kopii).entryList(QDir::Files))
        QFile::remove(QDir(slozka_kopii).filePath(f));
    k.uzivatel.odpovedi.clear();
    // With the folder emptied, the next settling invoice writes its own copy there.
    v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    const QString treti = v->vyuctovani.vytvorena;
    ASSERT_TRUE(QFileInfo::exists(kopie(treti)));
    k.uzivatel.odpovedi = {0};
    v = zaplatit(proforma, Tstav_zaplaceni());
    ASSERT_TRUE(v.ok());
    // That untouched copy is deleted with its document.
    EXPECT_FALSE(QFileInfo::exists(kopie(treti)));
}

TEST_F(Payments, UnpayingAProformaAsksBeforeItsIssuedSettlingInvoiceGoes)
{
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    const qsizetype pocet = cisla().size();
    const QString soubor_proformy = Cesta_faktury(ctx(), Tsmer::odchozi, proforma);
    // The buttons in the order the question lists them, so each value is the index given as the
    // answer.
    enum Tlacitko { smazat, ponechat, storno };
    const struct {
        const char* nazev;
        Tlacitko odpoved;
        Tstav_zaplaceni zaplacena; // what is recorded
        const char* castka;
    } pripady[] = {
        {"Storno keeps the payment as it was", storno, Tstav_zaplaceni(), "0"},
        {"Ponechat keeps the settling invoice", ponechat, Tstav_zaplaceni(), "0"},
        {"Ponechat keeps it with a lower payment too", ponechat, dne(2026, 12, 10), "100"},
        {"Smazat deletes it", smazat, Tstav_zaplaceni(), "0"},
    };
    // The cases run in order on one proforma. The first issues the settling invoice; the later
    // ones find it already named by the proforma after Storno or Ponechat.
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazev);
        // Paid in full: its settling invoice is issued (or still there).
        k.uzivatel.odpovedi.clear();
        ASSERT_TRUE(zaplatit(proforma, Tstav_zaplaceni::Zaplacena()).ok());
        const QString vyuctovaci = Vyuctovaci_faktura(*najit(proforma));
        ASSERT_FALSE(vyuctovaci.isEmpty());
        ASSERT_NE(najit(vyuctovaci), nullptr);
        const QString soubor = Cesta_faktury(ctx(), Tsmer::odchozi, vyuctovaci);
        // The proforma's bytes before the question, for the Storno case.
        const QByteArray pred = obsah(soubor_proformy);
        // Only the question raised by this payment is counted.
        k.uzivatel.zpravy.clear();
        k.uzivatel.odpovedi = {c.odpoved};

        auto v = zaplatit(proforma, c.zaplacena, c.castka);
        ASSERT_TRUE(v.ok()) << v.error().toStdString();
        ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
        const Zprava& z = k.uzivatel.zpravy[0];
        EXPECT_EQ(z.nazev_okna, QStringLiteral("Zaplacení faktury"));
        EXPECT_EQ(z.typ, Druh_zpravy::varovani);
        EXPECT_EQ(z.text_zpravy,
                  k.uzivatel.Oslovit(QStringLiteral("Proforma faktura %1 už nebude zaplacena v plné výši. Byla k ní "
                                                    "vystavena vyúčtovací faktura %2, která je daňovým dokladem; "
                                                    "jejím smazáním zůstane v číselné řadě mezera. Chceš "
                                                    "vyúčtovací fakturu %2 smazat?")
                                         .arg(proforma, vyuctovaci)));
        EXPECT_EQ(z.nazvy_tlacitek, (QStringList{"&Smazat", "&Ponechat", "&Storno"}));
        // Index 2 is Storno, so the default changes nothing.
        EXPECT_EQ(z.vychozi_zruseni, 2) << "Enter and Escape change nothing";

        // Read again before the checks, so each case also checks what the files hold.
        auto znovu = k.Nacist_znovu(&k.tajemstvi);
        const Tfaktura* p2 = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, proforma);
        ASSERT_NE(p2, nullptr);
        switch (c.odpoved) {
        case storno:
            // Storno cancels the whole action: zruseno is set, and the proforma stays ticked with
            // 12 100 in memory, in its file and in the reread.
            EXPECT_TRUE(v->zruseno);
            EXPECT_EQ(najit(proforma)->zaplacena.Text(), QStringLiteral("1"));
            EXPECT_EQ(najit(proforma)->zaplacena_castka, M("12100"));
            EXPECT_EQ(obsah(soubor_proformy), pred);
            EXPECT_EQ(p2->zaplacena.Text(), QStringLiteral("1"));
            EXPECT_NE(najit(vyuctovaci), nullptr);
            EXPECT_TRUE(QFileInfo::exists(soubor));
            break;
        case ponechat:
            // Ponechat records the new state and amount, 0 or 100, and deletes nothing.
            EXPECT_FALSE(v->zruseno);
            EXPECT_TRUE(v->vyuctovani.smazana.isEmpty());
            EXPECT_EQ(najit(proforma)->zaplacena.Text(), c.zaplacena.Text());
            EXPECT_EQ(p2->zaplacena.Text(), c.zaplacena.Text());
            EXPECT_EQ(p2->zaplacena_castka, M(c.castka));
            // Still named by the proforma, and there in every register.
            EXPECT_EQ(Vyuctovaci_faktura(*najit(proforma)), vyuctovaci);
            EXPECT_EQ(Vyuctovaci_faktura(*p2), vyuctovaci);
            EXPECT_NE(najit(vyuctovaci), nullptr);
            EXPECT_NE(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, vyuctovaci), nullptr);
            EXPECT_TRUE(QFileInfo::exists(soubor));
            EXPECT_TRUE(QFileInfo::exists(Cesta_pdf_faktury(ctx(), Tsmer::odchozi, vyuctovaci)));
            break;
        case smazat:
            // Smazat deletes the settling invoice and its file and clears the link, as the reread
            // shows.
            EXPECT_EQ(v->vyuctovani.smazana, vyuctovaci);
            EXPECT_EQ(najit(vyuctovaci), nullptr);
            EXPECT_FALSE(QFileInfo::exists(soubor));
            EXPECT_TRUE(Vyuctovaci_faktura(*p2).isEmpty());
            EXPECT_EQ(znovu->app.registr.Najit_fakturu(Tsmer::odchozi, vyuctovaci), nullptr);
            break;
        }
    }
    // Kept twice and deleted once: one settling invoice was ever issued
    // before the deletion, none is left.
    EXPECT_EQ(cisla().size(), pocet);

    // Paid in full again after "Ponechat": no second settling invoice.
    ASSERT_TRUE(zaplatit(proforma, Tstav_zaplaceni::Zaplacena()).ok());
    // A new settling invoice is issued here and then kept through an unpaying answered with
    // Ponechat.
    const QString dalsi = Vyuctovaci_faktura(*najit(proforma));
    k.uzivatel.odpovedi = {ponechat};
    ASSERT_TRUE(zaplatit(proforma, Tstav_zaplaceni()).ok());
    k.uzivatel.zpravy.clear();
    // Paid in full again, the proforma still names it, so nothing is issued and no message is
    // shown.
    auto v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE(v->vyuctovani.vytvorena.isEmpty());
    EXPECT_EQ(Vyuctovaci_faktura(*najit(proforma)), dalsi);
    EXPECT_EQ(cisla().size(), pocet + 1);
    EXPECT_TRUE(k.uzivatel.zpravy.empty());
}

TEST_F(Payments, NobodyToAskLeavesTheSettlingInvoiceAndThePayment)
{
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    ASSERT_TRUE(zaplatit(proforma, Tstav_zaplaceni::Zaplacena()).ok());
    const QString vyuctovaci = Vyuctovaci_faktura(*najit(proforma));
    ASSERT_FALSE(vyuctovaci.isEmpty());
    // The command line answers every question with its default.
    Pevna_odpoved nikdo;
    // From here the app asks nikdo instead of k.uzivatel.
    k.app.Nastavit_interakci(nikdo);
    auto v = zaplatit(proforma, Tstav_zaplaceni());
    ASSERT_TRUE(v.ok());
    // The default answer cancels: the proforma stays ticked and the settling invoice stays.
    EXPECT_TRUE(v->zruseno);
    EXPECT_EQ(najit(proforma)->zaplacena.Text(), QStringLiteral("1"));
    EXPECT_NE(najit(vyuctovaci), nullptr);
    // One question, with the same three buttons a user gets.
    ASSERT_EQ(nikdo.zpravy().size(), 1);
    EXPECT_EQ(nikdo.zpravy()[0].nazvy_tlacitek, (QStringList{"&Smazat", "&Ponechat", "&Storno"}));

    // Asked once the lower payment is in the registry, where no cancel is
    // left, only "Smazat" deletes it.
    r().Zmenit_fakturu(Tsmer::odchozi, proforma, [](Tfaktura& f) {
        // The lower payment goes straight into the registry, without the payment action and so
        // without its question.
        f.zaplacena = Tstav_zaplaceni();
        f.zaplacena_castka = Money();
    });
    // Asked on its own, the question has no Storno button, and the default answer keeps the
    // settling invoice and the link.
    const auto w = Vyuctovaci_k_proforme(k.app, Tsmer::odchozi, proforma, p);
    EXPECT_TRUE(w.smazana.isEmpty());
    EXPECT_NE(najit(vyuctovaci), nullptr);
    EXPECT_EQ(Vyuctovaci_faktura(*najit(proforma)), vyuctovaci);
    ASSERT_EQ(nikdo.zpravy().size(), 2);
    EXPECT_EQ(nikdo.zpravy()[1].nazvy_tlacitek, (QStringList{"&Smazat", "&Ponechat"}));
    // The fixture's scripted user is set back before nikdo goes out of scope.
    k.app.Nastavit_interakci(k.uzivatel);
}

TEST_F(Payments, SettlingInvoiceThatCannotBeWrittenLeavesThePaymentAndNoHalfOfIt)
{
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    const qsizetype pocet = cisla().size();
    // The settling invoice's file cannot be made: a folder has its name.
    const Parametry_kopie kopie{k.app.firma->firma, k.app.firma->nastaveni.nastaveni.format_cisla_bezne_faktury,
                                QDate(2026, 12, 14)};
    // Copying the proforma with the same parameters gives the number the settling invoice will
    // take; the count check below expects this copy to add no document.
    const auto budouci = Zkopirovat_fakturu(r(), *najit(proforma), Ttyp_dokladu::bezna, kopie);
    ASSERT_TRUE(budouci.ok());
    const QString cesta = Cesta_faktury(ctx(), Tsmer::odchozi, budouci.value()->cislo);
    // A folder with a subfolder stands at the file's path, so the invoice file cannot be written
    // there.
    ASSERT_TRUE(QDir().mkpath(cesta + QStringLiteral("/obsah")));

    auto v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    // The payment is recorded even so, and the failure is reported in vyuctovani.chyba.
    ASSERT_TRUE(v.ok()) << "the payment itself is recorded";
    EXPECT_TRUE(v->vyuctovani.vytvorena.isEmpty());
    EXPECT_FALSE(v->vyuctovani.chyba.isEmpty());
    EXPECT_EQ(najit(proforma)->zaplacena.Text(), QStringLiteral("1"));
    // No document is added and no link is set: the failed settling invoice leaves nothing half
    // made.
    EXPECT_EQ(cisla().size(), pocet);
    EXPECT_TRUE(Vyuctovaci_faktura(*najit(proforma)).isEmpty());
    // One error message reports it, and no information message is shown.
    ASSERT_EQ(zpravy(Druh_zpravy::chyba).size(), 1u);
    EXPECT_EQ(zpravy(Druh_zpravy::chyba)[0].nazev_okna, QStringLiteral("Vytvoření vyúčtovací faktury"));
    EXPECT_TRUE(zpravy(Druh_zpravy::informace).empty());

    // Once the way is free, the next payment action makes it.
    ASSERT_TRUE(QDir(cesta).removeRecursively());
    // With the folder removed, a repeated ticked payment issues the invoice under the predicted
    // number.
    v = zaplatit(proforma, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->vyuctovani.vytvorena, budouci.value()->cislo);
    EXPECT_EQ(cisla().size(), pocet + 1);
}

TEST_F(Payments, PaymentRecordedWhileTheDocumentIsOpenSurvivesItsSave)
{
    const QString cislo = doklad(Ttyp_dokladu::proforma);
    Editor_faktury e{k.app};
    // The editor gets its own clock and fonts and opens the proforma before the payment.
    e.Nastavit_hodiny([] { return QDateTime(QDate(2026, 12, 14), QTime(11, 0)); });
    e.Nastavit_pisma(documentFonts());
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, cislo, false));

    // The payment and its settling invoice are recorded while the editor holds the document.
    auto v = zaplatit(cislo, Tstav_zaplaceni::Zaplacena());
    ASSERT_TRUE(v.ok());
    const QString vyuctovaci = v->vyuctovani.vytvorena;
    ASSERT_FALSE(vyuctovaci.isEmpty());

    e.doklad().Zmenit([](Tfaktura& f) { f.popis = QStringLiteral("Jarní výsadba"); });
    // Saving the description edit keeps the payment and the link made meanwhile, in memory and in
    // the file.
    ASSERT_TRUE(e.Ulozit_fakturu());
    const Tfaktura* f = najit(cislo);
    EXPECT_EQ(f->popis, QStringLiteral("Jarní výsadba"));
    EXPECT_EQ(f->zaplacena.Text(), QStringLiteral("1"));
    EXPECT_EQ(f->zaplacena_castka, M("12100"));
    EXPECT_EQ(Vyuctovaci_faktura(*f), vyuctovaci);
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    const Tfaktura* nacteny = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->zaplacena.Text(), QStringLiteral("1"));
    EXPECT_EQ(Vyuctovaci_faktura(*nacteny), vyuctovaci);
}

// A payment typed beyond what a document holds (as the "Zaplaceno" dialog
// takes it) is refused with the reason: the proforma's file stays as it was,
// no settling invoice is issued, and the next start reads every document.
// Before, the amount was written and both documents failed to load.
TEST_F(Payments, PaymentBeyondWhatADocumentHoldsIsRefusedAndNothingIsWritten)
{
    const QString proforma = doklad(Ttyp_dokladu::proforma);
    const QString cesta = Cesta_faktury(ctx(), Tsmer::odchozi, proforma);
    const QByteArray pred = obsah(cesta);
    const qsizetype pocet = cisla().size();

    // Each amount lies beyond what a document holds, above or below.
    for (const char* castka : {"500000000000000", "1000000000000", "-1000000000000"}) {
        SCOPED_TRACE(castka);
        k.uzivatel.zpravy.clear();
        const auto v = zaplatit(proforma, dne(2026, 12, 10), castka);
        ASSERT_FALSE(v.ok());
        // Each refusal carries the range message and shows one error message, while the file and
        // the document count stay.
        EXPECT_EQ(v.error(), Zprava_castka_mimo_rozsah());
        ASSERT_EQ(k.uzivatel.zpravy.size(), 1u);
        EXPECT_EQ(k.uzivatel.zpravy[0].nazev_okna, QStringLiteral("Zaplacení faktury"));
        EXPECT_EQ(k.uzivatel.zpravy[0].typ, Druh_zpravy::chyba);
        EXPECT_FALSE(najit(proforma)->zaplacena.Je_zaplacena());
        EXPECT_EQ(obsah(cesta), pred);
        EXPECT_EQ(cisla().size(), pocet) << "no settling invoice";
    }
    // The largest amount a document holds is taken.
    ASSERT_TRUE(zaplatit(proforma, dne(2026, 12, 10), "999999999999.99").ok());

    // 999999999999.99 was taken, so 1000000000000 is refused by one hundredth; the reread loads
    // every document with no message.
    auto znovu = k.Nacist_znovu(&k.tajemstvi);
    EXPECT_TRUE(znovu->uzivatel.zpravy.empty()) << "every document loads";
    const Tfaktura* f = znovu->app.registr.Najit_fakturu(Tsmer::odchozi, proforma);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->zaplacena_castka, M("999999999999.99"));
}

// The invoice writer never writes an amount its reader refuses: a paid
// amount, a price, an item line or a rounding unit beyond the limit fails
// the write, and the file keeps what it had.
TEST_F(Payments, TheWriterRefusesWhatTheReaderRefuses)
{
    const QString cislo = doklad(Ttyp_dokladu::bezna);
    const QString cesta = Cesta_faktury(ctx(), Tsmer::odchozi, cislo);
    const QByteArray pred = obsah(cesta);
    // Each change is made on a copy from Kopie_faktury, so the registry's document stays as it was
    // and only Zapsat_soubor_faktury is put to the test.
    const std::pair<const char*, std::function<void(Tfaktura&)>> zmeny[] = {
        {"paid amount",
         [](Tfaktura& f) {
             f.zaplacena = dne(2026, 12, 1);
             f.zaplacena_castka = M("500000000000000");
         }},
        {"price", [](Tfaktura& f) { f.polozky.front().cena = M("1000000000000"); }},
        {"line", [](Tfaktura& f) { f.polozky.front().pocet = Quantity::fromWhole(1000000000); }},
        {"line with VAT",
         [](Tfaktura& f) {
             f.polozky.front().typ_ceny = Ttyp_ceny::bez_dane;
             f.polozky.front().cena = M("900000000000");
         }},
        {"rounding", [](Tfaktura& f) { f.zaokrouhleni = M("-1000000000000"); }},
    };
    // In the line case, 1 000 000 000 pieces at 12 100 make 12 100 000 000 000. In the VAT case,
    // 900 000 000 000 without VAT grows by 21 % to 1 089 000 000 000. That is beyond 999 999 999
    // 999.99, though the price alone is below it.
    for (const auto& [co, zmena] : zmeny) {
        SCOPED_TRACE(co);
        auto kopie = Kopie_faktury(*najit(cislo));
        zmena(*kopie);
        const Result<void> zapsano = Zapsat_soubor_faktury(ctx(), *kopie);
        ASSERT_FALSE(zapsano.ok());
        EXPECT_EQ(zapsano.error(), Zprava_castka_mimo_rozsah());
        // A refused write leaves the file's bytes as they were.
        EXPECT_EQ(obsah(cesta), pred);
    }
}
