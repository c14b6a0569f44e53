#!/usr/bin/env bash
# The htm and doc entries of 输出 through the program's window on real text (the Chinese
# manual pages of Debian's manpages-zh, as bench/conversion-bench.sh makes them):
#   bash bench/export-page-bench.sh          (after a build in build/)
# Prints wall and CPU times of 1 MiB to the web page through the window and in the core,
# how soon 停止 ends a long export, and 100,000 characters to the .docx through the window
# and in the core. Runs under Xvfb when xvfb-run is there, else offscreen. Asserts nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
source "$top/bench/corpus.sh"

if command -v xvfb-run > /dev/null; then
  /usr/bin/time -f "whole run: %e s wall, %U s user, %S s system" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/export-page-bench" "$corpus"
else
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f "whole run: %e s wall, %U s user, %S s system" \
    "$build/bench/export-page-bench" "$corpus"
fi
