// The documents' PDFs: shown through the desktop (recorded here), printed by
// the print program with each file one literal argument (a stand-in script
// records what it got; the real spooler when the machine has one), a
// received PDF attached to an incoming document, and the automatic copy
// into the chosen folder that never overwrites.

#include "editing/pdf_actions.h"

#include "output/pdf_files.h"
#include "store/invoice_file.h"
#include "support/company_context.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace zel;

namespace {

class Recorded_opening : public Otevirani_souboru {
public:
    QList<QUrl> urls;
    bool answer = true;
    bool Otevrit(const QUrl& soubor) override
    {
        urls << soubor;
        return answer;
    }
};

// A print program that writes each argument it gets, NUL-terminated, into
// a log and exits with the given code (after a message on stderr).
struct Stand_in {
    QTemporaryDir dir;
    // The script and log paths are set from `dir`, which is declared first and so already exists
    // when these initialisers run.
    QString script = dir.filePath(QStringLiteral("lp"));
    QString log = dir.filePath(QStringLiteral("args.log"));
    explicit Stand_in(int exitCode = 0)
    {
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // Each argument is appended followed by a NUL byte, and each run ends with an END marker,
        // so runs() can split the log back into exact argument lists even when an argument holds
        // spaces, quotes or newlines; the log path is placed inside single quotes in the script.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '" + log.toUtf8()
                + "'\n"
                  "printf 'END\\0' >> '"
                + log.toUtf8() + "'\n");
        // Only a nonzero code adds the stderr message and the explicit exit; with 0 the script
        // ends after writing END and exits with printf's status.
        if (exitCode != 0)
            f.write("echo 'lp: The printer or class does not exist.' >&2\nexit " + QByteArray::number(exitCode) + "\n");
        f.close();
        // Without the owner execute bit the print program could not be started at all.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Each run's arguments.
    QList<QStringList> runs() const
    {
        QFile f(log);
        QList<QStringList> out;
        // No log means the script never ran, which is read as zero runs.
        if (!f.open(QIODevice::ReadOnly))
            return out;
        QStringList current;
        for (const QByteArray& a : f.readAll().split('\0')) {
            if (a == "END") {
                out << current;
                current.clear();
            } else if (!a.isEmpty()) {
                current << QString::fromUtf8(a);
            }
        }
        return out;
    }
};

struct PdfActionsOnCompany : ::testing::Test {
    std::unique_ptr<test::Kontext_s_firmou> c;
    std::optional<Kontext_PDF> pdf;
    Nastaveni_programu nastaveni;
    QTemporaryDir chosen;

