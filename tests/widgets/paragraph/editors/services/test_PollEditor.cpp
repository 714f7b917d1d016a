// The poll editor through its interface: the list shows the site's polls and writes the one
// chosen; the service's dialog, from the page's button or the paragraph menu, leaves the
// paragraph its poll, the first poll left or none (the service then goes off); the webmaster
// links open the polls' back office of the published site; choosing a poll in the object list
// sets the service up first, keeps one poll per topic and attaches the site's first poll.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include "uzvObjectEditorRegistry.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvServiceEditorTest.h"
#include "zvPanelHost.h"
#include "zvFrameControls.h"

namespace test_PollEditor {

namespace {

class PollEditor : public zvtest::ServiceEditorTest {
 public:
  // The site's polls: ids given, named "Poll <id>"; the service on.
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
  TZvObjectEditor& OpenPoll(const QString& uid, const QStringList& ids) {
    return OpenService(TZvParaObject::Poll, QStringLiteral("<uid>%1</uid>").arg(uid),
                       [ids](TZvSite& site) { WithPolls(site, ids); });
  }
  // The service's dialog answers ok after leaving the site with these polls.
  void DialogLeaves(const QStringList& ids, bool ok) {
    FServices.AnswerService = [this, ids, ok](const QString& request) {
      if (ok && request.startsWith(QLatin1String("ISPollConfig"))) WithPolls(*FSite, ids);
      return ok;
    };
  }
  // A page of paragraphs "a" and "b" (their inner XML given) on a site with these polls, "a"
  // bound.
  void OpenParagraphs(const char* a, const char* b, const QStringList& polls) {
    FPanel.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    OpenPage({QStringLiteral(R"(<brickval uid="a">%1</brickval>)").arg(QString::fromLatin1(a)),
              QStringLiteral(R"(<brickval uid="b">%1</brickval>)").arg(QString::fromLatin1(b))},
             &FView);
    if (!polls.isEmpty()) WithPolls(*FSite, polls);
    Bind(QStringLiteral("a"));
  }
  QComboBox* Polls() const { return Control<QComboBox>("cbxPolls"); }
  QStringList PollTexts() const {
    QStringList out;
    for (int i = 0; i < Polls()->count(); ++i) out << Polls()->itemText(i);
    return out;
  }
};

QStringList Ids(const char* ids) { return QString::fromLatin1(ids).split(u',', Qt::SkipEmptyParts); }

} // namespace

TEST_F(PollEditor, TheListShowsTheSitePollsAndWritesTheOneChosen) {
  OpenPoll(QStringLiteral("p2"), Ids("p1,p2"));
  ASSERT_TRUE(PageShown("cpParaPoll"));
  EXPECT_EQ(PollTexts(), (QStringList{QStringLiteral("Poll p1"), QStringLiteral("Poll p2")}));
  EXPECT_EQ(Polls()->currentIndex(), 1);
  const int n = OneRefresh();
  Pick(Polls(), 0);
  EXPECT_EQ(Key(QStringLiteral("poll.uid")), QStringLiteral("p1"));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(int(FView.Scripts.size()), n);
  EXPECT_EQ(Written(), 1);
}

TEST_F(PollEditor, TheServiceDialogLeavesThePollTheFirstLeftOrNone) {
  const struct Case {
    const char* name;
    bool fromMenu;   // the paragraph menu (EditEntry), else the page's button
    const char* uid; // the paragraph's poll
    const char *polls, *left;
    bool ok;
    const char* request;
    const char* uidAfter;
    const char* textsAfter;
    int indexAfter;
    bool serviceOn, used, pageShown, refreshed;
  } cases[] = {
      // Without Cancel from the menu; the last poll gone: the service goes off, the paragraph
      // loses its poll and the preview is not refreshed.
      {"menu, last poll gone", true, "p1", "p1", "", true, "ISPollConfig:0:okonly", "(absent)", "", -1, false, false,
       false, false},
      {"button, first remaining", false, "p2", "p1,p2,p3", "p1,p3", true, "ISPollConfig:1", "p1", "Poll p1,Poll p3", 0,
       true, true, true, true},
      {"button, poll kept", false, "p2", "p1,p2", "p2,p9", true, "ISPollConfig:1", "p2", "Poll p2,Poll p9", 0, true,
       true, true, true},
      {"button, cancelled", false, "p2", "p1,p2", "", false, "ISPollConfig:1", "p2", "Poll p1,Poll p2", 1, true, true,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZvObjectEditor& editor = OpenPoll(QString::fromLatin1(c.uid), Ids(c.polls));
    DialogLeaves(Ids(c.left), c.ok);
    if (c.fromMenu) {
      EXPECT_EQ(editor.EditEntry(-1), c.ok);
    } else {
      Control<QToolButton>("btnConfigureISPoll")->click();
    }
    EXPECT_EQ(FServices.Requests, QStringList{QString::fromLatin1(c.request)});
    EXPECT_EQ(Key(QStringLiteral("poll.uid")), QString::fromLatin1(c.uidAfter));
    EXPECT_EQ(PollTexts().join(u','), QString::fromLatin1(c.textsAfter));
    EXPECT_EQ(Polls()->currentIndex(), c.indexAfter);
    EXPECT_EQ(FSite->GetUseISPoll(), c.serviceOn);
    EXPECT_EQ(TZvTopic::BrickVal_GetFieldUsed(A(), QStringLiteral("poll"), false), c.used);
    EXPECT_EQ(PageShown("cpParaPoll"), c.pageShown);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(),
              c.used ? ObjectListEntry(TZvParaObject::Poll) : 0);
    EXPECT_EQ(!FView.Scripts.isEmpty(), c.refreshed);
    if (!c.ok) {
      EXPECT_FALSE(FSite->GetModified());
    }
  }
}

TEST_F(PollEditor, WebmasterLinksOpenThePollsBackOffice) {
  TZvObjectEditor& editor = OpenPoll(QStringLiteral("p1"), Ids("p1"));
  QStringList opened, byPanel;
  QObject::connect(&editor, &TZvObjectEditor::WebAddressRequested, &editor,
                   [&opened](const QString& url) { opened << url; });
  // The panel opens what the editor asks (here recorded instead of the desktop's handler).
  zvtest::PanelHost(*FPanel).Url = [&byPanel](const QString& url) {
    byPanel << url;
    return true;
  };
  auto* links = Control<TDVHtmlLabel>("htmlPollFakeVote");
  Q_EMIT links->linkActivated(QStringLiteral("fake"));
  EXPECT_TRUE(opened.isEmpty()) << "no address, nothing to open";
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(QLatin1String("needs to be published")));

