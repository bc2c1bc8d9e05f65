#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

#include "messages/MessageIndexMark.h"

namespace tidepost {

// How the lines of a store's index name their files.
struct IndexLineFormat {
    char Separator = ':';
    // The first field names the file; else the last one (a free-text field may hold the same text).
    bool NameFirst = false;
    QByteArrayView FileOf(QByteArrayView line) const;
};

// What sets one store folder apart from the others (StoreFolder): its files' extension, its index
// and the one name every rewrite of that index is staged under, how the index lines name their
// files, and the kind its read marks know it by.
//
// - An index (the inbox's in.idx, the EGC folder's egc.idx; IndexFolder): ":"-separated lines, the
//   last field names the file.
// - A log (the sent items' OUT.IDX; LogFolder): ";"-separated lines, the first field names the file.
struct StoreFolderRules {
    static StoreFolderRules Inbox(std::function<QString()> folder);
    static StoreFolderRules Egc(std::function<QString()> folder);
    static StoreFolderRules SentItems(std::function<QString()> folder);

    // The store's files' extension: "in", "egc", "out".
    QString Ext;
    // The store folder as the settings name it now.
    std::function<QString()> Folder;
    // The folder's index as the program names it ("in.idx", "egc.idx", "OUT.IDX").
    QString IndexName;
    // The index's staging file, made once here: every rewrite of the index (a mark, a removal, the
    // room made, a repair, a rewrite of the log) is complete and flushed in it before it takes the
    // index's place.
    QString StagingName;
    // Staging names earlier versions used beside the index: one left by a cut is removed at the read.
    QStringList EarlierStagingNames;
    IndexLineFormat Lines;
    // The kind the read marks of the index lines know it by.
    StoredMessageType Type = StoredMessageType::Received;

    // The staging file in `folder`.
    QString StagingIn(const QString& folder) const;
};

}  // namespace tidepost
