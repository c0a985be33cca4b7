#!/usr/bin/env bash
# The window flying beside DOSBox running a DOS program of the same frame loop
# (../shared/peer/frame.asm), one after the other on this display: each one's share of
# one core over the same number of seconds, and the ratio.
#
#   cd build && ../bench/window_beside_dosbox.sh [SECONDS [PEER_DIRECTORY]]
#
# Needs a display (a real one, or Xvfb) and installs DOSBox and nasm where missing.
set -euo pipefail
seconds=${1:-60}
peer=$(cd "${2:-$(dirname "$0")/../../shared/peer}" && pwd)
"$(dirname "$0")/../scripts/setup" bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpu_share PID SECONDS: the process's user and system time over that many seconds of
# real time, as a share of one core.
cpu_share() {
    local ticks before after
    ticks=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep "$2"
    after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$2" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}

window=$(SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE=/dev/null bench/flight_bench "$seconds" |
         sed -n 's/^cpu: \([0-9.]*\)% of one core$/\1/p')

nasm -f bin -o "$work/FRAME.COM" "$peer/frame.asm"
sed 's/^frame\.com$/FRAME.COM/' "$peer/dosbox.conf" >"$work/dosbox.conf"
(cd "$work" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE=/dev/null \
     exec dosbox -conf dosbox.conf >/dev/null 2>&1) &
dosbox_pid=$!
sleep 5  # DOSBox starts and its cycles settle
dosbox=$(cpu_share "$dosbox_pid" "$seconds")
kill "$dosbox_pid" 2>/dev/null || true

echo "window flying: $window% of one core"
echo "DOSBox running the same frame loop: $dosbox% of one core"
awk -v w="$window" -v d="$dosbox" 'BEGIN { printf "the window takes %.2f of DOSBox'"'"'s share\n", w / d }'
