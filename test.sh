#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test. Flags go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

install_packages tests
build check test_programs
ctest --preset check --parallel "$jobs" "$@"
