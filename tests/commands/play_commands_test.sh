#!/usr/bin/env bash
# The README's two play commands as a user types them, in a clean clone of this commit
# whose folder's name is long and holds a space and an apostrophe: `./play` builds and
# opens the window, which shows the intro's first picture (the sun, the clouds and "THE
# TEENY FRIENDS PRESENT", as the headless host draws them) until the window is closed;
# `./play web` builds the page and serves it on the port asked for. Each once more after
# the other: the second of each configures nothing and compiles nothing.
# play_commands_test.sh SOURCE_DIRECTORY BUILD_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN
source "$(dirname "$0")/../sdl/window_session.sh"
source_directory=$1
build=$2
compare=$4
git -C "$source_directory" rev-parse --verify -q HEAD >/dev/null || { echo "not a git checkout: nothing to clone"; exit 0; }
commit=$(git -C "$source_directory" rev-parse HEAD)
# About 150 characters, with a space and an apostrophe in the folders' names.
clone="$work/Mia's laptop/games to try/$(printf 'sunny-jet-%.0s' $(seq 8))"
clone="$clone$(head -c $((150 - ${#clone})) /dev/zero | tr '\0' j)"
mkdir -p "$(dirname "$clone")"
git clone -q --no-checkout "$source_directory" "$clone"
git -C "$clone" checkout -q "$commit"
echo "clone (${#clone} characters): $clone"
(cd "$build" && "$3" intro 6 "$work/first.png")

# play RUN: ./play from the clone's folder, until the first picture shows; then the
# window's close button ends it with exit code 130. Its output is in $work/play-RUN.log.
play() {
    local log="$work/play-$1.log"
    # Each run starts afresh: the window closed mid-run would offer to go on from there.
    rm -rf "$XDG_STATE_HOME"
    (cd "$clone" && exec env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ./play) >"$log" 2>&1 &
    app_pid=$!
    window=
    until window=$(xdotool search --pid "$app_pid" 2>/dev/null | head -1) && [ -n "$window" ]; do
        kill -0 "$app_pid" 2>/dev/null || { cat "$log"; fail "./play ($1) ended without a window"; }
        sleep 1
    done
    xdotool windowfocus --sync "$window"
    wait_for_picture "$compare" "$work/first.png" 0 0 320 45 60 || { cat "$log"; fail "./play ($1): no first picture"; }
    wmctrl -i -c "$window"
    wait_exit 130
    echo "./play ($1): the first picture, after $(grep -c '^\[[0-9]*/[0-9]*\]' "$log") build steps"
}

# fetch ADDRESS: what the server answers there, on standard output; fails where it does
# not answer, or answers with an error.
fetch() { python3 -c 'import shutil, sys, urllib.request; shutil.copyfileobj(urllib.request.urlopen(sys.argv[1]), sys.stdout.buffer)' "$1"; }

# play_web RUN: ./play web from the clone's folder, until the page answers on its port;
# then the server is stopped. Its output is in $work/web-RUN.log.
play_web() {
    local log="$work/web-$1.log" port
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    (cd "$clone" && exec env PORT="$port" ./play web) >"$log" 2>&1 &
    app_pid=$!
    until fetch "http://127.0.0.1:$port/" >"$work/index.html" 2>/dev/null; do
        kill -0 "$app_pid" 2>/dev/null || { cat "$log"; fail "./play web ($1) ended without serving the page"; }
        sleep 1
    done
    grep -q "<title>Sunny Jet</title>" "$work/index.html" || fail "./play web ($1): the page served is not Sunny Jet's"
    # The page names its files by their contents, and lists them in index.html.
    local data
    data=$(python3 -c 'import json, re, sys
print(json.loads(re.search(r"<script id=\"page-files\"[^>]*>(.*?)</script>", sys.stdin.read(), re.S).group(1))["served"]["KPX_AIRD.DB"])' \
        <"$work/index.html") || fail "./play web ($1): the page names no data file"
    fetch "http://127.0.0.1:$port/$data" >/dev/null || fail "./play web ($1): the page's data file $data is not served"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    echo "./play web ($1): the page on port $port, after $(grep -c '^\[[0-9]*/[0-9]*\]' "$log") build steps"
}

# unchanged LOG: the run neither configured nor compiled nor linked anything.
unchanged() {
    ! grep -E -- '-- Configuring done|Building CXX|Linking CXX' "$1" || fail "$(basename "$1" .log) built again"
}

start_display
play first
play_web first
play again
unchanged "$work/play-again.log"
play_web again
unchanged "$work/web-again.log"
