#pragma once
// Putting a list or combo back on an entry without its change signals, as
// the gate does when the user stays with the work of the entry shown, and
// the gate before an entry picked in a keyed list.
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace app {

class UnsavedWorkHolder;

// Makes current the entry whose key (its Qt::UserRole data) is `key`; false
// when no entry holds it.
bool SelectKeyQuietly(QListWidget& list, qint64 key);
// Makes current the first "code name" entry of `code`; none when no entry
// holds it.
void SelectCodeQuietly(QComboBox& combo, const QString& code);
void SelectCodeQuietly(QListWidget& list, const QString& code);

// An entry was made current (or clicked again) in a list keyed by its
// Qt::UserRole data, `before` the entry current until then. True when an
// entry is current and may be shown: the holder had no unsaved work, or
// saved or dropped it, the entry picked found again by its key after a save
// that read the list anew. False when the user stays: the list is back on
// `before`.
bool PickEntryThroughGate(QListWidget& list, UnsavedWorkHolder& holder, const QListWidgetItem* before);

}  // namespace app
