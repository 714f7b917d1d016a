// The editing vocabulary of design pages: toolbars by kind, editing attributes, element
// numbers, and the icons they show.
#include "zvRenderTestSupport.h"

#include <QtCore/QElapsedTimer>

#include "sDVGettext.h"
#include "uzvDesignMarkup.h"
#include "uzvSVGIcons.h"
#include "zvCpuClock.h"

namespace test_uzvDesignMarkup {

using zvtest::RenderTest;

namespace {

// Builds toolbars, editing attributes and element numbers for paragraphs of the fixture site and
// compares them with exact pieces of markup. Most tests pick a paragraph with Paragraph and take
// its number from BrickRef; toolbar handlers and editing attributes carry that number, and
// ResolveBrickRef leads from it back to the element. Pass sets the mode the markup depends on. The
// icon cache is shared by the tests, so SetUp empties it after writing the icon files and TearDown
// empties it again before the base fixture goes.
class DesignMarkupTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A small icon collection: every icon the toolbars name, with double quotes.
    const QString dir = ProgramDataDir() + "icons/mdi/";
    QDir().mkpath(dir);
    for (const char* name : {"plus", "robot-outline", "content-copy", "alpha-h-box-outline", "pencil-outline",
                             "arrow-left-bold", "arrow-right-bold", "trash-can-outline", "dots-horizontal",
                             "store-edit-outline", "file-document-plus-outline", "sort-ascending"}) {
      QFile f(dir + name + ".svg");
      // A fatal failure here leaves SetUp at once, and the test framework then skips the test
      // body, so no toolbar is judged against an incomplete icon folder.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // The id repeats the file name, so the markup of a button shows which icon it received:
      // plus.svg must turn up in a toolbar with id='plus'.
      f.write(QStringLiteral("<svg id=\"%1\"/>\n").arg(name).toUtf8());
    }
    // Emptied after the files are written, so that neither an icon nor a failed lookup remembered
    // from before can hide them.
    ClearSVGIconCache();
  }
  void TearDown() override {
    ClearSVGIconCache();
    RenderTest::TearDown();
  }
  // The first paragraph of the topic's first enabled item. The topic needs at least one enabled
  // item, because first() on an empty list is not allowed.
  TXMLTag* Paragraph(const QString& topic) {
    return Topic(topic)->Item_GetFirstBrickVal(Topic(topic)->Item_GetEnabledItems().first());
  }
};

} // namespace

TEST_F(DesignMarkupTest, ToolbarsByKind) {
  Pass("design");
  TXMLTag* para = Paragraph("About001");
  const QString n = BrickRef(*FSite, para);
  struct Case {
    const char* kind;
    int buttons;
    int plusForms;
  };
  // Kinds are matched by their whole name: general has one button and menu two, while general-x
  // and menu2 have none. The last number counts the buttons written with a plus sign between href
  // and onclick, such as the delete button checked below; para has four of them among its nine.
  const Case cases[] = {
      {"para", 9, 4},           {"para-item-1st", 8, 4}, {"para-album-pic", 3, 0},
      {"multipagenavbar-top", 4, 0}, {"shopcart-footer", 1, 0}, {"menu", 2, 0},
      {"general", 1, 0},        {"lefttitle", 1, 0},     {"topic-idx", 1, 0},
      {"general-x", 0, 0},      {"menu2", 0, 0},         {"unknown", 0, 0},
      {"localmenu", 1, 0},      {"tobotbtn", 1, 0},
  };
  for (const Case& c : cases) {
    const QString bar = GetDesignToolbar(*FSite, c.kind, "p1", para);
    // The wrapper is expected for kinds without buttons too, so an unknown kind gives an empty
    // toolbar and not an empty text.
    EXPECT_TRUE(bar.startsWith("<div class=\"lve-toolbar\">")) << c.kind;
    EXPECT_TRUE(bar.endsWith("</div>")) << c.kind;
    EXPECT_EQ(bar.count("class=\"lve-toolbar-btn\""), c.buttons) << c.kind;
    EXPECT_EQ(bar.count("\" href=\"#\" + onclick=\""), c.plusForms) << c.kind;
    // Icons sit inside double-quoted attributes: single quotes only.
    EXPECT_FALSE(bar.contains("<svg id=\"")) << c.kind;
  }
  // The paragraph toolbar is checked in pieces. The brick's number n must arrive in the add, AI
  // and delete messages.
  const QString bar = GetDesignToolbar(*FSite, "para", "p1", para);
  EXPECT_TRUE(bar.contains("title=\"Add a paragraph\" href=\"#\" onclick=\"appmsg('brick_add(" + n + ")');return false;\">"
                           "<svg id='plus'/></a>"));
  EXPECT_TRUE(bar.contains("onclick=\"appmsg('brick_ai(" + n + ")');return false;\"><svg id='robot-outline'/>"));
  EXPECT_TRUE(bar.contains("\" href=\"#\" + onclick=\"appmsg('brick_del(" + n + ")'); return false;\">"));
  // The second argument of GetDesignToolbar serves twice: as the element id in the selector #p1,
  // where the title to edit is looked up, and as the topic in the popup menu message below.
  EXPECT_TRUE(bar.contains("doCKEdit($('#p1').find('h2')[0]);return false;"));
  EXPECT_TRUE(bar.contains("s=','+s+',0';appmsg('popupmenu=topic:p1'+s);return false;\" href=\"#\">"));

  // This kind takes no brick and has its own wrapper with single-quoted attributes, so the quotes
  // inside its handler must be entities. That is why it is compared as a whole and is missing from
  // the table above.
  const QString top = GetDesignToolbar(*FSite, "totopbtn", "x", nullptr);
  EXPECT_EQ(top,
            "<div class='lve-toolbar' onclick='var e=arguments[0]||window.event;e.stopPropagation();"
            "appmsg(&quot;totop_button=0&quot;);' style='z-index:9000;position:absolute;top:0;left:0'>"
            "<span class='lve-toolbar-btn'><svg id='pencil-outline'/></span></div>");
}

