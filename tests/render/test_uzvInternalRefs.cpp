// Stored HTML made ready for preview and publish pages: topic and media references, editor
// markers and leftovers, script links, site fields, placeholders, dates and keys.
#include "zvRenderTestSupport.h"

#include "sDVIniFile.h"
#include "uzvInternalRefs.h"

namespace test_uzvInternalRefs {

using zvtest::RenderTest;

namespace {

// A media library that knows every uid.
class TStubMediaLib : public TZvPlainSiteMediaLib {
public:
  // The path shows what was asked for: Med1-1600.jpg means size 1600 without the square
  // preference, which would add sq. The expected texts below thereby check the arguments of the
  // call too.
  QString GetMediaRelPath(const QString& uid, int szMin, bool bPreferSq) const override {
    return QStringLiteral("_media/%1-%2%3.jpg").arg(uid).arg(szMin).arg(bPreferSq ? "sq" : "");
  }
};

// The fixture for texts that go through Html2PPHtml. Pass has to come before Resolve, because the
// mode and language of the pass decide what is replaced.
class InternalRefsTest : public RenderTest {
protected:
  // Html2PPHtml changes its argument in place. Working on a copy keeps the stored text for
  // comparison.
  QString Resolve(const QString& text) {
    QString t = text;
    Html2PPHtml(*FSite, t);
    return t;
  }
};

} // namespace

TEST_F(InternalRefsTest, DesignPagesKeepTheStoredText) {
  Pass("design");
  // Holds a topic reference, a placeholder, a key, a phone marker and a zero-width space, all of
  // which other tests here see converted. In design mode the text must come back unchanged, or
  // saving an edited page would store the converted form.
  const QString stored = "<a href=\"TOPIC_UID_About001\">x</a> %ZV-YEAR% [[Ctrl+C]] [-phone]\u200B";
  EXPECT_EQ(Resolve(stored), stored);
}

TEST_F(InternalRefsTest, TopicAndMediaReferences) {
  // The site owns the stub from here on. It must be in place before the first media reference is
  // resolved.
  FSite->FMediaLib = std::make_unique<TStubMediaLib>();
  struct Case {
    const char* mode;
    const char* stored;
    const char* expected;
  };
  // Query and anchor of an ordinary topic are carried over to the page name. For an album the
  // anchor is an item's uid: it selects that item's own page, gallery-photo.html, and does not
  // appear in the link.
  const Case cases[] = {
      {"preview", "<a href=\"TOPIC_UID_About001?id=5\">", "<a href=\"about-us.html?id=5\">"},
      {"preview", "<a href=\"TOPIC_UID_About001#top\">", "<a href=\"about-us.html#top\">"},
      {"preview", "<a href=\"TOPIC_UID_Album001#20000000000000000000000000000002\">",
       "<a href=\"gallery-photo.html\">"},
      // An anchor of an album that names no item is used up.
      {"preview", "<a href=\"TOPIC_UID_Album001#nothing\">", "<a href=\"gallery.html\">"},
      // A deleted topic links to the home page; in the publish pass that is "./".
      {"preview", "<a href=\"TOPIC_UID_Gone0001\">", "<a href=\"index.html\">"},
      {"publish", "<a href=\"TOPIC_UID_Home0001#x\">", "<a href=\"./#x\">"},
      {"preview", "<a href=\"TOPIC_UID_PFN_TOPIC_TOS\">", "<a href=\"_tos.html\">"},
      {"preview", "<a href=\"TOPIC_UID_About001\">a</a><a href=\"TOPIC_UID_About002\">b</a>",
       "<a href=\"about-us.html\">a</a><a href=\"about-us2.html\">b</a>"},
      // Without a closing quote the rest keeps its references.
      {"preview", "<img src=\"MEDIA_UID_Med1\"> TOPIC_UID_About001", "<img src=\"_media/Med1-1600.jpg\"> TOPIC_UID_About001"},
      {"preview", "<img src=\"MEDIA_UID_Med1\"><a href=\"MEDIA_UID_Med2\">",
       "<img src=\"_media/Med1-1600.jpg\"><a href=\"_media/Med2-1600.jpg\">"},
      // Links to media files go through the download service when publishing.
      {"publish", "<a href=\"MEDIA_UID_Med2\">", "<a href=\"_iserv/dlfiles/dl.php?ddl=Med2-1600.jpg\">"},
  };
  for (const Case& c : cases) {
    Pass(c.mode);
    EXPECT_EQ(Resolve(c.stored), c.expected) << c.stored;
  }
  // With LinkScript off a published media link keeps its plain path; with the setting as it was
  // above, the file name went to dl.php as the ddl parameter.
  SettingsIni().WriteBool("General", "LinkScript", false);
  Pass("publish");
  EXPECT_EQ(Resolve("<a href=\"MEDIA_UID_Med2\">"), "<a href=\"_media/Med2-1600.jpg\">");
}

TEST_F(InternalRefsTest, EditorMarkersAndLeftovers) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // In script links two character groups stand for a quote and a third for a backslash; they are
  // turned back when the script moves to onclick. The script ends in one semicolon whether or not
  // it had one, followed by return(false) so that the link itself is not followed. If the link has
  // its own handler, that is appended and takes the place of return(false).
  const Case cases[] = {
      {"a\u200Bb", "ab"},
      {"<a rel=\"\" target=\"\" class=\"\" href=\"x\">", "<a href=\"x\">"},
      {"<a data-linkurl=\"TOPIC_UID_X\" href=\"y\"><b data-linkurl=\"z\">", "<a href=\"y\"><b>"},
      {"<span class=\"design{visible-phone} design{hidden-phone}\"><a class=\"design{tos cboxElement}\">",
       "<span class=\"visible-phone hidden-phone\"><a class=\"tos cboxElement\">"},
      {"[-phone]a[/phone][+phone]b[/phone]",
       "<span class=\"hidden-phone\">a</span><span class=\"visible-phone\">b</span>"},
      {"<a data-cke-pa-onclick=\"javascript:return doOpenLink(this.id);\" "
       "data-cke-pa-ondblclick=\"javascript:return doEditLink(this.id);\" href=\"x\">",
       "<a href=\"x\">"},
      {"<a data-cke-saved-href=\"old.html\" href=\"new.html\">", "<a href=\"new.html\">"},
      {"<a class=\"c\" href=\"javascript:openBox(\u00B2\u00A8\u00B2x\u00B2\u00A8\u00B2)\">go</a>",
       "<a class=\"c\" onclick=\"openBox('x');return(false);\">go</a>"},
      {"<a href=\"javascript:f(\u00B2^\u00B2a\u00B0\u00B2\u00B0b\u00B2^\u00B2);\">1</a><a href=\"javascript:g()\">2</a>",
       "<a onclick=\"f('a\\b');return(false);\">1</a><a onclick=\"g();return(false);\">2</a>"},
      // Attributes after the script address stay; a handler of the link's own runs after the script.
      {"<a href=\"javascript:;\" class=\"btn ta-center\">Sign up</a>",
       "<a onclick=\";return(false);\" class=\"btn ta-center\">Sign up</a>"},
      {"<a href=\"javascript:;\" onclick=\"appmsg('edit');\">e</a><a href=\"javascript:h()\">h</a>",
       "<a onclick=\";appmsg('edit');\">e</a><a onclick=\"h();return(false);\">h</a>"},
      {"[[Ctrl+Alt+Del]] and [[+]]", "<kbd>Ctrl</kbd> + <kbd>Alt</kbd> + <kbd>Del</kbd> and <kbd>+</kbd>"},
      {"[[]] [[F1]]", "[[]] <kbd>F1</kbd>"},
      // Without site fields the page-language placeholder stays.
      {"%ZV-PAGELANG%", "%ZV-PAGELANG%"},
  };
  Pass("preview");
  // In key texts the plus separates keys, but a plus on its own is the key itself, and empty
  // brackets are no key and stay as they are.
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.stored), c.expected) << c.stored;
}

