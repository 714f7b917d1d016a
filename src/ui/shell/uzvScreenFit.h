// Windows that fit the screen they open on, however small it is (a 1366 x 768 laptop, at 125 %
// scale): a window never asks for more room than the screen's free area less its title bar and
// borders; content that does not fit scrolls, with the window's button row kept in view.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QRect>

class QScreen;
class QWidget;

// What the window manager is assumed to add around a window before it has been shown (title
// bar above, borders on the other sides); a window shown before uses its own frame.
QMargins ZvAssumedWindowFrame();

// The room a top-level window's client area may take: the available area of its screen less
// its frame.
QRect ZvWindowRoom(const QWidget* window);

// Makes a top-level window fit its screen. Called by windows when they are about to be shown.
// - When the window's layout needs more room than there is, its content goes into a scroll
//   area (the object named "zvFitScroll"); the trailing rows of buttons (OK, Cancel, Next,
//   Finish, ...) stay below it, outside the scrolled part. Done once per window.
// - A minimum size set by the code is lowered to the room; a size larger than the room (the
//   code's, or one restored from the settings file) is reduced to it, and a window placed
//   outside the room is moved into it.
void ZvFitToScreen(QWidget* window);

// Moves everything the layout of container holds into a frameless scroll area that fills it
// (the object named "zvFitScroll"); the trailing rows of buttons of a vertical layout stay
// below the scroll area, always in view. The container stays the same widget. Done once.
void ZvScrollContent(QWidget* container);

// ZvScrollContent for every page of a page control (a QStackedWidget or a QTabWidget): a page
// larger than the room the control has scrolls on its own, and no page makes its window
// larger. A page holding a web browser keeps its layout (a browser fills the room it gets).
void ZvScrollPages(QWidget* pageControl);

// Puts page into a frameless scroll area that fills its container and returns the scroll
// area: page keeps its natural size when there is room and scrolls when there is not.
class QScrollArea;
QScrollArea* ZvScrollingPage(QWidget* page, QWidget* parent);
