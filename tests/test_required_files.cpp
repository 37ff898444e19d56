// The required-files check against a fake service on 127.0.0.1: what is
// missing or older is downloaded into the program folder with the service's
// time, nothing else is touched, and without the service the files present
// must do.

#include "services/required_files.h"

#include "core/format.h"
#include "store/atomic_file.h"
#include "store/folders.h"
#include "support/fake_http_server.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const QString kNewest = QStringLiteral("2026-11-30 10:00:00");

void fillProgramFolder(const QString& folder, const QString& time)
{
    for (const QString& path : Potrebne_soubory()) {
        ASSERT_TRUE(Zapsat_soubor(QDir(folder).filePath(path), "old " + path.toUtf8(), Text_na_cas(time)).ok());
    }
}

struct Service {
    QStringList times;                  // the check's answer, one per file
    QMap<QByteArray, QByteArray> files; // path -> content
    bool lieAboutLength = false;
    FakeReply operator()(const FakeRequest& r) const
    {
        if (r.path.endsWith("kontrola.php"))
            return FakeReply{200, {}, times.join(u'|').toUtf8()};
        const QByteArray path = r.path.mid(QByteArray("/aktualizace/zelvarinka/").size());
        if (!files.contains(path))
            return FakeReply{404, {}, "missing"};
        const QByteArray body = files.value(path);
        if (r.method == "HEAD")
            return FakeReply{200, {{"Content-Length", QByteArray::number(body.size() + (lieAboutLength ? 1 : 0))}}, {}};
        return FakeReply{200, {}, body};
    }
};

// The user at start: messages are recorded, questions counted and answered No.
struct User : zel::Interakce {
    QStringList* messages;
    int* questions;
    User(QStringList* m, int* q) : messages(m), questions(q) {}

protected:
    int Ukazat(const zel::Zprava& z) override
    {
        if (z.nazvy_tlacitek.size() > 1) {
            ++*questions;
            return 1;
        }
        messages->append(z.nazev_okna + ": " + z.text_zpravy);
        return 0;
    }
};

Kontrola_souboru settingsFor(const QString& folder, const QString& address, zel::Interakce* user)
{
    Kontrola_souboru k;
    k.slozka_programu = folder;
    k.adresa_sluzby = address;
    k.timeout_kontroly_ms = 200;
    k.pocet_opakovani_kontroly = 1;
    k.timeout_stahovani_ms = 500;
    k.cteni_stahovani_ms = 1000;
    k.pocet_opakovani_stahovani = 1;
    k.interakce = user;
    return k;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(RequiredFiles, OfflineUsesWhatIsThere)
{
    QTemporaryDir dir;
    QStringList messages;
    int questions = 0;
    User user(&messages, &questions);
    fillProgramFolder(dir.path(), kNewest);
    EXPECT_TRUE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), {}, &user)));
    QFile::remove(dir.filePath("tips.xml"));
    EXPECT_FALSE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), {}, &user)));
    EXPECT_EQ(messages, QStringList{"Kontrola potřebných souborů: Chybí potřebný soubor. Nepodařilo se jej stáhnout."});
    // An unreachable service is the same as offline.
    ClosedLoopbackPort closed;
    messages.clear();
    EXPECT_FALSE(Kontrola_potrebnych_souboru(
        settingsFor(dir.path(), QStringLiteral("http://127.0.0.1:%1").arg(closed.port()), &user)));
    EXPECT_EQ(messages.size(), 1);
}

