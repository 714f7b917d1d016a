#include "uzvRenderState.h"

namespace {
TZvEditorFlags gFlags;

QRandomGenerator& Generator() {
  static QRandomGenerator gen(QRandomGenerator::system()->generate());
  return gen;
}
} // namespace

TZvEditorFlags& EditorFlags() { return gFlags; }
void ResetEditorFlags() {
  gFlags = TZvEditorFlags{};
  TopicEditingActive = false;
  PdfExportActive = false;
}

QRandomGenerator& ZvRandom() { return Generator(); }
void SeedZvRandom(quint32 seed) { Generator().seed(seed); }
