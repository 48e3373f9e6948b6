#!/usr/bin/env bash
# Plays a long session at the real window, headless: a seeded random user for STEPS steps
# (default 100000) with SEED (default: from the clock; printed, so a failure can be replayed).
# Builds the soak test in build/soak (the soak preset: the dev preset's settings).
#
#   scripts/soak.sh [STEPS [SEED]]
set -euo pipefail
cd "$(dirname "$0")/.."
steps=${1:-100000}
seed=${2:-$(date +%s)}
scripts/install-deps.sh

cmake --preset soak >/dev/null
cmake --build --preset soak
echo "soak: $steps steps, seed $seed"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/soak/tests/soak/pelnaro_soak \
    --steps "$steps" --seed "$seed"
