#pragma once
#include <QByteArrayView>
#include <QString>

#include "foundation/StoreIndexNames.h"
#include "messages/InboxEntries.h"

namespace tidepost {

class AnsiCodec;

struct Foundation;

// The inbox index "in.idx" in the inbox folder: one line per stored message, its fields separated
// by ":": the transceiver's file name, the LES in three digits, priority, presentation, the
// listed date and time "yy-MM-dd hh:mm", size, reference, routing, the read flag ("No" when
// written) and the disk file name. The time holds a ":" too, so a line splits into eleven parts.

// The index line of a message from its log entry, the listed date and time `when` and the name
// of its file in the inbox folder.
QString InboxIndexLine(const InLogEntry& entry, const QString& when, const QString& disk);

// The index `index` (its bytes, as the inbox's owner keeps them) holds a line of this message
// already: the same file name, LES, date and time, size and reference. `disk`, when given,
// receives the name of the file the first such line names.
bool IsInInboxIndex(const AnsiCodec& codec, QByteArrayView index, const InLogEntry& entry, const QString& when,
                    QString* disk = nullptr);

}  // namespace tidepost
