#!/usr/bin/env bash
# Plays the Linux client's journey (linux_client_test.py) in a private X display of its own,
# with a compositor and a session bus.
# usage: linux_client.sh RELEASE_BUILD WORK_FOLDER ARTIFACTS_FOLDER [unittest arguments...]
# Both folders are emptied first; the screenshots land in ARTIFACTS_FOLDER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
release=$(cd "$1" && pwd) work=$2 artifacts=$3
shift 3
rm -rf "$work" "$artifacts"
mkdir -p "$work" "$artifacts"
work=$(cd "$work" && pwd) artifacts=$(cd "$artifacts" && pwd)
exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" dbus-run-session -- \
  /usr/bin/python3 "$here/linux_client_test.py" --client "$release/src/gtk/gameclient" \
  --cgpack "$release/src/tools/cgpack" --sample "$root/sample/config" --work "$work" --artifacts "$artifacts" "$@"
