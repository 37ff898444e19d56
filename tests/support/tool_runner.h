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
};

ToolRun tool(const QStringList& args);

} // namespace zel::test
