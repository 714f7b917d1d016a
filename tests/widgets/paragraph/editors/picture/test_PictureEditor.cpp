// The picture editor through its interface, putting pictures into a paragraph: clearing,
// restoring, pasting, browsing (with Ctrl from the media library), the thumbnail's preview,
// the edit the preview and the paragraph menu ask for; and the picture shown: its number and
// the preview moved to it, the navigation and presentations by topic kind, reordering with
// Ctrl. Dialogs are answered through the one dialog interface.
#include <QtCore/QDirIterator>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

#include "uzvObjectEditorRegistry.h"
#include "fzvDialogOpenMediaPics.h"
#include "fzvFormImagePreview.h"
#include "uzvFolders.h"
#include "uzvPictureDialogs.h"
#include "uzvThumbnails.h"
#include "zvPictureEditorTest.h"
#include "zvFrameControls.h"

namespace test_PictureEditor {

namespace {

class PictureEditor : public zvtest::PictureEditorTest {
 protected:
  // Every file below a folder, with its path.
  static QStringList FilesBelow(const QString& folder, const QStringList& masks = {}, bool deep = true) {
    QStringList files;
    QDirIterator it(folder, masks, QDir::Files | QDir::Hidden,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
  }
};

} // namespace

TEST_F(PictureEditor, ClearingAPicture) {
  struct Case {
    const char* name;
    int button; // the answer to "Clear picture?"; 0: Ctrl held, no question
    QStringList pics;
    QStringList left;
    const char* used;
  } cases[] = {
      {"the only picture, confirmed", mbYes, {"m1"}, {}, ""},
      {"the only picture, Ctrl", 0, {"m1"}, {}, ""},
      {"refused", mbNo, {"m1"}, {"m1"}, "picture"},
      {"one of two", mbYes, {"m1", "m2"}, {"m2"}, "picture"},
  };
  for (const Case& c : cases) {
    OpenEditor(c.pics);
    auto& app = HeadlessAppServices();
    if (c.button)
      app.QueueButton(c.button);
    else
      app.SetModifiers(Qt::ControlModifier);
    Tool("sbtParaClearPic")->click();
    app.SetModifiers(Qt::NoModifier);
    EXPECT_EQ(PicUids(), c.left) << c.name;
    EXPECT_EQ(Used(), c.used) << c.name;
    EXPECT_EQ(app.Messages().contains("Clear picture?"), c.button != 0) << c.name;
    // The last picture gone, the object list says "None" and the picture page goes.
    const bool none = c.left.isEmpty();
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(),
              none ? 0 : ObjectListEntry(TZvParaObject::Picture))
        << c.name;
    EXPECT_EQ(FPanel->Page(TZvParaObject::Picture)->isHidden(), none) << c.name;
    EXPECT_EQ(FSite->GetModified(), c.button != mbNo) << c.name;
  }
}

TEST_F(PictureEditor, RestoringTheOriginalPicture) {
  const QString source = MakePicture("holiday.jpg");
  TZvPictureObjectEditor& editor = OpenEditor({});
  const QString uid = Library().AddMedia(source, {}, {}, {}, {}, 0);
  ASSERT_FALSE(uid.isEmpty());
  FTopic->BrickVal_AddPicMUID(Para("a"), uid);
  editor.ShowPicture(0, false);
  int reloads = 0;
  QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [&reloads] { ++reloads; });
  auto& app = HeadlessAppServices();

  // The source is there: confirmed, the paragraph takes it again and the preview reloads.
  app.QueueButton(mbYes);
  Tool("sbtParaRestorePic")->click();
  EXPECT_TRUE(app.Messages().contains("Restore original image?"));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(PicUids(), QStringList{uid});

  // The source is gone: the user is asked to locate it; No leaves everything as it was.
  ASSERT_TRUE(QFile::remove(source));
  ResetAnswers();
  FSite->SetModified(false);
  app.QueueButton(mbNo);
  Tool("sbtParaRestorePic")->click();
  ASSERT_EQ(app.Messages().size(), 1);
  EXPECT_TRUE(app.Messages().at(0).startsWith("Zarvo can't find anymore the original file for this picture ("));
  EXPECT_TRUE(app.Messages().at(0).contains("holiday.jpg"));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(PicUids(), QStringList{uid});
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(FDialogs.Asked, 0);
}

