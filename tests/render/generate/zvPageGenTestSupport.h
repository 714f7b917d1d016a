// The page generator tests' fixture: the body tests' site with an output folder for the
// pass, a frame theme whose skeleton holds the page and content elements, and the program
// settings, hooks and integrity values put back after each test.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include "../body/zvBodyTestSupport.h"
#include "../frame/zvFrameTestSupport.h"
#include "sDVFiles.h"
#include "uzvCdnIntegrity.h"
#include "uzvGeneratePage.h"
#include "uzvLangSelector.h"
#include "uzvMergeState.h"
#include "uzvMergeWithFrame.h"

namespace zvtest {

// Whether node accepts the script's syntax; without node the test ends skipped (a failure
// under CI=true) and the answer is true.
inline bool NodeAccepts(const QString& script, const std::source_location& where = std::source_location::current()) {
  if (!HavePeer(QStringLiteral("node"), where)) return true;
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/check.js");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(script.toUtf8());
  f.close();
  QProcess node;
  node.start(QStringLiteral("node"), {QStringLiteral("--check"), file});
  if (!node.waitForFinished(zvtest::kWaitMs)) return false;
  if (node.exitCode() != 0) qWarning("%s", node.readAllStandardError().constData());
  return node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0;
}

// Every inline script block of a page (scripts with a src attribute are left out).
inline QStringList InlineScripts(const QString& page) {
  QStringList scripts;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = page.indexOf(QLatin1String("<script"), pos);
    if (open < 0) break;
    const qsizetype gt = page.indexOf(u'>', open);
    const qsizetype close = page.indexOf(QLatin1String("</script>"), gt);
    if (gt < 0 || close < 0) break;
    if (!page.mid(open, gt - open).contains(QLatin1String(" src="))) scripts << page.mid(gt + 1, close - gt - 1);
    pos = close + 9;
  }
  return scripts;
}

class PageGenTest : public BodyTest {
protected:
  void SetUp() override {
    BodyTest::SetUp();
    FSite->FDirOutput = PathOf(QStringLiteral("output")) + QStringLiteral("/");
    QDir().mkpath(FSite->FDirOutput);
    ResetCdnIntegrity();
    ResetLangFlagsPass();
    FFrame.Skeleton = QStringLiteral("<div id=\"page\"><main id=\"content\" ><!--topic--></main></div>");
  }
  void TearDown() override {
    MergeHooks() = TZvMergeHooks{};
    FrameHooks() = TZvFrameHooks{};
    SetPageGenPassCache(nullptr);
    ResetCdnIntegrity();
    ResetLangFlagsPass();
    BodyTest::TearDown();
  }

  // Renders a page with the test frame; the text written, empty when nothing was.
  QString Generate(const TZvTopicRef& ref, const TZvItemRef& item = TZvItemRef::None()) {
    FWritten = GeneratePage(*FSite, ref, item, &FFrame);
    return FWritten.isEmpty() ? QString() : LoadTextFile(FWritten, TDVEncoding::UTF8);
  }
  QString Generate(const char* uid, const TZvItemRef& item = TZvItemRef::None()) {
    return Generate(TZvTopicRef::Of(Topic(QString::fromLatin1(uid))), item);
  }
  // A context of the page with the test frame and its file name in the output folder.
  std::unique_ptr<TZvPageContext> PageContext(const TZvTopicRef& ref, const TZvItemRef& item = TZvItemRef::None()) {
    auto ctx = std::make_unique<TZvPageContext>(*FSite, ref, item);
    ctx->Theme = &FFrame;
    ctx->ItemTag = item.IsItem() ? item.item : nullptr;
    ctx->IndexPageNo = item.IsIndexPage() ? item.page : -1;
    ctx->PageFileName = FSite->FDirOutput + GetPageFN(*FSite, ref, item);
    return ctx;
  }
  std::unique_ptr<TZvPageContext> PageContext(const char* uid) {
    return PageContext(TZvTopicRef::Of(Topic(QString::fromLatin1(uid))));
  }
  // The shipped integrity values in the test's program folder.
  void InstallIntegrityValues() {
    QFile::copy(DataDir() + QStringLiteral("/templates/integrity.ini"), TemplatesDir() + QStringLiteral("integrity.ini"));
    ResetCdnIntegrity();
  }

  QString FWritten;
  TestFrameTheme FFrame;
};

} // namespace zvtest
