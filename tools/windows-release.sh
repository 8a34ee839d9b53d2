#!/usr/bin/env bash
# Tarnwick for Windows, made here from Debian's packages and sources only:
#   tools/windows-release.sh [--cache DIR] [--deps-only]
# 1. Once, into the cache folder (kept between runs; default ../.tarnwick-windows-cache beside the
#    work tree, or TARNWICK_WINDOWS_CACHE, or --cache DIR): Qt's qtbase and libcurl cross-built for
#    Windows x86-64 from Debian's source packages. About 75 CPU-minutes the first time.
# 2. Tarnwick for Windows x86-64 and its 32-bit logbook helper.
# 3. dist/tarnwick-<version>-windows-x64.zip.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cache="${TARNWICK_WINDOWS_CACHE:-$(dirname "$repo")/.tarnwick-windows-cache}"
deps_only=false
while (($#)); do
  case "$1" in
    --cache) cache="$2"; shift 2 ;;
    --deps-only) deps_only=true; shift ;;
    *) echo "usage: $0 [--cache DIR] [--deps-only]" >&2; exit 2 ;;
  esac
done
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
jobs="$(nproc)"

# Debian packages: the MinGW compilers, the host Qt tools, the source packages' tools.
"$repo/tools/install-deps.sh" --windows-release
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# `apt-get source` needs a deb-src entry: the same mirror and suites the machine already uses.
ensure_sources() {
  if apt-get source --print-uris qt6-base >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/tarnwick-deb-src.sources
  echo "Adding deb-src entries ($list) for the mirrors in use" >&2
  for file in /etc/apt/sources.list.d/debian.sources; do
    [[ -f "$file" ]] && sed -n 's/^Types: deb$/Types: deb-src/; /^\(Types\|URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' "$file"
  done | "${sudo_cmd[@]}" tee "$list" >/dev/null
  if [[ ! -s "$list" && -f /etc/apt/sources.list ]]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tarnwick-deb-src.list >/dev/null
    "${sudo_cmd[@]}" rm -f "$list"
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

# The unpacked source of a Debian source package, in the cache: its folder's path on stdout.
unpacked_source() {  # package
  local package=$1 folder="$cache/src/$1"
  if [[ ! -f "$folder/.unpacked" ]]; then
    ensure_sources
    rm -rf "$folder" && mkdir -p "$folder"
    (cd "$folder" && apt-get source -qq "$package" >&2)
    touch "$folder/.unpacked"
  fi
  find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}

toolchain="$repo/cmake/toolchain-mingw-x86_64.cmake"
qt_prefix="$cache/qt6-x86_64"
curl_prefix="$cache/curl-x86_64"

# The same two builds, made by this recipe, may come prebuilt beside the work tree (shared/windows,
# or TARNWICK_WINDOWS_PREBUILT): unpacked into the cache in place of an hour of compiling.
prebuilt="${TARNWICK_WINDOWS_PREBUILT:-$(dirname "$repo")/shared/windows}"
unpack_prebuilt() {
  local archive="$prebuilt/$1.tar.xz" prefix=$2
  [[ -f "$archive" ]] || return 1
  echo "Unpacking $archive into $prefix"
  rm -rf "$prefix" "$cache/$1"
  tar xJf "$archive" -C "$cache"
  mv "$cache/$1" "$prefix"
  touch "$prefix/.built"
}

build_qtbase() {
  [[ -f "$qt_prefix/.built" ]] && return
  unpack_prebuilt qt6.4.2-qtbase-x86_64-w64-mingw32 "$qt_prefix" && return
  local source
  source="$(unpacked_source qt6-base)"
  # Debian's tarball leaves out Wintab; the Windows platform plugin needs its two headers, which
  # Wine's development package carries.
  # Wine's wintab.h leans on two macros of Wine's own headers, which MinGW's do not have.
  mkdir -p "$source/src/3rdparty/wintab"
  cp /usr/include/wine/wine/windows/pktdef.h "$source/src/3rdparty/wintab/pktdef.h"
  {
    echo '#ifndef DECL_WINELIB_TYPE_AW'
    echo '# ifdef UNICODE'
    echo '#  define DECL_WINELIB_TYPE_AW(type) typedef type##W type;'
    echo '# else'
    echo '#  define DECL_WINELIB_TYPE_AW(type) typedef type##A type;'
    echo '# endif'
    echo '#endif'
    echo '#ifndef API'
    echo '# define API WINAPI'
    echo '#endif'
    cat /usr/include/wine/wine/windows/wintab.h
  } >"$source/src/3rdparty/wintab/wintab.h"
  # A build that was stopped goes on where it stood.
  local build="$cache/build/qtbase"
  echo "Building Qt (qtbase) for Windows x86-64 into $qt_prefix: about 75 CPU-minutes"
  [[ -f "$build/build.ninja" ]] || (rm -rf "$build" && mkdir -p "$build" && cd "$build" && "$source/configure" -prefix "$qt_prefix" -release -xplatform win32-g++ -qt-host-path /usr \
     -no-opengl -no-dbus -no-icu -no-openssl -no-feature-sql -no-feature-testlib -no-feature-printsupport \
     -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -nomake examples -nomake tests \
     -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  cmake --build "$build" --parallel "$jobs"
  cmake --install "$build"
  touch "$qt_prefix/.built"
}

build_curl() {
  [[ -f "$curl_prefix/.built" ]] && return
  unpack_prebuilt curl-7.88.1-x86_64-w64-mingw32-schannel "$curl_prefix" && return
  local source
  source="$(unpacked_source curl)"
  local build="$cache/build/curl"
  rm -rf "$build"
  echo "Building libcurl for Windows x86-64 (Windows' own TLS) into $curl_prefix"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$curl_prefix" -DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
    -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF \
    -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF -DENABLE_LDAP=OFF \
    -DCURL_DISABLE_LDAP=ON -DCURL_USE_GSSAPI=OFF >/dev/null
  cmake --build "$build" --parallel "$jobs"
  cmake --install "$build" >/dev/null
  touch "$curl_prefix/.built"
}

build_qtbase
build_curl
if $deps_only; then
  echo "Qt and libcurl for Windows are in $cache"
  exit 0
fi

# ---- The program (x86-64, with the Qt and libcurl above) and the logbook helper (i686) ----------
program_build="$repo/build-windows-release"
cmake -S "$repo" -B "$program_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$qt_prefix;$curl_prefix" -DCMAKE_FIND_ROOT_PATH="/usr/x86_64-w64-mingw32;$qt_prefix;$curl_prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF >/dev/null
cmake --build "$program_build" --parallel "$jobs" --target tarnwick tarnwick-logbook
# The helper that loads HAMLOG's 32-bit library is 32-bit itself: built with the core and the
# platform layer alone (the Windows test project builds exactly those), linked statically.
helper_build="$repo/build-windows-helper-i686"
cmake -S "$repo/tests/windows" -B "$helper_build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw-i686.cmake" >/dev/null
cmake --build "$helper_build" --parallel "$jobs" --target tarnwick-logbook

# ---- The zip: the program, the helper, and the DLLs and plugins the program loads ---------------
version="$(sed -n 's/^project(Tarnwick VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")"
name="tarnwick-$version-windows-x64"
stage="$repo/dist/$name"
rm -rf "$stage" "$repo/dist/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$program_build/tarnwick.exe" "$stage/"
cp "$helper_build/tarnwick-logbook.exe" "$stage/"
cp "$program_build/chimes.wav" "$stage/"
# The platform plugin every Qt window needs, and the style that gives Windows its own look.
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
[[ -f "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" ]] && cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Each DLL an executable or plugin imports, found in Qt's, libcurl's or MinGW's folders and copied
# once, and its own imports in turn; the system's own DLLs are not in these folders and stay out.
dll_folders=("$qt_prefix/bin" "$curl_prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
pending=("$stage/tarnwick.exe" "$stage/platforms/qwindows.dll")
[[ -f "$stage/styles/qwindowsvistastyle.dll" ]] && pending+=("$stage/styles/qwindowsvistastyle.dll")
while ((${#pending[@]})); do
  file="${pending[0]}"
  pending=("${pending[@]:1}")
  while read -r dll; do
    [[ -f "$stage/$dll" ]] && continue
    for folder in "${dll_folders[@]}"; do
      if [[ -f "$folder/$dll" ]]; then
        cp "$folder/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
[[ -f "$stage/styles/qwindowsvistastyle.dll" ]] || rmdir "$stage/styles"
# Symbols are for debugging here, not for the user's download.
find "$stage" -name '*.dll' -o -name 'tarnwick.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded
i686-w64-mingw32-strip --strip-unneeded "$stage/tarnwick-logbook.exe"
# For Notepad: CR LF line ends and a byte-order mark before the UTF-8.
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$repo/tools/windows-readme.txt"; } >"$stage/README.txt"
(cd "$repo/dist" && zip -qr9 "$name.zip" "$name")
echo "Made dist/$name.zip ($(du -h "$repo/dist/$name.zip" | cut -f1))"
