#!/usr/bin/env bash
# Redraws the pictures in data/pictures and the desktop icons in data/icons with
# tools/artwork (built with the project).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
cmake --build "$build" --target yyx-draw-artwork
QT_QPA_PLATFORM=offscreen "$build/tools/artwork/yyx-draw-artwork" "$top/data/pictures" "$top/data/icons"
