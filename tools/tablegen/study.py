"""The tables of the study pages and the look-up's consistency with its character panel.

    python3 -m tablegen.study --data DIR          # rewrites DIR's syllable index and citation readings
    python3 -m tablegen.study --data DIR --check  # prints the figures only

The generator calls the same functions on what it has just chosen (tablegen.generate), so
both ways give the same bytes for the same tables.

Citation readings. A character shown alone (the learning page, a test slot drawn from the
study sets) is read as a learner's dictionary enters it, not as it is read most often in
running text. Both agree except where the default is toneless, a particle or the light
syllable of a word:
  - a toneless default stays where the character is chiefly that particle: its toned
    readings make less than a quarter of its uses in kHanyuPinlu (的 de, 了 le, 吗 ma);
  - otherwise it gives way to the most used toned reading the standard dictionaries give
    (kTGHZ2013, kXHC1983 without its variant entries), by kHanyuPinlu, then the
    dictionaries' order: 地 dì (4,976 of 12,370 uses), 得 dé;
  - and so where kHanyuPinlu counts the toneless reading fewer than 100 times: that is the
    light syllable of one word, not a particle (匙 shi is 钥匙, 裳 shang is 衣裳): 匙 chí,
    裳 cháng.

Syllable index. The look-up lists a character under a syllable only when its character
panel shows a reading of that syllable (the default, and the polyphone line's readings),
and lists it under every syllable the panel shows: under "hang" neither 狼 (láng) nor
狠 (hěn)."""

import argparse
import os
import sys
import unicodedata

from . import pinyin, sources, tables

PARTICLE_SHARE = 0.25   # toned readings below this share of the uses: a particle first
RARE_LIGHT_USES = 100   # a toneless reading counted less often: the light syllable of a word


def _nfc(s):
    return unicodedata.normalize("NFC", s)


def standard_readings(ch, unihan):
    """The readings of the 2013 standard list and of the standard dictionary's main
    entries (a kXHC1983 location ending in 1 is a variant's entry: 么 ma, yāo), in the
    dictionaries' order."""
    found = list(unihan.get(ch, {}).get("tghz", []))
    for r in unihan.get(ch, {}).get("xhc_main", []):
        if r not in found:
            found.append(r)
    return found


def xhc_main_readings():
    """{char: [readings]} of kXHC1983 without the readings given only by variant entries."""
    raw = sources.unihan_fields("Unihan_Readings.txt", ["kXHC1983"])["kXHC1983"]
    out = {}
    for ch, value in raw.items():
        found = []
        for item in value.split():
            places, r = item.split(":", 1)
            if all(p.endswith("1") for p in places.split(",")):
                continue
            r = _nfc(r)
            if r not in found:
                found.append(r)
        out[ch] = found
    return out


def add_xhc_main(unihan):
    """Adds "xhc_main" (xhc_main_readings) to the readings of tablegen.sources."""
    for ch, found in xhc_main_readings().items():
        unihan.setdefault(ch, {})["xhc_main"] = found


def citation_reading(ch, default, unihan):
    if pinyin.toned(default):
        return default
    info = unihan.get(ch, {})
    toned = [r for r in standard_readings(ch, unihan) if pinyin.toned(r)]
    if not toned:
        return default
    pinlu = info.get("pinlu", {})
    light_uses = pinlu.get(default, 0)
    toned_uses = sum(pinlu.get(r, 0) for r in toned)
    if light_uses >= RARE_LIGHT_USES and toned_uses < PARTICLE_SHARE * (light_uses + toned_uses):
        return default
    order = {r: i for i, r in enumerate(toned)}
    return min(toned, key=lambda r: (-pinlu.get(r, 0), order[r]))


def citation_readings(chars, defaults, unihan):
    """{char: citation reading} for the characters of chars whose citation reading is not
    their default, in the order of chars."""
    out = {}
    for ch in chars:
        if ch in defaults and ch not in out:
            r = citation_reading(ch, defaults[ch], unihan)
            if r != defaults[ch]:
                out[ch] = r
    return out


def citation_table(citations):
    """"地dì 得dé …": a character, its citation reading (script g), one space; in set order."""
    return "".join(ch + pinyin.with_script_g(pinyin.gbk_safe(r)) + " " for ch, r in citations.items())


