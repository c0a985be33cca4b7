#!/usr/bin/env bash
# Two programs on one machine: the second starts only after the first ended with 0;
# closing the window ends everything at once with a non-zero code. A program that ends
# with another code leaves the window up until a key.
# probe_close_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
start_display
start_program "$work" "$1" twice
wait_for_output start 10
keys Escape
for _ in $(seq 50); do [ "$(grep -c start "$work/out")" = 2 ] && break; sleep 0.1; done
[ "$(grep -c start "$work/out")" = 2 ] || fail "the second program did not start"
[ "$(window_size)" = "1024x768" ] || fail "the window changed between the programs"
"$2" "$window"
wait_exit 130

start_program "$work" "$1" twice
wait_for_output start 10
keys q
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "the window closed without a key"
keys space
wait_exit 3
[ "$(grep -c start "$work/out")" = 1 ] || fail "the second program started after a failure"
