// One page of a pass: the item and index page a call stands for, the ad slots, the head
// extras, the pages written per topic kind and pseudo-page, the printable copy of a PDF
// export, and the small routines around them (pseudo-page test, media references, the
// preview guard).
#include "zvPageGenTestSupport.h"

#include "uzvOpenGraph.h"
#include "uzvPageNames.h"
#include "uzvPrintableCopy.h"
#include "uzvParagraphText.h"
#include "uzvRenderState.h"
#include "uzvDesignURLs.h"
#include "uzvSiteArchives.h"
#include "uzvTheme.h"

#include <QtCore/QRegularExpression>

#include <functional>

namespace test_uzvGeneratePage {

namespace {

// Normalised() exposes how a call's item and index page are resolved, without writing a page.
// StubBodies() replaces the body hooks with small recorders, so a test can tell from FAsked which
// hook ran, how often and with what, while the real page code around the hooks still runs.
class PageGenPagesTest : public zvtest::PageGenTest {
protected:
  // Item and index page of a call, as "item position/index page" ("-" for no item).
  QString Normalised(const char* uid, const TZvItemRef& item) {
    TZvPageContext ctx(*FSite, TZvTopicRef::Of(Topic(QString::fromLatin1(uid))));
    NormalisePageItem(ctx, item);
    // Items are told apart by the last character of their uid. "3@2/-1" reads as the item whose
    // uid ends in 3, at position 2 among the enabled items, with no index page.
    const QString tag = ctx.ItemTag ? ctx.ItemTag->GetAttr("uid").right(1) : QStringLiteral("-");
    return tag + u'@' + QString::number(ctx.CurrentItemIndex) + u'/' + QString::number(ctx.IndexPageNo);
  }
  // Records what the body hooks were asked for.
  QStringList FAsked;
  // The hooks follow three contracts: the pseudo-page hook returns its body, the group, calendar
  // and booking hooks store it in ctx.PageBody, and the album hook writes the page itself and
  // reports success. The lambdas capture this fixture, so they must not be called after it is
  // destroyed.
  void StubBodies() {
    BodyHooks().PseudoPageBody = [this](TZvPageContext& ctx) -> QString {
      FAsked << "pseudo" + QString::number(ctx.Topic.code);
      return "<p>pseudo " + QString::number(ctx.Topic.code) + "</p>";
    };
    BodyHooks().GroupBody = [this](TZvPageContext& ctx) {
      FAsked << "group";
      ctx.PageBody = "<div id=\"top-content\"><h1>" + ctx.PageTopic()->GetTopicTitle() + "</h1>";
      ctx.ExtraHead = "<meta name=\"group\">";
    };
    BodyHooks().CalendarBody = [this](TZvPageContext& ctx) {
      FAsked << "calendar";
      ctx.PageBody = "<p>calendar</p>";
    };
    BodyHooks().BookingBody = [this](TZvPageContext& ctx) {
      FAsked << "booking";
      ctx.PageBody = "<p>booking</p>";
    };
    BodyHooks().AlbumCataloguePage = [this](TZvPageContext& ctx) {
      // The record is the topic type, the index page number and, for an item page, the last
      // character of the item's uid: "album 1" for index page 1, "album -1 1" for the item ending
      // in 1.
      FAsked << ctx.TopicType + u' ' + QString::number(ctx.IndexPageNo) +
                    (ctx.ItemTag ? u' ' + ctx.ItemTag->GetAttr("uid").right(1) : QString());
      // This hook takes over the writing, so it has to set the file name before it merges the body
      // with the frame.
      ctx.PageFileName = ctx.Site.FDirOutput + GetPageFN(ctx.Site, ctx.Topic, ctx.Item);
      MergeWithFrame(ctx, "<p>album body</p>", "Item title", {}, {});
      return true;
    };
  }
};

} // namespace

// A code of 0 asks whether the reference is a pseudo-page at all, another code asks for that one
// page. Home() answers yes to the first question and no to the second, and a real topic answers no
// to both.
TEST_F(PageGenPagesTest, IsPfn) {
  const TZvTopicRef none = TZvTopicRef::Home();
  const TZvTopicRef topic = TZvTopicRef::Of(Topic("About001"));
  // The loop relies on the codes being consecutive from ZvPfnCheckout to ZvPfnAccounts. A code
  // added outside that range needs new bounds here and in the hook test below.
  for (int code = ZvPfnCheckout; code <= ZvPfnAccounts; ++code) {
    const TZvTopicRef pseudo = TZvTopicRef::Pseudo(code);
    EXPECT_TRUE(IsPfn(pseudo, 0)) << code;
    EXPECT_EQ(IsPfn(pseudo, ZvPfnTos), code == ZvPfnTos) << code;
  }
  EXPECT_TRUE(IsPfn(none, 0));
  EXPECT_FALSE(IsPfn(none, ZvPfnTos));
  EXPECT_FALSE(IsPfn(topic, 0));
  EXPECT_FALSE(IsPfn(topic, ZvPfnTos));
  // Index page numbers end at 100000; a larger one is no index page.
  EXPECT_TRUE(TZvItemRef::IndexPage(100000).IsIndexPage());
  EXPECT_TRUE(TZvItemRef::IndexPage(100001).IsNone());
}

// The message ends up inside a quoted JavaScript string, so an empty text and one with double
// quotes are the cases that could break the syntax.
TEST(PageGenScripts, PreviewGuardScript) {
  for (const char* msg : {"", "Preview only", "Say \"cheese\" please"}) {
    SCOPED_TRACE(msg);
    const QString script = GetPreviewScript(QString::fromUtf8(msg));
    EXPECT_TRUE(zvtest::NodeAccepts(script)) << script.toStdString();
  }
  // Double quotes in the message become two backticks, which keeps the surrounding string intact.
  // The script replaces the page body when the address does not contain "file:", so a page opened
  // from disk keeps its content.
  EXPECT_EQ(GetPreviewScript("Say \"cheese\""),
            "var s=document.location.href.toLowerCase();if((s.indexOf(\"file:\"))<0)document.body.innerHTML="
            "\"<div style=\\\"text-align:center\\\">&nbsp;<br>Say ``cheese``</div>\";");
}

// A reference is rewritten inside an img tag when a space precedes src, the value is in double
// quotes and the quote is closed. Other attributes may stand before src, as the alt in the first
// case shows.
TEST_F(PageGenPagesTest, MediaReferencesInPictureSources) {
  TZvTopic* topic = Topic("About001");
  const struct {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<img src=\"MEDIA_UID_a1\"><img alt=\"\" src=\"MEDIA_UID_b2\">",
       "<img src=\"_media/img/1600/a1\"><img alt=\"\" src=\"_media/img/1600/b2\">"},
      {"<p>no pictures</p>", "<p>no pictures</p>"},
      // Other forms stay as they are.
      {"<img data-src=\"MEDIA_UID_a1\"><img src='MEDIA_UID_b2'><img\tsrc=\"MEDIA_UID_c3\">",
       "<img data-src=\"MEDIA_UID_a1\"><img src='MEDIA_UID_b2'><img\tsrc=\"MEDIA_UID_c3\">"},
      {"<img src=\"MEDIA_UID_open", "<img src=\"MEDIA_UID_open"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceMediaUIDs(*topic, c.html), c.expected) << c.html;
}

TEST_F(PageGenPagesTest, ItemNormalisation) {
  TZvTopic* album = Topic("Album001");
  const TXMLTags items = album->Item_GetEnabledItems();
  // The third item is taken with at(2) below, which must not run on a shorter list.
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(Normalised("Album001", TZvItemRef::None()), "1@0/-1");
  EXPECT_EQ(Normalised("Album001", TZvItemRef::IndexPage(1)), "-@-1/1");
  EXPECT_EQ(Normalised("Album001", TZvItemRef::IndexPage(100000)), "-@-1/100000");
  // IndexPage(100001) is already no reference at all, so the result equals that of None(): the
  // first enabled item at position 0.
  EXPECT_EQ(Normalised("Album001", TZvItemRef::IndexPage(100001)), "1@0/-1");
  EXPECT_EQ(Normalised("Album001", TZvItemRef::Of(items.at(2))), "3@2/-1");
  // An item that is not among the enabled ones has no position.
  EXPECT_EQ(Normalised("Album001", TZvItemRef::Of(Topic("About001")->Item_GetEnabledItems().first())), "3@-1/-1");
  // A page topic with one item ignores index pages; with two it counts as a catalogue.
  EXPECT_EQ(Normalised("About001", TZvItemRef::None()), "3@0/-1");
  // With a single item the index page number is dropped, yet no item is chosen in its place, so
  // both parts come out as -1.
  EXPECT_EQ(Normalised("About001", TZvItemRef::IndexPage(2)), "-@-1/-1");
  // The added uid ends in 9 and the existing one in 3, so the results below show which item was
  // picked. The checks above need the topic to have one item and must stay before this call.
  AddItem(Topic("About001"), "90000000000000000000000000000009", "Second");
  EXPECT_EQ(Normalised("About001", TZvItemRef::IndexPage(2)), "-@-1/2");
  EXPECT_EQ(Normalised("About001", TZvItemRef::None()), "3@0/-1");
  // A topic without items.
  EXPECT_EQ(Normalised("Group001", TZvItemRef::None()), "-@-1/-1");
}

// The two titles have 7 and 8 characters: the odd length fills the top slot, the even one the
// bottom slot. An album page gets the item slot as well. A preview gets ads when the held flag is
// set, and an empty provider leaves the slots empty.
TEST_F(PageGenPagesTest, AdSlotsByTitleParity) {
  TZvTopic* page = Topic("About001");
  TZvTopic* album = Topic("Album001");
  const struct {
    const char* mode;
    const char* provider;
    bool held;
    const char* title;
    bool album;
    const char* slots;  // which slots are filled: T(op), B(ottom), I(tem)
  } cases[] = {
      {"publish", "other", false, "Seven77", false, "T"},
      {"publish", "other", false, "Eight888", false, "B"},
      {"publish", "other", false, "Seven77", true, "TI"},
      {"publish", "other", false, "Eight888", true, "BI"},
      {"preview", "other", false, "Seven77", false, ""},
      {"preview", "other", true, "Seven77", false, "T"},
      {"publish", "", false, "Seven77", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.provider + (c.held ? " held " : " ") + c.title);
    Pass(c.mode);
    FSite->F_AdProvider = c.provider;
    TZvTopic* topic = c.album ? album : page;
    topic->XMLData()->WriteString("general.title", c.title);
    TZvPageContext ctx(*FSite, TZvTopicRef::Of(topic));
    // The slots start with old text, so the test also proves that FillAdSlots clears the ones it
    // does not fill. If it left them alone, "old" would count as filled.
    ctx.AdTop = ctx.AdBottom = ctx.AdItem = "old";
    FillAdSlots(ctx, c.held);
    QString filled;
    if (!ctx.AdTop.isEmpty()) filled += 'T';
    if (!ctx.AdBottom.isEmpty()) filled += 'B';
    if (!ctx.AdItem.isEmpty()) filled += 'I';
    EXPECT_EQ(filled, c.slots);
  }
  // Without a window the Down arrow key is never held.
  EXPECT_FALSE(AppServices().IsKeyHeld(Qt::Key_Down));
}

// The whole head string is compared, so the order of the parts counts: Open Graph tags,
// organization data, keywords, then the AI tags. In design mode the organization data is the one
// part left.
TEST_F(PageGenPagesTest, HeadExtrasPerMode) {
  TZvTopic* topic = Topic("About001");
  topic->SetUseKeywords(true);
  // Keywords are stored one per line with CRLF between them, and come out joined by commas:
  // "blue,mugs".
  topic->SetKeywords("blue\r\nmugs");
  topic->SetAIKeywords("ceramics");
  topic->SetAIDescription("A page about mugs");
  BodyHooks().OrganizationJsonLD = [](TZvSite&) { return QStringLiteral("<script type=\"application/ld+json\">{}</script>"); };
  for (const char* mode : {"design", "preview", "publish"}) {
    for (bool withAI : {true, false}) {
      SCOPED_TRACE(std::string(mode) + (withAI ? " with AI" : ""));
      Pass(mode);
      TZvPageContext ctx(*FSite, TZvTopicRef::Of(topic));
      const QString head = BuildHeadExtras(ctx, withAI);
      const bool design = QLatin1String(mode) == QLatin1String("design");
      QString expected;
      if (!design) expected += GetOGMetaHEAD(*topic);
      expected += "<script type=\"application/ld+json\">{}</script>";
      if (!design) {
        expected += "<meta name=\"keywords\" content=\"blue,mugs\">";
        if (withAI)
          expected += "<meta name=\"ai-keywords\" content=\"ceramics\"><meta name=\"ai-description\" content=\"A page "
                      "about mugs\">";
      }
      EXPECT_EQ(head, expected);
    }
  }
  // Empty texts add no tags.
  Pass("publish");
  // The keyword text itself stays set, so this shows that switching keywords off is enough to drop
  // the tag. The AI texts have no such switch here and are emptied instead.
  topic->SetUseKeywords(false);
  topic->SetAIKeywords("");
  topic->SetAIDescription("");
  BodyHooks().OrganizationJsonLD = nullptr;
  TZvPageContext ctx(*FSite, TZvTopicRef::Of(topic));
  EXPECT_EQ(BuildHeadExtras(ctx, true), GetOGMetaHEAD(*topic));
}

TEST_F(PageGenPagesTest, PageTopicWrittenInEveryMode) {
  for (const char* mode : {"design", "preview", "publish"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    // The document-ready script is collected on the site, which outlives a single page. Seeding it
    // with a leftover proves that a new page starts from an empty one.
    FSite->FGP_DocReadyJs() = "left from the page before;";
    const QString page = Generate("About001");
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(FWritten, FSite->FDirOutput + GetPageFN(*FSite, TZvTopicRef::Of(Topic("About001")), TZvItemRef::None()));
    EXPECT_TRUE(page.contains("Team")) << "the paragraph's title";
    EXPECT_TRUE(page.contains("<main id=\"content\" ><div id=\"top-content\""));
    EXPECT_FALSE(page.contains("left from the page before"));
    // The scripts go through a real JavaScript parser, which finds broken quoting or joining that
    // a text comparison would miss.
    for (const QString& s : zvtest::InlineScripts(page)) EXPECT_TRUE(zvtest::NodeAccepts(s)) << s.toStdString();
  }
}

TEST_F(PageGenPagesTest, EveryTopicKindAndPseudoPageThroughItsHook) {
  StubBodies();
  // The type is written straight into the topic's XML, which sends an ordinary page topic to
  // another body hook without needing a further topic in the test site.
  Topic("About002")->XMLData()->SetAttr("type", "calendar");
  Topic("About003")->XMLData()->SetAttr("type", "booking");
  // The second item is what turns Member01 into a catalogue. Its uid ends in 9 while the expected
  // record ends in 6, so the page is made for the item that was there first.
  AddItem(Topic("Member01"), "90000000000000000000000000000009", "Second");
  const struct {
    const char* uid;
    TZvItemRef item;
    const char* asked;
  } cases[] = {
      {"Group001", TZvItemRef::None(), "group"},
      {"About002", TZvItemRef::None(), "calendar"},
      {"About003", TZvItemRef::None(), "booking"},
      {"Album001", TZvItemRef::None(), "album -1 1"},
      {"Album001", TZvItemRef::IndexPage(1), "album 1"},
      {"Catal001", TZvItemRef::IndexPage(1), "catalogue 1"},
      // A page topic with two items is made as a catalogue.
      {"Member01", TZvItemRef::None(), "catalogue -1 6"},
  };
  for (const char* mode : {"design", "preview", "publish"}) {
    Pass(mode);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.uid);
      FAsked.clear();
      const QString page = Generate(c.uid, c.item);
      // Comparing with a list of one entry checks two things: the right hook ran, and no hook ran
      // a second time or in addition.
      EXPECT_EQ(FAsked, QStringList{c.asked});
      EXPECT_FALSE(page.isEmpty());
      // The skeleton's placeholder must be gone, which shows that the body was merged into the
      // frame and not just returned.
      EXPECT_FALSE(page.contains("<!--topic-->"));
    }
    for (int code = ZvPfnCheckout; code <= ZvPfnAccounts; ++code) {
      SCOPED_TRACE(std::string(mode) + " pseudo-page " + std::to_string(code));
      FAsked.clear();
      const QString page = Generate(TZvTopicRef::Pseudo(code));
      EXPECT_EQ(FAsked, QStringList{"pseudo" + QString::number(code)});
      EXPECT_TRUE(page.contains("<p>pseudo " + QString::number(code) + "</p>"));
      EXPECT_EQ(FWritten, FSite->FDirOutput + GetPageFN(*FSite, TZvTopicRef::Pseudo(code), TZvItemRef::None()));
    }
  }
  // The group's own head extras reach the frame.
  Pass("publish");
  EXPECT_TRUE(Generate("Group001").contains("<meta name=\"group\">"));
}

