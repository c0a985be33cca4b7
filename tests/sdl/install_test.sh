#!/usr/bin/env bash
# cmake --install to a fresh prefix whose name holds a space, "%", "$", a double quote
# and a backquote: the desktop entry passes desktop-file-validate and names the
# installed icon; the launcher, started from the entry by GLib's desktop launcher (as a
# desktop starts it) in another directory, finds its data file and plays the intro and
# then the game.
# install_test.sh BUILD_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/window_session.sh"
build=$1
prefix="$work/fresh 100% \$HOME \"q\" \`b\`"
(cd "$build" && "$2" intro 40 "$work/verse.png")
(cd "$build" && "$2" game 7 "$work/form.png")
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
entry="$prefix/share/applications/org.example.sunny_jet.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate: $(cat "$entry")"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$prefix/share/icons/hicolor/256x256/apps/org.example.sunny_jet.png" ] && [ -s "$icon" ] || fail "Icon is not the installed icon: $icon"
[ -x "$prefix/games/sunny_jet" ] || fail "no launcher"

mkdir "$work/elsewhere"
start_display
(cd "$work/elsewhere" && exec env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software gio launch "$entry") \
    >"$work/out" 2>"$work/err" || fail "gio launch: $(grep Exec "$entry")"
window=$(timeout 20 xdotool search --sync --name '^Sunny Jet$' | head -1) || fail "no window from $(grep Exec "$entry")"
app=$(xdotool getwindowpid "$window")
app_pid=$app
[ "$(readlink "/proc/$app/exe")" = "$prefix/games/sunny_jet" ] || fail "the window is not the installed launcher's"
[ "$(readlink "/proc/$app/cwd")" = "$work/elsewhere" ] || fail "the launcher does not run in the directory it was started in"
xdotool windowfocus --sync "$window"
wait_for_picture "$3" "$work/verse.png" 0 0 320 200 60 || fail "the installed launcher shows no verse screen"
keys Escape
wait_for_picture "$3" "$work/form.png" 0 0 320 200 30 || fail "the installed launcher shows no entry form after the intro"
keys Escape Escape
# Started by the desktop launcher, it is not this shell's child: only its end is seen.
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app" 2>/dev/null || fail "the launcher did not end after ESC in the entry form"
app_pid=
! grep -q "none of these places" "$work/err" || fail "the data file was not found: $(cat "$work/err")"
