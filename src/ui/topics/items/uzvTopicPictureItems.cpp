// Pictures added as items of an album or catalogue: the "Add pictures..." entries and the
// progress window the user can stop.
#include "uzvTopicItemCommands.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include "fzvDialogBuildProgress.h"
#include "fzvDialogOpenMediaPics.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvPictureDialogs.h"
#include "uzvTopic.h"
#include "uzvTopicItemRules.h"

namespace {

// The progress window: "Adding Pictures", one step per picture; while it shows, the main
// window takes no input. Its cancel button only raises the flag the loop asks about.
class TPictureItemsProgress : public IZvPictureItemsProgress {
 public:
  TPictureItemsProgress(QWidget* owner, int count) : FDialog(new TZvDialogBuildProgress(owner)) {
    FDialog->setWindowTitle(ZvTr("Adding Pictures"));
    FDialog->SetSteps(count);
    // Escape and the window's close button ask too, and the window stays.
    FDialog->KeepOpenOnCancel();
    FDialog->setWindowModality(Qt::ApplicationModal);
    FDialog->show();
  }
  ~TPictureItemsProgress() override { delete FDialog.data(); }
  void Step(int k, int count) override {
    if (!FDialog) return;
    FDialog->SetProgressText(ZvTr("Processing image %d on %d")
                                 .replace(QStringLiteral("%d"), QString::number(k))
                                 .replace(QStringLiteral("%d"), QString::number(count)));
    FDialog->StepIt();
    QApplication::processEvents();
  }
  bool CancelPressed() override {
    QApplication::processEvents();
    return FDialog && FDialog->Cancelled();
  }
  void ClearCancel() override {
    if (FDialog) FDialog->ClearCancel();
  }

 private:
  QPointer<TZvDialogBuildProgress> FDialog;
};

} // namespace

void TZvTopicItemCommands::AddPicturesAsItems(const QStringList& Entries, int Position, bool ByMediaUID) {
  if (!H.CurrentTopic()) return;
  TPictureItemsProgress progress(H.Widget(), int(Entries.size()));
  AddPicturesAsItemsTo(*H.CurrentTopic(), Entries, Position, ByMediaUID, &progress);
}

void TZvTopicItemCommands::sbtAddSeveralImagesClick(QObject* Sender) {
  TZvTopic* topic = H.CurrentTopic();
  if (!topic) return;
  QStringList entries;
  bool byMediaUID = false;
  if (AppServices().KeyboardModifiers() & Qt::ControlModifier) {
    // The pictures of the site's media library.
    TZvDialogOpenMediaPics picker(H.Widget());
    picker.SetMultiSelect(true);
    if (picker.NothingToChoose()) {
      AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
      return;
    }
    if (H.Seams().ExecChoiceDialog(picker) != QDialog::Accepted || picker.ChosenUid().isEmpty()) return;
    entries = picker.ChosenUids();
    byMediaUID = true;
  } else {
    if (FBrowsePictures) {
      entries = FBrowsePictures(QString(), true);
    } else {
      TZvSysDialogBrowsePicture dialog(H.Widget(), QString());
      dialog.SetMultiSel(true);
      if (dialog.exec() == QDialog::Accepted) entries = dialog.SelectedPics();
    }
    if (entries.isEmpty()) {
      topic->SetModified(true);
      return;
    }
  }
  const int tag = Sender ? Sender->property("Tag").toInt() : 0;
  const bool album = topic->GetType() == QLatin1String("album");
  TXMLTag* context = album && H.ContextBrick() ? topic->Item_FromBrickVal(H.ContextBrick()) : nullptr;
  AddPicturesAsItems(entries, PicturesPosition(*topic, tag, context), byMediaUID);
  H.lbxTopicListClick();
  topic->SetModified(true);
}
