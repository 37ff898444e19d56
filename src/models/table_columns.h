#pragma once
// What the pages' tables share: column captions as headers, and the flags of
// cells that are shown, not edited.

#include <QAbstractItemModel>
#include <QStringList>

namespace zel {

// The header of a column from its caption (centred); nothing for rows.
QVariant Zahlavi_sloupce(const QStringList& nazvy, int sekce, Qt::Orientation orientace, int role);
// A valid cell that can be selected but not edited.
Qt::ItemFlags Priznaky_bunky(const QModelIndex& index);

} // namespace zel
