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
# The demo runs a copy of the program in build/demo, so that its settings file (a copy of the
# demo settings, kept between demo runs) never touches the settings of your own build/tarnwick.
demo_dir=build/demo
mkdir -p "$demo_dir"
cp build/tarnwick build/chimes.wav "$demo_dir/"
[[ -e "$demo_dir/tarnwick.ini" ]] || cp demo/tarnwick-demo.ini "$demo_dir/tarnwick.ini"
/usr/bin/python3 demo/demo_server.py --port 18080 --quiet &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
"$demo_dir/tarnwick" "$@"
