#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick (Release) into build/ and starts it.
# Arguments are passed on to the program (for example /telnet=2323 /pass=secret).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF >/dev/null
cmake --build build --target tarnwick
exec build/tarnwick "$@"
