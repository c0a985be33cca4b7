#!/usr/bin/env bash
# The Debian package, built by CPack from the build directory into a folder of its own.
#   package_test.sh contents BUILD VERSION HEADLESS_SCREEN COMPARE_SCREEN
#     its control fields (dependencies from dpkg-shlibdeps), its exact file list with
#     owners and modes, the same files as cmake --install to a prefix, stripped programs,
#     icons of the size their folder says, the desktop entry, the software centre's
#     description (appstreamcli, the release and its screenshots, the game's own frames),
#     the man page and the changelog with the version, and lintian without an error.
#   package_test.sh install BUILD VERSION HEADLESS_SCREEN COMPARE_SCREEN
#     as root, where no package of its name is installed (else skipped with exit code
#     77): dpkg -i puts its files in place, the launcher in /usr/games plays the intro in
#     a window from another directory, and dpkg -r leaves none of its files and none of
#     the folders it brought. The package is removed however the test ends.
source "$(dirname "$0")/../sdl/window_session.sh"
mode=$1
build=$2
version=$3
app_id=org.example.sunny_jet
arch=$(dpkg --print-architecture)
deb="$work/sunny-jet_${version}_${arch}.deb"
# Every file of the package, with its mode, under /usr.
expected_files="rwxr-xr-x games/sunny_jet
rwxr-xr-x lib/games/sunny-jet/game
rwxr-xr-x lib/games/sunny-jet/intro
rw-r--r-- share/applications/$app_id.desktop
rw-r--r-- share/doc/sunny-jet/changelog.gz
rw-r--r-- share/doc/sunny-jet/copyright
rw-r--r-- share/games/sunny-jet/KPX_AIRD.DB
rw-r--r-- share/icons/hicolor/128x128/apps/$app_id.png
rw-r--r-- share/icons/hicolor/16x16/apps/$app_id.png
rw-r--r-- share/icons/hicolor/256x256/apps/$app_id.png
rw-r--r-- share/icons/hicolor/32x32/apps/$app_id.png
rw-r--r-- share/icons/hicolor/48x48/apps/$app_id.png
rw-r--r-- share/icons/hicolor/512x512/apps/$app_id.png
rw-r--r-- share/icons/hicolor/64x64/apps/$app_id.png
rw-r--r-- share/man/man6/sunny_jet.6.gz
rw-r--r-- share/metainfo/$app_id.metainfo.xml"

build_package() {
    cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
    [ -s "$deb" ] || fail "no $deb: $(ls "$work")"
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
}

# package_files: "MODE PATH" of each file in the package, PATH under /usr, sorted.
package_files() {
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($1, 2), substr($6, 7) }' | sort -k2
}

