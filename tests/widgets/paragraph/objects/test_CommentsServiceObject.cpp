// The object settings that rely on the site's services: the comments service's configure
// button runs the service's dialog and, once confirmed, has the preview page loaded again.
#include <QtWidgets/QToolButton>

#include "fzvBrickObjectSettings.h"
#include "sDVXML.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"

namespace test_CommentsServiceObject {

namespace {

class CommentsServiceObject : public zvtest::ObjectSettingsTest {
 protected:
  void TearDown() override {
    EditorDialogs() = {};
    ObjectSettingsTest::TearDown();
  }
  QStringList FRequests;
};

} // namespace

TEST_F(CommentsServiceObject, TheConfigureButtonRunsTheServiceDialog) {
  TZvFrameBrick& p =
      Open(QStringLiteral("mailinglist"), QString(), [](TZvSite& site) { site.SetUseISMailingList(true); });
  int reloads = 0;
  QObject::connect(&p, &TZvFrameBrick::ReloadPreviewRequested, &p, [&reloads] { ++reloads; });
  bool ok = false;
  EditorDialogs().Settings = [this, &ok](QWidget*, TZvTopic*, const QString& request) {
    FRequests << request;
    return ok;
  };
  p.ObjectSettings().btnConfigureISBlogClick();
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(reloads, 0);
  ok = true;
  p.ObjectSettings().btnConfigureISBlogClick();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(FRequests, (QStringList{QStringLiteral("IServBlogConfig"), QStringLiteral("IServBlogConfig")}));
}

} // namespace test_CommentsServiceObject
