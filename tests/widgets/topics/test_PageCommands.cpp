// The commands of design pages in the topics frame: every row has an effect, rows run in table order,
// the paragraph sub-commands, in-place edits stored and cleaned, the item order page and its
// answer, booking settings, addresses opened only after a question, and the end of a load.
#include <map>
#include <optional>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "fzvDialogClausiaDocs.h"
#include "fzvDialogEditCard.h"
#include "fzvDialogEditPlanPriceValue.h"
#include "fzvDialogEditTable.h"
#include "fzvDialogEditTimeline.h"
#include "fzvDialogInput.h"
#include "fzvThemeExpertPage.h"
#include "sDVIniFile.h"
#include "uzvPageCommandDispatcher.h"
#include "uzvTheme.h"
#include "uzvThemeElementTreeView.h"
#include "uzvThemeElementTreeWidget.h"
#include "uzvThumbnails.h"
#include "zvThemeTestSupport.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "zvModalDriver.h"
#include "zvPageCommandsFixture.h"
#include "fzvBrickDesignPage.h"
#include "fzvPictureObjectEditor.h"
#include "fzvBrickValueLists.h"
#include "uzvTopicsPageCommands.h"
#include "uzvTopicsPreviewMenus.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_PageCommands {

using zvtest::PageCommandsTest;

