#!/usr/bin/env bash
# How long "Go on flying" takes in the window after a long flight: a journal of MINUTES
# minutes of play (the intro ended at its first verse, then a game) left as the launcher's
# running journal, from Enter at the question to the window showing the picture of the
# journal's end (a Pause pressed at the question holds it there), under Xvfb.
#   bench/go_on_window.sh BUILD_DIRECTORY [MINUTES]     (30 unless given)
source "$(dirname "$0")/../tests/sdl/window_session.sh"
build=$(cd "$1" && pwd)
minutes=${2:-30}
keep_state=1
mkdir -p "$XDG_STATE_HOME/sunny-jet"
"$build/tests/game/game_journal" "$XDG_STATE_HOME/sunny-jet/intro+game.journal" $((minutes * 60)) --with-intro
(cd "$build" && host/headless/headless_replay "$XDG_STATE_HOME/sunny-jet/intro+game.journal" --frames "$work/frames" >/dev/null)
start_display
start_program "$build" "$build/bin/sunny_jet"
sleep 1
xdotool key Pause
entered=$(date +%s%N)
xdotool key Return
until "$build/tests/sdl/compare_screen" "$work/shot.png" "$work/frames/end.png" 0 24 320 200 >/dev/null 2>&1; do
    [ $(($(date +%s%N) - entered)) -lt 60000000000 ] || fail "no picture of the journal's end within a minute"
    screenshot "$work/shot.png"
done
echo "window: \"Go on flying\" after $minutes minutes to the picture where it was left: $((($(date +%s%N) - entered) / 1000000)) ms"
