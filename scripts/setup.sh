#!/usr/bin/env bash
# Installs everything the builds and tests need. Safe to run again: it only
# installs what is missing and fetches the minizip sources once.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config python3
  zlib1g-dev libminizip-dev libsimpleini-dev googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  wine64 xvfb xauth x11-apps dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# minizip has no Windows package: build its reader from Debian's source package.
src="$here/third_party/minizip-src"
if [ ! -f "$src/unzip.c" ]; then
  list=/etc/apt/sources.list.d/project-deb-src.sources
  if [ ! -f "$list" ]; then
    cat >"$list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update -qq
  fi
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -qq --download-only minizip 2>/dev/null && dpkg-source -x ./*.dsc out >/dev/null)
  mkdir -p "$src"
  cp "$tmp"/out/{unzip,zip,ioapi}.[ch] "$tmp"/out/crypt.h "$src"/
  rm -rf "$tmp"
fi
echo "setup: ready"
