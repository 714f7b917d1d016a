// The object kinds the paragraph editor offers, one row each in the order of its object list:
// the entry's caption, the icon and hint of its add-object button, its option page (made by the
// panel from the row), the layout and style sheet choosing it brings, and the editor class that
// edits it. Adding an object editor is one class and one row here.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <span>
#include <vector>

#include "uzvParagraphObjects.h"

class TXMLTag;
class TZvObjectEditor;
struct TZvObjectEditorContext;

// An option page of the paragraph panel: a column of pages, each a title that folds it over a
// body.
struct TZvOptionPage {
  const char* Name;    // object name of the page
  const char* Title;   // object name of its title label
  const char* Caption; // the title's text
  // The page's place in the column, top to bottom: the column sorts the kinds' pages and the
  // panel's own (layout, item and add-object pages) by it.
  int Position;
};

struct TZvObjectEditorRow {
  TZvParaObject Kind;
  const char* Caption;    // entry of the object list
  const char* Icon;       // of the entry and of the add-object button
  const char* AddCaption; // the add-object button's text
  TZvOptionPage Page;     // the kind's option page, the body of which its editor fills
  bool NeedsNoPicture;    // the page shows only while the picture page is hidden
  // Where a load looks at the kind's page, low to high: of several objects in use (as old
  // files may hold), the last found selects its entry of the object list. 0: not looked at
  // (the picture, which a load shows first).
  int LoadRank;
  int Layout;             // the paragraph layout choosing the kind sets, -1 keeps the stored one
  // The style sheet the preview needs at once when the kind is chosen; none when absent.
  QString (*StyleSheet)(const TXMLTag* brickVal);
  // Makes the kind's editor; absent while the panel's own pages edit the kind.
  std::unique_ptr<TZvObjectEditor> (*Make)(const TZvObjectEditorContext& context);
};

// The rows in the object list's order: entry n of the list (entry 0 is "None") is row n - 1.
// Every other part of the program names a kind by its TZvParaObject, never by its place here.
std::span<const TZvObjectEditorRow> ObjectEditorRows();
// Puts another table in place of the program's rows while it lives, for tests that check that
// nothing depends on a row's place: a panel is built and used while it lives.
class TZvObjectEditorRowsOverride {
 public:
  explicit TZvObjectEditorRowsOverride(std::span<const TZvObjectEditorRow> rows);
  ~TZvObjectEditorRowsOverride();
  TZvObjectEditorRowsOverride(const TZvObjectEditorRowsOverride&) = delete;
  TZvObjectEditorRowsOverride& operator=(const TZvObjectEditorRowsOverride&) = delete;

 private:
  std::span<const TZvObjectEditorRow> FSaved;
};
// The row of an entry of the object list; none for "None" and entries past the end.
const TZvObjectEditorRow* ObjectEditorRowOfEntry(int entry);
// The entry of a kind in the object list; 0 for a kind the list does not offer.
int ObjectListEntry(TZvParaObject kind);
// The kinds whose option pages a load looks at, in its order (the rows' LoadRank): the last one
// found in use selects its entry of the object list.
std::vector<TZvParaObject> ObjectPageLoadOrder();
