#pragma once
#include <QString>
#include <QStringView>

namespace tidepost {

// The names the program gives the index files of its stores and the files beside the outbox log,
// one spelling each (each store's staging name is in its rules: StoreFolderRules). A folder made by another program may hold an index in another
// letter case; the look-up finds it under these names (FindFileNoCase).

// The inbox index in the inbox folder.
inline constexpr char kInboxIndexName[] = "in.idx";
// The outbox log in the sent-items folder.
inline constexpr char kOutboxIndexName[] = "OUT.IDX";
// Beside the outbox log, shared by every account that runs on the data folder as the log is: the
// note of the submission that goes out next, the status changes the log could not take yet, and
// the sent items whose upload may be in the transceiver's memory though they were never submitted.
inline constexpr char kSubmissionNoteName[] = "Tidepost.submission";
inline constexpr char kOutboxWaitingName[] = "Tidepost.waiting";
inline constexpr char kUploadedNamesName[] = "Tidepost.uploads";
// The EGC index in the EGC folder.
inline constexpr char kEgcIndexName[] = "egc.idx";

// The index of the store whose files end in `ext` ("in", "out" or "egc", any letter case); for any
// other `ext`, ext + ".idx".
inline QString StoreIndexName(QStringView ext) {
    if (ext.compare(u"in", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kInboxIndexName);
    if (ext.compare(u"out", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kOutboxIndexName);
    if (ext.compare(u"egc", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kEgcIndexName);
    return ext.toString() + QStringLiteral(".idx");
}

}  // namespace tidepost
