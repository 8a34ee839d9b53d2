#!/usr/bin/env bash
# The real program on a desktop of each language, in a display of its own (Xvfb): with
# LANG=en_US.UTF-8 its window's caption is English, with LANG=ja_JP.UTF-8 Japanese; a settings file
# that says Language=ja wins over the English desktop. Prints "ok" or what went wrong.
set -euo pipefail
program=$1
work=$(mktemp -d)
display_pid=""
running=""
cleanup() {
  [[ -n "$running" ]] && kill "$running" 2>/dev/null || true
  [[ -n "$display_pid" ]] && kill "$display_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset LANGUAGE LC_ALL LC_MESSAGES QT_QPA_PLATFORM

# The caption of the program started from a copy in its own folder (its own settings file).
caption_with() {
  local locale=$1 settings=$2 folder="$work/$RANDOM"
  mkdir -p "$folder"
  cp "$program" "$folder/tarnwick"
  [[ -n "$settings" ]] && printf '%b' "$settings" >"$folder/tarnwick.ini"
  LANG=$locale XDG_RUNTIME_DIR="$work" "$folder/tarnwick" >/dev/null 2>&1 &
  running=$!
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name 'Tarnwick v' 2>/dev/null | head -n1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "no window with LANG=$locale"
  xdotool getwindowname "$window"
  kill "$running"
  wait "$running" 2>/dev/null || true
  running=""
}

english=$(caption_with en_US.UTF-8 "")
[[ "$english" == *"This program uses hamlog50.dll"* ]] || fail "not English with LANG=en_US.UTF-8: $english"
japanese=$(caption_with ja_JP.UTF-8 "")
[[ "$japanese" == *"本ソフトは hamlog50.dll を使用しています"* ]] || fail "not Japanese with LANG=ja_JP.UTF-8: $japanese"
chosen=$(caption_with en_US.UTF-8 '[Window]\r\nLanguage=ja\r\n')
[[ "$chosen" == *"本ソフトは"* ]] || fail "Language=ja did not win over an English desktop: $chosen"
echo ok
