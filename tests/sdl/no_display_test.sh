#!/usr/bin/env bash
# Without a usable display (none set, or one that is not there) the launcher and both
# programs refuse within 2 s with a message that says so, and exit non-zero; SDL's
# drivers that show nothing are never taken unless asked for by name.
# no_display_test.sh BIN_DIRECTORY
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in sunny_jet intro game; do
    for display in "" ":$((RANDOM % 1000 + 3000))"; do
        code=0
        (cd "$1/.." && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
            timeout 2 "$1/$program") >"$work/out" 2>"$work/err" || code=$?
        if [ "$code" = 0 ] || [ "$code" = 124 ]; then
            echo "FAILED: $program with DISPLAY='$display' gave exit code $code (124: still running after 2 s)"
            cat "$work/err"
            exit 1
        fi
        grep -q "needs a display" "$work/err" || { echo "FAILED: $program with DISPLAY='$display' said:"; cat "$work/err"; exit 1; }
    done
done
echo "refused: $(grep "needs a display" "$work/err")"
