#pragma once
// The address of the vendor's web service, from the program-wide settings.ini
// (section "Service", key "address"). Empty, the default, means offline: the
// program uses the files it has and never calls the service.

#include <QString>

namespace zel {

QString Nacist_adresu_sluzby(const QString& datova_slozka);

} // namespace zel
