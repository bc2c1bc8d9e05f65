// The benchmark program's main: Google Benchmark's own, except that a benchmark whose own check
// failed (SkipWithError), or a filter that matches none, ends the program with 1, so that a smoke
// run of it fails when a benchmark does. A smoke run (Smoke.h) runs each benchmark that gives no
// count of its own once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Smoke.h"
#include "platform/ChildLauncher.h"

namespace {

// Shows the runs as the chosen reporter does and notes each that ended with an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorNotingReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown) : m_shown(std::move(shown)) {}
    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }
    const std::vector<std::string>& Failed() const { return m_failed; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_shown;
    std::vector<std::string> m_failed;
};

std::unique_ptr<benchmark::BenchmarkReporter> ReporterFor(const std::string& format) {
    if (format == "json") return std::make_unique<benchmark::JSONReporter>();
    return std::make_unique<benchmark::ConsoleReporter>();
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does, so the children the benchmarks start take the same road.
    tidepost::StartChildLauncher();
    std::vector<char*> args(argv, argv + argc);
    std::string format = "console";
    for (char* arg : args)
        if (std::strncmp(arg, "--benchmark_format=", 19) == 0) format = arg + 19;
    char minTime[] = "--benchmark_min_time=0";
    if (tidepost::bench::SmokeRun()) args.insert(args.begin() + 1, minTime);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    ErrorNotingReporter reporter(ReporterFor(format));
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.Failed()) std::cerr << "FAILED " << failure << "\n";
    if (ran == 0) std::cerr << "no benchmark matched\n";
    return ran == 0 || !reporter.Failed().empty() ? 1 : 0;
}