namespace {

class PageCommands : public PageCommandsTest {
 protected:
  void TearDown() override {
    PageCommandsTest::TearDown();
    SetSiteThemeFactory({});
  }
};

// Every row of the command table, with commands as the pages send them: each reaches work
// the user can see (a dialog asked for, a value stored, a script run in the page, a page or
// menu shown). A row without a case here fails the test.
TEST_F(PageCommands, EveryRowHasAnEffect) {
  RegisterSiteTheme();
  TZvMainFrameTopics& f = Frame(Host());
  f.PageCommands().OnPostStep() = [&f](void (TZvTopicsPageCommands::*step)()) {
    (f.PageCommands().*step)();
  };
  zvtest::PanelHost(*f.FrameBrick()).Frame = [this](int id, int tag) {
    FRec << QStringLiteral("GotoFrame(%1,%2)").arg(id).arg(tag);
  };
  f.Seams().SaveFileName = [this](const QString& caption, const QString&, const QString&) {
    FRec << "save:" + caption;
    return QString();
  };
  f.PageCommands().EditAbbrDialog() = [this](const QString& data, QString&) {
    FRec << "Abbr:" + data;
    return false;
  };
  EditorDialogs().EditLink = [this](QWidget*, TZvTopic*, const QString& data, QString& html) {
    FRec << "Link:" + data;
    html = "<a href='TOPIC_UID_art'>x</a>";
    return true;
  };
  EditorDialogs().BrowseIcon = [this](QWidget*, const QString& data, TZvIconChoice&) {
    FRec << "Icon:" + data;
    return false;
  };
  EditorDialogs().SiteField = [this](QWidget*, const QString& field) {
    FRec << "Field:" + field;
    return QString();
  };
  // The value dialogs of the objects show the entry asked for; cancelled.
  // The object editors' dialogs: the event, card, input and plan dialogs show the entry asked
  // for, the table dialog its name; cancelled.
  struct TEventDialogs : IZvObjectDialogs {
    QStringList& Rec;
    explicit TEventDialogs(QStringList& rec) : Rec(rec) {}
    bool Run(QDialog& dialog) override {
      if (auto* d = dynamic_cast<TZvDialogEditTimeline*>(&dialog)) Rec << "timeline:" + d->Result().Title;
      if (auto* d = dynamic_cast<TZvDialogEditCard*>(&dialog)) Rec << "card:" + d->Result().Name;
      if (auto* d = dynamic_cast<TZvDialogInput*>(&dialog)) Rec << "input:" + d->Result().Label;
      if (dynamic_cast<TZvDialogEditTable*>(&dialog)) Rec << "dialog:" + dialog.objectName();
      if (auto* d = dynamic_cast<TZvDialogEditPlanPriceValue*>(&dialog)) Rec << "plan:" + d->Result().Label;
      return false;
    }
  } eventDialogs(FRec);
  f.FrameBrick()->SetObjectDialogs(&eventDialogs);
  QStringList traces;
  zvtest::TraceCapture capture(traces);
  f.RefreshThemeTree();
  ASSERT_GT(zvtest::Ctl<QTreeWidget>(*f.ThemeExpert(), "tvElements")->topLevelItemCount(), 0);

  Current("home");
  TZvTopic* home = Topic("home");
  TXMLTag* brick = FirstBrick("home");
  const QString ref = Ref(brick);
  TXMLTag* item = home->Item_GetAllItems().first();
  // Paragraphs with the objects whose entries the page's edit buttons open.
  using K = TZvParaObject;
  std::map<K, QString> objectRefs;
  for (K kind : {K::PercentBars, K::KeyFigureBars, K::PlanPrice, K::VCard, K::Timeline, K::Ratings}) {
    TXMLTag* bv = home->BrickVal_Add(item, 0);
    f.SelectBrick(bv);
    f.FrameBrick()->SetParagObject(kind, nullptr);
    objectRefs[kind] = Ref(bv);
  }
  f.SelectBrick(brick);
  // A paragraph with pictures, showing another picture than the page asks for.
  TXMLTag* picture = home->BrickVal_Add(item, 0);
  picture->FindTag("picture", true)->SetAttr("used", "yes");
  for (const char* uid : {"m1", "m2", "m3"})
    picture->FindTag("picture.piclist", true)->AddChild("pic")->WriteString("muid", uid);
  TXMLTag* shopItem = Topic("shop")->Item_GetAllItems().first();
  QDir().mkpath(ScriptsDir() + "_design/htmlui");
  QFile::copy(zvtest::DataDir() + "/templates/scripts/_design/htmlui/organize-items.html",
              ScriptsDir() + "_design/htmlui/organize-items.html");
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("pasted");
  const QChar vt(11);

  struct Case {
    const char* topic;
    QString command;
    QStringList rec;                   // what reached the dialogs, menus, pages and frames ("*" ends
                                       // an entry of which only the start is known)
    std::function<bool()> seen = {};   // what else the user sees, when the rec does not say it
    bool themePage = false;            // the frame shows the quick theme page
    QString input = {};                // the answer to the question the command asks
    std::function<void()> before = {}; // what the user did before
  };
  // clang-format off
  const Case cases[] = {
      // The page editor's requests.
      {"home", "ckeditorcmd:followlink=TOPIC_UID_art", {"load"}},
      {"home", "ckeditorcmd:dlglink=<ZVLK-TEXT>word</ZVLK-TEXT>", {"Link:<ZVLK-TEXT>word</ZVLK-TEXT>"},
       [&] { return FScripts.join(';').contains("TOPIC_UID_art"); }},
      {"home", "ckeditorcmd:aligntitle=parag,right," + brick->GetAttr("uid") + "-title", {},
       [&] { return brick->ReadString("titlealign") == "right"; }},
      {"home", "ckeditorcmd:dlgabbr=<ZVLK-ABBR>CSS</ZVLK-ABBR>", {"Abbr:<ZVLK-ABBR>CSS</ZVLK-ABBR>"}},
      {"home", "ckeditorcmd:inserticon=<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>", {"Icon:<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>"}},
      {"home", "ckeditorcmd:pastetext=", {}, [&] { return FScripts.join(';').contains("processClipboardText(\"pasted\")"); }},
      {"home", "ckeditorcmd:dblclicktext=Phone", {"Field:Phone"}},
      // The page's commands.
      {"home", "select_brick:" + objectRefs[K::VCard], {}, [&] { return f.FrameBrick()->Binding().BrickVal() == ResolveBrickRef(*FSite, objectRefs[K::VCard]); }},
      {"home", "select_thmnode:3", {}, [&] {
         QTreeWidgetItem* cur = zvtest::Ctl<QTreeWidget>(*f.ThemeExpert(), "tvElements")->currentItem();
         return f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert && cur && cur->data(0, ThemeNodeIdRole).toInt() == 3;
       }, true},
      {"home", "edit_tab_title:" + ref + ",tab1", {}, [&] { return FSite->ReadLocString(brick, "tab.title", "") == "Tab"; },
       false, "Tab"},
      {"home", "focus_brick:" + ref, {}, [&] { return FScripts.join(';').contains("lve-selected"); }},
      // Editing starts: nothing to do until the text arrives.
      {"home", "contenteditable_create=", {}, [&] { return FScripts.isEmpty() && FRec.isEmpty(); }},
      {"home", "contenteditable_change(" + ref + ",text):<p data-cke-saved=\"1\">Typed</p>", {},
       [&] { return FSite->ReadLocString(brick, "text", "") == "<p data-cke-saved=\"1\">Typed</p>"; }},
      {"home", "contenteditable_destroy=" + ref + ",text,t1", {}, [&] { return FSite->ReadLocString(brick, "text", "") == "<p>Typed</p>"; }},
      {"home", "new_topic", {}, [&] { return f.ShownPage() == TZvTopicsPage::NewTopic; }},
      {"home", "open_url=https://example.com/", {"open:https://example.com/"}},
      {"home", "edit_meta_author:", {"dialog:ZvDialogMetaProps"}},
      {"pics", "items_add:1.10,20", {"menu:popAddPics"}},
      {"shop", "items_add", {"dialog:TZvDialogAddProduct"}},
      {"home", "brick_mpv_changedpic:2", {}, [&] { return qobject_cast<TZvPictureObjectEditor*>(f.FrameBrick()->Editor(TZvParaObject::Picture))->ShownPicture() == 2; }, false, {},
       [&] { f.SelectBrick(picture); }},
      {"shop", "print_pdf:" + Ref(shopItem), {"save:Save as PDF"}},
      {"home", "new_para", {"WMAddPara(0)"}},
      {"home", "new_panel", {"WMAddPara(1)"}},
      {"home", "edit_table:" + ref, {"dialog:TZvDialogEditTable"}},
      {"home", "edit_RelProd", {"GotoFrame(30,13)"}},
      {"home", "edit_pct:" + objectRefs[K::PercentBars] + ",0", {"input:?*"}},
      {"home", "edit_kfg:" + objectRefs[K::KeyFigureBars] + ",0", {"input:?*"}},
      {"home", "edit_vcard:" + objectRefs[K::VCard] + ",0", {"card:?*"}},
      {"home", "edit_rating:" + objectRefs[K::Ratings] + ",0", {"card:?*"}},
      {"home", "edit_timeline:" + objectRefs[K::Timeline] + ",0", {"timeline:?*"}},
      {"home", "edit_pbx:" + objectRefs[K::PlanPrice] + ",0", {"plan:?*"}},
      {"home", "brick_ai(" + ref + ")", {"AI:<p>Typed</p>"}},
      {"home", "brick_add(" + ref + ")", {"WMAddPara(0)"}},
      {"home", "items_sort_start", {"load"}},
      {"pics", "items_sort_save(" + Ref(Topic("pics")->XMLData()) + "):" + Ref(Topic("pics")->Item_GetAllItems().first()), {"load"}},
      {"home", "items_sort_cancel", {"load"}},
      {"home", "edit_calevents", {"Content:calevents"}},
      {"shop", "items_gridview", {"GotoFrame(30,3)"}},
      {"shop", "items_import", {"Shop:importcatalog:close"}},
      {"shop", "items_export", {"Shop:exportcatalog"}},
      {"home", "bkvideo:showinfo", {}, [&] { return traces.join('\n').contains("Zarvo design mode"); }},
      {"home", "booking_config:Book" + QString(vt), {}, [&] { return home->GetBookingText() == "Book"; }},
      {"home", "edit_menu:0", {"Content:sitemenu", "GotoFrame(40,0)"}},
      {"home", "clausia:0", {"dialog:TZvDialogClausiaDocs"}},
      {"art", "multipage_dialog=0", {"Content:sitemenu(news)"}},
      {"art", "multipage_delete=0", {"dialog:ZvDialogDeleteTopicGroup"}},
      {"news", "meta_groupitem=art", {"Settings:metaprops:author,keywords(art)"}},
      {"news", "dup_groupitem=art", {"load"}, [&] { return FSite->TopicList()->GetTopicByName("Copy") != nullptr; }, false, "Copy"},
      {"news", "rem_groupitem=art", {"dialog:ZvDialogDeleteTopicGroup"}},
      {"news", "del_groupitem=art", {"dialog:ZvDialogDeleteTopicGroup"}},
      {"news", "sort_groupitem=0", {"dialog:ZvDialogDateSort"}},
      {"home", "totop_button=0", {"Theme:gotopbutton"}},
      {"home", "localmenu=0", {"dialog:ZvDialogTopicMenu"}},
      {"shop", "popupmenu=shopbtn:10,20", {}, [&] { return zvtest::Ctl<QMenu>(*f.FrameBrick(), "popBIZsettings")->isVisible(); }},
      {"home", "selthemeelmnt=pagecontent,1", {}, [&] { return f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert && f.ThemeSelector() == "pagecontent"; },
       true},
      {"home", "popupmenu=topic:" + brick->GetAttr("uid") + ",10,20,-2", {"menu:popTopicParag"}},
      {"home", "load_complete", {}, [&] { return f.Button(TZvTopicsButton::Reload)->isEnabled() && f.ShownTopicPage() == TZvTopicSidePage::Options; }},
      // On a theme page the page's theme elements become clickable.
      {"home", "load_complete", {}, [&] { return FScripts.join(';').contains(".addClass( \"lve-thm-editable\" ).data(\"thm-node\",\"1\")"); }, true},
      {"home", "MessageDlg=hello", {}, [&] { return traces.join('\n').contains("hello"); }},
  };
  // clang-format on

  QSet<QString> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.toStdString());
    Current(c.topic);
    if (c.themePage)
      f.SetThemeEditMode(true, false);
    else
      f.ShowEditorPage(TZvTopicsEditorPage::Content);
    f.SetFrameActive(true);
    f.Button(TZvTopicsButton::Reload)->setEnabled(false);
    if (!c.input.isEmpty()) HeadlessAppServices().QueueInput(c.input);
    if (c.before) c.before();
    HeadlessAppServices().QueueConfirm(true);
    traces.clear();
    // The date-sort question is the frame's own modal dialog: cancelled.
    std::optional<zvtest::ModalDriver> sortQuestion;
    if (c.command.startsWith("sort_groupitem"))
      sortQuestion.emplace(std::vector<zvtest::ModalDriver::Step>{[this](QWidget* w) {
        FRec << "dialog:" + w->objectName();
        static_cast<QDialog*>(w)->reject();
      }});
    const QStringList prefixes = TZvPageCommandDispatcher::MatchingPrefixes(c.command);
    ASSERT_FALSE(prefixes.isEmpty());
    covered << prefixes.first();
    const QStringList rec = Run(c.command);
    EXPECT_EQ(rec.size(), c.rec.size()) << rec.join(" | ").toStdString();
    for (qsizetype i = 0; i < qMin(rec.size(), c.rec.size()); ++i) {
      const QString& want = c.rec[i];
      if (want.endsWith(u'*'))
        EXPECT_TRUE(rec[i].startsWith(want.chopped(2)) && rec[i].size() > want.size() - 2) << rec[i].toStdString();
      else
        EXPECT_EQ(rec[i], want);
    }
    if (c.seen) {
      EXPECT_TRUE(c.seen()) << FScripts.join("\n").toStdString();
    }
    // Each case shows something (the start of editing excepted, which carries no data).
    EXPECT_TRUE(!c.rec.isEmpty() || c.seen) << "no visible effect";
    HeadlessAppServices().Reset();
    HeadlessAppServices().SetCurrentSite(FSite.get());
    zvtest::Ctl<QMenu>(*f.FrameBrick(), "popBIZsettings")->hide();
  }
  for (const TZvPageCommandDispatcher::TRow& row : TZvPageCommandDispatcher::Rows())
    EXPECT_TRUE(covered.contains(QString::fromLatin1(row.Prefix))) << "no case for the row " << row.Prefix;
}

