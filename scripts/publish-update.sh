#!/usr/bin/env bash
# Makes the files of an update, ready for any static web server:
#
#   scripts/publish-update.sh VERSION DATE PACKAGE... --key FILE --out DIR
#
#   VERSION  the new version as the program compares it, digit, point, digit: 2.3
#   DATE     the release day as YYYYMMDD: 20040115
#   PACKAGE  the zip of the program (served as update_system.zip) and, optionally, its
#            Debian package (served as update_system.deb)
#   --key    a minisign secret key without a password (minisign -G -W)
#   --out    the web server's root: the files go to DIR/kolu/
#
# Writes DIR/kolu/update_system.txt (the version line "2.3200401151.5MB", CR LF), copies
# each package under its served name, and signs every file with minisign; each trusted
# comment names the file and the version, so the program refuses a file signed for
# another version or as another file.
set -euo pipefail

usage() {
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

packages=()
key=
out=
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --key) [ $# -ge 2 ] || usage; key=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    -h|--help) usage ;;
    --*) echo "publish-update: unknown option $1" >&2; usage ;;
    *) positional+=("$1"); shift ;;
  esac
done
[ ${#positional[@]} -ge 3 ] && [ -n "$key" ] && [ -n "$out" ] || usage
version=${positional[0]}
day=${positional[1]}
packages=("${positional[@]:2}")

if ! [[ $version =~ ^[0-9]\.[0-9]$ ]]; then
  echo "publish-update: VERSION must be digit, point, digit (2.3), not '$version'" >&2
  exit 2
fi
if ! [[ $day =~ ^[0-9]{8}$ ]] || [ "$(date -u -d "$day" +%Y%m%d 2>/dev/null)" != "$day" ]; then
  echo "publish-update: DATE must be a real day as YYYYMMDD, not '$day'" >&2
  exit 2
fi
[ -f "$key" ] || { echo "publish-update: no key file $key" >&2; exit 2; }
command -v minisign >/dev/null || { echo "publish-update: minisign is not installed" >&2; exit 1; }

zip=
deb=
for package in "${packages[@]}"; do
  [ -f "$package" ] || { echo "publish-update: no package $package" >&2; exit 2; }
  case "$package" in
    *.zip) [ -z "$zip" ] || { echo "publish-update: more than one zip" >&2; exit 2; }; zip=$package ;;
    *.deb) [ -z "$deb" ] || { echo "publish-update: more than one .deb" >&2; exit 2; }; deb=$package ;;
    *) echo "publish-update: $package is neither a .zip nor a .deb" >&2; exit 2 ;;
  esac
done
[ -n "$zip" ] || { echo "publish-update: the zip of the program is missing" >&2; exit 2; }

folder=$out/kolu
mkdir -p "$folder"

sign() { # FILE NAME
  minisign -S -q -s "$key" -m "$1" -x "$1.minisig" \
    -c "signature of $2, version $version" \
    -t "yinyunxing-update file:$2 version:$version date:$day" </dev/null
}

# The size the dialog shows: that of the zip, in MB with one decimal (KB below 1 MB).
bytes=$(stat -c %s "$zip")
size=$(awk -v b="$bytes" 'BEGIN { if (b >= 1048576) printf "%.1fMB", b / 1048576; else printf "%dKB", (b + 1023) / 1024 }')

cp -- "$zip" "$folder/update_system.zip"
sign "$folder/update_system.zip" update_system.zip
if [ -n "$deb" ]; then
  cp -- "$deb" "$folder/update_system.deb"
  sign "$folder/update_system.deb" update_system.deb
else
  rm -f "$folder/update_system.deb" "$folder/update_system.deb.minisig"
fi
printf '%s%s%s\r\n' "$version" "$day" "$size" >"$folder/update_system.txt"
sign "$folder/update_system.txt" update_system.txt

echo "Published version $version of $day ($size) in $folder:"
ls -l "$folder"
