// The scripts the paragraph commands run in the design page shown: the copies put in, the
// question asked before a deletion, the removal of a paragraph (a tab or the side bar going
// with the last of theirs), the moves of a paragraph past its neighbour, and the hover
// script of the live-editing toolbars.
//
// Every function builds text only. Element ids and texts enter the scripts as string
// literals made by PreviewJSString, never spliced into quotes.
#pragma once

#include <QtCore/QString>

// Shows the live-editing toolbar of an element while the pointer is over it: editable
// paragraphs, the multi-page navigation bars, the scroll buttons, the menu, the site objects
// and the cart button.
QString ToolbarHoverScript();

// The jQuery object of the element with that id: $("#id").
QString JqById(const QString& id);

// Marks "{PARA}" with the warning class while the page's confirmation box asks question;
// on yes the page sends "brick_del(<brickRef>)".
QString DeleteQuestionScript(const QString& question, const QString& brickRef);

// Removes the element with that id. Inside a tab the active tab title and pane go instead,
// and the first tab left becomes active, or the whole tab block goes with its last tab.
QString RemoveParagScript(const QString& uid, bool insideTab);
// The side bar goes and the content column spans the page again.
QString RemoveSideBarScript();

// The element x put right after / right before the element y.
QString MoveAfterScript(const QString& x, const QString& y);
QString MoveBeforeScript(const QString& x, const QString& y);

// The element id of a paragraph in the page: its uid, or its container's id when the
// paragraph sits in an aside background ("<uid>_container").
QString ParagElementId(const QString& uid, bool aside);