// Without a site the legal-documents command opens the service's page.
TEST_F(PageCommands, LegalDocumentsWithoutASite) {
  TZvMainFrameTopics& f = Frame();
  HeadlessAppServices().SetCurrentSite(nullptr);
  EXPECT_EQ(Run("clausia:0"), QStringList{"open:" + ZvClausiaHomePage()});
  SettingsIni().WriteString("General", "Clausia", "file:///etc/passwd");
  EXPECT_EQ(Run("clausia:0"), QStringList());
  SettingsIni().DeleteKey("General", "Clausia");
  Q_UNUSED(f);
}

TEST_F(PageCommands, CommandsWithoutATopicDoNothing) {
  Frame();
  for (const char* c : {"multipage_dialog=0", "multipage_delete=0", "meta_groupitem=art", "sort_groupitem=0",
                        "totop_button=0", "localmenu=0", "selthemeelmnt=x", "popupmenu=topic:0,1,1,1",
                        "booking_config:a\x0b{}\x0b"})
    EXPECT_EQ(Run(c), QStringList()) << c;
}

TEST_F(PageCommands, RowsTakePrecedenceInTableOrder) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  TXMLTag* brick = FirstBrick("home");
  const QString ref = Ref(brick);
  Run("select_brick:" + ref);
  ASSERT_EQ(f.FrameBrick()->Binding().BrickVal(), brick);
  // The picture of the loaded paragraph: its own row, not a paragraph command (which would
  // select the paragraph named between parentheses, here none).
  EXPECT_EQ(Run("brick_mpv_changedpic:3"), QStringList());
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), brick);
  // An AI command without a paragraph falls through to the paragraph commands.
  EXPECT_EQ(Run("brick_ai()"), QStringList());
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), nullptr);
  // "bkvideo:showinfo" is tested for equality.
  using D = TZvPageCommandDispatcher;
  EXPECT_EQ(D::MatchingPrefixes("bkvideo:showinfo"), QStringList{"bkvideo:showinfo"});
  EXPECT_TRUE(D::MatchingPrefixes("bkvideo:showinfo ").isEmpty());
  EXPECT_EQ(D::MatchingPrefixes("brick_ai(1)").first(), "brick_ai(");
  EXPECT_EQ(D::MatchingPrefixes("brick_mpv_changedpic:3").first(), "brick_mpv_changedpic");
  EXPECT_EQ(D::MatchingPrefixes("popupmenu=shopbtn:1,2").first(), "popupmenu=shopbtn:");
  // Every prefix has one row.
  QStringList prefixes;
  for (const D::TRow& row : D::Rows()) prefixes << QString::fromLatin1(row.Prefix);
  EXPECT_EQ(prefixes.size(), QSet<QString>(prefixes.begin(), prefixes.end()).size());
}

