#!/usr/bin/env bash
# The program installed into a staging folder finds its skins there, from its own place,
# and the user's own skins beside them; then it starts its window on a virtual X display.
# Usage: installed-program-finds-skins.sh <staging folder>
set -euo pipefail
staging=$(cd "$1" && pwd)
program=$staging/usr/bin/yinyunxing
installed=$staging/usr/share/yinyunxing/skins
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A user of their own, who dropped a skin of their own and a copy of an installed one.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
user=$XDG_DATA_HOME/yinyunxing/skins
mkdir -p "$user"
printf '/* mine */\n' >"$user/mine.skn"
printf '/* hidden by the installed jade.skn */\n' >"$user/jade.skn"
status=0

listing=$("$program" --list-skins)
echo "$listing"
found=$(echo "$listing" | awk '/^Skins:/ { on = 1; next } /^In use:/ { on = 0 } on { print $1 " " $2 }')
expected=$( (for skin in "$installed"/*.skn; do echo "${skin##*/} $skin"; done; echo "mine.skn $user/mine.skn") |
  LC_ALL=C sort -f)
if [ "$found" = "$expected" ]; then
  echo "PASS: the installed skins and the user's are found, the installed jade.skn first"
else
  echo "FAIL: the skins found differ (< expected, > found):"
  diff <(echo "$expected") <(echo "$found") || true
  status=1
fi
if echo "$listing" | grep -q '^In use: winaqua\.skn '; then
  echo "PASS: start-up takes the default skin winaqua.skn"
else
  echo "FAIL: start-up finds no skin"
  status=1
fi

# The window itself, as a desktop starts it: on X, without Qt's offscreen platform.
# A display number of its own, away from the :99 other virtual displays start from.
if env -u QT_QPA_PLATFORM xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x800x24" \
  bash "$(dirname "${BASH_SOURCE[0]}")/wait-for-window.sh" 60 "$program"; then
  echo "PASS: the installed program shows its window"
else
  echo "FAIL: the installed program shows no window"
  status=1
fi
exit $status