TEST(RequiredFiles, DownloadsMissingAndOlderFilesOnly)
{
    QTemporaryDir dir;
    fillProgramFolder(dir.path(), "2026-01-01 08:00:00");
    const QString sameTime = "2026-01-01 08:00:00";
    Service service;
    // banks/CZ.dat newer, banks/SK.dat the same, fonts/Regular missing locally, the rest a bad time.
    service.times = QStringList{kNewest, sameTime, kNewest, "garbage"};
    service.files["banks/CZ.dat"] = "new CZ";
    service.files["fonts/OpenSans-Regular.ttf"] = "new font";
    QFile::remove(dir.filePath("fonts/OpenSans-Regular.ttf"));
    FakeHttpServer server([&](const FakeRequest& r) { return service(r); });
    QStringList messages;
    int questions = 0;
    User user(&messages, &questions);
    ASSERT_TRUE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), server.url("/"), &user)));
    EXPECT_EQ(read(dir.filePath("banks/CZ.dat")), "new CZ");
    EXPECT_EQ(Datum_souboru(dir.filePath("banks/CZ.dat")).toQDateTime(), Text_na_cas(kNewest).toQDateTime());
    EXPECT_EQ(read(dir.filePath("banks/SK.dat")), "old banks/SK.dat");
    EXPECT_EQ(read(dir.filePath("fonts/OpenSans-Regular.ttf")), "new font");
    EXPECT_EQ(read(dir.filePath("fonts/OpenSans-Semibold.ttf")), "old fonts/OpenSans-Semibold.ttf");
    EXPECT_TRUE(messages.isEmpty());

    // The check's request: one form field with every path; the downloads by path.
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 1u);
    const auto parts = parseMultipart(requests[0]);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].name, "soubory");
    EXPECT_EQ(QString::fromUtf8(parts[0].value), Potrebne_soubory().join(u'|'));

    // The next start finds everything current: only the check is asked.
    const int before = server.requestCount();
    ASSERT_TRUE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), server.url("/"), &user)));
    EXPECT_EQ(server.requestCount(), before + 1);
}

TEST(RequiredFiles, FailedDownloadsKeepOldCopiesOrAsk)
{
    QTemporaryDir dir;
    fillProgramFolder(dir.path(), "2026-01-01 08:00:00");
    Service service;
    service.times = QStringList{kNewest}; // only the first file is checked
    service.files["banks/CZ.dat"] = "new CZ";
    service.lieAboutLength = true; // every download looks incomplete
    FakeHttpServer server([&](const FakeRequest& r) { return service(r); });
    QStringList messages;
    int questions = 0;
    User user(&messages, &questions);
    // An older copy exists: kept without a word.
    EXPECT_TRUE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), server.url("/"), &user)));
    EXPECT_EQ(read(dir.filePath("banks/CZ.dat")), "old banks/CZ.dat");
    EXPECT_EQ(questions, 0);
    // No copy: the question; No ends the start.
    QFile::remove(dir.filePath("banks/CZ.dat"));
    EXPECT_FALSE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), server.url("/"), &user)));
    EXPECT_EQ(questions, 1);
    // Yes tries again; when the service mends itself the file arrives.
    auto k = settingsFor(dir.path(), server.url("/"), &user);
    int asked = 0;
    zel::test::Interakce_funkci retrying([&](const zel::Zprava& z) {
        EXPECT_EQ(z.nazev_okna, "Stahování potřebných souborů");
        EXPECT_EQ(
            z.text_zpravy,
            "Nepodařilo se stáhnout potřebný soubor. Přeješ si to zkusit znovu? Jinak program nemůže být spuštěn.");
        service.lieAboutLength = false;
        return ++asked == 1 ? 0 : 1;
    });
    k.interakce = &retrying;
    EXPECT_TRUE(Kontrola_potrebnych_souboru(k));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(read(dir.filePath("banks/CZ.dat")), "new CZ");
}

TEST(RequiredFiles, PathsWithBlanksAndNothingOutsideTheFolder)
{
    QTemporaryDir dir;
    fillProgramFolder(dir.path(), "2026-01-01 08:00:00");
    Service service;
    service.times = QStringList{"", "", "", "", "", "", kNewest}; // "VAT rates/CZ.dat"
    service.files["VAT%20rates/CZ.dat"] = "21\n12\n";
    FakeHttpServer server([&](const FakeRequest& r) { return service(r); });
    QStringList messages;
    int questions = 0;
    User user(&messages, &questions);
    ASSERT_TRUE(Kontrola_potrebnych_souboru(settingsFor(dir.path(), server.url("/"), &user)));
    EXPECT_EQ(read(dir.filePath("VAT rates/CZ.dat")), "21\n12\n");
    // Only the program's own list was written: nothing else appeared.
    QStringList all;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << QDir(dir.path()).relativeFilePath(it.next());
    all.sort();
    QStringList expected = Potrebne_soubory();
    expected.sort();
    EXPECT_EQ(all, expected);
}
