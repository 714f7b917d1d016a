// The paragraph menu of the preview: each entry reaches the paragraph editor's operation it
// stands for (operations built elsewhere are recorded by name), the object entries apply
// their kind or edit the object already there, the width presets store their columns and lay
// the page out again, and the add entries post the paragraph or the panel form.
#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogAddLinkList.h"
#include "fzvDialogAddParagraph.h"
#include "fzvDialogParagProps.h"
#include "sDVXML.h"
#include "uzvTheme.h"
#include "zvFrameControls.h"
#include "zvPageCommandsFixture.h"
#include "zvThemeTestSupport.h"
#include "fzvBrickValueLists.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicParagraphCommands.h"
#include "zvPanelHost.h"

namespace test_ParagraphMenu {

using zvtest::PageCommandsTest;

namespace {

class ParagraphMenu : public PageCommandsTest {
protected:
  // The home page with a body paragraph and a side panel; the context is the body paragraph,
  // loaded in the editor; the wizard records the kind it was opened for and is cancelled.
  TZvMainFrameTopics& Open() {
    // The site's theme carries the preview the editor's layout scripts go to.
    RegisterSiteTheme();
    TZvMainFrameTopics& f = Frame();
    Current("home");
    TZvTopic* home = Topic("home");
    FBody = FirstBrick("home");
    FPanelBv = home->BrickVal_Add(home->Item_GetAllItems().first(), 2);
    auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme());
    EXPECT_NE(theme, nullptr);
    if (theme) theme->BindView(&FView);
    zvtest::PanelHost(*f.FrameBrick()).Wizard = [this](TZvDialogAddParagraph& d) {
      FRec << QString("wizard(%1)").arg(d.AddWhat());
      return int(QDialog::Rejected);
    };
    f.FrameBrick()->SetObjectDialogs(&FLinkDialogs);
    // The paragraph's properties dialog records its page; every dialog is cancelled.
    zvtest::PanelHost(*f.FrameBrick()).Dialog = [this](QDialog& d) {
      if (auto* props = qobject_cast<TZvDialogParagProps*>(&d))
        FRec << QString("props(%1)").arg(zvtest::Ctl<QStackedWidget>(*props, "PageControl2")->currentIndex());
      else
        FRec << "dialog:" + d.objectName();
      return int(QDialog::Rejected);
    };
    Context(FBody);
    return f;
  }
  void TearDown() override {
    if (FSite)
      if (auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme())) theme->BindView(nullptr);
    PageCommandsTest::TearDown();
    SetSiteThemeFactory({});
  }
  void Context(TXMLTag* bv) {
    FFrame->SelectBrick(bv);
    FFrame->SetContextBrick(bv);
  }
  QStringList Click(const char* entry, const QString& data = {}) {
    FRec.clear();
    FScripts.clear();
    FView.Scripts.clear();
    QAction* a = FFrame->PreviewMenus().MenuAction(entry);
    EXPECT_NE(a, nullptr) << entry;
    if (!a) return {};
    if (!data.isEmpty()) a->setData(data);
    a->trigger();
    return FRec;
  }
  // The link-list editor's add dialog records its opening and is cancelled.
  struct TLinkDialogs : IZvObjectDialogs {
    QStringList& Rec;
    explicit TLinkDialogs(QStringList& rec) : Rec(rec) {}
    bool Run(QDialog& dialog) override {
      if (qobject_cast<TZvDialogAddLinkList*>(&dialog)) Rec << "add links dialog";
      return false;
    }
  } FLinkDialogs{FRec};
  QString Used(TXMLTag* bv) const {
    QStringList used;
    for (const TXMLTag* child : bv->Children())
      if (child->GetAttr("used") == QLatin1String("yes") && child->Name() != "pdfviewer") used << child->Name();
    return used.join(',');
  }

  TXMLTag* FBody = nullptr;
  TXMLTag* FPanelBv = nullptr;
  zvtest::RecordingView FView;
};

} // namespace

