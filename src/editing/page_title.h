#pragma once
// The invoice page's title: the direction and the type's name
// ("Odchozí běžná faktura", "Příchozí zálohová faktura").

#include "core/enums.h"

#include <QString>

namespace zel {

// The type's name as the title writes it ("běžná faktura", "stornovací doklad").
QString Napsat_typ(Ttyp_dokladu typ);
// "Odchozí " or "Příchozí " followed by the type's name.
QString Titulek_stranky_faktury(Tsmer smer, Ttyp_dokladu typ);

} // namespace zel
