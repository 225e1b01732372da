#pragma once
// Keeps each benchmark's real time per iteration, by its full name and by its
// function name, so that a program can print its ratios after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Prints "<label> … ms = … x <baseLabel> (… ms), n <rows>" when both ran.
inline void PrintRatio(const RatioReporter& reporter, const char* base, const char* measured, const char* label,
                       const char* baseLabel, int count, const char* rows = "orders") {
    const auto b = reporter.times.find(base);
    const auto m = reporter.times.find(measured);
    if (b != reporter.times.end() && m != reporter.times.end() && b->second > 0)
        std::printf("%s %8.2f ms  = %.2f x %s (%.2f ms), %d %s\n", label, m->second, m->second / b->second, baseLabel,
                    b->second, count, rows);
}