TEST_F(DesignMarkupTest, SidebarPanelsGetPanelTitlesAndTheTitleButton) {
  Pass("design");
  TXMLTag* para = Paragraph("About001");
  Topic("About001")->BrickVal_SetPos(para, 2);
  // The rest is meaningless unless the paragraph really stands at position 2, so a failure ends
  // the test here.
  ASSERT_EQ(Topic("About001")->BrickVal_GetPos(para), 2);
  const QString bar = GetDesignToolbar(*FSite, "para-item-1st", "p1", para);
  // The same kind has eight buttons in the table of ToolbarsByKind; at position 2 there is one
  // more, and the titles speak of a panel.
  EXPECT_EQ(bar.count("class=\"lve-toolbar-btn\""), 9);
  EXPECT_TRUE(bar.contains("title=\"Add a sidebar panel\""));
  EXPECT_TRUE(bar.contains("title=\"Delete this panel\""));
}

// The toolbar titles speak the interface language, escaped for their attribute.
TEST_F(DesignMarkupTest, ToolbarTitlesInEveryInterfaceLanguage) {
  Pass("design");
  TXMLTag* para = Paragraph("About001");
  struct Case {
    const char* lang;
    const char* title;
    const char* menu;
  } cases[] = {
      {"en", "title=\"Edit title\"", "title=\"Edit menu\""},
      {"es", "title=\"Editar el título\"", "title=\"Editar el menú\""},
      {"fr", "title=\"Modifier le titre\"", "title=\"Modifier le menu\""},
      {"pt", "title=\"Editar o título\"", "title=\"Editar o menu\""},
      {"it", "title=\"Modifica il titolo\"", "title=\"Modifica il menu\""},
      {"de", "title=\"Titel bearbeiten\"", "title=\"Menü bearbeiten\""},
  };
  // The text domain and the interface language are process-wide. Both are set back at the end of
  // the test, or later tests would get translated titles.
  BindZvTextDomain(zvtest::DataDir() + "/locale");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    UseUILanguage(c.lang);
    EXPECT_TRUE(GetDesignToolbar(*FSite, "para", "p1", para).contains(QString::fromUtf8(c.title)));
    // The menu toolbar needs no brick, so null is a valid argument for this kind.
    EXPECT_TRUE(GetDesignToolbar(*FSite, "menu", "m", nullptr).contains(QString::fromUtf8(c.menu)));
  }
  // A translation with an apostrophe stays inside its attribute.
  UseUILanguage("it");
  const QString bar = GetDesignToolbar(*FSite, "para-album-pic", "p1", para);
  EXPECT_TRUE(bar.contains("title=\"Elimina l&apos;immagine attuale\"")) << bar.toStdString();
  // The checks above are non-fatal, so these two calls are reached even when a title did not
  // match.
  UseUILanguage(QString());
  BindZvTextDomain(LocaleDir());
}