TEST_F(PictureEditor, PastingGoesStraightIntoTheLibrary) {
  TZvPictureObjectEditor& editor = OpenEditor({});
  const QString uid = Library().AddMedia(MakePicture("first.jpg"), {}, "The title", {}, "The alt", 0);
  FTopic->BrickVal_AddPicMUID(Para("a"), uid);
  // Nothing to paste; the page's load enables the button all the same (the click tells why).
  QApplication::clipboard()->clear();
  editor.ShowPicture(0, false);
  FSite->SetModified(false);
  auto& app = HeadlessAppServices();
  const QStringList tempBefore = FilesBelow(TempDir());
  const QStringList systemBefore = FilesBelow(QDir::tempPath(), {"pic*"}, false);

  // Nothing to paste: told so, nothing changes.
  Tool("sbtParaPastePic")->click();
  EXPECT_EQ(app.Messages(), QStringList{"Zarvo can't find any picture to paste from the clipboard."});
  EXPECT_EQ(PicUids(), QStringList{uid});
  EXPECT_FALSE(FSite->GetModified());

  QImage image(640, 400, QImage::Format_ARGB32);
  image.fill(QColor(0, 128, 255));
  QApplication::clipboard()->setImage(image);
  Tool("sbtParaPastePic")->click();
  const QStringList uids = PicUids();
  ASSERT_EQ(uids.size(), 1);
  EXPECT_NE(uids.at(0), uid);
  // A new medium of its own, taking over the texts of the picture it replaced.
  EXPECT_TRUE(QFileInfo(Library().GetMediaFullPath(uids.at(0), kSzSmall, false, true)).isFile());
  EXPECT_EQ(Library().GetMediaTitle(uids.at(0)), "The title");
  EXPECT_EQ(Library().GetMediaAlt(uids.at(0)), "The alt");
  EXPECT_TRUE(FSite->GetModified());
  // No temporary picture anywhere.
  EXPECT_EQ(FilesBelow(TempDir()), tempBefore);
  EXPECT_EQ(FilesBelow(QDir::tempPath(), {"pic*"}, false), systemBefore);
  QApplication::clipboard()->clear();
}

TEST_F(PictureEditor, PasteButtonFollowsTheClipboardWhileInSight) {
  OpenEditor({"m1"});
  FPanel->show();
  QToolButton* paste = Tool("sbtParaPastePic");
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::green);
  QApplication::clipboard()->setImage(image);
  EXPECT_TRUE(zvtest::WaitFor([&] { return paste->isEnabled(); }));
  QApplication::clipboard()->setText(QStringLiteral("no picture"));
  EXPECT_TRUE(zvtest::WaitFor([&] { return !paste->isEnabled(); }));
  FPanel->hide();
  QApplication::clipboard()->clear();
}

TEST_F(PictureEditor, BrowsingWithCtrlPicksFromTheLibrary) {
  OpenEditor({});
  auto& app = HeadlessAppServices();
  // Ctrl on a site without generated pictures: told so, no picker shown.
  app.SetModifiers(Qt::ControlModifier);
  OnDialog<TZvDialogOpenMediaPics>([](TZvDialogOpenMediaPics&) { return false; });
  Tool("sbtParaBrowsePic")->click();
  EXPECT_EQ(FDialogs.Asked, 0);
  EXPECT_EQ(app.Messages(), QStringList{"No picture"});

  // Ctrl with pictures in the library: the picker's choice is appended, in list order.
  const QString a = Library().AddMedia(MakePicture("apple.jpg"), {}, "Apple", {}, "An apple", 0);
  const QString b = Library().AddMedia(MakePicture("berry.jpg"), {}, {}, {}, {}, 0);
  OnDialog<TZvDialogOpenMediaPics>([](TZvDialogOpenMediaPics& picker) {
    zvtest::Ctl<QListView>(picker, "lbxPics")->selectAll();
    picker.btnOKClick();
    return true;
  });
  Tool("sbtParaAddSubPic")->click();
  EXPECT_EQ(FDialogs.Asked, 1);
  app.SetModifiers(Qt::NoModifier);
  EXPECT_EQ(PicUids(), QStringList({a, b}));
  EXPECT_EQ(Control<QLineEdit>("edtImgAlt")->text(), "An apple");
  EXPECT_EQ(Control<QLineEdit>("edtImgTitle")->text(), "Apple");
  // Showing the texts wrote nothing into the other picture's medium.
  EXPECT_EQ(Library().GetMediaAlt(b), "");
}

