#!/usr/bin/env python3
"""Checks that every #include in src/ points down the layer order, that inside src/ui every
#include points down the order of its sub-folders, and that no file outside the window layers
(src/app, src/ui) includes a Qt Widgets or Qt WebEngine header.

Files include each other by bare name, so a header is owned by the layer folder it lives in
(sub-folders included), and inside src/ui by the sub-folder below src/ui it lives in (the files
right in src/ui by the root). Exit status 1 with one line per offending include."""
import re
import sys
from pathlib import Path

# Lowest first; a layer may include its own headers and those of layers before it.
# The window layers, src/ui and src/app, form the top tier together.
ORDER = ["base", "core", "translation", "model", "media", "theme", "render", "builder",
         "publish", "ai", ("ui", "app")]
GENERATED = {"zvVersion.h": "base"}
# The sub-folders of src/ui, lowest first ("" stands for the files right in src/ui); a file of
# src/ui may include its own sub-folder's headers and those of sub-folders before it.
UI_ORDER = ["shell", "", "preview", "media", "design", "sites", "translation", "content", "dialogs",
            "paragraph", "settings", "shop", "topics"]
WINDOW_HEADER = re.compile(
    r"^(QtWidgets/|QtWebEngine|QWebEngine|QWidget|QApplication|QDialog|QMainWindow|"
    r"QMessageBox|QLabel|QPushButton|QLineEdit|QComboBox|QCheckBox|QTreeWidget|QListWidget)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rank_of(layer):
    for i, entry in enumerate(ORDER):
        if layer == entry or (isinstance(entry, tuple) and layer in entry):
            return i
    return None


def ui_part(f, src):
    """The sub-folder of src/ui that file f belongs to ("" for the files right in src/ui)."""
    parts = f.relative_to(src / "ui").parts
    return parts[0] if len(parts) > 1 else ""


def main(src):
    owner = dict(GENERATED)
    ui_owner = {}
    files = []
    for layer_dir in sorted(p for p in src.iterdir() if p.is_dir()):
        if rank_of(layer_dir.name) is None:
            print(f"{layer_dir}: folder is not in the layer order of scripts/check-layers.py")
            return 1
        if layer_dir.name == "ui":
            for sub in sorted(p for p in layer_dir.iterdir() if p.is_dir()):
                if sub.name not in UI_ORDER:
                    print(f"{sub}: folder is not in the order of src/ui's sub-folders of scripts/check-layers.py")
                    return 1
        for f in sorted(layer_dir.rglob("*")):
            if f.suffix in (".h", ".cpp"):
                files.append((layer_dir.name, f))
                if f.suffix == ".h":
                    owner.setdefault(f.name, layer_dir.name)
                    if layer_dir.name == "ui":
                        ui_owner.setdefault(f.name, ui_part(f, src))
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
                elif layer == "ui" and target == "ui":
                    part, target_part = ui_part(f, src), ui_owner[Path(name).name]
                    if UI_ORDER.index(target_part) > UI_ORDER.index(part):
                        faults.append(f"{where}: src/ui/{part or '(root)'} includes {name} of the higher "
                                      f"sub-folder src/ui/{target_part or '(root)'}")
            elif layer not in ("app", "ui") and WINDOW_HEADER.match(name):
                faults.append(f"{where}: {layer} includes the window header <{name}>")
    for fault in faults:
        print(fault)
    print(f"{len(files)} files checked, {len(faults)} includes against the layer order")
    return 1 if faults else 0


if __name__ == "__main__":
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    sys.exit(main(root / "src"))
