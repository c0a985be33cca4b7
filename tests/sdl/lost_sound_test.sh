#!/usr/bin/env bash
# A sound device that goes away, never answers or always fails leaves the intro playing
# silently. The sound goes to a FIFO whose reader then ends: SDL loses the device, and
# opening it again waits for a reader for ever; the picture still moves, Pause still
# pauses, and the close button ends the process within a second. A FIFO without a reader
# from the start is said to give no answer, and the close button ends it as quickly. With /dev/full as the sound file every
# device dies at its first write: the intro plays on, tries again only now and then, and
# standard error holds a handful of lines in 10 s, one of them saying there is no sound.
# With an audio driver that is not there, that one line gives SDL's reason; with ALSA and
# a device it does not have, that line is all, however often the device is tried.
# lost_sound_test.sh BIN_DIRECTORY
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
title() { xdotool getwindowname "$window"; }
# expect_moving NAME: of screenshots half a second apart, for at most 4 s, two differ
# (the intro has moments of standing still).
expect_moving() {
    screenshot "$work/before.png"
    for _ in $(seq 8); do
        sleep 0.5
        screenshot "$work/after.png"
        [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" = 0 ] || return 0
    done
    fail "the picture stands still $1"
}
expect_said_once() {
    local said
    said=$(grep -c "no sound" "$work/err" || true)
    [ "$said" = 1 ] || fail "'no sound' said $said times"
}

# close_quickly: the window's close button ends the process within a second, with
# exit code 130.
close_quickly() {
    local asked ended
    asked=$(date +%s%N)
    wmctrl -i -c "$window"
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $(($(date +%s%N) - asked)) -lt 5000000000 ] || fail "the process is still there 5 s after the close button"
        sleep 0.01
    done
    ended=$((($(date +%s%N) - asked) / 1000000))
    echo "$1, the process ended $ended ms after the close button"
    [ "$ended" -le 1000 ] || fail "the process ended $ended ms after the close button"
    wait_exit 130
}

start_display
export SDL_AUDIODRIVER=disk
mkfifo "$work/fifo"
SDL_DISKAUDIOFILE="$work/fifo" start_program "$build" "$1/intro"
sleep 3
expect_moving "with a sound device that does not answer"
expect_said_once
grep -q "no sound: the sound device does not answer" "$work/err" || fail "no word of the device's silence"
close_quickly "with the device's opening stuck from the start"

cat "$work/fifo" >/dev/null &
reader=$!
SDL_DISKAUDIOFILE="$work/fifo" start_program "$build" "$1/intro"
sleep 2
kill "$reader"
wait "$reader" 2>/dev/null || true
sleep 2  # the device is lost, and its reopening waits for a reader
expect_moving "after the reader ended"
expect_said_once
xdotool key Pause
sleep 0.5
[ "$(title)" = "Sunny Jet - Paused" ] || fail "the title is '$(title)' after Pause"
keys x
sleep 0.5
[ "$(title)" = "Sunny Jet" ] || fail "the title is '$(title)' after a key that ends the pause"
expect_moving "after the pause"
close_quickly "with the device's reopening stuck"

SDL_DISKAUDIOFILE=/dev/full start_program "$build" "$1/intro"
sleep 10
lines=$(wc -l <"$work/err")
echo "with /dev/full, $lines lines on standard error in 10 s:"
cat "$work/err"
[ "$lines" -le 10 ] || fail "$lines lines on standard error in 10 s"
expect_said_once
expect_moving "with /dev/full"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

SDL_AUDIODRIVER=bogus start_program "$build" "$1/intro"
sleep 4  # two tries more
expect_moving "without an audio driver"
expect_said_once
grep -q "no sound: .*SDL: Audio target 'bogus' not available" "$work/err" || fail "no reason given: $(cat "$work/err")"
echo "without an audio driver: $(cat "$work/err")"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

# ALSA asked for a device it does not have: the device is tried four times in 8 s, and
# standard error holds the one line about it, none of ALSA's own.
SDL_AUDIODRIVER=alsa AUDIODEV=nowhere start_program "$build" "$1/intro"
sleep 8
expect_moving "without ALSA's device"
[ "$(wc -l <"$work/err")" = 1 ] || fail "$(wc -l <"$work/err") lines on standard error without ALSA's device"
expect_said_once
echo "without ALSA's device: $(cat "$work/err")"
