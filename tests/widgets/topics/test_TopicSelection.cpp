// Choosing a topic in the topics frame: the preview is asked for the topic's design page in
// the language edited, except when the preview itself has just shown that page.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "uzvDesignURLs.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopicListDelegate.h"
#include "zvTopicsSiteFixture.h"
#include "zvFrameControls.h"
#include "zvTopicsControls.h"

namespace test_TopicSelection {

using zvtest::TopicsSiteTest;

namespace {

class TopicSelection : public TopicsSiteTest {
protected:
  TZvMainFrameTopics& Frame(TZvTopicsFrameHost host = {}) {
    FFrame = std::make_unique<TZvMainFrameTopics>(nullptr, std::move(host));
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [this](const QUrl& url) {
      FLoads << url;
    };
    return *FFrame;
  }
  void TearDown() override {
    FFrame.reset();
    TopicsSiteTest::TearDown();
  }
  // Chooses an entry of the topic list as the user does.
  void Choose(int index) {
    zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")->setCurrentIndex(index);
    Q_EMIT zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")->activated(index);
  }
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  QList<QUrl> FLoads;
};

TEST_F(TopicSelection, ChoosingAnEntryLoadsItsDesignPage) {
  TZvSite& site = OpenFixtureSite();
  int mainIndex = 0;
  TZvTopicsFrameHost host;
  host.LanguageIndex = [&] { return mainIndex; };
  host.LanguageCode = [&] { return mainIndex == 1 ? QString("de") : QString("en"); };
  TZvMainFrameTopics& f = Frame(host);
  f.OnActivate(true, 0);
  const int terms = zvtest::Ctl<QComboBox>(f, "cbxTopicList")->count() - 1;

  struct Case {
    int entry;
    int language;       // entry of the main window's language combo
    const char* uid;    // topic expected, nullptr for the terms page
    const char* lang;   // language of the page asked for, "" for the site's own
  } cases[] = {
      {2, 0, "pics", ""},    {3, 0, "shop", ""},    {4, 0, "news", ""}, {5, 0, "art", ""},
      {1, 1, "home", "de"},  {6, 1, "contact", "de"}, {terms, 0, nullptr, ""}, {3, 0, "shop", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    mainIndex = c.language;
    FLoads.clear();
    Choose(c.entry);
    ASSERT_EQ(FLoads.size(), 1);
    const QUrl& url = FLoads.first();
    ASSERT_TRUE(url.isLocalFile());
    // The page is a design page of the site's design folder, built when the preview asks.
    EXPECT_TRUE(url.toLocalFile().startsWith(site.DirOutputDesign()));
    const TZvDesignURLParts parts = ExplodeDesignUrl(site, url.toLocalFile());
    EXPECT_EQ(parts.lang, *c.lang ? QString(c.lang) : site.GetSiteISO639Code());
    if (c.uid) {
      EXPECT_EQ(parts.topic.topic, Topic(c.uid));
      EXPECT_EQ(f.CurrentTopic(), Topic(c.uid));
      EXPECT_TRUE(zvtest::OptionCtl<QCheckBox>(f, "chkShare")->isEnabled());
    } else {
      EXPECT_TRUE(parts.topic.IsPseudo());
      EXPECT_EQ(parts.topic.code,
                zvtest::Ctl<QComboBox>(f, "cbxTopicList")->itemData(terms, kPseudoPageItemRole).toInt());
      // A pseudo-page is never a current topic and has no options to change.
      EXPECT_EQ(f.CurrentTopic(), nullptr);
      EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Options);
      EXPECT_FALSE(zvtest::OptionCtl<QCheckBox>(f, "chkShare")->isEnabled());
      EXPECT_FALSE(f.Button(TZvTopicsButton::TopicActions)->isEnabled());
    }
  }
}

TEST_F(TopicSelection, PageShownByThePreviewIsNotLoadedAgain) {
  TZvSite& site = OpenFixtureSite();
  TZvMainFrameTopics& f = Frame();
  f.OnActivate(true, 0);
  FLoads.clear();
  // The preview has followed a link to the catalogue: the list and the options follow it.
  const QString shown =
      site.DirOutputDesign() + GetPageFN(site, "design", QString(), TZvTopicRef::Of(Topic("shop")), TZvItemRef::None());
  f.WMSelectTopic(QUrl::fromLocalFile(shown).toString());
  EXPECT_TRUE(FLoads.isEmpty());
  EXPECT_EQ(f.CurrentTopic(), Topic("shop"));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(), 3);
  // A refill of the list while updating does not ask for a page either.
  f.ResetTopicList();
  EXPECT_TRUE(FLoads.isEmpty());
}

} // namespace

} // namespace test_TopicSelection
