/*
 * Turns the program's arguments into Volby_programu. The data folder starts as the trimmed
 * environment value, and each --data option met later replaces it. The first malformed or unknown
 * argument stops the scan and leaves a message in chyba.
 */
#include "app/command_line.h"

namespace zel {

Volby_programu Precist_volby_programu(const QStringList& argumenty, const QString& promenna_prostredi)
{
    Volby_programu v;
    // Only the environment value is trimmed. A folder given on the command line is taken as
    // written.
    v.datova_slozka = promenna_prostredi.trimmed();
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        if (a == QLatin1String("--data")) {
            // "--data" as the last argument, or followed by an empty string, is an error. For
            // example, {"--data"} gives i + 1 = 1 ≥ size 1.
            if (i + 1 >= argumenty.size() || argumenty[i + 1].isEmpty()) {
                v.chyba = QStringLiteral("Za volbou --data musí následovat datová složka.");
                return v;
            }
            v.datova_slozka = argumenty[++i];
        } else if (a.startsWith(QLatin1String("--data="))) {
            // mid(7) skips the seven characters of "--data=", so "--data=" alone leaves an empty
            // folder and an error.
            v.datova_slozka = a.mid(7);
            if (v.datova_slozka.isEmpty()) {
                v.chyba = QStringLiteral("Za volbou --data musí následovat datová složka.");
                return v;
            }
        } else {
            v.chyba = QStringLiteral("Neznámá volba příkazové řádky: %1\nProgram zná jen volbu --data SLOŽKA.").arg(a);
            return v;
        }
    }
    return v;
}

} // namespace zel
