#!/usr/bin/env bash
# Figures for the page, for information:
#   weight  - the page's bytes, as it is and gzip-compressed (what a web server would send);
#   start   - from the start of navigation to the main window taking input, in headless Chromium
#             (median of RUNS page loads from disk);
#   convert - the time per value of the mW-to-dB conversion: through the page (a click on "dB"
#             with a new value in the field, read-all, formula, write-all of every field), and the
#             same conversion in pelnaro-calc's batch form, built for WebAssembly (under node) and
#             for the desktop (native), over LINES values.
# Builds the web preset's page and pelnaro-calc, and the release preset's pelnaro-calc, first.
set -euo pipefail
cd "$(dirname "$0")/.."
export PATH="/usr/bin:$PATH"
export NODE_PATH=/usr/share/nodejs
RUNS=${RUNS:-15}
CLICKS=${CLICKS:-2000}
LINES=${LINES:-1000000}

cmake --preset web >/dev/null
cmake --build --preset web --target Pelnaro pelnaro-calc >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release --target pelnaro-calc >/dev/null
page=build/web/page/Pelnaro.html

echo "page: $page"
printf '  weight: %d bytes, %d bytes gzip-compressed (gzip -9)\n' \
    "$(stat -c %s "$page")" "$(gzip -9 -c "$page" | wc -c)"

/usr/bin/python3 - "$page" "$RUNS" "$CLICKS" <<'PY'
import os, statistics, sys, time
sys.path.insert(0, "tests/web")
import browser

page, runs, clicks = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
driver = browser.start_chromium()
try:
    starts = []
    for _ in range(runs):
        driver.get("about:blank")
        driver.get("file://" + os.path.abspath(page))
        while driver.execute_script("return document.documentElement.dataset.pelnaro") != "running":
            time.sleep(0.01)
        starts.append(driver.execute_script("return window.pelnaroRunningAt"))
    print("  start: %.0f ms median (min %.0f, max %.0f) over %d loads"
          % (statistics.median(starts), min(starts), max(starts), runs))
    # The program runs inside each click (it was waiting for the page), so the result is in the
    # field when click() returns.
    per_value = driver.execute_script("""
        var mw = document.querySelector('[data-control="1006"]');
        var db = document.querySelector('[data-control="1003"]');
        var button = document.querySelector('[data-control="1000"]');
        var n = arguments[0];
        var t0 = performance.now();
        for (var i = 0; i < n; ++i) {
            mw.value = String(0.001 + i);
            button.click();
        }
        var t1 = performance.now();
        if (db.value !== '33.0081' || document.querySelector('dialog.pw-box[open]')) {
            return -1;
        }
        return (t1 - t0) * 1000 / n;""", clicks)
    if per_value < 0:
        sys.exit("the conversions through the page did not give the expected result")
    print("  convert, through the page: %.1f us per value (%d clicks)" % (per_value, clicks))
finally:
    driver.quit()
PY

values=$(mktemp)
trap 'rm -f "$values"' EXIT
awk -v n="$LINES" 'BEGIN { for (i = 0; i < n; ++i) printf "%.6g\n", 0.001 + i * 0.37 }' >"$values"
for calc in "node build/web/tools/pelnaro-calc.js" build/release/tools/pelnaro-calc; do
    start=$(date +%s.%N)
    $calc mw-to-db <"$values" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -v n="$LINES" -v c="$calc" \
        'BEGIN { printf "  convert, pelnaro-calc batch (%s): %.3f us per value (%d values, %.2f s)\n", c, (e - s) * 1e6 / n, n, e - s }'
done
