#pragma once
// A smoke run (TIDEPOST_BENCH_SMOKE=1, as CI runs every benchmark): each benchmark runs its body
// and its own checks once, over the same real-size data, with the least work that does so; a
// check of speed is reported, never failed, since a smoke run shares a busy machine and
// sanitizers. Benchmarks read the choice here, where their registrations read it too.
#include <QtGlobal>

namespace tidepost::bench {

inline bool SmokeRun() {
    static const bool smoke = qEnvironmentVariableIntValue("TIDEPOST_BENCH_SMOKE") > 0;
    return smoke;
}

// The iterations of a benchmark that gives its own count: one in a smoke run.
inline int Runs(int iterations) { return SmokeRun() ? 1 : iterations; }

// A span of time a benchmark measures over: `smoke` milliseconds in a smoke run.
inline qint64 SpanMs(qint64 full, qint64 smoke) { return SmokeRun() ? smoke : full; }

// Whether a goal of speed that was missed fails the benchmark: never in a smoke run.
inline bool SpeedChecked() { return !SmokeRun(); }

}  // namespace tidepost::bench
