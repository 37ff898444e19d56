#pragma once
// zelvarinka-tool: the headless command line over the library. Each command
// gets the parsed general options and its own arguments and answers with one
// JSON object, or an error line and an exit code.

#include "app/app_context.h"
#include "core/registry.h"
#include "core/result.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zel::tool {

enum Exit { ok = 0, bad_input = 1, usage = 2, findings = 3 };

struct Context {
    QString program_folder; // reference files
    QString data_folder;    // resolved lazily: empty until a command asks
    QStringList args;       // the command's own arguments

    // The registry with the reference data read from the program folder.
    Registr& registr();
    // The data folder by --data or the program's own rule.
    QString data();

    // The data folder for a command that reads it: an error when it is
    // missing or no folder.
    Result<QString> existing_data();

    // The program's start-up path on the data folder (reference data,
    // settings, known and own companies). Nobody is asked: every question
    // gets its default-and-cancel answer, and the messages become findings.
    Result<Kontext_aplikace*> open_program();
    // The same, then the own company `id` loaded as the program loads it.
    Result<Kontext_aplikace*> open_company(const QString& id);

    // What loading reported to the user (files it left out): the command
    // still answers, and the tool then exits with the findings code.
    QStringList skipped() const;

    QString data_override;
    std::unique_ptr<Registr> m_registr;
    std::unique_ptr<Kontext_aplikace> m_app;
    Pevna_odpoved* m_answers = nullptr; // owned by m_app
};

// What a command returns: the JSON answer, or an exit code with a message.
struct Answer {
    int code = ok;
    QJsonObject json;
    QString error;
    static Answer success(QJsonObject json) { return {ok, std::move(json), {}}; }
    static Answer failure(int code, QString message) { return {code, {}, std::move(message)}; }
};

using Command = std::function<Answer(Context&)>;
struct CommandEntry {
    const char* name;  // "vs", "amount-format", "company list", ...
    const char* usage; // "vs NUMBER"
    Command run;
};

// The commands of each area, registered in main.
void add_core_commands(std::vector<CommandEntry>& out);
void add_store_commands(std::vector<CommandEntry>& out);
void add_output_commands(std::vector<CommandEntry>& out);
void add_service_commands(std::vector<CommandEntry>& out);

} // namespace zel::tool
