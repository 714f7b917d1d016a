// The program's code editor (a QScintilla editor with HTML highlighting, in the window layer
// above) put in a dialog's place of a plain memo, and reached through its text. The main
// window fills the factory; until it does (and in tests that do not), memos stay memos.
#pragma once

#include <functional>

class QObject;
class QPlainTextEdit;
class QString;
class QWidget;

// A code editor put in place of a memo. Empty members: there is none, the memo stays.
struct TZvCodeEditorLink {
  std::function<QString()> Text;
  std::function<void(const QString& text)> SetText;
  // Runs the function at every change of the editor's text.
  std::function<void(const std::function<void()>& onChange)> OnChange;
  // The editor itself (for the focus and the tests).
  QWidget* Editor = nullptr;

  explicit operator bool() const { return bool(Text) && bool(SetText); }
};

using TZvCodeEditorFactory = std::function<TZvCodeEditorLink(QObject* owner, QPlainTextEdit* memo)>;

// Set by the main window; empty clears it.
void SetCodeEditorFactory(TZvCodeEditorFactory factory);
bool HasCodeEditorFactory();
// The memo replaced by a code editor that lives as long as owner; an empty link (the memo
// stays) without a factory.
TZvCodeEditorLink ReplaceMemoByProgramCodeEditor(QObject* owner, QPlainTextEdit* memo);
