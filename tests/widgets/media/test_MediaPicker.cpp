// The media picture picker over the generated pictures of a site: which files it lists, the
// "empty" answer, the grid's columns and what OK gives back.
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include "fzvDialogOpenMediaPics.h"
#include "uzvAppServices.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvThumbnails.h"
#include "zvFrameControls.h"
#include "zvTopicTestSupport.h"

namespace test_MediaPicker {

namespace {

class MediaPicker : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    RegisterMediaLib();
    FSite = OpenSiteWithTopics(QString());
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteMediaLibFactory({});
    TopicTest::TearDown();
  }
  QString Medium() const { return FSite->DirRoot() + "Design/_media/img/medium/"; }
  // A picture imported into the library; returns its uid.
  QString Import(const QString& name) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString file = PathOf("pictures/" + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_TRUE(image.save(file, "JPEG"));
    return SiteMediaLib(*FSite)->AddMedia(file, {}, {}, {}, {}, 0);
  }
  void Select(TZvDialogOpenMediaPics& picker, std::initializer_list<int> rows, int current) {
    QListView* list = zvtest::Ctl<QListView>(picker, "lbxPics");
    auto* model = list->model();
    list->clearSelection();
    for (int row : rows) list->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select);
    list->selectionModel()->setCurrentIndex(model->index(current, 0), QItemSelectionModel::NoUpdate);
  }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace

TEST_F(MediaPicker, ListsPictureFilesOfAnyLetterCaseOnly) {
  for (const char* name : {"b.JPG", "a.png", "c.svg", ".hidden.png", "notes.txt", "e.WebP", "noext", "d.jpeg"})
    WriteFile(QStringLiteral("folder/") + name, "x");
  QDir().mkpath(PathOf("folder/sub.png"));
  EXPECT_EQ(MediaPickerFiles(PathOf("folder") + "/"), QStringList({"a.png", "b.JPG", "d.jpeg", "e.WebP"}));
  EXPECT_TRUE(MediaPickerFiles(PathOf("missing") + "/").isEmpty());
}

TEST_F(MediaPicker, NothingToChooseGivesEmpty) {
  TZvDialogOpenMediaPics picker;
  EXPECT_EQ(picker.Folder(), Medium());
  EXPECT_EQ(picker.ChosenUid(), "empty");
  EXPECT_TRUE(picker.NothingToChoose());
  EXPECT_TRUE(zvtest::Ctl<QListView>(picker, "lbxPics")->isHidden());
  // A folder of files that are no pictures is just as empty.
  WriteFile(QString("sites/site/Design/_media/img/medium/readme.txt"), "x");
  TZvDialogOpenMediaPics again;
  EXPECT_TRUE(again.NothingToChoose());
}

TEST_F(MediaPicker, ColumnsFollowTheWindowWidth) {
  Import("one.jpg");
  TZvDialogOpenMediaPics picker;
  picker.show();
  for (const auto& [width, columns] : {std::pair{1280, 10}, std::pair{1300, 10}, std::pair{1408, 11}, std::pair{1024, 8}}) {
    picker.resize(width, 700);
    EXPECT_EQ(picker.Columns(), columns) << width;
  }
  EXPECT_EQ(MediaPickerColumns(127), 1);
}

TEST_F(MediaPicker, OkGivesTheUidsOfLibraryPicturesOnly) {
  const QString a = Import("apple.jpg");
  const QString c = Import("cherry.jpg");
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(c.isEmpty());
  // A file of the size folder that no medium names.
  QImage stray(100, 100, QImage::Format_RGB32);
  stray.fill(Qt::gray);
  ASSERT_TRUE(stray.save(Medium() + "banana.jpg", "JPEG"));
  TZvDialogOpenMediaPics picker;
  ASSERT_EQ(zvtest::Ctl<QListView>(picker, "lbxPics")->model()->rowCount(), 3);
  EXPECT_FALSE(picker.NothingToChoose());
  EXPECT_FALSE(zvtest::Ctl<QListView>(picker, "lbxPics")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QListView>(picker, "lbxPics")->currentIndex().row(), 0);

  // The stray file alone cannot be chosen: the dialog stays open, nothing is given.
  Select(picker, {1}, 1);
  zvtest::Ctl<QPushButton>(picker, "btnOK")->click();
  EXPECT_NE(picker.result(), QDialog::Accepted);
  EXPECT_TRUE(picker.ChosenUids().isEmpty());

  // With it among others it is left out; no empty line.
  Select(picker, {2, 1, 0}, 2);
  zvtest::Ctl<QPushButton>(picker, "btnOK")->click();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.ChosenUid(), c);
  EXPECT_EQ(picker.ChosenUids(), QStringList({a, c}));

  // A double click with one picture selected closes the dialog with it.
  TZvDialogOpenMediaPics again;
  Select(again, {2}, 2);
  QListView* list = zvtest::Ctl<QListView>(again, "lbxPics");
  Q_EMIT list->doubleClicked(list->model()->index(2, 0));
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(again.ChosenUids(), QStringList{c});
}

TEST_F(MediaPicker, SingleChoiceGivesTheSameUidAsMultiple) {
  const QString uid = Import("under_score.jpg");
  TZvDialogOpenMediaPics picker;
  picker.SetMultiSelect(false);
  picker.btnOKClick();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.ChosenUid(), uid);
  EXPECT_EQ(picker.ChosenUids(), QStringList{uid});
}

TEST_F(MediaPicker, ThumbnailsAreReadScaledAndOnce) {
  QImage big(1600, 800, QImage::Format_RGB32);
  big.fill(Qt::blue);
  const QString file = PathOf("big.jpg");
  ASSERT_TRUE(big.save(file, "JPEG"));
  ClearThumbnailCache();
  const int before = ThumbnailReads();
  const QImage cell = ThumbnailImage(file, QSize(128, 128));
  EXPECT_EQ(cell.size(), QSize(128, 64));
  // Painting the cell again decodes nothing.
  EXPECT_EQ(ThumbnailImage(file, QSize(128, 128)).size(), QSize(128, 64));
  EXPECT_EQ(ThumbnailReads(), before + 1);
  // Small pictures are not enlarged; a missing file gives nothing.
  EXPECT_EQ(ThumbnailImage(file, QSize(4000, 4000)).size(), QSize(1600, 800));
  EXPECT_TRUE(ThumbnailImage(PathOf("none.jpg"), QSize(128, 128)).isNull());
  // A file written again is read again.
  QImage other(100, 300, QImage::Format_RGB32);
  other.fill(Qt::red);
  ASSERT_TRUE(other.save(file, "JPEG"));
  EXPECT_EQ(ThumbnailImage(file, QSize(128, 128)).size(), QSize(42, 128));
}

} // namespace test_MediaPicker
