#pragma once
// The invoice page's title: the direction and the type's name
// ("Odchozí běžná faktura", "Příchozí zálohová faktura").

#include "core/enums.h"
#include "core/type_name.h"

#include <QString>

namespace zel {

// "Odchozí " or "Příchozí " followed by the type's name.
QString Titulek_stranky_faktury(Tsmer smer, Ttyp_dokladu typ);

} // namespace zel
