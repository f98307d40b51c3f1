#!/usr/bin/env bash
# Installs what is missing, builds the application (build/release, as the test command does) and starts it in
# the caller's working directory, whose "data" directory is its data root (created on the first start).
#   bash /path/to/scripts/run.sh
# Without a display: QT_QPA_PLATFORM=offscreen bash scripts/run.sh, or xvfb-run bash scripts/run.sh.
set -euo pipefail
here=$(pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
bash scripts/setup.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target orvo

cd "$here"
exec "$repo/build/release/orvo/orvo"
