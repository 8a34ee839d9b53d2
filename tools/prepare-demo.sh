#!/usr/bin/env bash
# Puts the demo copy of the program in place: tools/prepare-demo.sh BUILD_DIR DEMO_DIR
# The demo runs a copy of the program in DEMO_DIR, so that its settings file (a copy of the demo
# settings, kept between demo runs) never touches the settings of the program in BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
demo_dir=$2
mkdir -p "$demo_dir"
# A demo still running keeps its executable busy ("Text file busy"): the new file is written beside
# it and renamed over it; the running copy keeps the old one, and the next start of the demo (a
# second start) brings the running window to the front.
for file in tarnwick chimes.wav; do
  if ! cmp -s "$build_dir/$file" "$demo_dir/$file"; then
    cp "$build_dir/$file" "$demo_dir/.$file.new"
    mv -f "$demo_dir/.$file.new" "$demo_dir/$file"
  fi
done
# The demo copy saves its settings when it closes. Edits of the shipped demo settings made since
# then win; otherwise the settings of the last demo run are kept.
if [[ ! -e "$demo_dir/tarnwick.ini" || demo/tarnwick-demo.ini -nt "$demo_dir/tarnwick.ini" ]]; then
  cp demo/tarnwick-demo.ini "$demo_dir/tarnwick.ini"
  echo "Demo settings: a fresh copy of demo/tarnwick-demo.ini in $demo_dir/tarnwick.ini"
else
  echo "Demo settings: $demo_dir/tarnwick.ini as the last demo run left them" \
    "(edit demo/tarnwick-demo.ini, or delete that file, to start from the shipped settings)"
fi
