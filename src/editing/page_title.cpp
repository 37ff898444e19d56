#include "editing/page_title.h"

namespace zel {

QString Napsat_typ(Ttyp_dokladu typ)
{
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return QStringLiteral("běžná faktura");
    case Ttyp_dokladu::proforma:
        return QStringLiteral("proforma faktura");
    case Ttyp_dokladu::zalohova:
        return QStringLiteral("zálohová faktura");
    case Ttyp_dokladu::storno:
        return QStringLiteral("stornovací doklad");
    case Ttyp_dokladu::opravny_doklad:
        return QStringLiteral("opravný doklad");
    case Ttyp_dokladu::prijmovy_pokladni:
        return QStringLiteral("příjmový pokladní doklad");
    case Ttyp_dokladu::vydajovy_pokladni:
        return QStringLiteral("výdajový pokladní doklad");
    }
    return {};
}

QString Titulek_stranky_faktury(Tsmer smer, Ttyp_dokladu typ)
{
    return (smer == Tsmer::odchozi ? QStringLiteral("Odchozí ") : QStringLiteral("Příchozí ")) + Napsat_typ(typ);
}

} // namespace zel
