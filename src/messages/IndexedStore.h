#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/FileError.h"

namespace tidepost {

class BackgroundWriter;
class IDiskSpace;

// Counts a store's write in `Count` (where given) while the writer carries it out: one that does
// not come back is held by its folder, not by another write before it.
struct WriteOnDisk {
    explicit WriteOnDisk(std::shared_ptr<std::atomic<int>> count) : Count(std::move(count)) {
        if (Count) ++*Count;
    }
    ~WriteOnDisk() {
        if (Count) --*Count;
    }
    WriteOnDisk(const WriteOnDisk&) = delete;
    WriteOnDisk& operator=(const WriteOnDisk&) = delete;
    std::shared_ptr<std::atomic<int>> Count;
};

// Texts from the transceiver (received messages, EGCs) on their way into a store folder: a file
// each and a line in the folder's index. The transceiver forgets a text once told to delete it,
// so the delete may go out only when the disk holds the text's file, its name in the folder and
// its index line, as a mail server acknowledges a delivery only once it is on the disk. All of it
// is the background writer's, never the window thread's; stores handed over while the writer is
// busy are flushed together, one flush of the folder and one of the index for all, so a long
// download does not wait once per text.
//
// The inside of a store folder's owner (FolderStore), whose other changes of the index close the
// group.
//
// The file is written by WriteNewFileMarked: its mark stays until its line is on the disk, so a
// file found with its mark after a crash was never indexed and its text is still on the unit
// (RecoverUnindexedFiles).
class IndexedStore {
public:
    // `onDisk`, where given, counts this store's write while the writer carries it out.
    explicit IndexedStore(BackgroundWriter& writer, std::shared_ptr<std::atomic<int>> onDisk = {});
    ~IndexedStore();
    IndexedStore(const IndexedStore&) = delete;
    IndexedStore& operator=(const IndexedStore&) = delete;

    // Room on a disk that runs low, made on the writer before a text is written: the stored texts
    // the rule chooses go, their lines first (one rewrite of the index through `Staging`) and their
    // files after.
    struct MakeRoom {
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

    struct Text {
        // The text's file (any letter case): written by WriteFile where given, else only flushed;
        // none: only the index is flushed.
        QString File;
        // Writes the new file with its mark under the name it is handed, never over a file: where
        // another program took that name meanwhile, under the next free one, which it leaves in the
        // name. File and Line then follow the name (LineOf).
        std::function<FileError(QString& name)> WriteFile;
        std::function<QByteArray(const QString& name)> LineOf;
        QString Index;   // the folder's index (any letter case)
        QByteArray Line; // its index line, without a line end; none where the index holds it already
        MakeRoom Room;
    };
    struct Outcome {
        // The name and line the text's file was given (another than asked for where a file took
        // that name meanwhile).
        QString Name;
        QByteArray Line;
        FileError Failure;
        // The line is in the index though its flush failed: file, line and mark stay, and the next
        // copy of the text from the transceiver finds the line and hands it over again without one.
        bool LineLeft = false;
        // The file names the room taken out, their lines and files gone.
        QStringList Removed;
    };
    // Writes the text's file, flushes it and its folder, appends its line and flushes the index,
    // then removes the mark. `done` follows on the window thread, with no failure only once all of
    // it is on the disk. On a failure before its line was written, the file and its mark are gone:
    // the text stays on the transceiver and comes again.
    void Keep(const Text& text, std::function<void(const Outcome&)> done);
    // The stores handed over from now on are not gathered into the write already waiting for the
    // writer: they follow whatever the writer is handed next (a rewrite of their index that must
    // come first).
    void CloseGroup();
    // A text handed over whose `done` has not come yet.
    bool Waiting() const { return m_waiting > 0; }

private:
    struct Gathered;
    BackgroundWriter& m_writer;
    std::shared_ptr<std::atomic<int>> m_onDisk;
    std::shared_ptr<Gathered> m_gathered;
    int m_waiting = 0;
    // Receives the outcomes; it goes first, so no outcome reaches a store that has gone.
    QObject m_receiver;
};

}  // namespace tidepost
