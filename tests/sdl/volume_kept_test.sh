#!/usr/bin/env bash
# The volume outlasts a run: two steps down in one, and the next starts there (one step
# up shows "volume 7 of 10"); a damaged settings file, or one that cannot be written,
# gives the first volume (8 of 10) and the program runs as ever.
# volume_kept_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
settings="$XDG_CONFIG_HOME/sunny-jet/settings"
start_display
# run_probe KEYS... EXPECTED_TITLE: one run of the probe, the title after the keys.
run_probe() {
    local expected=${*: -1}
    start_program "$work" "$1"
    wait_for_output start 10
    sleep 0.3
    keys "${@:2:$#-2}"
    sleep 0.3
    local title
    title=$(xdotool getwindowname "$window")
    [ "$title" = "$expected" ] || fail "title after ${*:2:$#-2}: $title, expected $expected"
    keys Escape
    wait_exit 0
}
run_probe "$1" F8 F8 "Sunny Jet - volume 6 of 10"
grep -qx "volume 6" "$settings" || fail "the settings file holds: $(cat "$settings")"
run_probe "$1" F9 "Sunny Jet - volume 7 of 10"
printf 'volume 6\0\377garbage' >"$settings"
run_probe "$1" F8 "Sunny Jet - volume 7 of 10"
# A plain file where the settings folder should be.
rm -rf "$XDG_CONFIG_HOME"
echo x >"$XDG_CONFIG_HOME"
run_probe "$1" F8 "Sunny Jet - volume 7 of 10"
