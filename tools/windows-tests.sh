#!/usr/bin/env bash
# The Windows half, checked: the core and the Win32 platform side cross-built with MinGW-w64, and
# their test program run under Wine (in a virtual X display, since the tests create windows).
#   tools/windows-tests.sh      (or ./test.sh windows)
# Builds build-windows-i686/ (32-bit, the program's first home: compiled, and run under Wine where
# this machine runs 32-bit programs) and build-windows-x86_64/ (run under 64-bit Wine everywhere).
# Then the program itself from its zip (tools/windows-program-check.sh), when Qt for Windows is built.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --windows-tests
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# 32-bit Wine needs the i386 architecture, and a kernel that runs 32-bit programs.
runs32=false
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends wine32:i386 || true
fi
if [[ -x /usr/lib/wine/wine ]] && /usr/lib/wine/wine --version >/dev/null 2>&1; then runs32=true; fi

export WINEDEBUG=-all
run_tests() {  # wine loader, build folder
  local loader=$1 folder=$2
  export WINEPREFIX="$PWD/$folder/wineprefix"
  # A port 10 for the check of the long device name ("\\.\COM10"): Wine reaches COM ports through
  # links in its prefix.
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    xvfb-run -a "$loader" wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver64 -w 2>/dev/null || true
  fi
  ln -sfn /dev/null "$WINEPREFIX/dosdevices/com10"
  export TARNWICK_TEST_COM10=1
  # COM11 and COM12: the two ends of a pseudo-terminal pair, for the check of the rig's port.
  local pair="$PWD/$folder/com-pair"
  mkdir -p "$pair" && rm -f "$pair/a" "$pair/b"
  socat "pty,raw,echo=0,link=$pair/a" "pty,raw,echo=0,link=$pair/b" >/dev/null 2>&1 &
  socat_pid=$!
  trap 'kill "$socat_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [[ -e "$pair/a" && -e "$pair/b" ]] && break; sleep 0.1; done
  ln -sfn "$(readlink -f "$pair/a")" "$WINEPREFIX/dosdevices/com11"
  ln -sfn "$(readlink -f "$pair/b")" "$WINEPREFIX/dosdevices/com12"
  export TARNWICK_TEST_COM_PAIR=1
  echo "Running $folder/tarnwick_windows_tests.exe under $(basename "$loader")"
  xvfb-run -a "$loader" "$folder/tarnwick_windows_tests.exe" --gtest_brief=1 2>&1 | grep -v '^wine: '
  return "${PIPESTATUS[0]}"
}

for arch in i686 x86_64; do
  folder="build-windows-$arch"
  cmake -S tests/windows -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-$arch.cmake" >/dev/null
  cmake --build "$folder"
done
run_tests /usr/lib/wine/wine64 build-windows-x86_64
if $runs32; then
  run_tests /usr/lib/wine/wine build-windows-i686
else
  echo "This machine does not run 32-bit programs: the 32-bit test program was built, not run."
fi
# The program itself, from its zip, when Qt for Windows has been built (it says so when not).
tools/windows-program-check.sh
