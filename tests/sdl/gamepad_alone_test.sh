#!/usr/bin/env bash
# A gamepad alone plays everything, plugged in after the start: the intro's pages and
# menu, the form through the letter picker (its letters over the bottom of the picture,
# the name typed in the field above), a whole level 1 game rolled from airport to airport
# with the d-pad, pulled out in flight to pause and plugged in again to go on, Play
# again at the end with its picker up, and Back held twice in the next game's flight to end it.
# The flight up to the end's picker, kept with F12, replays on the headless host to the
# picture the window showed there, and in the launcher's window with the same picture
# at every 50 ms of virtual time and the same port record; it is left in KEPT_FOLDER, with
# the headless host's check, for the page's replay of it (Browser.pad_journal).
# gamepad_alone_test.sh PAD_PLAYER HEADLESS_SCREEN COMPARE_SCREEN BUILD_DIRECTORY HEADLESS_REPLAY KEPT_FOLDER
source "$(dirname "$0")/window_session.sh"
build=$4
rm -rf "$6"
(cd "$build" && "$2" game 9 "$work/form.png" c@7 a@7.2 ENTER@7.4)
start_display
start_program "$build" "$1" "$work/unplug"
wait_for_output "^waiting 2" 120
sleep 0.3
screenshot "$work/form_shot.png"
"$3" "$work/form_shot.png" "$work/form.png" 0 0 320 100 || fail "the form does not show the name CA typed by the pad"
frame_of "$work/form_shot.png" "$work/form_frame.png"
cp "$work/form_frame.png" "${SHOTS:-$work}/pad_form.png"
# The level's picker, "1 2 3" with 1 chosen (white behind it), over the bottom middle.
[ "$(convert "$work/form_frame.png" -crop 80x40+120+150 -format '%[fx:maxima.r]' info:)" = 1 ] || fail "no picker over the form"
# The first flight lands at once at the airport it starts from; the second rolls on.
for _ in $(seq 600); do [ "$(grep -c '^waiting 6' "$work/out")" -ge 2 ] && break; sleep 0.1; done
sleep 2
touch "$work/unplug"
sleep 1
screenshot "$work/paused1.png"
sleep 1
screenshot "$work/paused2.png"
"$3" "$work/paused1.png" "$work/paused2.png" 0 0 320 200 || fail "the game went on with the pad pulled out"
frame_of "$work/paused2.png" "$work/paused_frame.png"
# "Paused" in white over the picture's top left corner.
[ "$(convert "$work/paused_frame.png" -crop 60x16+2+2 -fx 'r*g*b' -format '%[fx:maxima]' info:)" = 1 ] || fail "no Paused"
cp "$work/paused_frame.png" "${SHOTS:-$work}/pad_paused.png"
rm "$work/unplug"
wait_for_output "^waiting 5" 600
# Kept and looked at before the pilot presses, a second after the picker came.
xdotool key F12
sleep 0.4
screenshot "$work/end.png"
frame_of "$work/end.png" "$work/end_frame.png"
[ "$(convert "$work/end_frame.png" -crop 200x30+60+165 -format '%[fx:maxima.r]' info:)" = 1 ] || fail "no picker at the end"
cp "$work/end_frame.png" "${SHOTS:-$work}/pad_end.png"
for _ in $(seq 600); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait_exit 0

kept=$(sed -n 's/^Sunny Jet: the flight is kept in //p' "$work/out")
[ -s "$kept" ] || fail "no kept flight named"
cp "$kept" "$work/pad.journal"
(cd "$build" && "$5" "$work/pad.journal" --check "$work/headless.check" --frames "$work/frames" >/dev/null) ||
    fail "the headless host did not replay the pad's flight"
# The end's picture between the words "Flight kept" and the picker, which the host draws over it.
"$3" "$work/end.png" "$work/frames/end.png" 0 20 320 150 || fail "the replay of the pad's flight ends elsewhere"
replay_in_window "$build" "$build/bin/sunny_jet" "$work/pad.journal" "$work/window.check" 120
cmp -s "$work/headless.check" "$work/window.check" ||
    fail "the window's replay of the pad's flight differs from the headless host's: $(diff "$work/headless.check" "$work/window.check" | head -3)"
mkdir -p "$6"
cp "$work/pad.journal" "$work/headless.check" "$6"
