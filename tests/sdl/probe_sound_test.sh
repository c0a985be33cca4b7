#!/usr/bin/env bash
# A beep of divisor 2000 for 36,000 delay-loop passes sounds at 1,193,182 / 2000 =
# 596.6 Hz for 200 ms, as SDL's disk audio driver records it: within the 0.5% the sound's
# pace may move to follow a loudspeaker's clock (the disk driver's runs fast), and the
# measurement's half a hertz.
# probe_sound_test.sh PROBE MEASURE_TONE
source "$(dirname "$0")/window_session.sh"
start_display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$work" "$1"
wait_for_output start 10
sleep 0.5
keys b
wait_for_output "key 98" 5
sleep 1
keys Escape
wait_exit 0
tones=$("$2" "$work/sound.raw")
echo "$tones"
[ "$(echo "$tones" | wc -l)" = 1 ] || fail "expected one tone"
read -r _ _ length pitch _ <<<"$tones"
awk -v l="$length" -v p="$pitch" 'BEGIN { exit !(l > 198 && l < 202 && p > 593.1 && p < 600.1) }' ||
    fail "tone of $length ms at $pitch Hz"
