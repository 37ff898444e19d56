/*
 * Runs the server's command line. The configuration path comes from --config, the environment or a
 * default. Release keygen and sign run before any configuration is read; every other command loads
 * the configuration, sets the log level, builds the clock and opens the database. Restore runs
 * against whatever schema is present. The other commands first migrate, or check that the schema
 * version matches this build. Serving installs signal handlers that stop the web service through a
 * global pointer. The remaining commands build account, file or rate objects on the same database
 * and clock.
 */
#include "server/commands.h"

#include "core/system_info.h"
#include "server/accounts.h"
#include "server/backup.h"
#include "server/clock.h"
#include "server/config.h"
#include "server/database.h"
#include "server/files.h"
#include "server/log.h"
#include "server/rates.h"
#include "server/schema.h"
#include "server/web_service.h"
#include "sync/release_signature.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <malloc.h>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zel {

namespace {

const char* const kUsage = R"(usage: zelvarinka-server [--config FILE] COMMAND ...

  serve                                   serve the web service
  migrate                                 bring the database to this version's schema
  account add EMAIL [--hash]              add an account; the password (or with --hash
                                          its SHA-512 in hex) is read from the standard input
  account passwd EMAIL [--hash]           set a new password
  account remove EMAIL                    remove an account
  account grant EMAIL COMPANY [--name N]  let the account synchronize the company
                                          (country code and IČ, e.g. CZ12345678)
  account revoke EMAIL COMPANY            take the right away
  account list                            the accounts and their companies
  files publish FOLDER [PATH...]          publish the required files from a program folder
  files list
  release keygen --secret-key F --public-key F   make the signing keys (offline)
  release sign --secret-key F --version N FILE   write FILE.sig (offline)
  release publish --version N FILE [SIGNATURE]   publish a signed release
  release list
  rates fetch                             fetch the missing exchange rates now
  backup FILE                             write a backup (also while serving)
  restore FILE [--replace]                restore a backup

The configuration is /etc/zelvarinka-server/server.conf unless --config or
ZELVARINKA_SERVER_CONFIG names another.
)";

