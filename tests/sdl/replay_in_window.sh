#!/usr/bin/env bash
# A journal made elsewhere (on the page) replayed in the launcher's window, Tab held, its
# check written for the caller to hold against the headless host's:
# replay_in_window.sh BIN_DIRECTORY JOURNAL CHECK
source "$(dirname "$0")/window_session.sh"
build=$(cd "$1/.." && pwd)
start_display
replay_in_window "$build" "$1/sunny_jet" "$2" "$3"
exit 0
