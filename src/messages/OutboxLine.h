#pragma once
#include <QByteArrayView>
#include <QList>
#include <QStringView>
#include <vector>

namespace tidepost {

struct Foundation;

// One line of the outbox log "OUT.IDX": fields cut at ";" (0 file name, 2 LES, 7 reference,
// 8 delivery status, ...); a status change needs the first 10 of them.
inline constexpr int kOutboxRefField = 7;
inline constexpr int kOutboxStatusField = 8;
inline constexpr int kOutboxMinUpdateFields = 10;

// The fields of one outbox-log line (split at ";"), viewing the line's text.
using OutboxFields = QList<QStringView>;
OutboxFields SplitOutboxLine(QStringView line);

// Whether the log line `now` is a change of delivery as the program makes one to the line `was`
// (both the log's bytes): as many fields as `was`, at least the 10 a change needs, every one of
// them the same but the reference (7) and the status (8), and those two without a control
// character (C0 or DEL, the same bytes in every code page). The status must be a known one
// (DeliveryStatus::IsKnown), as every status the program writes is: other text there is damage.
bool IsOutboxStatusChange(QByteArrayView was, QByteArrayView now);

// The sent items of these log lines as a box names them, each "file (destination): status", the
// first few of them and how many more.
QString SentItemNames(const Foundation& f, const std::vector<QByteArray>& lines);

}  // namespace tidepost
