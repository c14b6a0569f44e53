#!/usr/bin/env bash
# Starts a program on the X display in DISPLAY, waits until its main window "音韵星" is
# shown, prints the seconds that took, and ends the program again. Fails when the
# program ends first, no window is shown within the limit, or Qt complains about a
# style sheet (a skin it cannot read).
# Usage: wait-for-window.sh <seconds> <program> [arguments...]
set -uo pipefail
limit=$1
shift
log=$(mktemp)
start=$(date +%s.%N)
"$@" >"$log" 2>&1 &
pid=$!
shown=
while :; do
  # The splash window (454 x 340) has the caption 音韵星 too: the main window is the
  # wider one ("0x200010 "音韵星": ("yinyunxing" "yinyunxing")  792x541+0+0  +0+0").
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"音韵星"/ {
      for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+x[0-9]+[+-]/) { split($i, size, "x"); if (size[1] > 500) print $1 } }' |
    head -n 1)
  if [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    shown=$(date +%s.%N)
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before its window was shown:"
    cat "$log"
    rm -f "$log"
    exit 1
  fi
  if (($(date +%s) - ${start%.*} > limit)); then
    echo "no window within $limit seconds"
    break
  fi
  sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
cat "$log"
complaint=$(grep -Ei 'style ?sheet' "$log")
rm -f "$log"
[ -n "$shown" ] || exit 1
if [ -n "$complaint" ]; then
  echo "Qt cannot read a skin's style sheet"
  exit 1
fi
awk -v a="$start" -v b="$shown" 'BEGIN { printf "window shown after %.1f s\n", b - a }'
