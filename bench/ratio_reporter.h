#pragma once
// Keeps each benchmark's real time per iteration, by its full name and by its
// function name, so that a program can print its ratios after the run. Run
// with repetitions, the time kept is the median of the repetitions, and each
// repetition's time is kept too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/memory_use.h"

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                samples[name].push_back(run.GetAdjustedRealTime());
                if (!medians_.count(name)) {
                    times[run.benchmark_name()] = run.GetAdjustedRealTime();
                    times[name] = run.GetAdjustedRealTime();
                    cpuTimes[name] = run.GetAdjustedCPUTime();
                }
            } else if (run.aggregate_name == "median") {
                medians_.insert(name);
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                times[name] = run.GetAdjustedRealTime();
                cpuTimes[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;              // by function name
    std::map<std::string, std::vector<double>> samples;  // per repetition, in run order

private:
    std::set<std::string> medians_;
};

// Initializes the library for list measurements: unless the command line says
// otherwise, every benchmark runs 5 times, the runs of all benchmarks
// interleaved in random order, so that a fill and its bare loop see the same
// load on a busy machine; the ratios then compare medians. Freed memory is
// kept for reuse as in the client.
inline void InitializeInterleaved(int& argc, char** argv) {
    platform::KeepFreedMemoryForReuse();  // as the client does at start-up
    static std::vector<std::string> words;
    static std::vector<char*> args;
    words.assign(argv, argv + argc);
    words.insert(words.begin() + 1, {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"});
    args.clear();
    for (std::string& w : words)
        args.push_back(w.data());
    args.push_back(nullptr);
    int count = int(words.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
}

// Prints "<label> … ms = … x <baseLabel> (… ms), n <rows>" when both ran.
inline void PrintRatio(const RatioReporter& reporter, const char* base, const char* measured, const char* label,
                       const char* baseLabel, int count, const char* rows = "orders") {
    const auto b = reporter.times.find(base);
    const auto m = reporter.times.find(measured);
    if (b == reporter.times.end() || m == reporter.times.end() || b->second <= 0)
        return;
    const auto bs = reporter.samples.find(base);
    const auto ms = reporter.samples.find(measured);
    const size_t runs = bs != reporter.samples.end() && ms != reporter.samples.end()
                            ? std::min(bs->second.size(), ms->second.size())
                            : 0;
    if (runs > 1)
        std::printf("%s %8.2f ms, %s %.2f ms: medians of %zu interleaved runs, %d %s\n", label, m->second, baseLabel,
                    b->second, runs, count, rows);
    else
        std::printf("%s %8.2f ms, %s %.2f ms, %d %s\n", label, m->second, baseLabel, b->second, count, rows);
    // On a busy machine the process's own time says more than the clock.
    const auto bc = reporter.cpuTimes.find(base);
    const auto mc = reporter.cpuTimes.find(measured);
    if (bc != reporter.cpuTimes.end() && mc != reporter.cpuTimes.end() && bc->second > 0)
        std::printf("%s ratio %.2f (CPU time %.2f)\n", label, m->second / b->second, mc->second / bc->second);
    else
        std::printf("%s ratio %.2f\n", label, m->second / b->second);
}
