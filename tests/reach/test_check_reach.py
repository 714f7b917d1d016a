#!/usr/bin/env python3
"""The reach check (scripts/check-reach.py) on small source trees of its own: a handler that a
control, a menu, a signal or other code calls passes; one that is only declared and defined
fails unless docs/limits.md names it; calls in comments and texts do not count.
usage: test_check_reach.py SOURCE_DIR"""
import contextlib
import importlib.util
import io
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
spec = importlib.util.spec_from_file_location("check_reach", ROOT / "scripts" / "check-reach.py")
check_reach = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_reach)

HEADER = """#pragma once
class TWindow {
public:
  void btnOpenClick();
  virtual bool FormCloseQuery() const;
  static QString ProductTitle();
  void dvlBlogClick(const QString& hint);
};
"""


def run(sources, names, limits=""):
    """Writes sources ({path under src: text}), the list of names and docs/limits.md into a fresh
    tree and runs the check on it: its exit status and its output."""
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for name, text in sources.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        (root / "scripts").mkdir()
        (root / "scripts" / "window-reach.txt").write_text("# names\n" + "\n".join(names) + "\n", encoding="utf-8")
        (root / "docs").mkdir()
        (root / "docs" / "limits.md").write_text(limits, encoding="utf-8")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_reach.main(["check-reach.py", str(root)])
        return status, out.getvalue()


class ReachCheck(unittest.TestCase):
    NAMES = ["btnOpenClick", "FormCloseQuery", "ProductTitle", "dvlBlogClick"]

    def test_every_handler_called_passes(self):
        body = """#include "window.h"
void TWindow::btnOpenClick() {}
bool TWindow::FormCloseQuery() const { return true; }
QString TWindow::ProductTitle() { return {}; }
void TWindow::dvlBlogClick(const QString& hint) {}
void Wire(TWindow* w) {
  connect(button, &QPushButton::clicked, w, &TWindow::btnOpenClick);
  if (!w->FormCloseQuery()) return;
  const QString t = TWindow::ProductTitle();
  label->onClick = [w] { w->dvlBlogClick(QString()); };
}
"""
        status, out = run({"app/window.h": HEADER, "app/window.cpp": body}, self.NAMES)
        self.assertEqual((status, out), (0, ""))

    def test_a_handler_only_declared_and_defined_fails(self):
        body = """#include "window.h"
void TWindow::btnOpenClick() {}
bool TWindow::FormCloseQuery() const { return true; }
QString TWindow::ProductTitle() { return {}; }
void TWindow::dvlBlogClick(const QString& hint) {}
// dvlBlogClick() is called by the blog link.
static const char* kName = "btnOpenClick()";
void Wire(TWindow* w) {
  return w->FormCloseQuery();
  auto title = TWindow::ProductTitle();
}
"""
        status, out = run({"app/window.h": HEADER, "app/window.cpp": body}, self.NAMES)
        self.assertEqual(status, 1)
        self.assertEqual(sorted(line.split(":")[0] for line in out.splitlines()), ["btnOpenClick", "dvlBlogClick"])

    def test_a_handler_named_in_the_limits_passes(self):
        body = """#include "window.h"
void TWindow::btnOpenClick() {}
void Wire(TWindow* w) { w->FormCloseQuery(); TWindow::ProductTitle(); w->dvlBlogClick({}); }
"""
        limits = "- The open button is hidden: `btnOpenClick` has no caller.\n"
        status, out = run({"app/window.h": HEADER, "app/window.cpp": body}, self.NAMES, limits)
        self.assertEqual((status, out), (0, ""))
        status, out = run({"app/window.h": HEADER, "app/window.cpp": body}, self.NAMES, "btnOpenClick\n")
        self.assertEqual(status, 1, "a name must stand in backquotes")

    def test_the_list_option_prints_every_name_without_a_caller(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            (root / "src").mkdir()
            (root / "src" / "w.h").write_text(HEADER, encoding="utf-8")
            (root / "scripts").mkdir()
            (root / "scripts" / "window-reach.txt").write_text("\n".join(self.NAMES), encoding="utf-8")
            (root / "docs").mkdir()
            (root / "docs" / "limits.md").write_text("`btnOpenClick`\n", encoding="utf-8")
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = check_reach.main(["check-reach.py", str(root), "--list"])
            self.assertEqual(status, 0)
            self.assertEqual(out.getvalue().split(), self.NAMES)


if __name__ == "__main__":
    unittest.main()
