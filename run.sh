#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Flags go to the game; --build-only stops after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

build_only=false
flags=()
for flag in "$@"; do
    if [[ $flag == --build-only ]]; then build_only=true; else flags+=("$flag"); fi
done

(
    cd "$root"
    source tools/setup.sh
    install_packages game
    # A player need not wait for the tools.
    if $build_only; then build release; else build release velmora; fi
)
$build_only || exec "$root/build/release/bin/velmora" "${flags[@]}"
