#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick with its tests into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# "./test.sh windows": the Windows half, cross-built and run under Wine.
if [[ "${1:-}" == "windows" ]]; then exec tools/windows-tests.sh; fi
tools/install-deps.sh --test
build_dir="${TARNWICK_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${TARNWICK_BUILD_TYPE:-Release}" \
  -DTARNWICK_BUILD_TESTS=ON -DTARNWICK_BUILD_BENCH=ON ${TARNWICK_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$(nproc)"
