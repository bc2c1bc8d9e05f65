#pragma once
#include <QStringList>
#include <chrono>
#include <functional>

namespace tidepost {

struct Foundation;

// How long the program's end waits, in all, for the disk: for the stores a download still has on
// their way when the links are to close (CloseDownTimer_Timer), then for the writes still pending.
// A local disk writes and flushes the end's few small files well within a second even while busy,
// and a slow network disk that still works within a few. One that has not answered in 10 s has
// most likely gone (a server down, a cable out); waiting longer would only keep a logout or a
// shutdown looking at a window that does not go, until it kills the program without an orderly
// end.
inline constexpr std::chrono::milliseconds kExitWritesBound{10000};

// After it, what the end's last word to the disk is waited for at most: the error log's report of
// what was not written, or, when everything was, the running marker's change.
inline constexpr std::chrono::milliseconds kExitReportBound{1000};

// Of that bound, what the stores of a download may hold the close-down for at most: the rest is
// kept for the end's own writes (the window's placement, the settings, the hot list), so that a
// data disk that does not answer leaves the settings store's sound disk its moment.
constexpr std::chrono::milliseconds StoresShareOfExitBound(std::chrono::milliseconds bound) {
    return bound * 4 / 5;
}

// At the program's end: waits for the writes handed to the foundation's writer and to the settings
// store's own until `bound` less what the end has already `waited` for the disk is over, one
// deadline for both. Writes not done by then are let go of, so that nothing waits for them again
// and the process can end; each of their files keeps what it held (a write replaces a file only
// once the new content is whole), unless its disk answers again while a rename is under way. Those
// files, and those whose last write failed (a full disk), are named on stderr and in ErrorLog.txt,
// as no box can be shown any more, with the logs' lines dropped and not told yet (LogWriter.h).
// `thenTell` runs after the wait, with the outcomes still to be told; the writes they hand over
// are waited for within the same deadline. From the end of the wait on, the logs' lines (those
// `thenTell` adds, and the report's) go to a writer of their own, waited for at most Foundation::ExitReportBound (a second), so
// that the window thread touches the disk no more. Returns the files not written; none when every
// write was done.
QStringList FinishWritesAtExit(Foundation& f, std::chrono::milliseconds bound,
                               std::chrono::milliseconds waited = std::chrono::milliseconds(0),
                               const std::function<void()>& thenTell = {});

}  // namespace tidepost
