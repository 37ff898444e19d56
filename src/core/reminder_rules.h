#pragma once
// The rules of the reminder template tabs: their titles, the days a new
// template gets, where its tab goes, and how a changed day count steps over
// the days other templates of the same set already have.

#include <QString>

#include <vector>

namespace zel {

// Days relative to the due date that a template may have.
inline constexpr int kNejmene_dni_upominky = -3;
inline constexpr int kNejvice_dni_upominky = 30;

// "Upomínka na den splatnosti" for 0; otherwise "Upomínka 7 dnů před",
// "Upomínka 1 den po", "Upomínka 3 dny po".
QString Titulek_upominky(int dny);

// The days of a template the user adds: the smallest count from 0 up that
// no other template of the set has (`ostatni`, in any order).
int Dny_nove_upominky(const std::vector<int>& ostatni);
// Whether a template may be added: that count is within the allowed range
// (every day from 0 to kNejvice_dni_upominky taken: none may).
bool Lze_pridat_upominku(const std::vector<int>& ostatni);

// Where a template with `dny` goes among the set's templates, sorted by days:
// after every template with fewer days (or as many: a tab loaded later goes
// after the earlier ones).
int Poradi_upominky(const std::vector<int>& serazene, int dny);

// A day count changed from `puvodni` to `nove` where the other templates of
// the set have `ostatni`: a value another template has moves on in the
// direction of the change to the next free one; when none is free within the
// allowed range, the template keeps `puvodni`.
int Volne_dny_upominky(const std::vector<int>& ostatni, int puvodni, int nove);

} // namespace zel