def panel_syllables(ch, defaults, polyphones):
    """The index syllables of the readings the character panel shows."""
    shown = [defaults[ch]] if ch in defaults else []
    shown += polyphones.get(ch, [])
    found = []
    for r in shown:
        syl = pinyin.index_syllable(r)
        if syl == "ng":
            syl = "n"
        if syl in pinyin.SYLLABLE_SET and syl not in found:
            found.append(syl)
    return found


def inconsistencies(runs, defaults, polyphones, chars=None):
    """(listed, missing): listings of a character under a syllable its panel does not show,
    and panel syllables under which the index does not list it; over chars, or all."""
    listed_under = {}
    for syl, run in runs.items():
        for ch in run:
            listed_under.setdefault(ch, set()).add(syl)
    pool = set(chars) if chars is not None else set(listed_under) | set(defaults)
    listed = missing = 0
    for ch in pool:
        shown = set(panel_syllables(ch, defaults, polyphones))
        under = listed_under.get(ch, set())
        listed += len(under - shown)
        missing += len(shown - under)
    return listed, missing


def consistent_runs(runs, defaults, polyphones):
    """The runs with each character kept only under its panel's syllables, and added at the
    end of a panel syllable's run that lacked it (in code point order)."""
    out = {}
    for syl, run in runs.items():
        out[syl] = "".join(ch for ch in run if syl in panel_syllables(ch, defaults, polyphones))
    listed = {syl: set(run) for syl, run in out.items()}
    extra = {}
    for ch in sorted(set(defaults) | set(polyphones)):
        for syl in panel_syllables(ch, defaults, polyphones):
            if ch not in listed.get(syl, ()):
                extra.setdefault(syl, []).append(ch)
    for syl, chars in extra.items():
        out[syl] = out.get(syl, "") + "".join(chars)
    return out


# Readers of the written tables, for the standalone run.

def read_defaults(text):
    out = {}
    for entry in text.split(" "):
        if len(entry) >= 2 and entry[0] not in out:
            out[entry[0]] = _nfc(entry[1:].replace("\u0261", "g"))
    return out


def read_polyphones(text):
    out = {}
    for line in text.split("\r\n"):
        if len(line) >= 2 and line[0] not in out:
            out[line[0]] = [_nfc(r) for r in line[1:].split(" ")]
    return out


def read_runs(first, second):
    items = (first.rstrip(" \t") + " " + second.rstrip(" \t")).split(" ")
    return {items[i]: items[i + 1] for i in range(0, len(items) - 1, 2) if items[i + 1]}


def _read(data, name):
    with open(os.path.join(data, name), encoding="utf-8", newline="") as f:
        return f.read()


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args(argv)
    defaults = read_defaults(_read(args.data, "char-readings.txt"))
    polyphones = read_polyphones(_read(args.data, "polyphone-readings.txt"))
    runs = read_runs(_read(args.data, "syllable-index-1.txt"), _read(args.data, "syllable-index-2.txt"))
    study = (_read(args.data, "common-chars.txt") + _read(args.data, "secondary-chars.txt")).replace(" ", "").replace("\t", "")
    unihan = sources.unihan_readings()
    add_xhc_main(unihan)

    print("index listings the panel does not show / panel syllables not listed: common characters %d / %d, all %d / %d"
          % (inconsistencies(runs, defaults, polyphones, study[:2500]) + inconsistencies(runs, defaults, polyphones)))
    citations = citation_readings(study, defaults, unihan)
    print("citation readings other than the default: %d of %d" % (len(citations), len(study)))
    print(" ".join("%s %s→%s" % (ch, defaults[ch], r) for ch, r in citations.items()))
    if args.check:
        return
    first, second = tables.syllable_index(consistent_runs(runs, defaults, polyphones))
    texts = {"syllable-index-1.txt": first, "syllable-index-2.txt": second,
             "citation-readings.txt": citation_table(citations)}
    for name, text in texts.items():
        pinyin.encode_gbk(text)
        with open(os.path.join(args.data, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
        print("%-26s %8d characters" % (name, len(text)), file=sys.stderr)


if __name__ == "__main__":
    main()
