#!/usr/bin/env bash
# Installs everything the builds and tests need. Safe to run again: it only
# installs what is missing and fetches the minizip sources once. Installing needs root:
# run it as root, or as a user who may use sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build g++ clang libclang-rt-dev pkg-config python3
  zlib1g-dev libminizip-dev libsimpleini-dev googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  wine64 xvfb xauth x11-apps xdotool xcompmgr dbus dpkg-dev fonts-wqy-microhei
  libgtk-3-dev libwebkit2gtk-4.1-dev libkeybinder-3.0-dev libayatana-appindicator3-dev
  libcurl4-openssl-dev libssl-dev openssl osslsigncode python3-pil
)

tmp=""
cleanup() { [ -z "$tmp" ] || rm -rf "$tmp"; }
trap cleanup EXIT

# Runs a command as root: directly when we are root, else through sudo when there is one.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup: installing needs root, and sudo is not installed. Run this once as root" >&2
    echo "setup: (for example: su -c '$here/dev setup'), or install sudo and allow your user to use it." >&2
    exit 1
  fi
}

# Source-package entries mirroring the machine's own binary-package sources, so the
# project never names a package host: each "Types: deb" stanza of the deb822 files
# and each "deb" line of the classic list becomes a "deb-src" one.
deb822_source_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
  done
}

classic_source_entries() {
  [ ! -f /etc/apt/sources.list ] || awk '$1 == "deb" { $1 = "deb-src"; print }' /etc/apt/sources.list
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# minizip has no Windows package: build its reader from Debian's source package.
src="$here/third_party/minizip-src"
if [ ! -f "$src/unzip.c" ]; then
  tmp=$(mktemp -d)
  list=/etc/apt/sources.list.d/project-deb-src.sources
  if [ ! -f "$list" ]; then
    deb822_source_entries >"$tmp/deb822"
    classic_source_entries >"$tmp/classic"
    as_root cp "$tmp/deb822" "$list"
    [ ! -s "$tmp/classic" ] || as_root cp "$tmp/classic" /etc/apt/sources.list.d/project-deb-src.list
    as_root apt-get update -qq
  fi
  if ! (cd "$tmp" && apt-get source -qq --download-only minizip >"$tmp/source.log" 2>&1); then
    cat "$tmp/source.log" >&2
    echo "setup: could not fetch the minizip source package (the messages above say why)" >&2
    exit 1
  fi
  (cd "$tmp" && dpkg-source -x ./*.dsc out >/dev/null)
  mkdir -p "$src"
  cp "$tmp"/out/{unzip,zip,ioapi}.[ch] "$tmp"/out/crypt.h "$src"/
fi
echo "setup: ready"
