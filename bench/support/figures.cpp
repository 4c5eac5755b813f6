/*
 * Runs a benchmark program and judges its figures. Figures objects add their entries to one list
 * while static objects are constructed, before main starts. Main then runs the benchmarks with a
 * reporter that keeps the best result under each name, destroys the shared device and prints one
 * table row for each figure.
 */
#include "support/figures.h"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace bench {
namespace {

// A static inside a function exists from the first call on, so a Figures object in another source
// file can add to it whatever the order of static construction.
std::vector<Figure>& allFigures() {
    static std::vector<Figure> figures;
    return figures;
}

// An optional lets the device be made on first use and destroyed by main at a chosen moment.
std::optional<support::Device>& sharedDevice() {
    static std::optional<support::Device> instance;
    return instance;
}

/// Keeps each benchmark's best repetition: other work on the machine only ever adds time.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as mean and median are not measurements of their own, and a failed
            // run has no usable time. A benchmark whose runs all failed therefore has no result
            // and shows as "not run".
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto& name = run.run_name;
            // The key leaves out the suffixes for iterations, repetitions and real time:
            // "manifestParse/100000/repeats:20" is stored as "manifestParse/100000", the form that
            // figures use.
            Result& best = _results[name.args.empty() ? name.function_name : name.function_name + "/" + name.args];
            // The accumulated time covers all iterations, so 6 s over 3 iterations count as 2 s. A
            // new entry starts at infinity, so the first run always replaces it.
            best.seconds = std::min(best.seconds, run.real_accumulated_time / static_cast<double>(run.iterations));
            if (const auto count = run.counters.find("allocations"); count != run.counters.end())
                best.allocations = std::min(best.allocations, count->second.value);
        }
    }

    void print(const Figure& figure) const {
        const auto measured = _results.find(figure.measured);
        const auto reference = _results.find(figure.reference);
        const auto row = [&](std::string_view own, std::string_view other, std::string_view result,
                             std::string_view target, std::string_view verdict) {
            fmt::print("| {:<68} | {:>10} | {:>10} | {:>12} | {:>7} | {:<7} |\n", figure.what, own, other, result,
                       target, verdict);
        };
        if (measured == _results.end() || (!figure.reference.empty() && reference == _results.end()))
            return row("", "", "", "", "not run");

        const Result& own = measured->second;
        if (figure.kind == Figure::Kind::AllocatesNothing) {
            // Without an "allocations" counter the value is still infinity, so a benchmark that
            // forgot to count is reported as missed, not as met.
            return row(timeText(own.seconds), "", fmt::format("{:.3g} allocs", own.allocations), "0",
                       own.allocations == 0 ? "met" : "MISSED");
        }
        const bool bySpeed = figure.kind == Figure::Kind::SpeedAtLeast;
        // Speed is the inverse of time: 2 ms against a reference of 3 ms gives 1.50x speed but
        // 0.67x time. Either way the reference is the 1.
        const double ratio =
            bySpeed ? reference->second.seconds / own.seconds : own.seconds / reference->second.seconds;
        row(timeText(own.seconds), timeText(reference->second.seconds),
            fmt::format("{:.2f}x {}", ratio, bySpeed ? "speed" : "time"),
            fmt::format("{} {}", bySpeed ? ">=" : "<=", figure.target),
            (bySpeed ? ratio >= figure.target : ratio <= figure.target) ? "met" : "MISSED");
    }

private:
    struct Result {
        double seconds = std::numeric_limits<double>::infinity();
        double allocations = std::numeric_limits<double>::infinity();
    };

    static std::string timeText(double seconds) {
        if (seconds >= 1e-3) return fmt::format("{:.1f} ms", seconds * 1e3);
        return seconds >= 1e-6 ? fmt::format("{:.1f} us", seconds * 1e6) : fmt::format("{:.1f} ns", seconds * 1e9);
    }

    std::map<std::string, Result> _results;
};

}  // namespace

Figure timeAtMost(std::string what, std::string measured, std::string reference, double target) {
    return {Figure::Kind::TimeAtMost, std::move(what), std::move(measured), std::move(reference), target};
}

Figure speedAtLeast(std::string what, std::string measured, std::string reference, double target) {
    return {Figure::Kind::SpeedAtLeast, std::move(what), std::move(measured), std::move(reference), target};
}

Figure allocatesNothing(std::string what, std::string measured) {
    // The reference stays empty, which tells print not to require a second benchmark.
    return {Figure::Kind::AllocatesNothing, std::move(what), std::move(measured)};
}

Figures::Figures(std::initializer_list<Figure> figures) { allFigures().insert(allFigures().end(), figures); }

support::Device& device() { return sharedDevice() ? *sharedDevice() : sharedDevice().emplace(); }

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Destroys the device before main returns instead of during static destruction. A later call
    // of device() would build a new one.
    bench::sharedDevice().reset();
    // The verdicts are only printed; a missed figure leaves the exit code at 0.
    for (const bench::Figure& figure : bench::allFigures()) reporter.print(figure);
}
