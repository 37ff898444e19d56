#pragma once
// The check of the files the program needs beside its executable: the
// reference data and the fonts. The vendor's service says, per file, the time
// of its newest version; missing and older files are downloaded. Offline (no
// service address configured) or with the service unreachable, the files
// that are there must do.

#include "services/web_call.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zel {

// The required files, relative to the program folder. The TLS libraries the
// list once held have no place here: the system's TLS serves every call.
QStringList Potrebne_soubory();

struct Kontrola_souboru {
    QString slozka_programu;
    QString adresa_sluzby; // the vendor's service; empty = offline
    // Connect and read time-outs of the check, and of a download.
    int timeout_kontroly_ms = 500;
    int pocet_opakovani_kontroly = 4;
    int timeout_stahovani_ms = 5000;
    int cteni_stahovani_ms = 360000;
    int pocet_opakovani_stahovani = 4;
    QString ca_soubor; // a CA bundle instead of the system's (tests)
    // The Yes/No question when a missing file cannot be downloaded, and the
    // error messages; none: nothing is shown and the answer is No.
    Interakce* interakce = nullptr;
};

// True when the program may start: every required file is there, fresh or
// as old as it was.
bool Kontrola_potrebnych_souboru(const Kontrola_souboru& k);

} // namespace zel
