#!/usr/bin/env python3
"""The layer check (scripts/check-layers.py) on small source trees of its own: includes down the
layer order and down the order of src/ui's sub-folders pass; an include up either order, a
window header below the window layers and a folder missing from an order fail.
usage: test_check_layers.py SOURCE_DIR"""
import contextlib
import importlib.util
import io
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
spec = importlib.util.spec_from_file_location("check_layers", ROOT / "scripts" / "check-layers.py")
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


def run(files):
    """Writes files ({path under src: text}) into a fresh tree and runs the check on it: its exit
    status and its output."""
    with tempfile.TemporaryDirectory() as tmp:
        src = Path(tmp) / "src"
        for name, text in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main(src)
        return status, out.getvalue()


# A tree whose includes all point down: the model under the window layer, and inside src/ui the
# root over the shell, the dialogs over the root, the topics frame over the paragraph panel
# (from a deeper folder of each).
SOUND = {
    "base/uzvBase.h": "#pragma once\n",
    "model/uzvSite.h": '#pragma once\n#include "uzvBase.h"\n#include <QtCore/QString>\n',
    "ui/shell/fzvCustomForm.h": '#pragma once\n#include "uzvSite.h"\n#include <QtWidgets/QDialog>\n',
    "ui/uzvEditorDialogs.h": '#pragma once\n#include "fzvCustomForm.h"\n',
    "ui/dialogs/fzvDialogInput.h": '#pragma once\n#include "uzvEditorDialogs.h"\n',
    "ui/paragraph/objects/fzvBrickObjects.h": '#pragma once\n#include "fzvDialogInput.h"\n',
    "ui/topics/items/uzvTopicItems.cpp": '#include "fzvBrickObjects.h"\n#include "uzvEditorDialogs.h"\n',
}


class CheckLayers(unittest.TestCase):
    def test_includes_down_both_orders_pass(self):
        status, out = run(SOUND)
        self.assertEqual(status, 0, out)
        self.assertIn("7 files checked, 0 includes against the layer order", out)

    def test_includes_against_an_order_fail(self):
        cases = [
            # (what, file added to the sound tree, its text, what the report names)
            ("a lower layer including a higher one", "model/uzvTopic.cpp", '#include "fzvCustomForm.h"\n',
             "src/model/uzvTopic.cpp:1: model includes fzvCustomForm.h of the higher layer ui"),
            ("a window header below the window layers", "model/uzvPicture.cpp", "#include <QtWidgets/QLabel>\n",
             "model includes the window header <QtWidgets/QLabel>"),
            ("a sub-folder of src/ui including a higher one", "ui/dialogs/fzvDialogInput.cpp",
             '#include "fzvDialogInput.h"\n#include "uzvTopicItems.h"\n#include "fzvBrickObjects.h"\n',
             "src/ui/dialogs/fzvDialogInput.cpp:3: src/ui/dialogs includes fzvBrickObjects.h of the higher "
             "sub-folder src/ui/paragraph"),
            ("the root of src/ui including a sub-folder above it", "ui/uzvEditorDialogs.cpp",
             '#include "fzvDialogInput.h"\n',
             "src/ui/(root) includes fzvDialogInput.h of the higher sub-folder src/ui/dialogs"),
            ("the lowest sub-folder including the root", "ui/shell/fzvCustomForm.cpp",
             '#include "uzvEditorDialogs.h"\n',
             "src/ui/shell includes uzvEditorDialogs.h of the higher sub-folder src/ui/(root)"),
        ]
        for what, name, text, report in cases:
            with self.subTest(what):
                status, out = run({**SOUND, name: text})
                self.assertEqual(status, 1, out)
                self.assertIn(report, out)
                self.assertIn("8 files checked, 1 includes against the layer order", out)

    def test_a_folder_missing_from_an_order_fails(self):
        for name, report in [("gadgets/uzvGadget.h", "folder is not in the layer order"),
                             ("ui/gadgets/uzvGadget.h", "folder is not in the order of src/ui's sub-folders")]:
            with self.subTest(name):
                status, out = run({**SOUND, name: "#pragma once\n"})
                self.assertEqual(status, 1, out)
                self.assertIn(report, out)

    def test_the_order_names_every_sub_folder_of_src_ui(self):
        folders = {p.name for p in (ROOT / "src" / "ui").iterdir() if p.is_dir()}
        self.assertEqual(folders, set(check_layers.UI_ORDER) - {""})


if __name__ == "__main__":
    unittest.main()