TEST_F(PageCommands, SelectionAfterADeleteIsIgnoredOnce) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  TZvTopic* t = Topic("home");
  TXMLTag* item = t->Item_GetAllItems().first();
  TXMLTag* first = FirstBrick("home");
  TXMLTag* second = t->BrickVal_Add(item, 0);
  TXMLTag* third = t->BrickVal_Add(item, 0);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  const QString thirdRef = Ref(third);
  EXPECT_EQ(Run("brick_del(" + Ref(first) + ")"), QStringList());
  // The paragraph went; the editor holds the next one.
  EXPECT_EQ(t->Item_GetFirstBrickVal(item), second);
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), second);
  Run("select_brick:" + thirdRef);
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), second);
  Run("select_brick:" + thirdRef);
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), third);
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::Content);
  // A reference that names nothing deletes nothing and arms nothing.
  EXPECT_EQ(Run("brick_del(999999)"), QStringList());
  Run("select_brick:" + Ref(second));
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), second);
}

TEST_F(PageCommands, WidthAndOffsetAreStoredAsSent) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  TXMLTag* brick = FirstBrick("home");
  FSite->SetModified(false);
  EXPECT_EQ(Run("brick_width(" + Ref(brick) + ")=6"), QStringList());
  EXPECT_EQ(brick->ReadString("design.width"), "6");
  EXPECT_EQ(zvtest::Ctl<QSlider>(*f.FrameBrick(), "tbWidth")->value(), 6);
  EXPECT_TRUE(FSite->GetModified());
  Run("brick_offset(" + Ref(brick) + ")=13");
  EXPECT_EQ(brick->ReadString("design.offset"), "13");
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), brick);
  // Moving scrolls the page to the paragraph.
  Run("brick_move_after(" + Ref(brick) + ")");
  ASSERT_EQ(FScripts.size(), 1);
  EXPECT_TRUE(FScripts.first().contains(PreviewJSString("#" + brick->GetAttr("uid")))) << FScripts.first().toStdString();
}

