#!/usr/bin/env bash
# Runs atspi_test.py against the real program: a session bus and an X server of its own, and a
# runtime directory of its own, so that the accessibility bus it starts is nobody else's.
# Usage: atspi_test.sh PELNARO
set -euo pipefail
python=/usr/bin/python3  # the system's, which has the desktop's Python bindings
for tool in dbus-run-session xvfb-run "$python"; do
    command -v "$tool" >/dev/null || { echo "atspi_test: $tool is missing" >&2; exit 77; }
done
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$python" "$(dirname "$0")/atspi_test.py" "$1"
