/*
 * Times a subject and its baseline alternately within one benchmark and hands the median of each
 * to the reporter as a counter, in seconds that the two callbacks measured themselves.
 */
#include "Compare.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

// Needs at least one value. For 15 rounds it takes index 7, the eighth smallest; for an even
// count, the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compare(benchmark::State& state, std::optional<double> mark, const std::function<double()>& subject,
             const std::function<double()>& baseline)
{
    std::vector<double> subjectTimes;
    std::vector<double> baselineTimes;
    while (state.KeepRunning()) {
        subjectTimes.push_back(subject());
        baselineTimes.push_back(baseline());
    }
    state.counters["subject"] = median(subjectTimes);
    state.counters["baseline"] = median(baselineTimes);
    if (mark)
        state.counters["mark"] = *mark;
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::cerr << "expected " << what << std::endl;
    std::exit(EXIT_FAILURE);
}
