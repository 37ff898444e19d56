#pragma once
// Czech words after a count: "1 faktura", "3 faktury", "0 faktur", "5 faktur".

#include <QString>

namespace zel {

// The form of a word that follows the count `pocet`: `jeden` for 1,
// `dva_az_ctyri` for 2 to 4, `pet_a_vice` for 0 and 5 and more (Czech
// writes "21 faktur" as "5 faktur"). A negative count takes the form of its
// size. The forms are UTF-8.
QString Tvar_po_poctu(qint64 pocet, const char* jeden, const char* dva_az_ctyri, const char* pet_a_vice);

// The count followed by the word in its form: "3 faktury".
QString Pocet_s_tvarem(qint64 pocet, const char* jeden, const char* dva_az_ctyri, const char* pet_a_vice);

// The unit after a number of days: "1 den", "3 dny", "14 dní".
QString Jednotka_dni(qint64 pocet);

} // namespace zel
