#!/usr/bin/env bash
# Checks the Windows installer under wine, in a new wine prefix, with a stand-in program folder (a
# small MinGW program as corvalla.exe, a fake guide, plugin and font, the real initial password
# file), built twice as two releases of the program:
#  - a folder with data in it is refused at build time;
#  - a silent install into a folder with spaces and accents: the files, the shortcuts and the entry
#    in the list of installed programs (HKCU) are there, and nothing of it is named unins000.*;
#  - the user then works: data files appear and the password changes;
#  - an update while the program is open stops and changes nothing;
#  - a silent update (into the folder the entry names) replaces the program and the guide and
#    leaves the data and the password as they were;
#  - a silent uninstall removes the program, its shortcuts and its entry, and keeps the data;
#  - a silent install with no folder given goes to %LOCALAPPDATA%\Programs\Corvalla;
#  - a folder that cannot be written to is refused.
#
# Usage: bash scripts/windows/check-installer.sh      (exits non-zero when a check fails)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh
source scripts/windows/wine.sh

work="$(mktemp -d /tmp/corvalla-check-installer.XXXXXX)"
cleanup() {
    stop_wine
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
check() { # check WHAT COMMAND...: runs the command, prints ok or FAIL
    local what="$1"
    shift
    if "$@"; then
        echo "ok   $what"
    else
        echo "FAIL $what"
        failed=1
    fi
}
same() { cmp -s "$1" "$2"; }
absent() { [ ! -e "$1" ]; }
# The folder's files with their checksums, as the check compares them before and after.
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha1sum); }

version="$(corvalla_version)"

# Two releases of the program folder: "uno" and "due".
for release in uno due; do
    stage="$work/stage-$release"
    mkdir -p "$stage/platforms" "$stage/fonts"
    "$CROSS_CC" -O2 -Wall -static -DMARK="\"$release\"" scripts/windows/checks/dummy_program.c \
        -o "$stage/corvalla.exe"
    printf '%%PDF-1.4\n%% guida di prova, %s\n' "$release" >"$stage/Guida.pdf"
    printf 'plugin di prova %s\n' "$release" >"$stage/platforms/qwindows.dll"
    printf 'carattere di prova %s\n' "$release" >"$stage/fonts/Liberation Sans.ttf"
    cp assets/install/unins000.dll "$stage/unins000.dll"
    build_installer "$stage" "$work/out-$release" >/dev/null
done
setup_one="$work/out-uno/Corvalla-Setup-$version.exe"
setup_two="$work/out-due/Corvalla-Setup-$version.exe"
check "installer made: Corvalla-Setup-$version.exe, $(du -k "$setup_one" | cut -f1) kB" test -s "$setup_one"

mkdir -p "$work/stage-dati"
cp -a "$work/stage-uno/." "$work/stage-dati/"
touch "$work/stage-dati/Archivio_Iscritti.pro"
check "a program folder holding data is refused" \
    bash -c "source scripts/windows/common.sh; ! build_installer '$work/stage-dati' '$work/out-dati' >'$work/refused.txt'"
sed 's/^/     /' "$work/refused.txt"

say "prefisso wine nuovo"
fresh_wine_prefix "$work/wine"
user_folder="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)"
windows_folder='C:\Società Sportiva\Corvalla di prova'
folder="$WINEPREFIX/drive_c/Società Sportiva/Corvalla di prova"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvalla'
start_menu="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Corvalla.lnk"
# The entry as a .reg file (UTF-16 in wine), in UTF-8 with Linux line ends; nothing when missing.
registry() {
    rm -f "$WINEPREFIX/drive_c/corvalla.reg"
    "$WINE64" reg export "$key" 'C:\corvalla.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/corvalla.reg" | tr -d '\r'
}
registry_has() { registry | grep -qFx "\"$1\"=$2"; }
reg_text() { # an NSIS/Windows text as a .reg file writes it: in quotes, each \ and " escaped
    local text="${1//\\/\\\\}"
    printf '"%s"' "${text//\"/\\\"}"
}
lnk_names() { strings -el "$1" | grep -qiF "$2"; }

