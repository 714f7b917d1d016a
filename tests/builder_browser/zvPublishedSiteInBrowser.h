// The published fixture site served by php -S on loopback, its mails captured into a file
// through PHP's mail command, and shown in a Qt WebEngine view: the base of the browser tests
// of the shop and the customer accounts.
#pragma once

#include <QtCore/QProcess>
#include <QtWebEngineWidgets/QWebEngineView>

#include "shop/zvShopFixture.h"
#include "site/zvSiteBuildTestSupport.h"
#include "uzvTopic.h"
#include "zvBrowserSupport.h"

namespace zvtest {

template <class TPage>
class PublishedSiteInBrowser : public SiteBuildTest {
protected:
 // The published site is served with php -S.
 void SetUp() override {
   SiteBuildTest::SetUp();
   zvtest::NeedPeer("php");
 }
  void TearDown() override {
    FWeb.Stop();
    SiteBuildTest::TearDown();
  }
  // Serves the publish folder and shows the view; *mails names the file the site's mails go to.
  void ServePublished(QString* mails) {
    *mails = PathOf(QStringLiteral("mails.txt"));
    const QString sendmail = PathOf(QStringLiteral("sendmail.sh"));
    Put(sendmail, "#!/bin/sh\ncat >> '" + mails->toUtf8() + "'\necho >> '" + mails->toUtf8() + "'\n");
    QFile(sendmail).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    FWeb.LogErrorsTo(PathOf(QStringLiteral("php.log")));
    ASSERT_TRUE(FWeb.Start(Publish(), PhpServerOptions() + QStringList{QStringLiteral("-d"), QStringLiteral("opcache.enable=0"), QStringLiteral("-d"),
                                                                      QStringLiteral("sendmail_path=") + sendmail}));
    const int port = FWeb.Port();
    FBase = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    FView.setPage(&FPage);
    FView.resize(1000, 800);
    FView.show();
  }
  // The fixture shop with its orders sent through the server, the program's shop data
  // installed; the shop's topic.
  TZvTopic* MakeFixtureShop() {
    InstallPublishedShopData();
    PutFixtureShopSettings(*FSite);
    TZvTopic* shop = Topic(QStringLiteral("Catal001"));
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    FSite->SetUseISForm2mail(true);
    FSite->SetUseISForm2mailForOrders(true);
    // No intro page to agree to first.
    FSite->SetSiteIntroPageUID(QString());
    return shop;
  }
  QString Eval(const QString& script) { return RunScript(FPage, script); }
  bool Load(const QString& page) { return LoadPage(FView, QUrl(FBase + page)); }
  bool WaitJs(const QString& condition, int ms = 20000) {
    return WaitFor([&] { return Eval(QStringLiteral("!!(") + condition + u')') == QLatin1String("true"); }, ms);
  }

  zvtest::TPhpServer FWeb;
  QString FBase;
  TPage FPage;
  QWebEngineView FView;
};

} // namespace zvtest
