#!/usr/bin/env bash
# ESC at the game's entry form asks first: one ESC leaves the game running with the
# question in the title and over the picture, gone again a few seconds later, when one
# ESC asks again; a second ESC while it shows ends the game with exit code 0. With
# "quit-question off" in the settings file one ESC ends it.
# quit_question_test.sh BIN_DIRECTORY
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
settings="$XDG_CONFIG_HOME/sunny-jet/settings"
question="Sunny Jet - Stop flying? Esc again to stop"
running() { kill -0 "$app_pid" 2>/dev/null || fail "the game ended: $1"; }
title_is() {
    local title
    title=$(xdotool getwindowname "$window")
    [ "$title" = "$1" ] || fail "title $title, expected $1"
}
start_display
start_program "$build" "$1/game"
sleep 7  # the speed measurement, then the entry form's name field
keys Escape
sleep 0.5
running "one ESC"
title_is "$question"
screenshot "$work/question.png"
frame_of "$work/question.png" "${SHOTS:-$work}/quit_question.png"
sleep 4
title_is "Sunny Jet"
keys Escape
sleep 0.5
running "one ESC after the question went"
keys Escape
wait_exit 0

mkdir -p "$(dirname "$settings")"
echo "quit-question off" >"$settings"
start_program "$build" "$1/game"
sleep 7
keys Escape
wait_exit 0
