#!/usr/bin/env bash
# Under a window manager: ESC at the game's entry form, and the window manager's close
# button (WM_DELETE_WINDOW) in flight with the engine sounding, each end the process
# within 0.3 s of the window's going; the close button with exit code 130 and the
# speaker silenced, the recording ending in silence.
# close_button_test.sh BIN_DIRECTORY
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
# loudest FROM_BYTE TO_BYTE: the largest sample size in that part of the recording.
loudest() {
    od -A n -v -t f4 -j "$1" -N $(($2 - $1)) "$work/sound.raw" |
        awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { printf "%.5f\n", m }'
}
start_display
start_program "$build" "$1/game"
sleep 1
keys Escape Escape
wait_closed_exit 0

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$build" "$1/game"
sleep 1
keys a n n a Return 1 Return n Return
sleep 12  # the first airport stop, up to its message box
keys Return
sleep 1
xdotool key --delay 60 Up Up Up Up Up
sleep 1
size=$(stat -c %s "$work/sound.raw")
engine=$(loudest $((size - 48000)) "$size")
awk -v l="$engine" 'BEGIN { exit !(l > 0.02) }' || fail "no engine sound before the close (loudest $engine)"
wmctrl -i -c "$window"
wait_closed_exit 130
size=$(stat -c %s "$work/sound.raw")
tail_level=$(loudest $((size - 400)) "$size")
echo "engine's loudest sample $engine; the recording's last 100 samples $tail_level"
awk -v l="$tail_level" 'BEGIN { exit !(l < 0.002) }' || fail "the recording ends in sound (loudest $tail_level)"
