# Sourced by the Windows scripts: a private Wine prefix under build/ (never one in the user's home),
# made once, and a virtual display for the windows. Call wine_env_start; wine_env_stop runs on exit.

wine_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="$wine_root/build/windows/wineprefix"
export WINEDEBUG=-all
# No .NET or browser engine: their installers would be offered on the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
export LANG=zh_CN.UTF-8
export LC_ALL=zh_CN.UTF-8

wine_xvfb_pid=""

wine_env_stop() {
    wineserver -k 2>/dev/null || true
    if [ -n "$wine_xvfb_pid" ]; then
        kill "$wine_xvfb_pid" 2>/dev/null || true
        wait "$wine_xvfb_pid" 2>/dev/null || true
        wine_xvfb_pid=""
    fi
}

wine_env_start() {
    # The display first: Wine opens it when it starts its first program.
    local fifo
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    wine_xvfb_pid=$!
    local display
    read -r display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display"
    trap wine_env_stop EXIT

    if [ ! -f "$WINEPREFIX/.pelnaro-prefix-2" ]; then
        echo "Making the Wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        # Windows ships SimSun (宋体), the dialogs' face; Debian has the same Song design in
        # AR PL UMing. Without a window manager under Xvfb, Wine draws the window frames itself.
        local reg="$WINEPREFIX/pelnaro.reg"
        printf '%s\r\n' 'REGEDIT4' '' \
            '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
            '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
            '"宋体"="AR PL UMing CN"' '"SimSun"="AR PL UMing CN"' \
            | iconv -f UTF-8 -t UTF-16 >"$reg"
        wine regedit /S "$reg" >/dev/null 2>&1
        wineserver -w
        # Captions and menus are set in Tahoma, which has no Chinese: link it to the Song face, as
        # Windows links its interface faces to its Chinese ones.
        local face
        for face in "Tahoma" "Tahoma Bold" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
                /v "$face" /t REG_MULTI_SZ /d 'uming.ttc,AR PL UMing CN' /f >/dev/null 2>&1
        done
        wineserver -w
        # Wine's own faces (Marlett draws the caption buttons), where Wine looks for a system's.
        if [ -d /usr/share/wine/fonts ]; then
            cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        fi
        touch "$WINEPREFIX/.pelnaro-prefix-2"
    fi
}
