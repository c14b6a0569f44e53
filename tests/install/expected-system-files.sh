#!/usr/bin/env bash
# Prints what an installation into /usr puts outside it, sorted, one "path -> target" a
# line: the link that puts the fontconfig file of the Chinese Windows fonts in force.
# Usage: expected-system-files.sh
set -euo pipefail
name=64-yinyunxing-chinese-windows-fonts.conf
echo "etc/fonts/conf.d/$name -> /usr/share/fontconfig/conf.avail/$name"
