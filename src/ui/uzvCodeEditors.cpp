#include "uzvCodeEditors.h"

namespace {

TZvCodeEditorFactory& Factory() {
  static TZvCodeEditorFactory factory;
  return factory;
}

} // namespace

void SetCodeEditorFactory(TZvCodeEditorFactory factory) { Factory() = std::move(factory); }

bool HasCodeEditorFactory() { return bool(Factory()); }

TZvCodeEditorLink ReplaceMemoByProgramCodeEditor(QObject* owner, QPlainTextEdit* memo) {
  if (!Factory() || !memo) return {};
  return Factory()(owner, memo);
}
