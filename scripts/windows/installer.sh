# The Windows installer, sourced by scripts/windows/common.sh: build_installer (step 7) makes
# build/windows/Corvalla-Setup-<version>.exe with NSIS (scripts/windows/installer.nsi) from the
# program folder staged in build/windows/stage.

INSTALLER_SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# The version of the top CMakeLists.txt's project(Corvalla VERSION x.y.z).
corvalla_version() {
    sed -n 's/^project(Corvalla VERSION \([0-9]*\.[0-9]*\.[0-9]*\)[ )].*/\1/p' "$INSTALLER_SOURCES/CMakeLists.txt"
}

# The program's icon for Windows, $1: the SVG drawn at each size Windows asks for (rsvg draws the
# small ones crisply), gathered into one .ico.
make_icon() {
    local icon="$1" pictures
    pictures="$(mktemp -d)"
    local size sizes=(16 20 24 32 40 48 64 128 256) files=()
    for size in "${sizes[@]}"; do
        rsvg-convert -w "$size" -h "$size" -o "$pictures/$size.png" "$INSTALLER_SOURCES/assets/install/corvalla.svg"
        files+=("$pictures/$size.png")
    done
    python3 "$INSTALLER_SOURCES/cmake/windows/make-ico.py" "$icon" "${files[@]}"
    rm -rf "$pictures"
}

# $1 as an NSIS string's content: a '$' is written '$$'.
nsis_text() {
    printf '%s' "${1//\$/\$\$}"
}

# Refuses a staged folder that lacks a file of the program or holds data: the installer must never
# bring a file that would overwrite the user's.
check_stage() {
    local stage="$1" entry bad=0
    for entry in corvalla.exe Guida.pdf unins000.dll; do
        [ -f "$stage/$entry" ] || { say "manca $entry in $stage"; bad=1; }
    done
    while IFS= read -r -d '' entry; do
        say "$stage contiene dati (${entry#"$stage"/}): non vanno nel programma di installazione"
        bad=1
    done < <(find "$stage" -mindepth 1 -maxdepth 1 \( -iname Archivio_Iscritti.pro -o -iname '*.ric' \
        -o -iname '*.ini' -o -iname Logo.bmp -o -iname 'Corvalla.log*' -o -iname Archivio_Iscritti.xls \
        -o -iname Ricevute.xls -o -iname Anagrafica -o -iname Documenti_Allegati \
        -o -iname "Copie di sicurezza" \) -print0)
    # Names the installer writes itself, and other files by the password file's name.
    while IFS= read -r -d '' entry; do
        say "$stage non deve contenere ${entry#"$stage"/}"
        bad=1
    done < <(find "$stage" \( -iname 'unins000.*' ! -path "$stage/unins000.dll" \) -o \
        \( -ipath "$stage/Disinstalla Corvalla.exe" -o -ipath "$stage/corvalla.ico" \) -print0)
    # Names Windows cannot take.
    while IFS= read -r -d '' entry; do
        say "nome di file non valido per Windows: ${entry#"$stage"/}"
        bad=1
    done < <(find "$stage" -mindepth 1 -name '*[\\:*?"<>|]*' -print0)
    return "$bad"
}

# The install and uninstall lists of staged folder $1, into folder $2: files.nsh puts each file
# (the password file apart: the installer puts it only where there is none) into its place under
# $INSTDIR, uninstall-files.nsh removes them and then their folders, deepest first.
write_file_lists() {
    local stage="$1" work="$2" file folder last="" windows
    local files=() folders=()
    mapfile -d '' files < <(cd "$stage" && find . -type f ! -path ./unins000.dll -print0 | sort -z)
    mapfile -d '' folders < <(cd "$stage" && find . -mindepth 1 -type d -print0 | sort -rz)
    {
        for folder in "${folders[@]}"; do
            windows="${folder#./}"
            printf 'CreateDirectory "$INSTDIR\\%s"\n' "$(nsis_text "${windows//\//\\}")"
        done
        for file in "${files[@]}"; do
            file="${file#./}"
            folder="$(dirname "$file")"
            if [ "$folder" != "$last" ]; then
                if [ "$folder" = . ]; then
                    printf 'SetOutPath "$INSTDIR"\n'
                else
                    printf 'SetOutPath "$INSTDIR\\%s"\n' "$(nsis_text "${folder//\//\\}")"
                fi
                last="$folder"
            fi
            printf 'File "%s"\n' "$(nsis_text "$stage/$file")"
        done
    } >"$work/files.nsh"
    {
        for file in "${files[@]}"; do
            file="${file#./}"
            printf 'Delete "$INSTDIR\\%s"\n' "$(nsis_text "${file//\//\\}")"
        done
        for folder in "${folders[@]}"; do
            folder="${folder#./}"
            printf 'RMDir "$INSTDIR\\%s"\n' "$(nsis_text "${folder//\//\\}")"
        done
    } >"$work/uninstall-files.nsh"
}

# build_installer [STAGE [FOLDER]]: the installer of the program staged in STAGE
# (build/windows/stage), written into FOLDER (build/windows) as Corvalla-Setup-<version>.exe.
build_installer() {
    local stage="${1:-$INSTALLER_SOURCES/build/windows/stage}" out="${2:-$INSTALLER_SOURCES/build/windows}"
    stage="$(cd "$stage" 2>/dev/null && pwd)" || { say "manca la cartella del programma da installare"; return 1; }
    check_stage "$stage" || return 1
    local version
    version="$(corvalla_version)"
    [ -n "$version" ] || { say "versione non trovata in CMakeLists.txt"; return 1; }

    mkdir -p "$out"
    out="$(cd "$out" && pwd)"
    local work="$out/installer"
    rm -rf "$work"
    mkdir -p "$work"
    make_icon "$work/corvalla.ico"
    write_file_lists "$stage" "$work"

    local setup="$out/Corvalla-Setup-$version.exe" size
    size="$(du -sk --apparent-size "$stage" | cut -f1)"
    rm -f "$setup"
    if ! makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DWORK="$work" \
            -DOUTFILE="$setup" -DSIZE_KB="$size" "$INSTALLER_SOURCES/scripts/windows/installer.nsi" \
            >"$work/makensis.log.txt" 2>&1; then
        tail -n 30 "$work/makensis.log.txt" >&2
        say "programma di installazione non riuscito (registro completo: $work/makensis.log.txt)"
        return 1
    fi
    say "  $setup ($(du -k "$setup" | cut -f1) kB)"
}
