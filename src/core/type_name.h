#pragma once
// A document type's name as a sentence or a title writes it.

#include "core/enums.h"

#include <QString>

namespace zel {

// "běžná faktura", "stornovací doklad", "příjmový pokladní doklad", ...
QString Napsat_typ(Ttyp_dokladu typ);

} // namespace zel
