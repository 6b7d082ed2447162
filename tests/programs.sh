#!/usr/bin/env bash
# Runs the built programs as a person would: bad command lines first, then the game in a real window.
set -euo pipefail
[[ -n ${VELMORA_TEST_DISPLAY:-} ]] || VELMORA_TEST_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$@"

bin=$1
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    tail -n 20 "$work/log" >&2
    exit 1
}

# refused WORDS COMMAND...: the command must exit with 1 and say why in one line that has those words.
refused() {
    local words=$1 status=0
    shift
    timeout 20 "$@" >"$work/refusal" 2>&1 </dev/null || status=$?
    # SDL's own probing of the display may print before the game does.
    sed -i '/XDG_RUNTIME_DIR/d' "$work/refusal"
    [[ $status == 1 && $(wc -l <"$work/refusal") == 1 ]] && grep -qF -- "$words" "$work/refusal" ||
        fail "$* gave status $status and: $(cat "$work/refusal")"
}

# eventually WHAT COMMAND...
eventually() {
    local what=$1
    shift
    for _ in {1..60}; do
        "$@" && return
        sleep 0.5
    done
    fail "$what"
}

touch "$work/file" "$work/log"
refused "--colour" "$bin/velmora" --colour
refused "no window size" "$bin/velmora" --size 12x
refused "SDK_NONE" "$bin/velmora" --edition SDK_OTHER
refused "no log level" "$bin/velmora" --log-level loud
refused "no server address" "$bin/velmora" --server ftp://example
refused "$work/file" "$bin/velmora" --data-dir "$work/file/below"
refused "display" env -u DISPLAY -u WAYLAND_DISPLAY "$bin/velmora"
refused "no such command" "$bin/velmora-drive" <(echo dance)
for program in velmora velmora-drive; do
    refused "nowhere not in {" "$bin/$program" --open nowhere
    "$bin/$program" --help | grep -A1 -- '--open' | grep -q 'explore' || fail "$program --help names no screen for --open"
done
"$bin/velmora" --version | grep -q '^velmora [0-9]' || fail "--version"

# A copy of the game whose login layout is damaged must stop at once and name the file.
home=$(realpath "$bin/..")
copy=$work/copy
mkdir -p "$copy/bin" "$copy/content/layouts/ccb"
cp "$bin/velmora" "$copy/bin/"
ln -s "$(realpath "$home/generated")" "$copy/generated"
for entry in "$home"/content/* "$home"/content/layouts/* "$home"/content/layouts/ccb/*; do
    below=${entry#"$home/content/"}
    [[ $below == layouts || $below == layouts/ccb ]] || ln -s "$(realpath "$entry")" "$copy/content/$below"
done
rm "$copy/content/layouts/ccb/LoginLayer.xml"
echo '<layout><sprite' >"$copy/content/layouts/ccb/LoginLayer.xml"
refused "layouts/ccb/LoginLayer.xml" "$copy/bin/velmora"
rm -rf "$copy"

echo "Playing in a window"
"$bin/velmora" --size 960x640 --log-level debug >"$work/log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$') || fail "no window opened"
refused "already using" "$bin/velmora"

# The driver knows where the buttons are; the window must answer the real mouse there, also after a resize.
place_of() { awk -v name="$1" '$1 == "tap" && $2 == name { print $(NF-1), 640 - $NF; exit }' "$work/buttons"; }
printf 'wait 4\ndump\ntap mWebDone\ndump\n' | "$bin/velmora-drive" - >"$work/buttons"
xdotool windowsize "$window" 1200 640
click() {
    local x y
    read -r x y < <(place_of "$1")
    xdotool mousemove --window "$window" $((x + 120)) "$y" click 1
}
signs_in() {
    click mWebDone && click BtnEnterGame
    grep -q 'user/infomore' "$work/log"
}
eventually "the start button did not sign in" signs_in

sleep 2
kill -TERM $game
wait $game || fail "the game did not quit cleanly"
! grep -E '^\[(ERROR|FATAL)\]' "$work/log" || fail "the game logged errors"

echo "Taking the gallery's pictures"
"$bin/velmora-drive" --gallery "$work/gallery" --size 1136x640
echo "The programs work"
