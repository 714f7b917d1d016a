// The objects that rely on the site's services: the mailing list's configure button and recent
// contacts, and the comments service button.
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include "fzvBrickObjectSettings.h"
#include "sDVXML.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"

namespace test_PollMailingObjects {

namespace {

class PollMailingObjects : public zvtest::ObjectSettingsTest {
protected:
  void TearDown() override {
    // The dialog table outlives the test, and the handler put into it captures this fixture and a
    // local variable of the test body. It must be emptied before either can be called again.
    EditorDialogs() = {};
    ObjectSettingsTest::TearDown();
  }
  // The requests the dialog handler received, in the order of the clicks.
  QStringList FRequests;
};

} // namespace

TEST_F(PollMailingObjects, TheMailingListShowsItsRecentContacts) {
  // Open() runs this function after the page is open and before the paragraph is bound, so the
  // contact files exist by the time the lists are filled.
  TZvFrameBrick& p = Open(QStringLiteral("mailinglist"), QString(), [](TZvSite& site) {
    site.SetUseISMailingList(true);
    const QString add = site.DirOutputDesign() + QStringLiteral("/_iserv/mailinglist/contacts_add.txt");
    // The removed contacts are written under the data folder's blog directory, the added ones
    // under the design output, so both places are covered.
    const QString del = site.DirData() + QStringLiteral("/_iserv/blog/contacts_del.txt");
    for (const QString& file : {add, del}) QDir().mkpath(QFileInfo(file).absolutePath());
    SaveTextFileUTF8(add, QStringLiteral("a@x.org\r\nb@x.org\r\n"), false);
    SaveTextFileUTF8(del, QStringLiteral("c@x.org\r\n"), false);
  });
  ASSERT_FALSE(p.cpParaML->isHidden());
  // Two lines that both end in a line break give two entries, with no empty third one. ASSERT
  // stops here on a shorter list, since item(1) would be null.
  ASSERT_EQ(p.ObjectSettings().lbxMLAddContacts->count(), 2);
  EXPECT_EQ(p.ObjectSettings().lbxMLAddContacts->item(1)->text(), QStringLiteral("b@x.org"));
  ASSERT_EQ(p.ObjectSettings().lbxMLDelContacts->count(), 1) << "the older place is read when the new one has no file";
  EXPECT_FALSE(p.ObjectSettings().lbxMLAddContacts->isHidden());
}

TEST_F(PollMailingObjects, TheServiceButtonsRunTheirDialogs) {
  TZvFrameBrick& p = Open(QStringLiteral("mailinglist"), QString(), [](TZvSite& site) { site.SetUseISMailingList(true); });
  int reloads = 0;
  QObject::connect(&p, &TZvFrameBrick::ReloadPreviewRequested, &p, [&reloads] { ++reloads; });
  // The handler reads this variable by reference, so the test changes the dialog's answer without
  // installing a new handler.
  bool ok = false;
  EditorDialogs().Settings = [this, &ok](QWidget*, TZvTopic*, const QString& request) {
    FRequests << request;
    return ok;
  };
  p.ObjectSettings().btnConfigureISML->click();
  p.ObjectSettings().btnConfigureISBlogClick();
  // Both dialogs have been shown and cancelled by now, which must leave the preview alone.
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(reloads, 0);
  ok = true;
  p.ObjectSettings().btnConfigureISML->click();
  EXPECT_FALSE(FView.Scripts.isEmpty());
  EXPECT_FALSE(p.cpParaML->isHidden()) << "the paragraph was loaded again";
  p.ObjectSettings().btnConfigureISBlogClick();
  // Both buttons have been confirmed, yet one reload is counted: the mailing list refreshes by
  // scripts, and the comments service asks for the page to be loaded again.
  EXPECT_EQ(reloads, 1);
  // Cancelled dialogs are recorded too, hence two rounds of two requests.
  EXPECT_EQ(FRequests, (QStringList{QStringLiteral("IServMLConfig"), QStringLiteral("IServBlogConfig"),
                                    QStringLiteral("IServMLConfig"), QStringLiteral("IServBlogConfig")}));
}

} // namespace test_PollMailingObjects
