// Runs the benchmarks in a temporary installation and prints each beside its baseline.

#include "support/Sandbox.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Prints one line per benchmark, with times in milliseconds.
class CRatioTable : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override
    {
        std::printf("%-28s %12s %12s %7s %6s\n", "", "ksenv", "baseline", "ratio", "mark");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Both counters must be there, since at() throws for a missing one; every benchmark
        // therefore has to go through compare().
        for (const Run& run : runs) {
            const double subject = run.counters.at("subject");
            const double baseline = run.counters.at("baseline");
            std::printf("%-28s %9.2f ms %9.2f ms %7.2f ", run.run_name.function_name.c_str(), subject * 1000,
                        baseline * 1000, subject / baseline);
            // The ratio is printed with two decimals, and the 0.005 keeps the verdict in line with
            // them: against a mark of 2, 2.004 shows as 2.00 and is not over.
            if (const auto mark = run.counters.find("mark"); mark != run.counters.end())
                std::printf("%6.1f  %s", mark->second.value,
                            subject / baseline >= mark->second + 0.005 ? "over  " : "");
            else
                std::printf("%6s  ", "-");
            std::puts(run.report_label.c_str());
            std::fflush(stdout);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    // Outside the sandbox no benchmark runs in this process; the arguments, without the program's
    // name, go to runInSandbox().
    if (!isInSandbox())
        return runInSandbox(QCoreApplication::arguments().mid(1));

    benchmark::Initialize(&argc, argv);
    CRatioTable table;
    // The count is 0 when a filter matches no benchmark, and that counts as a failure.
    return benchmark::RunSpecifiedBenchmarks(&table) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
