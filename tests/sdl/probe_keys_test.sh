#!/usr/bin/env bash
# Keys reach DOS function 06h as a US PC gives them, the keypad's arrows with NumLock off;
# Tab is the host's (fast-forward) and never reaches the program.
# probe_keys_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
start_display
xset q | grep -q "Num Lock: *off" || fail "NumLock is on"
start_program "$work" "$1"
wait_for_output start 10
keys a shift+z Return Up F1 alt+F5 ctrl+c KP_Up KP_Left KP_Down KP_Right Tab BackSpace KP_Enter Escape
wait_exit 0
expected="start
key 97
key 90
key 13
key 0
key 72
key 0
key 59
key 0
key 108
key 3
key 0
key 72
key 0
key 75
key 0
key 80
key 0
key 77
key 8
key 13
key 27"
[ "$(cat "$work/out")" = "$expected" ] || fail "the keys came out wrong"
