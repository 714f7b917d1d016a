// The consent script and dialog of a published page in the browser, served by php -S on
// loopback so that the page can keep cookies: what getCookieConsent answers per family for
// the stored choices and the defaults, what setCookieConsent stores (for how long), when
// accepting reloads the page, and the dialog's switches saved by saveCookies.
#include "../render/consent/zvConsentTestSupport.h"

#include <QtCore/QProcess>
#include <QtNetwork/QNetworkCookie>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvConsentDialog.h"
#include "uzvConsentScripts.h"
#include "zvBrowserSupport.h"

namespace test_ConsentInBrowser {

using zvtest::WaitFor;
using zvtest::TConsolePage;

namespace {

class ConsentBrowserTest : public zvtest::ConsentTest {
protected:
  void TearDown() override {
    FView.reset();
    FProfile.reset();
    FWeb.Stop();
    ConsentTest::TearDown();
  }

  // Writes the consent script and a page with the banner and the dialog, serves the output
  // folder and opens the page in a browser profile of its own.
  void Open() {
    const QString root = FSite->DirOutput();
    FSite->FGP_DocReadyJs().clear();
    FSite->FGP_ConsoleLog = false;
    ASSERT_TRUE(WriteCookieConsentScript(*FSite));
    const QString dialog = BuildCookieConsentDialog(*FSite);
    for (const char* f : {"jquery/jquery.min.js", "jquery/ui/zv-dialog.js"}) {
      QFile::remove(root + "_scripts/" + f);
      CopyData(QString("/templates/scripts/") + f, root + "_scripts/" + f);
    }
    const QString page = "<!doctype html><html><head><meta charset=\"utf-8\">"
                         "<script src=\"_scripts/jquery/jquery.min.js\"></script>"
                         "<script src=\"_scripts/jquery/ui/zv-dialog.js\"></script>"
                         "<script src=\"_scripts/cookie/gdpr-ckie.js\"></script></head><body>"
                         "<div id=\"site\"><div id=\"cookieconsent\">banner</div></div>" +
                         dialog + "<script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() +
                         "});</script></body></html>";
    ASSERT_TRUE(SaveTextFileUTF8(root + "consent.html", page, false));

    ASSERT_TRUE(FWeb.Start(root));
    FPort = FWeb.Port();

    FProfile = std::make_unique<QWebEngineProfile>();
    QObject::connect(FProfile->cookieStore(), &QWebEngineCookieStore::cookieAdded,
                     [this](const QNetworkCookie& c) { FCookies[QString::fromUtf8(c.name())] = c; });
    FView = std::make_unique<QWebEngineView>();
    FPage = new TConsolePage(FProfile.get(), FView.get());
    FView->setPage(FPage);
    FView->resize(900, 700);
    FView->show();
    QObject::connect(FView.get(), &QWebEngineView::loadFinished, [this](bool ok) { FLoads += ok ? 1 : 0; });
    FView->load(QUrl(QString("http://127.0.0.1:%1/consent.html").arg(FPort)));
    ASSERT_TRUE(WaitFor([&] { return FLoads == 1; }));
  }

  QString Eval(const QString& script) { return zvtest::RunScript(*FPage, script); }
  // "id=answer/stored" per family, the stored value "u" when there is none.
  QString State(const QStringList& families) {
    return Eval("[" + ("\"" + families.join("\",\"") + "\"") +
                "].map(function(f){var c=Cookies.get(f);return f+'='+getCookieConsent(f)+'/'+(c===undefined?'u':c);})"
                ".join(' ')");
  }
  // Days from now to the expiry of the last cookie of that name the browser stored.
  double ExpiryDays(const QString& name) {
    if (!FCookies.contains(name)) return -1;
    return QDateTime::currentDateTime().secsTo(FCookies[name].expirationDate()) / 86400.0;
  }

