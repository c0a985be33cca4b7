#!/usr/bin/env bash
# The launcher and both programs answer --help (in 80 columns, but for the data file's
# places) and --version on standard output with exit code 0, at once and without a
# display (so without a window); anything else on the command line gets one short line on
# standard error saying it is ignored, and the programs play.
# command_line_test.sh BIN_DIRECTORY VERSION
set -euo pipefail
bin=$1
version=$2
work=$(realpath "$(mktemp -d)")
# Settings and a run left to go on from stay in the test's own folder.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    echo "--- output"; cat "$work/out"
    echo "--- errors"; cat "$work/err"
    exit 1
}
# run PROGRAM ARGUMENT...: in an empty directory, with no display and no video driver,
# for at most 2 s.
run() {
    local program=$1
    shift
    code=0
    (cd "$work/here" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 2 "$bin/$program" "$@") \
        >"$work/out" 2>"$work/err" || code=$?
}
# ignored ARGUMENT...: the running program plays (SDL's driver that shows nothing keeps it
# going until the timeout ends it), after one short line on standard error that names the
# first argument.
ignored() {
    local what="$program with '${1:0:20}'" first
    first=$(printf '%s' "${1:0:40}" | tr -c ' -~' '?')
    code=0
    (cd "$work/here" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 1 "$bin/$program" "$@") \
        >"$work/out" 2>"$work/err" || code=$?
    [ "$code" = 124 ] || fail "$what did not play: exit code $code"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$what wrote other than one line"
    [ "$(wc -c <"$work/err")" -lt 160 ] || fail "$what wrote a line of $(wc -c <"$work/err") bytes"
    grep -qF -- "$program: ignoring \"$first" "$work/err" || fail "$what said"
    grep -q -- "$program --help" "$work/err" || fail "$what does not point to --help"
}
# help_answered PROGRAM ARGUMENT...: the help on standard output: 80 columns but for the
# data file's places, which are whole paths on lines of their own, the one that holds it
# marked.
help_answered() {
    run "$@"
    [ "$code" = 0 ] || fail "$* gave exit code $code"
    for part in "Usage: $1 " "Keys:" "F1 " "Esc " "Exit codes:" "  130 " "KPX_AIRD.DB" "Other arguments are ignored"; do
        grep -qF -- "$part" "$work/out" || fail "$* does not say '$part'"
    done
    ! grep -q "^  2 " "$work/out" || fail "$* names exit code 2"
    sed -n '/is looked for in these places/,$p' "$work/out" | tail -n +3 >"$work/places"
    printf '%s\n' "  $work/here" "  $build/bin" "* $build" >"$work/expected"
    head -3 "$work/places" | diff "$work/expected" - >&2 || fail "$* does not list the places as expected"
    [ -z "$(grep -vxFf "$work/places" "$work/out" | awk 'length > 80')" ] || fail "$* has lines wider than 80 columns"
}
mkdir "$work/here"
build=$(realpath "$bin/..")
long=$(head -c 100000 /dev/zero | tr '\0' x)
for program in sunny_jet game intro; do
    for help in --help -h; do
        help_answered $program $help
        [ ! -s "$work/err" ] || fail "$program $help wrote to standard error"
    done
    help_answered $program --help --fly
    grep -qF "$program: ignoring \"--fly\"" "$work/err" || fail "$program --help --fly: the ignored argument unsaid"
    run $program --version
    [ "$code" = 0 ] || fail "$program --version gave exit code $code"
    [ "$(cat "$work/out")" = "$program (Sunny Jet) $version" ] || fail "$program --version"
    [ ! -s "$work/err" ] || fail "$program --version wrote to standard error"
    ignored --fly
    ignored -x
    ignored play
    ignored ""
    ignored "$long"
    ignored $'two\nlines'
    ignored one two three
    grep -qF "and 2 more" "$work/err" || fail "$program: the other ignored arguments unsaid"
done
echo "ignored: $(cat "$work/err")"