// An unwritten page shows as an empty result from Generate(), and for the first group of topics
// the recorded file name is checked to be empty too.
TEST_F(PageGenPagesTest, PagesThatAreNotWritten) {
  Pass("publish");
  // Without registered bodies nothing is written for the kinds they make.
  BodyHooks().GroupBody = nullptr;
  BodyHooks().AlbumCataloguePage = nullptr;
  BodyHooks().PseudoPageBody = nullptr;
  for (const char* uid : {"Group001", "Album001", "Extern01"}) {
    SCOPED_TRACE(uid);
    EXPECT_EQ(Generate(uid), "");
    EXPECT_EQ(FWritten, "");
  }
  EXPECT_EQ(Generate(TZvTopicRef::Pseudo(ZvPfnSearch)), "");
  EXPECT_EQ(Generate(TZvTopicRef::Home()), "");
  // The hooks are put back first, so the empty results that follow come from the topic type or the
  // site's settings and not from an absent hook.
  StubBodies();
  Topic("About002")->XMLData()->SetAttr("type", "megamenu");
  EXPECT_EQ(Generate("About002"), "");
  Topic("About002")->XMLData()->SetAttr("type", "unknown");
  EXPECT_EQ(Generate("About002"), "");
  // External terms of sale: no terms page outside design.
  FSite->SetClausiaCGVUrl("https://terms.example.com/cgv");
  ASSERT_TRUE(FSite->HasClausiaCGV());
  // With external terms of sale the publish pass skips the terms page. The design pass still makes
  // it, as the check after the next Pass() shows.
  EXPECT_EQ(Generate(TZvTopicRef::Pseudo(ZvPfnTos)), "");
  Pass("design");
  EXPECT_NE(Generate(TZvTopicRef::Pseudo(ZvPfnTos)), "");
  // An album item page that its body does not write.
  BodyHooks().AlbumCataloguePage = [](TZvPageContext&) { return false; };
  EXPECT_EQ(Generate("Album001"), "");
}

