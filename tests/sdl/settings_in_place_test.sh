#!/usr/bin/env bash
# Whatever stands in the settings file's place, the game's window comes at once with the
# first volume (8 of 10), the process stays small and says at most one line about it; F8
# then keeps "volume 7" in a plain file, never writing through a link at the settings'
# name or at the name it is written under first. A relative XDG_CONFIG_HOME is passed
# over for ~/.config. Prints how long each window took and the process's peak memory.
# settings_in_place_test.sh BIN_DIRECTORY
source "$(dirname "$0")/window_session.sh"
bin=$1
# The renderer the game chooses itself, as a player's does: without a GPU it loads no GL.
export SDL_RENDER_DRIVER=
config=$XDG_CONFIG_HOME
settings="$config/sunny-jet/settings"
start_display
# in_place WHAT KEPT_AT ARRANGE: the settings' place arranged so (a shell command), the
# game started, measured, F8, and the volume then kept at KEPT_AT ("" where it cannot be).
in_place() {
    local what=$1 kept_at=$2 began peak
    rm -rf "$config" "$work/home" "$work/relative"
    mkdir -p "$config/sunny-jet"
    echo precious >"$work/precious"
    eval "$3"
    began=$(date +%s%N)
    start_program "$work" "$bin/game"
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
    echo "$what: a window after $((($(date +%s%N) - began) / 1000000)) ms, peak memory $((peak / 1024)) MB"
    [ "$peak" -lt $((50 * 1024)) ] || fail "$what: peak memory $peak kB"
    [ "$(wc -l <"$work/err")" -le 1 ] || fail "$what: more than one line on standard error"
    keys F8
    sleep 0.5
    local title
    title=$(xdotool getwindowname "$window")
    [ "$title" = "Sunny Jet - volume 7 of 10" ] || fail "$what: the title after F8 is $title"
    if [ -n "$kept_at" ]; then
        [ -f "$kept_at" ] && [ ! -L "$kept_at" ] && grep -qx "volume 7" "$kept_at" ||
            fail "$what: $kept_at is not a plain file holding volume 7"
    else
        [ -d "$settings" ] || fail "$what: the folder in the settings' place is gone"
    fi
    [ "$(cat "$work/precious")" = precious ] || fail "$what: written through a link"
    keys Escape Escape
    wait_exit 0
}
in_place "a pipe" "$settings" 'mkfifo "$settings"'
in_place "a folder" "" 'mkdir "$settings"'
in_place "a link to /dev/zero" "$settings" 'ln -s /dev/zero "$settings"'
in_place "a gigabyte without a newline" "$settings" 'truncate -s 1G "$settings"'
in_place "a link to another file" "$settings" 'ln -s "$work/precious" "$settings"'
in_place "a link at the name it is written under" "$settings" 'ln -s "$work/precious" "$settings.new"'
in_place "a relative XDG_CONFIG_HOME" "$work/home/.config/sunny-jet/settings" \
    'export XDG_CONFIG_HOME=relative HOME="$work/home"'
[ ! -e "$work/relative" ] || fail "the settings went to a relative folder"
