// Where a new paragraph or side panel goes and how the page shown receives it, without any
// window: who asked for it, the place it takes among its item's brick values, the move to that
// place, and the scripts that put its HTML into the page (or the reload that shows it).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "uzvEditorScripts.h"

class TXMLTag;
class TZvTopic;

// Who asks the paragraph editor for a new paragraph.
enum class TZvAddOrigin {
  ParagraphButton,  // the editor's "Add a paragraph" (the frame's add commands on a body paragraph)
  PanelButton,      // the editor's "Add a sidebar panel" (the frame's add commands on a panel)
  OtherCommand,     // any other command, the frame's "Add a sidebar panel" menu entry: a panel at the end
  NoSender,         // a paragraph at the end
  RefillFirst,      // the frame emptied a page: its first brick value is filled, nothing added
};

// The kind of brick value added: 2 a side panel, 0 a body paragraph.
int AddWhatOf(TZvAddOrigin origin);

// The wizard's position choice.
enum class TZvAddPosition { Beginning = 0, AfterSelected = 1, End = 2 };

// The index the new brick value takes among its item's brick values (0 first); -1 leaves it
// last. The choice counts only when the caller is the button of the kind bound (a panel
// while a panel is bound, a paragraph while a body paragraph is bound).
int NewBrickValIndex(TZvTopic& topic, TZvAddOrigin origin, TXMLTag* bound, TZvAddPosition choice);

// Moves the brick value to that index among its siblings; the others from there on shift by
// one. Nothing for a negative index or one past the last.
void MoveBrickValTo(TXMLTag* brickVal, int index);

// What the page shown runs to receive the new brick value N (already moved to index P), the
// HTML of N as each script's value.
struct TZvInsertionPlan {
  QList<TZvEditorScript> Scripts;
  bool Layout = false;  // the grid rows of the page body are set again afterwards
};
// bound: the brick value the editor had before; portfolio: the page is a grid of pictures of
// one width; navBar: the page's navigation bar (empty without one).
TZvInsertionPlan PreviewInsertionPlan(TZvTopic& topic, TXMLTag* added, TXMLTag* bound, int index, bool portfolio,
                                      const QString& html, const QString& navBar);
