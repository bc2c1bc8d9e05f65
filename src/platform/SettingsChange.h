#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace tidepost {

// One change of an application's settings, kept by the settings store from the moment it is made
// until its file holds it.
struct SettingsChange {
    enum class Kind { Set, RemoveKey, RemoveAll };
    Kind What = Kind::Set;
    // The key as QSettings names it: "section/key" (SettingsKeyPath).
    QString Key;
    QString Value;
    // The store's count of changes made, which orders changes of different files.
    quint64 Sequence = 0;
};

// An application's settings by key path, in QSettings' order.
using SettingsValues = QMap<QString, QVariant>;

// QSettings' name for a key of a section: the parts joined by "/" (a backslash separates too), empty
// parts left out.
QString SettingsKeyPath(const QString& section, const QString& key);

// The values as the file has them once `change` is made, as QSettings makes it: removing a key
// removes the keys below it too.
void ApplySettingsChange(SettingsValues& values, const SettingsChange& change);

// Where a file's content stops mattering: the changes from this index on make the file, from an
// empty one, when one of them removes everything; -1 when all of them change the file as it is.
qsizetype StartOverAt(const QList<SettingsChange>& changes);

}  // namespace tidepost
