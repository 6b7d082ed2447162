#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Flags go to the game; --build-only stops after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
game=$root/build/release/bin/velmora

help() {
    cat <<'TEXT'
Usage: ./run.sh [--build-only] [FLAGS OF THE GAME]
Installs the missing packages of packages.txt, builds build/release and starts the game with the flags given.

  --build-only        Install and build, and start nothing
  VELMORA_JOBS=N      Build with N jobs at once (one for each core if unset)

TEXT
    if [[ -x $game ]]; then
        "$game" --help
        return
    fi
    # The game is not built yet, so these are its main flags as its help gives them; once built it lists them all.
    cat <<'TEXT'
The game's main flags:
  --server URL        Play on this server in place of the built-in one
  --data-dir DIR      Where the saves and what the game remembers, such as its window, are kept
  --edition NAME      The edition to run as, such as SDK_NONE
  --size WxH          The size of the window
  --log-level LEVEL   debug, info, warn, error, fatal or off
  --fullscreen        Fill the screen
  --version           Display program version information and exit
TEXT
}

build_only=false
flags=()
for flag in "$@"; do
    case $flag in
        --help | -h)
            help
            exit
            ;;
        --build-only) build_only=true ;;
        *) flags+=("$flag") ;;
    esac
done

(
    cd "$root"
    source tools/setup.sh
    install_packages game
    # What a player runs, and none of the developers' tools: the game alone to play it, and its server too for an
    # install or a shared world.
    if $build_only; then build release velmora velmora-server; else build release velmora; fi
)
$build_only || exec "$game" "${flags[@]}"
