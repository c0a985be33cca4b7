#!/usr/bin/env bash
# The host's words over the picture's top left corner, fullscreen too: "volume 7 of 10"
# for two seconds after F8, "Paused" while paused, in white on black, and then the
# picture under them again as it was; the programs never see either key.
# words_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
# colours_in FILE WIDTH HEIGHT: the colours in that rectangle at 16,48 (a CGA scan line
# is four pixels tall at 1280 x 960, the words four of them in from the corner).
colours_in() {
    convert "$1" -crop "$2x$3+16+48" +repage -format %c histogram:info: | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | sort | tr '\n' ' '
}
start_display
start_program "$work" "$1"
wait_for_output start 10
keys alt+Return
for _ in $(seq 50); do [ "$(window_size)" = 1280x1024 ] && break; sleep 0.1; done
[ "$(window_size)" = 1280x1024 ] || fail "not fullscreen"
sleep 0.5
screenshot "$work/before.png"
[ "$(colours_in "$work/before.png" 472 56)" = "55FFFF " ] || fail "the corner is not the picture's: $(colours_in "$work/before.png" 472 56)"
keys F8
sleep 0.5
screenshot "$work/volume.png"
[ "$(colours_in "$work/volume.png" 472 56)" = "000000 FFFFFF " ] || fail "no volume words: $(colours_in "$work/volume.png" 472 56)"
# Past the words' right edge the picture goes on.
[ "$(colours_in "$work/volume.png" 476 56 | tr ' ' '\n' | grep -c 55FFFF)" = 1 ] || fail "the words are wider than their text"
sleep 2.5
screenshot "$work/after.png"
[ "$(colours_in "$work/after.png" 472 56)" = "55FFFF " ] || fail "the volume words stayed: $(colours_in "$work/after.png" 472 56)"
keys Pause
sleep 0.5
screenshot "$work/paused.png"
[ "$(colours_in "$work/paused.png" 216 56)" = "000000 FFFFFF " ] || fail "no Paused: $(colours_in "$work/paused.png" 216 56)"
keys space
sleep 0.5
screenshot "$work/going_on.png"
[ "$(colours_in "$work/going_on.png" 216 56)" = "55FFFF " ] || fail "Paused stayed: $(colours_in "$work/going_on.png" 216 56)"
keys Escape
wait_exit 0
[ "$(cat "$work/out")" = "start
key 27" ] || fail "the probe saw other keys: $(cat "$work/out")"
