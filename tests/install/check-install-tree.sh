#!/usr/bin/env bash
# Installs the build into a staging folder (as a package build does, with DESTDIR and the
# prefix /usr) and checks the tree: exactly the expected files, the programs runnable,
# the manual pages readable by man without a warning.
# Usage: check-install-tree.sh <source folder> <build folder> <staging folder> <application id>
set -euo pipefail
source_dir=$1
build=$2
staging=$3
id=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

rm -rf "$staging"
DESTDIR=$staging cmake --install "$build" --prefix /usr >/dev/null

status=0
expected=$(bash "$here/expected-files.sh" "$source_dir" "$id")
actual=$(cd "$staging/usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
outside=$(cd "$staging" && find . -path ./usr -prune -o \( -type f -o -type l \) -printf '%P -> %l\n' | LC_ALL=C sort)
if [ "$outside" != "$(bash "$here/expected-system-files.sh")" ]; then
  echo "FAIL: outside the prefix the installation holds something else than the fontconfig link:"
  echo "$outside"
  status=1
else
  echo "PASS: outside the prefix only $outside"
fi
if [ "$expected" != "$actual" ]; then
  echo "FAIL: the installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$actual") || true
  status=1
else
  echo "PASS: $(echo "$actual" | wc -l) files, as expected"
fi

for program in yinyunxing yinyunxing-convert; do
  if [ -x "$staging/usr/bin/$program" ] && "$staging/usr/bin/$program" --version; then
    echo "PASS: $program runs"
  else
    echo "FAIL: $program does not run"
    status=1
  fi
done
if [ "$(echo 我是中国人。 | "$staging/usr/bin/yinyunxing-convert")" = "wǒ shì zhōnɡ ɡuó rén。" ]; then
  echo "PASS: the installed converter converts"
else
  echo "FAIL: the installed converter's output differs"
  status=1
fi

# man checks the page with groff's warnings on, as lintian does.
for page in "$staging"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "FAIL: man warns about ${page##*/}:" && echo "$warnings"
    status=1
  else
    echo "PASS: ${page##*/} reads without warnings"
  fi
done
exit $status
