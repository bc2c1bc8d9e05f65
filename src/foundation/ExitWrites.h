#pragma once
#include <QStringList>
#include <chrono>

namespace tidepost {

struct Foundation;

// How long the program's end waits, in all, for the writes still pending. A local disk writes and
// flushes the end's few small files well within a second even while busy, and a slow network disk
// that still works within a few. One that has not answered in 10 s has most likely gone (a server
// down, a cable out); waiting longer would only keep a logout or a shutdown looking at a window
// that does not go, until it kills the program without an orderly end.
inline constexpr std::chrono::milliseconds kExitWritesBound{10000};

// At the program's end: waits at most `bound`, one deadline for both, for the writes handed to the
// foundation's writer and to the settings store's own. Writes not done by then are let go of, so
// that nothing waits for them again and the process can end; each of their files keeps what it
// held (a write replaces a file only once the new content is whole). Those files are named on
// stderr and in ErrorLog.txt, as no box can be shown any more. Returns them; none when every write
// was done.
QStringList FinishWritesAtExit(Foundation& f, std::chrono::milliseconds bound);

}  // namespace tidepost
