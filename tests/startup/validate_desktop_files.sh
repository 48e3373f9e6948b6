#!/usr/bin/env bash
# Runs the desktop's own validators over the menu entry and the AppStream metadata, as software
# centres and menus read them. Exit status 77 (skipped) when neither validator is installed.
#   validate_desktop_files.sh <file.desktop> <file.metainfo.xml>
set -uo pipefail
desktop=$1
metainfo=$2
ran=0
failed=0
if command -v desktop-file-validate >/dev/null; then
    ran=1
    # It reports problems on standard output and fails only on errors: any report counts.
    report=$(desktop-file-validate "$desktop" 2>&1) || failed=1
    if [ -n "$report" ]; then
        echo "$report"
        failed=1
    fi
fi
if command -v appstreamcli >/dev/null; then
    ran=1
    appstreamcli validate --no-net --explain "$metainfo" || failed=1
fi
if [ "$ran" -eq 0 ]; then
    echo "neither desktop-file-validate nor appstreamcli is installed"
    exit 77
fi
exit "$failed"
