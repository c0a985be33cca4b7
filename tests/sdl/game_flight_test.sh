#!/usr/bin/env bash
# The game in a window: the entry form takes a name, a level and N; the airport comes
# within 1.5 s of the form's last ENTER; after the first airport stop's message box the
# game screen shows the name in its box and the panels around the play field exactly as
# the headless host draws them, and the arrows fly the plane up; ESC ends the game with
# exit code 0.
# game_flight_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
form_keys=(a@7 n@7.2 n@7.4 a@7.6 ENTER@7.8 1@8 ENTER@8.2 n@8.4 ENTER@8.6)
(cd "$build" && "$2" game 24 "$work/box.png" "${form_keys[@]}")
(cd "$build" && "$2" game 17 "$work/frame.png" "${form_keys[@]}" ENTER@16.5)
start_display
start_program "$build" "$1/game"
answer_the_form
entered=$(date +%s%N)
# The airport's sky and tower, left of where the message box comes and above the
# passengers walking.
until "$3" "$work/shot.png" "$work/box.png" 0 0 160 70 >/dev/null 2>&1; do
    [ $(($(date +%s%N) - entered)) -lt 3000000000 ] || fail "no airport within 3 s of the form's last ENTER"
    screenshot "$work/shot.png"
done
waited=$((($(date +%s%N) - entered) / 1000000))
echo "the form's last ENTER to the airport: $waited ms"
[ "$waited" -le 1500 ] || fail "the airport came $waited ms after the form's last ENTER"

wait_for_picture "$3" "$work/box.png" 170 2 318 94 30 || fail "no message box for the first passenger"
keys Return
# Everything outside the play field (byte columns 5-74, rows 24-135) is the same in both,
# but for the score (x 156-211, y 176-199): the plane may have caught something already.
wait_for_picture "$3" "$work/frame.png" 0 136 320 176 5 || fail "the bottom of the game screen differs"
cp "$work/shot.png" "$work/ground.png"
"$3" "$work/ground.png" "$work/frame.png" 0 176 156 200 || fail "the bottom left of the screen differs"
"$3" "$work/ground.png" "$work/frame.png" 212 176 320 200 || fail "the bottom right of the screen differs"
"$3" "$work/ground.png" "$work/frame.png" 0 0 320 24 || fail "the top of the screen differs"
"$3" "$work/ground.png" "$work/frame.png" 0 24 20 136 || fail "the left of the screen differs"
"$3" "$work/ground.png" "$work/frame.png" 300 24 320 136 || fail "the right of the screen differs"
xdotool key --delay 60 Up Up Up Up Up Up Up Up Up Up
sleep 0.3
screenshot "$work/flying.png"
frame_of "$work/ground.png" "$work/ground_frame.png"
frame_of "$work/flying.png" "$work/flying_frame.png"
ground=$("$(dirname "$0")/plane_row.sh" "$work/ground_frame.png")
flying=$("$(dirname "$0")/plane_row.sh" "$work/flying_frame.png")
[ "$ground" -ge 110 ] || fail "the plane is not on the runway after the message box (row $ground)"
[ "$flying" -le $((ground - 20)) ] || fail "the plane did not fly up (row $ground, then $flying)"
press_until_exit Escape 0