TEST_F(PageGenPagesTest, APageFileThatCannotBeWrittenIsNoPage) {
  StubBodies();
  Pass("preview");
  // A folder where each page file should go: the write fails as on a full or locked disk.
  const struct {
    TZvTopicRef topic;
    TZvItemRef item;
  } cases[] = {
      {TZvTopicRef::Of(Topic("About001")), TZvItemRef::None()},
      {TZvTopicRef::Of(Topic("Group001")), TZvItemRef::None()},
      {TZvTopicRef::Of(Topic("Album001")), TZvItemRef::IndexPage(1)},
      {TZvTopicRef::Pseudo(ZvPfnMessage), TZvItemRef::None()},
  };
  for (const auto& c : cases) {
    const QString file = FSite->FDirOutput + GetPageFN(*FSite, c.topic, c.item);
    SCOPED_TRACE(file.toStdString());
    // mkpath creates a folder with the page file's own name. A file of that name can't be opened
    // for writing, so the failure does not depend on permissions or a full disk.
    ASSERT_TRUE(QDir().mkpath(file));
    // The log may already hold lines that name this file, so they are counted before the call and
    // the count must grow.
    const qsizetype logged = HeadlessAppServices().LogLines().filter(file).size();
    EXPECT_EQ(Generate(c.topic, c.item), "");
    EXPECT_EQ(FWritten, "");
    EXPECT_GT(HeadlessAppServices().LogLines().filter(file).size(), logged) << "the event log names the file";
    // Once the page can be written, it is.
    ASSERT_TRUE(QDir(file).removeRecursively());
    EXPECT_FALSE(Generate(c.topic, c.item).isEmpty());
    EXPECT_EQ(FWritten, file);
  }
}

