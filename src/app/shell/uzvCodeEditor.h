// src/app/shell: these code editors (QScintilla with HTML highlighting, replacing plain memos), the
// support wizard (help search in an embedded browser, the request form sent as an HTTPS form POST
// to the maker's support script with the system description and the end of the event log) and the
// site fields dialog.
//
// The code editors of the windows: a plain memo replaced by a QScintilla editor with the HTML
// lexer in a monospaced font, and the editors' shared context menu.
#pragma once

#include <QtCore/QString>

#include <functional>

class QMenu;
class QObject;
class QPlainTextEdit;
class QWidget;
class QsciLexer;
class QsciScintilla;

// Creates a code editor in the memo's place (parent, visibility, geometry, layout slot, tab
// order, context menu), applies the editor settings and hides the memo. The editor is
// deleted with AOwner (or with the memo's parent when AOwner is not given).
// The menu's opening goes through onPopup (by default UpdateCodeEditorMenu).
QsciScintilla* ReplaceMemoByCodeEditor(QObject* AOwner, QPlainTextEdit* memo, QMenu* popup, QsciLexer* lexer,
                                       const std::function<void(QsciScintilla* editor)>& onPopup = {});

// The context menu of the code editors: MNU_CANCEL, separator, MNU_CUT, MNU_COPY, MNU_PASTE,
// MNU_DELETE, separator, MNU_SELECTALL. A click runs the item on the editor the menu was
// opened on, through onItem (the item's object name; by default RunCodeEditorCommand on the
// menu's editor).
QMenu* CreateCodeEditorMenu(QWidget* parent, const std::function<void(const QString& itemName)>& onItem = {});
// The editor the menu was last opened on (nullptr when none or gone).
QsciScintilla* CodeEditorOfMenu(QMenu* menu);
// Enables the items for the editor and remembers it as the menu's editor.
void UpdateCodeEditorMenu(QMenu* menu, QsciScintilla* editor);
// Runs the command of an item (by its object name) on the editor.
void RunCodeEditorCommand(const QString& itemName, QsciScintilla* editor);
