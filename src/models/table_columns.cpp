/*
 * Header data and item flags shared by the read-only table models: horizontal sections get their
 * caption, centred, and any valid cell can be selected but not edited.
 */
#include "models/table_columns.h"

namespace zel {

QVariant Zahlavi_sloupce(const QStringList& nazvy, int sekce, Qt::Orientation orientace, int role)
{
    // Vertical headers and sections outside the caption list give no data for any role.
    if (orientace != Qt::Horizontal || sekce < 0 || sekce >= nazvy.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return role == Qt::DisplayRole ? QVariant(nazvy[sekce]) : QVariant();
}

Qt::ItemFlags Priznaky_bunky(const QModelIndex& index)
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace zel
