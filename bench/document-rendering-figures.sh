#!/usr/bin/env bash
# The Word document (both arrangements) and the above/below RTF of a page of news-style
# text and of 1,000 characters of mixed text (tests/data/documents/rendering), as
# LibreOffice prints them: the largest distance between a character's centre and its
# syllable's, the syllables that touch their neighbour, the line pairs broken by the page
# and the Japanese faces, for this build and, when given, for another converter (the one
# of an older build), each as a user meets it: this build with the package's fontconfig
# file, the other without. Also saves a picture of each first page in docs/.
#   bash bench/document-rendering-figures.sh [OTHER-CONVERTER]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
other=${1:-}
work=$build/bench/rendering
rm -rf "$work"
mkdir -p "$work"
texts=$top/tests/data/documents/rendering

render() { # SIDE CONVERTER FONTCONFIG-FILE
  local side=$1 converter=$2 fonts=$3 out=$work/$1
  mkdir -p "$out"
  for name in news mixed; do
    "$converter" --to docx "$texts/$name.txt" -o "$out/$name-pinyin-above.docx"
    "$converter" --to docx --arrangement 1 "$texts/$name.txt" -o "$out/$name-characters-above.docx"
    "$converter" --to rtf --layout above "$texts/$name.txt" -o "$out/$name-above-below.rtf"
  done
  local start end
  start=$(date +%s%N)
  env ${fonts:+FONTCONFIG_FILE=$fonts} soffice "-env:UserInstallation=file://$work/profile-$side" --headless \
    --convert-to pdf --outdir "$out" "$out"/*.docx "$out"/*.rtf > /dev/null 2>&1
  end=$(date +%s%N)
  echo "== $side: LibreOffice printed $(ls "$out"/*.pdf | wc -l) documents in $(( (end - start) / 1000000 )) ms"
  local pairs=()
  for document in "$out"/*.docx "$out"/*.rtf; do
    pairs+=("$document" "${document%.*}.pdf")
    pdftoppm -png -gray -r 60 -f 1 -l 1 -singlefile "${document%.*}.pdf" \
      "$top/docs/rendering-$side-$(basename "${document%.*}")"
  done
  "$build/bench/document-rendering-bench" "${pairs[@]}"
}

cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <include ignore_missing="no">$top/packaging/fontconfig/64-yinyunxing-chinese-windows-fonts.conf</include>
</fontconfig>
CONF
if [ -n "$other" ]; then
  render before "$other" ""
fi
render after "$build/src/cli/yinyunxing-convert" "$work/fonts.conf"
