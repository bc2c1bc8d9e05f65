#pragma once

namespace tidepost::test {

// Where a run killed while a text from the transceiver (a message, an EGC) went to the disk left
// it: its file written with its mark of a file not yet indexed, perhaps without its name, perhaps
// with its index line. The transceiver still holds the text, whose delete goes out only after the
// line; the next start must leave it neither unseen nor stored twice.
struct StoreKillPoint {
    const char* what;
    bool named;        // the file had taken its name
    bool lineWritten;  // and its index line was written
};

inline constexpr StoreKillPoint kStoreKillPoints[] = {
    {"killed before the file took its name", false, false},
    {"killed between file and line", true, false},
    {"killed before the mark went", true, true},
};

}  // namespace tidepost::test