check_contents() {
    local headless_screen=$1 compare_screen=$2
    build_package
    dpkg-deb -I "$deb"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = sunny-jet ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
    [ "$(field Section)" = games ] || fail "Section: $(field Section)"
    [ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
    # dpkg-shlibdeps gives each library's package with the least version the programs need.
    local depends
    depends=$(field Depends)
    for library in libc6 libsdl2-2.0-0 libstdc++6; do
        echo "$depends" | grep -Eq "(^|, )${library//+/\\+} \(>= [0-9.]+\)" || fail "Depends has no versioned $library: $depends"
    done

    dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' || fail "files not owned by root"
    diff <(echo "$expected_files" | sort -k2) <(package_files) || fail "the package's files differ from the list (< expected, > package)"
    # cmake --install to a prefix puts the same files in the same places.
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
    diff <(package_files | cut -d' ' -f2) <(cd "$work/prefix" && find . -type f -printf '%P\n' | sort) \
        || fail "cmake --install puts other files than the package (< package, > prefix)"

    dpkg-deb -x "$deb" "$work/root"
    local usr="$work/root/usr"
    for program in games/sunny_jet lib/games/sunny-jet/game lib/games/sunny-jet/intro; do
        file "$usr/$program" | grep -q ', stripped' || fail "not stripped: $(file "$usr/$program")"
    done
    for icon in "$usr"/share/icons/hicolor/*/apps/$app_id.png; do
        local size
        size=$(basename "$(dirname "$(dirname "$icon")")")
        [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "$icon is $(identify -format '%wx%h' "$icon")"
    done

    local entry="$usr/share/applications/$app_id.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate: $(cat "$entry")"
    grep -qx 'Exec="/usr/games/sunny_jet"' "$entry" || fail "Exec is not the packaged launcher: $(grep Exec "$entry")"
    grep -qx "Icon=$app_id" "$entry" || fail "Icon is not the themed icon's name: $(grep Icon "$entry")"
    grep -qx 'Categories=Game;KidsGame;' "$entry" || fail "Categories: $(grep Categories "$entry")"

    local metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the description's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "the launchable is not the entry"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "no release $version with its date"
    local date
    date=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' "$metainfo")
    grep -q '<content_rating type="oars-1.1"/>' "$metainfo" || fail "the content rating is not none of anything"
    # Each screenshot is a frame the build made, at its stated size.
    local shots
    shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/screenshots/\([^<]*\)</image>.*|\1x\2 \3|p' "$metainfo")
    [ "$(echo "$shots" | wc -l)" -ge 2 ] || fail "fewer than two screenshots: $shots"
    while read -r size name; do
        [ -s "$build/screenshots/$name" ] || fail "no build/screenshots/$name"
        [ "$(identify -format '%wx%h' "$build/screenshots/$name")" = "$size" ] || fail "$name is not $size"
    done <<<"$shots"
    # The title's, pixel for pixel the intro's frame as the headless host draws it.
    (cd "$build" && "$headless_screen" intro 15 "$work/title.png")
    "$compare_screen" "$build/screenshots/title.png" "$work/title.png" 0 0 320 200 || fail "the title's screenshot is not the intro's frame"

    zcat "$usr/share/doc/sunny-jet/changelog.gz" | head -1 | grep -qF "sunny-jet ($version)" || fail "the changelog's first entry is not $version"
    zcat "$usr/share/doc/sunny-jet/changelog.gz" | grep -q "$(LC_ALL=C date -u -d "$date" '+%a, %d %b %Y')" \
        || fail "the changelog's date is not the release's, $date"
    head -1 "$usr/share/doc/sunny-jet/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "the copyright file is not machine-readable"
    local page
    page=$(MANWIDTH=80 man -l "$usr/share/man/man6/sunny_jet.6.gz" 2>"$work/man.err")
    [ ! -s "$work/man.err" ] || fail "the man page: $(cat "$work/man.err")"
    echo "$page" | head -1 | grep -q 'SUNNY_JET(6)' || fail "the man page's head: $(echo "$page" | head -1)"
    echo "$page" | tail -1 | grep -q "Sunny Jet $version.*$date" || fail "the man page's foot: $(echo "$page" | tail -1)"
    for section in SYNOPSIS OPTIONS KEYS 'EXIT STATUS' FILES; do
        echo "$page" | grep -q "^$section" || fail "the man page has no $section"
    done

    lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports an error"; }
    echo "--- lintian"; grep -v 'running with root privileges' "$work/lintian.log" || true
}

installed() { [ "$(dpkg-query -W -f='${Status}' sunny-jet 2>/dev/null)" = "install ok installed" ]; }
remove_package() {
    if [ -n "${we_installed:-}" ]; then
        dpkg -r sunny-jet >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; echo "FAILED: dpkg -r"; }
        dpkg -P sunny-jet >/dev/null 2>&1 || true
        we_installed=
    fi
}

check_install_and_remove() {
    [ "$(id -u)" = 0 ] || { echo "skipped: dpkg -i needs root"; exit 77; }
    # One such test at a time on this machine, however many builds run their tests.
    exec 9>/tmp/sunny-jet-package-test.lock
    flock -w 300 9 || fail "another package test holds the lock"
    if dpkg-query -W sunny-jet >/dev/null 2>&1; then
        echo "skipped: a package named sunny-jet is installed already: $(dpkg-query -W sunny-jet)"
        exit 77
    fi
    build_package
    local headless_screen=$1 compare_screen=$2
    (cd "$build" && "$headless_screen" intro 8 "$work/title.png")
    # The folders the package brings that were not there before must go with it.
    local new_folders=()
    while read -r folder; do
        [ -e "/$folder" ] || new_folders+=("/$folder")
    done < <(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ { print substr($6, 3) }')

    we_installed=yes
    trap 'remove_package; cleanup' EXIT
    dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
    installed || fail "dpkg -i did not install it"
    while read -r _ path; do
        [ -f "/usr/$path" ] || fail "dpkg -i left out /usr/$path"
    done < <(package_files)

    mkdir "$work/elsewhere"
    start_display
    start_program "$work/elsewhere" /usr/games/sunny_jet
    [ "$(readlink "/proc/$app_pid/exe")" = /usr/games/sunny_jet ] || fail "the window is not the packaged launcher's"
    # The title's sky and its words, the intro's first picture.
    wait_for_picture "$compare_screen" "$work/title.png" 0 0 320 50 30 || fail "the packaged launcher shows no title"
    ! grep -q "none of these places" "$work/err" || fail "the data file was not found: $(cat "$work/err")"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=

    dpkg -r sunny-jet >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r"; }
    we_installed=
    ! installed || fail "dpkg -r left it installed"
    dpkg -P sunny-jet >/dev/null 2>&1 || true
    while read -r _ path; do
        [ ! -e "/usr/$path" ] || fail "dpkg -r left /usr/$path"
    done < <(package_files)
    for folder in "${new_folders[@]}"; do
        [ ! -e "$folder" ] || fail "dpkg -r left the folder $folder"
    done
    echo "installed, played and removed; folders it brought and took away: ${new_folders[*]:-none}"
}

case $mode in
    contents) check_contents "$4" "$5" ;;
    install) check_install_and_remove "$4" "$5" ;;
    *) fail "no mode $mode" ;;
esac
