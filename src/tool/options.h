#pragma once
// "--name value" options of a command's arguments.

#include <QMap>
#include <QStringList>

#include <optional>

namespace zel::tool {

struct Options {
    QMap<QString, QString> values;
    QStringList positional;
    QString error;  // set when the arguments do not parse

    static Options parse(const QStringList& args, const QStringList& known);
    std::optional<QString> get(const QString& name) const
    {
        return values.contains(name) ? std::optional<QString>(values.value(name)) : std::nullopt;
    }
};

} // namespace zel::tool