TEST_F(PageCommands, BookingSettings) {
  Frame();
  Current("home");
  TZvTopic* t = Topic("home");
  const QChar vt(11);
  struct Case {
    QString payload;
    const char* text;
    const char* config;  // part of the stored configuration, "" for none stored
    const char* style;
  } cases[] = {
      {"no tab at all", "", "", ""},
      {"Book\nnow" + QString(vt), "Booknow", "", ""},
      {"Book" + QString(vt) + "{\"days\":3" + vt + "red", "Book", "", ""},
      {"Book" + QString(vt) + "{\"days\":3}" + vt + "color:\nred", "Book", "\"days\":3", "color:red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload.toStdString());
    Run("booking_config:" + c.payload);
    EXPECT_EQ(t->GetBookingText(), c.text);
    EXPECT_EQ(t->GetBookingConfigJSON().contains(c.config), true);
    if (*c.config) EXPECT_TRUE(t->GetBookingConfigJSON().contains("\"id\":\"home\"")) << t->GetBookingConfigJSON().toStdString();
    else EXPECT_TRUE(t->GetBookingConfigJSON().isEmpty() || !t->GetBookingConfigJSON().contains("days"));
    EXPECT_EQ(FSite->GetBookingStyle(), c.style);
  }
  // The refused configuration was logged.
  Run("booking_config:x" + QString(vt) + "not json" + vt);
  EXPECT_TRUE(HeadlessAppServices().LogLines().join("\n").contains("not a JSON object"));
}

TEST_F(PageCommands, InPlaceEditsAreStoredAndCleaned) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  TXMLTag* brick = FirstBrick("home");
  const QString ref = Ref(brick);
  Run("select_brick:" + ref);
  // Typed text is stored as it comes; the editor's marks go when editing ends.
  Run("contenteditable_change(" + ref + ",text):<p class=\"x\" data-cke-saved=\"1\">New</p>");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", ""), "<p class=\"x\" data-cke-saved=\"1\">New</p>");
  EXPECT_TRUE(FSite->GetModified());
  Run("contenteditable_destroy=" + ref + ",text,p1-text");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", ""), "<p class=\"x\">New</p>");
  ASSERT_FALSE(FScripts.isEmpty());
  EXPECT_EQ(FScripts.first(), "$(" + PreviewJSString("#p1-text") + ").html(" + PreviewJSString("<p class=\"x\">New</p>") + ");");
  // A title's lines become breaks.
  Run("contenteditable_change(" + ref + ",title):<div>One</div><div>Two</div>");
  Run("contenteditable_destroy=" + ref + ",title,null");
  EXPECT_EQ(FSite->ReadLocString(brick, "title", ""), "<br>One<br>Two");
  // Text without anything visible counts as empty; an icon does not.
  Run("contenteditable_change(" + ref + ",text):<p>&nbsp;</p>");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", "?"), "");
  Run("contenteditable_change(" + ref + ",text):<i class=\"fa fa-star\"></i>");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", ""), "<i class=\"fa fa-star\"></i>");
  // Without its text part the change stores nothing; the text is stored as sent, spaces too.
  Run("contenteditable_change(" + ref + ",text)");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", ""), "<i class=\"fa fa-star\"></i>");
  Run("contenteditable_change(" + ref + ",text):<p>Two</p>  ");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", "").toStdString(), "<p>Two</p>  ");
  // A dead reference stores nothing.
  Run("contenteditable_change(999999,text):lost");
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), brick);
}

