#pragma once
#include <QByteArrayView>
#include <QString>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"

namespace tidepost {

class AnsiCodec;

struct Foundation;

enum class ReadMark { Read, Unread };

// The stored message kinds the viewer shows; each has its index file in its folder.
enum class StoredMessageType { Received = 1, Sent = 2, Egc = 3 };
// "in", "out" or "egc": the name of the folder's index without ".idx".
QString IndexExtension(StoredMessageType type);

// The read mark's rewrites of a store's index, carried out on the writer of the folder's owner
// (IndexFolder::Mark), which alone changes the index.

// Marks the stored file `fileName` read in the index of `folder`: every line whose last ":" field
// is the file name and whose read field (field 10 in in.idx, 11 in egc.idx, counted from 1 at ":")
// says "No" in any letter case gets "Yes" there; nothing else of the line or the file changes.
// Sent items have no read mark. The index is replaced through `staging` (the folder's staging file,
// StoreFolderRules), so a failure leaves it as it was and no staging file behind; every failure, a
// full disk too, is returned.
FileError MarkMessageRead(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                          StoredMessageType type, const QString& staging);

// Marks the stored file `fileName` unread in the index of `folder` again, replaced as
// MarkMessageRead replaces it. In in.idx each line that ends in the name, in any letter case, gets
// "No" in its read field; in egc.idx each line whose twelfth or last ":" part is the name, in any
// letter case. Nothing else changes; sent items have no read mark.
FileError MarkMessageUnread(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                            StoredMessageType type, const QString& staging);


// The edits either mark makes in an index held in memory, exactly as the two above make them in
// the file: the owner of the index keeps its copy as the file will be.
std::vector<FileSplice> ReadMarkEdits(const AnsiCodec& codec, QByteArrayView index, const QString& fileName,
                                      StoredMessageType type, ReadMark mark);

}  // namespace tidepost
