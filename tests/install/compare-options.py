#!/usr/bin/env python3
"""Checks that a program's --help, its manual page and (when given) its bash completion
name the same options, and the same values for an option that lists them
("--layout full|char|word|above"). Prints what each side lacks."""

import argparse
import re
import subprocess
import sys

# An option name: "-o", "--output", "--list-skins"; a bare "--" is no option.
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")


def heads_from_help(text):
    """The option heads of the "Options:" section: "-o, --output FILE", "--layout full|char"."""
    heads = []
    in_options = False
    for line in text.splitlines():
        if line.strip() == "Options:":
            in_options = True
            continue
        if in_options and line and not line.startswith(" "):
            in_options = False
        if in_options and re.match(r"^ {1,4}-", line):
            # The description may follow on the same line after two spaces or more.
            heads.append(re.split(r"\s{2,}", line.strip())[0])
    return heads


def heads_from_manual(source):
    """The heads of the .TP paragraphs of the OPTIONS section, fonts and escapes removed."""
    lines = source.splitlines()
    heads = []
    in_options = False
    depth = 0
    for index, line in enumerate(lines):
        if line.startswith(".SH"):
            in_options = line.split(None, 1)[1].strip().strip('"') == "OPTIONS" if " " in line else False
            continue
        if not in_options:
            continue
        # Nested lists (.RS/.RE) describe an option's values, not further options.
        if line.startswith(".RS"):
            depth += 1
        elif line.startswith(".RE"):
            depth -= 1
        elif line.startswith(".TP") and depth == 0 and index + 1 < len(lines):
            head = lines[index + 1]
            head = re.sub(r"\\f[BIRP]|\\f\[[A-Z]*\]", "", head)
            head = head.replace("\\-", "-").replace("\\(em", "-")
            head = re.sub(r'^\.(B|I|BR|IR|RB|RI)\s+', "", head).replace('"', "")
            heads.append(head.strip())
    return heads


def options_and_values(heads):
    """{"--layout": ["full", "char", ...], "-o": [], ...} from the heads."""
    found = {}
    for head in heads:
        names = OPTION.findall(head)
        rest = OPTION.sub("", head).replace(",", " ").split()
        values = []
        for word in rest:
            if "|" in word:
                values = [v for v in word.split("|") if v]
        for name in names:
            found[name] = values
    return found


def completion(script, words):
    """What the bash completion offers for the command line `words` (the last is completed)."""
    program = (
        'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
        "_yinyunxing_convert; printf '%s\\n' \"${COMPREPLY[@]}\""
    )
    result = subprocess.run(["bash", "-c", program, "bash", script, *words], capture_output=True, text=True, check=True)
    return [line for line in result.stdout.splitlines() if line]


def compare(what, expected, actual, expected_name, actual_name):
    problems = []
    for name in sorted(set(expected) - set(actual)):
        problems.append(f"{what}{name}: in {expected_name}, missing from {actual_name}")
    for name in sorted(set(actual) - set(expected)):
        problems.append(f"{what}{name}: in {actual_name}, missing from {expected_name}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--manual", required=True, help="the manual page's roff source")
    parser.add_argument("--completion", help="the bash completion script")
    parser.add_argument("--command", help="the command name the completion is for")
    args = parser.parse_args()

    help_text = subprocess.run([args.program, "--help"], capture_output=True, text=True, check=True).stdout
    with open(args.manual, encoding="utf-8") as page:
        manual = options_and_values(heads_from_manual(page.read()))
    helped = options_and_values(heads_from_help(help_text))
    if not helped:
        print("error: no options found in --help", file=sys.stderr)
        return 1
    print("--help:", " ".join(sorted(helped)))
    print("manual page:", " ".join(sorted(manual)))

    problems = compare("", helped, manual, "--help", "the manual page")
    for name in sorted(set(helped) & set(manual)):
        problems += compare(f"{name} value ", helped[name], manual[name], "--help", "the manual page")

    if args.completion:
        command = args.command or "yinyunxing-convert"
        completed = completion(args.completion, [command, "-"])
        print("completion:", " ".join(sorted(completed)))
        problems += compare("", helped, completed, "--help", "the bash completion")
        for name, values in sorted(helped.items()):
            offered = completion(args.completion, [command, name, ""]) if values else []
            problems += compare(f"{name} value ", values, offered, "--help", "the bash completion")

    for problem in problems:
        print(problem)
    print(f"{len(problems)} differences")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
