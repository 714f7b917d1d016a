/*
 * Manages the events of a timeline object together with its sort order, style sheets and two
 * switches. An event travels as a TZvTimelineEvent: ReadEvent fills it from the tag, the dialog
 * changes it and WriteEvent stores it. After an event is added or edited, SortChanged runs again
 * so that a date order still holds. The sort box is not set in Load but in ListFilled, registered
 * as the list's fill callback. Style choices also send the chosen sheet to the page.
 */
#include "fzvTimelineEditor.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickValueLists.h"
#include "fzvDialogEditTimeline.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvFolders.h"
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
  // Each pass removes one tag, until none is left. The search is case-sensitive and needs the
  // space after the tag name.
  for (;;) {
    const qsizetype from = link.indexOf(QLatin1String("<img "));
    if (from < 0) return link;
    const qsizetype to = link.indexOf(u'>', from);
    // The closing bracket goes too: a tag from position 3 to 20 removes 18 characters. Without a
    // closing bracket everything from the tag on is dropped.
    link.remove(from, to < 0 ? link.size() - from : to + 1 - from);
  }
}

// Returns null without a topic, a site or a library, so callers must test the result before using
// it.
IZvSiteMediaLib* EventMediaLib(const TZvTopic* topic) {
  const TZvSite* site = topic ? topic->ParentSite() : nullptr;
  return site ? site->MediaLib() : nullptr;
}

// Writes the event chosen into the entry. adding: a new entry; oldImg: the picture the
// dialog was opened with.
void WriteEvent(const TZvValueListModel& model, IZvSiteMediaLib* ml, TXMLTag* e, const TZvTimelineEvent& v, bool adding,
                const QString& oldImg) {
  e->WriteString(QStringLiteral("type"), v.Type);
  e->WriteDateTime(QStringLiteral("date"), v.Date);
  e->WriteInteger(QStringLiteral("display_date"), v.Display);
  // Display 0 is the mode that uses a free text in place of the date. For the other modes an
  // edited entry loses its old text, while a new entry has none to remove.
  if (v.Display == 0)
    model.WriteLoc(e, QStringLiteral("datetext"), v.DateText);
  else if (!adding)
    e->DeleteTag(QStringLiteral("datetext"));
  model.WriteLoc(e, QStringLiteral("title"), v.Title);
  model.WriteLoc(e, QStringLiteral("text"), v.Text);
  model.WriteLoc(e, QStringLiteral("link"), v.Link);
  // An untouched picture is skipped, so saving an edit does not add the same file to the library
  // again.
  if (adding || v.Picture != oldImg) {
    if (!v.Picture.isEmpty()) {
      // Without a library, or when adding yields no id, img.muid is not written and an edited
      // entry keeps the id it had.
      const QString uid = ml ? ml->AddMedia(v.Picture, QString(), QString(), QString(), QString(), 0) : QString();
      if (!uid.isEmpty()) e->WriteString(QStringLiteral("img.muid"), uid);
    } else if (!adding) {
      // An emptied picture removes the whole img tag from an edited entry.
      e->DeleteTag(QStringLiteral("img"));
    }
  }
  e->WriteBool(QStringLiteral("dateicon.used"), v.DateIconUsed);
  // The name is written only while the icon is on. Switching it off leaves the stored name in
  // place, ready for the next time.
  if (v.DateIconUsed) e->WriteString(QStringLiteral("dateicon.name"), v.DateIcon);
  e->WriteBool(QStringLiteral("bubble.used"), v.BubbleUsed);
  // Only the chosen kind of bubble is written; the stored value of the other kind stays. An entry
  // changed from text to icon still holds its text.
  if (v.BubbleUsed) {
    if (v.BubbleIsIcon) {
      e->WriteString(QStringLiteral("bubble.type"), QStringLiteral("icon"));
      e->WriteString(QStringLiteral("bubble.icon_name"), v.BubbleIcon);
    } else {
      e->WriteString(QStringLiteral("bubble.type"), QStringLiteral("text"));
      e->WriteString(QStringLiteral("bubble.icon_text"), v.BubbleText);
    }
  }
  // Has to follow the picture step: removing the img tag afterwards would take this value with it.
  e->WriteBool(QStringLiteral("img.link"), v.LinkOnImage);
}

