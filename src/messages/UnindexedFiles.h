#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tidepost {

struct Foundation;

// A folder that texts from the transceiver are stored in: files the program names
// "yymmdd" + counter + "." + Ext (MessageFileNames.h), each named by the last ":" field of a line
// of the folder's index (StoreIndexName(Ext)).
struct IndexedFolder {
    QString Folder;
    QString Ext;
};

// What a look through store folders found and did, each file by its path.
struct UnindexedFiles {
    // Stores broken off before their index line: file and mark removed. The transceiver still holds
    // each text (its delete goes out only once the line is on the disk), so it is stored again.
    QStringList Removed;
    // Files of the program's names that no index line names and no mark explains: an older version
    // may have let the transceiver delete their texts, so they are kept, and told.
    QStringList Unindexed;
    // What could not be looked at or removed, as error-log text; a folder whose index cannot be
    // read is left as it is.
    QStringList Failures;
};

// Settles each folder as a store that a crash broke off left it (KeepGroup.h): a file's mark
// ("<file>.unindexed~") whose file no index line names goes with that file, as long as the two
// names are one file; a mark whose file is indexed, or that names no file, goes alone. Reads each
// index once and writes none, so nothing is ever indexed twice. For a thread off the window's: a
// folder may hold 30,000 files.
UnindexedFiles RecoverUnindexedFiles(const QList<IndexedFolder>& folders);

// The start's look through the inbox and EGC folders, once, handed to the foundation's writer
// before any store: until its outcome is back no listing of the transceiver starts a download, so
// nothing is stored in a folder while it is looked through. It looks at the folders as the start's
// check of the working folders, handed over before it, leaves them (WorkingFolders.h), and marks
// the folder it is in, so that one that does not answer is named. The outcome queues a box naming
// the unindexed files and writes them, and every removal or failure, to the error log.
class UnindexedFilesCheck {
public:
    void Start(Foundation& f);
    bool Pending() const { return m_pending; }

private:
    bool m_started = false;
    bool m_pending = false;
    // Receives the outcome; it goes first, so no outcome reaches a check that has gone.
    QObject m_receiver;
};

}  // namespace tidepost