// The group page starts the printable copy and each child generated after it adds its body, so the
// order of the Generate() calls is the order in the copy. Greek text makes a wrong encoding
// visible anywhere between the topic's XML and the file read back.
TEST_F(PageGenPagesTest, PrintableCopyOfAGreekGroupWithTwoChildren) {
  StubBodies();
  TZvTopic* group = Topic("Portal01");
  TZvTopic* second = Topic("About002");
  // About002 is moved under Portal01 by its parent uid, which makes it the second child next to
  // Post0001.
  second->XMLData()->WriteString("general.parenttopicuid", "Portal01");
  ASSERT_EQ(second->GetParentTopic(), group);
  group->XMLData()->WriteString("general.title", "Υπηρεσίες");
  Topic("Post0001")->Item_GetBrickVals(Topic("Post0001")->Item_GetEnabledItems().first(), -1).first()->WriteString(
      "title", "Καλημέρα κόσμε");
  Topic("About002")->Item_GetBrickVals(Topic("About002")->Item_GetEnabledItems().first(), -1).first()->WriteString(
      "text", "<p>Δεύτερη σελίδα <!--NOPDF-->κρυφό<!--/NOPDF--></p>");

  // Without an export, no copy and the group forgets any copy being filled.
  Pass("preview");
  // Stale values are planted so that the checks below can tell a reset from fields that were empty
  // all along.
  FSite->FGP_PDFParent = Topic("Group001");
  FSite->FGP_PDFFilename = "stale";
  Generate("Portal01");
  EXPECT_EQ(FSite->FGP_PDFParent, nullptr);
  EXPECT_EQ(FSite->FGP_PDFFilename, "");
  EXPECT_TRUE(QDir(FSite->FDirOutput).entryList({"*.printable.html"}).isEmpty());

  // From here the same calls run with an export active. The group has to be generated first, since
  // it sets the parent and file name that its children's bodies go to.
  PdfExportActive = true;
  Generate("Portal01");
  EXPECT_EQ(FSite->FGP_PDFParent, group);
  EXPECT_EQ(FSite->FGP_PDFFilename, PrintableFileName(FWritten));
  Generate("Post0001");
  Generate("About002");
  Generate("About001");  // not a child of the group
  const QString copy = LoadTextFile(FSite->FGP_PDFFilename, TDVEncoding::UTF8);
  const qsizetype first = copy.indexOf("Καλημέρα κόσμε");
  const qsizetype second2 = copy.indexOf("Δεύτερη σελίδα");
  // Bodies are inserted in front of this marker, which stays in the file for the next child. It
  // must therefore come after both texts and occur exactly once.
  const qsizetype marker = copy.indexOf("<!--BODY_HERE-->");
  EXPECT_GE(first, 0) << copy.toStdString();
  EXPECT_GT(second2, first);
  EXPECT_GT(marker, second2);
  EXPECT_TRUE(copy.contains("Υπηρεσίες")) << "the group's title in the copy's head";
  // This word stood between the NOPDF comments of the second child, so that stretch has to be cut
  // from the copy.
  EXPECT_FALSE(copy.contains("κρυφό"));
  // "Team" is a paragraph title of About001, whose page was generated during the export but has
  // another parent.
  EXPECT_FALSE(copy.contains("Team"));
  EXPECT_EQ(copy.count("<!--BODY_HERE-->"), 1);
  // Each child body is followed by an empty line, and the copy keeps its frame.
  EXPECT_TRUE(copy.contains("\r\n\r\n<!--BODY_HERE-->\r\n\r\n</body>"));
  EXPECT_TRUE(copy.startsWith("<!doctype html>"));
}

