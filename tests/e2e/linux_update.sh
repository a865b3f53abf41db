#!/usr/bin/env bash
# Plays the Linux client's self-update (linux_update_test.py) in a private X display of its
# own with a session bus. Needs root for the read-only bind mount of one test.
# usage: linux_update.sh RELEASE_BUILD WORK_FOLDER [unittest arguments...]
# The work folder is emptied first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
release=$(cd "$1" && pwd) work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" dbus-run-session -- \
  /usr/bin/python3 "$here/linux_update_test.py" --client "$release/src/gtk/gameclient" \
  --cgpack "$release/src/tools/cgpack" --sample "$root/sample/config" --work "$work" "$@"
