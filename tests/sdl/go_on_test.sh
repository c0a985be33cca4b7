#!/usr/bin/env bash
# The game killed with SIGKILL mid-flight goes on at the next start: the window asks over
# the picture, Enter goes on, and the picture is then the very one the journal's end shows
# in the headless host's replay (held there by a Pause pressed while it asks); a key plays
# on. Esc at the question starts afresh instead; a normal end clears the journal, and a
# journal cut anywhere in its last records still goes on.
# go_on_test.sh BIN_DIRECTORY HEADLESS_REPLAY COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
journal="$XDG_STATE_HOME/sunny-jet/game.journal"
keep_state=1
start_display
start_program "$build" "$1/game"
answer_the_form
sleep 6
keys Return Up Up Up
sleep 2
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
[ -s "$journal" ] || fail "no running journal in $journal"
cp "$journal" "$work/killed.journal"
(cd "$build" && "$2" "$work/killed.journal" --frames "$work/frames" >/dev/null) || fail "the journal does not replay"

start_program "$build" "$1/game"
sleep 1
screenshot "$work/asked.png"
xdotool key Pause
sleep 0.3
xdotool key Return
sleep 1.5
screenshot "$work/went_on.png"
# All but the corner where "Paused" shows.
"$3" "$work/went_on.png" "$work/frames/end.png" 0 24 320 200 || fail "the window did not go on from the journal's end"
xdotool key x
sleep 1
screenshot "$work/playing.png"
frame_of "$work/went_on.png" "$work/a.png"
frame_of "$work/playing.png" "$work/b.png"
[ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" != 0 ] || fail "the game did not play on"
xdotool key Escape
press_until_exit Escape 0
[ ! -e "$journal" ] || fail "a normal end left the running journal"

# Cut inside its last record, the journal goes on from the record before.
mkdir -p "$(dirname "$journal")"
size=$(stat -c %s "$work/killed.journal")
head -c $((size - 3)) "$work/killed.journal" >"$work/cut.journal"
cp "$work/cut.journal" "$journal"
(cd "$build" && "$2" "$work/cut.journal" --frames "$work/cut_frames" >/dev/null 2>&1) || fail "the cut journal does not replay"
start_program "$build" "$1/game"
sleep 1
xdotool key Pause
sleep 0.3
xdotool key Return
sleep 1.5
screenshot "$work/cut_went_on.png"
"$3" "$work/cut_went_on.png" "$work/cut_frames/end.png" 0 24 320 200 || fail "the window did not go on from the cut journal's last record"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
cp "$work/killed.journal" "$journal"

# Esc at the question starts afresh.
start_program "$build" "$1/game"
sleep 1
xdotool key Escape
sleep 8
"$3" "$(screenshot "$work/afresh.png"; echo "$work/afresh.png")" "$work/frames/end.png" 0 24 320 200 >/dev/null &&
    fail "Esc at the question went on"
[ -s "$journal" ] || fail "the fresh run keeps no journal"
cmp -s "$journal" "$work/killed.journal" && fail "the fresh run kept the old journal"
press_until_exit Escape 0
exit 0
