# The steps of the Windows build, sourced by scripts/build-windows.sh and scripts/test-windows.sh.
# Each step leaves a stamp in the cache when it is done, so a later run passes over it; the builds
# themselves are incremental, so an interrupted one goes on where it stopped.

CACHE="${CORVALLA_WINDOWS_CACHE:-$HOME/.cache/corvalla-windows}"
PREFIX="$CACHE/prefix"
STAMPS="$CACHE/stamps"
TOOLCHAIN="$PWD/cmake/windows/mingw-w64-x86_64.cmake"
TRIPLET=x86_64-w64-mingw32
JOBS="${CORVALLA_WINDOWS_JOBS:-$(nproc)}"
QT_VERSION=6.4.2
mkdir -p "$CACHE" "$PREFIX" "$STAMPS"

say() { printf 'build-windows: %s\n' "$*"; }
step() { say "passo $1/7: $2"; }
done_before() { [ -f "$STAMPS/$1" ]; }
mark_done() { touch "$STAMPS/$1"; }

# Runs ninja in build folder $1 (further arguments go to ninja) and prints its progress in whole
# percents, with the tail of its log when it fails.
ninja_with_progress() {
    local dir="$1" label="$2"
    shift 2
    local log="$dir/ninja.log.txt"
    NINJA_STATUS='[%f/%t] ' ninja -C "$dir" -j"$JOBS" "$@" >"$log" 2>&1 </dev/null &
    local pid=$! last=-1
    while kill -0 "$pid" 2>/dev/null; do
        sleep 5
        local pct
        pct=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" 2>/dev/null | tail -n 1 | tr -d '[]' |
              awk -F/ '$2 > 0 { printf "%d", 100 * $1 / $2 }')
        if [ -n "$pct" ] && [ "$pct" != "$last" ] && [ $((pct - last)) -ge 5 -o "$pct" = 100 ]; then
            say "  $label: $pct %"
            last=$pct
        fi
    done
    if ! wait "$pid"; then
        tail -n 40 "$log" >&2
        say "$label: compilazione non riuscita (registro completo: $log)"
        return 1
    fi
}

# apt with a source list of its own in the cache: the machine's apt configuration stays as it is.
private_apt() {
    local apt="$CACHE/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
    if [ ! -f "$apt/sources.list" ]; then
        local key=/usr/share/keyrings/debian-archive-keyring.gpg
        cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$key] http://deb.debian.org/debian-security bookworm-security main
EOF
    fi
    "$@" -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o APT::Sandbox::User=root
}

# Downloads a Debian source package into $CACHE/src and unpacks its upstream tarball once; prints
# the unpacked folder. The Debian packaging (patches for Debian's own build) is not applied.
fetch_source() {
    local package="$1" version="$2" tarball="$3" folder="$4"
    local src="$CACHE/src"
    mkdir -p "$src"
    if [ ! -f "$src/$tarball" ]; then
        (cd "$src" && private_apt apt-get source --download-only -qq "$package=$version" >/dev/null)
    fi
    if [ ! -d "$src/$folder" ]; then
        rm -rf "$src/$folder.partial"
        mkdir -p "$src/$folder.partial"
        tar xf "$src/$tarball" -C "$src/$folder.partial" --strip-components=1
        mv "$src/$folder.partial" "$src/$folder"
    fi
}

fetch_sources() {
    if ! done_before apt-update; then
        private_apt apt-get update -qq >/dev/null
        mark_done apt-update
    fi
    fetch_source qt6-base 6.4.2+dfsg-10 qt6-base_6.4.2+dfsg.orig.tar.xz qtbase
    fetch_source qt6-multimedia 6.4.2-5 qt6-multimedia_6.4.2.orig.tar.xz qtmultimedia
    fetch_source freexl 1.0.6-2 freexl_1.0.6.orig.tar.gz freexl
    fetch_source zlib 1:1.2.13.dfsg-1 zlib_1.2.13.dfsg.orig.tar.bz2 zlib
    fetch_source minizip 1.1-8+deb12u1 minizip_1.1.orig.tar.xz minizip
}

# The cross build configures against the host's own Qt tools (moc, rcc, uic) of the same version.
qt_cross_args=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN"
    -DCORVALLA_WINDOWS_PREFIX="$PREFIX"
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DCMAKE_BUILD_TYPE=Release
)

# Qt 6.4.2's Windows platform plugin asks for the dynamic OpenGL loader even in a Qt built without
# OpenGL (this build has none: the program draws without it); the two places that do are guarded.
patch_qtbase() {
    local window="$CACHE/src/qtbase/src/plugins/platforms/windows/qwindowswindow.cpp"
    grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$window" ||
        sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$window"
}

build_qtbase() {
    done_before qtbase && { say "  Qt già compilato ($PREFIX)"; return 0; }
    patch_qtbase
    local build="$CACHE/build/qtbase"
    mkdir -p "$build"
    if [ ! -f "$build/build.ninja" ]; then
        # Debian's source lacks the Wintab headers (no tablet events); the rest is bundled so
        # that the Windows program brings its own zlib, libpng, libjpeg, FreeType and HarfBuzz.
        cmake -S "$CACHE/src/qtbase" -B "$build" "${qt_cross_args[@]}" \
            -DCMAKE_INSTALL_PREFIX="$PREFIX" \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
            -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
            -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF -DFEATURE_sql=OFF \
            -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
            -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
            -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
            -DFEATURE_freetype=ON >"$build/configure.log.txt" 2>&1 ||
            { tail -n 40 "$build/configure.log.txt" >&2; return 1; }
    fi
    ninja_with_progress "$build" "Qt"
    ninja -C "$build" install >"$build/install.log.txt" 2>&1
    mark_done qtbase
}

