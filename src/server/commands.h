#pragma once
// The command line of zelvarinka-server: serving, and the administration
// (accounts, files, releases, rates, backups). Messages and errors go to the
// standard error, lists to the standard output; the exit code is 0 on
// success, 1 for a failed operation, 2 for a usage error.

#include <QStringList>

namespace zel {

int Prikaz_serveru(const QStringList& argumenty);

} // namespace zel
