"""The hand decisions of tools/overrides.txt."""


class Overrides:
    def __init__(self):
        self.defaults = {}   # char -> reading
        self.readings = {}   # char -> [reading]
        self.neutral = []    # (word, s1, s2)
        self.pairs = []      # (word, s1, s2)
        self.words = []      # word-list additions
        self.first_strokes = {}  # char -> first stroke (丶 一 丨 丿 乙)
        self.contexts = []   # (char, reading, before, after): context rules to check


def load(path):
    o = Overrides()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if "|" not in line:
                raise ValueError("%s:%d: every decision needs a reason after '|'" % (path, number))
            decision, reason = (part.strip() for part in line.split("|", 1))
            if not reason:
                raise ValueError("%s:%d: empty reason" % (path, number))
            kind, *args = decision.split()
            if kind == "default" and len(args) == 2:
                o.defaults[args[0]] = args[1]
            elif kind == "reading" and len(args) == 2:
                o.readings.setdefault(args[0], []).append(args[1])
            elif kind == "neutral" and len(args) == 3:
                o.neutral.append(tuple(args))
            elif kind == "pair" and len(args) == 3:
                o.pairs.append(tuple(args))
            elif kind == "word" and len(args) == 1:
                o.words.append(args[0])
            elif kind == "context" and len(args) == 4:
                o.contexts.append(tuple(args))
            elif kind == "first-stroke" and len(args) == 2:
                for ch in args[1]:
                    if ch in o.first_strokes:
                        raise ValueError("%s:%d: %s has two first strokes" % (path, number, ch))
                    o.first_strokes[ch] = args[0]
            else:
                raise ValueError("%s:%d: unknown decision %r" % (path, number, decision))
    return o
