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
// and ends when the disk takes a write again after its box was shown: a write of any writer that
// has ever failed on it (a writer's key names its file, so it belongs to one disk). No writer holds
// it open, also not one that drops its failed write (the info log) or writes only now and then (a
// distress alert's sent-item file): a disk that recovered and fills again is told again. A write
// taken while the box still waits ends the episode once the box has been shown, so the failure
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
    // The writer's write succeeded: where the writer has failed on this disk, the disk took a write.
    void Succeeded(const QString& writer);
    bool Open() const { return bool(m_error); }
    // The error of the episode open now.
    const FileError& Error() const { return m_error; }
    // The writer has been told in the episode open now.
    bool Told(const QString& writer) const;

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
    void End();

    FileError m_error;
    // Every writer that has failed on this disk, in this episode or an earlier one.
    QStringList m_writers;
    // The disk took a write while the episode's box still waited.
    bool m_tookWrite = false;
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
// (KnowDisk): a failure is handled on the window thread, which never asks the data disk.
class StoreFailureEpisodes {
public:
    // The episode of the disk that holds `path`: that of the nearest known folder holding it.
    StoreFailureEpisode& Of(const QString& path);
    // A look at the disk found that `folder` is on the file system mounted at `root`.
    void KnowDisk(const QString& folder, const QString& root);
    void Failed(Foundation& f, const QString& path, const QString& writer, const FileError& error, const QString& where,
                const QString& name, StoreFailureEpisode::Text text);
    // A writer's key names its file: its success counts for the disk it has failed on, without a
    // look at the disk.
    void Succeeded(const QString& writer);
    // Any episode is open.
    bool Open() const;

private:
    std::map<QString, StoreFailureEpisode> m_disks;
    // Folder (clean, absolute) -> the mount point of its file system.
    std::map<QString, QString> m_roots;
};

}  // namespace tidepost
