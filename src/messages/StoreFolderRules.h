#pragma once
#include <QString>
#include <functional>

#include "messages/MessageIndexMark.h"

namespace tidepost {

// What sets one store folder apart from the others under the one owner (StoreFolder): its files'
// extension and index, how its index lines name their files, and how its index is written.
//
// - An index (the inbox's in.idx, the EGC folder's egc.idx): ":"-separated lines, the last field
//   names the file. Texts fetched from the transceiver are kept in it, bounded in memory while the
//   disk does not answer (HeldTexts); its rewrites read the file on the writer and change it there.
// - A log (the sent items' OUT.IDX): ";"-separated lines, the first field names the file. Its
//   writes are made from the owner's copy and refuse a file that is not the one the copy was made
//   from; a failed one reads the log back and refuses those made after it (SentItemsLog). The folder
//   is read on its first use, and again whenever the setting names another folder; beside the log
//   lie the note of the submission that goes out next and the status changes kept over the end.
struct StoreFolderRules {
    enum class Kind { Inbox, Egc, SentItems };

    static StoreFolderRules Inbox(std::function<QString()> folder);
    static StoreFolderRules Egc(std::function<QString()> folder);
    static StoreFolderRules SentItems(std::function<QString()> folder);

    Kind Of = Kind::Inbox;
    // The store's files' extension: "in", "egc", "out".
    QString Ext;
    // The store folder as the settings name it now.
    std::function<QString()> Folder;

    // The folder's index as the program names it ("in.idx", "egc.idx", "OUT.IDX").
    QString IndexName() const;
    // The log's rules: written from the copy, read on first use.
    bool Logged() const { return Of == Kind::SentItems; }
    // Texts fetched from the transceiver, which may stay there while the disk does not answer.
    bool Fetched() const { return Of != Kind::SentItems; }
    // The kind the read marks of the index lines know it by.
    StoredMessageType Type() const { return Of == Kind::Egc ? StoredMessageType::Egc : StoredMessageType::Received; }
};

}  // namespace tidepost
