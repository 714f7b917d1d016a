// The customer accounts page of a published site in the browser, served by php -S: the page a
// whole-site build writes loads without console errors, shows its login form, and a sign-up
// sent from its form is answered by the page with the mailed link's notice.
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "shop/zvShopFixture.h"
#include "site/zvSiteBuildTestSupport.h"
#include "uzvAccountsPage.h"
#include "uzvFolders.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvServiceFiles.h"
#include "uzvSiteBuildHooks.h"
#include "uzvTopic.h"
#include "zvBrowserSupport.h"
#include "zvPublishedSiteInBrowser.h"

namespace test_AccountsInBrowser {

using zvtest::WaitFor;

namespace {

// A page that keeps its error messages and answers confirmations with yes.
class TAccountPage : public zvtest::TConsolePage {
public:
  using TConsolePage::TConsolePage;

protected:
  bool javaScriptConfirm(const QUrl&, const QString&) override { return true; }
};

class AccountsInBrowser : public zvtest::PublishedSiteInBrowser<TAccountPage> {
protected:
  // The page scripts (a site gets them when it is opened in the program's window).
  void InstallPageScripts() {
    for (const char* name : {"jquery", "colorbox", "cookie", "security", "bootstrap", "img", "css"}) {
      const QString from = zvtest::DataDir() + "/templates/scripts/" + name;
      QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString file = it.next();
        const QString target = Publish("_scripts/") + name + file.mid(from.size());
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
      }
    }
  }
  std::string Log() const { return FPage.Errors.join(u'\n').toStdString(); }
};

TEST_F(AccountsInBrowser, ThePublishedPageLoadsAndSignsUp) {
  MakeFixtureShop();
  FSite->SetUseISForm2mailSaveOrders(true);
  FSite->SetUseAccounts(true);
  // The site's address, which the mailed links name.
  FSite->StoreStrSetting(QStringLiteral("site.host"), QStringLiteral("remote_site"), QStringLiteral("www.example.com"),
                         TZvSetterKind::NoMark);
  ASSERT_TRUE(FSite->IsLoginUsed());
  RegisterBuilderHooks();
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  InstallPageScripts();
  Pass(QStringLiteral("publish"));
  const QString accounts = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnAccounts), TZvItemRef::None());
  ASSERT_TRUE(accounts.endsWith(QLatin1String(".php"))) << accounts.toStdString();
  ASSERT_TRUE(QFileInfo::exists(Publish(accounts))) << accounts.toStdString();
  ASSERT_TRUE(QFileInfo::exists(Publish("_iserv/accounts/account.php")));
  // The services' common files (the program writes them with the services' files).
  FSite->SetISAdminLogin(QStringLiteral("admin"));
  FSite->SetISAdminPassword(QStringLiteral("secret"));
  FSite->FDirOutput = Publish();
  FSite->F_IS_GenerateCommonFiles = false;
  TZvServiceFiles services;
  ASSERT_TRUE(services.IS_GenerateCommonFiles(*FSite)) << services.LastErrors().join(u'\n').toStdString();
  // The fixture site has no theme: its pages lack the skeleton's body, where the account area
  // goes. The accounts step runs again on the built page with the skeleton's container put
  // back where the skeleton stands, before the page's scripts.
  QString built = QString::fromUtf8(zvtest::ReadBytes(Publish(accounts)));
  ASSERT_TRUE(built.startsWith(QLatin1String("<?php")));
  ASSERT_TRUE(built.contains(QLatin1String("<script>function ucc(){")));
  built = built.mid(built.indexOf(QLatin1String("<!doctype"), 0, Qt::CaseInsensitive));
  if (!built.contains(QLatin1String("<div id=\"topic-inner\">")))
    built.replace(QStringLiteral("<body>"), QStringLiteral("<body><div id=\"topic-inner\"><p>Accounts</p></div>"));
  {
    TZvPageContext context(*FSite, TZvTopicRef::Pseudo(ZvPfnAccounts));
    TZvMergeState state(context, built);
    AccountsPageStep(state);
    Put(Publish(accounts), state.PageHtml.toUtf8());
  }
  const QString page = QString::fromUtf8(zvtest::ReadBytes(Publish(accounts)));
  ASSERT_TRUE(page.contains(QLatin1String("<div id=\"zv-account\">"))) << page.left(3000).toStdString();

  QString mails;
  ASSERT_NO_FATAL_FAILURE(ServePublished(&mails));

  // The login form, its script run.
  ASSERT_TRUE(Load(accounts));
  ASSERT_TRUE(WaitJs("document.querySelector('#zv-account input[name=account_login]')"))
      << Log() << QString::fromUtf8(zvtest::ReadBytes(PathOf(QStringLiteral("php.log")))).right(3000).toStdString();
  // The page's own cart counter ran after the scripts the accounts step added.
  EXPECT_EQ(Eval("typeof ucc"), "function");
  EXPECT_EQ(Eval("typeof zvsc"), "object");
  // The eye shows the password.
  Eval("document.querySelector('#zv-account a.zv-acc-eye').click()");
  EXPECT_EQ(Eval("document.getElementById('account_password').type"), "text");

  // The sign-up form, filled and sent.
  ASSERT_TRUE(Load(accounts + QStringLiteral("?acc=signup")));
  ASSERT_TRUE(WaitJs("document.querySelector('#zv-account input[name=accept_terms]')")) << Log();
  Eval("(function(){var v={account_login:'ann@example.com',account_password:'secret-1',account_password2:'secret-1',"
       "firstname:'Ann',lastname:'Lee',address:'1 rue Haute',zip:'75001',city:'Paris'};"
       "var f=document.querySelector('#zv-account form');"
       "for(var k in v)f.querySelector('[name='+k+']').value=v[k];"
       "f.querySelector('[name=accept_terms]').checked=true;f.querySelector('[type=submit]').click();})()");
  ASSERT_TRUE(WaitJs("document.getElementById('zv-acc-notice')")) << Log();
  EXPECT_EQ(Eval("document.getElementById('zv-acc-notice').textContent"), FSite->_LC(QStringLiteral("New user link confirm")));
  EXPECT_TRUE(WaitFor([&] { return zvtest::ReadBytes(mails).contains("acc_confirm="); }));

  EXPECT_TRUE(FPage.Errors.isEmpty()) << Log();
  FView.setPage(nullptr);
}

} // namespace

} // namespace test_AccountsInBrowser
