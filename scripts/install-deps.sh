#!/usr/bin/env bash
# Installs what Pelnaro needs to build, run and test on Debian 12. Safe to run again: it asks apt
# only for packages that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git clang-format
    libfast-float-dev
    qt6-base-dev libgl-dev libfontconfig-dev
    # Qt's own texts (a field's context menu) in the program's language
    qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-arphic-uming
    # every CJK face Debian ships: the window is laid out and checked in each of them alone
    fonts-arphic-ukai fonts-wqy-zenhei fonts-wqy-microhei fonts-noto-cjk
    xvfb xauth
    # a real window manager frames the windows in one test (window_manager_test.sh)
    openbox
    # bench/first_frame (scripts/measure-window.sh) reads the display with XCB
    libxcb1-dev
    # scripts/screenshot-toolbox.sh: keys typed into the window, the screen saved
    xdotool imagemagick
    # a screen reader's view of the window: the accessibility bus, its Python bindings, a session bus
    at-spi2-core python3-pyatspi dbus-daemon
    locales-all
    clang libclang-rt-14-dev
    appstream desktop-file-utils dpkg-dev file
    # Windows: the mingw-w64 cross compiler (posix threads) with windres, Wine to run the tests,
    # Wine's own fonts (the caption buttons), NSIS for the installer
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 fonts-wine
    nsis
    # the Windows screenshots (scripts/screenshot-windows.sh): import, convert, xwininfo
    imagemagick x11-utils
    # The browser build: emscripten (with the acorn it needs under node) and GoogleTest's sources
    emscripten node-acorn googletest
    # The page tests: headless Chromium driven through Selenium, a second CJK face to draw with,
    # and Pillow to find the ink of the texts in pictures of the window
    chromium chromium-driver python3-selenium fonts-noto-cjk python3-pil
    # Chromium's Chinese: without it the browser is in English whatever its --lang, and the
    # page's date picker shows an English date
    chromium-l10n
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The page's accessibility audit gets axe-core with npm (scripts/test-web.sh); a node that brings
# its own npm needs no other.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# Another installation may hold the package database for a while: wait for it rather than fail.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200)
"${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
