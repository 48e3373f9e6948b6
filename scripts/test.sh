#!/usr/bin/env bash
# Builds Pelnaro and runs every test: the development build, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the optimised build that the package, the benchmarks and the
# exhaustive sweep start from; builds the fuzz and soak presets; builds and tests the page in the
# browser (scripts/test-web.sh); and runs the Windows leg (scripts/test-windows.sh). Before all
# that it checks that every C++ file is formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# First, so that a formatting slip fails in seconds rather than after the builds.
scripts/check-format.sh
for preset in dev asan release; do
    echo "=== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done
# The long runs have commands of their own (scripts/fuzz.sh, scripts/soak.sh); their builds are
# checked here so that those commands work when someone needs them.
for preset in fuzz soak; do
    echo "=== $preset (build only)"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
# The page: WebAssembly, unit tests under node, page tests in headless Chromium.
scripts/test-web.sh
# The Windows build, cross-built and tested under Wine.
scripts/test-windows.sh
