// Changes that span several files, made by a real child process that the
// kernel kills at its N-th rename or removal, or whose N-th write fails
// with a full disk, for every N the change has. The folder is then read as
// the next start reads it: nothing is reported, no staged or temporary file
// and no journal is left, and every file holds exactly what it held before
// the change or exactly what the whole change leaves: a partner renamed with
// all its documents or with none, a proforma paid with its one settling
// invoice or unpaid with none, a deleted document gone with its log line or
// there whole. A change refused for a full disk is not there at all, except
// the payment of a proforma whose settling invoice could not be written,
// which the program records alone and tells.

#include "app/payments.h"
#include "app/pdf_copy.h"
#include "core/derived_documents.h"
#include "store/invoice_file.h"
#include "support/company_context.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const Parametry_zaplaceni& payment()
{
    static const Parametry_zaplaceni p{DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0))),
                                       documentFonts()};
    return p;
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

// What the data folder holds, file by file; without PDFs for a payment: a
// settling invoice's PDF is made after the change, from the documents it
// left.
using Snapshot = std::map<QString, QByteArray>;
Snapshot snapshot(const QString& data, bool pdfs)
{
    Snapshot out;
    QDirIterator it(data, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!pdfs && (path.endsWith(QLatin1String(".pdf")) || path.endsWith(QLatin1String("pdf copies.dat"))))
            continue;
        QFile f(path);
        out[QDir(data).relativeFilePath(path)] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return out;
}

QString describe(const Snapshot& got, const Snapshot& want)
{
    QStringList diff;
    for (const auto& [path, bytes] : got)
        if (!want.count(path))
            diff << QStringLiteral("+ ") + path;
        else if (want.at(path) != bytes)
            diff << QStringLiteral("~ ") + path;
    for (const auto& [path, bytes] : want)
        if (!got.count(path))
            diff << QStringLiteral("- ") + path;
    return diff.join(u'\n');
}

// The folder read as the next start reads it.
struct Loaded {
    Skriptovana_interakce user;
    Kontext_aplikace app;
    explicit Loaded(const QString& data)
    {
        app.Nastavit_interakci(user);
        EXPECT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), data).ok());
        app.Nacist_data_programu();
        EXPECT_TRUE(app.Nacist_vychozi_firmu().ok());
    }
    QStringList errors() const
    {
        QStringList out;
        for (const Zprava& z : user.zpravy)
            if (z.typ == Druh_zpravy::chyba)
                out << z.text_zpravy;
        return out;
    }
};

struct ChildRun {
    bool killed = false;
    int exit = -1;
    QString output;
};

ChildRun runChild(const QStringList& strace, const QString& op, const QString& data, const QString& arg)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-f"), QStringLiteral("-qq")};
    args << strace << QStringLiteral(ZELVARINKA_STORE_CHILD) << op << data << arg;
    p.start(QStringLiteral("strace"), args);
    p.waitForFinished(120000);
    ChildRun r;
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exit = p.exitCode();
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

// How many times the uninterrupted change calls each of the system calls.
std::map<QString, int> countCalls(const QString& op, const QString& data, const QString& arg)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("count"));
    runChild({QStringLiteral("-c"), QStringLiteral("-o"), out, QStringLiteral("-e"),
              QStringLiteral("trace=rename,renameat,renameat2,unlink,unlinkat,link,linkat,write,pwrite64,writev")},
             op, data, arg);
    std::map<QString, int> calls;
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return calls;
    static const QRegularExpression line(
        QStringLiteral("^\\s*[\\d.]+\\s+[\\d.]+\\s+\\d+\\s+(\\d+)\\s+(?:\\d+\\s+)?(\\w+)\\s*$"));
    for (const QByteArray& l : f.readAll().split('\n')) {
        const auto m = line.match(QString::fromLatin1(l));
        if (m.hasMatch())
            calls[m.captured(2)] = m.captured(1).toInt();
    }
    return calls;
}

struct Scenario {
    const char* name;
    const char* op;
    QString template_; // the data folder before the change
    QString arg;
    bool pdfs = true;
};

