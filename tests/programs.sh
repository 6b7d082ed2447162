#!/usr/bin/env bash
# Runs the built programs as a person would: bad command lines first, then the game in a real window.
set -euo pipefail
[[ -n ${VELMORA_TEST_DISPLAY:-} ]] || VELMORA_TEST_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$@"

bin=$1
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state SDL_AUDIODRIVER=dummy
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
    # Without a display, as a refusal shown in a message box would wait for its reader (tested on its own below), and
    # with SDL's driver that shows nothing, which takes the game past its display to the fault under test.
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$@" >"$work/refusal" 2>&1 </dev/null ||
        status=$?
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
# The three programs tell their version, and refuse a flag that they do not know, alike.
version=$("$bin/velmora" --version)
[[ $version =~ ^velmora\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "velmora --version says \"$version\""
for program in velmora velmora-server velmora-drive; do
    [[ $("$bin/$program" --version) == "$program ${version#velmora }" ]] ||
        fail "$program --version says \"$("$bin/$program" --version)\", and velmora \"$version\""
    refused "--colour" "$bin/$program" --colour
    grep -q "^$program: " "$work/refusal" || fail "$program's refusal is not its own: $(cat "$work/refusal")"
done
# A bad size names where it came from, as the errors of the other settings do.
mkdir -p "$XDG_CONFIG_HOME/velmora"
refused '--size: "12x" is no window size' "$bin/velmora" --size 12x
refused 'VELMORA_SIZE: "huge" is no window size' env VELMORA_SIZE=huge "$bin/velmora"
echo '{"size": "huge"}' >"$XDG_CONFIG_HOME/velmora/settings.json"
refused "$XDG_CONFIG_HOME/velmora/settings.json: \"huge\" is no window size" "$bin/velmora"
rm "$XDG_CONFIG_HOME/velmora/settings.json"
refused "SDK_NONE" "$bin/velmora" --edition SDK_OTHER
refused "no log level" "$bin/velmora" --log-level loud
refused "no server address" "$bin/velmora" --server ftp://example
refused "$work/file" "$bin/velmora" --data-dir "$work/file/below"
# A start that cannot show a window says so first and alone, and writes nothing but its log.
mkdir "$work/no-display"
refused "there is no display" env -u SDL_VIDEODRIVER -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$work/no-display" "$bin/velmora"
written=$(cd "$work/no-display" && find . -mindepth 1 ! -type d)
[[ $written == ./.local/state/velmora/velmora.log && ! -e $work/no-display/.local/share ]] ||
    fail "a start without a display wrote $(cd "$work/no-display" && find . -mindepth 1)"
refused "no such command" "$bin/velmora-drive" <(echo dance)
refused "store of SDK_PIRL_ANDROID takes no payment" "$bin/velmora-drive" --bot 2 --pays --edition SDK_PIRL_ANDROID
for program in velmora velmora-drive; do
    refused "nowhere not in {" "$bin/$program" --open nowhere
    "$bin/$program" --help | grep -A1 -- '--open' | grep -q 'explore' || fail "$program --help names no screen for --open"
done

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

# --- A new user's machine: default folders, the README's shared world, the log and the message box. ---
new_home=$work/home
new_user=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$new_home")
mkdir -p "$new_home"
user_log=$new_home/.local/state/velmora/velmora.log
printf 'wait 4\ndump\ntap mWebDone\ndump\n' | "$bin/velmora-drive" --size 1136x640 - >"$work/buttons-wide"
# click_wide WINDOW OUTLET: a click on a window of the default size, raised above the others.
click_wide() {
    local x y
    read -r x y < <(awk -v name="$2" '$1 == "tap" && $2 == name { print $(NF-1), 640 - $NF; exit }' "$work/buttons-wide")
    xdotool windowraise "$1" mousemove --window "$1" "$x" "$y" click 1
}
uid_of() { grep -o '"reply" "user/info" {ret:0,data:{uid:[0-9]*' "$1" | grep -o '[0-9]*$' | head -n 1; }

echo "Sharing one world on one machine, as the README says, beside a game of one's own"
# On a free port, and each game told of it, which the README's players find at 7420 and its broadcasts at 7421.
"${new_user[@]}" "$bin/velmora-server" --port 0 >"$work/server" 2>&1 &
server=$!
eventually "the server did not start" grep -qs 'Serving at' "$work/server"
read -r address chat < <(sed -n 's/^Serving at \(.*\) with broadcasts on \(.*\)$/\1 \2/p' "$work/server")
server_log=$new_home/.local/state/velmora-server/velmora-server.log
grep -qF "${server_log#"$new_home/"}" "$(dirname "$0")/../README.md" || fail "the README does not name the server's log"
grep -q 'serving at' "$server_log" || fail "the server does not log to $server_log"
"${new_user[@]}" "$bin/velmora" --log-level debug >"$work/alone" 2>&1 &
alone=$!
eventually "the game of one's own did not start beside the server" grep -qs 'the first frame is drawn' "$user_log"
timeout 20 "${new_user[@]}" "$bin/velmora-server" --port 0 >"$work/refusal" 2>&1 && fail "a second server took the server's folder"
grep -q 'the server (process [0-9]*) is already using the data folder' "$work/refusal" ||
    fail "the second server did not say who holds its folder: $(cat "$work/refusal")"
refused "the game (process $alone) is already using" "${new_user[@]}" "$bin/velmora"
players=()
for player in 1 2; do
    "${new_user[@]}" VELMORA_CHAT_SERVER="$chat" "$bin/velmora" --server "$address" --log-level debug \
        >"$work/player$player" 2>&1 &
    players+=($!)
done
eventually "the players' windows did not open" \
    bash -c "[[ \$(xdotool search --onlyvisible --name '^Velmora\$' | wc -l) == 3 ]]"
for player in 1 2; do
    signs_in_wide() {
        local window
        window=$(xdotool search --all --pid "${players[player - 1]}" --onlyvisible --name '^Velmora$' | head -n 1)
        click_wide "$window" mWebDone && click_wide "$window" BtnEnterGame
        grep -q 'user/infomore' "$work/player$player"
    }
    eventually "player $player did not sign in" signs_in_wide
done
sleep 2
first=$(uid_of "$work/player1")
second=$(uid_of "$work/player2")
[[ -n $first && -n $second && $first != "$second" ]] || fail "the two players are accounts '$first' and '$second'"
! grep -q 'ret:2009' "$work/player1" "$work/player2" || fail "a player was told that it signed in elsewhere"
for pid in "${players[@]}" $alone; do
    kill -0 "$pid" || fail "a game stopped while the others played"
done

echo "Fullscreen and back, and the window's place kept"
window=$(xdotool search --all --pid $alone --onlyvisible --name '^Velmora$' | head -n 1)
xdotool key --window "$window" F11
eventually "F11 did not fill the screen" bash -c "xdotool getwindowgeometry $window | grep -q 'Geometry: 1280x800'"
xdotool key --window "$window" alt+Return
eventually "Alt+Enter did not give the window back" bash -c "xdotool getwindowgeometry $window | grep -q 'Geometry: 1136x640'"
sleep 1
xdotool windowmove "$window" 40 30
xdotool windowsize "$window" 1000 600
sleep 1
kill -TERM "${players[@]}" $alone
wait "${players[@]}" $alone || fail "a game did not quit cleanly"
kill -TERM $server
wait $server || fail "the server did not stop cleanly"
grep -q '"WindowPlace":"40 30 1000 600"' "$new_home/.local/share/velmora/local.json" ||
    fail "the window's place was not kept: $(cat "$new_home/.local/share/velmora/local.json")"
# window_at PLACE: the window that a start on a kept place opens must lie as the pattern says.
window_at() {
    local local_json=$new_home/.local/share/velmora/local.json
    sed -i "s/\"WindowPlace\":\"[-0-9 ]*\"/\"WindowPlace\":\"$1\"/" "$local_json"
    "${new_user[@]}" "$bin/velmora" >"$work/placed" 2>&1 &
    local game=$! window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$') || fail "no window opened"
    sleep 1
    xdotool getwindowgeometry "$window" | tr '\n' ' ' | grep -qE "$2" ||
        fail "a window kept at $1 opened at $(xdotool getwindowgeometry "$window")"
    kill -TERM $game
    wait $game || fail "the game did not quit cleanly"
}
window_at "40 30 1000 600" 'Position: 40,30 .* Geometry: 1000x600'
# Kept on a larger screen, or on one that is gone: the window fits this one.
window_at "-3000 5000 3000 2000" 'Position: 0,0 .* Geometry: 1280x800'
window_at "400 300 1136 640" 'Position: 144,160 .* Geometry: 1136x640'

echo "A damaged save refuses in the log and in a message box"
echo 'not a save' >"$new_home/.local/share/velmora/save.sqlite"
"${new_user[@]}" "$bin/velmora" >"$work/damaged" 2>&1 &
damaged=$!
eventually "the log does not say that a box shows" grep -q 'the reason is shown in a message box' "$user_log"
grep -q 'FATAL the save .* cannot be read' "$user_log" || fail "the log says nothing of the damaged save"
# The box holds the game until its reader closes it; one that cannot show lets the game end at once.
sleep 2
kill -0 $damaged && ! grep -q 'no message box could be shown' "$user_log" ||
    fail "no message box showed: $(tail -n 1 "$user_log")"
kill $damaged
wait $damaged || true

echo "Without a sound card, one line says so"
SDL_AUDIODRIVER=alsa "$bin/velmora" --data-dir "$work/quiet" --log-level info >"$work/quiet.log" 2>&1 &
quiet=$!
eventually "the game without sound did not start" grep -q 'the first frame is drawn' "$work/quiet.log"
kill -TERM $quiet
wait $quiet || fail "the game without sound did not quit cleanly"
sed -i '/^\[INFO\]/d; /XDG_RUNTIME_DIR/d' "$work/quiet.log"
[[ $(grep -c . "$work/quiet.log") -le 1 ]] && ! grep -q '^ALSA lib' "$work/quiet.log" ||
    fail "the sound library spoke for itself: $(cat "$work/quiet.log")"
echo "A server that starts its own world beside the save of before names it, if that holds a player"
old_home=$work/old-home
# serve_beside SAVE: the first server's output beside the game's own folder that holds that save.
serve_beside() {
    rm -rf "$old_home"
    mkdir -p "$old_home/.local/share/velmora"
    cp "$1" "$old_home/.local/share/velmora/save.sqlite"
    # Not the output of the server before, which the wait below would read before this one's is begun.
    rm -f "$work/old-server"
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$old_home" "$bin/velmora-server" --port 0 \
        >"$work/old-server" 2>&1 &
    local old_server=$!
    eventually "the server beside an old world did not start" grep -qs 'Serving at' "$work/old-server"
    kill -TERM $old_server
    wait $old_server || fail "the server beside an old world did not stop cleanly: $(cat "$work/old-server")"
}
# The window's game signed in above, so its save holds a player.
serve_beside "$XDG_DATA_HOME/velmora/save.sqlite"
grep -qF -- "--data-dir $old_home/.local/share/velmora" "$work/old-server" ||
    fail "the server did not say where the world of before is: $(cat "$work/old-server")"
# A world that nobody played, such as one begun by a start that failed, holds only the players that it made up.
cp "$old_home/.local/share/velmora-server/save.sqlite" "$work/unplayed.sqlite"
for save in "$work/unplayed.sqlite" /dev/null; do
    serve_beside "$save"
    ! grep -q 'world of the game played alone' "$work/old-server" ||
        fail "the server named a save that holds nobody: $(cat "$work/old-server")"
done
# --- End of the new user's machine. ---

echo "Taking the gallery's pictures, twice at each size in one data folder, the two sizes side by side"
for round in first second; do
    for size in 960x640 1136x640; do
        "$bin/velmora-drive" --gallery "$work/gallery-$size" --size "$size" --data-dir "$work/gallery-data" &
    done
    for size in 960x640 1136x640; do
        wait -n || fail "the gallery, the $round time in one data folder"
    done
done
echo "The programs work"
