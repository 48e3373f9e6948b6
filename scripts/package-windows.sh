#!/usr/bin/env bash
# Builds the Windows installer and a zip of the same files:
#   build/windows/Pelnaro-<version>-setup.exe   (NSIS: Pelnaro.exe, Pelnaro.HLP, pelnaro-calc.exe,
#                                                two Start-menu entries, an uninstaller)
#   build/windows/Pelnaro-<version>-win64.zip
# Cross-builds the windows preset first; needs what scripts/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelnaro pelnaro-calc

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage="$build/stage/Pelnaro-$version"
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
x86_64-w64-mingw32-strip "$stage/Pelnaro.exe" "$stage/pelnaro-calc.exe"

setup="$build/Pelnaro-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" \
    -DICON="$(realpath res/icons/pelnaro.ico)" -DOUTFILE="$(realpath "$build")/Pelnaro-$version-setup.exe" \
    packaging/windows/Pelnaro.nsi

zip="$(realpath "$build")/Pelnaro-$version-win64.zip"
rm -f "$zip"
(cd "$build/stage" && cmake -E tar cf "$zip" --format=zip "Pelnaro-$version")
ls -l "$setup" "$zip"
