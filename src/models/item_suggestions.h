#pragma once
// Suggestions of earlier items while a row's description is typed: items of
// the open company's documents from the same supplier (by IČ) and of the same
// VAT state as the page, newest document first, whose description starts with
// the typed text; distinct by description, unit, unit price, rate and price
// type.

#include "core/model.h"

#include <vector>

namespace zel {

class Registr;

inline constexpr int kNejvice_navrhu_polozek = 5;

// The supplier's IČ of the document on the page: the chosen partner's on an
// incoming page, the own company's on an outgoing one (the document's
// supplier, else `vlastni_firma`). Empty when there is none.
QString IC_dodavatele_stranky(const Tfaktura& faktura, const Tfirma* vlastni_firma);

// The suggestions for a typed description (case-sensitive prefix); none for
// an empty text or supplier.
std::vector<Tpolozka> Navrhy_polozek(const Registr& registr, const QString& IC_dodavatele, bool s_DPH,
                                     const QString& zacatek, int nejvice = kNejvice_navrhu_polozek);

} // namespace zel