TEST_F(PageCommands, AnEmptiedProductNameIsAskedAgain) {
  TZvMainFrameTopics& f = Frame();
  Current("shop");
  TXMLTag* brick = FirstBrick("shop");
  const QString ref = Ref(brick);
  FSite->WriteLocString(brick, "title", "Teapot");
  f.SetServedItem(Topic("shop")->Item_GetAllItems().first(), f.BrickToSelectOnLoad());
  struct Case {
    QStringList answers;  // "" an empty answer, "-" cancel
    const char* stored;
  } cases[] = {{{"", "  ", "Kettle"}, "Kettle"}, {{"", "-"}, "Kettle"}};
  for (const Case& c : cases) {
    for (const QString& a : c.answers) a == "-" ? HeadlessAppServices().QueueInputCancel() : HeadlessAppServices().QueueInput(a);
    Run("contenteditable_change(" + ref + ",title):");
    EXPECT_EQ(FSite->ReadLocString(brick, "title", "?"), "");
    Run("contenteditable_destroy=" + ref + ",title,t1");
    EXPECT_EQ(FSite->ReadLocString(brick, "title", ""), c.stored);
  }
}

TEST_F(PageCommands, TabTitleAndAIAnswerReachThePageAsStrings) {
  Frame();
  Current("home");
  TXMLTag* brick = FirstBrick("home");
  const QString ref = Ref(brick);
  HeadlessAppServices().QueueInput("Tab \"one\"");
  Run("edit_tab_title:" + ref + ",tab1");
  EXPECT_EQ(FSite->ReadLocString(brick, "tab.title", ""), "Tab \"one\"");
  EXPECT_EQ(FScripts, QStringList{"$(" + PreviewJSString("#tab1") + ").html(" + PreviewJSString("Tab \"one\"") + ");"});

  FAIAnswer = "He said \"hi\"</script><script>alert(1)";
  Run("brick_ai(" + ref + ")");
  EXPECT_EQ(FSite->ReadLocString(brick, "text", ""), FAIAnswer);
  ASSERT_EQ(FScripts.size(), 1);
  EXPECT_TRUE(FScripts.first().endsWith(".find(\".ptext\").html(" + PreviewJSString(FAIAnswer) + ");")) << FScripts.first().toStdString();
  // An answer equal to the text changes nothing.
  FAIAnswer = FSite->ReadLocString(brick, "text", "");
  Run("brick_ai(" + ref + ")");
  EXPECT_TRUE(FScripts.isEmpty());
}

// A picture the AI made leaves the temporary folder only once the media library holds it: while
// the site has no library to take it, the picture is kept.
TEST_F(PageCommands, AIPictureLeavesTheTemporaryFolderOnlyOnceInTheLibrary) {
  Frame();
  Current("home");
  TXMLTag* brick = FirstBrick("home");
  const QString ref = Ref(brick);
  QDir().mkpath(TempDir());
  const QString picture = TempDir() + "ai-picture.png";
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(picture));
  FAIPicture = picture;
  TZvTopic* topic = Topic("home");

  Run("brick_ai(" + ref + ")");
  EXPECT_TRUE(topic->BrickVal_GetPicUID(brick, 0).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(picture)) << "no library took it: the picture is kept";
  QFile::remove(picture);
}

