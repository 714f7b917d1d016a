#include "uzvRenderState.h"

namespace {
TZvEditorFlags gFlags;

thread_local QRandomGenerator* tGenerator = nullptr;

QRandomGenerator GeneratorFrom(quint64 start) {
  const quint32 words[2] = {quint32(start), quint32(start >> 32)};
  return QRandomGenerator(words);
}

QRandomGenerator& Generator() {
  if (tGenerator) return *tGenerator;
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

TZvEditorFlagGuard::TZvEditorFlagGuard(bool TZvEditorFlags::*flag, bool value)
    : FFlag(flag), FOld(gFlags.*flag) {
  gFlags.*flag = value;
}
TZvEditorFlagGuard::~TZvEditorFlagGuard() { gFlags.*FFlag = FOld; }

QRandomGenerator& ZvRandom() { return Generator(); }

QString ZvRandomAlphaNum(int n) {
  QString out;
  for (int i = 0; i < n; ++i) {
    const int r = int(Generator().bounded(62u));
    out += QChar(char16_t(r < 10 ? u'0' + r : r < 36 ? u'A' + r - 10 : u'a' + r - 36));
  }
  return out;
}
void SeedZvRandom(quint32 seed) { Generator().seed(seed); }

TZvRandomScope::TZvRandomScope(quint64 start)
    : FGenerator(GeneratorFrom(start)), FPrevious(tGenerator) {
  tGenerator = &FGenerator;
}

TZvRandomScope::~TZvRandomScope() { tGenerator = FPrevious; }
