// Entry of zelvarinka-tool: general options, command dispatch, and the rule
// that stdout carries exactly one JSON object or nothing.

#include "tool/tool.h"

#include "store/company_load.h"
#include "store/folders.h"
#include "store/reference_data.h"
#include "store/store_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>
#include <memory>

namespace zel::tool {

// The registry is built and filled only on the first call, from program_folder as it stands then;
// every later call returns that same object without reading the reference data again.
Registr& Context::registr()
{
    if (!m_registr) {
        m_registr = std::make_unique<Registr>();
        Nacist_referencni_data(*m_registr, program_folder);
    }
    return *m_registr;
}

// The folder is resolved once and cached in data_folder, but an empty result is not cached, so the
// next call tries again. A --data value wins over the program's own rule and gets a trailing
// slash, so "/tmp/d" becomes "/tmp/d/" and file names can be appended directly.
QString Context::data()
{
    if (data_folder.isEmpty()) {
        if (!data_override.isEmpty()) {
            data_folder = data_override.endsWith(u'/') ? data_override : data_override + u'/';
        } else if (auto folder = Datova_slozka(program_folder)) {
            data_folder = folder.value();
        }
    }
    return data_folder;
}

Result<QString> Context::existing_data()
{
    const QString folder = data();
    // When nothing was resolved, the message names the --data value instead of the empty folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return fail(QStringLiteral("no data folder %1").arg(folder.isEmpty() ? data_override : folder));
    return folder;
}

// The fixed-answer interaction is installed before the folders are set and the program data
// loaded. Any question asked during loading therefore gets its fixed answer, and its message is
// kept for skipped().
Result<Kontext_aplikace*> Context::open_program()
{
    const auto folder = existing_data();
    if (!folder)
        return fail(folder.error());
    m_app = std::make_unique<Kontext_aplikace>();
    auto answers = std::make_unique<Pevna_odpoved>();
    // The raw pointer is taken before the move, because afterwards the unique_ptr is empty and the
    // object belongs to m_app.
    m_answers = answers.get();
    m_app->Nastavit_interakci(std::move(answers));
    if (auto folders = m_app->Urcit_slozky(program_folder, *folder); !folders)
        return fail(folders.error());
    m_app->Nacist_data_programu();
    return m_app.get();
}

Result<Kontext_aplikace*> Context::open_company(const QString& id)
{
    // The company folder is checked before anything is opened, so an unknown id fails without
    // loading the program data.
    if (!QDir(Slozka_moji_firmy(data(), id)).exists())
        return fail(QStringLiteral("no own company %1 in %2").arg(id, data()));
    auto app = open_program();
    if (!app)
        return app;
    if (auto loaded = (*app)->Nacist_firmu(id); !loaded)
        return fail(loaded.error());
    return app;
}

// Stays empty until open_program has run. Each message becomes "window title: text" with the
// contact sentence removed, and simplified() collapses line breaks and repeated spaces so that
// every message fits on one line.
QStringList Context::skipped() const
{
    QStringList out;
    if (!m_answers)
        return out;
    for (const Zprava& z : m_answers->zpravy()) {
        // The user's message without the closing contact sentence, on one line.
        QString line = z.text_zpravy;
        line.remove(QString::fromUtf8(kKontaktni_veta));
        out << z.nazev_okna + QStringLiteral(": ") + line.simplified();
    }
    return out;
}

} // namespace zel::tool

namespace {

void printError(const QString& message)
{
    std::fprintf(stderr, "zelvarinka-tool: %s\n", message.toUtf8().constData());
}

// Writes the message, the synopsis and every command's usage line to stderr only, so stdout stays
// empty. It always yields the usage exit code (2), even for --help.
int usageError(const std::vector<zel::tool::CommandEntry>& commands, const QString& message)
{
    printError(message);
    std::fprintf(stderr, "usage: zelvarinka-tool [--data DIR] [--program DIR] COMMAND ARGS...\ncommands:\n");
    for (const auto& c : commands)
        std::fprintf(stderr, "  %s\n", c.usage);
    return zel::tool::usage;
}

} // namespace

