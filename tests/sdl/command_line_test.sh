#!/usr/bin/env bash
# The launcher and both programs answer --help (in 80 columns) and --version on standard
# output with exit code 0, at once and without a display (so without a window); anything
# else on the command line gets one short line on standard error and exit code 2, and
# nothing opens.
# command_line_test.sh BIN_DIRECTORY VERSION
set -euo pipefail
bin=$1
version=$2
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    echo "--- output"; cat "$work/out"
    echo "--- errors"; cat "$work/err"
    exit 1
}
# run PROGRAM ARGUMENT...: in an empty directory, with no display and no video driver.
run() {
    local program=$1
    shift
    code=0
    (cd "$work/here" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 2 "$bin/$program" "$@") \
        >"$work/out" 2>"$work/err" || code=$?
}
# refused ARGUMENT...: the running program's one line on standard error and exit code 2.
refused() {
    run "$program" "$@"
    local what="$program with '${1:0:20}'"
    [ "$code" = 2 ] || fail "$what gave exit code $code"
    [ ! -s "$work/out" ] || fail "$what wrote to standard output"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$what wrote other than one line"
    [ "$(wc -c <"$work/err")" -lt 160 ] || fail "$what wrote a line of $(wc -c <"$work/err") bytes"
    grep -qE "^$program: (unknown option|unexpected argument) .*$program --help" "$work/err" || fail "$what said"
}
mkdir "$work/here"
build=$(realpath "$bin/..")
long=$(head -c 100000 /dev/zero | tr '\0' x)
for program in sunny_jet game intro; do
    for help in --help -h; do
        run $program $help
        [ "$code" = 0 ] || fail "$program $help gave exit code $code"
        [ ! -s "$work/err" ] || fail "$program $help wrote to standard error"
        [ -z "$(awk 'length > 80' "$work/out")" ] || fail "$program $help has lines wider than 80 columns"
        for part in "Usage: $program " "Keys:" "F1 " "Esc " "Exit codes:" "  130 " "KPX_AIRD.DB" \
                    "  $work/here" "  $build/bin" "  $build  (it is here)"; do
            grep -qF -- "$part" "$work/out" || fail "$program $help does not say '$part'"
        done
    done
    run $program --version
    [ "$code" = 0 ] || fail "$program --version gave exit code $code"
    [ "$(cat "$work/out")" = "$program (Sunny Jet) $version" ] || fail "$program --version"
    [ ! -s "$work/err" ] || fail "$program --version wrote to standard error"
    refused --fly
    refused -x
    refused play
    refused ""
    refused "$long"
    refused $'two\nlines'
    refused --help --fly
done
echo "answered: $(head -1 "$work/err")"
