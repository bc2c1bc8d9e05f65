#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/FileError.h"

namespace tidepost {

class IDiskSpace;

// Room on a disk that runs low, made on the writer before a text is kept: the stored texts the rule
// chooses go, their lines first (one rewrite of the index through `Staging`, the folder's staging
// file, which its owner sets) and their files after.
struct StoreRoom {
    // What the text and its line take, and a margin.
    qint64 Bytes = 0;
    const IDiskSpace* Disk = nullptr;
    // The file names of the stored texts to take out, in order, given the index as the disk has
    // it, the disk's free bytes and what each file takes; none where the disk has room.
    std::function<QStringList(const QByteArray& index, qint64 freeBytes,
                              const std::function<qint64(const QString& name)>& bytesOf)>
        Choose;
    // Takes the lines of those names out of an index's bytes; true when it did.
    std::function<bool(QByteArray& index, const QStringList& names)> Remove;
    QString Staging;
    explicit operator bool() const { return Choose && Remove && Disk != nullptr; }
};

// One text of a group of keeps, as the writer carries it out: a file each and a line in the
// folder's index. The transceiver forgets a text once told to delete it, so the delete may go out
// only when the disk holds the text's file, its name in the folder and its index line, as a mail
// server acknowledges a delivery only once it is on the disk.
struct KeepItem {
    // The text's file (any letter case): written by WriteFile where given, else only flushed;
    // none: only the index is flushed.
    QString File;
    // Writes the new file with its mark (WriteNewFileMarked) under the name it is handed, never
    // over a file: where another program took that name meanwhile, under the next free one, which
    // it leaves in the name. File and Line then follow the name (LineOf).
    std::function<FileError(QString& name)> WriteFile;
    std::function<QByteArray(const QString& name)> LineOf;
    QString Index;    // the folder's index (any letter case)
    QByteArray Line;  // its index line, without a line end; none where the index holds it already
    StoreRoom Room;

    // What became of it. The name and line the file was given (another than asked for where a
    // file took that name meanwhile).
    QString Name;
    QByteArray LineKept;
    FileError Failure;
    // The line is in the index though its flush failed: file, line and mark stay, and the next copy
    // of the text from the transceiver finds the line and hands it over again without one.
    bool LineLeft = false;
    // The file names the room took out, their lines and files gone.
    QStringList Removed;
    bool Failed = false;
};

// Carries out a group of keeps on the writer's thread, in the order they were handed over: each
// text's file written and flushed, one flush of each folder for all, each line appended, one flush
// of each index for all, then each mark removed. A long download thus does not wait once per
// text. On a failure before its line was written, the file and its mark are gone: the text stays on
// the transceiver and comes again. A file found with its mark after a crash was never indexed
// (RecoverUnindexedFiles).
void KeepGroup(std::vector<KeepItem>& items);

}  // namespace tidepost