TEST_F(PageGenPagesTest, PrintableCopyOfAlbumItemPages) {
  StubBodies();
  Pass("preview");
  PdfExportActive = true;
  FSite->FDirOutputPreview = FSite->FDirOutput;
  const TXMLTags items = Topic("Album001")->Item_GetEnabledItems();
  // An index page adds nothing to the export, so no copy may exist before the first item page is
  // made.
  Generate("Album001", TZvItemRef::IndexPage(1));
  EXPECT_TRUE(QDir(FSite->FDirOutput).entryList({"*.printable.html"}).isEmpty());
  Generate("Album001", TZvItemRef::Of(items.at(0)));
  Generate("Album001", TZvItemRef::Of(items.at(1)));
  // The copy is named after the album page without an item, which is how the pages of different
  // items end up in one file.
  const QString expectedFile =
      PrintableFileName(FSite->FDirOutput + GetPageFN(*FSite, TZvTopicRef::Of(Topic("Album001")), TZvItemRef::None()));
  EXPECT_EQ(FSite->FGP_PDFFilename, expectedFile);
  const QString copy = LoadTextFile(expectedFile, TDVEncoding::UTF8);
  EXPECT_EQ(copy.count("<p>album body</p>"), 2) << copy.toStdString();
  // Unlike a group's copy, this one is just the item bodies one after another, with no page frame
  // around them.
  EXPECT_FALSE(copy.contains("<body"));
}