  FSite->XMLData()->WriteString(QStringLiteral("site.host.remote_site"), QStringLiteral("www.example.org"));
  for (const char* link : {"fake", "clear", "other"}) Q_EMIT links->linkActivated(QString::fromLatin1(link));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(byPanel, opened);
  for (const QString& url : opened) {
    EXPECT_TRUE(url.endsWith(QLatin1String("www.example.org/_iserv/common/admin.php?view=polls"))) << url.toStdString();
    EXPECT_FALSE(url.contains(QLatin1String("poll.php"))) << url.toStdString();
  }
}

TEST_F(PollEditor, ChoosingAPollSetsTheServiceUpAndAttachesTheSitesFirstPoll) {
  OpenParagraphs(R"(<table used="yes"/>)", "", {});
  FSite->SetUseISPoll(false);
  FSite->SetModified(false);
  // The service dialog, confirmed, leaves the site with one poll.
  FServices.AnswerService = [this](const QString&) {
    FSite->XMLData()
        ->FindTag(QStringLiteral("site.iserv.polls"), true)
        ->AddChild(QStringLiteral("poll"))
        ->SetAttr(QStringLiteral("id"), QStringLiteral("4"));
    return true;
  };
  FPanel->SetParagObject(TZvParaObject::Poll, nullptr);
  EXPECT_EQ(FServices.Requests, QStringList{QStringLiteral("ISPollConfig")});
  EXPECT_TRUE(FSite->GetUseISPoll());
  EXPECT_EQ(Used(QStringLiteral("a")), QStringLiteral("poll"));
  EXPECT_EQ(Key(QStringLiteral("poll.uid")), QStringLiteral("4"));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(), ObjectListEntry(TZvParaObject::Poll));
  EXPECT_TRUE(PageShown("cpParaPoll"));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_FALSE(FView.Scripts.filter(QStringLiteral(".replaceWith(")).isEmpty());

  // The service on and the site's polls there: no dialog the second time.
  FPanel->SetParagObject(std::nullopt, nullptr);
  FPanel->SetParagObject(TZvParaObject::Poll, nullptr);
  EXPECT_EQ(FServices.Requests.size(), 1);
  EXPECT_EQ(Used(QStringLiteral("a")), QStringLiteral("poll"));
}

TEST_F(PollEditor, ATopicHoldsOnePollAParagraphKeepingItsOwn) {
  const struct Case {
    const char* name;
    const char* a;         // the bound paragraph's poll element
    const char* b;         // the other paragraph's
    const char* sitePolls; // ids
    bool refused;
    const char* uidAfter;
  } cases[] = {
      {"another paragraph holds the poll", "", R"(<poll used="yes"><uid>3</uid></poll>)", "3", true, "(absent)"},
      {"the paragraph's own poll", R"(<poll used="yes"><uid>7</uid></poll>)", "", "3,7", false, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenParagraphs(c.a, c.b, Ids(c.sitePolls));
    FPanel->SetParagObject(TZvParaObject::Poll, nullptr);
    EXPECT_TRUE(FServices.Requests.isEmpty());
    const QStringList messages = HeadlessAppServices().Messages();
    EXPECT_EQ(messages,
              c.refused ? QStringList{QStringLiteral("Only one poll can be used per topic.")} : QStringList{});
    EXPECT_EQ(Used(QStringLiteral("a")), QString::fromLatin1(c.refused ? "" : "poll"));
    EXPECT_EQ(Key(QStringLiteral("poll.uid")), QString::fromLatin1(c.uidAfter));
    EXPECT_EQ(FSite->GetModified(), !c.refused);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(),
              c.refused ? 0 : ObjectListEntry(TZvParaObject::Poll));
  }
  // The second paragraph is refused while the first holds the poll.
  Bind(QStringLiteral("b"));
  FPanel->SetParagObject(TZvParaObject::Poll, nullptr);
  EXPECT_EQ(HeadlessAppServices().Messages().value(0), QStringLiteral("Only one poll can be used per topic."));
  EXPECT_EQ(Para(QStringLiteral("b"))->FindTag(QStringLiteral("poll")), nullptr);
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_PollEditor
