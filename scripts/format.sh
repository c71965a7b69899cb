#!/usr/bin/env bash
# Formats the C++ sources; with --check it only reports those that are not formatted.
source "$(dirname "$0")/common.sh"

install_packages format
mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
find bench examples include platform src tests \( -name '*.cpp' -o -name '*.h' \) -exec clang-format "${mode[@]}" {} +
