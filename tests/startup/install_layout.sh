#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and F1 rely on: the help file
# beside the real executable (the command on the search path is a link to it), the menu entry,
# the AppStream metadata and the icons under one name.
#   install_layout.sh <build dir> <help document> <application id>
set -euo pipefail
build=$1
help=$2
id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*"
    exit 1
}

command=$prefix/bin/Pelnaro
[ -L "$command" ] || fail "bin/Pelnaro is not a symbolic link"
case "$(readlink "$command")" in
    /*) fail "bin/Pelnaro points at an absolute path: $(readlink "$command")" ;;
esac
exe=$(readlink -f "$command")
[ -x "$exe" ] && [ ! -L "$exe" ] || fail "bin/Pelnaro does not lead to an executable: $exe"
[ "$(basename "$exe")" = Pelnaro ] || fail "the executable is named $(basename "$exe")"
# F1 asks for the real executable's path with ".HLP" in place of its extension.
cmp -s "$help" "$(dirname "$exe")/Pelnaro.HLP" || fail "no help file beside $exe"

[ -f "$prefix/share/applications/$id.desktop" ] || fail "no menu entry"
[ -f "$prefix/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream metadata"
grep -q "^Exec=Pelnaro$" "$prefix/share/applications/$id.desktop" || fail "menu entry runs another command"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "menu entry names another icon"
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    if command -v file >/dev/null; then
        file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size x $size"
    fi
done
echo "installed layout is complete"
