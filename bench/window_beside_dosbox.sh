#!/usr/bin/env bash
# The window flying beside DOSBox running a DOS program of the same frame loop
# (../shared/peer/frame.asm), in turn on this display, as a player pays for them: the
# share of one core that the program, the X server and the sound server take over the
# same number of seconds, and the ratio, for PAIRS pairs and their median. Both play into
# a PulseAudio daemon that this script starts with a null sink (as a desktop's sound
# server, without a sound card); then the same with SDL's disk driver, which costs the
# sound server nothing. Also: the wake-ups a second of each of the window's threads and
# of the sound server's, how far the sound trails the picture (the window's own distance
# and the sound server's latency, which pactl reads during the measurement), and the
# window's peak resident memory. The programs get settings and state of this run's own,
# so that no kept journal or setting of the user's changes a run.
#
#   cd build && ../bench/window_beside_dosbox.sh [SECONDS [PEER_DIRECTORY [PAIRS]]]
#
# Needs a display (a real one, or Xvfb) and installs DOSBox, nasm and PulseAudio where
# missing.
set -euo pipefail
seconds=${1:-30}
peer=$(cd "${2:-$(dirname "$0")/../../shared/peer}" && pwd)
pairs=${3:-3}
"$(dirname "$0")/../scripts/setup" bench
work=$(mktemp -d)
sound_server=
cleanup() {
    [ -z "$sound_server" ] || kill "$sound_server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config

display=${DISPLAY#*:}
x_server=$(tr -d ' ' <"/tmp/.X${display%%.*}-lock")

# ticks PID...: the processes' user and system time, in clock ticks.
ticks() {
    local total=0 pid
    for pid in "$@"; do total=$((total + $(awk '{ print $14 + $15 }' "/proc/$pid/stat"))); done
    echo "$total"
}

# switches PID: each thread's name and voluntary and involuntary context switches.
switches() {
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s\t%s\t%s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" \
            "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
    done
}

# wake_ups BEFORE AFTER SECONDS: the wake-ups a second of each thread seen both times
# that woke at least once a second.
wake_ups() {
    awk -F'\t' -v s="$3" 'NR == FNR { before[$1] = $3; next }
        ($1 in before) && $3 - before[$1] >= s { printf "    %-16s %6.0f a second\n", $2, ($3 - before[$1]) / s }' "$1" "$2"
}

# measure NAME PID SECONDS: the shares of one core that the process, the X server and
# the sound server take over that many seconds; prints them and sets `total`.
measure() {
    local hz before after p x s
    hz=$(getconf CLK_TCK)
    [ -d "/proc/$2" ] || { echo "$1 ended before it was measured: $(tail -3 "$work/$1.log")" >&2; exit 1; }
    switches "$2" >"$work/threads.before"
    [ -z "$sound_server" ] || switches "$sound_server" >"$work/server.before"
    before=("$(ticks "$2")" "$(ticks "$x_server")" "$( [ -n "$sound_server" ] && ticks "$sound_server" || echo 0)")
    sleep "$3"
    after=("$(ticks "$2")" "$(ticks "$x_server")" "$( [ -n "$sound_server" ] && ticks "$sound_server" || echo 0)")
    switches "$2" >"$work/threads.after"
    [ -z "$sound_server" ] || switches "$sound_server" >"$work/server.after"
    p=$(awk -v d=$((after[0] - before[0])) -v t="$hz" -v s="$3" 'BEGIN { printf "%.2f", 100 * d / t / s }')
    x=$(awk -v d=$((after[1] - before[1])) -v t="$hz" -v s="$3" 'BEGIN { printf "%.2f", 100 * d / t / s }')
    s=$(awk -v d=$((after[2] - before[2])) -v t="$hz" -v s="$3" 'BEGIN { printf "%.2f", 100 * d / t / s }')
    total=$(awk -v p="$p" -v x="$x" -v s="$s" 'BEGIN { printf "%.2f", p + x + s }')
    echo "  $1: $p% + X server $x% + sound server $s% = $total% of one core"
}

# server_latencies SECONDS: the sound server's latency for each of its streams, once a
# second: what it holds of the stream and what its sink holds, in milliseconds.
server_latencies() {
    local _
    for _ in $(seq "$1"); do
        pactl list sink-inputs 2>/dev/null | awk '/Buffer Latency:/ { b = $3 } /Sink Latency:/ { printf "%.1f\n", (b + $3) / 1000 }'
        sleep 1
    done
}

# median FILE: the median of the numbers in the file, one a line.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", v[int((NR + 1) / 2)] }'; }

# window DRIVER: the game flying in the window; prints its figures and sets `total`.
window() {
    # The flight ends 10 s after the measurement, and the benchmark says how it went.
    SDL_AUDIODRIVER=$1 SDL_DISKAUDIOFILE=/dev/null bench/flight_bench $((seconds + 15)) >"$work/window.log" 2>&1 &
    local pid=$!
    sleep 35  # loaded, through the speed measurement and the first airport stop
    : >"$work/server_latency"
    [ -z "$sound_server" ] || server_latencies "$seconds" >"$work/server_latency" &
    measure "window" "$pid" "$seconds"
    echo "  the window's threads:"
    wake_ups "$work/threads.before" "$work/threads.after" "$seconds"
    if [ -n "$sound_server" ]; then
        echo "  the sound server's threads:"
        wake_ups "$work/server.before" "$work/server.after" "$seconds"
    fi
    echo "  peak memory: $(awk '/VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$pid/status")"
    wait "$pid"
    local own server
    own=$(sed -n 's/^sound behind the machine: median \([0-9.]*\) ms.*/\1/p' "$work/window.log")
    server=$(median "$work/server_latency")
    if [ -n "$server" ]; then
        echo "  sound behind the picture: median $own ms in the window + $server ms in the sound server = $(awk -v a="$own" -v b="$server" 'BEGIN { printf "%.1f", a + b }') ms"
    else
        echo "  sound behind the picture: median $own ms in the window"
    fi
}

# dosbox DRIVER: DOSBox running the frame loop; prints its figures and sets `total`.
dosbox_run() {
    (cd "$work" && SDL_AUDIODRIVER=$1 SDL_DISKAUDIOFILE=/dev/null exec dosbox -conf dosbox.conf >"$work/DOSBox.log" 2>&1) &
    local pid=$!
    sleep 5  # DOSBox starts and its cycles settle
    measure "DOSBox" "$pid" "$seconds"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# pairs WINDOW_DRIVER DOSBOX_DRIVER: the pairs in turn, and the median of their ratios.
run_pairs() {
    local ratios=() pair w
    for pair in $(seq "$pairs"); do
        echo "pair $pair:"
        window "$1"
        w=$total
        dosbox_run "$2"
        ratios+=("$(awk -v w="$w" -v d="$total" 'BEGIN { printf "%.3f", w / d }')")
        echo "  the window takes ${ratios[-1]} of DOSBox's"
    done
    printf '%s\n' "${ratios[@]}" | sort -n | awk -v what="$3" '{ r[NR] = $1 } END {
        printf "%s: the window takes %.2f of DOSBox'"'"'s share (median of", what, r[int((NR + 1) / 2)]
        for (i = 1; i <= NR; ++i) printf " %.2f", r[i]; print ")" }' >>"$work/summary.txt"
}

nasm -f bin -o "$work/FRAME.COM" "$peer/frame.asm"
sed 's/^frame\.com$/FRAME.COM/' "$peer/dosbox.conf" >"$work/dosbox.conf"

# A PulseAudio daemon of this run's own, playing into a null sink.
export PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse/native
mkdir -p "$work/pulse"
cat >"$work/pulse.pa" <<EOF
load-module module-null-sink sink_name=bench
set-default-sink bench
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native
EOF
pulseaudio -n -F "$work/pulse.pa" --daemonize=no --exit-idle-time=-1 --log-target=stderr 2>"$work/pulse.log" &
sound_server=$!
for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done

echo "== into PulseAudio ($(pulseaudio --version)) with a null sink"
# DOSBox's SDL 1.2 names the same driver "pulse".
run_pairs pulseaudio pulse "into PulseAudio"

kill "$sound_server"
wait "$sound_server" 2>/dev/null || true
sound_server=
echo "== into SDL's disk driver"
run_pairs disk disk "into the disk driver"
cat "$work/summary.txt"
