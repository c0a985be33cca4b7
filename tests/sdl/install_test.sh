#!/usr/bin/env bash
# cmake --install to a fresh prefix (with a space in its name): the desktop entry passes
# desktop-file-validate and names the installed launcher and icon; the installed launcher,
# started from another directory, finds its data file and plays the intro and then the game.
# install_test.sh BUILD_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$1
prefix="$work/fresh prefix"
(cd "$build" && "$2" intro 40 "$work/verse.png")
(cd "$build" && "$2" game 7 "$work/form.png")
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
entry="$prefix/share/applications/sunny-jet.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate: $(cat "$entry")"
grep -qx "Exec=\"$prefix/bin/sunny_jet\"" "$entry" || fail "Exec does not name the installed launcher: $(grep Exec "$entry")"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$prefix/share/icons/hicolor/256x256/apps/sunny-jet.png" ] && [ -s "$icon" ] || fail "Icon is not the installed icon: $icon"
[ -x "$prefix/bin/sunny_jet" ] || fail "no launcher"

mkdir "$work/elsewhere"
start_display
start_program "$work/elsewhere" "$prefix/bin/sunny_jet"
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 60 || fail "the installed launcher shows no verse screen"
keys Escape
wait_for_picture "$3" "$work/form.png" 0 0 320 200 30 || fail "the installed launcher shows no entry form after the intro"
keys Escape
wait_closed_exit 0
! grep -q "none of these places" "$work/err" || fail "the data file was not found: $(cat "$work/err")"
