#pragma once
// Small facts about the program and the computer: the start-up password hash
// and the computer identifier sent with web-account calls.

#include <QString>

#include <functional>

namespace zel {

// SHA-512 of the text's UTF-8 bytes as 128 lowercase hexadecimal digits.
QString Hash_hesla(const QString& text);

// What the computer says of itself; each platform fills it its own way.
struct Popis_pocitace {
    QString produkt_desky; // the main board's product name
    QString nazev_procesoru;
    qint64 velikost_systemoveho_disku = -1; // bytes; -1 when unknown
};
Popis_pocitace Nacist_popis_pocitace();

// "<board product>|<processor name>|<system disk size>".
QString ID_pocitace(const Popis_pocitace& popis);
QString ID_pocitace();

} // namespace zel
