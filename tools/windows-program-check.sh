#!/usr/bin/env bash
# The Windows program checked as a user meets it: the zip of tools/windows-release.sh unpacked,
# tarnwick.exe started under 64-bit Wine in a virtual display with its settings file beside it,
# and checked from outside only — over telnet, through the files it writes, through a stand-in
# for the logging program's window, and with the mouse and keyboard of the display.
#   tools/windows-program-check.sh [--cache DIR]      (also run by ./test.sh windows)
# It needs Qt for Windows in the cache of tools/windows-release.sh: unpacked there from the
# prebuilt archives beside the work tree (shared/windows) where they are, never built here (about
# 40 minutes on two cores); without either the check says so and is skipped.
# Left behind for a person to look at: build-windows-release/program-check/ (the screenshot
# window.png, the program folder with its settings file, the records of the stand-in).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
cache="${TARNWICK_WINDOWS_CACHE:-$(dirname "$repo")/.tarnwick-windows-cache}"
[[ "${1:-}" == "--cache" ]] && cache="$2"
prebuilt="${TARNWICK_WINDOWS_PREBUILT:-$(dirname "$repo")/shared/windows}"
if [[ ! -f "$cache/qt6-x86_64/lib/cmake/Qt6/Qt6Config.cmake" && -f "$prebuilt/qt6.4.2-qtbase-x86_64-w64-mingw32.tar.xz" ]]; then
  tools/windows-release.sh --cache "$cache" --deps-only
fi
if [[ ! -f "$cache/qt6-x86_64/lib/cmake/Qt6/Qt6Config.cmake" ]]; then
  echo "Skipped the check of the Windows program: there is no Qt for Windows in $cache."
  echo "  (tools/windows-release.sh builds it once, about 40 minutes on two cores; then run this again.)"
  exit 0
fi

# The zip as a user downloads it, and the x86-64 test build of the stand-ins.
tools/windows-release.sh --cache "$cache"
tests_build="$repo/build-windows-x86_64"
cmake -S tests/windows -B "$tests_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$tests_build" --target logbook_window_stand_in test_hamlog_library
zip_file="$(ls -t "$repo"/dist/tarnwick-*-windows-x64.zip | head -n1)"

check="$repo/build-windows-release/program-check"
rm -rf "$check"
mkdir -p "$check"
unzip -q "$zip_file" -d "$check"
program="$(echo "$check"/tarnwick-*-windows-x64)"
# This machine runs no 32-bit code: the shipped 32-bit helper is replaced by the x86-64 one,
# with the x86-64 build of the library stand-in.
cp "$repo/build-windows-release/tarnwick-logbook.exe" "$program/"
logbook="$check/hamlog"
mkdir -p "$logbook"
cp "$tests_build/hamlog/current/hamlog50.dll" "$tests_build/logbook_window_stand_in.exe" "$logbook/"
: >"$logbook/hamlog.mst"
# JA8RBC is in the log: the first-QSO check must let it pass; the page's other calls are new.
printf 'JA8RBC\t0101\t7.02500\tCW\r\n' >"$logbook/hamlog.hdb"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

export WINEDEBUG=-all WINEPREFIX="$repo/build-windows-release/wineprefix"
wine=/usr/lib/wine/wine64
pids=()
display_pid=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  [[ -n "$display_pid" ]] && kill "$display_pid" 2>/dev/null || true
}
trap cleanup EXIT