TEST_F(PageCommands, WebAddressesOpenAfterAQuestion) {
  Frame();
  Current("home");
  HeadlessAppServices().QueueConfirm(false);
  EXPECT_EQ(Run("open_url=https://example.com/a"), QStringList());
  HeadlessAppServices().QueueConfirm(true);
  EXPECT_EQ(Run("open_url=https://example.com/a"), QStringList{"open:https://example.com/a"});
  // Asked once per address while the site is open.
  const int asked = HeadlessAppServices().Messages().size();
  EXPECT_EQ(Run("open_url=https://example.com/a"), QStringList{"open:https://example.com/a"});
  EXPECT_EQ(HeadlessAppServices().Messages().size(), asked);
  for (const char* bad : {"open_url=file:///etc/passwd", "open_url=javascript:alert(1)", "open_url=httpfoo", "open_url="})
    EXPECT_EQ(Run(bad), QStringList()) << bad;
}

TEST_F(PageCommands, ItemOrder) {
  Frame();
  Current("pics");
  TZvTopic* t = Topic("pics");
  while (t->Item_GetAllItems().size() < 3) t->Item_Add(false, "Pic", "", "");
  const TXMLTags items = t->Item_GetAllItems();
  ASSERT_EQ(items.size(), 3);
  const QString topicRef = Ref(t->XMLData());
  const QString a = Ref(items[0]), b = Ref(items[1]), c = Ref(items[2]);
  const QString foreign = Ref(Topic("shop")->Item_GetAllItems().first());
  struct Case {
    QString list;
    int kept;  // items left, -1: unchanged
  } refused[] = {{"", -1}, {a + "/" + foreign, -1}, {a + "/999999", -1}, {a + "/" + a + "/" + b, -1}};
  for (const Case& k : refused) {
    SCOPED_TRACE(k.list.toStdString());
    const qsizetype logged = HeadlessAppServices().LogLines().size();
    EXPECT_EQ(Run("items_sort_save(" + topicRef + "):" + k.list), QStringList());
    EXPECT_EQ(t->Item_GetAllItems(), items);
    EXPECT_TRUE(HeadlessAppServices().LogLines().mid(logged).join("\n").contains("Item order not applied"))
        << HeadlessAppServices().LogLines().join("\n").toStdString();
  }
  // The complete list in another order.
  EXPECT_EQ(Run("items_sort_save(" + topicRef + "):" + c + "/" + a + "/" + b), QStringList{"load"});
  EXPECT_EQ(t->Item_GetAllItems(), (TXMLTags{items[2], items[0], items[1]}));
  EXPECT_TRUE(FSite->GetModified());
  // An item left out is deleted.
  Run("items_sort_save(" + topicRef + "):" + b + "/" + c);
  EXPECT_EQ(t->Item_GetAllItems(), (TXMLTags{items[1], items[2]}));
}

TEST_F(PageCommands, ItemOrderPage) {
  Frame();
  Current("shop");
  TZvTopic* t = Topic("shop");
  t->Item_Add(false, "Mug & <Cup>", "", "3");
  // Without its template the page is not shown.
  EXPECT_EQ(Run("items_sort_start"), QStringList());
  QDir().mkpath(ScriptsDir() + "_design/htmlui");
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/_design/htmlui/organize-items.html",
                          ScriptsDir() + "_design/htmlui/organize-items.html"));
  Run("items_sort_start");
  EXPECT_EQ(FRec, QStringList{"load"}) << HeadlessAppServices().LogLines().join("\n").toStdString();
  const QString page = LoadTextFileAuto(FSite->DirOutputDesign() + "_htmlui_organize_items.html");
  EXPECT_TRUE(page.contains("data-ptopic=\"" + Ref(t->XMLData()) + "\"")) << page.toStdString();
  for (TXMLTag* item : t->Item_GetAllItems()) EXPECT_TRUE(page.contains("data-pitem=\"" + Ref(item) + "\""));
  EXPECT_TRUE(page.contains("title=\"Mug &#38; &#60;Cup&#62;\"") || page.contains("title=\"Mug &amp; &lt;Cup&gt;\"")) << page.toStdString();
  EXPECT_FALSE(page.contains("{ITEMS}"));
  EXPECT_TRUE(page.contains("icon-trash"));
  EXPECT_TRUE(LoadFileBytes(FSite->DirOutputDesign() + "_htmlui_organize_items.html").startsWith("\xEF\xBB\xBF"));
}

TEST_F(PageCommands, LoadCompleteSelectsTheItemParagraph) {
  TZvMainFrameTopics& f = Frame();
  Current("shop");
  TXMLTag* brick = FirstBrick("shop");
  f.Button(TZvTopicsButton::Reload)->setEnabled(false);
  f.SetServedItem(f.ItemSelected(), brick);
  // Another frame is active: only the reload button.
  f.SetFrameActive(false);
  Run("load_complete");
  EXPECT_TRUE(f.Button(TZvTopicsButton::Reload)->isEnabled());
  EXPECT_TRUE(FScripts.isEmpty());
  EXPECT_EQ(f.BrickToSelectOnLoad(), brick);
  f.SetFrameActive(true);
  Run("load_complete");
  EXPECT_EQ(FScripts, QStringList{"$(" + PreviewJSString("#" + brick->GetAttr("uid")) + ").click();"});
  EXPECT_EQ(f.BrickToSelectOnLoad(), nullptr);
  EXPECT_TRUE(f.BrickSelected());
  Run("load_complete");
  EXPECT_TRUE(f.ShownTopicPage() == TZvTopicSidePage::Options);
}

