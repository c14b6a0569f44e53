#!/usr/bin/env bash
# The installed desktop entry, AppStream metadata and icons, checked by the desktop's own
# validators and for the icon sizes the folders promise.
# Usage: validate-metadata.sh <staging folder> <application id>
set -euo pipefail
staging=$1
id=$2
share=$staging/usr/share
status=0

run() {
  echo "\$ $*"
  if "$@"; then echo "PASS"; else echo "FAIL"; status=1; fi
}

run desktop-file-validate "$share/applications/$id.desktop"
run appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml"
# The metadata, the desktop entry and the icon together, as a software centre reads them.
run appstreamcli validate-tree --no-net "$staging"

for size in 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/$id.png
  # Width and height stand at bytes 16 to 23 of a PNG file.
  actual=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  if [ "$actual" = "${size}x$size" ]; then
    echo "PASS: ${png#"$staging"} is $actual"
  else
    echo "FAIL: ${png#"$staging"} is $actual"
    status=1
  fi
done
if grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg"; then
  echo "PASS: the scalable icon is an SVG picture"
else
  echo "FAIL: the scalable icon is no SVG picture"
  status=1
fi
exit $status
