#!/usr/bin/env bash
# Follows the README as a newcomer does: help from a clean checkout, then an install into a prefix of its own, started
# from elsewhere in a real window, and its removal. Takes the release build's folder.
set -euo pipefail
[[ -n ${VELMORA_TEST_DISPLAY:-} ]] || VELMORA_TEST_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$@"

build=$(realpath "$1")
root=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state SDL_AUDIODRIVER=dummy
manifest=$build/install_manifest.txt
[[ ! -f $manifest ]] || cp "$manifest" "$work/manifest"
# A real install's list of files, which the README's way of removing it reads, is put back.
trap 'kill $(jobs -p) 2>/dev/null || true; [[ ! -f $work/manifest ]] || cp "$work/manifest" "$manifest"; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    [[ ! -f $work/log ]] || tail -n 20 "$work/log" >&2
    exit 1
}

echo "Asking a clean checkout for help"
mkdir "$work/checkout"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar -c --null -T - --ignore-failed-read -f -) 2>/dev/null |
    tar -x -C "$work/checkout"
started=$(date +%s%N)
(cd "$work/checkout" && timeout 10 ./run.sh --help </dev/null) >"$work/help" 2>&1 || fail "./run.sh --help: $(cat "$work/help")"
took=$((($(date +%s%N) - started) / 1000000))
((took < 1000)) || fail "./run.sh --help took $took ms in a clean checkout"
[[ ! -e $work/checkout/build ]] || fail "./run.sh --help built something"
grep -q -- '--build-only' "$work/help" || fail "./run.sh --help does not name --build-only"
# What it says of the game without asking it must be what the game says.
"$build/bin/velmora" --help | tr -s ' ' >"$work/game-help"
sed -n '/^The game/,$p' "$work/help" | grep -E '^  --' | tr -s ' ' >"$work/flags" || fail "./run.sh --help names no flag"
while read -r line; do
    grep -qxF -- " $line" "$work/game-help" || fail "./run.sh --help says \"$line\", and the game's help does not"
done <"$work/flags"
if [[ $build == "$root/build/release" ]]; then
    # Built, it asks the game, which lists its developer flags too.
    "$root/run.sh" --help | grep -q -- '--open' || fail "./run.sh --help does not ask the built game"
fi

echo "Installing into a prefix of its own"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/velmora.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
for key in TryExec Icon; do
    [[ -f $(sed -n "s/^$key=//p" "$entry") ]] || fail "the desktop entry's $key names no installed file"
done

echo "Playing the installed game"
cd "$work"
"$prefix/bin/velmora" --size 960x640 --log-level info >"$work/log" 2>&1 &
game=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' >/dev/null || fail "the installed game opened no window"
sleep 3
kill -0 $game 2>/dev/null || fail "the installed game stopped"
grep -q 'the first frame is drawn' "$work/log" || fail "the installed game drew nothing"
kill -TERM $game
wait $game || fail "the installed game did not quit cleanly"
! grep -E '^\[(ERROR|FATAL)\]' "$work/log" || fail "the installed game logged errors"
[[ -n $(ls -A "$XDG_DATA_HOME/velmora") ]] || fail "the installed game saved nothing in the data folder"
"$prefix/bin/velmora-server" --port 0 --data-dir "$work/server" >"$work/log" 2>&1 &
eventually_serving() {
    for _ in {1..40}; do
        grep -q '^Serving at' "$work/log" && return
        sleep 0.25
    done
    fail "the installed server does not serve"
}
eventually_serving
kill -TERM %%
wait %% || fail "the installed server did not stop cleanly"

echo "Removing the install"
xargs -d '\n' rm -f <"$manifest"
[[ -z $(find "$prefix" -type f) ]] || fail "the install's list of files left $(find "$prefix" -type f | head -n 3)"
echo "A newcomer gets in"
