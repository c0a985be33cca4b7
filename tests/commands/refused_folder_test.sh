#!/usr/bin/env bash
# A build folder whose name holds "#", ";" or "$", where CMake cannot build all of it, is
# refused at once by the configuration, with a message that names the folder and what to
# do.
# refused_folder_test.sh SOURCE_DIRECTORY
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in "games #1" "games;old" 'games $HOME'; do
    code=0
    cmake -S "$1" -B "$work/$name" -G Ninja >"$work/out" 2>&1 || code=$?
    [ "$code" != 0 ] || { cat "$work/out"; echo "FAILED: '$name' was configured"; exit 1; }
    tr -s ' \n' ' ' <"$work/out" | grep -qF "cannot build where a folder's name holds \"#\", \";\" or \"\$\". Rename the folder" ||
        { cat "$work/out"; echo "FAILED: '$name' refused without saying why"; exit 1; }
    echo "'$name': refused"
done
