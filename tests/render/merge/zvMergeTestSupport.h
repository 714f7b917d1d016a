// The merge tests' page: the render fixture's site with a small hand-made frame holding the
// markers, a merge state around it, and a check of every script block with node.
#pragma once

#include "../zvRenderTestSupport.h"

#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"

namespace zvtest {

class MergeTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The consent templates and texts the cookie banner writes and reads.
    for (const char* f : {"cookie/gdpr-ckie.js", "cookie/gdpr-video.js", "security/protect.php"})
      CopyData(QStringLiteral("/templates/scripts/") + f, ScriptsDir() + f);
    for (const char* f : {"gdpr-en.txt", "LCSiteMessages-en.default.txt"})
      CopyData(QStringLiteral("/locale/") + f, LocaleDir() + f);
    FSite->SetUseClausiaCookieConsent(false);
    FSite->FML_LoadLCFiles();
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    FSite->FGP_DocLoadJs().clear();
    FSite->FGP_DocCss().clear();
  }

  static void CopyData(const QString& relative, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(DataDir() + relative, target)) << relative.toStdString();
  }

  // A frame in the shape the page frame gives, with body in place of the topic marker.
  static QString Frame(const QString& body = QStringLiteral("<p>Hello</p>"),
                       const QString& headExtra = QStringLiteral("<style>body{margin:0}</style>")) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">") + headExtra +
           QStringLiteral("<!--CSS-INCLUDES--></head><body><div id=\"site\"><header><nav>menu</nav></header>"
                          "<div id=\"page\"><main id=\"content\" >") +
           body +
           QStringLiteral("</main></div></div><!--JS-INCLUDES--><!--JS-DOCCODE--><!--JS-DOCREADY--></body></html>");
  }

  // A merge state of the topic (home page when none) whose page is text, written to file.
  std::unique_ptr<TZvMergeState> State(const QString& text, TZvTopic* topic = nullptr,
                                       const QString& file = QString()) {
    FContext = std::make_unique<TZvPageContext>(*FSite, topic ? TZvTopicRef::Of(topic) : TZvTopicRef{});
    FContext->PageFileName = file.isEmpty() ? PathOf(QStringLiteral("out/page.html")) : file;
    QDir().mkpath(QFileInfo(FContext->PageFileName).absolutePath());
    auto state = std::make_unique<TZvMergeState>(*FContext, text);
    return state;
  }

  // The contents of every script element of a page that has no src attribute.
  static QStringList ScriptBlocks(const QString& page) {
    QStringList out;
    static const QRegularExpression re(QStringLiteral("<script(?![^>]*\\bsrc=)[^>]*>(.*?)</script>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(page); it.hasNext();) out << it.next().captured(1);
    return out;
  }

  // Every script block of the page passes node --check; the failures otherwise. Without node
  // the test ends skipped (a failure under CI=true).
  ::testing::AssertionResult ScriptsParse(const QString& page,
                                          const std::source_location& where = std::source_location::current()) {
    const QStringList blocks = ScriptBlocks(page);
    if (!HavePeer(QStringLiteral("node"), where)) return ::testing::AssertionSuccess() << "node is missing";
    for (int i = 0; i < blocks.size(); ++i) {
      const QString file = PathOf(QStringLiteral("check%1.js").arg(i));
      WriteBytes(file, blocks[i].toUtf8());
      QString out;
      if (RunTool(QStringLiteral("node"), {QStringLiteral("--check"), file}, &out, kWaitMs, where) != 0)
        return ::testing::AssertionFailure() << "script " << i << ": " << out.toStdString() << "\n"
                                             << blocks[i].toStdString();
    }
    return ::testing::AssertionSuccess() << blocks.size() << " scripts";
  }

  // Runs a script with node; its standard output.
  QString RunNode(const QString& script) {
    const QString file = PathOf(QStringLiteral("run.js"));
    WriteBytes(file, script.toUtf8());
    QString out;
    EXPECT_EQ(RunTool(QStringLiteral("node"), {file}, &out), 0) << out.toStdString();
    return out.trimmed();
  }

  std::unique_ptr<TZvPageContext> FContext;
};

} // namespace zvtest
