#!/usr/bin/env bash
# A refused data file: the message stays in the window until a key (or the window's
# close), and the program then ends with exit code 1. The game gets a file cut after
# its first byte, the launcher a directory in the file's place.
# refusal_test.sh BIN_DIRECTORY CLOSE_WINDOW
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
mkdir "$work/cut" "$work/directory" "$work/directory/KPX_AIRD.DB"
head -c 1 "$build/KPX_AIRD.DB" >"$work/cut/KPX_AIRD.DB"

# brightness FILE W H X Y: the mean brightness of that part of the window's picture.
brightness() {
    frame_of "$1" "$work/frame.png"
    convert "$work/frame.png" -crop "$2x$3+$4+$5" +repage -format "%[fx:mean]" info:
}
# The message on the text screen's first line, and the rest of the screen black.
shows_message() {
    awk -v top="$(brightness "$1" 320 8 0 0)" -v rest="$(brightness "$1" 320 184 0 16)" \
        'BEGIN { exit !(top > 0.05 && rest == 0) }'
}
wait_for_message() {
    for _ in $(seq 120); do
        kill -0 "$app_pid" 2>/dev/null || fail "the window closed before a key"
        screenshot "$work/message.png"
        shows_message "$work/message.png" && return 0
        sleep 0.5
    done
    fail "no message in the window"
}
# The message's letters are the text screen's grey (colour 7, AAAAAA), exact: after
# black, the commonest colour of the first text line, whose letters' edges alone the
# window's smoothing may mix.
expect_grey_letters() {
    frame_of "$work/message.png" "$work/frame.png"
    local ink
    ink=$(convert "$work/frame.png" -crop 320x8+0+0 +repage -format %c histogram:info:- |
          sort -rn | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | grep -v 000000 | head -n 1)
    [ "$ink" = AAAAAA ] || fail "the message's letters are $ink, not the text screen's grey AAAAAA"
}
# The window, seconds later, shows the very same picture and its program still runs.
expect_message_stays() {
    sleep 3
    kill -0 "$app_pid" 2>/dev/null || fail "the window closed before a key"
    screenshot "$work/later.png"
    [ "$(compare -metric AE "$work/message.png" "$work/later.png" null: 2>&1)" = 0 ] || fail "the message did not stay"
}

start_display
start_program "$work/cut" "$1/game"
wait_for_message
expect_grey_letters
expect_message_stays
grep -q "Cannot use KPX_AIRD.DB: the file is shorter than its index says." "$work/err" || fail "no message on standard error"
keys space
wait_exit 1

start_program "$work/directory" "$1/sunny_jet"
wait_for_message
expect_message_stays
grep -q "Cannot use KPX_AIRD.DB: no permission to read it, or it is not a plain file." "$work/err" || fail "no message on standard error"
"$2" "$window"
wait_exit 1
