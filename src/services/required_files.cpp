// Required files: ask the service for the newest times, download what is
// missing or older. Paths are the program's own list: an answer from the
// service can never name a file, so nothing is ever written outside the
// program folder, and downloaded files are data only (nothing is run or
// loaded as code).

#include "services/required_files.h"

#include "core/format.h"
#include "store/atomic_file.h"
#include "store/folders.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

// The order matters: the service's answer lists one time per file, matched to this list by
// position.
QStringList Potrebne_soubory()
{
    return {QStringLiteral("banks/CZ.dat"),
            QStringLiteral("banks/SK.dat"),
            QStringLiteral("fonts/OpenSans-Regular.ttf"),
            QStringLiteral("fonts/OpenSans-Semibold.ttf"),
            QStringLiteral("languages/documents/cs.ini"),
            QStringLiteral("languages/documents/en.ini"),
            QStringLiteral("VAT rates/CZ.dat"),
            QStringLiteral("VAT rates/SK.dat"),
            QStringLiteral("currencies.dat"),
            QStringLiteral("countries-cs.dat"),
            QStringLiteral("countries-en.dat"),
            QStringLiteral("tips.xml")};
}

namespace {

const char* const kTitleCheck = "Kontrola potřebných souborů";
const char* const kTitleDownload = "Stahování potřebných souborů";

QString base(const QString& address)
{
    return Adresa_sluzby(address) + QStringLiteral("/aktualizace/zelvarinka/");
}

// The CA bundle and both time-outs are set together, so a retry that changes the time-outs keeps
// the bundle.
void prepare(HttpClient& client, const Kontrola_souboru& k, int connectMs, int readMs)
{
    client.setCaBundlePath(k.ca_soubor);
    Nastavit_timeouty(client, connectMs, readMs);
}

// One download: GET into memory, then HEAD, and the byte count must match the
// announced length.
Result<QByteArray> download(HttpClient& client, const QString& url)
{
    HttpRequest get;
    get.url = url;
    // A body over 64 MiB is not accepted.
    get.maxBodyBytes = 64 * 1024 * 1024;
    auto answer = client.send(get);
    if (!answer)
        return fail(answer.error());
    if (answer->status != 200)
        return fail(QStringLiteral("stav %1").arg(answer->status));
    // The byte count of the GET body must equal the length the HEAD reports, or the file counts as
    // incomplete.
    HttpRequest head;
    head.method = QStringLiteral("HEAD");
    head.url = url;
    auto headAnswer = client.send(head);
    if (!headAnswer)
        return fail(headAnswer.error());
    if (headAnswer->contentLength != answer->body.size())
        return fail(QStringLiteral("neúplný soubor"));
    return answer->body;
}

// Stops at the first missing file and shows a single message. The caller then refuses to start.
bool allPresent(const Kontrola_souboru& k)
{
    for (const QString& path : Potrebne_soubory()) {
        if (!QFileInfo::exists(QDir(k.slozka_programu).filePath(path))) {
            if (k.interakce)
                k.interakce->Oznamit(QString::fromUtf8(kTitleCheck),
                                     QStringLiteral("Chybí potřebný soubor. Nepodařilo se jej stáhnout."),
                                     Druh_zpravy::chyba);
            return false;
        }
    }
    return true;
}

} // namespace

bool Kontrola_potrebnych_souboru(const Kontrola_souboru& k)
{
    // Offline: nothing is downloaded, and the files on disk must do.
    if (k.adresa_sluzby.isEmpty())
        return allPresent(k);

    const QStringList files = Potrebne_soubory();
    HttpClient client;
    prepare(client, k, k.timeout_kontroly_ms, k.timeout_kontroly_ms);
    HttpRequest check;
    check.method = QStringLiteral("POST");
    check.url = base(k.adresa_sluzby) + QStringLiteral("kontrola.php");
    FormData form;
    // The paths go as one field joined by '|', such as "banks/CZ.dat|banks/SK.dat|…".
    Pridat_pole_formulare(form, QStringLiteral("soubory"), files.join(u'|'));
    check.form = form;
    Result<HttpResponse> reply = client.send(check);
    // Retries only after a transport failure or a 5xx status, doubling both time-outs each time:
    // 500 ms becomes 1000, 2000, 4000 and 8000 over four retries. A 4xx is not retried.
    for (int retry = 0; retry < k.pocet_opakovani_kontroly && (!reply || reply->status >= 500); ++retry) {
        prepare(client, k, client.connectTimeoutMs() * 2, client.readTimeoutMs() * 2);
        reply = client.send(check);
    }
    // With no usable answer, the check falls back to the files on disk.
    if (!reply || reply->status != 200)
        return allPresent(k);

    const QStringList times = QString::fromUtf8(reply->body).split(u'|');
    // Times beyond the file count are ignored. Files past the last time are not checked.
    for (int i = 0; i < files.size() && i < times.size(); ++i) {
        const DateTime newest = Bez_milisekund(Text_na_cas(times[i].trimmed()));
        if (newest.isEmpty())
            continue; // not a time: nothing to compare with, the file stays as it is
        const QString target = QDir(k.slozka_programu).filePath(files[i]);
        const bool present = QFileInfo::exists(target);
        // A file is downloaded only when it is missing or strictly older. An equal time keeps it.
        if (present && !(Datum_souboru(target) < newest))
            continue;

        QString path = files[i];
        // `path` is a copy, so files[i] and target keep the space. For example, "VAT rates/CZ.dat"
        // becomes "VAT%20rates/CZ.dat" only in the URL.
        const QString url = base(k.adresa_sluzby) + path.replace(u' ', QStringLiteral("%20"));
        HttpClient loader;
        prepare(loader, k, k.timeout_stahovani_ms, k.cteni_stahovani_ms);
        // Each pass makes one download with up to four retries. A Yes from the user starts another
        // full pass.
        for (;;) {
            Result<QByteArray> bytes = download(loader, url);
            for (int retry = 0; retry < k.pocet_opakovani_stahovani && !bytes; ++retry) {
                // Each retry rebuilds the client, so the CA bundle has to be set again.
                Vytvorit_HTTP_klienta(loader, k.timeout_stahovani_ms, -1);
                loader.setCaBundlePath(k.ca_soubor);
                bytes = download(loader, url);
            }
            // The file is written with the service's time. A failed write counts the same as a
            // failed download.
            if (bytes && Zapsat_soubor_programu(k.slozka_programu, target, *bytes, newest).ok())
                break;
            // When an older copy exists, the failure is accepted without asking.
            if (present)
                break; // the older copy serves
            const QString question = QStringLiteral(
                "Nepodařilo se stáhnout potřebný soubor. Přeješ si to zkusit znovu? Jinak program nemůže být spuštěn.");
            // With no interaction, or a No, the check returns false. Files already updated in this
            // run stay updated.
            if (!k.interakce || !k.interakce->Ano_ne(QString::fromUtf8(kTitleDownload), question, Druh_zpravy::chyba))
                return false;
        }
    }
    return true;
}

} // namespace zel
