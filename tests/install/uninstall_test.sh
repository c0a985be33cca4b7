#!/usr/bin/env bash
# cmake --install, then the uninstall target: the place installed to is as it was before,
# file for file and folder for folder, with its own files and folders untouched and
# whatever was added since kept.
# uninstall_test.sh BUILD
set -euo pipefail
build=$1
work=$(realpath "$(mktemp -d)")
# Settings and a run left to go on from stay in the test's own folder.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# tree DIRECTORY: every file and folder under it with its type and mode, and each file's
# contents' sum.
tree() {
    [ -e "$1" ] || { echo "(not there)"; return; }
    (cd "$1" && find . -printf '%y %m %p\n' | sort && find . -type f -exec md5sum {} + | sort -k2)
}

# What a prefix holds before: nothing, or files and folders of its own, some where the
# install puts its own.
prefix_none() { :; }
prefix_own() {
    mkdir -p "$1/games" "$1/share/applications" "$1/share/icons/hicolor/48x48/apps" "$1/share/doc" \
        "$1/share/games/sunny-jet" "$1/lib"
    echo "another game" >"$1/games/another_game"
    chmod 755 "$1/games/another_game"
    echo "[Desktop Entry]" >"$1/share/applications/another.desktop"
    echo "a note of the family's" >"$1/share/games/sunny-jet/note.txt"
}
# What is added after the install: nothing, or a file in a folder the install made.
after_nothing() { :; }
after_note() {
    mkdir -p "$1/share/man/man6"
    echo "a page of another game" >"$1/share/man/man6/another.6"
}

install_once() { cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }; }
install_twice() { install_once "$1"; install_once "$1"; }

# Each case: its name, what the prefix holds before, how it is installed, what is added after.
cases=(
    "a prefix that is not there yet|none|once|nothing"
    "a prefix with files and folders of its own|own|once|nothing"
    "a prefix installed to twice|own|twice|nothing"
    "a file added in a folder the install made|none|once|note"
    "a staged install, DESTDIR and the prefix /usr|own|staged|nothing"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name before how after <<<"$case"
    root="$work/root"
    expected="$work/expected"
    rm -rf "$root" "$expected"
    # The files go to the prefix itself, or under DESTDIR to its /usr.
    target=$root
    prefix=$root
    if [ "$how" = staged ]; then
        target=$root/usr
        prefix=/usr
    fi
    "prefix_$before" "$target"
    [ -e "$root" ] && cp -a "$root" "$expected"
    if [ "$how" = staged ]; then
        DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "$name: cmake --install"; }
    else
        "install_$how" "$target"
    fi
    # The install put its files there (else the uninstall has nothing to show).
    [ -x "$target/games/sunny_jet" ] || fail "$name: no launcher installed"
    while read -r file; do
        [ -f "$target${file#"$prefix"}" ] || fail "$name: the manifest's $file is not there"
    done <"$build/install_manifest.txt"
    "after_$after" "$target"
    if [ "$after" != nothing ]; then
        mkdir -p "$expected"
        "after_$after" "$expected/${target#"$root"}"
    fi
    cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "$name: the uninstall target"; }
    diff <(tree "$expected") <(tree "$root") >"$work/diff" || { cat "$work/uninstall.log" "$work/diff"; fail "$name: the place differs from before (< before, > after)"; }
    echo "$name: as it was ($(wc -l <"$build/install_manifest.txt") files installed and removed)"
done
