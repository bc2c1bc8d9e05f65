#pragma once
#include <QString>
#include <QStringList>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// An item of the LES lists: the three-digit id, ", " and the station's name.
QString LesItemText(const QString& id, const QString& name);
// The id of an item: the text before its first ",", trimmed.
QString LesItemId(const QString& item);
// The name of an item: all after its first ",", trimmed; a name may hold commas itself.
QString LesItemName(const QString& item);

// The path of the ocean's LES list file in the data folder, as the texts name it (its writer finds
// the file ignoring letter case).
QString LesFilePath(Foundation& f, int ocean);

// Stores the names of the listed stations in the ocean's LES file, through its owner
// (LesListFiles): the list in memory at once, the file on the data disk's writer. The list shows
// only the stations available now, so every other entry of the file stays as it is, in file order:
// a listed id the file holds gets the listed name, one it lacks is added at the end; an item the
// file cannot hold (a "|", a line break, a character its code page lacks) keeps the file's entry.
// An empty list writes nothing. Nothing is written, and the reason returned, while the file has not
// been read or could not be read; a failed write is told when its outcome comes.
FileError SaveLesNames(Foundation& f, int ocean, const QStringList& items);
// Replaces the ocean's LES file by its built-in list, as SaveLesNames writes.
void WriteDefaultLesNames(Foundation& f, int ocean);

}  // namespace tidepost
