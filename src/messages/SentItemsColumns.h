#pragma once

#include "messages/FolderColumnFacts.h"

namespace tidepost {

// The sent items view's columns, left to right, as its grid shows them and an outbox log line
// fills them.
enum SentItemsColumn : int {
    kSentColFile,
    kSentColAddress,  // the aliases; an alert to search and rescue is selected in red
    kSentColDestination,
    kSentColLes,
    kSentColBits,
    kSentColDate,  // date and time: the view's default order, newest first
    kSentColTime,
    kSentColSize,
    kSentColRefNo,
    kSentColStatus,  // in the user's language
    kSentColumnCount
};

inline constexpr FolderColumnFacts kSentItemsColumns[kSentColumnCount] = {
    {2886, "Filename", 1380, "26121199.out"},
    {2982, "Address", 2325, "Agent"},
    {2983, "Destination", 1350, "12345678|ops@example.org"},
    {306, "LES", 630, "112"},
    {307, "Bits", 1560, "Telex 5 Bit|E-Mail 7 Bit"},
    {323, "Date", 795, "26-12-11 09:30"},
    {2887, "Time", 600, "09:30"},
    {305, "Size", 705, "12345"},
    {2669, "Ref.No.", 1005, "123456"},
    {318, "Status", 1005, ""},  // the statuses in the user's language: SentItemsStatusTexts
};

}  // namespace tidepost
