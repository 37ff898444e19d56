/*
 * Runs the tool binary with the arguments and kills it after the timeout, reporting code -1 and
 * finished false. json is the standard output parsed as a JSON object, and it is empty otherwise.
 */
#include "support/tool_runner.h"

#include <QJsonDocument>
#include <QProcess>

namespace zel::test {

ToolRun tool(const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral(ZELVARINKA_TOOL), args);
    const bool finished = p.waitForFinished(timeoutMs);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    ToolRun r{finished ? p.exitCode() : -1, {}, p.readAllStandardOutput(), p.readAllStandardError(), finished};
    r.json = QJsonDocument::fromJson(r.out).object();
    return r;
}

} // namespace zel::test
