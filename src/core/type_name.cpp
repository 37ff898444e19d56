/*
 * Turns a document type into the lower-case Czech phrase used for it in sentences and titles, with
 * one fixed literal per enumerator.
 */
#include "core/type_name.h"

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
    // A value outside the listed enumerators, such as one cast from a stored integer, yields an
    // empty string.
    return {};
}

} // namespace zel
