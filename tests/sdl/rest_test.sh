#!/usr/bin/env bash
# After a rest kept in the state folder, the window asks a parent's sum over the picture
# before anything plays: a wrong answer plays nothing, the right one plays the intro (its
# first verse as the headless host shows it) and forgets the rest. Esc at the question
# ends without playing and keeps the rest; a damaged record is no rest.
# rest_test.sh BIN_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN WORDS_PNG SHOTS_DIRECTORY
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
(cd "$build" && "$2" intro 40 "$work/verse.png")
mkdir -p "$5"
rest="$XDG_STATE_HOME/sunny-jet/rest"
keep_rest() {
    mkdir -p "$(dirname "$rest")"
    printf '%s' "$1" >"$rest"
}
running() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $1"; }
# words_of SHOT OUT: the host's words over the picture's top left corner, a pixel a font
# pixel (the window lays them a CGA scan line's height a font pixel, four in from the corner).
words_of() {
    local w h pw ph size
    w=$(identify -format "%w" "$1")
    h=$(identify -format "%h" "$1")
    if [ $((w * 3)) -gt $((h * 4)) ]; then ph=$h; pw=$(((h * 4 + 1) / 3)); else pw=$w; ph=$(((w * 3 + 2) / 4)); fi
    size=$((ph / 200))
    convert "$1" -crop "$((240 * size))x$((48 * size))+$(((w - pw) / 2 + 4 * size))+$(((h - ph) / 2 + 4 * size))" +repage \
        -sample "240x48!" "$2"
}
# The digits of the sum as the words show them: each character cell of the sum's line
# matched against the same line with every digit in that place.
for d in 0 1 2 3 4 5 6 7 8 9; do
    printf 'Time for a rest.\nA grown-up: %s%s + %s%s = _' $d $d $d $d | "$4" 40 "$work/digit$d.png"
done
digit_at() {
    local d
    for d in 0 1 2 3 4 5 6 7 8 9; do
        [ "$(compare -metric AE "$work/words.png[8x8+$((3 + 8 * $1))+11]" "$work/digit$d.png[8x8+$((3 + 8 * $1))+11]" null: 2>&1)" = 0 ] &&
            { echo $d; return 0; }
    done
    return 1
}
read_sum() {
    screenshot "$work/asked.png"
    words_of "$work/asked.png" "$work/words.png"
    local a b c e
    a=$(digit_at 12) && b=$(digit_at 13) && c=$(digit_at 17) && e=$(digit_at 18) || return 1
    echo $((10#$a$b + 10#$c$e))
}

keep_state=1
start_display
keep_rest 'sunny-jet rest
'
start_program "$build" "$1/intro"
sum=
for _ in $(seq 40); do sum=$(read_sum) && break; sleep 0.25; done
[ -n "$sum" ] || fail "no sum over the picture"
cp "$work/asked.png" "$5/window_rest_question.png"
# A wrong answer starts nothing, and the question stays.
keys $(echo $((sum + 1)) | sed 's/./& /g') Return
sleep 3
running "a wrong answer"
read_sum >/dev/null || fail "the question went after a wrong answer"
screenshot "$5/window_rest_wrong.png"
[ -f "$rest" ] || fail "a wrong answer forgot the rest"
keys $(echo "$sum" | sed 's/./& /g') Return
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 60 || fail "no verse screen after the right answer"
[ ! -e "$rest" ] || fail "the rest is still kept after the right answer"
keys Escape
wait_exit 0

# Esc at the question ends without playing, the rest still kept for the next start.
keep_rest 'sunny-jet rest
'
start_program "$build" "$1/game"
for _ in $(seq 40); do read_sum >/dev/null && break; sleep 0.25; done
keys Escape
wait_exit 0
[ -f "$rest" ] || fail "Esc at the question forgot the rest"

# A damaged record is no rest, said so: the game plays.
keep_rest 'sunny-jet res'
start_program "$build" "$1/game"
sleep 3
running "with a damaged record"
grep -q "is not a kept rest" "$work/err" || fail "the damaged record was not said"
keys Escape Escape
wait_exit 0