say "installazione silenziosa in «$windows_folder»"
status=0
run_wine_command_line "$(windows_path "$setup_one") /S /D=$windows_folder" || status=$?
check "silent install: exit code 0 (got $status)" test "$status" = 0
check "corvalla.exe installed" same "$folder/corvalla.exe" "$work/stage-uno/corvalla.exe"
check "it runs" bash -c "'$WINE64' '$folder/corvalla.exe' | tr -d '\r' | grep -qx 'Corvalla di prova uno'"
check "Guida.pdf installed" same "$folder/Guida.pdf" "$work/stage-uno/Guida.pdf"
check "plugin in its subfolder" same "$folder/platforms/qwindows.dll" "$work/stage-uno/platforms/qwindows.dll"
check "font with a space in its name" same "$folder/fonts/Liberation Sans.ttf" "$work/stage-uno/fonts/Liberation Sans.ttf"
check "initial password file installed" same "$folder/unins000.dll" assets/install/unins000.dll
check "icon installed" test -s "$folder/corvalla.ico"
check "uninstaller «Disinstalla Corvalla.exe»" test -s "$folder/Disinstalla Corvalla.exe"
check "no file but the password file named unins000.*" \
    test -z "$(find "$folder" -iname 'unins000.*' ! -path "$folder/unins000.dll")"
desktop="$(find "$user_folder/" -maxdepth 2 -name Corvalla.lnk -path '*/Desktop/*' 2>/dev/null | head -n 1)"
check "Start menu shortcut" test -s "$start_menu"
check "desktop shortcut" test -n "$desktop"
check "shortcuts start corvalla.exe with the program's icon" \
    bash -c "$(declare -f lnk_names); lnk_names '$start_menu' 'corvalla.exe' && lnk_names '$start_menu' 'corvalla.ico' &&
             lnk_names '$desktop' 'corvalla.exe' && lnk_names '$desktop' 'corvalla.ico'"
registry >"$work/registry.txt"
sed 's/^/     /' "$work/registry.txt"
check "registry: DisplayName" registry_has DisplayName '"Corvalla"'
check "registry: DisplayVersion $version" registry_has DisplayVersion "\"$version\""
check "registry: Publisher" registry_has Publisher '"Corvalla"'
check "registry: DisplayIcon" registry_has DisplayIcon "$(reg_text "$windows_folder\corvalla.ico")"
check "registry: InstallLocation" registry_has InstallLocation "$(reg_text "$windows_folder")"
check "registry: UninstallString" registry_has UninstallString \
    "$(reg_text "\"$windows_folder\Disinstalla Corvalla.exe\"")"
check "registry: QuietUninstallString" registry_has QuietUninstallString \
    "$(reg_text "\"$windows_folder\Disinstalla Corvalla.exe\" /S")"
size_kb="$(du -sk --apparent-size "$work/stage-uno" | cut -f1)"
check "registry: EstimatedSize $size_kb kB" registry_has EstimatedSize "$(printf 'dword:%08x' "$size_kb")"
check "registry: NoModify" registry_has NoModify dword:00000001
check "registry: NoRepair" registry_has NoRepair dword:00000001

say "dati dell'utente nella cartella"
printf 'la password scelta dall utente\r\n' >"$folder/unins000.dll"
printf 'archivio' >"$folder/Archivio_Iscritti.pro"
printf 'ricevute' >"$folder/2024.ric"
printf '[Tesserini]\r\n' >"$folder/Tesserini.ini"
printf 'BM' >"$folder/Logo.bmp"
printf 'registro' >"$folder/Corvalla.log"
mkdir -p "$folder/Anagrafica/00001" "$folder/Documenti_Allegati/00001" \
    "$folder/Copie di sicurezza/2024-05-01_09-00-00"
printf 'foto' >"$folder/Anagrafica/00001/Foto.jpg"
printf 'allegato' >"$folder/Documenti_Allegati/00001/Certificato medico.pdf"
printf 'copia' >"$folder/Copie di sicurezza/2024-05-01_09-00-00/Archivio_Iscritti.pro"
data_files=(unins000.dll Archivio_Iscritti.pro 2024.ric Tesserini.ini Logo.bmp Corvalla.log Anagrafica
            Documenti_Allegati "Copie di sicurezza")
data_sums() { (cd "$folder" && find "${data_files[@]}" -type f -print0 | sort -z | xargs -0 sha1sum); }
data_sums >"$work/data.before"

