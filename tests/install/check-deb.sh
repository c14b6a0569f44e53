#!/usr/bin/env bash
# Builds the Debian package from the build's binaries with CPack and checks it: its
# control fields, its files (those of an installation, under /usr), and lintian's errors
# when lintian is installed.
# Usage: check-deb.sh <source folder> <build folder> <output folder> <application id> <version>
set -euo pipefail
source_dir=$1
build=$2
out=$3
id=$4
version=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}
architecture=$(dpkg --print-architecture)
deb=$out/yinyunxing_${version}_$architecture.deb
status=0
if [ ! -f "$deb" ]; then
  echo "FAIL: no ${deb##*/}:" && ls "$out" && cat "$out/cpack.log"
  exit 1
fi
echo "${deb##*/}: $(stat -c %s "$deb") bytes"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
check() {
  if [ "$2" = "$3" ]; then echo "PASS: $1"; else
    echo "FAIL: $1: \"$2\", expected \"$3\""
    status=1
  fi
}
check Package "$(field Package)" yinyunxing
check Version "$(field Version)" "$version"
check Architecture "$(field Architecture)" "$architecture"
check Section "$(field Section)" education
check Maintainer "$(field Maintainer)" "The yinyunxing developers <feedback@yinyunxing.example>"
check Recommends "$(field Recommends)" qt6-translations-l10n

# The libraries come from dpkg-shlibdeps, the voice and the fonts are named.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//' | LC_ALL=C sort -u)
for needed in espeak-ng-data fonts-noto-cjk fonts-unifont libespeak-ng1 libasound2 libqt6core6 libqt6gui6 \
  libqt6widgets6 libc6 libstdc++6; do
  if echo "$depends" | grep -qx "$needed"; then echo "PASS: depends on $needed"; else
    echo "FAIL: no dependency on $needed (Depends: $(field Depends))"
    status=1
  fi
done

expected=$(bash "$here/expected-files.sh" "$source_dir" "$id")
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | grep '^\./usr/' | sed 's|^\./usr/||' | LC_ALL=C sort)
if [ "$expected" = "$files" ]; then
  echo "PASS: the package holds the $(echo "$files" | wc -l) files of an installation under /usr"
else
  echo "FAIL: the package's files differ (< expected, > in the package):"
  diff <(echo "$expected") <(echo "$files") || true
  status=1
fi
system=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$1 !~ /^d/ && $6 !~ /^\.\/usr\// { sub(/^\.\//, "", $6); print $6, $7, $8 }' | LC_ALL=C sort)
check "outside /usr only the fontconfig link" "$system" "$(bash "$here/expected-system-files.sh")"
owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '{ print $2 }' | sort -u)
check "every file belongs to root" "$owners" "root/root"

if command -v lintian >/dev/null; then
  # Warnings are shown, errors fail.
  if lintian --fail-on error --tag-display-limit 0 "$deb"; then
    echo "PASS: lintian reports no error"
  else
    echo "FAIL: lintian reports errors"
    status=1
  fi
else
  echo "lintian is not installed: its check is left out"
fi
exit $status
