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

echo "A player's build builds what a player runs"
# A cmake that only notes what it is asked, so that the checkout's run.sh builds nothing.
mkdir "$work/noting"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/asked" >"$work/noting/cmake"
chmod +x "$work/noting/cmake"
(cd "$work/checkout" && PATH=$work/noting:$PATH ./run.sh --build-only) >"$work/log" 2>&1 || fail "./run.sh --build-only failed"
read -ra targets < <(sed -n 's/^--build .* --target //p' "$work/asked")
((${#targets[@]} > 0)) || fail "./run.sh --build-only asked cmake for no build: $(cat "$work/asked")"
ninja -C "$build" -t commands "${targets[@]}" >"$work/commands" || fail "the release build knows no target of ${targets[*]}"
for program in velmora velmora-server; do
    grep -q -- "-o bin/$program " "$work/commands" || fail "./run.sh --build-only does not build $program"
done
! grep -q -- "-o bin/velmora-drive " "$work/commands" || fail "./run.sh --build-only builds the developers' driver"

echo "Installing into a prefix of its own"
prefix=$work/prefix
# Beside another program's files, whose folders the removal must leave.
mkdir -p "$prefix/bin" "$prefix/share/applications"
touch "$prefix/bin/other" "$prefix/share/applications/other.desktop"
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

echo "Removing the install, as the README says"
cmake --build "$build" --target uninstall >/dev/null || fail "the removal failed"
left=$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $left == "./bin ./bin/other ./share ./share/applications ./share/applications/other.desktop " ]] ||
    fail "the removal left $left"
grep -qF 'cmake --build build/release --target uninstall' "$root/README.md" || fail "the README removes otherwise"
echo "A newcomer gets in"
