// The picture page of the paragraph editor putting pictures into a paragraph and storing the
// picture's options: clearing, restoring, pasting, the width and the badge.
#include <QtCore/QDirIterator>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <QtWidgets/QLabel>

#include "fzvDialogEditLink.h"
#include "fzvDialogOpenMediaPics.h"
#include "fzvFormImagePreview.h"
#include "uzvFolders.h"
#include "uzvPictureDialogs.h"
#include "uzvThumbnails.h"
#include "zvModalDriver.h"
#include "zvPictureParagraphTest.h"
#include "fzvBrickPicturePage.h"

namespace test_PictureOptions {

namespace {

class PictureOptions : public zvtest::PictureParagraphTest {
protected:
  // Every file below a folder, with its path.
  static QStringList FilesBelow(const QString& folder, const QStringList& masks = {}, bool deep = true) {
    QStringList files;
    QDirIterator it(folder, masks, QDir::Files | QDir::Hidden, deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
  }
};

} // namespace

TEST_F(PictureOptions, ClearingAPicture) {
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
    TZvFrameBrick& panel = OpenPictures(c.pics);
    auto& app = HeadlessAppServices();
    ResetAnswers();
    if (c.button) app.QueueButton(c.button);
    else app.SetModifiers(Qt::ControlModifier);
    panel.PicturePage().sbtParaClearPic->click();
    app.SetModifiers(Qt::NoModifier);
    EXPECT_EQ(PicUids(), c.left) << c.name;
    EXPECT_EQ(Used(), c.used) << c.name;
    EXPECT_EQ(app.Messages().contains("Clear picture?"), c.button != 0) << c.name;
    // The last picture gone, the object list says "None" and the picture page goes.
    const bool none = c.left.isEmpty();
    EXPECT_EQ(panel.cbxParaObj->currentIndex(), none ? 0 : 1) << c.name;
    EXPECT_EQ(panel.cpParaPic->isHidden(), none) << c.name;
    EXPECT_EQ(FSite->GetModified(), c.button != mbNo) << c.name;
  }
}

TEST_F(PictureOptions, RestoringTheOriginalPicture) {
  const QString source = MakePicture("holiday.jpg");
  TZvFrameBrick& panel = OpenPictures({});
  const QString uid = Library().AddMedia(source, {}, {}, {}, {}, 0);
  ASSERT_FALSE(uid.isEmpty());
  FTopic->BrickVal_AddPicMUID(Para("a"), uid);
  panel.PicturePage().LoadPicture(0, false);
  int reloads = 0;
  QObject::connect(&panel, &TZvFrameBrick::ReloadPreviewRequested, [&reloads] { ++reloads; });
  auto& app = HeadlessAppServices();

  // The source is there: confirmed, the paragraph takes it again and the preview reloads.
  app.QueueButton(mbYes);
  panel.PicturePage().sbtParaRestorePic->click();
  EXPECT_TRUE(app.Messages().contains("Restore original image?"));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(PicUids(), QStringList{uid});

  // The source is gone: the user is asked to locate it; No leaves everything as it was.
  ASSERT_TRUE(QFile::remove(source));
  ResetAnswers();
  FSite->SetModified(false);
  app.QueueButton(mbNo);
  panel.PicturePage().sbtParaRestorePic->click();
  ASSERT_EQ(app.Messages().size(), 1);
  EXPECT_TRUE(app.Messages().at(0).startsWith("Zarvo can't find anymore the original file for this picture ("));
  EXPECT_TRUE(app.Messages().at(0).contains("holiday.jpg"));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(PicUids(), QStringList{uid});
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(PictureOptions, PastingGoesStraightIntoTheLibrary) {
  TZvFrameBrick& panel = OpenPictures({});
  const QString uid = Library().AddMedia(MakePicture("first.jpg"), {}, "The title", {}, "The alt", 0);
  FTopic->BrickVal_AddPicMUID(Para("a"), uid);
  panel.PicturePage().LoadPicture(0, false);
  FSite->SetModified(false);
  auto& app = HeadlessAppServices();
  const QStringList tempBefore = FilesBelow(TempDir());
  const QStringList systemBefore = FilesBelow(QDir::tempPath(), {"pic*"}, false);

  // Nothing to paste: told so, nothing changes.
  QApplication::clipboard()->clear();
  panel.PicturePage().sbtParaPastePic->click();
  EXPECT_EQ(app.Messages(), QStringList{"Zarvo can't find any picture to paste from the clipboard."});
  EXPECT_EQ(PicUids(), QStringList{uid});
  EXPECT_FALSE(FSite->GetModified());

  QImage image(640, 400, QImage::Format_ARGB32);
  image.fill(QColor(0, 128, 255));
  QApplication::clipboard()->setImage(image);
  panel.PicturePage().sbtParaPastePic->click();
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

TEST_F(PictureOptions, WidthTakesWholePixelNumbersOnly) {
  TZvFrameBrick& panel = OpenPictures({"m1"});
  EXPECT_EQ(panel.PicturePage().cbxPicW->currentText(), "160px");
  struct Case {
    const char* typed;
    int stored;
  } cases[] = {{"300px", 300}, {"300 px", 300}, {" 480px", 300}, {"0px", 300}, {"px", 300}, {"abc", 300},
               {"480", 480},   {"75px", 75}};
  for (const Case& c : cases) {
    panel.PicturePage().cbxPicW->setEditText(c.typed);
    EXPECT_EQ(Para("a")->ReadInteger("picture.width", 160), c.stored) << c.typed;
  }
}

TEST_F(PictureOptions, BadgeEntries) {
  // The badge folder holds a PNG with an SVG twin and a PNG alone; the panel is made after.
  QImage badge(48, 48, QImage::Format_ARGB32);
  badge.fill(Qt::yellow);
  const QString badges = TemplatesDir() + "badges/";
  QDir().mkpath(badges);
  ASSERT_TRUE(badge.save(badges + "new.png"));
  ASSERT_TRUE(badge.save(badges + "sale.png"));
  WriteFile("program/templates/badges/new.svg",
                              R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
  TZvFrameBrick& panel = OpenPictures({"m1"}, "<badge_muid>old</badge_muid>");
  ASSERT_EQ(panel.PicturePage().cbxPicBadge->count(), 4);
  EXPECT_EQ(panel.PicturePage().cbxPicBadge->currentIndex(), 1);
  const auto choose = [&](int entry) {
    panel.PicturePage().cbxPicBadge->setCurrentIndex(entry);
    Q_EMIT panel.PicturePage().cbxPicBadge->activated(entry);
    return Para("a")->ReadString("picture.badge_muid");
  };
  // Entry 1 stands for the stored badge: choosing it changes nothing.
  EXPECT_EQ(choose(1), "old");
  EXPECT_FALSE(FSite->GetModified());
  const QString withTwin = choose(panel.PicturePage().cbxPicBadge->findText("new"));
  EXPECT_TRUE(Library().GetMediaSrc(withTwin).endsWith("new.svg")) << withTwin.toStdString();
  const QString alone = choose(panel.PicturePage().cbxPicBadge->findText("sale"));
  EXPECT_TRUE(Library().GetMediaSrc(alone).endsWith("sale.png")) << alone.toStdString();
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(choose(0), "");
  EXPECT_TRUE(Para("a")->FindTag("picture.badge_muid") != nullptr);
}

TEST_F(PictureOptions, BrowsingWithCtrlPicksFromTheLibrary) {
  TZvFrameBrick& panel = OpenPictures({});
  auto& app = HeadlessAppServices();
  // Ctrl on a site without generated pictures: told so, no picker shown.
  app.SetModifiers(Qt::ControlModifier);
  {
    zvtest::ModalDriver driver({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }}, 2000);
    panel.PicturePage().sbtParaBrowsePic->click();
    EXPECT_EQ(driver.StepsRun(), 0u);
  }
  EXPECT_EQ(app.Messages(), QStringList{"No picture"});

  // Ctrl with pictures in the library: the picker's choice is appended, in list order.
  const QString a = Library().AddMedia(MakePicture("apple.jpg"), {}, "Apple", {}, "An apple", 0);
  const QString b = Library().AddMedia(MakePicture("berry.jpg"), {}, {}, {}, {}, 0);
  {
    zvtest::ModalDriver driver({[](QWidget* w) {
      auto* picker = qobject_cast<TZvDialogOpenMediaPics*>(w);
      ASSERT_NE(picker, nullptr);
      picker->lbxPics->selectAll();
      picker->btnOKClick();
    }});
    panel.PicturePage().sbtParaAddSubPic->click();
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  app.SetModifiers(Qt::NoModifier);
  EXPECT_EQ(PicUids(), QStringList({a, b}));
  EXPECT_EQ(panel.PicturePage().edtImgAlt->text(), "An apple");
  EXPECT_EQ(panel.PicturePage().edtImgTitle->text(), "Apple");
  // Showing the texts wrote nothing into the other picture's medium.
  EXPECT_EQ(Library().GetMediaAlt(b), "");
}

TEST_F(PictureOptions, ClickAndHoverLists) {
  TZvFrameBrick& panel = OpenPictures({"m1"});
  const auto choose = [](QComboBox* box, const QString& value) {
    for (int i = 0; i < box->count(); ++i)
      if (box->itemData(i).toString().section(u'=', -1) == value) {
        box->setCurrentIndex(i);
        Q_EMIT box->activated(i);
        return;
      }
    ADD_FAILURE() << value.toStdString();
  };
  EXPECT_EQ(panel.PicturePage().cbxPicClickAction->itemText(1), "Zoom");
  // "link" opens the link editor at once; cancelled, the action stays without a link.
  {
    zvtest::ModalDriver driver({[](QWidget* w) {
      EXPECT_NE(qobject_cast<TZvDialogEditLink*>(w), nullptr);
      qobject_cast<QDialog*>(w)->reject();
    }});
    choose(panel.PicturePage().cbxPicClickAction, "link");
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_EQ(Para("a")->ReadString("picture.onclick"), "link");
  EXPECT_EQ(FTopic->BrickVal_GetPicLink(Para("a"), 0), "");
  EXPECT_FALSE(panel.PicturePage().sbtPicLink->isHidden());
  choose(panel.PicturePage().cbxPicClickAction, "zoom");
  EXPECT_EQ(Para("a")->ReadString("picture.onclick"), "zoom");
  EXPECT_TRUE(panel.PicturePage().sbtPicLink->isHidden());

  // A text overlay puts the hover text where the badge and the ribbon were.
  choose(panel.PicturePage().cbxPicHover, "textovr-pop");
  EXPECT_EQ(Para("a")->ReadString("picture.onhover"), "textovr-pop");
  EXPECT_FALSE(panel.PicturePage().pnlHoverText->isHidden());
  EXPECT_TRUE(panel.PicturePage().Label9->isHidden());
  EXPECT_TRUE(panel.PicturePage().Label39->isHidden());
  choose(panel.PicturePage().cbxPicHover, "evzh_lens");
  EXPECT_TRUE(panel.PicturePage().pnlHoverText->isHidden());
  EXPECT_FALSE(panel.PicturePage().Label9->isHidden());
  // Each change reached the preview as an object refresh.
  EXPECT_EQ(FView.Scripts.filter(" .pobj\").replaceWith(").size(), 4);
}

TEST_F(PictureOptions, ThumbnailClickPreviewsOrBrowses) {
  TZvFrameBrick& panel = OpenPictures({"missing"});
  // No file for the picture: the click browses for one instead.
  {
    zvtest::ModalDriver driver({[](QWidget* w) {
      EXPECT_NE(qobject_cast<TZvSysDialogBrowsePicture*>(w), nullptr);
      qobject_cast<QDialog*>(w)->reject();
    }});
    Q_EMIT panel.PicturePage().pbxPicture->clicked();
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  const QString uid = Library().AddMedia(MakePicture("view.jpg", 1200, 900), {}, {}, {}, {}, 0);
  FTopic->BrickVal_SetPicUID(Para("a"), uid, 0);
  {
    zvtest::ModalDriver driver({[](QWidget* w) {
      auto* preview = qobject_cast<TZvFormImagePreview*>(w);
      ASSERT_NE(preview, nullptr);
      EXPECT_FALSE(preview->PictureSize().isEmpty());
      preview->reject();
    }});
    Q_EMIT panel.PicturePage().pbxPicture->clicked();
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_EQ(PicUids(), QStringList{uid});
}

} // namespace test_PictureOptions
