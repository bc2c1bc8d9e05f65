#pragma once

#include "messages/FolderColumnFacts.h"

namespace tidepost {

// The EGC view's columns, left to right, as its grid shows them and an egc.idx line fills them.
enum EgcColumn : int {
    kEgcColDiskFile,
    kEgcColModemFile,
    kEgcColLes,
    kEgcColService,
    kEgcColPriority,  // decides the red selection of distress and urgent rows
    kEgcColBits,
    kEgcColDateTime,
    kEgcColSize,
    kEgcColRefNo,
    kEgcColRouting,
    kEgcColumnCount
};

inline constexpr FolderColumnFacts kEgcColumns[kEgcColumnCount] = {
    {2666, "Disk Filename", 1590, "26121199.egc"},
    {2667, "Modem Filename", 1350, "EGC26121199"},
    {306, "LES", 600, "112"},
    {320, "Service", 2880, "NAV Warning|MET Warning|SAR Coordination"},
    {300, "Priority", 1020, ""},  // the priorities in the user's language: PriorityTexts
    {307, "Bits", 1005, "7 Bit IA5|5 Bit TELEX|8 Bit Data"},
    {2668, "Date & Time", 1620, "2026-12-11 09:30"},  // the EGC store gives the year in full
    {305, "Size", 705, "12345"},
    {2669, "Ref.No.", 705, "123456"},
    {321, "Routing", 1005, "Direct|Memory"},
};

}  // namespace tidepost
