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
  wine64 xvfb xauth x11-apps xdotool xcompmgr dbus dpkg-dev fonts-wqy-microhei
  libgtk-3-dev libwebkit2gtk-4.1-dev libkeybinder-3.0-dev libayatana-appindicator3-dev
  libcurl4-openssl-dev libssl-dev openssl osslsigncode python3-pil
)

# Source-package entries mirroring the machine's own binary-package sources, so the
# project never names a package host: each "Types: deb" stanza of the deb822 files
# and each "deb" line of the classic list becomes a "deb-src" one.
write_source_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
  done
  if [ -f /etc/apt/sources.list ]; then
    awk '$1 == "deb" { $1 = "deb-src"; print }' /etc/apt/sources.list >/etc/apt/sources.list.d/project-deb-src.list
  fi
}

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
    write_source_entries >"$list"
    apt-get update -qq
  fi
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -qq --download-only minizip 2>/dev/null && dpkg-source -x ./*.dsc out >/dev/null)
  mkdir -p "$src"
  cp "$tmp"/out/{unzip,zip,ioapi}.[ch] "$tmp"/out/crypt.h "$src"/
  rm -rf "$tmp"
fi
echo "setup: ready"
