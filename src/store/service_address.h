#pragma once
// The addresses of the web services, from the program-wide settings.ini
// (section "Service"), which the settings writer leaves as it is: the user
// or an administrator sets them, the program never rewrites them.
//  - "address": the vendor's web service. Empty, the default, means offline:
//    the program uses the files it has and never calls the service.
//  - "ARES": the public business register; the public host by default.
//  - "CNB": the national bank's daily rate file; the bank's host by default.

#include <QString>

namespace zel {

inline const char* const kVychozi_adresa_ARES = "https://ares.gov.cz";
inline const char* const kVychozi_adresa_CNB = "https://www.cnb.cz";

QString Nacist_adresu_sluzby(const QString& datova_slozka);
QString Nacist_adresu_ARES(const QString& datova_slozka);
QString Nacist_adresu_CNB(const QString& datova_slozka);

} // namespace zel
