/*
 * Keeps the editor flags shared by the renderers and picks the source for each random draw: the
 * innermost scope open on the calling thread, or else one generator common to the process. Seeding
 * goes through the same choice, so inside a scope it reseeds that scope's generator and leaves the
 * common one as it was.
 */
#include "uzvRenderState.h"

namespace {
TZvEditorFlags gFlags;

thread_local TZvRandomScope* tScope = nullptr;

QRandomGenerator& Generator() {
  if (tScope) return tScope->Generator();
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

TZvRandomScope::TZvRandomScope(quint64 start) : FStart(start), FPrevious(tScope) { tScope = this; }

// Scopes stack per thread through FPrevious, so they must end on their own thread and in reverse
// order of their start.
TZvRandomScope::~TZvRandomScope() { tScope = FPrevious; }

QRandomGenerator& TZvRandomScope::Generator() {
  // Started on first use: most pages draw no random number.
  if (!FGenerator) {
    const quint32 words[2] = {quint32(FStart), quint32(FStart >> 32)};
    FGenerator.emplace(words);
  }
  return *FGenerator;
}
