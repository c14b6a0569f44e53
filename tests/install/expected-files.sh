#!/usr/bin/env bash
# Prints the files an installation holds under its prefix, sorted: the two programs,
# the shipped skins, the desktop entry with its icons, the metadata, the manual pages,
# the bash completion, the fontconfig file of the Chinese Windows fonts and the package's
# documents. The one thing installed outside the prefix /usr, the link that puts the
# fontconfig file in force, is listed by expected-system-files.sh.
# Usage: expected-files.sh <source folder> <application id>
set -euo pipefail
source_dir=$1
id=$2
{
  echo bin/yinyunxing
  echo bin/yinyunxing-convert
  for skin in "$source_dir"/skins/*.skn; do
    echo "share/yinyunxing/skins/${skin##*/}"
  done
  echo "share/applications/$id.desktop"
  for size in 48 64 128 256; do
    echo "share/icons/hicolor/${size}x$size/apps/$id.png"
  done
  echo "share/icons/hicolor/scalable/apps/$id.svg"
  echo "share/metainfo/$id.metainfo.xml"
  echo share/man/man1/yinyunxing.1.gz
  echo share/man/man1/yinyunxing-convert.1.gz
  echo share/bash-completion/completions/yinyunxing-convert
  echo share/fontconfig/conf.avail/64-yinyunxing-chinese-windows-fonts.conf
  echo share/doc/yinyunxing/copyright
  echo share/doc/yinyunxing/changelog.gz
} | LC_ALL=C sort
