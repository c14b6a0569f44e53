"""Running text for measuring the tables: the Chinese manual pages of manpages-zh,
with the formatting requests stripped."""

import glob
import gzip
import re

MAN_DIR = "/usr/share/man/zh_CN"
_ESCAPES = re.compile(r"\\f[A-Z0-9]|\\f\(..|\\f\[[^\]]*\]|\\\(..|\\[-&/,|^ e]|\\\*\(..|\\\*.|\\s[-+]?\d+|\\\"")


def manual_page_text(man_dir=MAN_DIR):
    lines = []
    for path in sorted(glob.glob(man_dir + "/man*/*.gz")):
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith(".\\\"") or line.startswith("'\\\""):
                    continue
                if line.startswith("."):
                    parts = line.split(None, 1)
                    line = parts[1] if len(parts) > 1 else ""
                lines.append(_ESCAPES.sub("", line.rstrip("\n")))
    return "\n".join(lines)
