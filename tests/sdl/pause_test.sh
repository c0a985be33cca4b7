#!/usr/bin/env bash
# The Pause key freezes the machine: the intro's animation stands still and its tune is
# silent, the title says "Paused"; any key resumes, picture and tune going on, and that
# key never reaches the program (the probe reports every key it reads). Minimising the
# window stops the machine as well.
# pause_test.sh BIN_DIRECTORY PROBE
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
# loudest FROM_BYTE TO_BYTE: the largest sample size in that part of the recording.
loudest() {
    od -A n -v -t f4 -j "$1" -N $(($2 - $1)) "$work/sound.raw" |
        awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { printf "%.5f\n", m }'
}
recorded() { stat -c %s "$work/sound.raw"; }
title() { xdotool getwindowname "$window"; }

start_display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$build" "$1/intro"
sleep 3  # the title animation and its tune
before=$(recorded)
xdotool key Pause
sleep 0.5
[ "$(title)" = "Sunny Jet - Paused" ] || fail "the title is '$(title)' while paused"
screenshot "$work/paused.png"
paused_from=$(recorded)
sleep 1.5
screenshot "$work/still.png"
paused_to=$(recorded)
[ "$(compare -metric AE "$work/paused.png" "$work/still.png" null: 2>&1)" = 0 ] || fail "the picture moved while paused"
loud=$(loudest $((before - 96000)) "$before")
awk -v l="$loud" 'BEGIN { exit !(l > 0.05) }' || fail "no tune before the pause (loudest $loud)"
quiet=$(loudest "$paused_from" "$paused_to")
awk -v q="$quiet" 'BEGIN { exit !(q < 0.001) }' || fail "sound while paused (loudest $quiet)"
echo "before the pause the loudest sample $loud, while paused $quiet"

keys x
sleep 1.5
[ "$(title)" = "Sunny Jet" ] || fail "the title is '$(title)' after a key"
screenshot "$work/going.png"
[ "$(compare -metric AE "$work/still.png" "$work/going.png" null: 2>&1)" != 0 ] || fail "the picture stood still after a key"
again=$(loudest "$paused_to" "$(recorded)")
awk -v l="$again" 'BEGIN { exit !(l > 0.05) }' || fail "no tune after the pause (loudest $again)"

# Minimised, the machine stops too, and goes on when the window is back.
xdotool windowminimize --sync "$window"
sleep 0.5
minimised_from=$(recorded)
sleep 1.5
quiet=$(loudest "$minimised_from" "$(recorded)")
awk -v q="$quiet" 'BEGIN { exit !(q < 0.001) }' || fail "sound while minimised (loudest $quiet)"
wmctrl -i -a "$window"
sleep 1.5
restored_from=$(recorded)
sleep 1
again=$(loudest "$restored_from" "$(recorded)")
awk -v l="$again" 'BEGIN { exit !(l > 0.05) }' || fail "no tune after the window came back (loudest $again)"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

unset SDL_AUDIODRIVER
start_program "$work" "$2"
wait_for_output start 10
keys Pause a b
sleep 0.5
keys c Escape
wait_exit 0
grep -q "^key 97" "$work/out" && fail "the key that ended the pause reached the program"
grep -q "^key 98" "$work/out" && grep -q "^key 99" "$work/out" || fail "the keys after the pause did not reach the program"