say "aggiornamento con Corvalla aperto"
"$WINE64" "$folder/corvalla.exe" 'C:\corvalla-fine.txt' >/dev/null &
running=$!
sleep 3
sums "$folder" >"$work/folder.before"
status=0
"$WINE64" "$setup_two" /S || status=$?
touch "$WINEPREFIX/drive_c/corvalla-fine.txt"
wait "$running" || true
"$WINESERVER" -w
check "update refused while Corvalla is open (exit code $status, 3 expected)" test "$status" = 3
check "... and the folder left as it was" bash -c "cd '$folder' && find . -type f -print0 | sort -z |
    xargs -0 sha1sum | cmp -s - '$work/folder.before'"

say "aggiornamento silenzioso (nella cartella dell'installazione)"
status=0
run_wine "$setup_two" /S || status=$?
check "silent update: exit code 0 (got $status)" test "$status" = 0
check "corvalla.exe replaced" same "$folder/corvalla.exe" "$work/stage-due/corvalla.exe"
check "the new one runs" bash -c "'$WINE64' '$folder/corvalla.exe' | tr -d '\r' | grep -qx 'Corvalla di prova due'"
check "Guida.pdf replaced" same "$folder/Guida.pdf" "$work/stage-due/Guida.pdf"
check "plugin replaced" same "$folder/platforms/qwindows.dll" "$work/stage-due/platforms/qwindows.dll"
check "the changed password file kept" \
    bash -c "printf 'la password scelta dall utente\r\n' | cmp -s - '$folder/unins000.dll'"
check "every data file as it was" bash -c "$(declare -p folder data_files); $(declare -f data_sums);
    data_sums | cmp -s - '$work/data.before'"
check "no second installation in the default folder" absent "$user_folder/AppData/Local/Programs/Corvalla"

say "disinstallazione silenziosa"
status=0
run_wine "$folder/Disinstalla Corvalla.exe" /S || status=$?
check "silent uninstall: exit code 0 (got $status)" test "$status" = 0
check "corvalla.exe removed" absent "$folder/corvalla.exe"
check "Guida.pdf removed" absent "$folder/Guida.pdf"
check "plugin folder removed" absent "$folder/platforms"
check "fonts folder removed" absent "$folder/fonts"
check "icon removed" absent "$folder/corvalla.ico"
check "uninstaller removed" absent "$folder/Disinstalla Corvalla.exe"
check "Start menu shortcut removed" absent "$start_menu"
check "desktop shortcut removed" absent "$desktop"
check "registry entry removed" test -z "$(registry)"
check "the data and the password kept" bash -c "$(declare -p folder data_files); $(declare -f data_sums);
    data_sums | cmp -s - '$work/data.before'"
echo "     left in the folder: $(cd "$folder" && find . -mindepth 1 -maxdepth 1 -printf '%P, ' | sed 's/, $//')"

say "installazione silenziosa nella cartella predefinita"
default_folder="$user_folder/AppData/Local/Programs/Corvalla"
status=0
run_wine "$setup_one" /S || status=$?
check "install with no folder given: exit code 0 (got $status)" test "$status" = 0
check "into %LOCALAPPDATA%\\Programs\\Corvalla" same "$default_folder/corvalla.exe" "$work/stage-uno/corvalla.exe"
status=0
run_wine "$default_folder/Disinstalla Corvalla.exe" /S || status=$?
check "... and uninstalled: only the password file left there" \
    test "$(cd "$default_folder" && find . -mindepth 1)" = ./unins000.dll

# /proc, where no one may make a folder, stands for one the user may not write to (as root, the
# Linux permissions would not stop wine). NSIS itself takes a folder under a file as a wrong
# /D= and installs into the default one instead.
say "cartella in cui non si può scrivere"
status=0
run_wine_command_line "$(windows_path "$setup_one") /S /D=Z:\proc\Corvalla" || status=$?
check "install refused (exit code $status)" test "$status" != 0
check "... and no entry written" test -z "$(registry)"

if [ "$failed" -eq 0 ]; then
    say "programma di installazione: tutte le verifiche superate"
else
    say "programma di installazione: verifiche NON superate"
    exit 1
fi
