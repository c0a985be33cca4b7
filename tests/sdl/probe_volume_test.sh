#!/usr/bin/env bash
# F9 and F8 turn the volume a step of 3 dB up and down without the program ever seeing
# them, the window's title shows the volume for a moment, and the recorded beeps change
# their level by the steps taken.
# probe_volume_test.sh PROBE MEASURE_TONE
source "$(dirname "$0")/window_session.sh"
start_display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$work" "$1"
wait_for_output start 10
[ "$(xdotool getwindowname "$window")" = "Sunny Jet" ] || fail "title $(xdotool getwindowname "$window")"
sleep 0.5
keys b
sleep 0.5
keys F9 F9
sleep 0.3
title=$(xdotool getwindowname "$window")
[ "$title" = "Sunny Jet - volume 10 of 10" ] || fail "title after two steps up: $title"
keys b
sleep 0.5
keys F8 F8 F8 F8 b
sleep 3
title=$(xdotool getwindowname "$window")
[ "$title" = "Sunny Jet" ] || fail "title three seconds after the last step: $title"
keys Escape
wait_exit 0
expected="start
key 98
key 98
key 98
key 27"
[ "$(cat "$work/out")" = "$expected" ] || fail "the program saw other keys than b and Esc"
tones=$("$2" "$work/sound.raw")
echo "$tones"
[ "$(echo "$tones" | wc -l)" = 3 ] || fail "expected three beeps"
# From the first step (8), two up to the full drive, then four down: +6 dB, then -6 dB.
echo "$tones" | awk 'NR == 1 { first = $5 } NR == 2 { up = $5 } NR == 3 { down = $5 }
    END { exit !(up / first > 1.90 && up / first < 2.10 && down / first > 0.475 && down / first < 0.525) }' ||
    fail "beep levels not 6 dB up and down: $tones"
