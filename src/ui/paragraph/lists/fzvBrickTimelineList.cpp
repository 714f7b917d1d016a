// The timeline list of the paragraph editor: adding and editing events through the event
// dialog, duplicates, deletions and moves, and the order of the events (by hand, or sorted by
// date again after every add and edit).
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogEditTimeline.h"
#include "fzvBrickValueLists.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTimelineIcons.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionRules.h"

namespace {

constexpr TZvValueList kTimeline = TZvValueList::Timeline;
// The size a stored picture is shown at in the dialog.
constexpr int kEventPictureSize = 1600;

// The link markup without its picture tags ("<img " to the next ">").
QString WithoutPictures(QString link) {
  // Each pass cuts one picture tag: if it starts at 4 and its closing bracket is at 20, 17
  // characters go. A tag that is never closed is cut to the end of the text, so the loop always
  // comes to an end.
  for (;;) {
    const qsizetype from = link.indexOf(QLatin1String("<img "));
    if (from < 0) return link;
    const qsizetype to = link.indexOf(u'>', from);
    link.remove(from, to < 0 ? link.size() - from : to + 1 - from);
  }
}

IZvSiteMediaLib* MediaLibOf(const TZvTopic* topic) {
  const TZvSite* site = topic ? topic->ParentSite() : nullptr;
  return site ? site->MediaLib() : nullptr;
}

// Writes the dialog's values into the event. adding: a new event; oldImg: the picture the
// dialog was opened with.
void WriteEvent(const TZvValueListModel& model, IZvSiteMediaLib* ml, TXMLTag* e, const TZvDialogEditTimeline& d,
                bool adding, const QString& oldImg) {
  // Milestone is what remains when neither of the other two types is checked.
  e->WriteString(QStringLiteral("type"), d.rbtTypeInverted->isChecked() ? QStringLiteral("inverted")
                                         : d.rbtTypePanel->isChecked()  ? QStringLiteral("panel")
                                                                        : QStringLiteral("milestone"));
  e->WriteDateTime(QStringLiteral("date"), d.dtpDate->dateTime());
  const int display = d.DisplayNumber();
  e->WriteInteger(QStringLiteral("display_date"), display);
  // Display 0 shows the event's own text instead of a formatted date. With any other display that
  // text is removed from an edited event; a new one has none yet.
  if (display == 0)
    model.WriteLoc(e, QStringLiteral("datetext"), d.edtDateText->text());
  else if (!adding)
    e->DeleteTag(QStringLiteral("datetext"));
  model.WriteLoc(e, QStringLiteral("title"), d.edtTitle->text());
  model.WriteLoc(e, QStringLiteral("text"), d.mmoText->toPlainText());
  model.WriteLoc(e, QStringLiteral("link"), d.edtLink->text());
  // The picture goes into the media library only if it was changed in the dialog; otherwise each
  // edit would add it again. Emptying it removes the event's picture. If the library is absent or
  // returns no id, the earlier picture stays.
  if (adding || d.FNewImg != oldImg) {
    if (!d.FNewImg.isEmpty()) {
      const QString uid = ml ? ml->AddMedia(d.FNewImg, QString(), QString(), QString(), QString(), 0) : QString();
      if (!uid.isEmpty()) e->WriteString(QStringLiteral("img.muid"), uid);
    } else if (!adding) {
      e->DeleteTag(QStringLiteral("img"));
    }
  }
  e->WriteBool(QStringLiteral("dateicon.used"), d.chkDateIcon->isChecked());
  // The name is written only while the icon is in use, so unticking the box keeps the earlier
  // choice, which the dialog shows when it is opened again.
  if (d.chkDateIcon->isChecked()) e->WriteString(QStringLiteral("dateicon.name"), d.FDateIcon);
  e->WriteBool(QStringLiteral("bubble.used"), d.chkBubble->isChecked());
  if (d.chkBubble->isChecked()) {
    // Writes the value of the chosen kind and leaves the other one as it was stored.
    if (d.rbtBubbleIcon->isChecked()) {
      e->WriteString(QStringLiteral("bubble.type"), QStringLiteral("icon"));
      e->WriteString(QStringLiteral("bubble.icon_name"), d.FBubbleIcon);
    } else {
      e->WriteString(QStringLiteral("bubble.type"), QStringLiteral("text"));
      e->WriteString(QStringLiteral("bubble.icon_text"), d.edtBubbleText->text());
    }
  }
  // isHidden tells whether this box itself was hidden; isVisible would be false for a box in a
  // closed dialog, whatever its own state.
  e->WriteBool(QStringLiteral("img.link"), !d.chkLinkOnImage->isHidden() && d.chkLinkOnImage->isChecked());
}

} // namespace

