#!/usr/bin/env bash
# On a computer without a GPU (no render node under /dev/dri, as under Xvfb here), the
# window draws into its own memory without trying OpenGL first: no GL library is loaded,
# which would otherwise stay in memory for the whole run, and the picture shows.
# no_gpu_test.sh PROBE
source "$(dirname "$0")/window_session.sh"
if compgen -G "/dev/dri/renderD*" >/dev/null; then
    echo "skipped: this computer has a render node"
    exit 77
fi
start_display
SDL_RENDER_DRIVER= start_program "$work" "$1"
wait_for_output start 10
sleep 0.5
! grep -E "libGL|libEGL|libLLVM|swrast|_dri\.so" "/proc/$app_pid/maps" || fail "GL libraries loaded without a GPU"
screenshot "$work/first.png"
expect_pixel "$work/first.png" 600 100 55FFFF
keys Escape
wait_exit 0
