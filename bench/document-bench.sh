#!/usr/bin/env bash
# Export figures on real text: the Chinese manual pages of Debian's manpages-zh.
#   bash bench/document-bench.sh          (after a build in build/)
# Prints the time of the HTML page for 1 MiB of text and of the .docx for 100,000
# characters in process, the document XML per field, and the time LibreOffice needs to
# open those documents (converting them to flat ODT). Asserts nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
source "$top/bench/corpus.sh"
bash "$top/scripts/setup.sh" "$top/scripts/debian-test-packages.txt"

echo "== in process"
"$build/bench/document-bench" "$corpus" "$work"

echo "== LibreOffice"
profile="$work/soffice-profile"
small="$work/small.docx"
printf '中' | "$build/src/cli/yinyunxing-convert" --to docx -o "$small"
# The first start creates the profile; the second shows LibreOffice's own start-up time.
for doc in "$small" "$small" "$work/100k.docx" "$work/100k-hanzi.docx"; do
  start=$(date +%s%N)
  timeout 900 soffice "-env:UserInstallation=file://$profile" --headless --convert-to fodt --outdir "$work" "$doc" > /dev/null 2>&1
  end=$(date +%s%N)
  echo "$(basename "$doc") ($(stat -c %s "$doc") bytes): $(( (end - start) / 1000000 )) ms"
done
for name in 100k 100k-hanzi; do
  echo "rubies in $name.fodt: $(grep -o '<text:ruby ' "$work/$name.fodt" | wc -l)"
done
