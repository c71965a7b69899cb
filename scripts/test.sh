#!/usr/bin/env bash
# Builds and runs the tests.
#   scripts/test.sh [release|asan|tsan] [arguments for ctest]
source "$(dirname "$0")/common.sh"

preset=release
if [[ ${1:-} =~ ^(release|asan|tsan)$ ]]; then
    preset=$1
    shift
fi

build_with_tests "$preset" all
unpack_chrony
ctest --preset "$preset" --parallel "$(nproc)" "$@"
