# Running Windows programs of the Windows build under wine, for the checks of scripts/windows/.
# Sourced after scripts/windows/common.sh.

# Debian's wine64 package puts its loader outside PATH.
WINE64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"

# Makes a new wine prefix in folder $1 and uses it from now on: no Mono or Gecko (nothing of ours
# needs them, and their installers would ask), no debug output.
fresh_wine_prefix() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    rm -rf "$WINEPREFIX"
    "$WINE64" wineboot --init >/dev/null 2>&1
    "$WINESERVER" -w
}

# Runs a Windows program in the current prefix and waits until every process it started has ended.
run_wine() {
    local status=0
    "$WINE64" "$@" || status=$?
    "$WINESERVER" -w
    return "$status"
}

# Stops the current prefix's wine server (for the cleanup of a check).
stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && "$WINESERVER" -k >/dev/null 2>&1 || true
}

# The Windows path of Linux path $1 in the current prefix (Z: is the Linux root).
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}
