#!/usr/bin/env bash
# Builds Corvalla for 64-bit Windows on Debian 12 and writes its installer,
# build/windows/Corvalla-Setup-<version>.exe.
#
# Everything comes from Debian: the MinGW-w64 cross compiler, NSIS and wine as binary packages; Qt
# and FreeXL as Debian's own source packages, built once for Windows into a cache outside the
# checkout (~/.cache/corvalla-windows, or $CORVALLA_WINDOWS_CACHE). A second run finds them there
# and rebuilds only Corvalla; a first build that was interrupted goes on where it stopped.
#
# Usage: bash scripts/build-windows.sh [--no-installer] [--tests]
#   --tests         also builds the test suite for Windows (scripts/test-windows.sh runs it)
#   --no-installer  stops after the program's build
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh

want_tests=OFF
want_installer=1
for arg in "$@"; do
    case "$arg" in
        --tests) want_tests=ON ;;
        --no-installer) want_installer=0 ;;
        *) echo "usage: bash scripts/build-windows.sh [--no-installer] [--tests]" >&2; exit 2 ;;
    esac
done

step 1 "pacchetti Debian (compilatore MinGW-w64, NSIS, wine)"
bash scripts/install-deps.sh
bash scripts/windows/install-deps.sh

step 2 "sorgenti Debian di Qt e FreeXL"
fetch_sources

step 3 "Qt per Windows (la prima volta richiede circa mezz'ora)"
build_qtbase

step 4 "Qt Multimedia per Windows (la webcam)"
build_qtmultimedia

step 5 "FreeXL e zlib per Windows"
build_libraries

step 6 "Corvalla per Windows"
build_corvalla "$want_tests"

if [ "$want_installer" = 1 ]; then
    step 7 "programma di installazione"
    build_installer
fi
say "fatto in $((SECONDS / 60)) min $((SECONDS % 60)) s"