    void SetUp() override
    {
        test::documentFonts();
        c = std::make_unique<test::Kontext_s_firmou>();
        // The PDF context is built only here because it needs the company context in `c`, which
        // exists only once SetUp has made it.
        pdf.emplace(c->app.Kontext_PDF_firmy(test::documentFonts()));
        // A copy of the application settings, so each test can change the printer or the copy
        // options without touching `c->app.nastaveni`.
        nastaveni = c->app.nastaveni;
    }
    // Keeps the registry's order, so index 0 is the first document of that direction.
    std::vector<const Tfaktura*> documents(Tsmer smer) const
    {
        std::vector<const Tfaktura*> out;
        for (const Tfaktura* f : c->app.registr.faktury())
            if (f->smer == smer)
                out.push_back(f);
        return out;
    }
    // at(0) throws std::out_of_range if the company has no document of that direction.
    const Tfaktura& outgoing() const { return *documents(Tsmer::odchozi).at(0); }
    const Tfaktura& incoming() const { return *documents(Tsmer::prichozi).at(0); }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file reads as an empty array, so comparisons fail instead of
    // crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, so a test can write into a company or temporary subfolder
    // that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // An ASSERT inside a void helper returns only from the helper; the calling test goes on
    // running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PdfActions, PathsAreTheStoresForBothDirections)
{
    Registr r;
    Kontext_uloziste ctx{r, QStringLiteral("/d/"), QStringLiteral("/d/my companies/CZ1/")};
    // Includes a number with a slash and one beginning with "../", so both path functions must
    // treat such numbers the same way.
    for (const char* cislo : {"2024001", "FA-24/017", "../x"}) {
        const QString n = QString::fromUtf8(cislo);
        // The incoming path must match the storage path, and the outgoing path must match
        // Cesta_PDF_faktury called with false.
        EXPECT_EQ(Cesta_PDF_dokladu(ctx.slozka_firmy, Tsmer::prichozi, n), Cesta_pdf_faktury(ctx, Tsmer::prichozi, n));
        EXPECT_EQ(Cesta_PDF_dokladu(ctx.slozka_firmy, Tsmer::odchozi, n),
                  Cesta_PDF_faktury(ctx.slozka_firmy, n, false));
    }
}

TEST(PdfActions, OutputCaptions)
{
    // With true each caption gains the save prefix; with false the plain captions are used, and
    // both forms of the PDF caption keep the F6 hint.
    Popisky_vystupu p = Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(true);
    EXPECT_EQ(p.odeslat, QStringLiteral("Uložit a odeslat"));
    EXPECT_EQ(p.vytisknout, QStringLiteral("Uložit a vytisknout"));
    EXPECT_EQ(p.otevrit_PDF, QStringLiteral("Uložit a otevřít PDF (F6)"));
    p = Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(false);
    EXPECT_EQ(p.odeslat, QStringLiteral("Odeslat"));
    EXPECT_EQ(p.vytisknout, QStringLiteral("Vytisknout"));
    EXPECT_EQ(p.otevrit_PDF, QStringLiteral("Otevřít PDF (F6)"));
}

TEST(PdfActions, PrintArgumentsAndMessages)
{
    // The printer goes after -d, and "--" ends the options, so a file named "-f.pdf" is read as a
    // file and not as an option.
    EXPECT_EQ(Argumenty_tisku(QStringLiteral("HP LaserJet"), QStringLiteral("-f.pdf")),
              (QStringList{"-d", "HP LaserJet", "--", "-f.pdf"}));
    // With an empty printer no -d is passed at all, and a path containing a space stays one
    // argument.
    EXPECT_EQ(Argumenty_tisku(QString(), QStringLiteral("/a b.pdf")), (QStringList{"--", "/a b.pdf"}));
    // The count picks the wording: 1 gives the singular message and 3 the plural.
    EXPECT_EQ(Zprava_o_tisku(1, QStringLiteral("HP")), QStringLiteral("Tiskový úkol byl odeslán na tiskárnu HP."));
    EXPECT_EQ(Zprava_o_tisku(3, QStringLiteral("HP")), QStringLiteral("Tiskové úkoly byly odeslány na tiskárnu HP."));
    Nastaveni_tisku t;
    t.program = QStringLiteral("/x/lp");
    // A program set in the print settings is used as given; with empty settings the environment
    // variable is used, and with neither set the result is plain "lp".
    EXPECT_EQ(Tiskovy_program(t), QStringLiteral("/x/lp"));
    qputenv(kPromenna_tiskoveho_programu, "/y/lp");
    EXPECT_EQ(Tiskovy_program({}), QStringLiteral("/y/lp"));
    // Unset again so later tests resolve the print program only from their own settings.
    qunsetenv(kPromenna_tiskoveho_programu);
    EXPECT_EQ(Tiskovy_program({}), QStringLiteral("lp"));
}

TEST_F(PdfActionsOnCompany, ShowingAnOutgoingDocumentRebuildsAMissingPdf)
{
    const Tfaktura& f = outgoing();
    const QString path = Cesta_PDF_dokladu(c->slozka_firmy(), Tsmer::odchozi, f.cislo);
    // Removing the stored PDF forces Zobrazit_PDF to build it before opening.
    QFile::remove(path);
    Recorded_opening open;
    const Result<bool> shown = Zobrazit_PDF(*pdf, nastaveni, f, false, open);
    ASSERT_TRUE(shown.ok()) << shown.error().toStdString();
    EXPECT_TRUE(shown.value());
    ASSERT_EQ(open.urls.size(), 1);
    EXPECT_TRUE(open.urls[0].isLocalFile());
    // The opener is given a local-file URL of the absolute stored path, not a relative one.
    EXPECT_EQ(open.urls[0].toLocalFile(), QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(readAll(path).startsWith("%PDF"));

    // An existing file is opened as it is unless a rebuild is asked for.
    writeFile(path, "%PDF-old");
    ASSERT_TRUE(Zobrazit_PDF(*pdf, nastaveni, f, false, open).ok());
    EXPECT_EQ(readAll(path), QByteArray("%PDF-old"));
    ASSERT_TRUE(Zobrazit_PDF(*pdf, nastaveni, f, true, open).ok());
    EXPECT_NE(readAll(path), QByteArray("%PDF-old"));
    // Three calls were made and each opened the file once, whether it was rebuilt or not.
    EXPECT_EQ(open.urls.size(), 3);
}

TEST_F(PdfActionsOnCompany, ShowingAnIncomingDocumentWithoutPdfDoesNothing)
{
    Recorded_opening open;
    // An incoming document has no PDF to build, so with no attached file the result is ok with
    // false and nothing is opened.
    const Result<bool> shown = Zobrazit_PDF(*pdf, nastaveni, incoming(), false, open);
    ASSERT_TRUE(shown.ok());
    EXPECT_FALSE(shown.value());
    EXPECT_TRUE(open.urls.isEmpty());

    open.answer = false; // the desktop has no viewer
    writeFile(Cesta_PDF_dokladu(c->slozka_firmy(), Tsmer::prichozi, incoming().cislo), "%PDF-1.4");
    const Result<bool> failed = Zobrazit_PDF(*pdf, nastaveni, incoming(), false, open);
    // With a file present but the opener answering false, the result is an error rather than ok
    // with false.
    EXPECT_FALSE(failed.ok());
}

TEST_F(PdfActionsOnCompany, PrintingSendsOneJobPerDocumentWithTheFileAsOneArgument)
{
    Stand_in lp;
    Nastaveni_tisku t;
    t.program = lp.script;
    nastaveni.tiskarna = QStringLiteral("Kancelář 2");
    std::vector<const Tfaktura*> three = documents(Tsmer::odchozi);
    // Keeps the first three outgoing documents; the fixture company is expected to have at least
    // three.
    three.resize(3);
    const Vysledek_tisku v = Vytisknout_fakturu(*pdf, nastaveni, three, c->uzivatel, t);
    EXPECT_EQ(v.odeslano, 3);
    EXPECT_TRUE(v.chyby.isEmpty());
    const QList<QStringList> runs = lp.runs();
    ASSERT_EQ(runs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString file =
            QFileInfo(Cesta_PDF_dokladu(c->slozka_firmy(), Tsmer::odchozi, three[i]->cislo)).absoluteFilePath();
        // One run per document, each with exactly these four arguments; the printer name with a
        // space and non-ASCII letters stays a single argument.
        EXPECT_EQ(runs[i], (QStringList{"-d", "Kancelář 2", "--", file}));
        // The PDFs did not exist beforehand, so printing built each one before sending it.
        EXPECT_TRUE(readAll(file).startsWith("%PDF")); // built for printing
    }
    ASSERT_FALSE(c->uzivatel.zpravy.empty());
    EXPECT_EQ(c->uzivatel.zpravy.back().nazev_okna, QStringLiteral("Tisk faktury"));
    EXPECT_EQ(c->uzivatel.zpravy.back().text_zpravy,
              QStringLiteral("Tiskové úkoly byly odeslány na tiskárnu Kancelář 2."));
}

TEST_F(PdfActionsOnCompany, PrintingWithoutAPrinterIsRefusedAndMissingFilesAreSkipped)
{
    Stand_in lp;
    Nastaveni_tisku t;
    t.program = lp.script;
    // With no printer set, the print is refused before the program runs and the user gets one
    // message.
    nastaveni.tiskarna.clear();
    const Vysledek_tisku bez = Vytisknout_fakturu(*pdf, nastaveni, {&outgoing()}, c->uzivatel, t);
    EXPECT_EQ(bez.odeslano, 0);
    EXPECT_TRUE(lp.runs().isEmpty());
    ASSERT_FALSE(c->uzivatel.zpravy.empty());
    EXPECT_EQ(c->uzivatel.zpravy.back().nazev_okna, QStringLiteral("Tisk faktury"));
    EXPECT_EQ(c->uzivatel.zpravy.back().text_zpravy, QStringLiteral("Není nastavena tiskárna."));

    // An incoming document without a PDF is skipped silently.
    nastaveni.tiskarna = QStringLiteral("HP");
    // The incoming document has no PDF and is skipped without a message of its own, so only the
    // outgoing one is counted and the singular message is shown.
    const Vysledek_tisku v = Vytisknout_fakturu(*pdf, nastaveni, {&incoming(), &outgoing()}, c->uzivatel, t);
    EXPECT_EQ(v.odeslano, 1);
    ASSERT_EQ(lp.runs().size(), 1);
    EXPECT_EQ(c->uzivatel.zpravy.back().text_zpravy, QStringLiteral("Tiskový úkol byl odeslán na tiskárnu HP."));
}

TEST_F(PdfActionsOnCompany, AHostileFileNameReachesThePrintProgramAsOneLiteralArgument)
{
    // The company folder under a name full of what a shell would act on.
    QTemporaryDir root;
    // The folder name holds command substitutions, backticks, quotes, a semicolon and spaces; if
    // any shell read the path, files named PWNED or PWNED2 would appear.
    const QString hostile = root.filePath(QStringLiteral("-rf $(touch PWNED) `touch PWNED2` 'q' \"d\"; a b"));
    const QString folder = hostile + QStringLiteral("/firma/");
    // A copy of the PDF context pointed at the odd folder, so the fixture's own context is left
    // unchanged.
    Kontext_PDF k = *pdf;
    k.slozka_firmy = folder;
    const QString file = Cesta_PDF_dokladu(folder, Tsmer::prichozi, incoming().cislo);
    writeFile(file, "%PDF-1.4 received");

    Stand_in lp;
    Nastaveni_tisku t;
    t.program = lp.script;
    // A printer name that begins with a dash must still arrive only as the value of -d.
    nastaveni.tiskarna = QStringLiteral("-o evil");
    const Vysledek_tisku v = Vytisknout_fakturu(k, nastaveni, {&incoming()}, c->uzivatel, t);
    EXPECT_EQ(v.odeslano, 1);
    ASSERT_EQ(lp.runs().size(), 1);
    EXPECT_EQ(lp.runs()[0], (QStringList{"-d", "-o evil", "--", QFileInfo(file).absoluteFilePath()}));
    // Both the current directory and the temporary root are checked for files a shell would have
    // created.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("PWNED")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("PWNED"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("PWNED2")));
}

TEST_F(PdfActionsOnCompany, AFailedJobIsReportedInCzechAndNotCounted)
{
    Stand_in lp(1);
    Nastaveni_tisku t;
    t.program = lp.script;
    nastaveni.tiskarna = QStringLiteral("Neexistuje");
    const Vysledek_tisku v = Vytisknout_fakturu(*pdf, nastaveni, {&outgoing()}, c->uzivatel, t);
    EXPECT_EQ(v.odeslano, 0);
    ASSERT_EQ(v.chyby.size(), 1);
    // The error text combines the document number with what the program wrote on stderr.
    EXPECT_EQ(v.chyby[0], QStringLiteral("Fakturu číslo %1 se nepodařilo vytisknout: lp: The printer or class does "
                                         "not exist.")
                              .arg(outgoing().cislo));
    // Exactly one message is shown, and it is of kind chyba.
    ASSERT_EQ(c->uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(c->uzivatel.zpravy[0].typ, Druh_zpravy::chyba);
    EXPECT_EQ(c->uzivatel.zpravy[0].nazev_okna, QStringLiteral("Tisk faktury"));
}

TEST_F(PdfActionsOnCompany, AMissingPrintProgramIsReportedOnce)
{
    Nastaveni_tisku t;
    t.program = QStringLiteral("/nonexistent/lp");
    nastaveni.tiskarna = QStringLiteral("HP");
    // All outgoing documents are sent, yet a program that cannot start yields a single error
    // rather than one per document.
    const Vysledek_tisku v = Vytisknout_fakturu(*pdf, nastaveni, documents(Tsmer::odchozi), c->uzivatel, t);
    EXPECT_EQ(v.odeslano, 0);
    ASSERT_EQ(v.chyby.size(), 1);
    EXPECT_TRUE(v.chyby[0].contains(QStringLiteral("se nepodařilo spustit"))) << v.chyby[0].toStdString();
}

namespace {

// A CUPS scheduler of the test's own: its configuration, spool and socket
// in a temporary folder, and one queue whose device keeps every job it is
// sent as a file (written aside, then renamed, so that a job is seen only
// whole). The program's `lp` reaches it through CUPS_SERVER.
struct Own_spooler {
    QTemporaryDir dir;
    QProcess cupsd;
    QString skip; // why the machine cannot run one
    // The earlier CUPS_SERVER value, restored by the destructor; a null value means the variable
    // is unset there.
    QByteArray puvodni_server;

    Own_spooler()
    {
        // Only /usr/sbin is searched for the scheduler and lpadmin, while lp is looked up on the
        // usual PATH.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        const QString lpadmin =
            QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        if (daemon.isEmpty() || lpadmin.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty()
            || !QFileInfo(QStringLiteral("/usr/lib/cups")).isDir()) {
            skip = QStringLiteral("no CUPS scheduler (cupsd, lpadmin, lp) on this machine");
            return;
        }
        const QString t = dir.path();
        // Sets the temporary folder to 0755, so processes started by the scheduler can enter it
        // and read from it.
        QFile::setPermissions(t, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // These folders match the paths named in the two configuration files below, plus `out` for
        // finished jobs and bin/backend for the device program.
        for (const char* d : {"etc", "spool", "cache", "state", "tmp", "log", "out", "bin/backend"})
            QDir().mkpath(t + u'/' + QLatin1String(d));
        // The system's filters and helpers, and our backend beside them.
        for (const QFileInfo& i :
             QDir(QStringLiteral("/usr/lib/cups")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (i.fileName() != QLatin1String("backend"))
                QFile::link(i.absoluteFilePath(), t + QStringLiteral("/bin/") + i.fileName());
        const QString backend = t + QStringLiteral("/bin/backend/zelvarinka");
        // Called with no arguments, the backend lists itself as a device; otherwise it reads the
        // job file from argument 6, or from stdin if that is empty, writes it to .job-<id>, and
        // then renames it to job-<id>.
        writeFile(backend, "#!/bin/sh\n"
                           "if [ $# -eq 0 ]; then echo 'direct zelvarinka \"Unknown\" \"File\"'; exit 0; fi\n"
                           "out='"
                               + t.toUtf8()
                               + "/out'\n"
                                 "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out/.job-$1\"\n"
                                 "mv \"$out/.job-$1\" \"$out/job-$1\"\n");
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The scheduler listens only on a socket inside the temporary folder, without
        // authentication, and allows every request.
        writeFile(t + QStringLiteral("/cupsd.conf"),
                  "Listen " + t.toUtf8()
                      + "/cups.sock\nLogLevel warn\nDefaultAuthType None\nWebInterface No\n"
                        "Browsing No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // Every folder the scheduler writes to or runs programs from lies under the temporary
        // folder.
        writeFile(t + QStringLiteral("/cups-files.conf"),
                  "ServerRoot " + t.toUtf8() + "/etc\nRequestRoot " + t.toUtf8() + "/spool\nCacheDir " + t.toUtf8()
                      + "/cache\nStateDir " + t.toUtf8() + "/state\nTempDir " + t.toUtf8() + "/tmp\nErrorLog "
                      + t.toUtf8() + "/log/error_log\nAccessLog " + t.toUtf8() + "/log/access_log\nPageLog "
                      + t.toUtf8() + "/log/page_log\nServerBin " + t.toUtf8() + "/bin\n");
        puvodni_server = qgetenv("CUPS_SERVER");
        // Set before the scheduler starts, so lpstat, lpadmin and the program's own lp all reach
        // this scheduler instead of the machine's.
        qputenv("CUPS_SERVER", (t + QStringLiteral("/cups.sock")).toUtf8());
        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground as the QProcess child, so the destructor can stop it;
        // -c and -s select the two files written above.
        cupsd.start(daemon, {QStringLiteral("-f"), QStringLiteral("-c"), t + QStringLiteral("/cupsd.conf"),
                             QStringLiteral("-s"), t + QStringLiteral("/cups-files.conf")});
        if (!cupsd.waitForStarted(5000)) {
            skip = QStringLiteral("cupsd did not start");
            return;
        }
        bool bezi = false;
        // Polls lpstat -r up to 50 times, with a 100 ms pause after each failure, until the
        // scheduler says it is running.
        for (int i = 0; i < 50 && !bezi; ++i) {
            QProcess q;
            q.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
            bezi = q.waitForFinished(2000) && q.readAllStandardOutput().contains("is running");
            if (!bezi)
                QThread::msleep(100);
        }
        if (!bezi) {
            // Output channels are merged, so readAll returns the scheduler's own complaint.
            skip = QStringLiteral("this machine does not let a scheduler of our own run: ")
                   + QString::fromUtf8(cupsd.readAll());
            return;
        }
        QProcess a;
        // -E enables the queue so it accepts jobs, the device URI's scheme matches the backend
        // name, and the raw model passes the file on unchanged.
        a.start(lpadmin,
                {QStringLiteral("-p"), QStringLiteral("zelvarinka-kancelar"), QStringLiteral("-E"),
                 QStringLiteral("-v"), QStringLiteral("zelvarinka:/out"), QStringLiteral("-m"), QStringLiteral("raw")});
        if (!a.waitForFinished(10000) || a.exitCode() != 0)
            skip = QStringLiteral("the queue could not be made: ") + QString::fromUtf8(a.readAllStandardError());
    }
    ~Own_spooler()
    {
        // Asks cupsd to stop, and kills it only if it has not exited within 5 s.
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(5000))
                cupsd.kill();
            cupsd.waitForFinished(2000);
        }
        if (puvodni_server.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", puvodni_server);
    }
    // What the queue was sent, once `pocet` jobs are through (or the time is up).
    QList<QByteArray> Uloha(int pocet, int limit_ms = 10000) const
    {
        QList<QByteArray> ulohy;
        for (int i = 0; i < limit_ms / 100 && ulohy.size() < pocet; ++i) {
            ulohy.clear();
            const QDir out(dir.path() + QStringLiteral("/out"));
            for (const QFileInfo& f : out.entryInfoList(QDir::Files, QDir::Name))
                ulohy << readAll(f.absoluteFilePath());
            if (ulohy.size() < pocet)
                QThread::msleep(100);
        }
        return ulohy;
    }
};

} // namespace

TEST_F(PdfActionsOnCompany, PrintingReachesAQueueOfARealSpooler)
{
    Own_spooler cups;
    if (!cups.skip.isEmpty())
        GTEST_SKIP() << cups.skip.toStdString();
    nastaveni.tiskarna = QStringLiteral("zelvarinka-kancelar");
    // Called without print settings, so the program chooses its own print program, which reaches
    // this scheduler through CUPS_SERVER.
    const Vysledek_tisku v = Vytisknout_fakturu(*pdf, nastaveni, {&outgoing()}, c->uzivatel);
    EXPECT_EQ(v.odeslano, 1) << v.chyby.join(u'\n').toStdString();
    // The queue was sent the document's PDF as it is stored.
    const QList<QByteArray> ulohy = cups.Uloha(1);
    ASSERT_EQ(ulohy.size(), 1);
    const QByteArray ulozeny = readAll(Cesta_PDF_dokladu(c->slozka_firmy(), Tsmer::odchozi, outgoing().cislo));
    EXPECT_TRUE(ulozeny.startsWith("%PDF"));
    // Through the raw queue, the job's bytes must equal the stored PDF exactly.
    EXPECT_EQ(ulohy[0], ulozeny);
    EXPECT_EQ(c->uzivatel.zpravy.back().text_zpravy,
              QStringLiteral("Tiskový úkol byl odeslán na tiskárnu zelvarinka-kancelar."));

    // A queue the spooler does not have is refused and said so.
    nastaveni.tiskarna = QStringLiteral("zelvarinka-zadna");
    const Vysledek_tisku bad = Vytisknout_fakturu(*pdf, nastaveni, {&outgoing()}, c->uzivatel);
    EXPECT_EQ(bad.odeslano, 0);
    ASSERT_EQ(bad.chyby.size(), 1);
    // Waits only 1 s for a second job; still seeing one shows the refused queue was sent nothing.
    EXPECT_EQ(cups.Uloha(2, 1000).size(), 1);
}

TEST_F(PdfActionsOnCompany, AttachingCopiesIntoTheIncomingFolderAndReplaces)
{
    QTemporaryDir src;
    const QString first = src.filePath(QStringLiteral("scan 1.pdf"));
    const QString second = src.filePath(QStringLiteral("scan 2.pdf"));
    writeFile(first, "%PDF-1.4 first");
    writeFile(second, "%PDF-1.4 second");
    Kontext_uloziste ctx = c->app.Uloziste();
    const QString expected = Cesta_pdf_faktury(ctx, Tsmer::prichozi, incoming().cislo);

    // Pripojit_PDF returns the path of the copy, which must be the incoming storage path for this
    // document.
    Result<QString> r = Pripojit_PDF(c->slozka_firmy(), incoming(), first);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    EXPECT_EQ(QFileInfo(r.value()).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    EXPECT_EQ(readAll(expected), QByteArray("%PDF-1.4 first"));
    // A second attach replaces the first copy in place.
    ASSERT_TRUE(Pripojit_PDF(c->slozka_firmy(), incoming(), second).ok());
    EXPECT_EQ(readAll(expected), QByteArray("%PDF-1.4 second"));
    EXPECT_EQ(readAll(second), QByteArray("%PDF-1.4 second")); // the source stays

    // Showing it now opens the attached file.
    Recorded_opening open;
    // Now that a file exists for the incoming document, Zobrazit_PDF reports true.
    ASSERT_TRUE(Zobrazit_PDF(*pdf, nastaveni, incoming(), false, open).value());

    // A missing source fails and leaves the earlier copy untouched.
    EXPECT_FALSE(Pripojit_PDF(c->slozka_firmy(), incoming(), src.filePath(QStringLiteral("missing.pdf"))).ok());
    EXPECT_EQ(readAll(expected), QByteArray("%PDF-1.4 second"));
    // Attaching to an outgoing document is refused.
    EXPECT_FALSE(Pripojit_PDF(c->slozka_firmy(), outgoing(), second).ok());
}

TEST_F(PdfActionsOnCompany, AutomaticCopyGoesToTheChosenFolderOnceAndNeverOverwrites)
{
    const Tfaktura& f = outgoing();
    nastaveni.ukladat_automaticky_PDF = true;
    nastaveni.umisteni_PDF = chosen.path();
    // The copy is named faktura_<number>.pdf directly inside the chosen folder.
    const QString copy = QDir(chosen.path()).filePath(QStringLiteral("faktura_") + f.cislo + QStringLiteral(".pdf"));

    ASSERT_TRUE(Vytvorit_PDF_a_kopii(*pdf, nastaveni, f.cislo, true, false).ok());
    const QByteArray built = readAll(Cesta_PDF_dokladu(c->slozka_firmy(), Tsmer::odchozi, f.cislo));
    ASSERT_TRUE(built.startsWith("%PDF"));
    EXPECT_EQ(readAll(copy), built);
    // The copy must be readable by others.
    EXPECT_TRUE(QFileInfo(copy).permissions() & QFileDevice::ReadOther);

    // A rebuilt PDF keeps the older copy.
    writeFile(copy, "%PDF-older copy");
    // With a copy already in place, the result is existuje and nothing is written.
    EXPECT_EQ(Zkopirovat_PDF_do_zvoleneho_umisteni(nastaveni, c->slozka_firmy(), f.cislo), Kopie_PDF::existuje);
    ASSERT_TRUE(Vytvorit_PDF_a_kopii(*pdf, nastaveni, f.cislo, true, false).ok());
    EXPECT_EQ(readAll(copy), QByteArray("%PDF-older copy"));
    // No temporary files are left behind.
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    QFile::remove(copy);
    nastaveni.ukladat_automaticky_PDF = false;
    EXPECT_EQ(Zkopirovat_PDF_do_zvoleneho_umisteni(nastaveni, c->slozka_firmy(), f.cislo), Kopie_PDF::vypnuto);
    nastaveni.ukladat_automaticky_PDF = true;
    nastaveni.umisteni_PDF = chosen.filePath(QStringLiteral("gone"));
    // A chosen folder that does not exist also gives vypnuto, not chyba.
    EXPECT_EQ(Zkopirovat_PDF_do_zvoleneho_umisteni(nastaveni, c->slozka_firmy(), f.cislo), Kopie_PDF::vypnuto);
    nastaveni.umisteni_PDF = chosen.path();
    // A number with no stored PDF gives chyba, and no copy appears.
    EXPECT_EQ(Zkopirovat_PDF_do_zvoleneho_umisteni(nastaveni, c->slozka_firmy(), QStringLiteral("none")),
              Kopie_PDF::chyba);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(PdfActionsOnCompany, AutomaticCopyOfAHostileNumberStaysInTheFolder)
{
    nastaveni.ukladat_automaticky_PDF = true;
    nastaveni.umisteni_PDF = chosen.filePath(QStringLiteral("out"));
    QDir().mkpath(nastaveni.umisteni_PDF);
    // The number walks up two folders; the copy must still land inside the chosen folder.
    const QString cislo = QStringLiteral("../../escaped");
    writeFile(Cesta_PDF_dokladu(c->slozka_firmy(), Tsmer::odchozi, cislo), "%PDF-1.4");
    EXPECT_EQ(Zkopirovat_PDF_do_zvoleneho_umisteni(nastaveni, c->slozka_firmy(), cislo), Kopie_PDF::zkopirovano);
    // Exactly one file was written into the chosen folder, and none into its parent.
    EXPECT_EQ(QDir(nastaveni.umisteni_PDF).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(chosen.filePath(QStringLiteral("escaped.pdf"))));
}
