#!/usr/bin/env bash
# The game in a window: the entry form takes a name, a level and N; the game screen then
# shows the name in its box and the panels around the play field exactly as the headless
# host draws them; ESC ends the game with exit code 0.
# game_flight_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
start_display
start_program "$build" "$1/game"
sleep 7  # the speed measurement takes 5 s
keys a n n a Return 1 Return n Return
sleep 2
screenshot "$work/game.png"
(cd "$build" && "$2" game 11 "$work/frame.png" a@7 n@7.2 n@7.4 a@7.6 ENTER@7.8 1@8 ENTER@8.2 n@8.4 ENTER@8.6)
# Everything outside the play field (byte columns 5-74, rows 24-135) is the same in both.
"$3" "$work/game.png" "$work/frame.png" 0 0 320 24 || fail "the top of the screen differs"
"$3" "$work/game.png" "$work/frame.png" 0 136 320 200 || fail "the bottom of the screen differs"
"$3" "$work/game.png" "$work/frame.png" 0 24 20 136 || fail "the left of the screen differs"
"$3" "$work/game.png" "$work/frame.png" 300 24 320 136 || fail "the right of the screen differs"
press_until_exit Escape 0
