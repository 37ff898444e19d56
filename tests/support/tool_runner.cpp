#include "support/tool_runner.h"

#include <QJsonDocument>
#include <QProcess>

namespace zel::test {

ToolRun tool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZELVARINKA_TOOL), args);
    p.waitForFinished(60000);
    ToolRun r{p.exitCode(), {}, p.readAllStandardOutput(), p.readAllStandardError()};
    r.json = QJsonDocument::fromJson(r.out).object();
    return r;
}

} // namespace zel::test
