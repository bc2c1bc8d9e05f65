#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "egc/EgcEntries.h"
#include "messages/KeepGroup.h"

namespace tidepost {

struct Egc;
struct Foundation;

// The EGC store's folder, index and room. Defined with CEGC's upkeep of the store
// (CEGCStoreMaintenance.cpp), whose reading of egc.idx they share. The index is read from the copy
// the folder's owner (Messages::EgcStore) keeps in memory, never from the disk.

// The EGC folder with its separator.
QString EgcFolder(const Foundation& f);

// The EGC view, where it is shown, shows the folder's index again: after stored EGCs were taken out.
void ReloadShownEgcView(Egc& e);

// "yyyy-mm-dd hh:mm" as a time stamp (no time zone: taken as UTC, so no daylight-saving gap
// makes one invalid); nothing for another text.
std::optional<QDateTime> ReadEgcStamp(const QString& text);

// The room the store of an EGC whose file and index line take `storeBytes` makes, on the writer,
// when the EGC folder's disk has less free than that and kEgcStoreMarginBytes: it deletes stored
// EGCs in the order repeated CleanUpDisk(level) calls would (oldest routine first, up to `level`),
// only until there is room, their lines first and their files after. Nothing is deleted where the
// disk has room already, however low others hold it, nor where deleting every EGC allowed would
// still leave too little, nor where the free space cannot be read.
StoreRoom EgcRoom(const Foundation& f, quint8 level, qint64 storeBytes);

// What a store takes beyond its file's and its line's bytes: the blocks the file and the index
// may begin, and the folder's entry.
inline constexpr qint64 kEgcStoreMarginBytes = 16 * 1024;

// egc.idx holds a line of this EGC already: the same name, date and time, and length as the line
// the record would be stored under, and no other LES, service, priority, presentation code or
// reference where both know theirs. An index not read yet holds none.
bool IsInEgcIndex(const Egc& e, const EgcLogEntry& record);
// The same for each record, searching the index once for every name among them.
QList<bool> InEgcIndex(const Egc& e, const QList<EgcLogEntry>& records);

}  // namespace tidepost
