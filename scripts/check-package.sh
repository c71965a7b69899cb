#!/usr/bin/env bash
# Installs the package into a temporary prefix, then builds and runs tests/package against that prefix alone.
source "$(dirname "$0")/common.sh"

build ksenv

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install build/release --prefix "$work/prefix" >/dev/null
cp -R tests/package "$work/source"
cp -R examples/installation "$work/installation"

cmake -S "$work/source" -B "$work/build" -G Ninja --log-level=WARNING \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$work/installation/bin" >/dev/null
cmake --build "$work/build"
"$work/installation/bin/host" | grep --fixed-strings '青岚资产管理, message -2'