TEST_F(ParagraphMenu, EntriesCallTheirOperations) {
  Open();
  const struct Case {
    const char* entry;
    bool onPanel;
    QStringList calls;
  } cases[] = {
      {"mnuTopicDuplicateParag", false, {"dialog:ZvDialogDuplicateItem"}},
      {"mnuTopicAddParag", false, {"WMAddPara(0)"}},
      {"mnuTopicAddBrick", false, {"WMAddPara(0)"}},
      // "Add" on a panel posts the panel form.
      {"mnuTopicAddBrick", true, {"WMAddPara(1)"}},
      // "Add a sidebar panel" opens the panel wizard at once, also on a body paragraph.
      {"mnuTopicAddPanel", false, {"wizard(2)"}},
      // The properties dialog on its bookmark or date page; the display entry opens none.
      {"mnuTopicParagBookmark", false, {"props(1)"}},
      {"mnuTopicParagDate", false, {"props(0)"}},
      {"mnuTopicParagDisplay", false, {}},
      {"PDFfile1", false, {"dialog:zvDialogParagPDFOptions"}},
      // The moves and the deletion question act in the page and the topic only.
      {"mnuTopicMoveBefore", false, {}},
      {"mnuTopicMoveAfter", false, {}},
      {"mnuTopicDeleteParag", false, {}},
  };
  for (const Case& c : cases) {
    Context(c.onPanel ? FPanelBv : FBody);
    EXPECT_EQ(Click(c.entry), c.calls) << c.entry;
    // Adding stops the page's countdowns first.
    const bool posted = c.calls.value(0).startsWith("WMAddPara");
    EXPECT_EQ(FScripts.join(';').contains("TimeCircles().stop()"), posted) << c.entry;
  }
  // The display entry made the visible paragraph "Not published".
  EXPECT_EQ(FBody->ReadString("generatedmode"), "notgenerated");
  // "Delete" asks inside the page.
  Context(FBody);
  Click("mnuTopicDeleteParag");
  EXPECT_TRUE(FView.Scripts.join(';').contains("if(confirm(\"Delete the selected paragraph?\"))appmsg(\"brick_del("))
      << FView.Scripts.join(';').toStdString();
  // The two editing entries start the page's editor on the block the popup named.
  Context(FBody);
  EXPECT_EQ(Click("mnuEditParagTitle", "para-7"), QStringList());
  EXPECT_EQ(FScripts, QStringList{R"(doCKEdit($("#para-7").find("h2")[0]))"});
  Click("mnuEditParagText", "para-7");
  EXPECT_EQ(FScripts, QStringList{R"(doCKEdit($("#para-7").find(".ptext")[0]))"});
  // "Change picture..." opens the picture dialog for the paragraph's picture.
  FBody->FindTag("picture", true)->SetAttr("used", "yes");
  Context(FBody);
  {
    // The picture editor's dialogs run through the panel's dialog interface.
    struct : IZvObjectDialogs {
      QStringList Shown;
      bool Run(QDialog& dialog) override {
        Shown << dialog.metaObject()->className();
        return false;
      }
    } pictures;
    FFrame->FrameBrick()->SetObjectDialogs(&pictures);
    Click("mnuTopicChangePicture");
    FFrame->FrameBrick()->SetObjectDialogs(&FLinkDialogs);
    EXPECT_EQ(pictures.Shown, QStringList{"TZvSysDialogBrowsePicture"});
  }
  FBody->FindTag("picture")->SetAttr("used", "no");
  // A posted add reaches the editor's wizard once the caller has returned.
  FFrame->ParagraphCommands().OnPostCall() = {};
  Click("mnuTopicAddBrick");
  EXPECT_EQ(FRec, QStringList());
  QCoreApplication::processEvents();
  EXPECT_EQ(FRec.count("wizard(0)"), 1) << FRec.join(' ').toStdString();
}

TEST_F(ParagraphMenu, ObjectEntriesApplyOrEdit) {
  Open();
  QMenu* objects = FFrame->PreviewMenus().MenuAction("mnuAddParagObject")->menu();
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(objects->actions().size(), 24);
  const struct Case {
    const char* entry;
    const char* element;
  } applied[] = {
      {"mnuAddParagTable", "table"},         {"mnuAddParagForm", "form"},
      {"mnuAddParagGMap", "gmap"},           {"mnuAddParagYoutube", "youtube"},
      {"mnuAddParagChart", "chart"},         {"mmuAddParagTimeCounter", "countdown"},
      {"mmuAddParagVimeo", "vimeo"},         {"mmuAddParagPercentage", "percentbars"},
      {"mmuAddParagKeyFigure", "keyfigurebars"}, {"mmuAddParagNote", "postit"},
      {"mmuAddParagPlan", "planprice"},      {"mnuAddParagCard", "vcard"},
      {"mnuAddParagTimeline", "timeline"},   {"mmuAddParagRating", "ratings"},
      {"mmuAddParagLottie", "lottie"},       {"mnuAddParagLinkList", "multilinks"},
      {"mnuAddParagTikTok", "tiktok"},       {"mnuNoParagObj", ""},
  };
  for (const Case& c : applied) {
    EXPECT_EQ(Click(c.entry), QStringList()) << c.entry;
    EXPECT_EQ(Used(FBody), c.element) << c.entry;
  }
  // An object already there is edited instead of being applied again: its file dialog, its
  // service's settings (asked without Cancel) or the links to add.
  struct : IZvObjectDialogs {
    QStringList* Rec = nullptr;
    bool Run(QDialog& dialog) override {
      *Rec << (qobject_cast<TZvDialogAddLinkList*>(&dialog) ? QStringLiteral("add links dialog")
                                                            : "file:" + dialog.windowTitle());
      return false;
    }
  } files;
  files.Rec = &FRec;
  FFrame->FrameBrick()->SetObjectDialogs(&files);
  const struct Edited {
    const char* entry;
    const char* element;
    const char* editor;
  } edited[] = {
      {"mnuAddParagH5Video", "video", "file:Video files"},
      {"mnuAddParagH5Audio", "audio", "file:Audio files"},
      {"mnuAddParagPoll", "poll", "Settings:ISPollConfig:-1:okonly"},
      {"mnuAddParagMailing", "mailinglist", "Settings:IServMLConfig"},
      {"mnuAddParagLinkList", "multilinks", "add links dialog"},
  };
  for (const Edited& e : edited) {
    FBody->FindTag(e.element, true)->SetAttr("used", "yes");
    FFrame->SelectBrick(FBody);
    EXPECT_EQ(Click(e.entry), QStringList{e.editor}) << e.entry;
    EXPECT_EQ(Used(FBody), e.element);
    FBody->FindTag(e.element)->SetAttr("used", "no");
  }
}

// Every entry of the paragraph menu that runs something has its place in the cases above.
TEST_F(ParagraphMenu, EveryEntryIsTested) {
  Open();
  const QStringList tested = {"mnuEditParagTitle",         "mnuEditParagText",       "mnuNoParagObj",
                              "mnuAddParagPicture",        "mnuAddParagTable",       "mnuAddParagForm",
                              "mnuAddParagGMap",           "mnuAddParagYoutube",     "mnuAddParagH5Video",
                              "mnuAddParagH5Audio",        "mnuAddParagPoll",        "mnuAddParagMailing",
                              "mnuAddParagTweets",         "mnuAddParagChart",       "mmuAddParagTimeCounter",
                              "mmuAddParagVimeo",          "mmuAddParagPercentage",  "mmuAddParagKeyFigure",
                              "mmuAddParagNote",           "mmuAddParagPlan",        "mnuAddParagCard",
                              "mnuAddParagTimeline",       "mmuAddParagRating",      "mmuAddParagLottie",
                              "mnuAddParagLinkList",       "mnuAddParagTikTok",      "mnuTopicAddBrick",
                              "mnuTopicDuplicateParag",    "mnuTopicAddParag",       "mnuTopicAddPanel",
                              "mnuTopicParagBookmark",     "mnuTopicParagDate",      "PDFfile1",
                              "mnuTopicParagDisplay",      "mnuTopicParagFullWidth", "mnuTopicParag3QuarterWidth",
                              "mnuTopicParag2ThirdWidth",  "mnuTopicParagHalfWidth", "mnuTopicParagThirdWidth",
                              "mnuTopicParagQuarterWidth", "mnuTopicChangePicture",  "mnuTopicMoveBefore",
                              "mnuTopicMoveAfter",         "mnuTopicDeleteParag"};
  for (QAction* a : zvtest::Ctl<QMenu>(*FFrame, "popTopicParag")->findChildren<QAction*>()) {
    if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
    EXPECT_TRUE(tested.contains(a->objectName())) << a->objectName().toStdString();
  }
}

TEST_F(ParagraphMenu, WidthPresetsStoreTheirColumns) {
  Open();
  const struct {
    const char* entry;
    int columns;
  } cases[] = {
      {"mnuTopicParag3QuarterWidth", 9}, {"mnuTopicParag2ThirdWidth", 8}, {"mnuTopicParagHalfWidth", 6},
      {"mnuTopicParagThirdWidth", 4},    {"mnuTopicParagQuarterWidth", 3}, {"mnuTopicParagFullWidth", 12},
  };
  for (const auto& c : cases) {
    FSite->SetModified(false);
    Click(c.entry);
    EXPECT_EQ(FBody->ReadInteger("design.width", 0), c.columns) << c.entry;
    EXPECT_TRUE(FSite->GetModified()) << c.entry;
    EXPECT_TRUE(FView.Scripts.join('\n').contains(".zvpara-row\").children().unwrap();")) << c.entry;
  }
}

} // namespace test_ParagraphMenu
