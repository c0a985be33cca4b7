#!/usr/bin/env bash
# F12 keeps the flight so far as a file, which the window names on standard output and
# whose words show over the picture; that journal, made in the window, replays on the
# headless host and in the window with the same picture at every 50 ms of virtual time and
# the same port record.
# kept_flight_test.sh BIN_DIRECTORY HEADLESS_REPLAY
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
start_display
start_program "$build" "$1/game"
answer_the_form
sleep 6
keys Return Up Up Up Down
sleep 1
xdotool key F12
sleep 0.5
[ "$(xdotool getwindowname "$window")" = "Sunny Jet - Flight kept" ] || fail "the title is $(xdotool getwindowname "$window")"
press_until_exit Escape 0
kept=$(sed -n 's/^Sunny Jet: the flight is kept in //p' "$work/out")
[ -s "$kept" ] || fail "no kept flight named: $(cat "$work/out")"
case "$kept" in "$XDG_STATE_HOME"/sunny-jet/flights/flight-*.journal) ;; *) fail "the flight is kept in $kept" ;; esac
cp "$kept" "$work/window.journal"
(cd "$build" && "$2" "$work/window.journal" --check "$work/headless.check" >/dev/null) || fail "the headless host did not replay it"

replay_in_window "$build" "$1/game" "$work/window.journal" "$work/window.check"
cmp -s "$work/headless.check" "$work/window.check" ||
    fail "the window's replay differs from the headless host's: $(diff "$work/headless.check" "$work/window.check" | head -3)"
