/*
 * Splits a command's arguments in one pass into positional words, known flags and known "--name
 * value" pairs. It stops at the first unknown option, or at a named option with nothing after it,
 * and reports that case in error.
 */
#include "tool/options.h"

namespace zel::tool {

Options Options::parse(const QStringList& args, const QStringList& known, const QStringList& knownFlags)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A digit after the dash is not a short name, so "-5" stays positional.
        const bool shortName = a.size() == 2 && a.startsWith(u'-') && a[1].isLetter();
        if (!a.startsWith(QLatin1String("--")) && !shortName) {
            o.positional << a;
            continue;
        }
        const QString name = a.mid(shortName ? 1 : 2);
        if (knownFlags.contains(name)) {
            o.flags << name;
            continue;
        }
        if (!known.contains(name)) {
            o.error = QStringLiteral("unknown option %1").arg(a);
            return o;
        }
        if (i + 1 >= args.size()) {
            o.error = QStringLiteral("option %1 needs a value").arg(a);
            return o;
        }
        // QMap::insert replaces the value, so a repeated name keeps its last value.
        o.values.insert(name, args[++i]);
    }
    return o;
}

} // namespace zel::tool