void TZvBrickValueLists::btnTimelineAddClick() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  TZvDialogEditTimeline d(&FFrame, FBound.Topic(), true, QString());
  d.rbtTypePanel->setChecked(true);
  const QDateTime now = QDateTime::currentDateTime();
  d.dtpDate->setDateTime(now);
  d.dtpTime->setTime(now.time());
  d.edtTitle->setText(GetSampleTimelineField(QStringLiteral("title"), 0));
  d.mmoText->setPlainText(GetSampleTimelineField(QStringLiteral("text"), 0));
  d.edtDateText->setText(ZvTr("Milestone"));
  // Without a dialog runner, or when the dialog is cancelled, no event is added.
  if (!FRunTimelineDialog || !FRunTimelineDialog(d)) return;
  const TZvValueListModel& model = *FValueLists[int(kTimeline)].Model;
  IZvSiteMediaLib* ml = MediaLibOf(FBound.Topic());
  ValueListAdd(kTimeline, [&](TXMLTag* e) { WriteEvent(model, ml, e, d, true, QString()); });
  // Puts the new event in its place by date if the list is sorted; in manual order it stays where
  // it was added.
  cbxTimelineSortChange();
}

namespace {

void FillEventDialog(const TZvValueListModel& model, const TXMLTag* e, TZvDialogEditTimeline& d) {
  // An event without a date opens with the current one, and accepting the dialog then stores it.
  const QDateTime when =
      e->FindTag(QStringLiteral("date")) ? e->ReadDateTime(QStringLiteral("date")) : QDateTime::currentDateTime();
  d.dtpDate->setDateTime(when);
  d.dtpTime->setTime(when.time());
  d.edtTitle->setText(model.ReadLoc(e, QStringLiteral("title")));
  d.mmoText->setPlainText(model.ReadLoc(e, QStringLiteral("text")));
  // The field shows the link without picture tags, so accepting the dialog also stores it without
  // them.
  d.edtLink->setText(WithoutPictures(model.ReadLoc(e, QStringLiteral("link"))));
  // A missing type reads as panel, but an unknown one selects milestone.
  const QString type = e->ReadString(QStringLiteral("type"), QStringLiteral("panel"));
  if (type == QLatin1String("inverted"))
    d.rbtTypeInverted->setChecked(true);
  else if (type == QLatin1String("panel"))
    d.rbtTypePanel->setChecked(true);
  else
    d.rbtTypeMilestone->setChecked(true);
  // The stored number is not the position in the box; the dialog converts it here, and
  // DisplayNumber gives the number to store in WriteEvent.
  d.cbxDateDisplay->setCurrentIndex(d.GetDisplayIndexFromDateFormat(e->ReadInteger(QStringLiteral("display_date"), 1)));
  d.edtDateText->setText(model.ReadLoc(e, QStringLiteral("datetext"), ZvTr("Milestone")));
  d.chkDateIcon->setChecked(e->ReadBool(QStringLiteral("dateicon.used"), true));
  d.cbxDateIcon->setCurrentIndex(
      GetDateIconIndexFromName(e->ReadString(QStringLiteral("dateicon.name"), QStringLiteral("calendar"))));
  d.chkBubble->setChecked(e->ReadBool(QStringLiteral("bubble.used"), true));
  if (e->ReadString(QStringLiteral("bubble.type"), QStringLiteral("text")) == QLatin1String("icon"))
    d.rbtBubbleIcon->setChecked(true);
  else
    d.rbtBubbleText->setChecked(true);
  d.cbxBubbleIcon->setCurrentIndex(GetBubbleIconIndexFromName(e->ReadString(QStringLiteral("bubble.icon_name"))));
  d.edtBubbleText->setText(e->ReadString(QStringLiteral("bubble.icon_text")));
  d.chkLinkOnImage->setChecked(e->ReadBool(QStringLiteral("img.link"), false));
  // Comes last, because which controls are enabled depends on the boxes and buttons set above.
  d.UpdateEnablers();
}

} // namespace

