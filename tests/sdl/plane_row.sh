#!/usr/bin/env bash
# plane_row.sh FRAME: the row of the plane's fuselage in a 320 x 200 frame of the game,
# the widest yellow row in the plane's columns (140-183) of the play field above the runway.
set -euo pipefail
convert "$1" -crop 44x104+140+24 +repage txt:- |
    awk -F'[,: ]+' '/#FFFF55/ {n[$2]++} END {for (y in n) if (n[y] > best) {best = n[y]; row = y} print row + 24}'
