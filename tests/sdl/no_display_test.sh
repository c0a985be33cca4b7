#!/usr/bin/env bash
# Where no window can be seen the programs never wait. Without a usable display (none
# set, or one that is not there) the launcher and both programs refuse within 2 s with a
# message that says so, and exit non-zero; SDL's drivers that show nothing are never
# taken unless asked for by name. A video driver asked for by name that does not start
# is named, with SDL's error. Under the drivers that show nothing, asked for, a refused
# data file ends the program within 2 s with exit code 1 and its message, saying what is
# wrong, on standard error.
# no_display_test.sh BIN_DIRECTORY
set -euo pipefail
work=$(mktemp -d)
# Settings and a run left to go on from stay in the test's own folder.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
trap 'rm -rf "$work"' EXIT
# expect CODE PATTERN WHAT
expect() {
    if [ "$code" != "$1" ] || ! grep -q -- "$2" "$work/err"; then
        echo "FAILED: $3 gave exit code $code (124: still running after 2 s), expected $1 and '$2'; it said:"
        cat "$work/err"
        exit 1
    fi
}
bin=$1
for program in sunny_jet intro game; do
    for display in "" ":$((RANDOM % 1000 + 3000))"; do
        code=0
        (cd "$bin/.." && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
            timeout 2 "$bin/$program") >"$work/out" 2>"$work/err" || code=$?
        expect 1 "needs a display" "$program with DISPLAY='$display'"
    done
done
echo "refused: $(grep "needs a display" "$work/err")"

code=0
(cd "$bin/.." && exec env SDL_VIDEODRIVER=bogus SDL_AUDIODRIVER=dummy timeout 2 "$bin/game") >"$work/out" 2>"$work/err" ||
    code=$?
expect 1 'the video driver "bogus" named in SDL_VIDEODRIVER does not start (SDL: bogus not available)' "SDL_VIDEODRIVER=bogus"
echo "refused: $(cat "$work/err")"

# Refused data files, each with its message: cut after its first byte, unreadable, and
# a web page in its place. Root reads any file, so the unreadable one is read without
# that power.
without_override=()
[ "$(id -u)" != 0 ] || without_override=(setpriv --bounding-set=-dac_override,-dac_read_search)
mkdir "$work/cut" "$work/unreadable" "$work/page"
head -c 1 "$bin/../KPX_AIRD.DB" >"$work/cut/KPX_AIRD.DB"
cp "$bin/../KPX_AIRD.DB" "$work/unreadable/KPX_AIRD.DB"
chmod 000 "$work/unreadable/KPX_AIRD.DB"
printf '<!DOCTYPE html>\n<html><body>Not found</body></html>\n' >"$work/page/KPX_AIRD.DB"
while read -r place message; do
    for program in sunny_jet intro game; do
        for driver in dummy offscreen; do
            code=0
            (cd "$work/$place" && exec env SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=dummy "${without_override[@]}" \
                timeout 2 "$bin/$program") >"$work/out" 2>"$work/err" || code=$?
            expect 1 "Cannot use KPX_AIRD.DB: $message" "$program under the $driver driver with the $place file"
        done
    done
    echo "refused under the drivers that show nothing: $(cat "$work/err")"
done <<'CASES'
cut the file is shorter than its index says.
unreadable no permission to read it, or it is not a plain file.
page it is not a Sunny Jet data file (no plausible index).
CASES