TEST_F(PictureEditor, EditBrowsesForThePictureInPlaceOfOne) {
  const QString first = MakePicture("first.jpg");
  const QString second = MakePicture("second.jpg", 400, 300, Qt::blue);
  TZvPictureObjectEditor& editor = OpenEditor({"m1", "m2"});
  const struct {
    const char* name;
    int index;
    QString chosen; // empty: cancelled
    bool edited;
    int replaced; // the picture whose uid changed; -1 none
  } cases[] = {
      {"cancelled", -1, QString(), false, -1},
      {"the picture shown", -1, first, true, 0},
      {"the second one", 1, second, true, 1},
  };
  for (const auto& c : cases) {
    const QStringList before = PicUids();
    FDialogs.Answer = [&c](QDialog& d) {
      auto* files = qobject_cast<TZvSysDialogBrowsePicture*>(&d);
      EXPECT_NE(files, nullptr);
      if (!files || c.chosen.isEmpty()) return false;
      files->selectFile(c.chosen);
      return true;
    };
    EXPECT_EQ(editor.EditEntry(c.index), c.edited) << c.name;
    const QStringList after = PicUids();
    ASSERT_EQ(after.size(), 2) << c.name;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(after.at(i) != before.at(i), i == c.replaced) << c.name << i;
  }
  EXPECT_EQ(editor.ShownPicture(), 1);
}

TEST_F(PictureEditor, ThumbnailClickPreviewsOrBrowses) {
  OpenEditor({"missing"});
  auto* thumbnail = Control<TZvPictureBox>("pbxPicture");
  // No file for the picture: the click browses for one instead.
  OnDialog<TZvSysDialogBrowsePicture>([](TZvSysDialogBrowsePicture&) { return false; });
  Q_EMIT thumbnail->clicked();
  EXPECT_EQ(FDialogs.Asked, 1);
  const QString uid = Library().AddMedia(MakePicture("view.jpg", 1200, 900), {}, {}, {}, {}, 0);
  FTopic->BrickVal_SetPicUID(Para("a"), uid, 0);
  OnDialog<TZvFormImagePreview>([](TZvFormImagePreview& preview) {
    EXPECT_FALSE(preview.PictureSize().isEmpty());
    return false;
  });
  Q_EMIT thumbnail->clicked();
  EXPECT_EQ(FDialogs.Asked, 2);
  EXPECT_EQ(PicUids(), QStringList{uid});
}

// ---- the picture shown ----

