#pragma once
#include <QString>
#include <QStringView>

namespace tidepost {

// The names the program gives the index files of its stores and the files it stages their
// rewrites in, one spelling each. A folder made by another program may hold an index in another
// letter case; the look-up finds it under these names (FindFileNoCase).

// The inbox index in the inbox folder.
inline constexpr char kInboxIndexName[] = "in.idx";
inline constexpr char kInboxStagingName[] = "in.bak";
// The outbox log in the sent-items folder.
inline constexpr char kOutboxIndexName[] = "OUT.IDX";
inline constexpr char kOutboxStagingName[] = "OUT.BAK";
// Beside the outbox log, shared by every account that runs on the data folder as the log is: the
// note of the submission that goes out next, the status changes the log could not take yet, and
// the sent items whose upload may be in the transceiver's memory though they were never submitted.
inline constexpr char kSubmissionNoteName[] = "Tidepost.submission";
inline constexpr char kOutboxWaitingName[] = "Tidepost.waiting";
inline constexpr char kUploadedNamesName[] = "Tidepost.uploads";
// The EGC index in the EGC folder.
inline constexpr char kEgcIndexName[] = "egc.idx";
inline constexpr char kEgcStagingName[] = "egc.bak";

// The index of the store whose files end in `ext` ("in", "out" or "egc", any letter case); for any
// other `ext`, ext + ".idx".
inline QString StoreIndexName(QStringView ext) {
    if (ext.compare(u"in", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kInboxIndexName);
    if (ext.compare(u"out", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kOutboxIndexName);
    if (ext.compare(u"egc", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kEgcIndexName);
    return ext.toString() + QStringLiteral(".idx");
}

// The file the whole-file rewrite of that index is staged in.
inline QString StoreStagingName(QStringView ext) {
    if (ext.compare(u"in", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kInboxStagingName);
    if (ext.compare(u"out", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kOutboxStagingName);
    if (ext.compare(u"egc", Qt::CaseInsensitive) == 0) return QString::fromLatin1(kEgcStagingName);
    return ext.toString() + QStringLiteral(".bak");
}

}  // namespace tidepost
