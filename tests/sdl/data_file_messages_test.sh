#!/usr/bin/env bash
# Where the data file was looked for is said on the screen as on standard error: with the
# package's data file gone, under the program's own message (which stays as it was); with
# the program at a path longer than a path may be, the places near it are named as ones
# that could not be worked out, with the reason, there and in --help.
# data_file_messages_test.sh BIN_DIRECTORY CLOSE_WINDOW WORDS_PNG
source "$(dirname "$0")/window_session.sh"
bin=$1
mkdir -p "$work/here" "$work/prefix/bin"
cp "$bin/game" "$work/prefix/bin/"
# The program's folders, 24 steps of 200 letters deep (a path may be 4096), made a step at
# a time; a link to the half way leads there, and the program's own place is the long one.
step=$(printf 'd%.0s' $(seq 200))
half=$(printf "$step/%.0s" $(seq 12))
deep_path=$(
    cd "$work"
    mkdir long && cd long
    for _ in $(seq 24); do mkdir "$step" && cd "$step"; done
    mkdir bin && cp "$bin/game" bin/ && cp "$bin/../KPX_AIRD.DB" .
    echo "$PWD"
)
ln -s "$work/long/$half" "$work/half_way"
deep_game="$work/half_way/${half}bin/game"
[ "${#deep_path}" -gt 4800 ] || fail "the deep folder is only ${#deep_path} letters long"

# expect_note_on_screen: the window's white letters are the standard error's lines (less
# their "Sunny Jet: "), 31 letters a line, as the host draws them, each font pixel as
# large as the window's scan lines; the program's own message is still on its line.
expect_note_on_screen() {
    sed -n 's/^Sunny Jet: //p' "$work/err" >"$work/note.txt"
    [ -s "$work/note.txt" ] || fail "no places on standard error"
    "$3" 31 "$work/expected.png" <"$work/note.txt"
    local shown=
    for _ in $(seq 40); do
        screenshot "$work/shot.png"
        convert "$work/shot.png" -fill black +opaque '#FFFFFF' -trim +repage "$work/letters.png" 2>/dev/null &&
            [ "$(identify -format %h "$work/letters.png")" -gt 8 ] && { shown=1; break; }
        sleep 0.5
    done
    [ -n "$shown" ] || fail "no note on the screen"
    convert "$work/expected.png" -fill black +opaque '#FFFFFF' -trim +repage "$work/expected_letters.png"
    local w h size
    w=$(identify -format %w "$work/expected_letters.png")
    h=$(identify -format %h "$work/expected_letters.png")
    size=$(($(identify -format %h "$work/letters.png") / h))
    [ "$(identify -format %wx%h "$work/letters.png")" = "$((w * size))x$((h * size))" ] ||
        fail "the note is $(identify -format %wx%h "$work/letters.png") on the screen, expected $((w * size))x$((h * size))"
    convert "$work/letters.png" -sample "${w}x${h}!" "$work/letters_small.png"
    [ "$(compare -metric AE "$work/expected_letters.png" "$work/letters_small.png" null: 2>&1)" = 0 ] ||
        fail "the note on the screen is not: $(cat "$work/note.txt")"
    frame_of "$work/shot.png" "$work/frame.png"
    [ "$(convert "$work/frame.png" -crop 320x8+0+0 +repage -format %c histogram:info:- | grep -c AAAAAA)" = 1 ] ||
        fail "the program's message is not on its line"
}

start_display
start_program "$work/here" "$work/prefix/bin/game"
expect_note_on_screen "$@"
grep -q "^Sunny Jet: KPX_AIRD.DB is in none of these places: $work/here $work/prefix/bin $work/prefix " "$work/err" ||
    fail "standard error does not name the places"
"$2" "$window"
wait_exit 1

start_program "$work/here" "$deep_game"
expect_note_on_screen "$@"
unknown="the program's folders (where it is cannot be worked out: File name too long)"
grep -qF "Sunny Jet: KPX_AIRD.DB could not be looked for in $unknown" "$work/err" || fail "the unknown places are not named"
keys space
wait_exit 1
"$deep_game" --help >"$work/out"
grep -qxF "  $unknown" "$work/out" || fail "--help does not name the unknown places: $(tail -3 "$work/out")"
