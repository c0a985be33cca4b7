#!/usr/bin/env bash
# A gamepad press counts once however long it is held: with the joystick's buttons on
# (F2), button A held for a second and a half at the intro's first verse screen turns to
# the second one, not further.
# gamepad_press_test.sh PAD_BUTTONS HEADLESS_SCREEN COMPARE_SCREEN BUILD_DIRECTORY
source "$(dirname "$0")/window_session.sh"
build=$4
(cd "$build" && "$2" intro 40 "$work/verse1.png")
(cd "$build" && "$2" intro 42 "$work/verse2.png" SPACE@40)
start_display
mkdir "$work/pad"
start_program "$build" "$1" intro "$work/pad"
wait_for_picture "$3" "$work/verse1.png" 0 0 320 200 60 || fail "no first verse screen"
keys F2
sleep 0.5
touch "$work/pad/a"
sleep 1.5
rm "$work/pad/a"
sleep 1.5
screenshot "$work/after.png"
"$3" "$work/after.png" "$work/verse2.png" 0 0 320 200 || fail "one long press did not turn exactly one verse screen"
keys Escape
wait_closed_exit 0
