#!/usr/bin/env bash
# Tab held from the start fast-forwards the intro: its first verse screen within 5 s of
# the window (the title animations alone take about 19 s), and no sound meanwhile; let
# go, the intro goes on at real speed and ESC ends it.
# fast_forward_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN MEASURE_TONE
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
(cd "$build" && "$2" intro 40 "$work/verse.png")
start_display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$build" "$1/intro"
xdotool keydown Tab
shown=$(date +%s%N)
# The sound from a tenth of a second after the key on (the distance the sound keeps
# behind the machine, the loudspeaker's buffer and the fade), in 4-byte samples.
silent_from=$(($(stat -c %s "$work/sound.raw") + 4 * 4800))
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 10 || fail "no verse screen within 10 s of the window"
waited=$((($(date +%s%N) - shown) / 1000000))
tail -c +$((silent_from + 1)) "$work/sound.raw" >"$work/fast.raw"
xdotool keyup Tab
echo "the window to the first verse with Tab held: $waited ms"
[ "$waited" -le 5000 ] || fail "the first verse came $waited ms after the window"
[ "$(stat -c %s "$work/fast.raw")" -gt 192000 ] || fail "less than a second of sound recorded while fast-forwarding"
tones=$("$4" "$work/fast.raw")
[ -z "$tones" ] || fail "sound while fast-forwarding: $tones"
keys Escape
wait_exit 0