TEST_F(PageGenPagesTest, ProtectedPageWrappedWhenPublishing) {
  QDir().mkpath(ScriptsDir() + "security");
  // The publish pass needs this script in the scripts folder, so the test puts the template there
  // before generating.
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/security/protect.php",
                          ScriptsDir() + "security/protect.php"));
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
  for (const char* mode : {"preview", "publish"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    const QString page = Generate("Secret01");
    const bool publish = QLatin1String(mode) == QLatin1String("publish");
    // The expected value is the mode itself: the published page must begin with PHP code, the
    // preview must not.
    EXPECT_EQ(page.startsWith("<?php"), publish);
    EXPECT_TRUE(page.contains("Private")) << "the page itself follows";
  }
}

namespace {

// Design pages as the preview asks for them, of a new site with the default theme.
class DesignPageTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    TZvFolders f = ZvFolders();
    // The folders are set before the site is created, because both CreateNewSite and the path
    // opened after it depend on SitesDir. The theme and render hooks are registered before the
    // site is loaded.
    f.ProgramDataDir = zvtest::DataDir();
    f.SitesDir = PathOf("sites");
    SetZvFolders(f);
    RegisterSiteTheme();
    RegisterRenderHooks();
    ResetEditorFlags();
    // A fixed seed makes the random ids of the new site the same in each run.
    SeedZvRandom(7);
    TZvSiteArchives::CreateNewSite("Bakery");
    FSite = std::make_unique<TZvSite>(SitesDir() + "Bakery/site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    // The application services hold a plain pointer to the site, so it is cleared before the site
    // is destroyed.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteThemeFactory({});
    ResetEditorFlags();
    SiteTest::TearDown();
  }
  // The design page of a topic as the preview asks for it, read back.
  QString DesignPage(TZvTopic* topic) {
    const QString name = GetPageFN(*FSite, TZvTopicRef::Of(topic), TZvItemRef::None());
    const QString file = GeneratePageFromDesignUrl(*FSite, name);
    return QString::fromUtf8(zvtest::ReadBytes(file));
  }
  // The menu of a page.
  static QString Menu(const QString& page) {
    // The text runs from the menu's opening tag to the first "</ul>" after it, so it ends where a
    // nested list closes. A page without a menu gives an empty string.
    const qsizetype start = page.indexOf("<ul id=\"mainmenu\"");
    return start < 0 ? QString() : page.mid(start, page.indexOf("</ul>", start) - start);
  }
  std::unique_ptr<TZvSite> FSite;
};

} // namespace