void TZvBrickValueLists::SelectTimelineVal(int AIndex) {
  if (AIndex < 0) {
    QApplication::beep();
    return;
  }
  TXMLTag* entry = ValueListEditEntry(kTimeline, AIndex, false);
  if (!entry) return;
  const TZvValueListModel& model = *FValueLists[int(kTimeline)].Model;
  IZvSiteMediaLib* ml = MediaLibOf(FBound.Topic());
  const QString muid = entry->ReadString(QStringLiteral("img.muid"));
  // The same path goes to the dialog and, as oldImg, to WriteEvent, where an equal path means that
  // the picture was not changed. It is empty without a picture or a media library.
  const QString imgFile =
      !muid.isEmpty() && ml ? ml->GetMediaFullPath(muid, kEventPictureSize, false, false) : QString();
  TZvDialogEditTimeline d(&FFrame, FBound.Topic(), false, imgFile);
  FillEventDialog(model, entry, d);
  if (!FRunTimelineDialog || !FRunTimelineDialog(d)) return;
  WriteEvent(model, ml, entry, d, false, imgFile);
  ValueListEdited(kTimeline, entry);
  // The date may have been edited, so a sorted list is put in order again.
  cbxTimelineSortChange();
}

void TZvBrickValueLists::btnTimelineEditClick() {
  // Beeps when the list has no model or no event is selected, before any dialog is opened.
  if (!ValueList(kTimeline).Model || !ValueList(kTimeline).Model->Entry(ValueListRow(kTimeline))) {
    QApplication::beep();
    return;
  }
  // The selected row's event; SelectTimelineVal takes it by its position.
  SelectTimelineVal(ValueListRow(kTimeline));
}

void TZvBrickValueLists::btnTimelineDupClick() { ValueListDuplicate(kTimeline); }
void TZvBrickValueLists::btnTimelineDelClick() { ValueListDelete(kTimeline, false); }

void TZvBrickValueLists::btnTimelineMoveUpClick() {
  // In a date order a move by hand would be undone by the next sort. Position 0, or -1 for no
  // choice, is the manual order.
  if (cbxTimelineSort && cbxTimelineSort->currentIndex() > 0) return;
  ValueListMove(kTimeline, -1);
}

void TZvBrickValueLists::btnTimelineMoveDownClick() {
  if (cbxTimelineSort && cbxTimelineSort->currentIndex() > 0) return;
  ValueListMove(kTimeline, 1);
}

// Runs when the order is chosen and after each add or edit. Position 1 sorts ascending and 2
// descending; 0 or -1 means by hand.
void TZvBrickValueLists::cbxTimelineSortChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic() || !cbxTimelineSort) return;
  TValueListControls& l = FValueLists[int(kTimeline)];
  const int order = cbxTimelineSort->currentIndex();
  for (QToolButton* b : {l.MoveUp, l.MoveDown})
    if (b) b->setEnabled(order <= 0);
  // Going back to manual order stores the mode and leaves the events in the order they have now.
  if (order <= 0) {
    FBound.BrickVal()->WriteString(QStringLiteral("timeline.sortdate"), QStringLiteral("manually"));
    FBound.Changed(TZvPreviewScope::None);
    return;
  }
  const bool descending = order == 2;
  FBound.BrickVal()->WriteString(QStringLiteral("timeline.sortdate"),
                                 descending ? QStringLiteral("descending") : QStringLiteral("ascending"));
  // The model may still show another paragraph; it is refilled first, so that the events sorted
  // below belong to the bound one.
  if (l.Model->BrickVal() != FBound.BrickVal()) FillValueList(kTimeline, nullptr);
  // The selection is kept as a tag, since its row number may change with the sorting.
  TXMLTag* selected = l.Model->Entry(ValueListRow(kTimeline));
  // The events in date order (events of one date keep their order, undated ones come last),
  // put in place by exchanges.
  QList<TXMLTag*> current = l.Model->Entries();
  QList<TXMLTag*> sorted = current;
  SortTimelineEvents(sorted, descending);
  if (TXMLTag* container = l.Model->Container())
    for (qsizetype i = 0; i < sorted.size(); ++i) {
      // Events C, A, B to be sorted as A, B, C: the first exchange gives A, C, B, the second A, B,
      // C, and the last position already fits. The copy in current is swapped along with the
      // container, so that indexOf keeps giving the events' true places.
      if (current.at(i) == sorted.at(i)) continue;
      const qsizetype j = current.indexOf(sorted.at(i));
      container->ExchangeTags(current.at(i), current.at(j));
      current.swapItemsAt(i, j);
    }
  // Reported with scope None because the object is refreshed directly at the end, once the list
  // shows the new order.
  FBound.Changed(TZvPreviewScope::None);
  FillValueList(kTimeline, selected);
  FFrame.RefreshParagObject();
}
