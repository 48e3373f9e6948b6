#!/usr/bin/env bash
# Installs Pelnaro from its installer silently under Wine, checks what it put where, starts the
# installed program and closes its window, runs the installed pelnaro-calc, uninstalls silently and
# checks that nothing is left behind. Expects scripts/package-windows.sh to have run; makes its own
# prefix and display unless scripts/test-windows.sh has.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup="$build/Pelnaro-$version-setup.exe"
closer="$build/tests/win32/close_window.exe"
[ -f "$setup" ] || { echo "no installer at $setup: run scripts/package-windows.sh" >&2; exit 2; }
cmake --build --preset windows --target close_window >/dev/null

if [ -z "${wine_xvfb_pid:-}" ]; then
    source scripts/wine-env.sh
    wine_env_start
fi

dir="$WINEPREFIX/drive_c/Program Files/Pelnaro"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelnaro.lnk"
toolbox_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelnaro RF 工具箱.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelnaro'
failures=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}
registered() { wine reg query "$key" /reg:64 >/dev/null 2>&1; }

wine "$setup" /S
wineserver -w
check "Pelnaro.exe installed" test -f "$dir/Pelnaro.exe"
check "Pelnaro.HLP beside it" cmp -s "$dir/Pelnaro.HLP" res/help/Pelnaro.html
check "pelnaro-calc.exe installed" test -f "$dir/pelnaro-calc.exe"
check "the Start-menu entry" test -f "$menu"
check "the Start-menu entry of the RF toolbox" test -f "$toolbox_menu"
# A shortcut keeps its arguments in UTF-16, after their length.
check "the RF toolbox's entry starts the program with /toolbox" \
    sh -c "strings -el '$toolbox_menu' | grep -q '/toolbox$'"
check "the uninstaller registered" registered
check "the uninstall command registered" \
    sh -c "wine reg query '$key' /v UninstallString /reg:64 2>/dev/null | grep -q 'Uninstall.exe'"

# The installed program, started as the Start menu starts it, shows its window under its own name
# and ends when the window is closed.
wine "C:\\Program Files\\Pelnaro\\Pelnaro.exe" &
program=$!
check "the installed program shows its window" wine "$closer" Pelnaro 60
status=0
wait "$program" || status=$?
check "the installed program ends with status 0" test "$status" -eq 0

# Started as the toolbox's entry starts it, the program shows the toolbox beside its window; the
# toolbox closes alone, and the program ends with its window.
wine "C:\\Program Files\\Pelnaro\\Pelnaro.exe" /toolbox &
program=$!
check "the installed program with /toolbox shows the RF toolbox" wine "$closer" "RF 工具箱" 60
check "and its own window" wine "$closer" Pelnaro 60
status=0
wait "$program" || status=$?
check "the installed program with /toolbox ends with status 0" test "$status" -eq 0

answer=$(wine "C:\\Program Files\\Pelnaro\\pelnaro-calc.exe" mw-to-db 100 | tr -d '\r')
check "the installed pelnaro-calc answers (mw-to-db 100 -> $answer)" test "$answer" = 20

wine "$dir/Uninstall.exe" /S
# The uninstaller runs from a copy of itself in the temporary folder: wait for it.
wineserver -w
check "the program folder removed" test ! -e "$dir"
check "the Start-menu entry removed" test ! -e "$menu"
check "the RF toolbox's Start-menu entry removed" test ! -e "$toolbox_menu"
check "the registration removed" sh -c "! wine reg query '$key' /reg:64 >/dev/null 2>&1"

if [ "$failures" -ne 0 ]; then
    echo "$failures installer checks failed" >&2
    exit 1
fi
echo "installer: all checks passed"
