#!/usr/bin/env bash
# Under a window manager Alt+Enter makes the window fullscreen at the desktop's size and
# back to the size it had, the picture whole and at 4:3 each time.
# fullscreen_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
# expect_probe_picture FILE X Y WIDTH HEIGHT: the probe's picture fills that rectangle:
# light cyan with a white block at byte columns 10-19, rows 60-139; black around it.
expect_probe_picture() {
    local file=$1 x=$2 y=$3 w=$4 h=$5
    px() { echo $((x + w * $1 / 320)); }
    py() { echo $((y + h * $1 / 200)); }
    expect_pixel "$file" "$(px 2)" "$(py 2)" 55FFFF
    expect_pixel "$file" "$(px 318)" "$(py 198)" 55FFFF
    expect_pixel "$file" "$(px 60)" "$(py 100)" FFFFFF
    expect_pixel "$file" "$(px 37)" "$(py 100)" 55FFFF
    expect_pixel "$file" "$(px 82)" "$(py 100)" 55FFFF
    expect_pixel "$file" "$(px 60)" "$(py 57)" 55FFFF
    expect_pixel "$file" "$(px 60)" "$(py 62)" FFFFFF
    expect_pixel "$file" "$(px 60)" "$(py 137)" FFFFFF
    expect_pixel "$file" "$(px 60)" "$(py 142)" 55FFFF
    local width height
    width=$(identify -format %w "$file")
    height=$(identify -format %h "$file")
    if [ "$y" -gt 2 ]; then expect_pixel "$file" $((width / 2)) $((y / 2)) 000000; fi
    if [ $((height - y - h)) -gt 2 ]; then expect_pixel "$file" $((width / 2)) $((height - (height - y - h) / 2)) 000000; fi
}
# alt_enter_to SIZE WHAT EXPECTED: Alt+Enter, and the window has SIZE within 5 s.
alt_enter_to() {
    keys alt+Return
    for _ in $(seq 50); do [ "$(window_size)" = "$1" ] && break; sleep 0.1; done
    [ "$(window_size)" = "$1" ] || fail "$2 $(window_size), expected $3"
}
start_display
start_program "$work" "$1"
wait_for_output start 10
[ "$(window_size)" = "1024x768" ] || fail "window size $(window_size), expected 1024x768"
sleep 0.5
screenshot "$work/window.png"
expect_probe_picture "$work/window.png" 0 0 1024 768

alt_enter_to 1280x1024 "fullscreen at" "the desktop's 1280x1024"
sleep 0.5
screenshot "$work/fullscreen.png"
[ "$(identify -format %wx%h "$work/fullscreen.png")" = "1280x1024" ] || fail "the screenshot is not the whole screen"
# 4:3 across the whole width: 1280 x 960, with bars of 32 rows above and below.
expect_probe_picture "$work/fullscreen.png" 0 32 1280 960

alt_enter_to 1024x768 "back from fullscreen at" 1024x768
sleep 0.5
screenshot "$work/back.png"
expect_probe_picture "$work/back.png" 0 0 1024 768
keys Escape
wait_closed_exit 0
