// Paragraph containers of the render fixture over every pass: golden pages, and the rules
// that matter most checked one by one.
#include "zvParagraphTestSupport.h"

#include <QtCore/QUrl>

#include "uzvParagraph.h"
#include "uzvServiceLinks.h"

namespace test_uzvParagraph {

using zvtest::ParagraphTest;

namespace {

// ZV_UPDATE_GOLDEN=1 rewrites the expected text from what the program produces now.
QString GoldenFile() {
  // cleanPath resolves the ".." in the text alone, so the path can also be formed before the
  // golden file exists.
  return QDir::cleanPath(zvtest::SitesFixturesDir() + QStringLiteral("../render/paragraphs.golden.txt"));
}

// The tests write settings straight into the fixture's XML, generate single paragraphs with
// GenerateBrick and compare the markup as exact text, so attribute order and even double spaces
// count. Generating also adds style rules and ready script to the site, which several tests read
// back through FGP_DocCss and FGP_DocReadyJs.
class ParagraphContainerTest : public ParagraphTest {
 protected:
  QString Brick(const QString& uid, bool price = false) { return GenerateBrick(*Topic("Parags01"), Para(uid), price); }
  // Every paragraph of the topic's items, each under a heading, then the collected texts.
  QString RenderTopic(const QString& topicUid, bool price) {
    // A heading such as "-- BvPar001" stands before each paragraph's markup. It becomes part of
    // the golden text and shows to which paragraph a differing line belongs.
    QString out;
    TZvTopic* topic = Topic(topicUid);
    for (TXMLTag* item : topic->Item_GetAllItems())
      for (TXMLTag* bv : topic->Item_GetBrickVals(item, -1))
        out += QStringLiteral("-- ") + bv->GetAttr(QStringLiteral("uid")) + QStringLiteral("\n") +
               GenerateBrick(*topic, bv, price) + QStringLiteral("\n");
    return out;
  }
};

} // namespace

TEST_F(ParagraphContainerTest, GoldenParagraphsOverEveryPass) {
  // The name is written into the golden text as the heading of its pass, so renaming a case
  // changes the expected file too.
  struct PassCase {
    const char* name;
    const char* mode;
    const char* lang;
    bool editing, theme, pdf;
  };
  // The golden text follows the order of these rows. PDF export is a publish pass with
  // PdfExportActive switched on in addition.
  const PassCase passes[] = {
      {"design, editing", "design", "en", true, false, false},
      {"design, not editing", "design", "en", false, false, false},
      {"design, theme editing", "design", "en", true, true, false},
      {"preview", "preview", "en", false, false, false},
      {"publish", "publish", "en", false, false, false},
      {"publish, German", "publish", "de", false, false, false},
      {"PDF export", "publish", "en", false, false, true},
  };
  QString actual;
  for (const PassCase& p : passes) {
    EditPass(p.mode, p.editing, p.theme, p.lang);
    PdfExportActive = p.pdf;
    actual += QStringLiteral("==== ") + p.name + QStringLiteral("\n");
    actual += RenderTopic("Parags01", false);
    // The shop topic is the one rendered with prices, which brings the product layout into the
    // golden text.
    actual += RenderTopic("Shop0002", true);
    actual += RenderTopic("Album001", false);
    // Read after the three topics, because generating their paragraphs is what fills the page
    // style and the ready script.
    actual += QStringLiteral("-- page style\n") + FSite->FGP_DocCss() + QStringLiteral("\n-- ready script\n") +
              FSite->FGP_DocReadyJs() + QStringLiteral("\n");
    // Switched off again so that the flag does not reach the next pass or a later test.
    PdfExportActive = false;
  }
  // Brick references depend on the run: name them by their paragraph.
  for (const char* uid : {"BvPar001", "BvPar002", "BvPar003", "BvPar004", "BvPar005", "BvPar006", "BvPar007", "BvPar008",
                          "BvPar009", "BvPar010", "BvPar011", "BvPar012", "BvPar013", "BvPar014", "BvPar015", "BvPar016",
                          "BvPar017", "BvPar018", "BvPar019", "BvPar020", "BvPar021", "BvPar022", "BvShp001", "BvShp002",
                          "BvAlb001", "BvAlb002", "BvAlb003", "BvAlb004"}) {
    // The uid is looked up in the three rendered topics in turn, and one found in none of them
    // stops the test. A paragraph added to these topics needs its uid in the list above, or its
    // reference stays in the golden text and differs from run to run.
    TXMLTag* bv = Para(uid);
    if (!bv) bv = Para("Shop0002", uid);
    if (!bv) bv = Para("Album001", uid);
    ASSERT_NE(bv, nullptr) << uid;
    // The closing quote is part of the searched text, so a reference cannot match the beginning of
    // a longer one. For BvPar001 the result is data-pbv="#BvPar001".
    actual.replace(QStringLiteral("data-pbv=\"") + BrickRef(*FSite, bv) + u'"',
                   QStringLiteral("data-pbv=\"#") + uid + u'"');
    // The same reference also occurs in brackets, as a call argument would; the brackets limit the
    // match as the quotes do above.
    actual.replace(QStringLiteral("(") + BrickRef(*FSite, bv) + u')', QStringLiteral("(#") + uid + u')');
    actual.replace(QStringLiteral("data-xmltagref=\"") + BrickRef(*FSite, bv) + u'"',
                   QStringLiteral("data-xmltagref=\"#") + uid + u'"');
  }
  // Program files by the folder of the run, also where the folder is written in the encoding of
  // the design buttons (a dot in a folder name as "%2E").
  actual.replace(QUrl::fromLocalFile(ProgramDataDir()).toString(), QStringLiteral("file://{program}/"));
  // The second spelling of the folder has backslashes as separators and is then encoded with
  // UrlEncodePath. Both spellings end up as the same placeholder.
  QString stored = ProgramDataDir();
  stored.replace(u'/', u'\\');
  actual.replace(QStringLiteral("file://") + UrlEncodePath(stored), QStringLiteral("file://{program}/"));
  // Writing happens after the replacements, so the stored text is free of references and folders
  // of this run. The test then returns without comparing, so a run in this mode proves nothing
  // about the markup.
  if (qEnvironmentVariable("ZV_UPDATE_GOLDEN") == QLatin1String("1")) {
    QDir().mkpath(QFileInfo(GoldenFile()).absolutePath());
    QFile f(GoldenFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(actual.toUtf8());
    return;
  }
  const QString expected = QString::fromUtf8(zvtest::ReadBytes(GoldenFile()));
  ASSERT_FALSE(expected.isEmpty()) << GoldenFile().toStdString();
  const QStringList a = actual.split(u'\n'), e = expected.split(u'\n');
  // Stops at the first differing line, since one inserted line would shift all that follow. The
  // shorter length bounds the loop, and lines left over on either side are caught by the size
  // check below.
  for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i) ASSERT_EQ(a[i], e[i]) << "line " << i + 1;
  EXPECT_EQ(a.size(), e.size());
}

TEST_F(ParagraphContainerTest, DisplayModesOutsideAndInsideDesign) {
  EditPass("publish", false);
  // Outside design this paragraph leaves no markup at all, whereas the hidden one below keeps its
  // container with display:none and an anchor of its name.
  EXPECT_EQ(Brick("BvPar004"), "");
  EXPECT_EQ(Brick("BvPar003"), "<div id=\"BvPar003\" class=\"zv-para \" style=\"display:none\"><a name=\"BvPar003\" "
                               "id=\"BvPar003\"></a><h2>Hidden</h2></div>");
  // The two comments enclose the whole container, so they stand outside its div.
  EXPECT_TRUE(Brick("BvPar005").startsWith("<!--googleoff: all--><div id=\"BvPar005\" class=\"zv-para \">"));
  EXPECT_TRUE(Brick("BvPar005").endsWith("</div><!--googleon: all-->"));
  EXPECT_TRUE(Brick("BvPar006").startsWith("<div id=\"BvPar006\" data-aos=\"fade-up\" class=\"zv-para \">"));
  // The German page reads the mode of its language.
  EditPass("publish", false, false, "de");
  // The same paragraph carries data-aos on the English page above, but not here.
  EXPECT_TRUE(Brick("BvPar006").startsWith("<div id=\"BvPar006\" class=\"zv-para \"><h2>Bewegt</h2>"));

  EditPass("design", true);
  for (const char* uid : {"BvPar003", "BvPar004"}) {
    // While editing, both paragraphs stay visible and are marked lve-not-generated instead, so
    // they can still be selected and changed.
    EXPECT_TRUE(Brick(uid).startsWith(QStringLiteral("<div id=\"") + uid +
                                      "\" class=\"zv-para lve-not-generated  lve-selectable lve-editable\""))
        << uid;
    EXPECT_FALSE(Brick(uid).contains(" style=\"display:none\"")) << uid;
  }
}

TEST_F(ParagraphContainerTest, PdfExportFollowsThePdfVisibility) {
  EditPass("publish", false);
  // The PDF turns the two cases of the publish pass round: BvPar003, there a container with
  // display:none, gives nothing, and BvPar004, there empty, is written out.
  PdfExportActive = true;
  // Hidden from the PDF by its display mode; shown although never published, by its own flag.
  EXPECT_EQ(Brick("BvPar003"), "");
  EXPECT_TRUE(Brick("BvPar004").startsWith("<div id=\"BvPar004\" class=\"zv-para \"><h2>Draft</h2>"));
  // No animation in the PDF.
  EXPECT_TRUE(Brick("BvPar006").startsWith("<div id=\"BvPar006\" class=\"zv-para \">"));
  // The checks above are EXPECT and do not leave the function, so this reset is reached even when
  // one of them fails.
  PdfExportActive = false;
}

TEST_F(ParagraphContainerTest, LinksBecomeInspectableOnlyWhileEditing) {
  EditPass("design", true);
  const QString html = Brick("BvPar001");
  // Links are numbered in the order of the text and the paragraph's uid is appended, as in
  // lnk1-BvPar001 and lnk2-BvPar001, which keeps ids apart between paragraphs. The handlers find
  // their link through this.id. The id stands at a different place in the two links, and the
  // comparison is sensitive to that.
  EXPECT_TRUE(html.contains(
      "<a data-linkurl=\"a.html\" onclick=\"javascript:return doOpenLink(this.id);\" "
      "ondblclick=\"javascript:return doEditLink(this.id);\" id=\"lnk1-BvPar001\" href=\"a.html\">one</a>"))
      << html.toStdString();
  EXPECT_TRUE(html.contains("<a id=\"lnk2-BvPar001\" data-linkurl=\"https://example.com/\" onclick=\"javascript:return "
                            "doOpenLink(this.id);\" ondblclick=\"javascript:return doEditLink(this.id);\" "
                            "href=\"https://example.com/\">two</a>"));
  EXPECT_TRUE(html.contains("<div class=\"lve-toolbar\">"));

  // A design page while the theme page is shown: no toolbar and no rewritten links, but the
  // paragraph stays selectable.
  EditPass("design", true, true);
  const QString theme = Brick("BvPar001");
  EXPECT_FALSE(theme.contains("lve-toolbar"));
  EXPECT_FALSE(theme.contains("data-linkurl"));
  // Selection rests on the data-pbv reference, so it has to survive although toolbar and link
  // attributes are gone.
  EXPECT_TRUE(theme.contains("lve-selectable lve-editable\" data-pbv=\"" + BrickRef(*FSite, Para("BvPar001")) + "\""));
  // The hint on links comes from the ready script, for all links of the page at once, and not from
  // the paragraph's markup.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("$(\"a\").attr( \"title\", \"Ctrl+Click to Follow the Link\" );"));
}

TEST_F(ParagraphContainerTest, AsideBoxWritesItsStyleAndBackgroundRulesOnce) {
  EditPass("publish", false);
  // The box has 2em margin and 1em padding on both sides, so 2 * (2 + 1) = 6em are taken from its
  // width: calc(50% - 6em). The two parts are also written separately, as data-margin "6em" and
  // data-width "50%".
  const QString aside = Brick("BvPar008");
  // The stored colour 0x0000FF is red.
  EXPECT_TRUE(aside.startsWith(
      "<div id=\"BvPar008_container\" class=\"\"><div class=\"zv-table-row\"><div class=\"zv-bkgimg-BvPar008 zv-btxt\">"
      "<div id=\"BvPar008\" data-aos=\"zoom-in\" class=\"zv-para zv-bkgparag zv-parallax\" style=\"margin:2em;"
      "padding:1em;width:calc(50% - 6em);float:right;background-color:rgba(255,0,0,.5);\" data-margin=\"6em\" "
      "data-width=\"50%\">"))
      << aside.toStdString();
  // Four divs close here: the paragraph, the background cell, the table row and the outer
  // container.
  EXPECT_TRUE(aside.endsWith("</div></div></div></div>"));
  // The site collects the rules of all paragraphs in one text. Generating the box a second time
  // must leave that text unchanged, or each repeat would add the same rules again.
  const QString css = FSite->FGP_DocCss();
  Brick("BvPar008");
  EXPECT_EQ(FSite->FGP_DocCss(), css);

  // A background style with neither picture nor colour loses its class.
  EXPECT_TRUE(Brick("BvPar010").startsWith("<div id=\"BvPar010\" class=\"zv-para \">"));
  // The effect is left out while the paragraph editor refreshes one paragraph.
  EditorFlags().ParagraphRefreshActive = true;
  // The same paragraph had data-aos="zoom-in" in the first check of this test, so its absence
  // comes from the refresh flag.
  EXPECT_FALSE(Brick("BvPar008").contains("data-aos"));
}

TEST_F(ParagraphContainerTest, LayoutsPlaceTitleTextAndObject) {
  EditPass("publish", false);
  // The fixture's titles and texts contain the number of their layout, so arg(3) yields the
  // content of the paragraph with layout 3.
  const QString t = "<h2>Layout %1</h2>", x = "<div class=\"ptext\"><p>Text %1</p></div>";
  auto obj = [](const QString& cls, const QString& style, const QString& uid) -> QString {
    return "<div class=\"pobj " + cls + "\" style=\"" + style + "\"><video src=\"" + uid +
           ".mp4\" style=\"max-width:100%;height:auto\"></video></div>";
  };
  // Used where the object stands on a line of its own, before or after the text. Floated and flex
  // objects get the same width without the automatic margins.
  const QString centred = "width:640px;max-width:100%;margin-left:auto;margin-right:auto;";
  // BvPar011 to BvPar016 hold layouts 0 to 5. Layouts 0, 2 and 4 put the object between title and
  // text, centred, floated right and floated left; 5 puts it after the text. Layouts 1 and 3 are
  // flex rows with title and text in one div, the object standing after it in 1 and before it in
  // 3. BvPar017 has no content and still gets its container.
  const struct {
    const char* uid;
    QString opening;
    QString content;
  } cases[] = {
      {"BvPar011", "<div id=\"BvPar011\" class=\"zv-para \">",
       t.arg(0) + obj("obj-before", centred, "BvPar011") + x.arg(0)},
      {"BvPar012", "<div id=\"BvPar012\" class=\"zv-para flexrow \">",
       "<div>" + t.arg(1) + x.arg(1) + "</div>" + obj("flexobj", "width:640px;max-width:100%;", "BvPar012")},
      {"BvPar013", "<div id=\"BvPar013\" class=\"zv-para \">",
       t.arg(2) + obj("float-r", "width:640px;max-width:100%;", "BvPar013") + x.arg(2)},
      {"BvPar014", "<div id=\"BvPar014\" class=\"zv-para flexrow flexrow-align-start \">",
       obj("flexobj", "width:640px;max-width:100%;", "BvPar014") + "<div>" + t.arg(3) + x.arg(3) + "</div>"},
      {"BvPar015", "<div id=\"BvPar015\" class=\"zv-para \">",
       t.arg(4) + obj("float-l", "width:640px;max-width:100%;", "BvPar015") + x.arg(4)},
      {"BvPar016", "<div id=\"BvPar016\" class=\"zv-para \">",
       t.arg(5) + x.arg(5) + obj("obj-after", centred, "BvPar016")},
      {"BvPar017", "<div id=\"BvPar017\" class=\"zv-para \">", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Brick(c.uid), c.opening + c.content + "</div>") << c.uid;
}

TEST_F(ParagraphContainerTest, ProductLayoutWithPurchaseBlock) {
  EditPass("publish", false);
  TZvTopic* shop = Topic("Shop0002");
  // With prices the product layout replaces the paragraph's own: the object takes the left column
  // with flex 2, and title, purchase block and text share the right one with flex 1. The purchase
  // block is an empty div that names its paragraph in data-for.
  const QString html = GenerateBrick(*shop, Para("Shop0002", "BvShp001"), true);
  EXPECT_EQ(html,
            "<div id=\"BvShp001\" class=\"zv-para flexrow flexrow-align-start \">"
            "<div class=\"pobj flexobj\" style=\"flex:2;width:640px;\"><video src=\"BvShp001.mp4\" "
            "style=\"width:800px;max-width:100%\"></video></div>"
            "<div style=\"flex: 1;display:flex; flex-direction:column; padding:16px;\">"
            "<h1 style=\"text-align:left; margin-bottom:0; padding-top:0\">Red mug</h1>"
            "<div class=\"cartform\" data-for=\"BvShp001\" data-flags=\"0001\"></div>"
            "<div class=\"ptext\"><p>A mug</p></div></div></div>");
  // Without prices asked for, the layout stays the paragraph's own.
  EXPECT_TRUE(GenerateBrick(*shop, Para("Shop0002", "BvShp001"), false)
                  .startsWith("<div id=\"BvShp001\" class=\"zv-para \"><h1"));
}

TEST_F(ParagraphContainerTest, ShareButtonsAndCustomSharePlaceholder) {
  // The text of BvPar001 contains the placeholder twice, and the second one stays as plain text.
  EditPass("publish", false);
  // Custom mode: the first placeholder of the text only.
  EXPECT_TRUE(Brick("BvPar001").contains(
      "two</a> <html><div class=\"zvsharebtnbar\" data-for=\"BvPar001\"></div></html> %ZV-SHARE%</p>"));
  // One button bar per paragraph in the per-paragraph mode.
  Topic("Parags01")->XMLData()->WriteString("general.share.mode", "allparas");
  // The text of this paragraph has no placeholder, so the bar comes from the topic's mode alone.
  // It is the last child inside the container.
  EXPECT_TRUE(Brick("BvPar011").endsWith("<div class=\"zvsharebtnbar\" data-for=\"BvPar011\"></div></div>"));
}

TEST_F(ParagraphContainerTest, GeneratingAParagraphTwiceGivesTheSameMarkup) {
  // The second result would differ if generating changed the stored paragraph or let a counter run
  // on. In design, for example, the links of BvPar001 have to start at lnk1 again.
  for (const char* mode : {"design", "preview", "publish"}) {
    EditPass(mode, true);
    for (const char* uid : {"BvPar001", "BvPar007", "BvPar008", "BvPar009", "BvPar018"})
      EXPECT_EQ(Brick(uid), Brick(uid)) << mode << " " << uid;
  }
}

TEST_F(ParagraphContainerTest, FullHeightParagraphs) {
  TZvTopic* topic = Topic("Parags01");
  // The tag is changed step by step through this test, so each check builds on the settings
  // written before it.
  TXMLTag* first = Para("BvPar001");
  first->WriteString("design.cssparastyle", "zv-parallax");
  first->WriteBool("design.fullheight", true);
  first->WriteString("design.bkg.color", "#102030");
  EditPass("publish", false);
  EXPECT_TRUE(Brick("BvPar001").startsWith("<div id=\"BvPar001\" class=\"zv-para zv-parallax zv-flex zv-fullvh "
                                           "zv-bkgimg-BvPar001 zv-btxt\" style=\"display:flex\">"));
  // The page still has its frame and navigation here, so the way down is not offered yet.
  EXPECT_FALSE(Brick("BvPar001").contains("toBottom"));
  // A first paragraph across the page of a page without frame nor navigation shows the way down.
  topic->XMLData()->WriteBool("general.noframe", true);
  // Both settings are in place from here on. The button then leads to the next paragraph,
  // BvPar002.
  topic->XMLData()->WriteBool("general.nonav", true);
  EXPECT_TRUE(Brick("BvPar001").contains("%ZV-SHARE%</p></div><div class=\"toBottom\" onclick=\"javascript:var idbmk='#BvPar002';"))
      << Brick("BvPar001").toStdString();
  // With a width of its own the paragraph no longer spans the page, and the button goes although
  // the page settings are unchanged.
  first->WriteString("design.width", "8");
  EXPECT_FALSE(Brick("BvPar001").contains("toBottom"));
  // Content kept at the top: neither flex class nor flex display.
  first->WriteBool("design.toptext", true);
  EXPECT_TRUE(Brick("BvPar001").startsWith("<div id=\"BvPar001\" class=\"zv-para zv-parallax zv-fullvh zv-bkgimg-BvPar001 "
                                           "zv-btxt\"><a name=\"plain\""));
  // A full-height aside box takes the window's height, less its spacing; a hidden one stays
  // hidden, its box style kept.
  first->WriteBool("design.toptext", false);
  // At full width the box is positioned with position:relative instead of a float. Its height
  // follows the same sum as its width: 2em margin and 1em padding on both sides make 6em, hence
  // calc(100vh - 6em). The hidden mode puts display:none where display:flex stood, and the zv-flex
  // class remains.
  first->WriteString("design.bkg.aside.position", "left");
  first->WriteString("design.bkg.aside.width", "100%");
  first->WriteString("generatedmode", "hidden");
  const QString aside = Brick("BvPar001");
  EXPECT_TRUE(aside.contains("<div id=\"BvPar001\" class=\"zv-para zv-parallax zv-flex zv-fullvh\" style=\"display:none;"
                             "margin:2em;padding:1em;width:calc(100% - 6em);position:relative;height:calc(100vh - 6em);"
                             "background-color:rgba(255,255,255,.7);\">"))
      << aside.toStdString();
  // The 50% box in the aside test does carry this attribute; at 100% it is left out.
  EXPECT_FALSE(aside.contains("data-margin"));
  // Centred toolbars on pages with a fixed local menu.
  EditPass("design", true);
  topic->XMLData()->WriteBool("general.localmenu.fixed", true);
  // The class needs a full-height paragraph as well as the fixed menu: BvPar002 on the same page
  // does not get it.
  EXPECT_TRUE(Brick("BvPar001").contains(" zv-fullvh zv-tbcenter lve-selectable"));
  EXPECT_FALSE(Brick("BvPar002").contains("zv-tbcenter"));
}

TEST_F(ParagraphContainerTest, BlogCommentBar) {
  TZvTopic* topic = Topic("Parags01");
  topic->XMLData()->WriteBool("iserv.blog.enabled", true);
  topic->XMLData()->WriteString("iserv.blog.mode", "allparas");
  Para("BvPar002")->WriteBool("iserv.blog.closed", true);
  EditPass("publish", false);
  // The bar is generated with a waiting picture in it. Its id, "blg_" and the paragraph's uid,
  // ties it to the getCommentLink call in the ready script.
  EXPECT_TRUE(Brick("BvPar011").endsWith("<div class=\"zv-blogbar\" id=\"blg_BvPar011\"><img style=\"width:2rem\" "
                                         "src=\"_scripts/img/wait.svg\" alt=\"\"></div></div>"));
  // Generated for its script alone; the markup is not looked at.
  Brick("BvPar002");
  // One call per generated paragraph, in the order of generation. The second argument is the
  // closed setting: false for BvPar011, true for BvPar002, where it was written above.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "getCommentLink('BvPar011',false);getCommentLink('BvPar002',true);");
}

} // namespace test_uzvParagraph
