// The rating list of the paragraph editor: entries added and edited through the card dialog
// (which turns into a rating dialog for ratings), their pictures exchanged with the site's
// media library, and the shared delete and move steps.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "fzvBrickWidgetOptions.h"
#include "fzvDialogEditCard.h"
#include "fzvBrickValueLists.h"
#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

constexpr TZvValueList kRatings = TZvValueList::Rating;
// The size a stored picture is shown at in the dialog.
constexpr int kCardPictureSize = 1600;

IZvSiteMediaLib* MediaLibOf(const TZvTopic* topic) {
  const TZvSite* site = topic ? topic->ParentSite() : nullptr;
  return site ? site->MediaLib() : nullptr;
}

// The file of the entry's picture, empty when it has none.
QString PictureFile(IZvSiteMediaLib* ml, const TXMLTag* entry) {
  const QString muid = entry->ReadString(QStringLiteral("img.muid"));
  return muid.isEmpty() || !ml ? QString() : ml->GetMediaFullPath(muid, kCardPictureSize, false, false);
}

// The picture the dialog ends with: a picture other than the one it opened with enters the
// media library; none removes the entry's picture. An unchanged picture is left as it is.
void StorePicture(IZvSiteMediaLib* ml, TXMLTag* entry, const QString& newImg, const QString& oldImg) {
  if (newImg == oldImg) return;
  if (newImg.isEmpty()) {
    entry->DeleteTag(QStringLiteral("img"));
    return;
  }
  const QString uid = ml ? ml->AddMedia(newImg, QString(), QString(), QString(), QString(), 0) : QString();
  if (!uid.isEmpty()) entry->WriteString(QStringLiteral("img.muid"), uid);
}

} // namespace

// ---- ratings ----

void TZvBrickWidgetOptions::btnRatingsAddValClick() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  TZvDialogEditCard d(&FFrame, FBound.Topic(), true, QString());
  d.edtName->clear();
  d.mmoText->clear();
  d.SetRatingValue(QStringLiteral("5"));
  if (!FRunCardDialog || !FRunCardDialog(d)) return;
  const TZvValueListModel& model = *FFrame.ValueLists().ValueList(kRatings).Model;
  IZvSiteMediaLib* ml = MediaLibOf(FBound.Topic());
  FFrame.ValueLists().ValueListAdd(kRatings, [&](TXMLTag* e) {
    model.WriteLoc(e, QStringLiteral("name"), d.edtName->text());
    model.WriteLoc(e, QStringLiteral("text"), d.mmoText->toPlainText());
    e->WriteString(QStringLiteral("value"), d.RatingValue());
    StorePicture(ml, e, d.FNewImg, QString());
  });
}

void TZvBrickWidgetOptions::SelectRatingsVal(int AIndex) {
  TXMLTag* entry = FFrame.ValueLists().ValueListEditEntry(kRatings, AIndex, false);
  if (!entry) return;
  const TZvValueListModel& model = *FFrame.ValueLists().ValueList(kRatings).Model;
  IZvSiteMediaLib* ml = MediaLibOf(FBound.Topic());
  const QString imgFile = PictureFile(ml, entry);
  TZvDialogEditCard d(&FFrame, FBound.Topic(), false, imgFile);
  d.edtName->setText(model.ReadLoc(entry, QStringLiteral("name")));
  d.mmoText->setPlainText(model.ReadLoc(entry, QStringLiteral("text")));
  d.SetRatingValue(entry->ReadString(QStringLiteral("value"), QStringLiteral("5")));
  if (!FRunCardDialog || !FRunCardDialog(d)) return;
  model.WriteLoc(entry, QStringLiteral("name"), d.edtName->text());
  model.WriteLoc(entry, QStringLiteral("text"), d.mmoText->toPlainText());
  entry->WriteString(QStringLiteral("value"), d.RatingValue());
  StorePicture(ml, entry, d.FNewImg, imgFile);
  FFrame.ValueLists().ValueListEdited(kRatings, entry);
}

void TZvBrickWidgetOptions::btnRatingsEditValClick() { SelectRatingsVal(-1); }
void TZvBrickWidgetOptions::btnRatingsDelValClick() { FFrame.ValueLists().ValueListDelete(kRatings, true); }
void TZvBrickWidgetOptions::btnRatingsMoveUpClick() { FFrame.ValueLists().ValueListMove(kRatings, -1); }
void TZvBrickWidgetOptions::btnRatingsMoveDownClick() { FFrame.ValueLists().ValueListMove(kRatings, 1); }
