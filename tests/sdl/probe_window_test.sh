#!/usr/bin/env bash
# The window shows the picture at 4:3 with black bars, follows video memory, and
# Alt+Enter is the host's own key.
# probe_window_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
start_display
start_program "$work" "$1"
wait_for_output start 10
[ "$(window_size)" = "1024x768" ] || fail "window size $(window_size), expected 1024x768"
sleep 0.5
screenshot "$work/first.png"
# The block (byte columns 10-19, rows 60-139) in white on light cyan.
expect_pixel "$work/first.png" 192 382 FFFFFF
expect_pixel "$work/first.png" 600 100 55FFFF
keys m
wait_for_output "key 109" 5
sleep 0.5
screenshot "$work/moved.png"
expect_pixel "$work/moved.png" 192 382 55FFFF
expect_pixel "$work/moved.png" 320 382 FFFFFF
# A wider window: the 1024 x 768 picture in the middle, black bars at the sides.
xdotool windowsize --sync "$window" 1200 768
sleep 0.5
screenshot "$work/wide.png"
expect_pixel "$work/wide.png" 40 382 000000
expect_pixel "$work/wide.png" 1160 382 000000
expect_pixel "$work/wide.png" 600 100 55FFFF
# Alt+Enter goes to the host (fullscreen_test.sh looks at the fullscreen picture).
keys alt+Return
sleep 0.5
keys alt+Return
sleep 0.5
[ "$(window_size)" = "1200x768" ] || fail "size after fullscreen and back $(window_size)"
keys Escape
wait_exit 0
# The host kept Alt+Enter to itself.
! grep -q "key 13" "$work/out" || fail "Alt+Enter reached the program"
