#!/usr/bin/env bash
# Builds and runs the benchmarks. Arguments go to Google Benchmark, such as --benchmark_filter=Messages.
source "$(dirname "$0")/common.sh"

build_with_tests release benchmarks
exec build/release/bench/benchmarks "$@"
