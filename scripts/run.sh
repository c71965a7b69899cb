#!/usr/bin/env bash
# Builds the example host and runs it in build/installation, a working copy of the sample installation.
# The copy keeps its settings and messages from run to run; delete it to start afresh.
source "$(dirname "$0")/common.sh"

build ksenv-host

installation=build/installation
[[ -d $installation ]] || cp -R examples/installation "$installation"
install -D -t "$installation/bin" build/release/examples/host/ksenv-{host,companion}

cd "$installation/bin"
exec ./ksenv-host
