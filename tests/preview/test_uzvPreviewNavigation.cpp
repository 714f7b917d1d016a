/*
 * Checks how the preview decides on an address the page wants to open, and whether an address
 * leads to a topic the open site has. The tests build an address, hand it with the site to the
 * function under test and compare the returned verdict, name, script and message. The fixture
 * supplies the design folder's address, so the tables can write local pages without knowing where
 * the site lies on disk.
 */
#include "uzvPreviewNavigation.h"

#include "../render/zvRenderTestSupport.h"

namespace test_uzvPreviewNavigation {

namespace {

using TVerdict = TZvPreviewNavigation::TVerdict;

class PreviewNavigation : public zvtest::RenderTest {
protected:
  // The base SetUp must run first, because the next line reads FSite.
  void SetUp() override {
    RenderTest::SetUp();
    // The table rows put file names straight after this address, so it has to end with a slash.
    FDesign = QUrl::fromLocalFile(FSite->DirOutputDesign()).toString();
  }
  // The text is taken by value because replace() changes it in place; an address without "{d}"
  // passes through unchanged.
  QUrl Address(QString text) const { return QUrl(text.replace(QStringLiteral("{d}"), FDesign)); }

  QString FDesign;
};

TEST_F(PreviewNavigation, EachAddressIsAcceptedOrRefusedAsItShould) {
  struct Case {
    const char* address;
    TVerdict verdict;
    const char* name; // the name announced for a refusal
  };
  // Topic ids are compared with their case: About001 is accepted, about001 is a dead link. A
  // refused web address is named without query and anchor, a file in the design folder by its file
  // name alone, and a medium by what follows MEDIA_UID_.
  const Case cases[] = {
      // The open site's design pages and links to its topics.
      {"{d}_design=en=About001=10000000000000000000000000000003=.html", TVerdict::Accept, ""},
      {"{d}_design=en=tos=noitem=.html#x", TVerdict::Accept, ""},
      {"{d}TOPIC_UID_About001#team", TVerdict::Accept, ""},
      {"{d}TOPIC_UID_PFN_TOPIC_TOS", TVerdict::Accept, ""},
      {"{d}TOPIC_UID_Gone0001", TVerdict::DeadTopicLink, ""},
      {"{d}TOPIC_UID_about001", TVerdict::DeadTopicLink, ""},
      // Design pages of another site, also one whose folder has the same name, and of no topic.
      {"file:///tmp/other/Design/_design=en=About001=noitem=.html", TVerdict::OtherSite, ""},
      {"file:///elsewhere/render/Design/_design=en=About001=noitem=.html", TVerdict::OtherSite, ""},
      {"{d}_design=en=Gone0001=noitem=.html", TVerdict::OtherSite, ""},
      // Embedded players and widgets.
      {"https://www.youtube.com/embed/abc?autoplay=1", TVerdict::Accept, ""},
      {"https://youtu.be/abc", TVerdict::Accept, ""},
      {"https://platform.twitter.com/widgets/tweet_button.html", TVerdict::Accept, ""},
      {"https://player.vimeo.com/video/1", TVerdict::Accept, ""},
      {"https://www.tiktok.com/embed/1", TVerdict::Accept, ""},
      {"https://www.facebook.com/plugins/like.php?href=x", TVerdict::Accept, ""},
      // Placeholder links of the starting templates.
      {"https://www.zarvo.com/?topic-3", TVerdict::PlaceholderLink, ""},
      {"https://www.zarvo.com/?footerfat_s1#a", TVerdict::PlaceholderLink, ""},
      {"https://www.zarvo.com/?foot-sec2", TVerdict::PlaceholderLink, ""},
      // Everything else is refused with its name.
      {"https://www.zarvo.com/pricing", TVerdict::Refuse, "https://www.zarvo.com/pricing"},
      {"https://www.example.com/page?x=1#y", TVerdict::Refuse, "https://www.example.com/page"},
      {"https://youtube.com.evil.test/x", TVerdict::Refuse, "https://youtube.com.evil.test/x"},
      {"{d}report.pdf", TVerdict::Refuse, "report.pdf"},
      {"{d}MEDIA_UID_abc", TVerdict::Refuse, "abc"},
      {"about:blank", TVerdict::Refuse, "about:blank"},
      {"mailto:a@example.com", TVerdict::Refuse, "mailto:a@example.com"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, as the checks below are the same for each row.
    SCOPED_TRACE(c.address);
    const TZvPreviewNavigation n = DecidePreviewNavigation(Address(QString::fromUtf8(c.address)), FSite.get());
    EXPECT_EQ(n.Verdict, c.verdict);
    EXPECT_EQ(n.Name, QString::fromUtf8(c.name));
    // A refusal is announced to the page, except for a blank page; a dead link is shown.
    EXPECT_EQ(n.Script.isEmpty(), c.verdict != TVerdict::Refuse || n.Name == QLatin1String("about:blank"));
    // A message is expected with a script or for a dead link. So OtherSite, PlaceholderLink and
    // about:blank must leave both texts empty, while TOPIC_UID_Gone0001 has a message but no
    // script.
    EXPECT_EQ(n.Message.isEmpty(), n.Script.isEmpty() && c.verdict != TVerdict::DeadTopicLink);
  }
}

TEST_F(PreviewNavigation, ARefusedNameIsAnnouncedAsItIs) {
  // The quote and bracket would end a script's string and call if they were put in unescaped.
  const QString name = QStringLiteral("\");alert(1);//");
  const TZvPreviewNavigation n = DecidePreviewNavigation(QUrl(QStringLiteral("https://elsewhere.test/") + name), FSite.get());
  EXPECT_EQ(n.Name, QStringLiteral("https://elsewhere.test/") + name);
  EXPECT_EQ(n.Message, QStringLiteral("Zarvo can't open files or external links in editing mode (https://elsewhere.test/\");"
                                      "alert(1);//). You may use the build button to preview your website in your "
                                      "browser or publish it to test it."));
  // The name stays inside the script's string (the browser test runs it).
  const QString script = PreviewRefusalScript(QStringLiteral("a\"b"));
  // The expected start stops before the apostrophe of "can't", so the check doesn't depend on how
  // that character is written in the script.
  EXPECT_TRUE(script.startsWith(QStringLiteral("appmsg(\"MessageDlg=Zarvo can"))) << script.toStdString();
  // In the script the name a"b must read a\"b, with a backslash before the quote.
  EXPECT_TRUE(script.contains(QStringLiteral("(a\\\"b)"))) << script.toStdString();
}

TEST_F(PreviewNavigation, TopicValidity) {
  const QString root = QUrl::fromLocalFile(FSite->DirRoot()).toString();
  struct Case {
    QString address;
    bool valid;
  };
  // Only file addresses of design pages are checked for their topic, so page.html and the https
  // row are valid although Nope0001 doesn't exist. The row at index 3 is used again after the
  // loop; a row inserted above it would change what the check without a site tests.
  const Case cases[] = {
      {root + QStringLiteral("Design/_design=en=About001=noitem=.html"), true},
      {root + QStringLiteral("Design/_design=en=checkout=noitem=..html"), true},
      {root + QStringLiteral("Design/_design=en=Nope0001=noitem=.html"), false},
      {QStringLiteral("file:///x/render/Design/_design=en=About001=noitem=.html"), false},
      {QStringLiteral("FILE:///x/render/Design/_design=en=About001=noitem=.html"), false},
      {root + QStringLiteral("Design/page.html"), true},
      {QStringLiteral("https://example.com/Design/_design=en=Nope0001=noitem=.html"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTopicValidUrl(c.address, FSite.get()), c.valid) << c.address.toStdString();
  // Without an open site nothing can be checked.
  EXPECT_TRUE(IsTopicValidUrl(cases[3].address, nullptr));
}

} // namespace

} // namespace test_uzvPreviewNavigation
