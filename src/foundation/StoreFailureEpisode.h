#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// What the operator is told of a disk that keeps failing its writers (a full or read-only disk):
// one message box an episode, shared by every writer of that disk. An episode opens at a failure
// and ends, once its box has been shown, when the disk shows that it takes writes again: a write
// of a writer told in the episode succeeds (a text stored, a file written whole), or, for a full
// disk, the minute's look finds its free space back at the low-space warning's threshold or above
// after a look had found it below. Nothing else ends it: a writer that did not fail in it may
// write where the failed one cannot, and an append that fits in a block the disk had or a flush of
// what it holds needs no room, so these are not reported at all. Nor does room that a look finds
// on a disk it never found low (writes refused by a quota) or on a disk that fails otherwise (a
// read-only one). While the disk stays full the operator is thus told once, and a disk that
// recovered and fills again is told again; a writer that writes only now and then (a distress
// alert's sent-item file) keeps its episode until it writes again or the look finds room. A
// recovery while the box still waits ends the episode once the box has been shown, so the failure
// after it is told too; the box itself tells what failed before. A failure with another error
// opens a new episode. Each writer is told at most once an episode: its section joins the
// episode's box while that still waits to be shown, else it queues a box of its own, which later
// writers join. The names of what a writer did not store (messages, EGCs) join its section while
// the box waits; once it has been shown they are not told again, as its text says that what comes
// meanwhile is kept.
class StoreFailureEpisode {
public:
    // A writer's section of the box: its error, the file or folder it concerns, what it did not
    // store, in the order it failed.
    using Text = std::function<QString(const Foundation& f, const FileError& error, const QString& where,
                                       const QStringList& names)>;

    // The writer `writer` failed with `error` writing `where`; `name` is what it did not store (""
    // for a file of its own, such as the settings file).
    void Failed(Foundation& f, const QString& writer, const FileError& error, const QString& where,
                const QString& name, Text text);
    // The writer's write succeeded, one that needed room of the disk (a text stored, a file written
    // whole): where the writer was told in the episode open now, the disk takes writes again.
    void Succeeded(const QString& writer);
    // A look at the disk's free space: `room` where it is at the low-space warning's threshold or
    // above. Room found after a look found the disk below it ends a full disk's episode.
    void FreeSpaceLooked(bool room);
    bool Open() const { return bool(m_error); }
    // The error of the episode open now.
    const FileError& Error() const { return m_error; }
    // The writer has been told in the episode open now.
    bool Told(const QString& writer) const;
    // The files and folders the episode open now told of, a writer's each.
    QStringList Places() const;
    // `from`'s episode becomes this disk's (which has none open), and `from` has none.
    void TakeOver(StoreFailureEpisode& from);

private:
    struct Section {
        QString Writer;
        Text Words;
        QString Where;
        QStringList Names;
    };
    QString BoxText(const Foundation& f) const;
    // The episode's box has not been shown yet.
    bool BoxWaits() const;
    // The disk takes writes again: the episode ends, once its box has been shown.
    void Recovered();
    void End();

    FileError m_error;
    // The disk recovered while the episode's box still waited.
    bool m_recovered = false;
    // The last look at the disk's free space found it below the low-space warning's threshold; a
    // look belongs to the disk, not to an episode.
    bool m_foundLow = false;
    // Where the episode's box is queued.
    Foundation* m_f = nullptr;
    // Every writer told in the episode, in the order told.
    std::vector<Section> m_sections;
    // The writers whose sections the waiting box holds, and its text as it was queued last: while
    // it waits, it is rebuilt in its place.
    QStringList m_inBox;
    QString m_queued;
};

// The episodes of the data disks, one a disk (the file system a path is on; the data folder's
// where that cannot be told), kept by the foundation. Every writer of a data file reports here.
// The disk of a path is told by the folders whose disks a look off the window thread has found
// (KnowDisk): a failure is handled on the window thread, which never asks the data disk. Until a
// look has found them, every failure is told in the episode of the data folder's disk, which
// becomes the episode of the one disk every place it told of is then found on.
class StoreFailureEpisodes {
public:
    // The episode of the disk that holds `path`: that of the nearest known folder holding it.
    StoreFailureEpisode& Of(const QString& path);
    // A look at the disk found that `folder` is on the file system mounted at `root`.
    void KnowDisk(const QString& folder, const QString& root);
    void Failed(Foundation& f, const QString& path, const QString& writer, const FileError& error, const QString& where,
                const QString& name, StoreFailureEpisode::Text text);
    // A writer's key names its file: its success counts for the disk it was told on, without a
    // look at the disk.
    void Succeeded(const QString& writer);
    // A look found the free space of the disk that holds `folder` at the low-space warning's
    // threshold or above (`room`), or below it.
    void FreeSpaceLooked(const QString& folder, bool room);
    // Any episode is open.
    bool Open() const;

private:
    // The mount point of the disk that holds `path`; "" where it cannot be told.
    QString DiskOf(const QString& path) const;

    std::map<QString, StoreFailureEpisode> m_disks;
    // Folder (clean, absolute) -> the mount point of its file system.
    std::map<QString, QString> m_roots;
};

}  // namespace tidepost
