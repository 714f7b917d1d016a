// Where forms post, the proposed e-mail address, and index links of published pages.
#include "zvRenderTestSupport.h"

#include "sDVIniFile.h"
#include "uzvFormTargets.h"

namespace test_uzvFormTargets {

using zvtest::RenderTest;

namespace {
// Checks where a form is sent, which e-mail address is proposed and how index links are shortened.
// The answers come from three places the tests fill: the site's XML under site.host, the user's
// settings, and a small hosts14.ini that SetUp writes to the data folder. The functions read these
// on each call, so a case changes the state first and asks afterwards.
class FormTargetsTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    QDir().mkpath(DataDir());
    QFile hosts(DataDir() + "hosts14.ini");
    ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
    // HostA offers a form script and HostB does not, which gives the tests both kinds of host.
    hosts.write("[HostA]\r\nFORMSCRIPT=https://hosta.example/form.cgi\r\n[HostB]\r\nISERVCAP=php\r\n");
  }
  void SetHost(const QString& host) { FSite->XMLData()->FindTag("site.host", true)->WriteString("host_name", host); }
};
} // namespace

TEST_F(FormTargetsTest, SubmitKindOfAForm) {
  struct Case {
    bool service;
    bool forTopics;
    const char* host;
    const char* stored; // nullptr: not stored
    const char* expected;
  };
  // The order of the rules: with the service off it is mailto, whatever is stored; with the
  // service on for topics it is i-service, again whatever is stored. After that a stored custom or
  // mailto stands, and a stored host name holds only while it is the current host. With nothing
  // stored, the host's own script is taken if it has one, else i-service.
  const Case cases[] = {
      {false, false, "HostA", "i-service", "mailto"},
      {true, true, "HostA", "HostA", "i-service"},
      {true, false, "HostA", nullptr, "HostA"},
      {true, false, "HostB", nullptr, "i-service"},
      {true, false, "", nullptr, "i-service"},
      {true, false, "HostA", "custom", "custom"},
      {true, false, "HostA", "mailto", "mailto"},
      {true, false, "HostA", "HostA", "HostA"},
      // The site moved to another host.
      {true, false, "HostB", "HostA", "mailto"},
  };
  for (const Case& c : cases) {
    FSite->SetUseISForm2mail(c.service);
    FSite->SetUseISForm2mailForTopics(c.forTopics);
    SetHost(c.host);
    TXMLTag form;
    // A null entry leaves submit.action out of the form altogether, which is the state of a form
    // never set up.
    if (c.stored) form.WriteString("submit.action", c.stored);
    EXPECT_EQ(GetFormScriptAction(*FSite, &form), c.expected) << c.host << " " << (c.stored ? c.stored : "-");
  }
  // Needed because the last case above left HostB as the host.
  SetHost("HostA");
  EXPECT_EQ(GetHostFormScript(*FSite), "https://hosta.example/form.cgi");
}

TEST_F(FormTargetsTest, DefaultAddresses) {
  struct Case {
    const char* url;
    const char* login;
    const char* expected;
  };
  const Case cases[] = {
      {"https://www.shop.example.com/folder/page", "ann", "ann@example.com"},
      {"HTTP://example.org", "bob", "bob@example.org"},
      {"https://localhost/x", "ann", ""},
      {"https://www.example.com", "", ""},
      {"", "ann", ""},
  };
  for (const Case& c : cases) {
    FSite->XMLData()->FindTag("site.host", true)->WriteString("login", c.login);
    FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", c.url);
    EXPECT_EQ(GetDefaultEmailFromSiteURL(*FSite), c.expected) << c.url;
  }
  SettingsIni().WriteString("DlgIServCap", "EMail", "me@example.net");
  EXPECT_EQ(GetDefaultUserEmail(*FSite), "me@example.net");
  SettingsIni().WriteString("DlgIServCap", "EMail", "");
  // With the setting emptied, and the site's URL empty since the last case above, the fixed
  // address is what remains.
  EXPECT_EQ(GetDefaultUserEmail(*FSite), "user@provider.com");
}

TEST_F(FormTargetsTest, IndexLinksShortenOnlyWhenPublishing) {
  struct Case {
    const char* link;
    const char* published;
  };
  // Only the file name goes, for html and php alike; folder, query and anchor stay. A link that
  // would lose its whole path becomes ./ so that it still points to the folder.
  const Case cases[] = {
      {"index.html#top", "./#top"},
      {"../index.php", "../"},
      {"de/index.html?x=1", "de/?x=1"},
      {"index.php", "./"},
      {"about.html", "about.html"},
  };
  for (const Case& c : cases) {
    Pass("preview");
    // The preview pass must return the link unchanged; the same link is shortened once the publish
    // pass has begun.
    EXPECT_EQ(RemoveIndexFilename(*FSite, c.link), c.link);
    Pass("publish");
    EXPECT_EQ(RemoveIndexFilename(*FSite, c.link), c.published);
  }
}

} // namespace test_uzvFormTargets
