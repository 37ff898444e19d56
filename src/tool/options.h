#pragma once
// "--name value" options of a command's arguments.

#include <QMap>
#include <QStringList>

#include <optional>

namespace zel::tool {

struct Options {
    QMap<QString, QString> values;
    QStringList positional;
    QString error; // set when the arguments do not parse

    QStringList flags; // options without a value that were given

    // "--name value" for the known names, "--flag" for the known flags; a
    // single-letter name is also taken as "-n value".
    static Options parse(const QStringList& args, const QStringList& known, const QStringList& knownFlags = {});
    bool has(const QString& flag) const { return flags.contains(flag); }
    std::optional<QString> get(const QString& name) const
    {
        return values.contains(name) ? std::optional<QString>(values.value(name)) : std::nullopt;
    }
};

} // namespace zel::tool
