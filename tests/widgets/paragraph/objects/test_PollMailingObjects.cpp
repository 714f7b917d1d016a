// The objects that rely on the site's services: the poll list and the outcomes of the poll
// service dialog, the webmaster links to the published polls, the mailing list's configure
// button and recent contacts, and the comments service button.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include "fzvBrickObjectSettings.h"
#include "sDVXML.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"

namespace test_PollMailingObjects {

using zvtest::Pick;

namespace {

class PollMailingObjects : public zvtest::ObjectSettingsTest {
protected:
  void TearDown() override {
    EditorDialogs() = {};
    ObjectSettingsTest::TearDown();
  }
  static void WithPolls(TZvSite& site, const QStringList& ids) {
    TXMLTag* polls = site.XMLData()->FindTag(QStringLiteral("site.iserv.polls"), true);
    polls->Clear();
    for (const QString& id : ids) {
      TXMLTag* poll = polls->AddChild(QStringLiteral("poll"));
      poll->SetAttr(QStringLiteral("id"), id);
      poll->WriteString(QStringLiteral("name"), QStringLiteral("Poll ") + id);
    }
    site.SetUseISPoll(true);
  }
  TZvFrameBrick& OpenPoll(const QString& uid, const QStringList& ids) {
    return Open(QStringLiteral("poll"), QStringLiteral("<uid>%1</uid>").arg(uid),
                [ids](TZvSite& site) { WithPolls(site, ids); });
  }
  // The poll dialog answers OK after leaving the site with these polls, and records its request.
  void DialogLeaves(const QStringList& ids, bool ok = true) {
    EditorDialogs().Settings = [this, ids, ok](QWidget*, TZvTopic*, const QString& request) {
      FRequests << request;
      if (ok && request.startsWith(QLatin1String("ISPollConfig"))) WithPolls(*FSite, ids);
      return ok;
    };
  }
  QStringList PollTexts() const {
    QStringList out;
    for (int i = 0; i < FPanel->ObjectSettings().cbxPolls->count(); ++i)
      out << FPanel->ObjectSettings().cbxPolls->itemText(i);
    return out;
  }
  QStringList FRequests;
};

} // namespace

TEST_F(PollMailingObjects, ThePollListShowsTheSitePolls) {
  TZvFrameBrick& p = OpenPoll(QStringLiteral("p2"), {QStringLiteral("p1"), QStringLiteral("p2")});
  ASSERT_FALSE(p.cpParaPoll->isHidden());
  EXPECT_EQ(PollTexts(), (QStringList{QStringLiteral("Poll p1"), QStringLiteral("Poll p2")}));
  EXPECT_EQ(p.ObjectSettings().cbxPolls->currentIndex(), 1);
  const int n = OneRefresh();
  Pick(p.ObjectSettings().cbxPolls, 0);
  EXPECT_EQ(Key(QStringLiteral("poll.uid")), QStringLiteral("p1"));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(int(FView.Scripts.size()), n);
}

TEST_F(PollMailingObjects, TheDialogWithoutSenderOffersOkOnlyAndTheLastPollGone) {
  TZvFrameBrick& p = OpenPoll(QStringLiteral("p1"), {QStringLiteral("p1")});
  DialogLeaves({});
  p.ObjectSettings().btnConfigureISPollClick(nullptr);
  ASSERT_EQ(FRequests.size(), 1);
  EXPECT_EQ(FRequests.first(), QStringLiteral("ISPollConfig:0:okonly"));
  EXPECT_FALSE(FSite->GetUseISPoll());
  EXPECT_FALSE(TZvTopic::BrickVal_GetFieldUsed(A(), QStringLiteral("poll"), false));
  EXPECT_EQ(Key(QStringLiteral("poll.uid")), QStringLiteral("(absent)"));
  EXPECT_EQ(p.cbxParaObj->currentIndex(), 0);
  EXPECT_TRUE(p.cpParaPoll->isHidden());
  EXPECT_EQ(p.ObjectSettings().cbxPolls->count(), 0);
  EXPECT_TRUE(FView.Scripts.isEmpty()) << "the preview is not refreshed";
}

TEST_F(PollMailingObjects, TheDialogFromThePageAttachesTheFirstRemainingPoll) {
  TZvFrameBrick& p = OpenPoll(QStringLiteral("p2"), {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
  DialogLeaves({QStringLiteral("p1"), QStringLiteral("p3")});
  p.ObjectSettings().btnConfigureISPoll->click();
  EXPECT_EQ(FRequests, QStringList{QStringLiteral("ISPollConfig:1")});
  EXPECT_EQ(Key(QStringLiteral("poll.uid")), QStringLiteral("p1"));
  EXPECT_EQ(PollTexts(), (QStringList{QStringLiteral("Poll p1"), QStringLiteral("Poll p3")}));
  EXPECT_EQ(p.ObjectSettings().cbxPolls->currentIndex(), 0);
  EXPECT_TRUE(FSite->GetUseISPoll());
  EXPECT_FALSE(FView.Scripts.isEmpty());
}

TEST_F(PollMailingObjects, TheDialogKeepsTheShownPollOrChangesNothingWhenCancelled) {
  TZvFrameBrick& p = OpenPoll(QStringLiteral("p2"), {QStringLiteral("p1"), QStringLiteral("p2")});
  DialogLeaves({QStringLiteral("p2"), QStringLiteral("p9")});
  p.ObjectSettings().btnConfigureISPoll->click();
  EXPECT_EQ(Key(QStringLiteral("poll.uid")), QStringLiteral("p2"));
  EXPECT_EQ(p.ObjectSettings().cbxPolls->currentIndex(), 0);

  TZvFrameBrick& q = OpenPoll(QStringLiteral("p2"), {QStringLiteral("p1"), QStringLiteral("p2")});
  DialogLeaves({}, false);
  q.ObjectSettings().btnConfigureISPoll->click();
  EXPECT_EQ(PollTexts().size(), 2);
  EXPECT_TRUE(FSite->GetUseISPoll());
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
}

TEST_F(PollMailingObjects, WebmasterLinksOpenThePollsBackOffice) {
  TZvFrameBrick& p = OpenPoll(QStringLiteral("p1"), {QStringLiteral("p1")});
  QStringList opened;
  p.FOpenUrl = [&opened](const QString& url) {
    opened << url;
    return true;
  };
  p.ObjectSettings().htmlPollFakeVoteAnchorClick(QStringLiteral("fake"));
  EXPECT_TRUE(opened.isEmpty()) << "no address, nothing to open";
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(QLatin1String("needs to be published")));

  FSite->XMLData()->WriteString(QStringLiteral("site.host.remote_site"), QStringLiteral("www.example.org"));
  p.ObjectSettings().htmlPollFakeVoteAnchorClick(QStringLiteral("fake"));
  p.ObjectSettings().htmlPollFakeVoteAnchorClick(QStringLiteral("clear"));
  p.ObjectSettings().htmlPollFakeVoteAnchorClick(QStringLiteral("other"));
  ASSERT_EQ(opened.size(), 2);
  for (const QString& url : opened) {
    EXPECT_TRUE(url.endsWith(QLatin1String("www.example.org/_iserv/common/admin.php?view=polls"))) << url.toStdString();
    EXPECT_FALSE(url.contains(QLatin1String("poll.php"))) << url.toStdString();
  }
}

TEST_F(PollMailingObjects, TheMailingListShowsItsRecentContacts) {
  TZvFrameBrick& p = Open(QStringLiteral("mailinglist"), QString(), [](TZvSite& site) {
    site.SetUseISMailingList(true);
    const QString add = site.DirOutputDesign() + QStringLiteral("/_iserv/mailinglist/contacts_add.txt");
    const QString del = site.DirData() + QStringLiteral("/_iserv/blog/contacts_del.txt");
    for (const QString& file : {add, del}) QDir().mkpath(QFileInfo(file).absolutePath());
    SaveTextFileUTF8(add, QStringLiteral("a@x.org\r\nb@x.org\r\n"), false);
    SaveTextFileUTF8(del, QStringLiteral("c@x.org\r\n"), false);
  });
  ASSERT_FALSE(p.cpParaML->isHidden());
  ASSERT_EQ(p.ObjectSettings().lbxMLAddContacts->count(), 2);
  EXPECT_EQ(p.ObjectSettings().lbxMLAddContacts->item(1)->text(), QStringLiteral("b@x.org"));
  ASSERT_EQ(p.ObjectSettings().lbxMLDelContacts->count(), 1) << "the older place is read when the new one has no file";
  EXPECT_FALSE(p.ObjectSettings().lbxMLAddContacts->isHidden());
}

TEST_F(PollMailingObjects, TheServiceButtonsRunTheirDialogs) {
  TZvFrameBrick& p = Open(QStringLiteral("mailinglist"), QString(), [](TZvSite& site) { site.SetUseISMailingList(true); });
  int reloads = 0;
  QObject::connect(&p, &TZvFrameBrick::ReloadPreviewRequested, &p, [&reloads] { ++reloads; });
  bool ok = false;
  EditorDialogs().Settings = [this, &ok](QWidget*, TZvTopic*, const QString& request) {
    FRequests << request;
    return ok;
  };
  p.ObjectSettings().btnConfigureISML->click();
  p.ObjectSettings().btnConfigureISBlogClick();
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(reloads, 0);
  ok = true;
  p.ObjectSettings().btnConfigureISML->click();
  EXPECT_FALSE(FView.Scripts.isEmpty());
  EXPECT_FALSE(p.cpParaML->isHidden()) << "the paragraph was loaded again";
  p.ObjectSettings().btnConfigureISBlogClick();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(FRequests, (QStringList{QStringLiteral("IServMLConfig"), QStringLiteral("IServBlogConfig"),
                                    QStringLiteral("IServMLConfig"), QStringLiteral("IServBlogConfig")}));
}

} // namespace test_PollMailingObjects