# One virtual display for the whole check.
exec 5>"$check/display"
Xvfb -displayfd 5 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do [[ -s "$check/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$check/display")"
[[ -f "$WINEPREFIX/system.reg" ]] || "$wine" wineboot -i >/dev/null 2>&1 || true

# The spot page, served exactly as it stands, on a port the system chooses.
python3 demo/demo_server.py --port 0 --static --quiet >"$check/page-server" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$check/page-server" ]] && break; sleep 0.1; done
site="$(head -n1 "$check/page-server")"
[[ "$site" == http://127.0.0.1:* ]] || { echo "The spot page server did not start: $site" >&2; exit 1; }

# The settings beside the program, in Shift_JIS: URL1 is the page; list 1 has no words and asks the
# logbook, so every spot it logs was claimed by the first-QSO check; list 3's word is Japanese.
telnet_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
iconv -f UTF-8 -t CP932 >"$program/tarnwick.ini" <<EOF
[Window]
Left=10
Top=10
[Inet]
TimeSel=0
ChkURL1=1
Url1=${site}cw7.html
[Mail]
On=0
[List3]
List=沖縄県
[First_1]
Use=1
HAMLOG1=$(windows_path "$logbook")\\
EOF
export TARNWICK_TEST_HAMLOG_TRACE="$(windows_path "$check/library-calls.txt")"

"$wine" "$logbook/logbook_window_stand_in.exe" "$(windows_path "$check/copy-data.txt")" 300 >/dev/null 2>&1 &
pids+=($!)
"$wine" "$program/tarnwick.exe" "/telnet=$telnet_port" "/pass=check" >"$check/program-output" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# Telnet: log in, check URL1 now, and wait for the log to show the page's new stations.
python3 - "$telnet_port" >"$check/telnet.txt" <<'EOF'
import socket, sys, time
port = int(sys.argv[1])
deadline = time.time() + 90
while True:
    try:
        client = socket.create_connection(("127.0.0.1", port), timeout=5)
        break
    except OSError:
        if time.time() > deadline:
            sys.exit("no telnet server on port %d" % port)
        time.sleep(0.5)

def read_until(text, seconds):
    received = b""
    end = time.time() + seconds
    while text not in received and time.time() < end:
        client.settimeout(max(0.1, end - time.time()))
        try:
            piece = client.recv(65536)
        except socket.timeout:
            break
        if not piece:
            break
        received += piece
    return received

def ask(command, seconds=5):
    client.sendall(command.encode("cp932") + b"\r\n")
    time.sleep(0.3)
    return read_until(b"\x00never", seconds).decode("cp932", "replace")

read_until(b"QRZ?", 30)
client.sendall(b"check\r\n")
print(read_until(b"\x00never", 2).decode("cp932", "replace"))
print(ask("T U1"))
end = time.time() + 60
log = ""
while time.time() < end and "JA6HQE" not in log:
    log = ask("D LOG", 2)
print(log)
if "JA6HQE" not in log:
    sys.exit("D LOG did not show the page's spots")
if "JA8RBC" in log:
    sys.exit("D LOG shows JA8RBC, a station already in the logbook")
print(ask("Z SAVE"))
client.close()
EOF
echo "Telnet: logged in, T U1 and D LOG found the page's new stations (JA8RBC, worked, left out); Z SAVE"

# The first-QSO check went through the helper process to the library.
pgrep -f 'tarnwick-logbook.exe' >/dev/null || { echo "No logbook helper process is running" >&2; exit 1; }
[[ -s "$check/library-calls.txt" ]] || { echo "The logbook library was never called" >&2; exit 1; }
echo "First-QSO check: answered by the helper process through the library ($(wc -l <"$check/library-calls.txt") calls)"

# The settings file was written again beside the program, in Shift_JIS.
python3 - "$program/tarnwick.ini" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
if "沖縄県".encode("cp932") not in data:
    sys.exit("the saved settings file lacks the list's word in Shift_JIS")
if b"[Cluster1]" not in data:
    sys.exit("the settings file was not written by the program")
data.decode("cp932")
EOF
echo "Settings: tarnwick.ini written beside the program, in Shift_JIS"

# The window, seen: a screenshot for a person to look at.
window="$(xdotool search --sync --onlyvisible --name 'Tarnwick v' 2>/dev/null | head -n1 || true)"
[[ -n "$window" ]] || window="$(xdotool search --onlyvisible --class 'tarnwick' | head -n1)"
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$check/window.png"
echo "Screenshot: $check/window.png"

# A double-click on the first log line types the spot into the logging program's window.
xdotool mousemove $((X + 120)) $((Y + 36)) click --repeat 2 --delay 80 1
for _ in $(seq 100); do [[ -s "$check/copy-data.txt" ]] && break; sleep 0.1; done
sleep 1
python3 - "$check/copy-data.txt" <<'EOF'
import sys
lines = [l.split("\t") for l in open(sys.argv[1]).read().split("\n") if l]
fields = {int(code, 16): bytes.fromhex(text) for code, length, text in lines}
print("copy-data received:", {hex(k): v.decode("cp932") for k, v in fields.items()})
if not any(v.startswith((b"JA", b"JR", b"8J")) for v in fields.values()):
    sys.exit("no call sign reached the logging program's window")
EOF
echo "Transfer: the double-click sent the spot's fields to the logging program's window"

# Closing the window ends the program (and its helper).
# No window manager runs here: a click on the window's own free space gives it the keyboard.
xdotool mousemove $((X + 500)) $((Y + 4)) click 1
sleep 0.5
xdotool key alt+F4
for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then echo "Closing the window did not end the program" >&2; exit 1; fi
status=0
wait "$program_pid" || status=$?
[[ $status -eq 0 ]] || { echo "The program ended with status $status" >&2; exit 1; }
for _ in $(seq 50); do pgrep -f 'tarnwick-logbook.exe' >/dev/null || break; sleep 0.1; done
if pgrep -f 'tarnwick-logbook.exe' >/dev/null; then echo "The logbook helper outlived the program" >&2; exit 1; fi
echo "Closed: the program and its helper ended"
echo "The Windows program passed its check under Wine."
