// A whole-site build of the shipped default site with a mega-menu of two link columns and a
// slide linked to a page: the built home page holds the page addresses of both, no internal
// reference is left, and the page loads in the browser from php -S without a console error.
#include "zvBakerySiteInBrowser.h"

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvFormTargets.h"
#include "uzvGenerateSite.h"
#include "uzvMediaLib.h"
#include "uzvPageNames.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBrowserSupport.h"

namespace test_MenuLinksInBrowser {

using zvtest::WaitFor;

namespace {

class MenuLinksInBrowser : public zvtest::BakerySiteInBrowser {
 protected:
  TZvTheme& Theme() const { return *dynamic_cast<TZvTheme*>(FSite->NewTheme()); }
  // The address of a topic's page in the publish pass, as links carry it.
  QString Address(TZvTopic* topic) {
    FSite->SetMode("publish");
    FSite->SetFMLVars("en", false);
    const QString page = RemoveIndexFilename(*FSite, GetPageFN(*FSite, TZvTopicRef::Of(topic), TZvItemRef::None()));
    FSite->SetMode("design");
    return page;
  }
};

TEST_F(MenuLinksInBrowser, MegaMenuColumnsAndSlideLinkLeadToPages) {
  TZvTopic* home = FSite->GetMainTopic();
  // Two pages the links lead to, and a new mega-menu topic.
  QList<TZvTopic*> others;
  for (TZvTopic* t : *FSite->TopicList())
    if (t != home && !t->GetHideMenuButton()) others << t;
  ASSERT_GE(others.size(), 2);
  TZvTopic* first = others[0];
  TZvTopic* second = others[1];
  TZvTopic* mega = FSite->AddTopic("megamenu", "Our range", "Our range", false, false);
  ASSERT_TRUE(mega);
  mega->XMLData()->WriteString(
      "megamenu.links", QString::fromUtf8("Bakery\r\nBread‰<a href=\"TOPIC_UID_%1\"></a>\r\nShop\r\nCakes‰<a href=\"TOPIC_UID_%2\"></a>")
                            .arg(first->GetTopicUID(), second->GetTopicUID()));
  // One slide on the home page, linked to the second page.
  TZvTheme& theme = Theme();
  theme.HtmlIni()->WriteString("slider", "slide1",
                               QString::fromUtf8("slide1.png@/@Fresh@*@Every day²²²°°°<a href=\"TOPIC_UID_%1\">")
                                   .arg(second->GetTopicUID()));
  theme.SetSliderPageMode(0);
  QImage picture(64, 24, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(theme.WorkDir() + "slide1.png"));

  ASSERT_TRUE(GenerateSite(*FSite, "publish", nullptr, QString()));
  const QString out = FSite->FDirOutputPublish;
  const QString firstPage = Address(first), secondPage = Address(second);
  ASSERT_FALSE(firstPage.isEmpty());
  ASSERT_FALSE(secondPage.isEmpty());
  FSite->SetMode("publish");
  FSite->SetFMLVars("en", false);
  const QString homeFile = GetPageFN(*FSite, TZvTopicRef::Of(home), TZvItemRef::None());
  FSite->SetMode("design");
  const QString html = QString::fromUtf8(zvtest::ReadBytes(out + homeFile));
  ASSERT_FALSE(html.isEmpty()) << homeFile.toStdString();

  // The page text: both columns with their titles and page addresses, the slide's address.
  EXPECT_TRUE(html.contains("<div class=\"dc-column\"><p>Bakery</p><a href=\"" + firstPage + "\">Bread</a></div>"
                            "<div class=\"dc-column\"><p>Shop</p><a href=\"" + secondPage + "\">Cakes</a></div>"))
      << html.toStdString();
  EXPECT_TRUE(html.contains("<a href=\"" + secondPage + "\"><img src=\"_frame/slide1.png\"")) << html.toStdString();
  EXPECT_FALSE(html.contains("TOPIC_UID_"));

  // The page in the browser, its scripts and the slide picture beside it.
  const QString scripts = zvtest::DataDir() + "/templates/scripts/";
  for (const QString& name : QDir(scripts).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (!QFileInfo::exists(out + "_scripts/" + name)) {
      QDir().mkpath(out + "_scripts");
      ASSERT_TRUE(QFile::link(scripts + name, out + "_scripts/" + name)) << name.toStdString();
    }
  if (!QFileInfo::exists(out + "_frame/slide1.png")) {
    ASSERT_TRUE(picture.save(out + "_frame/slide1.png"));
  }
  ASSERT_TRUE(FWeb.Start(out));
  const int port = FWeb.Port();

  QWebEngineView view;
  auto* page = new zvtest::TConsolePage(&view);
  view.setPage(page);
  view.resize(1200, 900);
  view.show();
  ASSERT_TRUE(zvtest::LoadPage(view, QUrl(QString("http://127.0.0.1:%1/%2").arg(port).arg(homeFile))));
  const QString probe =
      "(function(){function all(s){return [].slice.call(document.querySelectorAll(s)).map(function(a){"
      "return a.textContent.trim()+'='+a.getAttribute('href');}).join('|');}"
      "return all('.dc-column a')+'#'+all('#main-carousel .item > a');})()";
  QString answer;
  EXPECT_TRUE(WaitFor([&] {
    answer = zvtest::RunScript(*page, probe);
    return answer != "#";
  }));
  EXPECT_EQ(answer, "Bread=" + firstPage + "|Cakes=" + secondPage + "#=" + secondPage);
  EXPECT_EQ(zvtest::RunScript(*page, "String(document.documentElement.innerHTML.indexOf('TOPIC_UID_'))"), "-1");
  // Late script errors get a moment to show.
  WaitFor([] { return false; }, 1000);
  EXPECT_TRUE(page->Errors.isEmpty()) << page->Errors.join("\n").toStdString();
  view.setPage(nullptr);
  delete page;
}

} // namespace

} // namespace test_MenuLinksInBrowser