// "Sort by date" from the page and from the group item menu asks the order for the group of
// the current topic and hands the group and the order on; a cancel or no group does nothing.
TEST_F(PageCommands, SortByDateAsksTheOrderOfTheGroup) {
  using zvtest::Child;
  TZvMainFrameTopics& f = Frame();
  const QString groupName = Topic("news")->GetTopicName();
  struct Case {
    const char* topic;
    bool fromMenu;
    const char* button;  // the order chosen, then "btnOK" or "btnCancel"
    bool ok;
    QStringList expected;
    QStringList members; // the group's topics after the command
  };
  // The group holds the article (dated later) and the contact page: each sort reloads the
  // preview and leaves the order asked for.
  f.Seams().OnReloadPreview = [this] {
    FRec << "reload";
  };
  Topic("contact")->SetParentTopicUID("news");
  Topic("art")->SetDate("2024-05-01");
  Topic("contact")->SetDate("2023-12-31");
  f.ResetTopicList();
  const QStringList oldestFirst{"contact", "art"}, newestFirst{"art", "contact"};
  const Case cases[] = {
      {"news", false, "rbtIncDate", true, {"reload"}, oldestFirst},
      {"art", false, "rbtDecDate", true, {"reload"}, newestFirst},
      {"art", true, "rbtIncDate", true, {"reload"}, oldestFirst},
      {"art", false, "rbtDecDate", false, {}, oldestFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.button + (c.fromMenu ? " menu" : " page") + (c.ok ? " ok" : " cancel"));
    Current(c.topic);
    QString intro;
    bool reverseFirst = false;
    zvtest::ModalDriver driver({[&](QWidget* w) {
      intro = Child<QLabel>(w, "lblSortIntro")->text();
      reverseFirst = Child<QRadioButton>(w, "rbtDecDate")->isChecked();
      Child<QRadioButton>(w, c.button)->setChecked(true);
      Child<QPushButton>(w, c.ok ? "btnOK" : "btnCancel")->click();
    }});
    FRec.clear();
    if (c.fromMenu)
      f.PreviewMenus().MenuAction("mmuGroupItemSortDate")->trigger();
    else
      Run("sort_groupitem=0");
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(FRec, c.expected);
    EXPECT_EQ(TopicUids(*FSite).mid(4, 2), c.members);
    EXPECT_EQ(intro, "Sort by date all topics of \"" + groupName + "\"");
    EXPECT_TRUE(reverseFirst);
  }
  // A topic outside any group: no dialog.
  Current("home");
  zvtest::ModalDriver none({[](QWidget* w) { static_cast<QDialog*>(w)->reject(); }}, 500);
  EXPECT_EQ(Run("sort_groupitem=0"), QStringList());
  EXPECT_EQ(none.StepsRun(), 0u);
}

// The paragraph editor's "Edit custom styles": the theme step, its expert page at the rule of
// the paragraph's style; the paragraph keeps its style.
TEST_F(PageCommands, EditCustomStylesShowsTheStyleRuleOnTheExpertPage) {
  RegisterSiteTheme();
  TZvMainFrameTopics& f = Frame(Host());
  f.RefreshThemeTree();
  Current("home");
  TXMLTag* brick = FirstBrick("home");
  f.SelectBrick(brick);
  f.ShowEditorPage(TZvTopicsEditorPage::Content);
  QComboBox* styles = zvtest::Ctl<QComboBox>(*f.FrameBrick(), "cbxParaStyle");
  const int custom = styles->findText("Custom 3");
  ASSERT_GE(custom, 0);
  styles->setCurrentIndex(custom);
  const QString stored = brick->ReadString("design.cssparastyle");
  FRec.clear();
  zvtest::Ctl<QToolButton>(*f.FrameBrick(), "btnEditCSSStyle")->click();
  EXPECT_EQ(FRec, QStringList{"GotoFrame(40,1)"});
  EXPECT_TRUE(f.ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
  EXPECT_EQ(f.ThemeSelector(), ">ZVPS-CST3");
  EXPECT_EQ(brick->ReadString("design.cssparastyle"), stored);
}

} // namespace

} // namespace test_PageCommands
