#!/usr/bin/env bash
# wine-session.sh COMMAND ARGS...: runs COMMAND in a private, quiet Wine environment under
# its own X server, for example `wine-session.sh ctest --test-dir build/win64`.
# Each session starts from a fresh Wine prefix in build/wine and waits for every Wine
# process to end before the X server goes. Sessions of one tree run one at a time.
# The exit code is COMMAND's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"

if [ "${1:-}" = --inside-x-server ]; then
  shift
  "$wine_loader" wineboot -i >"$wine_dir/wineboot.log" 2>&1
  "$wine_server" -w
  status=0
  "$@" || status=$?
  # Wine processes outliving COMMAND would take the X server down with them.
  "$wine_server" -w
  exit "$status"
fi

if [ $# -eq 0 ]; then
  echo "usage: scripts/wine-session.sh COMMAND ARGS..." >&2
  exit 2
fi

mkdir -p "$wine_dir"
exec 9>"$wine_dir/session.lock"
if ! flock -w 900 9; then
  echo "wine-session: another session of this tree still runs after 900 s" >&2
  exit 1
fi
# A fresh prefix and home for every session; a server left over from an interrupted
# session of this prefix goes first.
if [ -d "$WINEPREFIX" ]; then "$wine_server" -k 2>/dev/null || true; fi
rm -rf "$WINEPREFIX" "$HOME"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$0" --inside-x-server "$@"
