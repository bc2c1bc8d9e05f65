#pragma once
#include <QStringView>
#include <optional>

#include "foundation/FlexRow.h"
#include "messages/EgcCodes.h"

namespace tidepost {

// The inbox grid's row for one in.idx line: one cell per InboxColumn, red for urgent and distress,
// bold while unread, the priority named by `priorities` (English without). Nothing for an empty
// line. A code that is not a number reads "Unknown"; missing fields give empty cells, so that no
// line hides the ones after it.
std::optional<FlexRow> InboxRowFromIndexLine(QStringView line);
std::optional<FlexRow> InboxRowFromIndexLine(QStringView line, const PriorityTexts& priorities);

// The line with its read flag (the tenth ":"-field) set to "No", every other character kept.
// Nothing when the line has fewer than eleven fields.
std::optional<QString> InboxLineMarkedUnread(QStringView line);

}  // namespace tidepost