  zvtest::TPhpServer FWeb;
  int FPort = 0;
  int FLoads = 0;
  std::unique_ptr<QWebEngineProfile> FProfile;
  std::unique_ptr<QWebEngineView> FView;
  TConsolePage* FPage = nullptr;
  QHash<QString, QNetworkCookie> FCookies;
};

} // namespace

TEST_F(ConsentBrowserTest, ChoicesPerFamily) {
  zvtest::NeedPeer("php");
  UseFamilies({"fnckie", "ga", "fb", "twitter", "youtube"});
  OnByDefault({"fb", "youtube"});
  Open();
  const QStringList families{"cookieconsent", "ga", "fb", "twitter", "youtube", "pinit"};
  // Defaults: families on by default count as accepted, unused ones follow their cookie.
  EXPECT_EQ(State(families), "cookieconsent=false/u ga=false/u fb=true/u twitter=false/u youtube=true/u pinit=false/u");
  // Stored choices win over the defaults.
  Eval("Cookies.set('ga','1');Cookies.set('fb','-1');Cookies.set('pinit','1');''");
  EXPECT_EQ(State(families), "cookieconsent=false/u ga=true/1 fb=false/-1 twitter=false/u youtube=true/u pinit=true/1");
  Eval("Cookies.remove('ga');Cookies.remove('fb');Cookies.remove('pinit');''");

  const struct {
    const char* call;
    const char* state;
  } steps[] = {
      // Acceptance stores "1".
      {"setCookieConsent('ga',1);setCookieConsent('fb',1)",
       "cookieconsent=false/u ga=true/1 fb=true/1 twitter=false/u youtube=true/u pinit=false/u"},
      // Refusal: a family on by default keeps "-1", another loses its cookie.
      {"setCookieConsent('ga',0);setCookieConsent('fb',0)",
       "cookieconsent=false/u ga=false/u fb=false/-1 twitter=false/u youtube=true/u pinit=false/u"},
      // Removal brings the default back.
      {"setCookieConsent('fb',-1)",
       "cookieconsent=false/u ga=false/u fb=true/u twitter=false/u youtube=true/u pinit=false/u"},
      // Refusing the general consent refuses every used family.
      {"setCookieConsent('twitter',1);setCookieConsent('youtube',1);setCookieConsent('cookieconsent',0)",
       "cookieconsent=false/u ga=false/u fb=false/-1 twitter=false/u youtube=false/-1 pinit=false/u"},
      // Removing it removes them all.
      {"setCookieConsent('cookieconsent',-1)",
       "cookieconsent=false/u ga=false/u fb=true/u twitter=false/u youtube=true/u pinit=false/u"},
  };
  for (const auto& s : steps) {
    Eval(QString(s.call) + ";''");
    EXPECT_EQ(State(families), s.state) << s.call;
  }
  // Choices last the configured number of days.
  EXPECT_NEAR(ExpiryDays("ga"), 180, 1);
  EXPECT_NEAR(ExpiryDays("fb"), 180, 1);
  EXPECT_EQ(FPage->Errors, QStringList());
}

TEST_F(ConsentBrowserTest, AcceptingReloadsOnlyForFamiliesThatWait) {
  zvtest::NeedPeer("php");
  // Analytics off until accepted: the page reloads so that its scripts load.
  UseFamilies({"ga", "youtube"});
  OnByDefault({});
  FSite->SetCookieExpires("30");
  Open();
  Eval("window.zvMark=1;setCookieConsent('cookieconsent',1);''");
  ASSERT_TRUE(WaitFor([&] { return FLoads == 2; }));
  EXPECT_EQ(Eval("String(window.zvMark)"), "undefined");
  EXPECT_EQ(State({"cookieconsent"}), "cookieconsent=true/1");
  EXPECT_NEAR(ExpiryDays("cookieconsent"), 30, 1);
  EXPECT_EQ(FPage->Errors, QStringList());
}

TEST_F(ConsentBrowserTest, PlayersOnlyHideTheBanner) {
  zvtest::NeedPeer("php");
  UseFamilies({"youtube", "vimeo"});
  OnByDefault({});
  Open();
  Eval("window.zvMark=1;setCookieConsent('cookieconsent',1);''");
  EXPECT_TRUE(WaitFor([&] { return Eval("$('#cookieconsent').is(':visible')") == "false"; }));
  EXPECT_EQ(Eval("String(window.zvMark)"), "1");
  EXPECT_EQ(FLoads, 1);
  EXPECT_EQ(FPage->Errors, QStringList());
}

TEST_F(ConsentBrowserTest, DialogSwitchesAreSaved) {
  zvtest::NeedPeer("php");
  UseFamilies({"fnckie", "fb", "twitter"});
  OnByDefault({"fb"});
  FSite->SetDisplaySkipCookies(2);
  Open();
  // Without a general consent customCookies opens the dialog, with its skip link.
  Eval("customCookies(false);''");
  EXPECT_EQ(Eval("String(document.getElementById('dlgcookies').open)"), "true");
  EXPECT_EQ(Eval("String(!!document.querySelector('#dlgcookies .zvckie-skip'))"), "true");
  // The ready code checked the switch of the family on by default.
  EXPECT_EQ(Eval("[$('#cksw-fnckie').prop('checked'),$('#cksw-fb').prop('checked'),$('#cksw-twitter').prop('checked')]"
                 ".join(' ')"),
            "true true false");
  Eval("zvCkieSwitchAll(false);$('#cksw-twitter').prop('checked',true);"
       "document.querySelector('#dlgcookies .zvdlg-b button:last-child').click();''");
  // fb off, twitter on: the page reloads for twitter.
  ASSERT_TRUE(WaitFor([&] { return FLoads == 2; }));
  EXPECT_EQ(State({"cookieconsent", "fb", "twitter"}), "cookieconsent=true/1 fb=false/-1 twitter=true/1");
  EXPECT_EQ(Eval("String(document.getElementById('dlgcookies').open)"), "false");
  EXPECT_EQ(FPage->Errors, QStringList());
}

} // namespace test_ConsentInBrowser
