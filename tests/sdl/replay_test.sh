#!/usr/bin/env bash
# A journal of a game, written by the headless host, plays back in the window exactly:
# the same picture at every 50 ms of virtual time and the same port record as the
# headless host's replay, while keys, Pause and Tab are pressed (the player's keys do
# nothing to it, the host's work); Esc ends it at once with exit code 0; a journal it
# cannot replay is refused with its reason before any window opens.
# replay_test.sh BIN_DIRECTORY GAME_JOURNAL HEADLESS_REPLAY
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
"$2" "$work/game.journal" 25 || fail "no journal written"
(cd "$build" && "$3" "$work/game.journal" --check "$work/headless.check" >/dev/null) || fail "the headless host did not replay it"

start_display
export SUNNY_JET_REPLAY_CHECK="$work/window.check"
start_program "$build" "$1/game" --replay "$work/game.journal"
for _ in $(seq 16); do
    sleep 0.5
    keys x Up Return space
done
xdotool key Pause
sleep 1
xdotool key a
xdotool keydown Tab
sleep 1
xdotool keyup Tab
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait_exit 0
cmp -s "$work/headless.check" "$work/window.check" ||
    fail "the window's replay differs from the headless host's: $(diff "$work/headless.check" "$work/window.check" | head -3)"

unset SUNNY_JET_REPLAY_CHECK
start_program "$build" "$1/game" --replay "$work/game.journal"
sleep 2
started=$(date +%s)
xdotool key Escape
wait_exit 0
[ $(($(date +%s) - started)) -lt 3 ] || fail "Esc did not end the replay at once"

head -c 30 "$work/game.journal" >"$work/cut.journal"
(cd "$build" && "$1/game" --replay "$work/cut.journal" >"$work/out" 2>"$work/err") && fail "a cut header was replayed"
grep -q "cut short in its header" "$work/err" || fail "the refusal says: $(cat "$work/err")"
(cd "$build" && "$1/intro" --replay "$work/game.journal" >"$work/out" 2>"$work/err") && fail "the intro replayed the game's journal"
grep -q 'a journal of "game"' "$work/err" || fail "the refusal says: $(cat "$work/err")"
exit 0
