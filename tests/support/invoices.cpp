/*
 * Provides registries and invoices with fixed contents for the output tests. Each
 * referenceRegistry call returns a fresh Registr loaded from the program directory, so tests never
 * share one. addInvoice creates a document of the requested type through Vytvorit_fakturu and
 * fills every header field with constants. It then adds two items, hands ownership to the registry
 * and returns a reference to the stored invoice.
 */
#include "support/invoices.h"

#include "core/format.h"
#include "store/reference_data.h"

namespace zel::test {

std::unique_ptr<Registr> referenceRegistry()
{
    auto r = std::make_unique<Registr>();
    Nacist_referencni_data(*r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    return r;
}

Tfaktura& addInvoice(Registr& registr, Ttyp_dokladu typ, const QString& cislo, const QString& jazyk)
{
    auto f = Vytvorit_fakturu(typ);
    f->smer = Tsmer::odchozi;
    f->cislo = cislo;
    // The variable symbol copies the number, so a test that passes another cislo changes both.
    f->VS = cislo;
    f->jazyk = jazyk;
    f->popis = QStringLiteral("Zahradní práce");
    f->forma_uhrady = Tforma_uhrady::bankovni_prevod;
    f->BAN = QStringLiteral("19-2000145399");
    f->BC = QStringLiteral("0800");
    // The currency is looked up in the registry passed in, so that registry needs the reference
    // data loaded first, as referenceRegistry's has.
    f->mena = registr.Najit_menu(QStringLiteral("CZK"));
    f->zaokrouhleni = Money::fromCents(1);
    f->datum_vystaveni = DateTime::fromQDate(QDate(2025, 3, 17));
    // DUZP falls one day before the issue date, and the due date is 14 days after it.
    f->DUZP = DateTime::fromQDate(QDate(2025, 3, 16));
    f->datum_splatnosti = DateTime::fromQDate(QDate(2025, 3, 31));
    f->dodavatel.nazev = QStringLiteral("Zahradnictví Lípa s.r.o.");
    f->dodavatel.ulice = QStringLiteral("Dlouhá");
    f->dodavatel.cislo_domovni = QStringLiteral("321");
    f->dodavatel.cislo_orientacni = QStringLiteral("60");
    f->dodavatel.PSC = QStringLiteral("602 00");
    f->dodavatel.obec = QStringLiteral("Brno");
    f->dodavatel.zeme = QStringLiteral("Česká republika");
    f->dodavatel.IC = QStringLiteral("12345679");
    f->dodavatel.DIC = QStringLiteral("CZ12345679");
    f->dodavatel.platce_DPH = Tplatce_DPH::ano;
    f->odberatel.nazev = QStringLiteral("Kučera elektro s.r.o.");
    f->odberatel.ulice = QStringLiteral("Zahradní");
    f->odberatel.cislo_domovni = QStringLiteral("574");
    f->odberatel.PSC = QStringLiteral("779 00");
    f->odberatel.obec = QStringLiteral("Olomouc");
    f->odberatel.zeme = QStringLiteral("Česká republika");
    f->odberatel.IC = QStringLiteral("38194619");
    f->odberatel.DIC = QStringLiteral("CZ38194619");
    f->odberatel.platce_DPH = Tplatce_DPH::ano;
    // Both prices exclude VAT, so the bases are 3 × 450.00 = 1350.00 at 21 % and 2 × 129.90 =
    // 259.80 at 12 %.
    f->Pridat_polozku(Tpolozka(QStringLiteral("Výsadba keřů"), Quantity(3), QStringLiteral("hod"),
                               Money::fromCents(45000), Money::fromWhole(21), Ttyp_ceny::bez_dane,
                               Ttyp_polozky::standardni));
    f->Pridat_polozku(Tpolozka(QStringLiteral("Substrát zahradní"), Quantity(2), QStringLiteral("ks"),
                               Money::fromCents(12990), Money::fromWhole(12), Ttyp_ceny::bez_dane,
                               Ttyp_polozky::standardni));
    // The reference is taken before the move and stays valid, because moving the unique_ptr hands
    // over the same object.
    Tfaktura& out = *f;
    registr.Pridat_fakturu(std::move(f));
    return out;
}

} // namespace zel::test
