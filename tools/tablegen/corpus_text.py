"""Running text from Debian packages, with the markup stripped.

For choosing the tables: the Chinese manual pages (manpages-zh), the Debian reference
(debian-reference-zh-cn) and the GIMP user manual (gimp-help-zh-cn): three registers of
technical and documentation prose. Kept apart for the held-out evaluation, never given to
the generator: the Chinese fortunes (fortunes-zh), poems, classics and sayings."""

import glob
import gzip
import html
import re

MAN_DIR = "/usr/share/man/zh_CN"
DEBIAN_REFERENCE = "/usr/share/debian-reference/*.zh-cn.html"
GIMP_HELP = "/usr/share/gimp/2.0/help/zh_CN/*.html"
FORTUNES = ("/usr/share/games/fortunes/chinese", "/usr/share/games/fortunes/tang300",
            "/usr/share/games/fortunes/song100")

_ESCAPES = re.compile(r"\\f[A-Z0-9]|\\f\(..|\\f\[[^\]]*\]|\\\(..|\\[-&/,|^ e]|\\\*\(..|\\\*.|\\s[-+]?\d+|\\\"")
_TAGS = re.compile(r"<[^>]+>")
_SCRIPTS = re.compile(r"(?is)<(script|style)[^>]*>.*?</\1>")
_TERMINAL = re.compile(r"\x1b\[[0-9;]*m")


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


def html_text(pattern):
    pages = []
    for path in sorted(glob.glob(pattern)):
        with open(path, encoding="utf-8", errors="replace") as f:
            page = _SCRIPTS.sub("", f.read())
        pages.append(html.unescape(_TAGS.sub("", page)))
    return "\n".join(pages)


def training_texts():
    """[(register, text)] of the running text the generator measures on."""
    return [("manual pages", manual_page_text()), ("Debian reference", html_text(DEBIAN_REFERENCE)),
            ("GIMP manual", html_text(GIMP_HELP))]


def fortune_text(paths=FORTUNES):
    """The fortunes, without their terminal colour codes."""
    parts = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            parts.append(_TERMINAL.sub("", f.read()))
    return "\n".join(parts)
