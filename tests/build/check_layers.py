#!/usr/bin/env python3
"""Checks that the includes under src/ point one way only:

    app  ->  gui/<feature>  ->  gui/shell  ->  core
    cli  ->  core

A feature folder of the window (gui/conversion, gui/documents, gui/speech, gui/study,
gui/lookup, gui/update …) includes the core, the shell and itself, never another
feature; the shell knows no feature; the core knows nothing above it. Prints every
include that breaks this and fails.
"""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def allowed(layer: tuple, target: str) -> bool:
    top = target.split("/")[0]
    if layer[0] == "core":
        return top == "core"
    if layer[0] == "cli":
        return top in ("core", "cli")
    if layer[0] == "app":
        return top in ("core", "gui", "app")
    if layer[0] == "gui":
        if top == "core":
            return True
        parts = target.split("/")
        if top != "gui" or len(parts) < 3:
            return False
        return parts[1] in ("shell", layer[1])
    return False


broken = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    relative = path.relative_to(src)
    layer = relative.parts[:2] if relative.parts[0] == "gui" else relative.parts[:1]
    for target in include.findall(path.read_text(encoding="utf-8")):
        if "/" not in target:
            broken.append(f"{relative}: \"{target}\" does not carry its path from src/")
        elif not allowed(layer, target):
            broken.append(f"{relative}: includes \"{target}\"")

for line in broken:
    print(line)
print(f"{len(broken)} include(s) against the layers" if broken else "includes follow the layers")
sys.exit(1 if broken else 0)
