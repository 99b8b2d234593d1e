# Running Windows programs of the Windows build under wine, for the checks of scripts/windows/.
# Sourced after scripts/windows/common.sh.

# Debian's wine64 package puts its loader outside PATH.
WINE64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"

# Makes a new wine prefix in folder $1 and uses it from now on: no Mono or Gecko (nothing of ours
# needs them, and their installers would ask), no menu entries or desktop files of the Linux
# desktop for the shortcuts made inside it, no debug output; UTF-8 for the names of files and the
# command lines that pass between Linux and wine.
fresh_wine_prefix() {
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    rm -rf "$WINEPREFIX"
    "$WINE64" wineboot --init >/dev/null 2>&1
    "$WINESERVER" -w
    # Wine links the user's Desktop, Documents and the like to the Linux home folder: they become
    # folders of the prefix, so that what a program puts there stays inside it.
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
}

# Runs a Windows program in the current prefix and waits until every process it started has ended.
run_wine() {
    local status=0
    "$WINE64" "$@" || status=$?
    "$WINESERVER" -w
    return "$status"
}

# Runs a Windows command line, $1, as it is: wine would quote each argument that has a space, and
# some programs read their command line themselves (an NSIS installer takes /D=folder only last
# and unquoted, spaces and all). Waits as run_wine does.
run_wine_command_line() {
    run_wine cmd /c "$1"
}

# Stops the current prefix's wine server (for the cleanup of a check).
stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && "$WINESERVER" -k >/dev/null 2>&1 || true
}

# The Windows path of Linux path $1 in the current prefix (Z: is the Linux root).
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}