TEST_F(DesignMarkupTest, EditingAttributesFollowThePassAndTheFlags) {
  TXMLTag* para = Paragraph("About001");
  const QString n = BrickRef(*FSite, para);
  struct Case {
    const char* mode;
    bool content;
    bool ck;
    const char* attrs; // %1 is the element's number
  };
  // The attributes need both the design pass and TopicEditingActive; a preview pass gives none
  // although both flags are on. CKEditMode does not remove them but turns contenteditable to
  // false.
  const Case cases[] = {
      {"preview", true, true, ""},
      {"design", false, true, ""},
      {"design", true, true, " contenteditable=\"false\" data-xmltagref=\"%1\" data-xmltagname=\"title\""},
      {"design", true, false, " contenteditable=\"true\" data-xmltagref=\"%1\" data-xmltagname=\"title\""},
  };
  for (const Case& c : cases) {
    Pass(c.mode);
    TopicEditingActive = c.content;
    EditorFlags().CKEditMode = c.ck;
    const QString attrs = QString::fromUtf8(c.attrs).replace("%1", n);
    EXPECT_EQ(MakeCEAttr(*FSite, para, "title"), attrs) << c.mode << c.content << c.ck;
    // The longer form puts the attributes between the opening piece and the text. Without
    // attributes it drops the cell altogether: the result is plain Hi, not an empty cell tag
    // around it.
    EXPECT_EQ(MakeCEAttr(*FSite, para, "title", "Hi", "<td", "</td>"), attrs.isEmpty() ? QString("Hi") : QString("<td" + attrs + ">Hi</td>"));
  }
}

TEST_F(DesignMarkupTest, ElementNumbersAnswerOnlyForLiveElementsOfTheDocument) {
  TXMLTag* para = Paragraph("About001");
  const QString n = BrickRef(*FSite, para);
  // Asking again must return the same number, as one element may be named in several places of a
  // page.
  EXPECT_EQ(BrickRef(*FSite, para), n);
  EXPECT_EQ(ResolveBrickRef(*FSite, n), para);
  // Text without a number, zero, a negative number, one too big for 64 bits and one that was not
  // handed out must all give null.
  for (const char* bad : {"", "abc", "0", "-1", "99999999999999999999", "12345"})
    EXPECT_EQ(ResolveBrickRef(*FSite, bad), nullptr) << bad;

  // A removed element answers none, also once new elements have taken its memory; they get
  // numbers of their own.
  TXMLTag* extra = Topic("About001")->XMLData()->AddChild("extra");
  const QString e = BrickRef(*FSite, extra);
  Topic("About001")->XMLData()->DeleteTag("extra");
  EXPECT_EQ(ResolveBrickRef(*FSite, e), nullptr);
  // Odd rounds free the new element, so a later one can land on the address of the deleted one;
  // even rounds keep theirs, so numbers in use pile up. In both cases the old number e must
  // neither return nor resolve.
  for (int i = 0; i < 200; ++i) {
    TXMLTag* fresh = Topic("About001")->XMLData()->AddChild("extra");
    EXPECT_NE(BrickRef(*FSite, fresh), e);
    EXPECT_EQ(ResolveBrickRef(*FSite, e), nullptr);
    if (i % 2) delete fresh;
  }
  // An element moved to another place of the document still answers; one moved into another
  // document, or taken out with its subtree, answers none.
  TXMLTag* moved = Topic("About001")->XMLData()->AddChild("moved");
  const QString m = BrickRef(*FSite, moved);
  TXMLTag* inner = moved->AddChild("inner");
  const QString in = BrickRef(*FSite, inner);
  moved->SetParent(Topic("About002")->XMLData());
  // The number belongs to the element and not to its place: it survives the move to another topic,
  // and the child's number goes along with it.
  EXPECT_EQ(ResolveBrickRef(*FSite, m), moved);
  EXPECT_EQ(ResolveBrickRef(*FSite, in), inner);
  TXMLParser elsewhere;
  TXMLTag* holder = elsewhere.AddChild("holder");
  moved->SetParent(holder);
  // Outside the site's document the numbers only rest. Moving the element back below makes the
  // child's number answer again, whereas the deletion after that ends both.
  EXPECT_EQ(ResolveBrickRef(*FSite, m), nullptr);
  EXPECT_EQ(ResolveBrickRef(*FSite, in), nullptr);
  moved->SetParent(Topic("About002")->XMLData());
  EXPECT_EQ(ResolveBrickRef(*FSite, in), inner);
  Topic("About002")->XMLData()->DeleteTag("moved");
  EXPECT_EQ(ResolveBrickRef(*FSite, m), nullptr);
  EXPECT_EQ(ResolveBrickRef(*FSite, in), nullptr);

  // A deleted topic takes its paragraphs' numbers with it.
  TXMLTag* contactPara = Paragraph("About002");
  const QString c = BrickRef(*FSite, contactPara);
  const QString t = BrickRef(*FSite, Topic("About002")->XMLData());
  ASSERT_EQ(ResolveBrickRef(*FSite, c), contactPara);
  // Delete takes the index in the topic list. Afterwards the topic's own root element is as
  // unknown as its paragraph, while the paragraph of About001 keeps its number.
  FSite->TopicList()->Delete(FSite->TopicList()->GetTopicIndex(Topic("About002")));
  EXPECT_EQ(ResolveBrickRef(*FSite, c), nullptr);
  EXPECT_EQ(ResolveBrickRef(*FSite, t), nullptr);
  EXPECT_EQ(ResolveBrickRef(*FSite, n), para);

  // The same site opened anew knows none of the earlier numbers.
  const QString file = FSite->SiteFileName();
  // The old site is released before the file is opened again. The path was copied beforehand
  // because it comes from the object destroyed here.
  FSite.reset();
  FSite = std::make_unique<TZvSite>(file, true);
  // Numbers live with the site object and are not stored in the file, so a number kept from an
  // earlier session finds nothing.
  EXPECT_EQ(ResolveBrickRef(*FSite, n), nullptr);
}

