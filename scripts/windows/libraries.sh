# zlib, minizip and FreeXL for Windows, sourced by scripts/windows/common.sh: static libraries
# cross-built from Debian's source packages into $PREFIX (libz.a, libminizip.a, libfreexl.a and
# their headers). They are small C libraries: their files are compiled one by one with the cross
# compiler, with no configure step.
#
# FreeXL wants an iconv, which MinGW-w64 lacks; the one in scripts/windows/iconv (ours, over the
# Windows code page calls) is compiled into libfreexl.a. Its headers are not installed: only
# FreeXL's code calls it.

WINDOWS_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CROSS_CC="$TRIPLET-gcc-posix"
CROSS_AR="$TRIPLET-ar"
CROSS_RANLIB="$TRIPLET-ranlib"
LIBRARIES_CFLAGS=(-O2 -g0)

# Compiles the C files $3... of folder $2 into objects in folder $1 (further flags in
# $LIBRARY_FLAGS), one at a time; the log of each compile goes to $1/compile.log.txt.
compile_c() {
    local objects="$1" sources="$2"
    shift 2
    mkdir -p "$objects"
    local file
    for file in "$@"; do
        if ! "$CROSS_CC" "${LIBRARIES_CFLAGS[@]}" "${LIBRARY_FLAGS[@]}" -c "$sources/$file" \
                -o "$objects/${file%.c}.o" >>"$objects/compile.log.txt" 2>&1; then
            tail -n 30 "$objects/compile.log.txt" >&2
            say "$file: compilazione non riuscita"
            return 1
        fi
    done
}

# Writes static library $1 from the objects of folder $2.
archive() {
    rm -f "$1"
    "$CROSS_AR" rcs "$1" "$2"/*.o
    "$CROSS_RANLIB" "$1"
}

build_zlib() {
    done_before zlib && return 0
    local src="$CACHE/src/zlib" build="$CACHE/build/zlib"
    rm -rf "$build"
    LIBRARY_FLAGS=(-I"$src")
    compile_c "$build" "$src" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
        gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
    mkdir -p "$PREFIX/lib" "$PREFIX/include"
    archive "$PREFIX/lib/libz.a" "$build"
    install -m 644 "$src/zlib.h" "$src/zconf.h" "$PREFIX/include/"
    mark_done zlib
}

# minizip as Debian ships it: the upstream files with Debian's patches (among them the fix for
# CVE-2023-45853 in zip.c), built from a copy so that the unpacked source stays as it came.
# iowin32.c comes along as in Debian's own build for Windows: its file functions take wide-character
# paths, which reach every file name whatever the system's code page.
build_minizip() {
    done_before minizip && return 0
    local src="$CACHE/build/minizip-source" build="$CACHE/build/minizip"
    rm -rf "$src" "$build"
    cp -a "$CACHE/src/minizip" "$src"
    local debian="$CACHE/build/minizip-debian"
    rm -rf "$debian"
    mkdir -p "$debian"
    tar xf "$CACHE/src/minizip_1.1-8+deb12u1.debian.tar.xz" -C "$debian"
    local patch
    while read -r patch; do
        case "$patch" in '' | '#'*) continue ;; esac
        patch -s -p1 -d "$src" <"$debian/debian/patches/$patch" ||
            { say "minizip: la patch $patch non si applica"; return 1; }
    done <"$debian/debian/patches/series"
    LIBRARY_FLAGS=(-I"$PREFIX/include")
    compile_c "$build" "$src" ioapi.c iowin32.c unzip.c zip.c
    archive "$PREFIX/lib/libminizip.a" "$build"
    mkdir -p "$PREFIX/include/minizip"
    install -m 644 "$src/ioapi.h" "$src/iowin32.h" "$src/unzip.h" "$src/zip.h" "$src/crypt.h" \
        "$PREFIX/include/minizip/"
    mark_done minizip
}

# The stamp names the iconv's sources by their content, so that a change to them builds FreeXL again
# (and a change back, too: a build drops the stamps of the builds before it).
freexl_stamp() {
    printf 'freexl-%s' "$(cat "$WINDOWS_SCRIPTS"/iconv/* | sha1sum | cut -c1-12)"
}

build_freexl() {
    local stamp
    stamp="$(freexl_stamp)"
    done_before "$stamp" && return 0
    local src="$CACHE/src/freexl" build="$CACHE/build/freexl"
    rm -f "$STAMPS"/freexl-*
    rm -rf "$build"
    mkdir -p "$build/config"
    # What configure would find for MinGW-w64; freexl.c itself uses only VERSION.
    cat >"$build/config/config.h" <<'EOF'
#define HAVE_ICONV_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_MATH_H 1
#define HAVE_MEMORY_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define STDC_HEADERS 1
#define PACKAGE "freexl"
#define PACKAGE_NAME "FreeXL"
#define PACKAGE_VERSION "1.0.6"
#define VERSION "1.0.6"
EOF
    LIBRARY_FLAGS=(-I"$build/config" -I"$src/headers" -I"$WINDOWS_SCRIPTS/iconv")
    compile_c "$build" "$src/src" freexl.c
    compile_c "$build" "$WINDOWS_SCRIPTS/iconv" iconv.c
    archive "$PREFIX/lib/libfreexl.a" "$build"
    install -m 644 "$src/headers/freexl.h" "$PREFIX/include/"
    mark_done "$stamp"
}

build_libraries() {
    local folder
    for folder in zlib minizip freexl; do
        [ -d "$CACHE/src/$folder" ] || { say "manca il sorgente di $folder (passo 2: fetch_sources)"; return 1; }
    done
    build_zlib
    build_minizip
    build_freexl
    say "  zlib, minizip e FreeXL in $PREFIX/lib"
}
