#!/usr/bin/env bash
# wine-run.sh PROGRAM ARGS...: runs one Windows program of the x86_64 build under 64-bit
# Wine, in the private environment of scripts/wine-session.sh; the exit code is the
# program's. CTest uses it as the cross-compiling emulator. Outside a session it works
# too (Wine makes the prefix on first use), but there is no X display then.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
exec "$wine_loader" "$@"