class ChangeCrash : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            return;
        root = new QTemporaryDir;
        // A generated company whose first proforma is unpaid, and the same
        // company after that proforma was paid (with its settling invoice).
        Kontext_s_firmou k{4, {}, 40};
        Registr& r = k.app.registr;
        for (const Tfaktura* f : r.faktury())
            if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::proforma) {
                proforma = f->cislo;
                break;
            }
        ASSERT_FALSE(proforma.isEmpty());
        r.Zmenit_fakturu(Tsmer::odchozi, proforma, [](Tfaktura& f) {
            f.zaplacena = Tstav_zaplaceni();
            f.zaplacena_castka = Money();
            Nastavit_vyuctovaci_fakturu(f, QString());
        });
        ASSERT_TRUE(Ulozit_fakturu_do_souboru(k.app.Uloziste(), Tsmer::odchozi, proforma).ok());
        // The partner with the most documents.
        std::map<const Tpartner*, int> documents;
        for (const Tfaktura* f : r.faktury())
            ++documents[f->partner];
        int most = 0;
        for (const auto& [p, n] : documents)
            if (p && n > most) {
                most = n;
                partner = p->ID;
            }
        // An ordinary invoice with its PDF, to be deleted.
        for (const Tfaktura* f : r.faktury())
            if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna) {
                ordinary = f->cislo;
                break;
            }
        ASSERT_TRUE(
            Vytvorit_PDF_a_kopii(k.app.Kontext_PDF_firmy(documentFonts()), k.app.nastaveni, ordinary, true, false)
                .ok());
        copyTree(k.data, unpaid());
        auto paid =
            Zaplaceni_faktury(k.app, Tsmer::odchozi, proforma, Tstav_zaplaceni::Zaplacena(), Money(), payment());
        ASSERT_TRUE(paid.ok());
        settling = paid->vyuctovani.vytvorena;
        ASSERT_FALSE(settling.isEmpty());
        copyTree(k.data, paidFolder());
    }
    static void TearDownTestSuite()
    {
        delete root;
        root = nullptr;
    }
    void SetUp() override
    {
        if (!root)
            GTEST_SKIP() << "strace is not installed";
    }

    static QString unpaid() { return root->filePath(QStringLiteral("unpaid")); }
    static QString paidFolder() { return root->filePath(QStringLiteral("paid")); }

    // Carries the scenario out whole, then interrupted at every step of each
    // kind of fault, and checks each interrupted folder.
    void sweep(const Scenario& s)
    {
        SCOPED_TRACE(s.name);
        QTemporaryDir work;
        int round = 0;
        auto fresh = [&] {
            const QString data = work.filePath(QString::number(round++)) + u'/';
            copyTree(s.template_, data);
            return data;
        };

        QString data = fresh();
        Snapshot before;
        {
            Loaded l(data);
            EXPECT_TRUE(l.errors().isEmpty()) << l.errors().join(u'\n').toStdString();
            before = snapshot(data, s.pdfs);
        }
        const std::map<QString, int> calls = countCalls(s.op, fresh(), s.arg);
        data = fresh();
        const ChildRun whole = runChild({QStringLiteral("-o"), QStringLiteral("/dev/null")}, s.op, data, s.arg);
        ASSERT_FALSE(whole.killed);
        ASSERT_EQ(whole.exit, 0) << whole.output.toStdString();
        Snapshot after;
        {
            Loaded l(data);
            EXPECT_TRUE(l.errors().isEmpty()) << l.errors().join(u'\n').toStdString();
            after = snapshot(data, s.pdfs);
        }
        ASSERT_FALSE(before == after);

        struct Fault {
            QString syscall;
            QString inject; // what happens at its N-th call
        };
        const Fault faults[] = {
            {QStringLiteral("rename"), QStringLiteral("signal=SIGKILL")},
            {QStringLiteral("unlink"), QStringLiteral("signal=SIGKILL")},
            {QStringLiteral("write"), QStringLiteral("signal=SIGKILL")},
            {QStringLiteral("write"), QStringLiteral("error=ENOSPC")},
        };
        int interrupted = 0;
        for (const Fault& f : faults) {
            const int n_calls = calls.count(f.syscall) ? calls.at(f.syscall) : 0;
            for (int n = 1; n <= n_calls; ++n) {
                const QString where = QStringLiteral("%1 %2 at call %3").arg(f.syscall, f.inject).arg(n);
                SCOPED_TRACE(where.toStdString());
                data = fresh();
                const ChildRun run = runChild({QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                               QStringLiteral("inject=%1:%2:when=%3").arg(f.syscall, f.inject).arg(n)},
                                              s.op, data, s.arg);
                interrupted += run.killed || run.exit != 0;
                Loaded l(data);
                EXPECT_TRUE(l.errors().isEmpty()) << l.errors().join(u'\n').toStdString();
                const Snapshot got = snapshot(data, s.pdfs);
                const bool refused = !run.killed && run.exit != 0;
                // A proforma's payment whose settling invoice could not be
                // made or deleted is recorded alone (and the user told): the
                // proforma file alone changed, naming the settling invoice it
                // named before; the next payment action settles it.
                const QString proformaFile = QStringLiteral("my companies/%1/customer invoices/faktura_%2.xml")
                                                 .arg(Kontext_s_firmou::ID_firmy(), proforma);
                bool alone = false;
                const bool payment =
                    QLatin1String(s.op) == QLatin1String("pay") || QLatin1String(s.op) == QLatin1String("unpay");
                if (refused && payment && got != before) {
                    EXPECT_EQ(describe(got, before), QStringLiteral("~ ") + proformaFile) << run.output.toStdString();
                    const Tfaktura* p = l.app.registr.Najit_fakturu(Tsmer::odchozi, proforma);
                    ASSERT_TRUE(p);
                    EXPECT_EQ(Vyuctovaci_faktura(*p),
                              QLatin1String(s.op) == QLatin1String("pay") ? QString() : settling);
                    EXPECT_TRUE(run.output.contains(QStringLiteral("Vyúčtovací fakturu"))) << run.output.toStdString();
                    alone = true;
                } else if (refused) {
                    // A change the user was told failed is not there.
                    EXPECT_TRUE(got == before) << run.output.toStdString() << describe(got, before).toStdString();
                } else if (got != before && got != after) {
                    ADD_FAILURE() << "neither before nor after; against before:\n"
                                  << describe(got, before).toStdString() << "\nagainst after:\n"
                                  << describe(got, after).toStdString();
                }
                links(l.app.registr, !alone);
                QDir(data).removeRecursively();
            }
        }
        EXPECT_GT(interrupted, 0);
    }

    // The links between documents agree: every settling invoice a proforma
    // names is there, and a proforma paid in full names one.
    static void links(const Registr& r, bool settled)
    {
        for (const Tfaktura* f : r.faktury()) {
            const QString named = Vyuctovaci_faktura(*f);
            if (!named.isEmpty())
                EXPECT_TRUE(r.Najit_fakturu(f->smer, named))
                    << f->cislo.toStdString() << " names " << named.toStdString();
        }
        const Tfaktura* p = r.Najit_fakturu(Tsmer::odchozi, proforma);
        ASSERT_TRUE(p);
        if (settled)
            EXPECT_EQ(p->zaplacena.Text() == Tstav_zaplaceni::Zaplacena().Text(), !Vyuctovaci_faktura(*p).isEmpty());
    }

    static inline QTemporaryDir* root = nullptr;
    static inline QString proforma;
    static inline QString settling;
    static inline QString partner;
    static inline QString ordinary;
};

} // namespace

TEST_F(ChangeCrash, RenamingAPartnerCarriesAllItsDocumentsOrNone)
{
    sweep({"partner rename", "rename", unpaid(), partner});
}

TEST_F(ChangeCrash, PayingAProformaLeavesItWithExactlyOneSettlingInvoiceOrUnpaid)
{
    sweep({"proforma paid", "pay", unpaid(), proforma, false});
}

TEST_F(ChangeCrash, UnpayingAProformaDeletesItsSettlingInvoiceWithTheLinkOrNeither)
{
    sweep({"proforma unpaid", "unpay", paidFolder(), proforma});
}

TEST_F(ChangeCrash, DeletingADocumentTakesItsFilesAndLogsItOrNothing)
{
    sweep({"invoice deleted", "delete", unpaid(), ordinary});
}
