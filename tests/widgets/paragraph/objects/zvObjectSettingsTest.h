// A page of one paragraph holding one object, bound to the paragraph editor with the
// preview recorded: the set-up of the object settings tests, which drive a control and
// check the key written and how the preview was brought up to date.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <functional>

#include "../zvPictureParagraphTest.h"
#include "sDVFiles.h"
#include "uzvFolders.h"
#include "zvFrameControls.h"

namespace zvtest {

// The user's choice of entry i (the list's activation, as a click on the entry).
inline void Pick(QComboBox* box, int i) {
  box->setCurrentIndex(i);
  Q_EMIT box->activated(i);
}

// How the preview learnt of a change: the object generated again at once, 500 ms later,
// after a script of its own, or not at all.
enum class Preview { Refresh, Delayed, Script, None };

class ObjectSettingsTest : public PictureParagraphTest {
protected:
  void SetUp() override {
    PictureParagraphTest::SetUp();
    InstallDataTree(QStringLiteral("templates/scripts/css"), ScriptsDir() + QStringLiteral("css/"));
  }
  // A paragraph "a" holding the object (its inner XML given), bound, the site unmodified, no
  // script run yet. site: XML put into the site document before the page opens.
  TZvFrameBrick& Open(const QString& object, const QString& inner, const std::function<void(TZvSite&)>& site = {}) {
    FPanel.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    OpenPage({QStringLiteral(R"(<brickval uid="a"><%1 used="yes">%2</%1></brickval>)").arg(object, inner)}, &FView);
    if (site) site(*FSite);
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    FSite->SetModified(false);
    FView.Scripts.clear();
    ResetAnswers();
    return *FPanel;
  }
  TXMLTag* A() const { return Para(QStringLiteral("a")); }
  // The value of a key, "(absent)" when the paragraph has no such key.
  QString Key(const QString& key) const {
    return A()->FindTag(key) ? A()->ReadString(key) : QStringLiteral("(absent)");
  }
  // The scripts of one refresh of the bound object, the recording left empty.
  int OneRefresh() {
    FView.Scripts.clear();
    FPanel->RefreshParagObject();
    const int n = int(FView.Scripts.size());
    FView.Scripts.clear();
    return n;
  }
  static void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Checks what reached the preview after a change, against one refresh of n scripts.
  void ExpectPreview(Preview expected, int n, const char* name) {
    const int now = int(FView.Scripts.size());
    switch (expected) {
    case Preview::Refresh: EXPECT_EQ(now, n) << name; break;
    case Preview::None: EXPECT_EQ(now, 0) << name; break;
    case Preview::Script:
      ASSERT_EQ(now, n + 1) << name;
      EXPECT_TRUE(FView.Scripts.first().contains(QLatin1String("document.head.appendChild"))) << name;
      break;
    case Preview::Delayed:
      EXPECT_EQ(now, 0) << name;
      EXPECT_TRUE(zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->isActive()) << name;
      EXPECT_EQ(zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->interval(), 500) << name;
      zvtest::Ctl<QTimer>(*FPanel, "timerObjectUpdate")->stop();
      FPanel->timerObjectUpdateTimer();
      EXPECT_EQ(int(FView.Scripts.size()), n) << name;
      break;
    }
  }
};

} // namespace zvtest
