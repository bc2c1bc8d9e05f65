#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/FileError.h"

namespace tidepost {

class BackgroundWriter;

// Texts from the transceiver (received messages, EGCs) on their way into a store folder: a file
// each and a line in the folder's index. The transceiver forgets a text once told to delete it,
// so the delete may go out only when the disk holds the text's file, its name in the folder and
// its index line, as a mail server acknowledges a delivery only once it is on the disk. Those
// flushes are the background writer's, never the window thread's; stores handed over while the
// writer is busy are flushed together, one flush of the folder and one of the index for all, so a
// long download does not wait once per text.
//
// Used through the index's owner (StoreIndex), whose rewrites close the group.
//
// The file is written by WriteNewFileMarked: its mark stays until its line is on the disk, so a
// file found with its mark after a crash was never indexed and its text is still on the unit
// (RecoverUnindexedFiles).
class IndexedStore {
public:
    explicit IndexedStore(BackgroundWriter& writer);
    ~IndexedStore();
    IndexedStore(const IndexedStore&) = delete;
    IndexedStore& operator=(const IndexedStore&) = delete;

    struct Text {
        QString File;    // the text's file, written with its mark; none: only the index is flushed
        QString Index;   // the folder's index
        QByteArray Line; // its index line, without a line end; none where the index holds it already
    };
    // Flushes the text's file and folder, appends its line and flushes the index, then removes the
    // mark. `done` follows on the window thread, with no error only once all of it is on the disk.
    // On a failure before its line was written, the file and its mark are gone: the text stays on
    // the transceiver and comes again. A line written whose flush failed stays with its file and
    // mark; the next copy of the text finds it and hands it over again without a line.
    void Keep(const Text& text, std::function<void(const FileError&)> done);
    // The stores handed over from now on are not gathered into the write already waiting for the
    // writer: they follow whatever the writer is handed next (a rewrite of their index that must
    // come first).
    void CloseGroup();
    // A text handed over whose `done` has not come yet.
    bool Waiting() const { return m_waiting > 0; }

private:
    struct Gathered;
    BackgroundWriter& m_writer;
    std::shared_ptr<Gathered> m_gathered;
    int m_waiting = 0;
    // Receives the outcomes; it goes first, so no outcome reaches a store that has gone.
    QObject m_receiver;
};

}  // namespace tidepost
