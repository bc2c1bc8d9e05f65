#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include "messages/MessageFileNames.h"

namespace tidepost {

// The names of a store folder's files as the folder's owner knows them, so that "which name is
// free?" never asks the disk on the window thread: listed once on the owner's writer at the start
// (ListStoredNames), then kept by the owner's verbs. A name stays taken from the moment it is
// handed out until its file's removal is on the disk: a new text never takes the name of one whose
// removal is still on its way (its line or its file could go with the new text). Letter case does
// not count, as in the folder.
class StoredNames {
public:
    // The folder's listing has come.
    void Load(const QStringList& names);
    bool Loaded() const { return m_loaded; }

    bool Taken(const QString& name) const {
        const QString key = name.toCaseFolded();
        return m_taken.contains(key) || m_reserved.contains(key);
    }
    // A name given to a new file, from now on.
    void Take(const QString& name) { m_taken.insert(name.toCaseFolded()); }
    // A file's removal is on the disk (or its write failed and left nothing): its name is free.
    void Free(const QString& name) { m_taken.remove(name.toCaseFolded()); }
    // A name no new file takes, whether a file stands under it or not (a file of that name is still
    // in the transceiver's memory), until it is let go.
    void Reserve(const QString& name) { m_reserved.insert(name.toCaseFolded()); }
    void LetGo(const QString& name) { m_reserved.remove(name.toCaseFolded()); }

    // The first free name of `day` for the folder, as NewMessageFileName gives it; taken at once.
    // "" when the day has none left, or before the listing has come.
    QString TakeNewName(MessageFileCounters& given, const QString& folder, const QString& ext, QDate day);
    // How many of the day's names are free, counting no further than `atMost`.
    int FreeNames(const QString& folder, const QString& ext, QDate day, int atMost) const;

private:
    QSet<QString> m_taken;
    QSet<QString> m_reserved;
    bool m_loaded = false;
};

// Whether a file name from an index names a file of the folder itself: one with a separator, or
// "." or "..", would reach outside it, and no file of such a name is ever removed.
bool IsFolderFileName(const QString& name);

// The names in `folder`, for the owner's writer at the start; a folder that cannot be listed gives
// the error (a missing folder none, and no names).
FileError ListStoredNames(const QString& folder, QStringList& names);

}  // namespace tidepost
