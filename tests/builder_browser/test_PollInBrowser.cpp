// A poll on a published page, voted on from two browsers of one address (php -S on loopback):
// the first vote is counted and its choice marked as the visitor's own; the second, refused by
// the same-address limit, shows the service's message and the results with no choice marked,
// and leaves no vote cookie in that browser.
#include "zvBakerySiteInBrowser.h"

#include <QtCore/QDir>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvNewParagraph.h"
#include "uzvPageNames.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "zvBrowserSupport.h"

namespace test_PollInBrowser {

using zvtest::WaitFor;

namespace {

class PollInBrowser : public zvtest::BakerySiteInBrowser {};

// One visitor's browser: a profile of its own (its own cookies) and a view of the page.
struct TVisitor {
  explicit TVisitor(const QString& name) : Profile(name), Page(&Profile) {
    View.setPage(&Page);
    View.resize(1000, 800);
    View.show();
  }
  ~TVisitor() { View.setPage(nullptr); }
  QString Run(const QString& script) { return zvtest::RunScript(Page, script); }
  // Picks the choice and presses the vote button; true once the results show.
  bool Vote(int choice) {
    Run(QStringLiteral("document.querySelectorAll('#poll-container input[name=poll]')[%1].checked=true;"
                       "document.querySelector('#poll-container button[type=submit]').click();''")
            .arg(choice));
    return WaitFor([&] { return Run(QStringLiteral("String(!!document.getElementById('poll-results'))")) == "true"; });
  }
  // The bars' colours, in the order of the choices.
  QString BarColours() {
    return Run(
        QStringLiteral("[].map.call(document.querySelectorAll('#poll-results .poll-bar'),"
                       "function(b){return b.style.backgroundColor;}).join('|')"));
  }
  QString Text(const QString& selector) {
    return Run(QStringLiteral("(document.querySelector('%1')||{}).textContent||''").arg(selector));
  }
  QString Cookies() { return Run(QStringLiteral("document.cookie")); }

  QWebEngineProfile Profile;
  zvtest::TConsolePage Page;
  QWebEngineView View;
};

TEST_F(PollInBrowser, ASecondVoteFromTheSameAddressIsShownRefusedAndNotMarked) {
  // A poll paragraph on the home page, as the add-paragraph wizard makes it.
  TZvTopic* home = FSite->GetMainTopic();
  const TXMLTags items = home->Item_GetAllItems();
  ASSERT_FALSE(items.isEmpty());
  TXMLTag* bv = home->BrickVal_Add(items.first(), 0);
  ASSERT_NE(bv, nullptr);
  TZvNewParagraphSpec spec;
  spec.Page = TZvNewParagraphPage::Object;
  spec.ObjectName = QStringLiteral("Poll_1");
  spec.PollTitle = QStringLiteral("Which bread do you like?");
  spec.PollChoices = {QStringLiteral("Rye"), QStringLiteral("Spelt")};
  NewParagraphContent(*home, bv, spec);
  const QString pollId = bv->ReadString(QStringLiteral("poll.uid"));
  ASSERT_FALSE(pollId.isEmpty());
  FSite->SetUseISPoll(true);

  ASSERT_TRUE(GenerateSite(*FSite, "publish", nullptr, QString()));
  const QString out = FSite->FDirOutputPublish;
  FSite->SetMode("publish");
  FSite->SetFMLVars("en", false);
  const QString homeFile = GetPageFN(*FSite, TZvTopicRef::Of(home), TZvItemRef::None());
  FSite->SetMode("design");
  ASSERT_TRUE(QFileInfo::exists(out + "_iserv/poll/poll.php"));
  const QString scripts = zvtest::DataDir() + "/templates/scripts/";
  for (const QString& name : QDir(scripts).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (!QFileInfo::exists(out + "_scripts/" + name)) {
      QDir().mkpath(out + "_scripts");
      ASSERT_TRUE(QFile::link(scripts + name, out + "_scripts/" + name)) << name.toStdString();
    }
  FWeb.LogErrorsTo(PathOf("php.log"));
  ASSERT_TRUE(FWeb.Start(out));
  const QUrl page(QStringLiteral("http://127.0.0.1:%1/%2").arg(FWeb.Port()).arg(homeFile));
  const QString voted = QStringLiteral("rgb(255, 153, 0)"), other = QStringLiteral("rgb(51, 153, 255)");

  // The first visitor's vote is counted: its choice is marked, the cookie remembers it.
  TVisitor first(QStringLiteral("first"));
  ASSERT_TRUE(zvtest::LoadPage(first.View, page));
  ASSERT_TRUE(first.Vote(0));
  EXPECT_EQ(first.BarColours(), voted + u'|' + other);
  EXPECT_EQ(first.Text("#poll-results .poll-message"), QString());
  EXPECT_TRUE(first.Cookies().contains(QStringLiteral("vote_") + pollId + QStringLiteral("=1")))
      << first.Cookies().toStdString();

  // Another browser on the same address: refused with the service's message, the results with
  // no choice marked as this visitor's, and no vote cookie.
  TVisitor second(QStringLiteral("second"));
  ASSERT_TRUE(zvtest::LoadPage(second.View, page));
  ASSERT_TRUE(second.Vote(1));
  EXPECT_EQ(second.Text("#poll-results .poll-message"),
            QStringLiteral("Your vote was not counted: a vote of yours is already counted in this poll."));
  EXPECT_EQ(second.BarColours(), other + u'|' + other);
  EXPECT_TRUE(second.Text("#poll-results").contains(QStringLiteral("100% (1)")))
      << second.Text("#poll-results").toStdString();
  EXPECT_FALSE(second.Cookies().contains(QStringLiteral("vote_"))) << second.Cookies().toStdString();
  // Late script errors get a moment to show.
  WaitFor([] { return false; }, 1000);
  EXPECT_TRUE(first.Page.Errors.isEmpty()) << first.Page.Errors.join("\n").toStdString();
  EXPECT_TRUE(second.Page.Errors.isEmpty()) << second.Page.Errors.join("\n").toStdString();
}

} // namespace

} // namespace test_PollInBrowser
