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
# shows_after KEY WIDTH COLOURS WHAT: after the key the corner, that wide, holds just those.
shows_after() {
    [ -z "$1" ] || keys "$1"
    sleep 0.5
    screenshot "$work/shot.png"
    [ "$(colours_in "$work/shot.png" "$2" 56)" = "$3" ] || fail "$4: $(colours_in "$work/shot.png" "$2" 56)"
}
shows_after "" 472 "55FFFF " "the corner is not the picture's"
shows_after F8 472 "000000 FFFFFF " "no volume words"
# Past the words' right edge the picture goes on.
[ "$(colours_in "$work/shot.png" 476 56 | tr ' ' '\n' | grep -c 55FFFF)" = 1 ] || fail "the words are wider than their text"
sleep 2
shows_after "" 472 "55FFFF " "the volume words stayed"
shows_after Pause 216 "000000 FFFFFF " "no Paused"
shows_after space 216 "55FFFF " "Paused stayed"
keys Escape
wait_exit 0
[ "$(cat "$work/out")" = "start
key 27" ] || fail "the probe saw other keys: $(cat "$work/out")"
