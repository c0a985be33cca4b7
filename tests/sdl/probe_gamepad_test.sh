#!/usr/bin/env bash
# A gamepad plugged in while the program runs drives joystick A: the left stick pushed
# up reads as the axis's low end, button A as button 1; unplugged, the stick is centred.
# After a program has ended with a fault, a button lets its window go.
# probe_gamepad_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
start_display
start_program "$work" "$1"
wait_for_output start 10
keys j
wait_for_output "^stick" 5
grep -q "^stick 2000 2000 buttons 3" "$work/out" || fail "a stick before any gamepad"
keys g j h j a j u j
for _ in $(seq 50); do [ "$(grep -c '^stick' "$work/out")" = 5 ] && break; sleep 0.1; done
mapfile -t sticks < <(grep '^stick' "$work/out")
[ "${#sticks[@]}" = 5 ] || fail "expected five stick readings"
read -r _ x y _ buttons <<<"${sticks[1]}"
[ "$x" -gt 250 ] && [ "$x" -lt 320 ] && [ "$y" -gt 250 ] && [ "$y" -lt 320 ] && [ "$buttons" = 3 ] || fail "plugged in: ${sticks[1]}"
read -r _ x y _ buttons <<<"${sticks[2]}"
[ "$y" -lt 20 ] && [ "$buttons" = 3 ] || fail "pushed up: ${sticks[2]}"
read -r _ x y _ buttons <<<"${sticks[3]}"
[ "$buttons" = 2 ] || fail "button A: ${sticks[3]}"
read -r _ x y _ buttons <<<"${sticks[4]}"
[ "$y" -gt 250 ] && [ "$y" -lt 320 ] && [ "$buttons" = 3 ] || fail "unplugged: ${sticks[4]}"
keys Escape
wait_exit 0

start_program "$work" "$1"
wait_for_output start 10
keys g l q
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the window closed before the button"
wait_exit 3
