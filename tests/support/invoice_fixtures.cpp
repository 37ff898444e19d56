/*
 * Sets up the Invoice_folder fixture and builds the sample firms. The constructor loads registr
 * through Nacist_referencni_data from the program directory, then adds one partner whose firma is
 * zeleny_kopec(). The registry owns that partner, and the fixture keeps a raw pointer to it in
 * partner. Each sample firm comes from one anonymous helper, while den and cas turn calendar parts
 * into DateTime.
 */
#include "support/invoice_fixtures.h"

#include "store/reference_data.h"

namespace zel::test {

// ctx is built from registr, dir and interakce, so it relies on those members being declared, and
// therefore constructed, before it.
Invoice_folder::Invoice_folder()
    : ctx{registr, dir.path() + u'/', dir.path() + QStringLiteral("/CZ29504856/"), &interakce}
{
    Nacist_referencni_data(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    auto p = std::make_unique<Tpartner>();
    p->ID = QStringLiteral("ZELENY-KOPEC");
    *p->firma = zeleny_kopec();
    // The firm's ID is set to match the partner's ID.
    p->firma->ID = p->ID;
    // The pointer is taken before the move, because p is empty afterwards.
    partner = p.get();
    registr.Pridat_partnera(std::move(p));
}

namespace {
// The fields are positional UTF-8 literals, and an empty literal leaves that field empty, as in
// modra_sova_zs with no cislo_orientacni and no DIC. The helper always sets zeme to the Czech
// Republic.
Tfirma firm(const char* nazev, const char* ulice, const char* cd, const char* co, const char* psc, const char* obec,
            const char* cast, const char* ic, const char* dic, Tplatce_DPH platce)
{
    Tfirma f;
    f.nazev = QString::fromUtf8(nazev);
    f.ulice = QString::fromUtf8(ulice);
    f.cislo_domovni = QString::fromUtf8(cd);
    f.cislo_orientacni = QString::fromUtf8(co);
    f.PSC = QString::fromUtf8(psc);
    f.obec = QString::fromUtf8(obec);
    f.cast_obce = QString::fromUtf8(cast);
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QString::fromUtf8(ic);
    f.DIC = QString::fromUtf8(dic);
    f.platce_DPH = platce;
    return f;
}
} // namespace

Tfirma modra_sova()
{
    return firm("Modrá Sova Software s.r.o.", "Korunní", "2569", "108", "101 00", "Praha", "Vinohrady", "29504856",
                "CZ29504856", Tplatce_DPH::ano);
}
Tfirma zeleny_kopec()
{
    return firm("Zelený Kopec Trading a.s.", "Na Příkopě", "859", "22", "110 00", "Praha", "", "24618306", "CZ24618306",
                Tplatce_DPH::ano);
}
Tfirma modra_sova_zs()
{
    return firm("Modrá sova, z.s.", "Lipová", "12", "", "602 00", "Brno", "", "05521173", "", Tplatce_DPH::ne);
}
Tfirma smolikova()
{
    return firm("Petra Smolíková", "Husova", "5", "", "370 01", "České Budějovice", "", "07145268", "",
                Tplatce_DPH::ne);
}

DateTime den(int y, int m, int d)
{
    return DateTime::fromQDate(QDate(y, m, d));
}
// The QDateTime is built without a time spec, so it is in local time.
DateTime cas(int y, int m, int d, int h, int min, int s)
{
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}

} // namespace zel::test
