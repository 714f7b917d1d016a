// The topics frame without a browser, with every way out of its page commands recorded:
// the command stubs, the dialogs, the scripts run in the page, the menus shown and the
// addresses opened.
#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

#include "uzvAppMsg.h"
#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicsPageCommands.h"
#include "uzvTopicParagraphCommands.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvTopicsSiteFixture.h"

namespace zvtest {

// Keeps the debug output (the program's silent diagnostics) in a list while it lives.
class TraceCapture {
 public:
  explicit TraceCapture(QStringList& lines) {
    Lines() = &lines;
    FPrevious = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      if (Lines()) *Lines() << m;
    });
  }
  ~TraceCapture() {
    qInstallMessageHandler(FPrevious);
    Lines() = nullptr;
  }

 private:
  static QStringList*& Lines() {
    static QStringList* lines = nullptr;
    return lines;
  }
  QtMessageHandler FPrevious;
};

class PageCommandsTest : public TopicsSiteTest {
protected:
  void TearDown() override {
    FFrame.reset();
    EditorDialogs() = {};
    HeadlessAppServices().Reset();
    TopicsSiteTest::TearDown();
  }
  TZvMainFrameTopics& Frame(TZvTopicsFrameHost host = {}) {
    OpenFixtureSite(false);
    FFrame = std::make_unique<TZvMainFrameTopics>(nullptr, std::move(host));
    TZvMainFrameTopics& f = *FFrame;
    f.Seams().CreateBrowser = false;
    f.Seams().LoadPreview = [this](const QUrl&) {
      FRec << "load";
    };
    f.Seams().OnRunJS = [this](const QString& s) {
      FScripts << s;
    };
    f.ParagraphCommands().OnPostCall() = [this](const QString& name, const std::function<void()>&) {
      FRec << name;
    };
    f.Seams().PopupMenu = [this](QMenu* m, const QPoint&) {
      FRec << "menu:" + m->objectName();
    };
    f.Seams().OpenUrl = [this](const QString& u) {
      FRec << "open:" + u;
    };
    f.Seams().ExecDialog = [this](QDialog& d) {
      FRec << "dialog:" + d.objectName();
      return int(QDialog::Rejected);
    };
    EditorDialogs() = {};
    // A dialog opened for another topic than the current one names it.
    const auto record = [this](const char* kind, TZvTopic* t, const QString& r) {
      const bool other = t && t != FFrame->CurrentTopic();
      FRec << QString::fromLatin1(kind) + r + (other ? "(" + t->GetTopicUID() + ")" : QString());
      return FDialogOk;
    };
    EditorDialogs().Content = [record](QWidget*, TZvTopic* t, const QString& r) { return record("Content:", t, r); };
    EditorDialogs().Shop = [record](QWidget*, TZvTopic* t, const QString& r) { return record("Shop:", t, r); };
    EditorDialogs().Settings = [record](QWidget*, TZvTopic* t, const QString& r) { return record("Settings:", t, r); };
    EditorDialogs().Theme = [this](QWidget*, TZvTopic*, const QString& r) {
      FRec << "Theme:" + r;
      return FDialogOk;
    };
    EditorDialogs().AIQuery = [this](QWidget*, const QString& text, bool html) {
      // The page editor's paragraph text is markup.
      EXPECT_TRUE(html);
      FRec << "AI:" + text;
      return FAIPicture.isEmpty() ? TZvAIAnswer::Text(FAIAnswer) : TZvAIAnswer::Picture(FAIPicture);
    };
    return f;
  }
  // A host whose frame switches are recorded ("GotoFrame(id,tag)").
  TZvTopicsFrameHost Host() {
    TZvTopicsFrameHost host;
    host.GotoFrame = [this](int id, int tag) {
      FRec << QStringLiteral("GotoFrame(%1,%2)").arg(id).arg(tag);
    };
    return host;
  }
  // Makes the topic current as the topic list does.
  void Current(const QString& uid) { FFrame->SelectTopic(Topic(uid)); }
  // The first paragraph of the topic's first item.
  TXMLTag* FirstBrick(const QString& uid) {
    TZvTopic* t = Topic(uid);
    return t->Item_GetFirstBrickVal(t->Item_GetAllItems().first());
  }
  QString Ref(const TXMLTag* tag) { return BrickRef(*FSite, tag); }
  // Runs the command and gives what it did.
  QStringList Run(const QString& command) {
    FRec.clear();
    FScripts.clear();
    FFrame->PageCommands().PreviewCommand(ParseAppMsg(command));
    return FRec;
  }

  std::unique_ptr<TZvMainFrameTopics> FFrame;
  QStringList FRec;
  QStringList FScripts;
  bool FDialogOk = false;
  QString FAIAnswer;
  // When set, the AI answers with this picture file instead of FAIAnswer.
  QString FAIPicture;
};

} // namespace zvtest
