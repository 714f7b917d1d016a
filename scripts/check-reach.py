#!/usr/bin/env python3
"""Checks that every handler and operation the window must reach (scripts/window-reach.txt) has a
caller in src/ besides its own declarations and definitions: a control, menu, shortcut, signal or
other code that calls it, connects it or takes its address. A name without one must be named
in docs/limits.md (in backquotes, with the reason it has no caller). Exit status 1 with one line
per name that has no caller and that docs/limits.md does not name; with --list, every name without
a caller is printed (named in docs/limits.md or not) and the status is 0.

A use is any occurrence of the name outside comments and string literals, except where the
name stands after a return type (or a class qualifier after one) and before "(": that is its
declaration or definition.

usage: check-reach.py SOURCE_DIR [--list]"""
import re
import sys
from pathlib import Path

LIST = Path("scripts") / "window-reach.txt"
LIMITS = Path("docs") / "limits.md"
SOURCES = (".h", ".cpp")

# The words that may stand before a name in a declaration or definition: specifiers, then a
# type (qualified, templated, pointer or reference), then an optional class qualifier.
SPECIFIERS = r"(?:(?:virtual|static|inline|explicit|constexpr|friend|extern|Q_INVOKABLE|Q_SLOT|Q_SIGNAL)\s+)*"
TYPE = r"(?:const\s+)?(?:unsigned\s+|signed\s+)?[A-Za-z_][\w:]*(?:\s*<[^;=(){}]*>)?(?:\s*(?:const|\*|&&|&))*"
QUALIFIER = r"(?:[A-Za-z_]\w*(?:<[^;=(){}]*>)?::)*"
DECLARATION_PREFIX = re.compile(r"^\s*" + SPECIFIERS + TYPE + r"\s*[\s*&]" + QUALIFIER + r"$")
# Statements that look like "type name" but call what follows them.
NOT_TYPES = {"return", "else", "case", "throw", "new", "delete", "co_return", "co_await", "goto", "do"}


# Comments, raw strings, strings and character literals, in the order they are recognised.
LITERALS = re.compile(r"""//[^\n]*|/\*.*?\*/|\bR"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'""", re.S)


def strip_code(text):
    """The text with comments and string and character literals blanked (line breaks kept)."""
    return LITERALS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def is_declaration(line, start, end):
    """Whether the name at line[start:end] is declared or defined there."""
    rest = line[end:].lstrip()
    if not rest.startswith("("):
        return False
    prefix = line[:start]
    if not DECLARATION_PREFIX.match(prefix):
        return False
    first = prefix.split()[0] if prefix.split() else ""
    return first not in NOT_TYPES


def read_names(root):
    names = []
    for raw in (root / LIST).read_text(encoding="utf-8").splitlines():
        line = raw.split("#", 1)[0].strip()
        if line:
            names.append(line)
    return names


def uncalled(root, names):
    """The names, in list order, that have no use in src/ besides their declarations and
    definitions."""
    wanted = set(names)
    used = set()
    identifier = re.compile(r"[A-Za-z_]\w*")
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        code = strip_code(path.read_text(encoding="utf-8", errors="replace"))
        for line in code.splitlines():
            for m in identifier.finditer(line):
                name = m.group(0)
                if name in wanted and name not in used and not is_declaration(line, m.start(), m.end()):
                    used.add(name)
    return [n for n in names if n not in used]


def named_in_limits(root):
    text = (root / LIMITS).read_text(encoding="utf-8") if (root / LIMITS).exists() else ""
    return set(re.findall(r"`([A-Za-z_]\w*)`", text))


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = Path(args[0]) if args else Path(__file__).resolve().parents[1]
    names = read_names(root)
    missing = uncalled(root, names)
    if "--list" in argv:
        for name in missing:
            print(name)
        return 0
    limits = named_in_limits(root)
    failures = [n for n in missing if n not in limits]
    for name in failures:
        print(f"{name}: no caller in src/ besides its definition, and {LIMITS.as_posix()} does not say why")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