TEST_F(DesignMarkupTest, AnElementsNumberResolvesWithoutAWalkOfTheDocument) {
  // A document of 200,000 elements more: a walk of it per number would take seconds for the
  // 2,000 numbers below; the parents of an element lead up to the document in a few steps.
  TXMLTag* bulk = FSite->XMLData()->FindTag("site.bulk", true);
  for (int i = 0; i < 200000; ++i) bulk->AddChild("e");
  TXMLTag* para = Paragraph("About001");
  const QString n = BrickRef(*FSite, para);
  // The last of the 200,000 children is the worst case for a search that starts at the front.
  const QString last = BrickRef(*FSite, bulk->Children().last());
  zvtest::TCpuClock t;
  for (int i = 0; i < 1000; ++i) {
    // Fatal checks, so that a broken lookup stops at the first round and does not report a
    // thousand failures.
    ASSERT_EQ(ResolveBrickRef(*FSite, n), para);
    ASSERT_EQ(ResolveBrickRef(*FSite, last), bulk->Children().last());
  }
  EXPECT_LT(t.elapsed(), 1000);
  // Deleting the whole bulk withdraws its numbers on the way.
  FSite->XMLData()->DeleteTag("site.bulk");
  EXPECT_EQ(ResolveBrickRef(*FSite, last), nullptr);
  EXPECT_EQ(ResolveBrickRef(*FSite, n), para);
}

TEST_F(DesignMarkupTest, IconsFromTheStagedCollection) {
  TZvFolders f = ZvFolders();
  f.ProgramDataDir = qEnvironmentVariable("ZV_DATA_DIR") + "/";
  SetZvFolders(f);
  // SetUp's folder has a pencil-outline as well. Without this call a cached copy of it could
  // answer for the collection just selected.
  ClearSVGIconCache();
  const QString pencil = GetSVGIconAsText("pencil-outline", true);
  EXPECT_TRUE(pencil.startsWith("<svg")) << pencil.toStdString();
  EXPECT_FALSE(pencil.contains('"'));
  // The second argument asks for single quotes, as needed inside a double-quoted attribute; with
  // false the file's double quotes stay.
  EXPECT_TRUE(GetSVGIconAsText("pencil-outline", false).contains('"'));
  EXPECT_TRUE(GetSVGIconAsText("ai-agent-line", true).startsWith("<svg"));
  // An unknown name gives an empty text, and so does a name with folder steps in it; neither is an
  // error for the caller.
  EXPECT_EQ(GetSVGIconAsText("no-such-icon", true), "");
  EXPECT_EQ(GetSVGIconAsText("../../etc/passwd", true), "");
}

} // namespace test_uzvDesignMarkup
