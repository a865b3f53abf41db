#!/usr/bin/env bash
# wine-session.sh COMMAND ARGS...: runs COMMAND in a private, quiet Wine environment under
# its own X server, for example `wine-session.sh ctest --test-dir build/win64`.
# Each session starts from a fresh Wine prefix in build/wine and waits for every Wine
# process to end before the X server goes. Sessions of one tree run one at a time.
# The exit code is COMMAND's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
log="$wine_dir/wine.log"

if [ "${1:-}" = --inside-x-server ]; then
  shift
  "$wine_loader" wineboot -i >"$log" 2>&1
  # There is no window manager on this X server. Windows Wine leaves unmanaged close at
  # once; a managed one waits about two seconds for a manager to withdraw it.
  "$wine_loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1
  # Wine's own interface fonts have no Chinese glyphs: link the CJK font of scripts/setup.sh
  # (found through fontconfig) behind them, so that windows and screenshots show the texts.
  for face in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft Sans Serif' 'Segoe UI'; do
    "$wine_loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >>"$log" 2>&1
  done
  "$wine_server" -w

  # One Wine server with its service processes and the desktop process runs for the whole
  # session, started here with their output going to the log. Started by COMMAND's first
  # Wine program instead, they would hold that program's output open until the server
  # ends, seconds after the program, and CTest waits for the end of a test's output.
  # The anchor keeps the server up: a shell that waits for the end of its input, which is
  # the write end held as fd 8 here (and closed for everything else started).
  rm -f "$wine_dir/anchor"
  mkfifo "$wine_dir/anchor"
  "$wine_loader" cmd.exe /c "set /p line=" <"$wine_dir/anchor" >>"$log" 2>&1 &
  exec 8>"$wine_dir/anchor"
  # The first call that needs the desktop window starts the desktop process.
  "$wine_loader" rundll32.exe user32.dll,GetDesktopWindow >>"$log" 2>&1 8>&-

  status=0
  "$@" 8>&- || status=$?

  # Wine processes outliving COMMAND would take the X server down with them: end the
  # anchor and wait for the rest, but not forever.
  exec 8>&-
  if ! timeout 120 "$wine_server" -w; then
    echo "wine-session: Wine programs still running 120 s after the command; ending them" >&2
    "$wine_server" -k || true
    [ "$status" -ne 0 ] || status=1
  fi
  exit "$status"
fi

if [ $# -eq 0 ]; then
  echo "usage: scripts/wine-session.sh COMMAND ARGS..." >&2
  exit 2
fi
# Inside a session already: its environment serves.
if [ -n "${CG_WINE_SESSION:-}" ]; then exec "$@"; fi
export CG_WINE_SESSION=1

mkdir -p "$wine_dir"
exec 9>"$wine_dir/session.lock"
if ! flock -w 900 9; then
  echo "wine-session: another session of this tree still runs after 900 s" >&2
  exit 1
fi
# A fresh prefix and home for every session; a server left over from an interrupted
# session of this prefix goes first.
if [ -d "$WINEPREFIX" ]; then "$wine_server" -k 2>/dev/null || true; fi
rm -rf "$WINEPREFIX" "$HOME" "$wine_dir/anchor"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$0" --inside-x-server "$@"
