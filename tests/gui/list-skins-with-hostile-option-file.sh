#!/usr/bin/env bash
# "yinyunxing --list-skins" with an option.ini that is no settings file: a link to
# /dev/zero, a FIFO, a file far above the size of any settings file, and a skin name that
# points out of the skin folders. Each must answer at once with the default skin, name the
# problem, and leave the file as it was.
# Usage: list-skins-with-hostile-option-file.sh <yinyunxing>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the program keeps option.ini beside it, in a folder of its own.
mkdir -p "$work/bin/skins" "$work/elsewhere"
cp "$1" "$work/bin/yinyunxing"
printf '/* a skin */\n' >"$work/bin/skins/winaqua.skn"
printf 'QWidget { background: red; }\n' >"$work/elsewhere/evil.skn"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
status=0

check() { # <what> <pattern expected on standard error, or "">
  local out err
  if ! out=$(timeout 20 "$work/bin/yinyunxing" --list-skins 2>"$work/err"); then
    echo "FAIL: $1: --list-skins ended with an error"; cat "$work/err"; status=1; return
  fi
  err=$(cat "$work/err")
  if ! grep -q '^In use: winaqua\.skn ' <<<"$out"; then
    echo "FAIL: $1: the default skin is not in use"; echo "$out"; status=1; return
  fi
  if [ -n "$2" ] && ! grep -q "$2" <<<"$err"; then
    echo "FAIL: $1: the problem is not named: $err"; status=1; return
  fi
  echo "PASS: $1"
}

ln -s /dev/zero "$work/bin/option.ini"
check "option.ini a link to /dev/zero" "no ordinary file"
[ -c /dev/zero ] && [ -L "$work/bin/option.ini" ] || { echo "FAIL: the link was replaced"; status=1; }
rm "$work/bin/option.ini"

mkfifo "$work/bin/option.ini"
check "option.ini a FIFO" "no ordinary file"
rm "$work/bin/option.ini"

{ printf '[\xc6\xa4\xb7\xf4]\r\n\xc3\xfb\xb3\xc6=jade.skn\r\n'; head -c $((5 << 20)) /dev/zero | tr '\0' 'x'; } >"$work/bin/option.ini"
size=$(stat -c %s "$work/bin/option.ini")
check "option.ini of 5 MB" "larger than 4 MB"
[ "$(stat -c %s "$work/bin/option.ini")" = "$size" ] || { echo "FAIL: the large file was changed"; status=1; }

# [皮肤] 名称=../../elsewhere/evil.skn, in GBK
printf '[\xc6\xa4\xb7\xf4]\r\n\xc3\xfb\xb3\xc6=../../elsewhere/evil.skn\r\n' >"$work/bin/option.ini"
out=$("$work/bin/yinyunxing" --list-skins)
if grep -q 'In use: none (.*which is no file name' <<<"$out"; then
  echo "PASS: a skin name with folders in it is no skin"
else
  echo "FAIL: a skin name with folders in it: $out"; status=1
fi
exit $status
