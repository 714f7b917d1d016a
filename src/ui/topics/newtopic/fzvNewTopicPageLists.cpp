// The lists of the new-topic page: pictures of a page, an album or a catalogue, media files of
// a catalogue, and the topics gathered into an article or a group.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvControlHelpers.h"
#include "uzvPictureDialogs.h"

namespace {

// The whole string goes through ZvTr, so a translation may change the caption but has to keep the
// patterns after the bar.
const char* const kPictureFilter = "Images (*.gif;*.png;*.webp;*.jpg;*.jpeg)|*.gif;*.png;*.webp;*.jpg;*.jpeg";

} // namespace

void TZvNewTopicPage::AddFiles(QListWidget* list, const QStringList& files) {
  for (const QString& file : files) list->addItem(file);
}

QStringList TZvNewTopicPage::BrowsePictures(const QString& title) {
  // The dialog starts where the last picture of the page's lists came from.
  QString folder;
  // The order of this list decides: the first list with entries wins and its last entry gives the
  // folder. With pictures in both the album and the catalogue list, the album's folder is used. If
  // all four are empty, PictureDialogFolder gets an empty string.
  for (QListWidget* list : {lbxNewAlbumPics, lbxNewCataloguePics, lbxNewPagePics, lbxPageBkgImg})
    if (list->count() > 0) {
      folder = QFileInfo(list->item(list->count() - 1)->text()).absolutePath();
      break;
    }
  return FOpenFiles(title, PictureDialogFolder(folder), ZvTr(kPictureFilter), true);
}

void TZvNewTopicPage::DeleteListEntry(QListWidget* list) {
  const int i = list->currentRow();
  // A row can be current without being selected, so both are checked; an empty list has current
  // row -1.
  if (i < 0 || !list->item(i)->isSelected()) return;
  // takeItem hands ownership to the caller, so the item must be deleted here.
  delete list->takeItem(i);
}

// With keepIndex the current row stays at the old position, which now holds the neighbour;
// otherwise it follows the moved entry.
void TZvNewTopicPage::MoveListEntry(QListWidget* list, bool up, bool keepIndex) {
  const int i = list->currentRow();
  const int j = up ? i - 1 : i + 1;
  if (i < 0 || j < 0 || j >= list->count()) return;
  QListWidgetItem* item = list->takeItem(i);
  // Index j is right in both directions, although the removal shifts the rows. Moving B down in A
  // B C leaves A C, and inserting at 2 gives A C B.
  list->insertItem(j, item);
  list->setCurrentRow(keepIndex ? i : j);
}

void TZvNewTopicPage::btnNewAlbumAddPicsClick() {
  const QStringList files = BrowsePictures(btnNewAlbumAddPics->text());
  AddFiles(lbxNewAlbumPics, files);
  if (FNewTopicNameChanged || files.isEmpty()) return;
  // The album takes the name of the first picture's folder, once.
  QString name = QFileInfo(QFileInfo(files.first()).absolutePath()).fileName().trimmed();
  // "D:/Photos/Rome/a.jpg" gives "Rome"; a picture directly in a drive root has no folder name and
  // falls back to "Album".
  if (name.isEmpty()) name = ZvTr("Album");
  {
    const auto updating = H.HoldUpdating();
    edtNewTopicName->setText(GetUniqueNewTopicName(name));
  }
  FNewTopicNameChanged = true;
}

// The button's "Tag" property, set by ApplyCatalogueTemplate, chooses the files: 0 or unset means
// pictures, 1 audio, any other value video.
void TZvNewTopicPage::btnNewCatalogueAddPicsClick(QObject* Sender) {
  const int tag = btnNewCatalogueAddPics->property("Tag").toInt();
  if (tag == 0) {
    AddFiles(lbxNewCataloguePics, BrowsePictures(btnNewCatalogueAddPics->text()));
    return;
  }
  TDVIniFile& ini = SettingsIni();
  const QString section = QStringLiteral("General"), key = QStringLiteral("LastICSFolder");
  QString title;
  if (auto* b = qobject_cast<QAbstractButton*>(Sender)) title = b->text();
  const QStringList files = FOpenFiles(title, ini.ReadString(section, key, QString()),
                                       tag == 1 ? ZvTr("Audio files|*.mp3;*.ogg") : ZvTr("Video files|*.mp4;*.webm;*.ogv"), true);
  // A cancelled dialog leaves both the remembered folder and the list as they were.
  if (files.isEmpty()) return;
  ini.WriteString(section, key, QFileInfo(files.first()).absolutePath() + u'/');
  AddFiles(lbxNewCataloguePics, files);
}

void TZvNewTopicPage::rbtStartCatalogueWithPicsClick() {
  if (H.Updating()) return;
  const bool withPics = rbtStartCatalogueWithPics->isChecked();
  SetControlsEnabled(pnlStartCatalogueWithPics, {}, withPics, true);
  // The dialog opens by itself only while the list is empty, so coming back to this option keeps
  // the files already gathered.
  if (withPics && lbxNewCataloguePics->count() == 0) btnNewCatalogueAddPicsClick(rbtStartCatalogueWithPics);
}

void TZvNewTopicPage::btnNewArticleMoveClick(bool up) {
  QListWidget* list = lbxTopicsArticle;
  const int i = list->currentRow();
  const int j = up ? i - 1 : i + 1;
  if (i < 0 || j < 0 || j >= list->count()) return;
  // The moved topic keeps its selection, its neighbour its own.
  const bool neighbourSelected = list->item(j)->isSelected();
  QListWidgetItem* item = list->takeItem(i);
  list->insertItem(j, item);
  // NoUpdate moves the current row without touching the selection, which the next two lines set.
  // Moving row 2 up puts the neighbour from row 1 at row 2, so its saved state is applied at i.
  list->setCurrentRow(j, QItemSelectionModel::NoUpdate);
  list->item(i)->setSelected(neighbourSelected);
  list->item(j)->setSelected(true);
}