TEST_F(InternalRefsTest, SiteFieldsAndPageLanguage) {
  FSite->FSiteFieldTexts->SetSiteFieldValue("phone", "555-0100");
  FSite->FSiteFieldScripts->SetSiteFieldValue("clock", "<script>c()</script>");
  Pass("preview", "de");
  // The percent sign of 50% must not pair with the one that opens %phone%, or the field would be
  // missed. An unknown name stays as written. The page language is now filled in from the pass,
  // unlike in the test before, where the site had no fields.
  EXPECT_EQ(Resolve("50% off, call %phone% %clock% %unknown% %ZV-PAGELANG%"),
            "50% off, call 555-0100 <script>c()</script> %unknown% de");
  // Page snapshots keep the fields.
  FSite->FGP_4Snapshot = true;
  EXPECT_EQ(Resolve("%phone%"), "%phone%");
}

TEST_F(InternalRefsTest, PagePlaceholdersFollowTheirConditions) {
  Pass("preview");
  // Neither the own cookie box, nor legal-service addresses, nor withdrawal: all empty.
  EXPECT_EQ(Resolve("[%ZV-COOKIE-BTN%|%ZV-COOKIE-LINK%|%ZV-CGU-LINK%|%ZV-WITHDRAWAL-LINK%]"), "[|||]");

  // The cookie link needs this whole combination: the first three switches on and the fourth off.
  FSite->SetComplyToGDPR(true);
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseClausiaCookieConsent(false);
  // Read from the site, so the test does not depend on the wording of the title.
  const QString title = FSite->GetCookieBoxTitle();
  EXPECT_EQ(Resolve("%ZV-COOKIE-LINK%"), "<a onclick=\"return(openDlgCookies())\" "
                                         "style=\"margin-left:8px;margin-right:8px\"  href=\"#\">" +
                                             title + "</a>");
  // The address stands in single quotes, so its apostrophe becomes %27; the link text has its
  // double quotes escaped as entities.
  EXPECT_EQ(MakeExternalLink("https://x.example/it's", "Say \"hi\""),
            "<a href='https://x.example/it%27s' target='_blank' rel='nofollow'>Say &quot;hi&quot;</a>");
}

TEST_F(InternalRefsTest, OrganisationAndDates) {
  FSite->SetOrganizationName("Ann & Co");
  Pass("preview");
  // The name is stored as plain text and escaped when it is put into the page.
  EXPECT_EQ(Resolve("%ZV-ORG-NAME%"), "Ann &amp; Co");
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_EQ(Resolve("(c) %ZV-YEAR%"), "(c) " + year);
  FSite->SetUserDateFormat("dd/mm/yyyy");
  // In the user's format mm is the month. Qt reads mm as minutes and MM as the month, so the
  // format has to be translated before use.
  EXPECT_EQ(Resolve("%ZV-DATE%"), QDate::currentDate().toString("dd/MM/yyyy"));
  Pass("preview", "de");
  // The user's format is still set, yet the German page shows the short date of the German locale,
  // 0x0407.
  EXPECT_EQ(Resolve("%ZV-DATE%"), FormatDateTimeLCID(0x0407, "ddddd", QDateTime::currentDateTime()));
}

} // namespace test_uzvInternalRefs