TEST_F(PictureEditor, ShowPictureShowsTheNumberAndMovesThePreview) {
  struct Case {
    const char* mode;
    int asked;
    const char* selected;
    const char* script; // "" when none runs
  } cases[] = {
      {"slider1000", 7, "3", R"($("#carousel-a").carousel(2))"},
      {"slider", -4, "1", R"($("#carousel-a").carousel(0))"},
      {"mpv", 7, "3", R"(mpv_showpic("a",2))"},
      {"mpv", 1, "2", R"(mpv_showpic("a",1))"},
      {"grid-1-3", 7, "3", ""},
      {"comparison", 0, "1", ""},
  };
  for (const Case& c : cases) {
    TZvPictureObjectEditor& editor =
        OpenEditor({"m1", "m2", "m3"}, QStringLiteral("<multi_mode>%1</multi_mode>").arg(c.mode));
    auto* number = Control<QComboBox>("cbxPicNum");
    editor.ShowPicture(c.asked, true);
    EXPECT_EQ(number->count(), 3) << c.mode;
    EXPECT_EQ(number->currentText(), c.selected) << c.mode;
    EXPECT_EQ(editor.ShownPicture() + 1, QString(c.selected).toInt()) << c.mode;
    EXPECT_EQ(FView.Scripts, *c.script ? QStringList{c.script} : QStringList{}) << c.mode;
    // Without the refresh the preview is left alone.
    FView.Scripts.clear();
    editor.ShowPicture(0, false);
    EXPECT_TRUE(FView.Scripts.isEmpty()) << c.mode;
  }
  // The comparison mode disables the style controls; the others enable them.
  EXPECT_FALSE(Control<QComboBox>("cbxPicFrame")->isEnabled());
  EXPECT_FALSE(Control<QComboBox>("cbxPicBadge")->isEnabled());
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(PictureEditor, OnePictureHidesTheNavigation) {
  OpenEditor({"m1"});
  for (const char* name : {"pnlSubPicNav", "cbxMPMode", "lblNewMPMode", "spbPropagMPMode"})
    EXPECT_TRUE(Control<QWidget>(name)->isHidden()) << name;
  OpenEditor({"m1", "m2"});
  EXPECT_FALSE(Control<QWidget>("pnlSubPicNav")->isHidden());
  EXPECT_FALSE(Control<QWidget>("cbxMPMode")->isHidden());
  // The propagation to every product belongs to catalogues.
  EXPECT_TRUE(Control<QWidget>("spbPropagMPMode")->isHidden());
}

TEST_F(PictureEditor, ListsMadeAtCreation) {
  OpenEditor({"m1"});
  auto* modes = Control<QComboBox>("cbxMPMode");
  EXPECT_EQ(Values(modes), QStringList({"mpv", "slider", "slider1000", "slider2000", "slider5000", "comparison"}));
  EXPECT_EQ(modes->itemText(3), "Slider (medium)");
  auto* hover = Control<QComboBox>("cbxPicHover");
  EXPECT_EQ(Values(hover).mid(0, 8), QStringList({"", "textovr", "textovr-pop", "textovr-left", "textovr-top",
                                                  "textovr-spin", "no-color", "no-opct"}));
  EXPECT_EQ(hover->itemText(3), "text overlay (→)");
  EXPECT_EQ(Tool("spbPropagMPMode")->toolTip(), "Apply this presentation to all products in the catalog");
  EXPECT_EQ(Control<QComboBox>("cbxPicClickAction")->itemText(1), "Zoom");
}

TEST_F(PictureEditor, GridPresentationsOnlyInCatalogues) {
  const QString pics =
      "<picture used=\"yes\"><piclist><pic><muid>m1</muid></pic><pic><muid>m2</muid></pic></piclist></picture>";
  FPanel.reset();
  AppServices().SetCurrentSite(nullptr);
  FSite = OpenSiteWithTopics(
      QStringLiteral(
          R"(<topic type="catalogue" uid="Cat00001"><general><index>0</index><name>c</name></general>)"
          R"(<data><items><item uid="it1"><brickvals><brickval uid="c">%1</brickval></brickvals></item></items></data></topic>)"
          R"(<topic type="page" uid="Page0001"><general><index>1</index><name>p</name></general>)"
          R"(<data><items><item uid="it2"><brickvals><brickval uid="p">%1</brickval></brickvals></item></items></data></topic>)")
          .arg(pics));
  AppServices().SetCurrentSite(FSite.get());
  FSite->SetFMLVars("en", false);
  FPanel = std::make_unique<TZvFrameBrick>();
  const QStringList plain = {"mpv", "slider", "slider1000", "slider2000", "slider5000", "comparison"};
  const QStringList withGrids = {"mpv",        "grid-1",          "grid-1-2",  "grid-1-2 repeat",
                                 "grid-1-3",   "grid-1-3 repeat", "slider",    "slider1000",
                                 "slider2000", "slider5000",      "comparison"};
  const auto bind = [&](int topic) {
    TZvTopic* t = FSite->TopicList()->Topic(topic);
    FPanel->MapToBrickVal(nullptr);
    FPanel->Binding().SetTopic(t);
    FPanel->MapToBrickVal(t->Item_GetBrickVals(t->Item_GetAllItems().first(), -1).first());
  };
  const struct {
    int topic;
    const QStringList& modes;
    bool propagates;
  } cases[] = {{0, withGrids, true}, {0, withGrids, true}, {1, plain, false}, {0, withGrids, true}};
  for (const auto& c : cases) {
    bind(c.topic);
    EXPECT_EQ(Values(Control<QComboBox>("cbxMPMode")), c.modes) << c.topic;
    EXPECT_EQ(Tool("spbPropagMPMode")->isHidden(), !c.propagates) << c.topic;
  }
}

TEST_F(PictureEditor, CtrlWithPreviousAndNextReordersThePictures) {
  TZvPictureObjectEditor& editor = OpenEditor({"m1", "m2", "m3"});
  auto& app = HeadlessAppServices();
  struct Case {
    int shown;
    bool next;
    bool ctrl;
    QStringList order;
    int shownAfter;
  } cases[] = {
      {0, true, true, {"m2", "m1", "m3"}, 1}, // picture 1 becomes picture 2, still shown
      {1, true, true, {"m2", "m3", "m1"}, 2},  {2, true, true, {"m2", "m3", "m1"}, 2}, // the last one stays where it is
      {2, false, true, {"m2", "m1", "m3"}, 1}, {0, false, true, {"m2", "m1", "m3"}, 0}, // the first one too
      {0, true, false, {"m2", "m1", "m3"}, 1}, // without Ctrl only the picture shown changes
  };
  for (const Case& c : cases) {
    editor.ShowPicture(c.shown, false);
    app.SetModifiers(c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    Tool(c.next ? "cbxNextPic" : "cbxPrevPic")->click();
    app.SetModifiers(Qt::NoModifier);
    EXPECT_EQ(PicUids(), c.order) << c.shown << c.next;
    EXPECT_EQ(editor.ShownPicture(), c.shownAfter) << c.shown << c.next;
    EXPECT_EQ(Control<QComboBox>("cbxPicNum")->currentIndex(), c.shownAfter) << c.shown << c.next;
  }
}

} // namespace test_PictureEditor
