#pragma once
// Runs zelvarinka-tool as a user's script would: arguments in, exit code,
// JSON answer and error text out.

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

namespace zel::test {

struct ToolRun {
    int code;
    QJsonObject json;
    QByteArray out;
    QByteArray err;
    bool finished = true; // false: still running after the time given, then killed
};

ToolRun tool(const QStringList& args, int timeoutMs = 60000);

} // namespace zel::test
