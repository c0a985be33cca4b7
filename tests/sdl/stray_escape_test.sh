#!/usr/bin/env bash
# A child's ESC pressed twice at the intro's first verse: the first leaves the intro, the
# second comes while nothing reads it (the intro ending, the game starting). It only asks,
# and the game's entry form comes; once the question has gone, one ESC there asks again
# and a second ends the game with exit code 0.
# stray_escape_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
(cd "$build" && "$2" intro 40 "$work/verse.png")
(cd "$build" && "$2" game 7 "$work/form.png")
running() { kill -0 "$app_pid" 2>/dev/null || fail "the game ended: $1"; }
start_display
start_program "$build" "$1/sunny_jet"
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 60 || fail "no verse screen"
keys Escape Escape
for _ in $(seq 40); do
    running "the second ESC, which nothing read"
    screenshot "$work/shot.png"
    "$3" "$work/shot.png" "$work/form.png" 0 0 320 200 >/dev/null && break
    sleep 0.5
done
"$3" "$work/shot.png" "$work/form.png" 0 0 320 200 || fail "no entry form after the intro was left"
sleep 4.5
keys Escape
sleep 0.5
running "one ESC at the entry form"
keys Escape
wait_exit 0
