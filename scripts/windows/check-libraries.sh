#!/usr/bin/env bash
# Checks the Windows build of FreeXL and its iconv under wine: builds the libraries when they are
# not built yet, cross-builds two small programs against them and runs them in a new wine prefix.
#  - minizip_check.exe: a zip written and read back through zlib and minizip;
#  - iconv_check.exe: conversions from Windows-1252, CP437, UTF-16LE and the others FreeXL uses,
#    with iconv's rules for a full output buffer and for bad or cut input;
#  - freexl_check.exe: reads the .xls file that LibreOffice makes from a Windows-1252 CSV of names
#    with accents, and every text must come out as the same UTF-8. LibreOffice writes Excel 97 form
#    (BIFF8): texts in UTF-16, stored one byte a character when they fit in Latin-1 and two bytes
#    a character otherwise (the euro sign, the dash), so both go through the iconv. (It no longer
#    writes Excel 95 form, whose texts are in a code page; iconv_check.exe covers those.)
#
# Usage: bash scripts/windows/check-libraries.sh      (exits non-zero when a check fails)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh
source scripts/windows/wine.sh

work="$(mktemp -d /tmp/corvalla-check-libraries.XXXXXX)"
cleanup() {
    stop_wine
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL $*"
    failed=1
}

build_libraries

say "programmi di prova per Windows"
"$CROSS_CC" -O2 -Wall -static -I"$WINDOWS_SCRIPTS/iconv" scripts/windows/checks/iconv_check.c \
    -L"$PREFIX/lib" -lfreexl -o "$work/iconv_check.exe"
"$CROSS_CC" -O2 -Wall -static -I"$PREFIX/include" scripts/windows/checks/minizip_check.c \
    -L"$PREFIX/lib" -lminizip -lz -o "$work/minizip_check.exe"
"$CROSS_CC" -O2 -Wall -static -I"$PREFIX/include" scripts/windows/checks/freexl_check.c \
    -L"$PREFIX/lib" -lfreexl -lm -o "$work/freexl_check.exe"

say "prefisso wine nuovo"
fresh_wine_prefix "$work/wine"

say "zlib e minizip sotto wine"
mkdir -p "$work/zip"
run_wine "$work/minizip_check.exe" "$(windows_path "$work/zip")" | tr -d '\r' || fail "minizip_check.exe"

say "iconv sotto wine"
run_wine "$work/iconv_check.exe" | tr -d '\r' || fail "iconv_check.exe"

# The members' list as the secretary might keep it: Windows-1252, semicolons, a year column.
say "file .xls di LibreOffice letti da FreeXL sotto wine"
cat >"$work/soci.utf8.csv" <<'EOF'
Cognome;Nome;Luogo di nascita;Anno;Nota
Cantù;Niccolò;Forlì;1970;Quota 25 €
D'Agostino;Perpètua;Città di Castello;1985;Già socia
Sanità;Ilaria Maria;Santhià;2001;«Tiro a volo»
Ünal;Zoë;Bolzano/Bozen;1999;Pagato – ricevuta n° 12
Œttinger;Ægidius;Cefalù;1964;Stagione 2023/24
EOF
iconv -f UTF-8 -t WINDOWS-1252 "$work/soci.utf8.csv" >"$work/soci.csv"

# LibreOffice's CSV filter: ';' (59) between fields, '"' (34) around texts, character set 1
# (Windows-1252), from line 1.
for form in "MS Excel 97:biff8:8:1200"; do
    IFS=: read -r filter folder biff codepage <<<"$form"
    mkdir -p "$work/$folder"
    libreoffice --headless --norestore -env:UserInstallation="file://$work/libreoffice" \
        --infilter="CSV:59,34,1,1" --convert-to "xls:$filter" --outdir "$work/$folder" "$work/soci.csv" \
        >"$work/$folder/libreoffice.log.txt" 2>&1
    if [ ! -s "$work/$folder/soci.xls" ]; then
        cat "$work/$folder/libreoffice.log.txt"
        fail "LibreOffice made no $filter file"
        continue
    fi
    if ! run_wine "$work/freexl_check.exe" "$(windows_path "$work/$folder/soci.xls")" \
            >"$work/$folder/cells.txt" 2>"$work/$folder/errors.txt"; then
        cat "$work/$folder/errors.txt"
        fail "$filter: FreeXL did not read the file"
        continue
    fi
    tr -d '\r' <"$work/$folder/cells.txt" >"$work/$folder/cells.unix.txt"
    grep -qx "biff $biff" "$work/$folder/cells.unix.txt" || fail "$filter: not BIFF$biff"
    grep -qx "codepage $codepage" "$work/$folder/cells.unix.txt" || fail "$filter: not code page $codepage"

    # Every field of the CSV must be the cell at its place: the texts byte for byte in UTF-8.
    cells=0 wrong=0 row=0
    while IFS= read -r line; do
        IFS=';' read -r -a fields <<<"$line"
        for column in "${!fields[@]}"; do
            field="${fields[$column]}"
            if [[ "$field" =~ ^[0-9]+$ ]]; then
                grep -qxE "$row $column (int $field|double $field\.00)" "$work/$folder/cells.unix.txt" ||
                    { echo "     riga $row colonna $column: atteso il numero $field"; wrong=$((wrong + 1)); }
            else
                hex="$(printf '%s' "$field" | od -An -tx1 | tr -d ' \n')"
                if ! grep -qx "$row $column text $hex" "$work/$folder/cells.unix.txt"; then
                    got="$(grep "^$row $column " "$work/$folder/cells.unix.txt" | sed 's/.* text //' || true)"
                    echo "     riga $row colonna $column: atteso «$field», letto «$(printf '%s' "$got" |
                        sed 's/../\\x&/g' | xargs -0 printf '%b' 2>/dev/null || echo "$got")»"
                    wrong=$((wrong + 1))
                fi
            fi
            cells=$((cells + 1))
        done
        row=$((row + 1))
    done <"$work/soci.utf8.csv"
    if [ "$wrong" -eq 0 ]; then
        echo "ok   $filter (BIFF$biff, code page $codepage): $cells cells read as written"
    else
        fail "$filter: $wrong of $cells cells differ"
    fi
done

if [ "$failed" -eq 0 ]; then
    say "librerie per Windows: tutte le verifiche superate"
else
    say "librerie per Windows: verifiche NON superate"
    exit 1
fi
