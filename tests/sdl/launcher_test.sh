#!/usr/bin/env bash
# The launcher: the intro, then the game on the same machine in the same window. The
# first picture comes within 1 s of the window; the intro's "Loading... Please Wait."
# stays up while the game measures the speed, then the entry form comes; the wrong key at
# the intro's menu beeps at divisor 2000.
# launcher_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN MEASURE_TONE
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
(cd "$build" && "$2" intro 40 "$work/verse.png")
(cd "$build" && "$2" intro 44 "$work/menu.png" SPACE@40 SPACE@41 SPACE@42)
(cd "$build" && "$2" intro 47 "$work/loading.png" SPACE@40 SPACE@41 SPACE@42 x@44 p@45)
(cd "$build" && "$2" game 7 "$work/form.png")
start_display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$build" "$1/sunny_jet"
# The speed measurement on the blank screen costs no waiting: a picture within 1 s.
shown=$(date +%s%N)
until [ -s "$work/first.png" ] && [ "$(identify -format %k "$work/first.png")" -gt 1 ]; do
    [ $(($(date +%s%N) - shown)) -lt 5000000000 ] || fail "no picture within 5 s of the window"
    screenshot "$work/first.png"
done
waited=$((($(date +%s%N) - shown) / 1000000))
echo "the window to the first picture: $waited ms"
[ "$waited" -le 1000 ] || fail "the first picture came $waited ms after the window"
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 60 || fail "no verse screen"
for _ in 1 2 3; do
    keys space
    sleep 1
done
sleep 1.5
screenshot "$work/menu_shot.png"
"$3" "$work/menu_shot.png" "$work/menu.png" 0 0 320 200 || fail "no menu"
keys x
sleep 1
keys p
sleep 1.5
screenshot "$work/calibrating.png"
"$3" "$work/calibrating.png" "$work/loading.png" 0 0 320 200 || fail "no closing screen while the game starts"
sleep 5
screenshot "$work/form_shot.png"
"$3" "$work/form_shot.png" "$work/form.png" 0 0 320 200 || fail "no entry form after the hand-over"
[ "$(window_size)" = "1024x768" ] || fail "the window changed size"
press_until_exit Escape 0
tones=$("$4" "$work/sound.raw")
# Within 0.5%, the most the sound's pace moves to follow the loudspeaker's clock, and the
# measurement's half a hertz.
echo "$tones" | awk '$4 > 593.1 && $4 < 600.1 { found = 1 } END { exit !found }' || fail "no beep at 596.6 Hz in: $tones"
echo "$tones" | awk '$4 > 593.1 && $4 < 600.1'
