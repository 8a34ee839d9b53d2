#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs to build, run and test. Idempotent: asks apt only
# for what is missing, and refreshes the package lists only when something is.
#   tools/install-deps.sh          build and run
#   tools/install-deps.sh --test   also the local peers the tests talk to
#   tools/install-deps.sh --fuzz   also clang with its libFuzzer runtime (./fuzz.sh)
#   tools/install-deps.sh --windows-tests | --windows-release   only what the Windows scripts need
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  qt6-l10n-tools qt6-translations-l10n
  libcurl4-openssl-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(python3-aiosmtpd socat xvfb xauth xdotool telnet libhamlib-utils dbus-daemon)
fi
if [[ "${1:-}" == "--fuzz" ]]; then
  # libFuzzer and the sanitizer runtimes of Debian's clang come in libclang-rt-dev.
  packages+=(clang libclang-rt-dev)
fi
# The Windows half: the MinGW-w64 cross compilers and Wine (tools/windows-tests.sh), and for the
# release also the source packages' tools and Wine's headers (tools/windows-release.sh).
if [[ "${1:-}" == "--windows-tests" ]]; then
  packages=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 xvfb xauth libgtest-dev cmake ninja-build socat)
  # The program's own check (tools/windows-program-check.sh): its mouse, keys, screenshot and zip.
  packages+=(xdotool imagemagick unzip python3)
fi
if [[ "${1:-}" == "--windows-release" ]]; then
  packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix cmake ninja-build perl python3 dpkg-dev
            qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libwine-dev zip libgtest-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
