#!/usr/bin/env bash
# Sets up, builds and starts 音韵星. Arguments are passed to the program.
# Only the program and its skins are built; scripts/test.sh builds the rest.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/build.sh" yinyunxing yinyunxing_skins
build=${YYX_BUILD_DIR:-$top/build}
program="$build/src/app/yinyunxing"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual X display (Xvfb)." >&2
  exec xvfb-run -a -s "-screen 0 1600x900x24" "$program" "$@"
fi
exec "$program" "$@"
