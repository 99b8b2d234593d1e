#!/usr/bin/env bash
# Builds Corvalla and its test suite for Windows (scripts/build-windows.sh --tests) and tests the
# Windows program on this Debian machine under wine:
#   1. every test program of the suite, on the offscreen platform, ending with the line
#      "N passed, N failed, N skipped" (tests that need what only Linux has are skipped, each with
#      its reason, from the table below);
#   2. the installer, installed silently into a fresh wine prefix; the installed program started
#      under Xvfb and openbox until its access window shows, and a screenshot of it;
#   3. a receipt printed through Qt's PDF output by the Windows program and by the Linux one: every
#      text must lie at the same place within 0.1 mm.
# Exits non-zero when anything fails. Usage: bash scripts/test-windows.sh [test name pattern]
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
pattern="${1:-}"
bash scripts/build-windows.sh --tests
source scripts/windows/common.sh
source scripts/windows/wine.sh

BUILD="$PWD/build/windows/program"
OUT="$PWD/build/windows/test-output"
rm -rf "$OUT"
mkdir -p "$OUT"
failures=0

# Tests (or test:function) left out of the Windows run, with the reason.
declare -A SKIPPED=(
    [tst_journeys]="prints on the private CUPS queue and reads the exports back with LibreOffice"
    [tst_spreadsheet_libreoffice]="reads the exports back with LibreOffice, which is a Linux program here"
    [tst_atspi]="walks the windows through the Linux accessibility bus (AT-SPI)"
    [tst_pictures]="compares with Qt's SVG library, which the Windows build does not have"
)
# Test programs that print on the CUPS queue (tests/*/tests.cmake: corvalla_prints_on_queue).
for t in $(grep -ho 'corvalla_prints_on_queue([a-z_]*' tests/*/tests.cmake | sed 's/.*(//' | sort -u); do
    [ "$t" = name ] || SKIPPED[$t]="prints on the private CUPS queue, which needs Linux's CUPS"
done

# Test functions that stand on what only Linux gives the tests, found in the tests' sources.
declare -A SKIPPED_FUNCTIONS=()
while read -r test function reason; do
    # What the whole program sets up first: the program is skipped.
    [ "$function" = initTestCase ] && SKIPPED[$test]="$reason"
    SKIPPED_FUNCTIONS[$test]+="$function "
    echo "SKIP $test::$function: $reason" >>"$OUT/skipped-functions.txt"
done < <(: >"$OUT/skipped-functions.txt"; python3 scripts/windows/linux-only-tests.py tests)

# The functions of test program $1 to run: all but those skipped.
functions_to_run() {
    local exe="$1" name="$2" f
    [ -z "${SKIPPED_FUNCTIONS[$name]:-}" ] && return 0
    for f in $("$WINE64" "$exe" -functions 2>/dev/null | tr -d '\r' | sed -n 's/^\([A-Za-z0-9_]*\)()$/\1/p'); do
        [[ " ${SKIPPED_FUNCTIONS[$name]} " == *" $f "* ]] || printf '%s ' "$f"
    done
}

# Wine passes no QT_* variable of Linux on to the programs it runs (they would be Linux Qt's), so the
# tests' platform is set in the prefix's own environment, where their child processes find it too.
offscreen_prefix() {
    "$WINE64" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    "$WINE64" reg add 'HKCU\Environment' /v QT_LOGGING_RULES /d 'qt.qpa.*=false' /f >/dev/null 2>&1
    "$WINESERVER" -w
}

run_suite() {
    say "prove della suite sotto wine"
    # The test programs are built beside the program, which finds its runtime there.
    local bin="$BUILD"
    copy_runtime "$bin" tests
    fresh_wine_prefix "$OUT/wine-tests"
    offscreen_prefix
    local passed=0 failed=0 skipped=0
    : >"$OUT/suite.txt"
    for exe in "$bin"/tst_*.exe; do
        local name
        name=$(basename "$exe" .exe)
        [ -n "$pattern" ] && [[ ! "$name" =~ $pattern ]] && continue
        if [ -n "${SKIPPED[$name]:-}" ]; then
            echo "SKIP $name: ${SKIPPED[$name]}" | tee -a "$OUT/suite.txt"
            skipped=$((skipped + 1))
            continue
        fi
        local log="$OUT/$name.txt" functions
        functions=$(cd "$bin" && functions_to_run "$exe" "$name")
        # Qt Test writes its results to a file of its own: wine hands a program's standard output
        # over only when it ends.
        # shellcheck disable=SC2086 # the function names are words
        if (cd "$bin" && timeout "${CORVALLA_WINE_TEST_SECONDS:-300}" "$WINE64" "$exe" $functions \
            -o "$(windows_path "$log"),txt" >/dev/null 2>&1); then
            echo "PASS $name" | tee -a "$OUT/suite.txt"
            passed=$((passed + 1))
        else
            echo "FAIL $name ($(grep -c '^FAIL!' "$log" || true) cases failed, or it did not end; $log)" |
                tee -a "$OUT/suite.txt"
            grep -A3 '^FAIL!' "$log" | head -n 20 || true
            failed=$((failed + 1))
        fi
    done
    stop_wine
    echo "$passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ] || failures=$((failures + 1))
}

run_installed() {
    say "il programma installato sotto wine, Xvfb e openbox"
    local setup
    setup=$(ls -t build/windows/Corvalla-Setup-*.exe | head -n 1)
    fresh_wine_prefix "$OUT/wine-install"
    run_wine_command_line "$(windows_path "$PWD/$setup") /S /D=C:\Programmi utente\Società Corvalla"
    local unix="$WINEPREFIX/drive_c/Programmi utente/Società Corvalla"
    for f in corvalla.exe Guida.pdf unins000.dll; do
        [ -f "$unix/$f" ] || { say "manca $f nella cartella installata"; failures=$((failures + 1)); return; }
    done
    local display=:87
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    sleep 1
    DISPLAY=$display openbox >/dev/null 2>&1 &
    local wm=$!
    (cd "$unix" && DISPLAY=$display "$WINE64" corvalla.exe >"$OUT/installed.txt" 2>&1 &)
    local shown=""
    for _ in $(seq 1 120); do
        shown=$(DISPLAY=$display xdotool search --onlyvisible --name 'Autenticazione' 2>/dev/null | head -n 1 || true)
        [ -n "$shown" ] && break
        sleep 1
    done
    if [ -n "$shown" ]; then
        sleep 2
        DISPLAY=$display import -window root "$OUT/installed-access-window.png"
        say "la finestra di accesso è comparsa: $OUT/installed-access-window.png"
        # In with the initial password, as a secretary's first day starts: the main menu follows.
        DISPLAY=$display xdotool windowactivate --sync "$shown" type --delay 50 iscrizionesoci
        DISPLAY=$display xdotool key Return
        local menu=""
        for _ in $(seq 1 60); do
            menu=$(DISPLAY=$display xdotool search --onlyvisible --name '^ Corvalla$' 2>/dev/null | head -n 1 || true)
            [ -n "$menu" ] && break
            sleep 1
        done
        sleep 2
        DISPLAY=$display import -window root "$OUT/installed-main-menu.png"
        if [ -n "$menu" ]; then
            say "il menu principale è comparso: $OUT/installed-main-menu.png"
        else
            say "il menu principale non è comparso dopo la password"
            failures=$((failures + 1))
        fi
    else
        DISPLAY=$display import -window root "$OUT/installed-no-window.png" || true
        say "la finestra di accesso non è comparsa entro 2 minuti"
        failures=$((failures + 1))
    fi
    stop_wine
    kill "$wm" "$xvfb" 2>/dev/null || true
}

run_print_comparison() {
    say "la stessa ricevuta stampata in PDF da Windows e da Linux"
    ninja -C "$HOST_BUILD" corvalla_receipt_sample >/dev/null
    ninja -C "$BUILD" corvalla_receipt_sample >/dev/null
    local bin="$OUT/print"
    mkdir -p "$bin"
    cp -u "$BUILD/corvalla_receipt_sample.exe" "$bin/"
    copy_runtime "$bin"
    fresh_wine_prefix "$OUT/wine-print"
    offscreen_prefix
    (cd "$bin" && run_wine corvalla_receipt_sample.exe windows.pdf)
    stop_wine
    QT_QPA_PLATFORM=offscreen "$HOST_BUILD/corvalla_receipt_sample" "$bin/linux.pdf"
    pdftotext -bbox "$bin/windows.pdf" "$bin/windows.html"
    pdftotext -bbox "$bin/linux.pdf" "$bin/linux.html"
    if python3 scripts/windows/compare-pdf-words.py "$bin/linux.html" "$bin/windows.html" 0.1; then
        say "posizioni uguali entro 0,1 mm"
    else
        failures=$((failures + 1))
    fi
}

run_suite
run_installed
run_print_comparison
if [ "$failures" -ne 0 ]; then
    say "$failures controlli non riusciti"
    exit 1
fi
say "tutti i controlli riusciti"
