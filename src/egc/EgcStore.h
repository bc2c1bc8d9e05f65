#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "egc/EgcEntries.h"

namespace tidepost {

struct Egc;
struct Foundation;

// The EGC store's folder, index and free space. Defined with CEGC's upkeep of the store
// (CEGCStoreMaintenance.cpp), whose reading of egc.idx they share.

// The EGC folder with its separator; egc.idx in it (in whatever letter case it exists).
QString EgcFolder(const Foundation& f);
QString EgcIndexPath(const Foundation& f);

// "yyyy-mm-dd hh:mm" as a time stamp (no time zone: taken as UTC, so no daylight-saving gap
// makes one invalid); nothing for another text.
std::optional<QDateTime> ReadEgcStamp(const QString& text);

// Free space on the disk of the EGC folder in bytes; -1 when it cannot be read.
qint64 EgcFreeBytes(const Foundation& f);
// Makes room for the store of an EGC whose file and index line take `storeBytes`: when the EGC
// folder's disk has less free than that and kEgcStoreMarginBytes, deletes stored EGCs in the order
// repeated CleanUpDisk(level) calls would (oldest routine first, up to `level`), only until there
// is room. Nothing is deleted where the disk has room already, however low others hold it, nor
// where deleting every EGC allowed would still leave too little. The files go at once; their lines
// go from egc.idx in one rewrite on the foundation's writer (CEGC::RemoveFromIndex), before the
// line of the EGC stored next. Unknown free space deletes nothing.
void FreeEgcDiskSpace(Egc& e, quint8 level, qint64 storeBytes);

// What a store takes beyond its file's and its line's bytes: the blocks the file and the index
// may begin, and the folder's entry.
inline constexpr qint64 kEgcStoreMarginBytes = 16 * 1024;

// egc.idx holds a line of this EGC already: the same name, date and time, and length as the line
// the record would be stored under, and no other LES, service, priority, presentation code or
// reference where both know theirs. A missing or unreadable index holds none.
bool IsInEgcIndex(Foundation& f, const EgcLogEntry& record);
// The same for each record, reading egc.idx once for every name among them.
QList<bool> InEgcIndex(Foundation& f, const QList<EgcLogEntry>& records);

}  // namespace tidepost
