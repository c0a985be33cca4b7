#!/usr/bin/env bash
# The intro in a window reaches its first verse screen as the headless host shows it,
# and ESC there ends it with exit code 0. (Its closing screen, "Loading... Please
# Wait.", lasts only until the window closes; the launcher's test looks at it.)
# intro_escape_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
(cd "$build" && "$2" intro 40 "$work/verse.png")
start_display
start_program "$build" "$1/intro"
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 60 || fail "no verse screen"
keys Escape
wait_exit 0
