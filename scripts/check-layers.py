#!/usr/bin/env python3
"""Checks that every #include in src/ points down the layer order, and that no file outside
the window layers (src/app, src/ui) includes a Qt Widgets or Qt WebEngine header.

Files include each other by bare name, so a header is owned by the layer folder it lives in
(sub-folders included). Exit status 1 with one line per offending include."""
import re
import sys
from pathlib import Path

# Lowest first; a layer may include its own headers and those of layers before it.
# The window layers, src/ui and src/app, form the top tier together.
ORDER = ["base", "core", "translation", "model", "media", "theme", "render", "builder",
         "publish", "ai", ("ui", "app")]
GENERATED = {"zvVersion.h": "base"}
WINDOW_HEADER = re.compile(
    r"^(QtWidgets/|QtWebEngine|QWebEngine|QWidget|QApplication|QDialog|QMainWindow|"
    r"QMessageBox|QLabel|QPushButton|QLineEdit|QComboBox|QCheckBox|QTreeWidget|QListWidget)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rank_of(layer):
    for i, entry in enumerate(ORDER):
        if layer == entry or (isinstance(entry, tuple) and layer in entry):
            return i
    return None


def main(src):
    owner = dict(GENERATED)
    files = []
    for layer_dir in sorted(p for p in src.iterdir() if p.is_dir()):
        if rank_of(layer_dir.name) is None:
            print(f"{layer_dir}: folder is not in the layer order of scripts/check-layers.py")
            return 1
        for f in sorted(layer_dir.rglob("*")):
            if f.suffix in (".h", ".cpp"):
                files.append((layer_dir.name, f))
                if f.suffix == ".h":
                    owner.setdefault(f.name, layer_dir.name)
    faults = []
    for layer, f in files:
        own = rank_of(layer)
        for n, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            where = f"{f.relative_to(src.parent)}:{n}"
            if kind == '"':
                target = owner.get(Path(name).name)
                if target is not None and rank_of(target) > own:
                    faults.append(f"{where}: {layer} includes {name} of the higher layer {target}")
            elif layer not in ("app", "ui") and WINDOW_HEADER.match(name):
                faults.append(f"{where}: {layer} includes the window header <{name}>")
    for fault in faults:
        print(fault)
    print(f"{len(files)} files checked, {len(faults)} includes against the layer order")
    return 1 if faults else 0


if __name__ == "__main__":
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    sys.exit(main(root / "src"))