// What a design page keeps for the next one is dropped when the site changes.

TEST_F(DesignPageTest, AMenuChangeShowsOnTheNextDesignPage) {
  TZvTopicList& topics = *FSite->TopicList();
  ASSERT_GE(topics.Count(), 3);
  TZvTopic* first = topics[0];
  TZvTopic* second = topics[1];
  const QString before = Menu(DesignPage(first));
  // The entry must be in the menu to begin with, or its later absence would prove nothing.
  ASSERT_TRUE(before.contains(second->GetTopicName())) << before.toStdString();
  // The cases run in this order and build on each other: "hidden" looks for the name that
  // "renamed" gave.
  const struct {
    const char* name;
    std::function<void()> change;
    std::function<void(const QString& menu)> check;
  } cases[] = {
      {"renamed", [&] { second->SetTopicName("Fresh bread"); },
       [&](const QString& menu) { EXPECT_TRUE(menu.contains("Fresh bread")); }},
      {"hidden", [&] { second->SetHideMenuButton(true); },
       [&](const QString& menu) { EXPECT_FALSE(menu.contains("Fresh bread")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    c.check(Menu(DesignPage(first)));
  }
}

// After each edit the design page is the one made after a change that drops everything kept
// (the site marked modified without saying what changed), byte for byte, and shows the
// edit: the cart and login buttons of the frame follow the topic that sells and the
// customer accounts, the menu the entry's name, button and parent.
TEST_F(DesignPageTest, APageAfterAnEditIsThePageMadeAfresh) {
  TZvTopicList& topics = *FSite->TopicList();
  ASSERT_GE(topics.Count(), 3);
  TZvTopic* viewed = topics[0];
  TZvTopic* shop = topics[1];
  TZvTopic* entry = topics[2];
  // The last edits move this entry under a parent and back to the top, so it has to start without
  // one.
  ASSERT_TRUE(entry->GetParentTopicUID().isEmpty());
  // The uid is kept as a copy because the topic is deleted by a later edit and the pointer is then
  // reused for a new topic.
  const QString shopUid = shop->GetTopicUID();
  // The random tokens that make the browser load the current copy of a file ("x.js?Ab3d",
  // "x.svg?p=Ab3dE") are drawn anew by each pass.
  const auto WithoutReloadTokens = [](QString page) {
    // The file extension, the question mark and an optional "p=" are kept, and the 4 or 5
    // characters up to the closing quote become X: x.svg?p=Ab3dE" turns into x.svg?p=X".
    static const QRegularExpression tokens(QStringLiteral("(\\.(?:js|css|svg)\\?(?:p=)?)[A-Za-z0-9]{4,5}\""));
    return page.replace(tokens, QStringLiteral("\\1X\""));
  };
  // Pages with the same random editing ids, so that two makings of one page compare.
  const auto page = [&](TZvTopic* topic) {
    SeedZvRandom(11);
    return DesignPage(topic);
  };
  TopicEditingActive = true;
  // Whether the entry's menu button shows: unchecked, no, yes.
  enum TEntry { kAny, kOut, kIn };
  // The edits are cumulative, and cart and login give the state expected after the step, not the
  // change it makes. The login button needs a topic with a cart: with accounts still on, switching
  // the cart off expects both to be gone.
  const struct {
    const char* name;
    std::function<void()> edit;
    bool cart, login;
    TEntry entryShown = kAny;
  } edits[] = {
      {"a paragraph's text changed",
       [&] {
         TXMLTag* item = shop->Item_GetAllItems().value(0);
         const TXMLTags paragraphs = item ? shop->Item_GetBrickVals(item, -1) : TXMLTags();
         // A failed ASSERT inside a lambda leaves the lambda alone, so the loop would still go on
         // to compare pages for this step.
         ASSERT_FALSE(paragraphs.isEmpty());
         paragraphs.first()->WriteString(
             "text", "<p>A much longer text than the paragraph had before, with <b>markup</b>.</p>");
         // The text was written directly into the paragraph's XML, so the topic is marked as
         // modified explicitly.
         shop->SetModified(true);
       },
       false, false},
      {"the cart on for a page",
       [&] {
         shop->SetUsePrice(true);
         shop->SetUseCart(true);
       },
       true, false},
      {"customer accounts on", [&] { FSite->SetUseAccounts(true); }, true, true},
      {"the page that sells moved first", [&] { topics.Exchange(0, 1); }, true, true},
      {"the cart off", [&] { shop->SetUseCart(false); }, false, false},
      {"undone", [&] { shop->SetUseCart(true); }, true, true},
      {"the page that sells deleted", [&] { FSite->RemoveTopic(shop); }, false, false},
      {"a new page that sells",
       [&] {
         // The lambdas capture shop by reference, so the later edits and the page loop work on the
         // new topic from here on.
         shop = FSite->AddTopic("page", "Shop", "Shop", false, false);
         ASSERT_NE(shop, nullptr);
         shop->SetUsePrice(true);
         shop->SetUseCart(true);
       },
       true, true},
      {"accounts off", [&] { FSite->SetUseAccounts(false); }, true, false},
      {"the entry renamed", [&] { entry->SetTopicName("Opening hours and holidays"); }, true, false, kIn},
      {"the entry's button hidden", [&] { entry->SetHideMenuButton(true); }, true, false, kOut},
      {"shown again", [&] { entry->SetHideMenuButton(false); }, true, false, kIn},
      {"the entry under a parent", [&] { entry->SetParentTopicUID(viewed->GetTopicUID()); }, true, false, kOut},
      {"back at the top", [&] { entry->SetParentTopicUID(QString()); }, true, false, kIn},
  };
  // The first making fills whatever is kept between design pages. Without it the first edit would
  // have nothing outdated to expose.
  page(viewed);
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    e.edit();
    for (TZvTopic* topic : {viewed, shop}) {
      // After the deletion shop still holds the old address. It is merely looked up in the list,
      // and the topic is skipped when it is not found.
      if (topics.GetTopicIndex(topic) < 0) continue;
      const QString after = page(topic);
      EXPECT_EQ(after.contains("id=\"button-cart\""), e.cart);
      EXPECT_EQ(after.contains("id=\"button-login\""), e.login);
      if (e.entryShown != kAny) {
        EXPECT_EQ(Menu(after).contains("Opening hours and holidays"), e.entryShown == kIn);
      }
      // The page after the edit has to be made before this call, which drops everything kept. In
      // the other order both pages would be fresh and the comparison would say nothing.
      FSite->SetModified(true);
      const QString afresh = page(topic);
      // Comparing inside EXPECT_TRUE keeps two whole pages out of the failure message, which names
      // the topic instead.
      EXPECT_TRUE(WithoutReloadTokens(after) == WithoutReloadTokens(afresh)) << topic->GetTopicName().toStdString();
    }
  }
  // The deleted page's address names no topic any more; the new one's does.
  EXPECT_EQ(FSite->GetTopicFromUID(shopUid), nullptr);
  EXPECT_EQ(FSite->GetTopicFromUID(shop->GetTopicUID()), shop);
  TopicEditingActive = false;
}

} // namespace test_uzvGeneratePage
