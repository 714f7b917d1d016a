// State shared by every renderer of a generation pass: the editor's flags, and the one
// random source behind random ids, shuffles and cache breakers. Tests reset both.
#pragma once

#include <QtCore/QRandomGenerator>

struct TZvEditorFlags {
  // The topics editor's content-editing page is active: design pages carry the editing
  // markup.
  bool ContentEditingActive = false;
  // The theme editor is active.
  bool ThemeEditingActive = false;
  // The rich-text editor runs in the page.
  bool CKEditMode = false;
  // One paragraph is rendered again for the live page.
  bool ParagraphRefreshActive = false;
};
// (Whether a PDF export runs is the site model's PdfExportActive.)

TZvEditorFlags& EditorFlags();
void ResetEditorFlags();

// The renderers' random source: seeded from the system at start, fixed by SeedZvRandom.
QRandomGenerator& ZvRandom();
void SeedZvRandom(quint32 seed);