// The stored event as the dialog shows it (its picture is given to the dialog apart).
TZvTimelineEvent ReadEvent(const TZvValueListModel& model, const TXMLTag* e) {
  TZvTimelineEvent v;
  // An entry without a date opens with the current time instead of an empty date.
  v.Date = e->FindTag(QStringLiteral("date")) ? e->ReadDateTime(QStringLiteral("date")) : QDateTime::currentDateTime();
  v.Title = model.ReadLoc(e, QStringLiteral("title"));
  v.Text = model.ReadLoc(e, QStringLiteral("text"));
  // The dialog gets the link without pictures, and accepting the dialog stores that result, so the
  // picture tags do not return to the entry.
  v.Link = WithoutPictures(model.ReadLoc(e, QStringLiteral("link")));
  v.Type = e->ReadString(QStringLiteral("type"), QStringLiteral("panel"));
  v.Display = e->ReadInteger(QStringLiteral("display_date"), 1);
  // Supplies a text to start from even when the mode is not 0; WriteEvent stores it only for mode
  // 0.
  v.DateText = model.ReadLoc(e, QStringLiteral("datetext"), ZvTr("Milestone"));
  v.DateIconUsed = e->ReadBool(QStringLiteral("dateicon.used"), true);
  v.DateIcon = e->ReadString(QStringLiteral("dateicon.name"), QStringLiteral("calendar"));
  v.BubbleUsed = e->ReadBool(QStringLiteral("bubble.used"), true);
  // Anything but "icon", including a missing type, is read as a text bubble.
  v.BubbleIsIcon = e->ReadString(QStringLiteral("bubble.type"), QStringLiteral("text")) == QLatin1String("icon");
  v.BubbleIcon = e->ReadString(QStringLiteral("bubble.icon_name"));
  v.BubbleText = e->ReadString(QStringLiteral("bubble.icon_text"));
  v.LinkOnImage = e->ReadBool(QStringLiteral("img.link"), false);
  return v;
}

// The style sheets of the scripts folder matching the mask, after "Default"; each entry shows
// its caption and keeps the file as its data.
void FillTimelineStyles(QComboBox* box, const char* mask) {
  QStringList files;
  // StyleChanged puts the css folder in front of the entry's data again, so the files listed here
  // must be bare names.
  ListFiles(ScriptsDir() + QString::fromLatin1(mask), &files, faAnyFile, true, false, false);
  // Must stay the first entry and carry no data: Load falls back to index 0 and StyleChanged takes
  // it as the sign to remove the key.
  box->addItem(ZvTr("Default"));
  for (const QString& file : files) box->addItem(TimelineStyleCaption(file), file);
}

} // namespace

TZvTimelineEditor::TZvTimelineEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvTimelineEditor::~TZvTimelineEditor() = default;

void TZvTimelineEditor::Build(QWidget* body) {
  QVBoxLayout* c = Column(body);
  // The positions 0, 1 and 2 are used as numbers in SortChanged, MoveEvent and ListFilled, so the
  // order is fixed.
  FSort = Combo(body, "cbxTimelineSort", {ZvTr("Manually"), ZvTr("Ascending"), ZvTr("Descending")});
  {
    auto* label = new QLabel(ZvTr("Sort"), body);
    label->setBuddy(FSort);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(FSort);
    row->addStretch(1);
    c->addLayout(row);
  }
  FLines = Combo(body, "cbxTimeLineLines");
  FPanels = Combo(body, "cbxTimeLinePanels");
  FInverted = Combo(body, "cbxTimeLineInverted");
  FillTimelineStyles(FLines, "css/tl-line*.css");
  FillTimelineStyles(FPanels, "css/tl-panel*.css");
  FillTimelineStyles(FInverted, "css/tl-inverted*.css");
  {
    auto* row = new QHBoxLayout;
    for (QWidget* w : {FLines, FPanels, FInverted}) row->addWidget(w);
    row->addStretch(1);
    c->addLayout(row);
  }
  QFormLayout* form = FormBelow(body);
  FCentered = Check(body, "chkTimelineCenter", ZvTrNoop("Centered"));
  // Key and default travel with the box as properties, which lets Load and SwitchChanged handle
  // both switches with the same code.
  FCentered->setProperty("Key", QStringLiteral("timeline.centered"));
  FCentered->setProperty("Default", true);
  FDateFirst = Check(body, "chkTimelineDateFirst", ZvTrNoop("Date first"));
  FDateFirst->setProperty("Key", QStringLiteral("timeline.datefirst"));
  FDateFirst->setProperty("Default", false);
  form->addRow(FCentered);
  form->addRow(FDateFirst);
  Connect();
}

