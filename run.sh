#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick (Release) into build/ and starts it.
#   ./run.sh [options]        the program, with its settings file build/tarnwick.ini
#   ./run.sh demo [options]   the program against the bundled demo spot site on 127.0.0.1:18080
#                             and the demo spot feed (a DX cluster) on 127.0.0.1:17300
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
# The demo site and feed may still be serving an earlier demo run that is open.
children=()
trap 'kill "${children[@]}" 2>/dev/null || true' EXIT
if (exec 3<>/dev/tcp/127.0.0.1/18080) 2>/dev/null; then
  echo "The demo site is already running on 127.0.0.1:18080"
else
  /usr/bin/python3 demo/demo_server.py --port 18080 --quiet &
  children+=($!)
fi
if (exec 3<>/dev/tcp/127.0.0.1/17300) 2>/dev/null; then
  echo "The demo feed is already running on 127.0.0.1:17300"
else
  /usr/bin/python3 demo/demo_feed.py --port 17300 --quiet >/dev/null &
  children+=($!)
fi
# A demo copy already open is brought to the front (the program says so and ends with code 1):
# for the demo that is the wanted outcome, not a failure.
status=0
"$demo_dir/tarnwick" "$@" || status=$?
if [[ $status -eq 1 ]]; then exit 0; fi
exit "$status"
