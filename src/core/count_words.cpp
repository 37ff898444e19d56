/*
 * Picks the Czech form of a word from its count; Pocet_s_tvarem and Jednotka_dni both go through
 * Tvar_po_poctu, which compares only the count's size.
 */
#include "core/count_words.h"

namespace zel {

QString Tvar_po_poctu(qint64 pocet, const char* jeden, const char* dva_az_ctyri, const char* pet_a_vice)
{
    const qint64 velikost = pocet < 0 ? -pocet : pocet;
    // For example, -3 has size 3 and takes dva_az_ctyri, while 0 falls to pet_a_vice.
    const char* tvar = velikost == 1 ? jeden : velikost >= 2 && velikost <= 4 ? dva_az_ctyri : pet_a_vice;
    return QString::fromUtf8(tvar);
}

QString Pocet_s_tvarem(qint64 pocet, const char* jeden, const char* dva_az_ctyri, const char* pet_a_vice)
{
    return QString::number(pocet) + u' ' + Tvar_po_poctu(pocet, jeden, dva_az_ctyri, pet_a_vice);
}

QString Jednotka_dni(qint64 pocet)
{
    return Tvar_po_poctu(pocet, "den", "dny", "dní");
}

} // namespace zel
