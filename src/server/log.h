#pragma once
// Structured logs: one JSON object a line on the standard error (the journal
// under systemd), with the time, the level, the event and its fields. Nothing
// secret is ever a field: no password, password hash, document content or
// database password.

#include <QString>

#include <initializer_list>
#include <utility>
#include <variant>

namespace zel {

enum class Uroven_logu { ladeni, info, varovani, chyba };

using Hodnota_logu = std::variant<QString, qint64, bool>;
using Pole_logu = std::initializer_list<std::pair<const char*, Hodnota_logu>>;

void Nastavit_uroven_logu(Uroven_logu uroven);
// Lines go to this file descriptor (2 by default; tests may silence them with -1).
void Nastavit_vystup_logu(int fd);
void Zalogovat(Uroven_logu uroven, const char* udalost, Pole_logu pole = {});

} // namespace zel
