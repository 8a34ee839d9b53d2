#!/usr/bin/env bash
# The demo copy is put in place while an earlier demo still runs from it, and the demo settings are
# refreshed exactly when the shipped file is newer than the copy.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
running=""
trap 'if [[ -n "$running" ]]; then kill "$running" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/build" "$work/demo"
cp /bin/sleep "$work/build/tarnwick"
printf 'RIFF' > "$work/build/chimes.wav"
# An older program runs from the demo folder, which makes its file busy for writing.
cp /bin/sleep "$work/demo/tarnwick"
"$work/demo/tarnwick" 30 &
running=$!
sleep 0.2
printf 'new build' >> "$work/build/tarnwick"

"$source_dir/tools/prepare-demo.sh" "$work/build" "$work/demo" > "$work/out1.txt" || fail "prepare-demo failed while the demo ran"
cmp -s "$work/build/tarnwick" "$work/demo/tarnwick" || fail "the demo program was not replaced"
cmp -s "$source_dir/demo/tarnwick-demo.ini" "$work/demo/tarnwick.ini" || fail "no demo settings were copied"
grep -q "fresh copy" "$work/out1.txt" || fail "the first run does not say where its settings come from"

# The demo run saved its own settings: they are kept, and the user is told so.
echo "; saved by the demo" >> "$work/demo/tarnwick.ini"
"$source_dir/tools/prepare-demo.sh" "$work/build" "$work/demo" > "$work/out2.txt"
grep -q "saved by the demo" "$work/demo/tarnwick.ini" || fail "the demo's own settings were overwritten"
grep -q "as the last demo run left them" "$work/out2.txt" || fail "kept settings are not announced"

# The shipped settings were edited after the last demo run: they win.
touch -d '2000-01-01' "$work/demo/tarnwick.ini"
"$source_dir/tools/prepare-demo.sh" "$work/build" "$work/demo" > "$work/out3.txt"
cmp -s "$source_dir/demo/tarnwick-demo.ini" "$work/demo/tarnwick.ini" || fail "newer shipped settings were ignored"
echo "ok"