// Exit code 2 marks a usage error and 1 a failed operation, so a script can tell a mistyped
// command from one that ran and failed.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Prefixes the program name and returns 1, so a caller can end with "return failed(...)" in one
// statement.
int failed(const QString& message)
{
    std::fprintf(stderr, "zelvarinka-server: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Status messages go to standard error, which leaves standard output for the tab-separated lists
// alone.
void say(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// A line from the standard input; without echo when it is a terminal.
QString readSecret(const char* prompt)
{
    // When standard input is a pipe or a file, no prompt is printed and echo is left untouched, so
    // a password can be piped in from a script.
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        std::fprintf(stderr, "%s", prompt);
        // The old terminal attributes are saved here and restored after the read; without that
        // restore the user's terminal would keep echo switched off after the program exits.
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    // At end of input the line stays empty, which the length check below then rejects.
    std::getline(std::cin, line);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    return QString::fromStdString(line);
}

// The hash the program sends for the password read from the standard input.
Result<QString> readPasswordHash(bool hash)
{
    if (hash) {
        // Trimmed and lower-cased first, so a pasted hash with a trailing newline or upper-case
        // hex digits is stored in one form.
        const QString h = readSecret("SHA-512 of the password: ").trimmed().toLower();
        if (!Je_hash_hesla(h))
            return fail(QStringLiteral("expected 128 hex digits"));
        return h;
    }
    const QString heslo = readSecret("Password: ");
    // The confirmation is asked only on a terminal, because piped input supplies a single line;
    // the length check counts QString characters, so "abc12" (5) fails and "abc123" (6) passes.
    if (isatty(STDIN_FILENO) && readSecret("Again: ") != heslo)
        return fail(QStringLiteral("the passwords differ"));
    // The program keeps a password only when it is longer than 5 characters.
    if (heslo.size() < 6)
        return fail(QStringLiteral("a password has at least 6 characters"));
    // Both branches yield the hash string that the caller hands to Pridat or Zmenit_heslo.
    return Hash_hesla(heslo);
}

// Removes the option and its value from args, so later size checks count only positional
// arguments: {"grant","a@b","CZ1","--name","X"} becomes {"grant","a@b","CZ1"}. When the name is
// missing or is the last element, args is left as it is and an empty string is returned.
QString option(QStringList& args, const QString& name)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return QString();
    const QString v = args[i + 1];
    args.remove(i, 2);
    return v;
}

bool flag(QStringList& args, const QString& name)
{
    // removeAll drops every occurrence, so a repeated flag still counts as one.
    return args.removeAll(name) > 0;
}

Result<QByteArray> readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return f.readAll();
}

Result<void> writeFile(const QString& path, const QByteArray& data, bool secret)
{
    // Existing files are refused, so running keygen twice cannot overwrite a key pair.
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists already").arg(path));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves
    // nothing at the path.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
    // The permissions are set on the temporary file before the data is written, so the secret key
    // is never readable by others at the target path.
    if (secret)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(data);
    if (!f.commit())
        return fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return {};
}

// Commands that need neither the configuration nor the database.
int releaseOffline(QStringList args)
{
    // The caller passes args only when args[0] is "keygen" or "sign", so removeFirst has an
    // element to drop, and everything past the keygen branch is sign.
    const QString what = args.value(0);
    args.removeFirst();
    if (what == QLatin1String("keygen")) {
        const QString secret = option(args, QStringLiteral("--secret-key"));
        const QString pub = option(args, QStringLiteral("--public-key"));
        // Any argument left after both options are taken out is a usage error.
        if (secret.isEmpty() || pub.isEmpty() || !args.isEmpty())
            return usage();
        const Klice_vydani k = Vytvorit_klice_vydani();
        if (const Result<void> r = writeFile(secret, Text_tajneho_klice(k.tajny), true); !r)
            return failed(r.error());
        if (const Result<void> r = writeFile(pub, Text_verejneho_klice(k.verejny), false); !r)
            return failed(r.error());
        say(QStringLiteral("key %1: keep %2 offline, give %3 to the server and the program")
                .arg(Id_klice(k.verejny), secret, pub));
        return 0;
    }
    // sign
    const QString secret = option(args, QStringLiteral("--secret-key"));
    bool ok = false;
    const qint64 verze = option(args, QStringLiteral("--version")).toLongLong(&ok);
    // An optional output path; when it is empty, FILE.sig is used below.
    QString out = option(args, QStringLiteral("-o"));
    // The version must parse and be positive, and exactly one positional argument must remain:
    // "sign --secret-key k --version 7 app.tar" leaves {"app.tar"}.
    if (secret.isEmpty() || !ok || verze <= 0 || args.size() != 1)
        return usage();
    const Result<QByteArray> text = readFile(secret);
    if (!text)
        return failed(text.error());
    const Result<QByteArray> klic = Precist_tajny_klic(*text);
    if (!klic)
        return failed(klic.error());
    qint64 velikost = 0;
    // Hash_souboru also fills velikost, so the version, the size and the hash all go into the
    // signature below.
    const Result<QByteArray> sha = Hash_souboru(args[0], &velikost);
    if (!sha)
        return failed(sha.error());
    if (out.isEmpty())
        out = args[0] + QStringLiteral(".sig");
    // Unlike the key files, an existing signature file is replaced here.
    QSaveFile f(out);
    if (!f.open(QIODevice::WriteOnly))
        return failed(f.errorString());
    f.write(Podepsat_vydani(verze, velikost, *sha, *klic));
    if (!f.commit())
        return failed(f.errorString());
    say(QStringLiteral("signed version %1 (%2 bytes) into %3").arg(verze).arg(velikost).arg(out));
    return 0;
}

// Non-null only while Obsluhovat runs. It is atomic because the signal handler reads it
// asynchronously from the main flow.
std::atomic<Webova_sluzba*> gServed{nullptr};

extern "C" void onSignal(int)
{
    // When no service is running, the signal is simply ignored.
    if (Webova_sluzba* s = gServed.load())
        s->Zastavit();
}

} // namespace

