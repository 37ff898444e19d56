// Entry of zelvarinka-server.

#include "server/commands.h"

#include <QCoreApplication>

// Creates the Qt core application, drops the program name from the arguments and returns
// Prikaz_serveru's result as the exit status.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return zel::Prikaz_serveru(args);
}
