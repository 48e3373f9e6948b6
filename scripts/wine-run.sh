#!/usr/bin/env bash
# CTest's emulator for the windows preset: runs a cross-built program under Wine, in the private
# prefix and environment of scripts/wine-env.sh. scripts/test-windows.sh makes the prefix and
# starts the display first.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
exec wine "$@"
