#pragma once
#include <QString>
#include <functional>

#include "platform/FileError.h"

class QObject;

namespace tidepost {

class AnsiCodec;

struct Foundation;

// The stored message kinds the viewer shows; each has its index file in its folder.
enum class StoredMessageType { Received = 1, Sent = 2, Egc = 3 };
// "in", "out" or "egc": the name of the folder's index without ".idx".
QString IndexExtension(StoredMessageType type);

// Marks the stored file `fileName` read in the index of `folder`: every line whose last ":" field
// is the file name and whose read field (field 10 in in.idx, 11 in egc.idx, counted from 1 at ":")
// says "No" in any letter case gets "Yes" there; nothing else of the line or the file changes.
// Sent items have no read mark. The index is replaced as a whole through ext.bak, so a failure
// leaves it as it was and no .bak behind; every failure, a full disk too, is returned.
FileError MarkMessageRead(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                          StoredMessageType type);

// Marks the stored file `fileName` unread in the index of `folder` again, replaced as
// MarkMessageRead replaces it. In in.idx each line that ends in the name, in any letter case, gets
// "No" in its read field; in egc.idx each line whose twelfth or last ":" part is the name, in any
// letter case. Nothing else changes; sent items have no read mark.
FileError MarkMessageUnread(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                            StoredMessageType type);

enum class ReadMark { Read, Unread };

// The index of `folder` for that kind, as the marks find it; and the marks' writer key in the
// disk's episode of failures (Foundation::StoreFailures): a mark that cannot be stored is told
// once an episode, by whoever asked for it, under this key.
QString MarkedIndexPath(const QString& folder, StoredMessageType type);
QString MarkWriter(const QString& folder, StoredMessageType type);

// The mark carried out on the foundation's writer, the writer of the stores that add lines to the
// index, after every write of the index handed to it before: the window never waits for the disk.
// The window shows the mark at once, so a reader of the index does not wait for it either. `done`
// follows on the window thread with the outcome while `receiver` lives (always, without one); a
// mark stored ends the marks' part in the disk's episode of failures.
void MarkMessageSoon(Foundation& f, ReadMark mark, const QString& folder, const QString& fileName,
                     StoredMessageType type, QObject* receiver, std::function<void(const FileError&)> done);

}  // namespace tidepost
