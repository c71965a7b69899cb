#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

/// Defines a benchmark whose body calls compare().
#define COMPARISON(name, rounds)                                                                                       \
    void name(benchmark::State& state);                                                                                \
    BENCHMARK(name)->Iterations(rounds);                                                                               \
    void name(benchmark::State& state)

/// How long the work takes.
double secondsOf(const std::function<void()>& work);

/// Runs the two by turns, so that a busy machine slows both, and reports their median times with the ratio that
/// they should stay within, if any. Each returns the seconds that count.
void compare(benchmark::State& state, std::optional<double> mark, const std::function<double()>& subject,
             const std::function<double()>& baseline);

/// Ends the program when a benchmark has not done the work that it is timed for.
void require(bool condition, const char* what);