void TZvTimelineEditor::Connect() {
  const TZvBrickValueLists::TValueListControls& t = FLists.ValueList(kTimeline);
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(t.Add, [this] { AddEvent(); });
  on(t.Edit, [this] { EditSelected(); });
  on(t.Duplicate, [this] { FLists.ValueListDuplicate(kTimeline); });
  on(t.Delete, [this] { FLists.ValueListDelete(kTimeline, false); });
  on(t.MoveUp, [this] { MoveEvent(-1); });
  on(t.MoveDown, [this] { MoveEvent(1); });
  // Enter or a double click (the platform's activation of a row) edits the event.
  if (t.View) connect(t.View, &QTreeView::activated, this, [this] { EditSelected(); });
  connect(FSort, &QComboBox::activated, this, [this] { SortChanged(); });
  // Filling the list also brings the sort box and the move buttons in line with the stored order.
  FLists.OnFilled(kTimeline, [this] { ListFilled(); });
  const std::pair<QComboBox*, const char*> styles[] = {
      {FLines, "timeline.line"}, {FPanels, "timeline.panel"}, {FInverted, "timeline.inverted"}};
  // The captures are written as box = box because structured bindings cannot be captured directly
  // before C++20.
  for (const auto& [box, key] : styles)
    connect(box, &QComboBox::activated, this, [this, box = box, key = key] { StyleChanged(box, key); });
  // Unlike activated, toggled also fires when Load changes a box, so SwitchChanged relies on its
  // Writable check.
  for (QCheckBox* box : {FCentered, FDateFirst})
    connect(box, &QCheckBox::toggled, this, [this, box] { SwitchChanged(box); });
}

void TZvTimelineEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic()) return;
  for (QCheckBox* box : {FCentered, FDateFirst})
    box->setChecked(bv->ReadBool(box->property("Key").toString(), box->property("Default").toBool()));
  if (!TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("timeline"), false)) return;
  const std::pair<QComboBox*, const char*> styles[] = {
      {FLines, "timeline.line"}, {FPanels, "timeline.panel"}, {FInverted, "timeline.inverted"}};
  for (const auto& [box, key] : styles) {
    const QString file = bv->ReadString(QString::fromLatin1(key));
    // A stored style that is no longer among the files gives -1 and is shown as Default; the key
    // itself is left alone.
    const int at = file.isEmpty() ? -1 : box->findData(file);
    box->setCurrentIndex(qMax(0, at));
  }
}

// ---- the events ----

std::unique_ptr<TZvDialogEditTimeline> TZvTimelineEditor::EventDialog(bool adding, const QString& picture) {
  // The caller owns the dialog, which has to stay alive until its result has been read.
  return std::make_unique<TZvDialogEditTimeline>(FDialogParent, FBinding.Topic(), adding, picture);
}

void TZvTimelineEditor::AddEvent() {
  if (!BrickVal() || !FBinding.Topic()) return;
  const auto d = EventDialog(true, QString());
  // A left panel event of now with the sample texts, the usual display, bubble and date icon.
  TZvTimelineEvent event;
  // Fields not set here keep the initial values of TZvTimelineEvent.
  event.Date = QDateTime::currentDateTime();
  event.Title = GetSampleTimelineField(QStringLiteral("title"), 0);
  event.Text = GetSampleTimelineField(QStringLiteral("text"), 0);
  event.DateText = ZvTr("Milestone");
  d->Load(event);
  if (!RunDialog(*d)) return;
  const TZvTimelineEvent chosen = d->Result();
  const TZvValueListModel& model = *FLists.ValueList(kTimeline).Model;
  IZvSiteMediaLib* ml = EventMediaLib(FBinding.Topic());
  FLists.ValueListAdd(kTimeline, [&](TXMLTag* e) { WriteEvent(model, ml, e, chosen, true, QString()); });
  Q_EMIT Written(TZvPreviewScope::Object);
  // The new event may not stand at its place by date, so the chosen order is applied again.
  SortChanged();
}

bool TZvTimelineEditor::EditEntry(int index) {
  // A negative index means the selected row. Without a selected event the user hears a beep and
  // nothing opens.
  if (index < 0) {
    const TZvValueListModel* model = FLists.ValueList(kTimeline).Model;
    if (!model || !model->Entry(FLists.ValueListRow(kTimeline))) {
      QApplication::beep();
      return false;
    }
    index = FLists.ValueListRow(kTimeline);
  }
  TXMLTag* entry = FLists.ValueListEditEntry(kTimeline, index, false);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kTimeline).Model;
  IZvSiteMediaLib* ml = EventMediaLib(FBinding.Topic());
  const QString muid = entry->ReadString(QStringLiteral("img.muid"));
  // WriteEvent compares this same path with the dialog's picture to detect a change, so it must be
  // passed on unaltered.
  const QString imgFile =
      !muid.isEmpty() && ml ? ml->GetMediaFullPath(muid, kEventPictureSize, false, false) : QString();
  const auto d = EventDialog(false, imgFile);
  d->Load(ReadEvent(model, entry));
  if (!RunDialog(*d)) return false;
  WriteEvent(model, ml, entry, d->Result(), false, imgFile);
  FLists.ValueListEdited(kTimeline, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  SortChanged();
  return true;
}

