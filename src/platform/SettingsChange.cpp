/*
 * Builds QSettings key paths and replays recorded changes onto an in-memory map as QSettings edits
 * the file.
 */
#include "platform/SettingsChange.h"

#include <QStringList>

namespace tidepost {

QString SettingsKeyPath(const QString& section, const QString& key) {
    // Section "a\b/" with key "/c" becomes "a/b/c".
    return QString(section + u'/' + key).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts).join(u'/');
}

void ApplySettingsChange(SettingsValues& values, const SettingsChange& change) {
    switch (change.What) {
    case SettingsChange::Kind::Set: values.insert(change.Key, change.Value); return;
    case SettingsChange::Kind::RemoveKey: {
        values.remove(change.Key);
        const QString below = change.Key + u'/';
        // The map is sorted, so the keys under "k/" follow lowerBound in one run; removing "k"
        // drops "k/x" but keeps "kx".
        for (auto it = values.lowerBound(below); it != values.end() && it.key().startsWith(below);)
            it = values.erase(it);
        return;
    }
    case SettingsChange::Kind::RemoveAll: values.clear(); return;
    }
}

qsizetype StartOverAt(const QList<SettingsChange>& changes) {
    // Scanning from the end finds the last RemoveAll: for [Set, RemoveAll, Set] it returns 2.
    for (qsizetype i = changes.size(); i-- > 0;)
        if (changes[i].What == SettingsChange::Kind::RemoveAll) return i + 1;
    return -1;
}

}  // namespace tidepost
