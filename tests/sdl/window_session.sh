# Shared by the end-to-end tests: a private X display with a small window manager
# (openbox, so that fullscreen and the close button are real), one program in a window on
# it, keys sent with xdotool, screenshots and the program's output. Sourced, not run.
set -euo pipefail
work=$(mktemp -d)
# Settings a test changes (the volume) and the running journal stay in its own folder.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
app_pid=
xvfb_pid=
wm_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    echo "--- output"; cat "$work/out" 2>/dev/null || true
    echo "--- errors"; cat "$work/err" 2>/dev/null || true
    exit 1
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    # A busy machine (a parallel build, other tests) can take seconds to start either.
    for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 300); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "the window manager did not start"
}

# start_program DIRECTORY COMMAND...: runs it there with the software renderer, or with
# the renderer the program chooses where SDL_RENDER_DRIVER is set empty; sets $window.
# Each program starts afresh, with no run left over to go on from, unless the test keeps
# them (keep_state=1).
start_program() {
    local directory=$1 renderer=(SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER-software}")
    shift
    [ -n "${keep_state:-}" ] || rm -rf "$XDG_STATE_HOME"
    [ -n "${SDL_RENDER_DRIVER-software}" ] || renderer=(-u SDL_RENDER_DRIVER)
    (cd "$directory" && exec env "${renderer[@]}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        "$@" >"$work/out" 2>"$work/err") &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --pid "$app_pid" | head -1) || fail "no window"
    xdotool windowfocus --sync "$window"
}

keys() { xdotool key --delay 150 "$@"; }
# answer_the_form: in a game just started, the name ANNA, level 1 and no joystick once the
# speed measurement (5 s) is over.
answer_the_form() {
    sleep 7
    keys a n n a Return 1 Return n
    sleep 0.2
    xdotool key Return
}

# wait_for_output PATTERN SECONDS
wait_for_output() {
    for _ in $(seq $(($2 * 10))); do
        grep -q -- "$1" "$work/out" && return 0
        sleep 0.1
    done
    fail "no '$1' in the output"
}

# wait_exit CODE: the program ends by itself within 20 s with this exit code.
wait_exit() {
    local code=0
    for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$app_pid" || code=$?
    app_pid=
    [ "$code" = "$1" ] || fail "exit code $code, expected $1"
}

# press_until_exit KEY CODE: presses the key every second until the program ends (keys
# typed while it loads may be flushed), then expects the exit code.
press_until_exit() {
    for _ in $(seq 30); do
        kill -0 "$app_pid" 2>/dev/null || break
        xdotool key "$1"
        sleep 1
    done
    wait_exit "$2"
}

screenshot() { import -window "$window" "$1"; }

# Replays a journal in a window of the program, Tab held to fast-forward it for at most
# SECONDS (30 unless given), writing its check (the picture at every 50 ms of virtual time
# and the port record) to CHECK:
# replay_in_window BUILD PROGRAM JOURNAL CHECK [SECONDS]
replay_in_window() {
    SUNNY_JET_REPLAY_CHECK="$4" start_program "$1" "$2" --replay "$3"
    xdotool keydown Tab
    for _ in $(seq $((${5:-30} * 10))); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    xdotool keyup Tab
    wait_exit 0
}
# pixel FILE X Y: the colour there as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "pixel $2,$3 of $(basename "$1") is $got, expected $4"
}
# frame_of SCREENSHOT OUT: the 320 x 200 picture inside the window, one pixel per CGA pixel.
frame_of() {
    local w h pw ph
    w=$(identify -format "%w" "$1")
    h=$(identify -format "%h" "$1")
    if [ $((w * 3)) -gt $((h * 4)) ]; then ph=$h; pw=$(((h * 4 + 1) / 3)); else pw=$w; ph=$(((w * 3 + 2) / 4)); fi
    convert "$1" -crop "${pw}x${ph}+$(((w - pw) / 2))+$(((h - ph) / 2))" +repage -sample '320x200!' "$2"
}
# wait_for_picture COMPARE EXPECTED X0 Y0 X1 Y1 SECONDS: takes screenshots into
# $work/shot.png until the window shows EXPECTED in that part of the picture, or the time
# is up; returns how the last comparison went.
wait_for_picture() {
    local compare=$1 expected=$2
    for _ in $(seq $(($7 * 2))); do
        screenshot "$work/shot.png"
        "$compare" "$work/shot.png" "$expected" "$3" "$4" "$5" "$6" >/dev/null && return 0
        sleep 0.5
    done
    "$compare" "$work/shot.png" "$expected" "$3" "$4" "$5" "$6"
}
window_size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
# wait_closed_exit CODE: once the window is gone the process ends within 0.3 s, with this
# exit code.
wait_closed_exit() {
    local gone=
    for _ in $(seq 2000); do
        xdotool getwindowname "$window" >/dev/null 2>&1 || { gone=$(date +%s%N); break; }
        sleep 0.01
    done
    [ -n "$gone" ] || fail "the window did not close"
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $(($(date +%s%N) - gone)) -lt 5000000000 ] || fail "the process is still there 5 s after its window"
        sleep 0.01
    done
    local lingered=$((($(date +%s%N) - gone) / 1000000))
    echo "the process ended $lingered ms after its window"
    [ "$lingered" -le 300 ] || fail "the process ended $lingered ms after its window"
    wait_exit "$1"
}
