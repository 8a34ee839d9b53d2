#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick (Release) into build/ and starts it.
#   ./run.sh [options]        the program, with its settings file build/tarnwick.ini
#   ./run.sh demo [options]   the program against the bundled demo spot site on 127.0.0.1:18080
# Options are passed on to the program (for example /telnet=2323 /pass=secret).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tarnwick

if [[ "${1:-}" != "demo" ]]; then
  exec build/tarnwick "$@"
fi
shift
demo_dir=build/demo
tools/prepare-demo.sh build "$demo_dir"
# The demo site may still be serving an earlier demo run that is open.
if (exec 3<>/dev/tcp/127.0.0.1/18080) 2>/dev/null; then
  echo "The demo site is already running on 127.0.0.1:18080"
else
  /usr/bin/python3 demo/demo_server.py --port 18080 --quiet &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
fi
"$demo_dir/tarnwick" "$@"
