#!/usr/bin/env bash
# Installs every Debian package that building Corvalla for Windows, making its installer and
# checking both under wine need. When they are all there already it changes nothing (and does not
# refresh the package lists); otherwise it installs the missing ones, through sudo when not run as
# root. (scripts/install-deps.sh does the same for the Linux build.)
set -euo pipefail
packages=(
  # the cross compiler, with POSIX threads
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev
  # the build; the host's Qt gives moc, rcc and uic to the cross build of Qt
  cmake ninja-build qt6-base-dev qt6-base-dev-tools
  # Debian's source packages through a private apt list, unpacked and patched
  debian-archive-keyring ca-certificates bzip2 xz-utils patch
  # the installer and its icon
  nsis imagemagick librsvg2-bin
  # running and checking the Windows build: wine, a virtual display with a window manager, the
  # guide's text, an .xls file made by LibreOffice
  wine wine64 xvfb xauth openbox xdotool poppler-utils libreoffice-calc-nogui
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
    SUDO="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
