// src/render: the renderers. At the top: page names, design addresses and editing markup, internal
// links, the render hooks and this state; the sub-folders make the parts of a page.
//
// State shared by every renderer of a generation pass: the editor's flags, and the one
// random source behind random ids, shuffles and cache breakers. Tests reset both.
#pragma once

#include <optional>

#include <QtCore/QRandomGenerator>

#include "uzvSiteSettingsBase.h"
#include "uzvSiteSettingsPage.h"

// The editor's flags beyond the two the site model keeps (TopicEditingActive: the topics
// editor's content-editing page is active, so design pages carry the editing markup;
// PdfExportActive: a PDF export runs).
struct TZvEditorFlags {
  // The theme editor is active.
  bool ThemeEditingActive = false;
  // Editable texts start the rich-text editor on a double click (the page editor's check
  // box); when clear they are edited in place at once.
  bool CKEditMode = true;
  // One paragraph is rendered again for the live page.
  bool ParagraphRefreshActive = false;
  // The topics frame shows its content editor beside the preview: the preview's editing
  // menus and keys work, and the preview toolbar spans the whole width.
  bool ContentPanelShown = false;
  // The topics frame shows a theme page; every other frame clears it when it is shown.
  bool ThemePanelShown = false;
  // The page's inline editors are kept when a paragraph is added (the debug check box).
  bool InlineEditDebug = false;
};

// Sets one editor flag for a scope and gives it back its value at the end.
class TZvEditorFlagGuard {
public:
  TZvEditorFlagGuard(bool TZvEditorFlags::*flag, bool value);
  ~TZvEditorFlagGuard();
  TZvEditorFlagGuard(const TZvEditorFlagGuard&) = delete;
  TZvEditorFlagGuard& operator=(const TZvEditorFlagGuard&) = delete;

private:
  bool TZvEditorFlags::*FFlag;
  bool FOld;
};

TZvEditorFlags& EditorFlags();
inline bool ContentEditingActive() { return TopicEditingActive; }
// Clears every editor flag, the model's two included.
void ResetEditorFlags();

// The renderers' random source: seeded from the system at start, fixed by SeedZvRandom.
QRandomGenerator& ZvRandom();
void SeedZvRandom(quint32 seed);
// n random letters and digits from that source (editing ids of design pages).
QString ZvRandomAlphaNum(int n);

// Gives the calling thread a random source of its own, started from the number given, for the
// scope's lifetime: pages made on several threads draw the same numbers as when made one by one.
class TZvRandomScope {
public:
  explicit TZvRandomScope(quint64 start);
  ~TZvRandomScope();
  TZvRandomScope(const TZvRandomScope&) = delete;
  TZvRandomScope& operator=(const TZvRandomScope&) = delete;
  QRandomGenerator& Generator();

private:
  quint64 FStart;
  std::optional<QRandomGenerator> FGenerator;
  TZvRandomScope* FPrevious;
};