void TZvTimelineEditor::EditSelected() { EditEntry(-1); }

void TZvTimelineEditor::MoveEvent(int delta) {
  // Events sorted by date keep their order.
  if (FSort->currentIndex() > 0) return;
  FLists.ValueListMove(kTimeline, delta);
}

void TZvTimelineEditor::SortChanged() {
  // Updating guards against storing an order while the panel itself is being filled.
  if (FBinding.Updating() || !BrickVal() || !FBinding.Topic()) return;
  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kTimeline);
  const int order = FSort->currentIndex();
  for (QToolButton* b : {l.MoveUp, l.MoveDown})
    if (b) b->setEnabled(order <= 0);
  // No selection (-1) counts as manual. The events stay where the last sorting put them, so the
  // preview needs no refresh.
  if (order <= 0) {
    BrickVal()->WriteString(QStringLiteral("timeline.sortdate"), QStringLiteral("manually"));
    Write(TZvPreviewScope::None);
    return;
  }
  const bool descending = order == 2;
  // Stored before the list is filled, because ListFilled sets the sort box from this key and would
  // otherwise bring back the old order.
  BrickVal()->WriteString(QStringLiteral("timeline.sortdate"),
                          descending ? QStringLiteral("descending") : QStringLiteral("ascending"));
  // The model may still show another brick, whose entries must not be sorted in place of this
  // one's.
  if (l.Model->BrickVal() != BrickVal()) FLists.FillValueList(kTimeline, nullptr);
  // The tag is remembered instead of the row number, since sorting can move the event to another
  // row.
  TXMLTag* selected = l.Model->Entry(FLists.ValueListRow(kTimeline));
  // The events in date order (events of one date keep their order, undated ones come last),
  // put in place by exchanges.
  QList<TXMLTag*> current = l.Model->Entries();
  QList<TXMLTag*> sorted = current;
  SortTimelineEvents(sorted, descending);
  // Places are settled from the front. For B, C, A the first pass exchanges B and A to give A, C,
  // B; the second exchanges C and B to give A, B, C. The current list must be swapped along with
  // the tags, or later lookups would name the wrong partner.
  if (TXMLTag* container = l.Model->Container())
    for (qsizetype i = 0; i < sorted.size(); ++i) {
      if (current.at(i) == sorted.at(i)) continue;
      const qsizetype j = current.indexOf(sorted.at(i));
      container->ExchangeTags(current.at(i), current.at(j));
      current.swapItemsAt(i, j);
    }
  FLists.FillValueList(kTimeline, selected);
  Write(TZvPreviewScope::Object);
}

void TZvTimelineEditor::ListFilled() {
  const QString order = BrickVal()->ReadString(QStringLiteral("timeline.sortdate"), QStringLiteral("manually"));
  // An unknown value is treated as manual.
  const int at = order == QLatin1String("descending") ? 2 : order == QLatin1String("ascending") ? 1 : 0;
  {
    // Showing the stored order is not a choice by the user, so the box stays silent.
    const QSignalBlocker silent(FSort);
    FSort->setCurrentIndex(at);
  }
  const TZvBrickValueLists::TValueListControls& t = FLists.ValueList(kTimeline);
  for (QToolButton* b : {t.MoveUp, t.MoveDown})
    if (b) b->setEnabled(at == 0);
}

// ---- the options ----

void TZvTimelineEditor::StyleChanged(QComboBox* box, const char* key) {
  if (!Writable(box)) return;
  const QString file = box->currentData().toString();
  // Default is stored as a missing key, not as an empty one.
  if (box->currentIndex() == 0 || file.isEmpty()) {
    BrickVal()->DeleteTag(QString::fromLatin1(key));
  } else {
    BrickVal()->WriteString(QString::fromLatin1(key), file);
    // A style sheet the page does not have yet is added to it first.
    const QString css = LoadTextFileAuto(ScriptsDir() + QStringLiteral("css/") + file);
    // Sent before the preview is written, so the sheet is requested ahead of the markup that uses
    // it. A file that yields no text sends nothing, though the choice stays stored.
    if (!css.isEmpty()) Q_EMIT ScriptRequested(AddStyleScript(css));
  }
  Write(TZvPreviewScope::Object);
}

void TZvTimelineEditor::SwitchChanged(QCheckBox* box) {
  if (!Writable()) return;
  // Both states are written out, so the stored value no longer depends on the default given in
  // Build.
  BrickVal()->WriteBool(box->property("Key").toString(), box->isChecked());
  Write(TZvPreviewScope::Object);
}
