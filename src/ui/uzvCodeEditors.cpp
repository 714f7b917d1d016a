/*
 * Keeps one program-wide editor factory and calls it to replace memos.
 */
#include "uzvCodeEditors.h"

namespace {

// Built on first use, so it exists whenever a caller sets or reads it.
TZvCodeEditorFactory& CodeEditorFactorySlot() {
  static TZvCodeEditorFactory factory;
  return factory;
}

} // namespace

void SetCodeEditorFactory(TZvCodeEditorFactory factory) { CodeEditorFactorySlot() = std::move(factory); }

bool HasCodeEditorFactory() { return bool(CodeEditorFactorySlot()); }

TZvCodeEditorLink ReplaceMemoByProgramCodeEditor(QObject* owner, QPlainTextEdit* memo) {
  if (!CodeEditorFactorySlot() || !memo) return {};
  return CodeEditorFactorySlot()(owner, memo);
}