int Prikaz_serveru(const QStringList& argumenty)
{
    // A copy, because option, flag and takeFirst remove entries as they consume them.
    QStringList args = argumenty;
    // The --config option is searched anywhere in the list and removed before the command is
    // taken, so "backup f --config c" works too.
    QString configPath = option(args, QStringLiteral("--config"));
    if (configPath.isEmpty())
        configPath =
            qEnvironmentVariable("ZELVARINKA_SERVER_CONFIG", QStringLiteral("/etc/zelvarinka-server/server.conf"));
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("help"))
        return usage();
    const QString command = args.takeFirst();
    // Only keygen and sign skip the configuration, so they run on a signing machine that has no
    // server configuration; "release publish" and "release list" fall through to the database.
    if (command == QLatin1String("release")
        && (args.value(0) == QLatin1String("keygen") || args.value(0) == QLatin1String("sign")))
        return releaseOffline(args);

    const Result<Konfigurace> k = Nacist_konfiguraci(configPath);
    if (!k)
        return failed(k.error());
    // Any other value, which after validation can only be "info", leaves the logger at its default
    // level.
    if (k->uroven_logu == QLatin1String("debug"))
        Nastavit_uroven_logu(Uroven_logu::ladeni);
    else if (k->uroven_logu == QLatin1String("warning"))
        Nastavit_uroven_logu(Uroven_logu::varovani);
    else if (k->uroven_logu == QLatin1String("error"))
        Nastavit_uroven_logu(Uroven_logu::chyba);
    // The zone string was already checked by server.time_zone, or it is the default.
    Hodiny hodiny{QTimeZone(k->casove_pasmo.toUtf8())};
    Result<std::unique_ptr<Databaze>> dbr = Databaze::Otevrit(k->databaze);
    if (!dbr)
        return failed(dbr.error());
    Databaze& db = **dbr;

    // Restore comes before the schema check, because the target may be empty or on another schema
    // version; Obnovit works on the database directly.
    if (command == QLatin1String("restore")) {
        const bool replace = flag(args, QStringLiteral("--replace"));
        if (args.size() != 1)
            return usage();
        const Result<qint64> n = Obnovit(db, args[0], replace);
        if (!n)
            return failed(n.error());
        say(QStringLiteral("restored %1 rows from %2").arg(*n).arg(args[0]));
        return 0;
    }

    // Every other command works on the current schema.
    {
        // The connection lives only inside this block, so it is destroyed before the command
        // itself runs.
        Result<std::unique_ptr<Spojeni>> s = db.Nove_spojeni();
        if (!s)
            return failed(s.error());
        // serve migrates only when migrate_on_start is set (the default); otherwise it falls to
        // the version check in the else branch.
        if (command == QLatin1String("migrate") || (command == QLatin1String("serve") && k->migrovat_pri_startu)) {
            const Result<int> m = Migrovat(**s);
            if (!m)
                return failed(m.error());
            // The message uses the version Migrovat returned: m = 3 with schema 5 prints "from 3
            // to 5", and equal versions print nothing.
            if (*m != Verze_schematu())
                say(QStringLiteral("database migrated from schema %1 to %2").arg(*m).arg(Verze_schematu()));
            if (command == QLatin1String("migrate"))
                return 0;
        } else {
            // A mismatch stops the command: a database on schema 4 under a server on 5 exits with
            // 1 and asks for migrate.
            const Result<int> v = Zjistit_verzi_schematu(**s);
            if (!v)
                return failed(v.error());
            if (*v != Verze_schematu())
                return failed(QStringLiteral("the database has schema %1, this server %2: run migrate")
                                  .arg(*v)
                                  .arg(Verze_schematu()));
        }
    }

    if (command == QLatin1String("serve")) {
        if (!args.isEmpty())
            return usage();
        // Few allocator arenas: a server thread's freed request memory is
        // reused by the others instead of each thread keeping its own.
        mallopt(M_ARENA_MAX, 4);
        // Blocks of a megabyte and more (request bodies, the password
        // hash's working memory) are mapped and unmapped on their own; left
        // to itself the allocator raises this bound after the first such
        // block is freed and keeps every later one in its heaps.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        // Pripravit may fail before any signal handler is installed, so a startup error exits with
        // 1 and leaves no handler behind.
        Webova_sluzba sluzba(*k, db, hodiny);
        const Result<int> port = sluzba.Pripravit();
        if (!port)
            return failed(port.error());
        // The pointer is published before the handlers are installed, so a signal that arrives
        // right after installation finds the service.
        gServed = &sluzba;
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
        // With SIGPIPE ignored, a write to a client that has already disconnected returns an error
        // instead of terminating the process.
        std::signal(SIGPIPE, SIG_IGN);
        sluzba.Spustit_kurzy();
        // Obsluhovat returns after Zastavit has been called from the signal handler.
        sluzba.Obsluhovat();
        // Cleared before sluzba leaves scope, so a late signal does not reach a destroyed object.
        gServed = nullptr;
        Zalogovat(Uroven_logu::info, "stopped");
        return 0;
    }

    if (command == QLatin1String("account")) {
        Ucty ucty(db, hodiny, *k);
        const QString what = args.value(0);
        if (what == QLatin1String("list")) {
            const Result<std::vector<Prehled_uctu>> seznam = ucty.Seznam();
            if (!seznam)
                return failed(seznam.error());
            for (const Prehled_uctu& u : *seznam) {
                QStringList firmy;
                for (const QString& f : u.firmy)
                    firmy << f;
                // One tab-separated line per account: email, creation time, and the companies
                // separated by spaces.
                std::printf("%s\t%s\t%s\n", u.email.toUtf8().constData(), u.vytvoren.toUtf8().constData(),
                            firmy.join(u' ').toUtf8().constData());
            }
            return 0;
        }
        // Every subcommand other than list takes EMAIL at args[1], with args[0] holding the
        // subcommand.
        if (args.size() < 2)
            return usage();
        const QString email = args[1];
        if (what == QLatin1String("add") || what == QLatin1String("passwd")) {
            // The flag is removed first, so "add EMAIL --hash" leaves exactly two arguments.
            const bool hash = flag(args, QStringLiteral("--hash"));
            if (args.size() != 2)
                return usage();
            const Result<QString> h = readPasswordHash(hash);
            if (!h)
                return failed(h.error());
            const Result<void> r = what == QLatin1String("add") ? ucty.Pridat(email, *h) : ucty.Zmenit_heslo(email, *h);
            if (!r)
                return failed(r.error());
            say(what == QLatin1String("add") ? QStringLiteral("account %1 added").arg(email.toLower())
                                             : QStringLiteral("password of %1 changed").arg(email.toLower()));
            return 0;
        }
        // remove and revoke need an exact argument count; any other count falls through to usage.
        if (what == QLatin1String("remove") && args.size() == 2) {
            if (const Result<void> r = ucty.Smazat(email); !r)
                return failed(r.error());
            return 0;
        }
        if (what == QLatin1String("grant")) {
            // --name is optional, and an empty name is passed when it is absent.
            const QString nazev = option(args, QStringLiteral("--name"));
            if (args.size() != 3)
                return usage();
            if (const Result<void> r = ucty.Udelit(email, args[2], nazev); !r)
                return failed(r.error());
            return 0;
        }
        if (what == QLatin1String("revoke") && args.size() == 3) {
            if (const Result<void> r = ucty.Odebrat_pravo(email, args[2]); !r)
                return failed(r.error());
            return 0;
        }
        return usage();
    }

    if (command == QLatin1String("files")) {
        Soubory soubory(db, hodiny);
        const QString what = args.value(0);
        if (what == QLatin1String("list") && args.size() == 1) {
            const Result<std::vector<Ulozeny_soubor>> v = soubory.Seznam_souboru();
            if (!v)
                return failed(v.error());
            for (const Ulozeny_soubor& u : *v)
                std::printf("%s\t%s\t%lld\t%s\n", u.cesta.toUtf8().constData(), u.datum.toUtf8().constData(),
                            static_cast<long long>(u.velikost), u.sha256.toUtf8().constData());
            return 0;
        }
        if (what != QLatin1String("publish") || args.size() < 2)
            return usage();
        const QDir folder(args[1]);
        if (!folder.exists())
            return failed(QStringLiteral("%1: no such folder").arg(args[1]));
        // Explicit paths are relative to the folder. Without them, every file under the folder is
        // taken recursively and sorted, so /opt/p holding lib/b and bin/a publishes "bin/a" before
        // "lib/b".
        QStringList paths = args.mid(2);
        if (paths.isEmpty()) {
            QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << folder.relativeFilePath(it.next());
            paths.sort();
        }
        for (const QString& p : paths) {
            // The first failure stops the loop; files published before it stay published.
            const Result<Ulozeny_soubor> u = soubory.Zverejnit_soubor(p, folder.filePath(p), QString());
            if (!u)
                return failed(u.error());
            say(QStringLiteral("published %1 (%2 bytes, %3)").arg(u->cesta).arg(u->velikost).arg(u->datum));
        }
        return 0;
    }

    if (command == QLatin1String("release")) {
        Soubory soubory(db, hodiny);
        const QString what = args.value(0);
        if (what == QLatin1String("list") && args.size() == 1) {
            const Result<std::vector<Vydani>> v = soubory.Seznam_vydani();
            if (!v)
                return failed(v.error());
            for (const Vydani& r : *v)
                std::printf("%lld\t%s\t%lld\t%s\n", static_cast<long long>(r.verze), r.zverejneno.toUtf8().constData(),
                            static_cast<long long>(r.soubor.velikost), r.soubor.sha256.toUtf8().constData());
            return 0;
        }
        if (what != QLatin1String("publish"))
            return usage();
        // After the subcommand is dropped, FILE and an optional SIGNATURE remain, along with
        // --version until option takes it out.
        args.removeFirst();
        bool ok = false;
        const qint64 verze = option(args, QStringLiteral("--version")).toLongLong(&ok);
        if (!ok || args.isEmpty() || args.size() > 2)
            return usage();
        // The configured public key is needed to check the signature before the release is stored.
        if (k->verejny_klic_vydani.isEmpty())
            return failed(QStringLiteral("release.public_key is not set in the configuration"));
        const Result<QByteArray> pubText = readFile(k->verejny_klic_vydani);
        if (!pubText)
            return failed(pubText.error());
        const Result<QByteArray> pub = Precist_verejny_klic(*pubText);
        if (!pub)
            return failed(pub.error());
        // By default the signature is read from FILE.sig, the same name that sign writes.
        const Result<QByteArray> sig = readFile(args.value(1, args[0] + QStringLiteral(".sig")));
        if (!sig)
            return failed(sig.error());
        const Result<Vydani> v = soubory.Zverejnit_vydani(verze, args[0], *sig, *pub);
        if (!v)
            return failed(v.error());
        say(QStringLiteral("published version %1 (%2 bytes)").arg(verze).arg(v->soubor.velikost));
        return 0;
    }

    // Matches only the exact list {"fetch"}; extra arguments fall through to usage.
    if (command == QLatin1String("rates") && args == QStringList{QStringLiteral("fetch")}) {
        Kurzy kurzy(db, hodiny, *k);
        const Result<int> n = kurzy.Stahnout_chybejici();
        if (!n)
            return failed(n.error());
        say(QStringLiteral("%1 fixings stored").arg(*n));
        return 0;
    }

    if (command == QLatin1String("backup") && args.size() == 1) {
        const Result<qint64> n = Zalohovat(db, args[0]);
        if (!n)
            return failed(n.error());
        say(QStringLiteral("backed up %1 rows into %2").arg(*n).arg(args[0]));
        return 0;
    }
    // An unknown command reaches this point only after the configuration has loaded and the schema
    // check has passed, and it still exits with 2.
    return usage();
}

} // namespace zel
