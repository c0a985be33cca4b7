#!/usr/bin/env bash
# The window's settings screen. F10 at the first airport opens it over the middle of the
# picture in the host's white-on-black letters; Down and Right choose the PC's voice,
# the tritanopia colours (shown behind the screen at once) and half speed; Esc closes it
# and the game goes on in those colours. The settings file then holds them, and the next
# run shows the entry form in those colours. A damaged settings file starts with the
# CGA's colours and is written whole at the next change. The virtual gamepad's Back and
# Start open the screen, the d-pad and A set the colours to deuteranopia, B closes it
# (the form above the pad's letter picker shows again).
# Screenshots of the screen and of the game in each colour set go to SHOTS.
# settings_screen_test.sh BIN_DIRECTORY PAD_BUTTONS HEADLESS_SCREEN COMPARE_SCREEN SHOTS
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
settings="$XDG_CONFIG_HOME/sunny-jet/settings"
shots=$5
mkdir -p "$shots" "$work/pad"
form_keys=(a@7 n@7.2 n@7.4 a@7.6 ENTER@7.8 1@8 ENTER@8.2 n@8.4 ENTER@8.6)
for set in cga protanopia deuteranopia tritanopia; do
    (cd "$build" && "$3" --colours=$set game 24 "$work/airport_$set.png" "${form_keys[@]}")
    (cd "$build" && "$3" --colours=$set game 7 "$work/form_$set.png")
done
(cd "$build" && "$3" --colours=tritanopia game 17 "$work/flight_tritanopia.png" "${form_keys[@]}" ENTER@16.5)
# colours_in_middle FILE: the colours of the middle of the window, half its width and
# three tenths of its height, where the screen goes.
colours_in_middle() {
    local w h
    w=$(identify -format "%w" "$1")
    h=$(identify -format "%h" "$1")
    convert "$1" -crop "$((w / 2))x$((h * 3 / 10))+$((w / 4))+$((h * 35 / 100))" +repage -format %c histogram:info: |
        sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | sort | tr '\n' ' '
}
holds() { grep -qx "$1" "$settings" || fail "the settings file lacks '$1': $(cat "$settings")"; }
running() { kill -0 "$app_pid" 2>/dev/null || fail "the game ended: $1"; }
# pad BUTTON...: presses the buttons together for a fifth of a second.
pad() {
    for button in "$@"; do touch "$work/pad/$button"; sleep 0.1; done
    sleep 0.2
    for button in "$@"; do rm "$work/pad/$button"; done
    sleep 0.3
}

start_display
start_program "$build" "$1/game"
answer_the_form
wait_for_picture "$4" "$work/airport_cga.png" 0 0 160 70 20 || fail "no airport"
cp "$work/shot.png" "$shots/game_cga.png"
[ "$(colours_in_middle "$work/shot.png")" != "000000 FFFFFF " ] || fail "the airport is black and white"
keys F10
sleep 0.5
screenshot "$work/screen.png"
cp "$work/screen.png" "$shots/settings_screen.png"
[ "$(colours_in_middle "$work/screen.png")" = "000000 FFFFFF " ] || fail "no settings screen: $(colours_in_middle "$work/screen.png")"
# Voice: the PC's; Colours: three on, tritanopia; Speed: two on, half.
keys Down Right Down Right Right Right
sleep 0.5
"$4" "$work/shot.png" "$work/airport_tritanopia.png" 0 0 160 30 >/dev/null 2>&1 && fail "the screenshot is stale"
screenshot "$work/shot.png"
"$4" "$work/shot.png" "$work/airport_tritanopia.png" 0 0 160 30 || fail "the colours did not change behind the screen"
keys Down Right Right
keys Escape
running "Esc closed the screen"
wait_for_picture "$4" "$work/airport_tritanopia.png" 0 0 160 70 10 || fail "the screen did not go"
cp "$work/shot.png" "$shots/game_tritanopia.png"
# At half speed the first passenger's message box comes twice as late.
wait_for_picture "$4" "$work/airport_tritanopia.png" 170 2 318 94 40 || fail "the game did not go on after the screen"
keys Return
wait_for_picture "$4" "$work/flight_tritanopia.png" 0 136 320 176 20 || fail "no flight after the message box"
holds "voice pc"
holds "colours tritanopia"
holds "pace 1/2"
keys Escape
sleep 0.3
keys Escape
wait_exit 0

start_program "$build" "$1/game"
wait_for_picture "$4" "$work/form_tritanopia.png" 0 0 320 200 40 || fail "the next run is not in the kept colours"
keys Escape
sleep 0.3
keys Escape
wait_exit 0

printf 'colours ultraviolet\npace 2\nvoice\001loud\nlater 7\n\377\376' >"$settings"
start_program "$build" "$1/game"
wait_for_picture "$4" "$work/form_cga.png" 0 0 320 200 20 || fail "a damaged settings file did not give the CGA's colours"
keys F8
sleep 0.3
holds "colours cga"
holds "pace 1"
holds "voice soft"
holds "later 7"
holds "volume 7"
keys Escape
sleep 0.3
keys Escape
wait_exit 0

start_program "$build" "$2" game "$work/pad"
sleep 3
pad back start
screenshot "$work/pad_screen.png"
[ "$(colours_in_middle "$work/pad_screen.png")" = "000000 FFFFFF " ] || fail "Back and Start opened no screen"
# Colours: from the CGA's, two on.
pad down
pad down
pad right
pad a
pad b
sleep 0.3
holds "colours deuteranopia"
wait_for_picture "$4" "$work/form_deuteranopia.png" 0 0 320 100 20 || fail "the pad's screen did not go, or the colours are not deuteranopia"
keys Escape
sleep 0.3
keys Escape
wait_exit 0

# The game at the first airport in the two sets not seen yet, for the notes.
for set in protanopia deuteranopia; do
    echo "colours $set" >"$settings"
    start_program "$build" "$1/game"
    answer_the_form
    wait_for_picture "$4" "$work/airport_$set.png" 0 0 160 70 20 || fail "no airport in $set"
    cp "$work/shot.png" "$shots/game_$set.png"
    wait_for_picture "$4" "$work/airport_$set.png" 170 2 318 94 20 || fail "no message box in $set"
    keys Return
    press_until_exit Escape 0
done