# Qt Multimedia, for the webcam. Tried once: when it does not build for Windows with what Debian
# gives, the program is built without the webcam (its window says so) and the step is not tried
# again until the cache is cleared.
build_qtmultimedia() {
    done_before qtmultimedia && { say "  Qt Multimedia già compilato"; return 0; }
    done_before qtmultimedia-left-out && { say "  Qt Multimedia escluso (la webcam non c'è nel programma per Windows)"; return 0; }
    local build="$CACHE/build/qtmultimedia"
    mkdir -p "$build"
    if [ ! -f "$build/build.ninja" ] &&
        ! "$PREFIX/bin/qt-configure-module" "$CACHE/src/qtmultimedia" -- -G Ninja \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -B "$build" >"$build/configure.log.txt" 2>&1; then
        say "  Qt Multimedia non si configura per Windows: la webcam resta esclusa ($build/configure.log.txt)"
        mark_done qtmultimedia-left-out
        return 0
    fi
    if ! ninja_with_progress "$build" "Qt Multimedia"; then
        say "  Qt Multimedia non si compila per Windows: la webcam resta esclusa"
        mark_done qtmultimedia-left-out
        return 0
    fi
    ninja -C "$build" install >"$build/install.log.txt" 2>&1
    mark_done qtmultimedia
}

# The tools the build runs (the pictures drawn beforehand, the guide), built for this machine.
HOST_BUILD="$PWD/build/windows/host"
build_host_tools() {
    if [ ! -f "$HOST_BUILD/build.ninja" ]; then
        cmake -S . -B "$HOST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
            >"$HOST_BUILD.configure.log.txt" 2>&1 || { tail -n 30 "$HOST_BUILD.configure.log.txt" >&2; return 1; }
    fi
    ninja_with_progress "$HOST_BUILD" "strumenti di compilazione" corvalla_pictures corvalla_guide
}

# Corvalla cross-built in build/windows/program (with its tests when `tests` is ON), then staged
# with what it needs to run into build/windows/stage.
build_corvalla() {
    local tests="$1"
    build_host_tools
    local build="$PWD/build/windows/program"
    mkdir -p "$build"
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCORVALLA_WINDOWS_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCORVALLA_HOST_TOOLS="$HOST_BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$tests" \
        >"$build/configure.log.txt" 2>&1 || { tail -n 40 "$build/configure.log.txt" >&2; return 1; }
    ninja_with_progress "$build" "Corvalla"
    stage_program "$build" "$PWD/build/windows/stage"
}

# The runtime beside a Windows program in `folder`: Qt's libraries and plugins, the compiler's
# runtime libraries, the toolkit's Italian texts and the fonts of the page designs. With `tests`,
# also what the tests need (Qt Test, the offscreen platform).
copy_runtime() {
    local folder="$1" tests="${2:-}"
    local qt=(Core Gui Widgets PrintSupport)
    [ -n "$tests" ] && qt+=(Test)
    [ -f "$PREFIX/bin/Qt6Multimedia.dll" ] && qt+=(Multimedia Network)
    mkdir -p "$folder/plugins" "$folder/translations" "$folder/fonts"
    for m in "${qt[@]}"; do cp -u "$PREFIX/bin/Qt6$m.dll" "$folder/"; done
    local plugins=(platforms/qwindows.dll
                   imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll
                   styles/qwindowsvistastyle.dll)
    [ -n "$tests" ] && plugins+=(platforms/qoffscreen.dll platforms/qminimal.dll)
    [ -d "$PREFIX/plugins/multimedia" ] && plugins+=($(cd "$PREFIX/plugins" && ls multimedia/*.dll))
    for p in "${plugins[@]}"; do
        mkdir -p "$folder/plugins/$(dirname "$p")"
        cp -u "$PREFIX/plugins/$p" "$folder/plugins/$p"
    done
    local gcc_dir
    gcc_dir=$(dirname "$($TRIPLET-g++-posix -print-libgcc-file-name)")
    cp -u "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" "$folder/"
    cp -u "/usr/$TRIPLET/lib/libwinpthread-1.dll" "$folder/"
    cp -u /usr/share/qt6/translations/qtbase_it.qm "$folder/translations/"
    cp -u /usr/share/fonts/truetype/liberation/Liberation*.ttf "$folder/fonts/"
    cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
        "$folder/fonts/"
    # Qt looks for its plugins and texts below the program's own folder.
    printf '[Paths]\r\nPrefix=.\r\n' >"$folder/qt.conf"
}

stage_program() {
    local build="$1" stage="$2"
    rm -rf "$stage"
    cmake --install "$build" --prefix "$stage" >/dev/null
    copy_runtime "$stage"
}
source "$(dirname "${BASH_SOURCE[0]}")/libraries.sh"
source "$(dirname "${BASH_SOURCE[0]}")/installer.sh"
