#pragma once

#include "messages/FolderColumnFacts.h"

namespace tidepost {

// The inbox view's columns, left to right, as its grid shows them and an in.idx line fills them.
enum InboxColumn : int {
    kInboxColDiskFile,
    kInboxColModemFile,
    kInboxColLes,
    kInboxColPriority,  // decides the red selection of distress and urgent rows
    kInboxColBits,
    kInboxColDateTime,  // the view's default order, newest first
    kInboxColSize,
    kInboxColRefNo,
    kInboxColRouting,
    kInboxColumnCount
};

inline constexpr FolderColumnFacts kInboxColumns[kInboxColumnCount] = {
    {2666, "Disk Filename", 1155, "26121199.txt"},
    {2667, "Modem Filename", 1350, "IN.12345"},
    {306, "LES", 405, "112"},
    {300, "Priority", 795, ""},  // the priorities in the user's language: PriorityTexts
    {307, "Bits", 1155, "7 Bit IA5|5 Bit TELEX|8 Bit Data"},
    {2668, "Date & Time", 1305, "26-12-11 09:30"},  // the listing gives the year in two digits
    {305, "Size", 705, "12345"},
    {2669, "Ref.No.", 705, "123456"},
    {321, "Routing", 1005, "Direct|Memory"},
};

}  // namespace tidepost