// Qt's own notes (warnings about the environment and the like) would break
// the rule that stderr carries only the command's error line.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zelvarinka-tool: %s\n", message.toUtf8().constData());
}

int main(int argc, char** argv)
{
    // Installed before the application object exists, so messages from its construction are
    // filtered too.
    qInstallMessageHandler(quietQt);
    // Painting PDFs needs the GUI application (offscreen: the tool never opens
    // a window); every other command runs on the plain core application.
    bool paints = false;
    // Every argument is scanned, not just the command position, so any argument spelled "pdf" also
    // selects the GUI application.
    for (int i = 1; i < argc; ++i)
        paints |= std::strcmp(argv[i], "pdf-samples") == 0 || std::strcmp(argv[i], "pdf") == 0
                  || std::strcmp(argv[i], "receipt-pdf") == 0;
    // The platform must be set before QGuiApplication is constructed, because the plugin is chosen
    // there; a platform the user already set is kept.
    if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    using namespace zel::tool;

    std::vector<CommandEntry> commands;
    add_core_commands(commands);
    add_store_commands(commands);
    add_output_commands(commands);
    add_service_commands(commands);

    Context ctx;
    ctx.program_folder = QCoreApplication::applicationDirPath();
    QStringList args = app.arguments().mid(1);
    // General options are read only before the command: the first word not starting with "--" ends
    // them, and a later option with the same name replaces the earlier value. A --data or
    // --program with no word after it falls through to "unknown option".
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if ((option == QLatin1String("--data") || option == QLatin1String("--program")) && !args.isEmpty()) {
            (option == QLatin1String("--data") ? ctx.data_override : ctx.program_folder) = args.takeFirst();
        } else if (option == QLatin1String("--help")) {
            return usageError(commands, QStringLiteral("help"));
        } else {
            return usageError(commands, QStringLiteral("unknown option %1").arg(option));
        }
    }
    if (args.isEmpty())
        return usageError(commands, QStringLiteral("no command given"));

    // Commands have one or two words ("vs", "company list"): the longest match wins.
    const CommandEntry* chosen = nullptr;
    int words = 0;
    // Names longer than the remaining arguments, or not longer than the best match so far, are
    // skipped, so among equal lengths the first registered wins. For "company list x", "company"
    // matches first, "company list" then replaces it, and the command gets ["x"].
    for (const auto& c : commands) {
        const QStringList name = QString::fromLatin1(c.name).split(u' ');
        if (name.size() > args.size() || name.size() <= words)
            continue;
        if (args.mid(0, name.size()) == name) {
            chosen = &c;
            words = static_cast<int>(name.size());
        }
    }
    if (!chosen)
        return usageError(commands, QStringLiteral("unknown command %1").arg(args.first()));
    ctx.args = args.mid(words);

    Answer answer = chosen->run(ctx);
    // Messages collected while loading turn an otherwise ok answer into findings (3) with one
    // error line listing them. Any other code keeps its own error.
    if (const QStringList skipped = ctx.skipped(); answer.code == ok && !skipped.isEmpty()) {
        answer.code = findings;
        answer.error = QStringLiteral("%1 data file(s) could not be read and were left out: %2")
                           .arg(skipped.size())
                           .arg(skipped.join(QStringLiteral(" | ")));
    }
    // For a usage error from a command, its own usage line is appended in parentheses.
    if (answer.code == usage)
        return usageError(commands, answer.error + QStringLiteral(" (") + QLatin1String(chosen->usage) + u')');
    if (!answer.error.isEmpty())
        printError(answer.error);
    // Only ok and findings print JSON: one compact line plus a newline. bad_input and usage leave
    // stdout empty, and the code becomes the exit status.
    if (answer.code == ok || answer.code == findings) {
        const QByteArray json = QJsonDocument(answer.json).toJson(QJsonDocument::Compact);
        std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
        std::fputc('\n', stdout);
    }
    return answer.code;
}
