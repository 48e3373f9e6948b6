#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine in the build's private prefix: CTest's emulator for
# the windows preset. scripts/test-windows.sh prepares the prefix and the display; run alone, this
# uses the same prefix under build/windows.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/windows/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LANG="${LANG_FOR_WINE:-zh_CN.UTF-8}"
exec wine "$@"
