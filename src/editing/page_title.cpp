/*
 * Forms the page title by putting the direction word before the type name that Napsat_typ gives.
 */
#include "editing/page_title.h"

namespace zel {

QString Titulek_stranky_faktury(Tsmer smer, Ttyp_dokladu typ)
{
    return (smer == Tsmer::odchozi ? QStringLiteral("Odchozí ") : QStringLiteral("Příchozí ")) + Napsat_typ(typ);
}

} // namespace zel
