#!/usr/bin/env bash
# Retakes the README's screenshots (docs/*.png) under a virtual X display at 1280 x 800,
# with the default skin and a fresh option.ini, and one of the main window per skin.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/build.sh" yyx-take-screenshots yinyunxing_skins
build=${YYX_BUILD_DIR:-$top/build}
xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tools/screenshots/yyx-take-screenshots" "$build/src/app/skins" "$top/docs"
