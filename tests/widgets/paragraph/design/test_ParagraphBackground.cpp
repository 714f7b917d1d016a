// The paragraph panel's background and effects with the preview recorded: what each check box
// stores, the colour kind that clears the background, a video chosen through its dialog, a
// cancelled picture choice, which handlers replace the paragraph with its aside container and
// which only the paragraph, full height under the top bar, and "No margin" along a row.
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include "fzvDialogOpenBkgVideo.h"
#include "fzvDialogOpenMediaPics.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVIniFile.h"
#include "uzvEditorDialogs.h"
#include "uzvPictureDialogs.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"
#include "../zvPictureParagraphTest.h"
#include "fzvBrickDesignPage.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_ParagraphBackground {

namespace {

// Text a script holds when it climbs two parents before replacing, so that the container goes and
// not just the paragraph. Such a script contains "replaceWith(" as well; a test that must tell the
// two apart therefore looks for both strings.
const QString kAsideReplace = QStringLiteral(".parent().parent().replaceWith(");

// A background paragraph: the style, its width and the inner XML of its "design" element.
QString BandParagraph(const QString& uid, const QString& design = QString(), int width = 12) {
  // Chained arg() calls fill the lowest marker still left: uid, then width, then the design XML.
  // The design goes in last, so a percent sign inside it is not taken for a marker. Nothing is
  // escaped, so it has to be well-formed XML. BandParagraph("a", QString(), 6) ends in
  // "<width>6</width></design></brickval>".
  return QStringLiteral(R"(<brickval uid="%1"><title>T</title><design><cssparastyle>zv-parallax</cssparastyle>)"
                        R"(<width>%2</width>%3</design></brickval>)")
      .arg(uid)
      .arg(width)
      .arg(design);
}

// Opens a page of given paragraphs with the panel bound to one of them, then lets a test compare
// what a control stored in the paragraph with the scripts FView recorded.
class ParagraphBackground : public zvtest::PictureParagraphTest {
protected:
  void SetUp() override {
    PictureParagraphTest::SetUp();
    // The dialog hooks outlive a single test, so they are emptied here and again in TearDown; a
    // hook set by one test must not answer in the next.
    EditorDialogs() = {};
  }
  void TearDown() override {
    // Covers a test that ends early with Ctrl still set, as the modifiers are shared between tests
    // too.
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    EditorDialogs() = {};
    PictureParagraphTest::TearDown();
  }
  // Can be called repeatedly within one test, as the case loops do. The order matters: the panel
  // goes before the site whose paragraph it is bound to, and the application drops its pointer
  // before the site is destroyed. A reference returned by an earlier call is dead afterwards.
  TZvFrameBrick& Open(const QStringList& paragraphs, const QString& uid) {
    FPanel.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    OpenPage(paragraphs, &FView);
    return Rebind(uid);
  }
  // Binds first and clears the modified flag and the scripts after that, so the checks that follow
  // see only the test's own change. Tests go on using the reference they got from Open, which
  // relies on Bind keeping an existing panel object.
  TZvFrameBrick& Rebind(const QString& uid) {
    Bind(uid);
    FSite->SetModified(false);
    FView.Scripts.clear();
    return *FPanel;
  }
  // Plain case-sensitive substring search through the scripts recorded since the last clear.
  bool AnyScript(const QString& part) const {
    for (const QString& s : FView.Scripts)
      if (s.contains(part)) return true;
    return false;
  }
  // Returns "-" for a missing key, which keeps "never stored" apart from a stored empty text or
  // "0". The paragraph itself must exist, as the result of Para is used unchecked.
  QString Value(const QString& uid, const char* key) const {
    const TXMLTag* t = Para(uid)->FindTag(QString::fromLatin1(key));
    return t ? t->AsString() : QStringLiteral("-");
  }
  // A short clip made by ffmpeg.
  QString MakeVideo(const QString& name) const {
    // Three seconds at 4 frames per second make 12 small frames, which keeps the run short. A
    // failed ffmpeg run is recorded as a test failure, but the path is returned all the same.
    const QString file = PathOf(QStringLiteral("videos/") + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_EQ(zvtest::RunTool("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                         "testsrc=size=64x48:rate=4:duration=3", "-pix_fmt", "yuv420p", file}),
              0);
    return file;
  }
};

} // namespace

TEST_F(ParagraphBackground, WhatTheCheckBoxesStore) {
  TZvFrameBrick& panel = Open({BandParagraph("p"), BandParagraph("q")}, "p");
  // "Text in black" (checked without a key): stored only when it differs from what is stored.
  ASSERT_TRUE(zvtest::Ctl<QCheckBox>(panel, "chkParagDarkText")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(panel, "chkParagDarkText")->text(), "Text in black");
  // setChecked emits no clicked signal, so this step needs the page to react to the change of
  // state itself.
  zvtest::Ctl<QCheckBox>(panel, "chkParagDarkText")->setChecked(false);
  EXPECT_EQ(Value("p", "design.darktext"), "0");
  EXPECT_TRUE(FSite->GetModified());
  zvtest::Ctl<QCheckBox>(panel, "chkParagDarkText")->setChecked(true);
  EXPECT_EQ(Value("p", "design.darktext"), "1");
  // A click that leaves the box as stored (no key: true) stores nothing and runs nothing.
  Rebind("q");
  // The handler is called directly because setting the box to the state it already has would emit
  // no signal at all.
  panel.DesignPage().chkParagDarkTextClick();
  EXPECT_EQ(Value("q", "design.darktext"), "-");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
  // "Blur" stores 5 or 0, the key stays.
  zvtest::Ctl<QCheckBox>(panel, "chkParagBlurEffect")->setChecked(true);
  EXPECT_EQ(Value("q", "design.bkg.blur"), "5");
  zvtest::Ctl<QCheckBox>(panel, "chkParagBlurEffect")->setChecked(false);
  EXPECT_EQ(Value("q", "design.bkg.blur"), "0");
  // The others store their state.
  const std::pair<QCheckBox*, const char*> boxes[] = {
      {zvtest::Ctl<QCheckBox>(panel, "chkParagSlideEffect"), "design.bkg.fixed"},
      {zvtest::Ctl<QCheckBox>(panel, "chkParagTopText"), "design.toptext"},
      {zvtest::Ctl<QCheckBox>(panel, "chkParagAlertShadow"), "design.alert.shadow"},
      {zvtest::Ctl<QCheckBox>(panel, "chkParagAlertClose"), "design.alert.closebtn"}};
  // The state before the change is read from the box, so the loop does not depend on the defaults:
  // a box that was checked must store "0", an unchecked one "1".
  for (const auto& [box, key] : boxes) {
    const bool before = box->isChecked();
    box->setChecked(!before);
    EXPECT_EQ(Value("q", key), before ? "0" : "1") << key;
  }
  // Loading fills the boxes without storing anything.
  FSite->SetModified(false);
  Rebind("q");
  EXPECT_FALSE(FSite->GetModified());
  // Blur was left stored as "0" above; the key being present must not count as checked.
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(panel, "chkParagBlurEffect")->isChecked());
}

TEST_F(ParagraphBackground, ColorKindClearsTheBackground) {
  TZvFrameBrick& panel =
      Open({BandParagraph("p", "<bkg><muid>m1</muid><muid_mp4>v1</muid_mp4><mp4_capturetime>3</mp4_capturetime>"
                               "<mp4_size>2</mp4_size><color>#336699</color><color2>#112233</color2><opacity>4</opacity>"
                               "</bkg>")},
           "p");
  // The paragraph has both a picture and a video key, and the video decides the kind: entry 2, not
  // entry 1 for a picture.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->currentIndex(), 2);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->currentText().trimmed(), "Video");
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user. The index
  // is set and the signal sent by hand, in the order a real choice would have.
  zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->setCurrentIndex(0);
  Q_EMIT zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->activated(0);
  for (const char* key : {"design.bkg.muid", "design.bkg.muid_mp4", "design.bkg.mp4_capturetime", "design.bkg.mp4_size",
                          "design.bkg.color", "design.bkg.color2"})
    EXPECT_EQ(Value("p", key), "-") << key;
  // Opacity is the one key of this background that survives the change to a colour.
  EXPECT_EQ(Value("p", "design.bkg.opacity"), "4");
  // The colour boxes must follow the removed keys: both read #000001 instead of the former #336699
  // and #112233.
  EXPECT_EQ(zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg1")->SelectedHTML().toLower(), "#000001");
  EXPECT_EQ(zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg2")->SelectedHTML().toLower(), "#000001");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(AnyScript("replaceWith(")) << FView.Scripts.join('\n').toStdString();
  // A colour chosen is stored once; the same colour again stores and runs nothing more.
  FView.Scripts.clear();
  zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg1")->SetSelected(HexToColor("#336699"));
  EXPECT_EQ(Value("p", "design.bkg.color").toLower(), "#336699");
  EXPECT_TRUE(AnyScript("replaceWith("));
  FView.Scripts.clear();
  // The box still shows #336699, equal to the stored value, so running its handler again must find
  // nothing to do.
  panel.DesignPage().clrParagBkgChange(zvtest::Ctl<TDVColorBox>(panel, "clrParagBkg1"));
  EXPECT_FALSE(AnyScript("replaceWith("));
}

TEST_F(ParagraphBackground, CancelledPictureKeepsTheVideo) {
  TZvFrameBrick& panel = Open({BandParagraph("p", "<bkg><muid>m1</muid><muid_mp4>v1</muid_mp4></bkg>")}, "p");
  {
    // Set up before the signal is sent, because the modal dialog opens and has to be answered
    // while the handler is still running.
    zvtest::ModalDriver driver({[](QWidget* w) {
      EXPECT_NE(qobject_cast<TZvSysDialogBrowsePicture*>(w), nullptr);
      qobject_cast<QDialog*>(w)->reject();
    }});
    zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->setCurrentIndex(1);
    Q_EMIT zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->activated(1);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  // The box was moved to entry 1 before the dialog opened, so after the cancel the handler itself
  // has to put it back to 2.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->currentIndex(), 2);
  EXPECT_EQ(Value("p", "design.bkg.muid_mp4"), "v1");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
}

TEST_F(ParagraphBackground, VideoChosenDropsTheOpacity) {
  zvtest::NeedPeer("ffmpeg");
  // Marks the suggestion of free videos as already seen; the driver below has a step for the file
  // dialog only.
  SettingsIni().WriteBool(QStringLiteral("SME_FreeMP4BkgVideo"), QStringLiteral("NotAgain"), true);
  const QString video = MakeVideo("sea.mp4");
  TZvFrameBrick& panel =
      Open({BandParagraph("p", "<bkg><opacity>4</opacity><aside><position>left</position></aside></bkg>")}, "p");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParagImgOpacity")->currentText(), "4");
  // Two dialogs are answered in two ways. The video dialog asks for its file while it is being
  // constructed, and the modal driver answers that. This hook then receives the finished dialog in
  // place of showing it, waits for the still and presses OK.
  zvtest::PanelHost(panel).Dialog = [](QDialog& d) {
    auto* dialog = qobject_cast<TZvDialogOpenBkgVideo*>(&d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return int(QDialog::Rejected);
    // The capture ends through the event loop, so events are processed while waiting; the 30
    // seconds keep a hanging ffmpeg from blocking the test run.
    QElapsedTimer clock;
    clock.start();
    while (dialog->Capturing() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    dialog->btnOKClick();
    return dialog->result();
  };
  {
    zvtest::ModalDriver driver({[video](QWidget* w) {
      auto* d = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(d, nullptr);
      // The name typed (the dialog's own selection waits for its folder to be read).
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(video);
      // QFileDialog declares accept as protected. Called through QDialog, where it is public, the
      // virtual call still reaches the file dialog's own version.
      static_cast<QDialog*>(d)->accept();
    }});
    zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->setCurrentIndex(2);
    Q_EMIT zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->activated(2);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_FALSE(Value("p", "design.bkg.muid_mp4").isEmpty());
  // The opacity of 4 is removed with the choice of a video, and its box goes back to 10.
  EXPECT_EQ(Value("p", "design.bkg.opacity"), "-");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParagImgOpacity")->currentText(), "10");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->currentIndex(), 2);
  EXPECT_TRUE(FSite->GetModified());
  // The video replaces the paragraph alone, never its aside container.
  EXPECT_TRUE(AnyScript("replaceWith(")) << FView.Scripts.join('\n').toStdString();
  EXPECT_FALSE(AnyScript(kAsideReplace));
}

TEST_F(ParagraphBackground, AsideContainerReplacedByTheBandOptionsOnly) {
  const QString aside = QStringLiteral("<bkg><aside><position>left</position></aside></bkg>");
  // Pairs one change on the panel with whether its script must replace the container. The check
  // boxes are toggled rather than set, so the change is real whatever was stored before.
  const struct Case {
    const char* name;
    std::function<void(TZvFrameBrick&)> change;
    bool container;
  } cases[] = {
      {"blur", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagBlurEffect")->toggle(); }, true},
      {"text in black", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagDarkText")->toggle(); }, true},
      {"parallax", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagSlideEffect")->toggle(); }, true},
      {"colour",
       [](TZvFrameBrick& p) { zvtest::Ctl<TDVColorBox>(p, "clrParagBkg1")->SetSelected(HexToColor("#ff8800")); }, true},
      {"full height", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagFullHeight")->toggle(); }, true},
      {"picture",
       [](TZvFrameBrick& p) {
         HeadlessAppServices().SetModifiers(Qt::ControlModifier);
         p.DesignPage().SelectAndChangeBkgImage();
         // Released at once, so the rows after this one run without Ctrl.
         HeadlessAppServices().SetModifiers(Qt::NoModifier);
       },
       false},
      {"top text", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagTopText")->toggle(); }, false},
      {"alert shadow", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagAlertShadow")->toggle(); }, false},
      {"alert close", [](TZvFrameBrick& p) { zvtest::Ctl<QCheckBox>(p, "chkParagAlertClose")->toggle(); }, false},
  };
  // The page is opened once and the rows run in order on the same paragraph, so their stored
  // values add up. The picture is checked after the loop, hence no row behind it may clear the
  // background.
  TZvFrameBrick& panel = Open({BandParagraph("p", aside)}, "p");
  const QString picture = Library().AddMedia(MakePicture("band.jpg"), {}, {}, {}, {}, 0);
  ASSERT_FALSE(picture.isEmpty());
  zvtest::PanelHost(panel).Dialog = [](QDialog& d) {
    auto* picker = qobject_cast<TZvDialogOpenMediaPics*>(&d);
    EXPECT_NE(picker, nullptr);
    if (!picker) return int(QDialog::Rejected);
    // Selects the picture added above without having to know its row in the list.
    zvtest::Ctl<QListView>(*picker, "lbxPics")->selectAll();
    picker->btnOKClick();
    return picker->result();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebind("p");
    c.change(panel);
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_TRUE(AnyScript("replaceWith(")) << FView.Scripts.join('\n').toStdString();
    EXPECT_EQ(AnyScript(kAsideReplace), c.container) << FView.Scripts.join('\n').toStdString();
  }
  EXPECT_EQ(Value("p", "design.bkg.muid"), picture);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxBkgParag")->currentIndex(), 1);
}

TEST_F(ParagraphBackground, FullHeightUnderTheTopBar) {
  // The top bar is touched in one combination only: a page without frame and its first paragraph.
  // The other two rows each change one of these conditions.
  const struct Case {
    bool noFrame;
    const char* bound;
    bool topbar;
  } cases[] = {{true, "first", true}, {true, "second", false}, {false, "first", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bound) + (c.noFrame ? " without frame" : " with frame"));
    TZvFrameBrick& panel = Open({BandParagraph("first"), BandParagraph("second")}, QString::fromLatin1(c.bound));
    // Set after the panel was bound, so the handler has to read these page settings when the box
    // changes.
    FTopic->SetNoFrame(c.noFrame);
    FTopic->SetNoNavStruct(true);
    // Gives the paragraph a title alignment, so that the "-" expected below shows that full height
    // removed it.
    Para(QString::fromLatin1(c.bound))->WriteString("titlealign", "center");
    zvtest::Ctl<QCheckBox>(panel, "chkParagFullHeight")->setChecked(true);
    EXPECT_EQ(Value(QString::fromLatin1(c.bound), "design.fullheight"), "1");
    EXPECT_EQ(Value(QString::fromLatin1(c.bound), "titlealign"), "-");
    EXPECT_EQ(AnyScript(R"($("#local-topbar").css("position","absolute");)"), c.topbar)
        << FView.Scripts.join('\n').toStdString();
    EXPECT_TRUE(AnyScript(R"($(".zv-fullvh .lve-toolbar").css( "top", "50%" );)"));
    EXPECT_TRUE(AnyScript("scrollTop:"));
    FView.Scripts.clear();
    // Switching off keeps the key as "0" and, in the top bar case, sets the bar back to relative.
    zvtest::Ctl<QCheckBox>(panel, "chkParagFullHeight")->setChecked(false);
    EXPECT_EQ(Value(QString::fromLatin1(c.bound), "design.fullheight"), "0");
    EXPECT_EQ(AnyScript(R"($("#local-topbar").css("position","relative");)"), c.topbar);
  }
}

TEST_F(ParagraphBackground, NoMarginAlongTheRow) {
  // The mark spreads from the bound paragraph to both sides until a paragraph of width 12. From b
  // it reaches a and c and stops at f and g, although three widths of 6 add up to 18. In the last
  // row w lies between a and b, so only b and c get it. Ctrl limits it to the bound paragraph.
  const struct Case {
    const char* name;
    QStringList widths;  // uid=width, in page order
    const char* bound;
    bool ctrl;
    const char* set;     // the paragraphs that hold "1" afterwards
  } cases[] = {
      {"three halves", {"f=12", "a=6", "b=6", "c=6", "g=12"}, "b", false, "a,b,c"},
      {"with Ctrl", {"f=12", "a=6", "b=6", "c=6", "g=12"}, "b", true, "b"},
      {"a full-width neighbour stops", {"a=6", "w=12", "b=6", "c=6"}, "b", false, "b,c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList paragraphs, uids;
    for (const QString& entry : c.widths) {
      // "a=6" splits into the uid "a" and the width 6.
      uids << entry.section(u'=', 0, 0);
      paragraphs << BandParagraph(uids.last(), QString(), entry.section(u'=', 1).toInt());
    }
    TZvFrameBrick& panel = Open(paragraphs, QString::fromLatin1(c.bound));
    // setChecked works on a disabled box too, so whether the user could click it needs its own
    // check.
    ASSERT_TRUE(zvtest::Ctl<QCheckBox>(panel, "chkNoParagBSMargin")->isEnabled());
    HeadlessAppServices().SetModifiers(c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    zvtest::Ctl<QCheckBox>(panel, "chkNoParagBSMargin")->setChecked(true);
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    // Collected in page order, which is the order of the expected text.
    QStringList set;
    for (const QString& uid : uids)
      if (Value(uid, "design.nomargin") == QLatin1String("1")) set << uid;
    EXPECT_EQ(set.join(u','), c.set);
    EXPECT_TRUE(FSite->GetModified());
    // The grid is set again; no paragraph is replaced.
    EXPECT_FALSE(FView.Scripts.isEmpty());
    EXPECT_FALSE(AnyScript("replaceWith("));
  }
}

} // namespace test_ParagraphBackground
