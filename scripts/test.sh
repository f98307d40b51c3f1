#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the Qt-free libraries with AddressSanitizer and UndefinedBehaviorSanitizer, and their tests;
#   2. the window and the controller with the same sanitizers, and their tests (GoogleTest and Qt Quick Test);
#   3. the fuzz targets of the file readers (clang, libFuzzer), each for a bounded time;
#   4. the whole system (application, UI tests, QML lint) and all its tests.
# Every build treats compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

echo "== sanitizer build"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_WITH_UI=OFF -DORVO_SANITIZE=ON \
  -DORVO_BENCHMARKS=OFF -DORVO_WERROR=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  ctest --test-dir build/sanitize -j "$jobs" --timeout 300

echo "== sanitizer build of the window and the controller"
# Only what orvo_ui builds (the application comes with the controller's tests) and only its tests: the Qt-free
# libraries were tested above, QML lint runs in the full build. fontconfig keeps its configuration until the
# process ends, the one leak suppressed (scripts/lsan.supp).
cmake -S . -B build/sanitize-ui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON -DORVO_BENCHMARKS=OFF \
  -DORVO_WERROR=ON >/dev/null
cmake --build build/sanitize-ui -j "$jobs" --target orvo_ui/all
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build/sanitize-ui/orvo_ui -j "$jobs" --timeout 300 -E '^qmllint_'

echo "== fuzz targets"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DORVO_WITH_UI=OFF -DORVO_FUZZ=ON -DORVO_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz -L fuzz -j "$jobs" --timeout 300

echo "== full build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release -j "$jobs" --timeout 300
