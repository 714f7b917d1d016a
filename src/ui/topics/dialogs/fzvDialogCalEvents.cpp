/*
 * Edits the calendar events of a topic: first the event list, a working copy in XML, then the
 * dialog that shows it. A command button changes the list and calls Recount(), which rebuilds the
 * rows and selects one; ShowSelected() then loads that event into the detail fields. An edit in a
 * field goes the other way, straight into the selected event, and RefreshRow() follows where the
 * row shows the value. FUpdating is true while code fills the fields, so that their signals are
 * not taken for user edits. The topic changes only when btnOKClick() calls WriteBack().
 */
#include "fzvDialogCalEvents.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvICalendar.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

// ---- the event list ----

const TZvCalEventColor CalEventColors[6] = {
    {"Gray", "default", "#999999"},   {"Green", "success", "#468847"}, {"Yellow", "warning", "#f89406"},
    {"Red", "important", "#b94a48"}, {"Blue", "info", "#3a87ad"},     {"Black", "inverse", "#333333"},
};

// Labels are compared exactly, case included: "inverse" gives #333333, while an unknown or empty
// label falls back to the grey of "default".
QString CalEventColorHtml(const QString& label) {
  for (const TZvCalEventColor& c : CalEventColors)
    if (label == QLatin1String(c.Label)) return QString::fromLatin1(c.Html);
  return QStringLiteral("#999999");
}

namespace {

const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");

// The second argument matters for a topic without calendar data: the constructor and WriteBack()
// both use the returned element at once, so it must not be null.
TXMLTag* TopicEvents(TZvTopic& topic) { return topic.XMLData()->FindTag(QStringLiteral("data.events"), true); }

} // namespace

// The events are copied by writing them as XML text and parsing that text into a separate tree. No
// tag is shared with the topic, so edits can be dropped simply by destroying this object. The
// topic is held by reference and must outlive it.
TZvCalEvents::TZvCalEvents(TZvTopic& topic) : FTopic(topic), FEvents(std::make_unique<TXMLParser>()) {
  QString xml;
  TopicEvents(topic)->GenerateXML(xml);
  TXMLTag* events = FEvents->AddChild(QStringLiteral("events"));
  events->ParseXML(xml);
  events->SetName(QStringLiteral("events"));
}

TZvCalEvents::~TZvCalEvents() = default;

// Child(0) is the element made in the constructor; its children are the events, and their order is
// the order of the list.
TXMLTag* TZvCalEvents::EventsElement() const { return FEvents->Child(0); }

int TZvCalEvents::Count() const { return EventsElement()->Count(); }

// The range check of the whole class: other methods pass any index here, -1 for "nothing selected"
// included, and test for null.
TXMLTag* TZvCalEvents::Event(int index) const {
  return index >= 0 && index < Count() ? EventsElement()->Child(index) : nullptr;
}

// An index out of range gives def. Otherwise def goes along to the reader, as the fallback for a
// missing value.
QString TZvCalEvents::Text(int index, const QString& path, const QString& def) const {
  TXMLTag* e = Event(index);
  if (!e) return def;
  TZvSite* site = FTopic.ParentSite();
  return site ? site->ReadLocString(e, path, def) : e->ReadString(path, def);
}

// Marks the list as modified by itself; code that writes to an element taken from Event() has to
// call SetModified() instead.
void TZvCalEvents::SetText(int index, const QString& path, const QString& value) {
  TXMLTag* e = Event(index);
  if (!e) return;
  if (TZvSite* site = FTopic.ParentSite())
    site->WriteLocString(e, path, value);
  else
    e->WriteString(path, value);
  FModified = true;
}

// A new event starts and ends at the same moment, so it counts as a single day, and all seven
// weekday flags are on. It is appended, not sorted in, so its index is the last one.
int TZvCalEvents::Add(const QDateTime& now, const QString& summary, const QString& description) {
  TXMLTag* e = EventsElement()->AddChild(QStringLiteral("event"));
  e->WriteDateTime(kStart, now);
  e->WriteDateTime(kEnd, now);
  e->WriteString(QStringLiteral("days"), QStringLiteral("1111111"));
  e->WriteString(QStringLiteral("color"), QStringLiteral("default"));
  e->WriteString(QStringLiteral("summary"), summary);
  e->WriteString(QStringLiteral("description"), description);
  FModified = true;
  return Count() - 1;
}

// Copies field by field to the end of the list and returns the new index, or -1 when there is no
// such event. A field added to the event format must be added here too, or copies lose it.
int TZvCalEvents::Duplicate(int index) {
  TXMLTag* src = Event(index);
  if (!src) return -1;
  TXMLTag* e = EventsElement()->AddChild(QStringLiteral("event"));
  e->WriteDateTime(kStart, src->ReadDateTime(kStart));
  e->WriteDateTime(kEnd, src->ReadDateTime(kEnd));
  e->WriteString(QStringLiteral("days"), src->ReadString(QStringLiteral("days"), QStringLiteral("1111111")));
  e->WriteString(QStringLiteral("color"), src->ReadString(QStringLiteral("color"), QStringLiteral("default")));
  e->WriteString(QStringLiteral("summary"), Text(index, QStringLiteral("summary")));
  e->WriteString(QStringLiteral("description"), Text(index, QStringLiteral("description")));
  // The link parts are copied only when the link is in use; otherwise the copy has no link element
  // at all.
  if (src->ReadString(QStringLiteral("link.used")) == QLatin1String("1")) {
    e->WriteString(QStringLiteral("link.used"), QStringLiteral("1"));
    e->WriteString(QStringLiteral("link.text"), Text(index, QStringLiteral("link.text")));
    e->WriteString(QStringLiteral("link.topic_uid"), src->ReadString(QStringLiteral("link.topic_uid")));
  }
  FModified = true;
  return Count() - 1;
}

// Returns the index to select next, or -1 when the list is empty afterwards or the index was out
// of range.
int TZvCalEvents::Delete(int index) {
  TXMLTag* e = Event(index);
  if (!e) return -1;
  delete e;
  FModified = true;
  if (Count() == 0) return -1;
  return std::max(0, index - 1);
}

// Returns where the event is now, so that the selection can follow it. At either end the
// neighbour's index is out of range, Event() gives null and the index comes back unchanged, with
// nothing marked as modified.
int TZvCalEvents::Move(int index, bool up) {
  const int other = up ? index - 1 : index + 1;
  TXMLTag* a = Event(index);
  TXMLTag* b = Event(other);
  if (!a || !b) return index;
  EventsElement()->ExchangeTags(a, b);
  FModified = true;
  return other;
}

// Each call sorts in the opposite direction to the one before, as FSortDescending is flipped every
// time. Ascending, starts on the 3rd, 1st and 2nd become 1, 3, 2 and then 1, 2, 3 in the first
// pass; a second pass finds nothing to swap and ends the loop.
void TZvCalEvents::Sort() {
  const bool descending = FSortDescending;
  FSortDescending = !FSortDescending;
  TXMLTag* events = EventsElement();
  // Neighbours change places until no pair is out of order: equal starts keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < events->Count(); ++i) {
      const QDateTime a = events->Child(i)->ReadDateTime(kStart), b = events->Child(i + 1)->ReadDateTime(kStart);
      if (descending ? a < b : a > b) {
        events->ExchangeTags(events->Child(i), events->Child(i + 1));
        swapped = true;
      }
    }
  }
  FModified = true;
}

// The imported events go directly into the working copy, so they too reach the topic only with
// WriteBack().
bool TZvCalEvents::Import(const QString& fileName, QString* error) {
  if (!ImportICSCal(fileName, EventsElement(), error)) return false;
  FModified = true;
  return true;
}

// The start keeps its time of day while the end is reduced to its date. Summary and description
// are turned from HTML into plain text, in the language that Text() reads.
QList<TZvICalEvent> TZvCalEvents::ICalEvents() const {
  QList<TZvICalEvent> list;
  for (int i = 0; i < Count(); ++i) {
    TXMLTag* e = Event(i);
    TZvICalEvent ev;
    ev.Start = e->ReadDateTime(kStart);
    ev.End = e->ReadDateTime(kEnd).date();
    ev.Days = e->ReadString(QStringLiteral("days"), QStringLiteral("1111111"));
    ev.Summary = ICalTextFromHtml(Text(i, QStringLiteral("summary")));
    ev.Description = ICalTextFromHtml(Text(i, QStringLiteral("description")));
    list << ev;
  }
  return list;
}

// Replaces the topic's events with the working copy and marks both topic and site as modified.
// Clearing FModified at the end makes a second call do nothing until there is another edit.
void TZvCalEvents::WriteBack() {
  if (!FModified) return;
  QString xml;
  EventsElement()->GenerateXML(xml);
  TXMLTag* target = TopicEvents(FTopic);
  target->ParseXML(xml);
  target->SetName(QStringLiteral("events"));
  FTopic.SetModified(true);
  if (TZvSite* site = FTopic.ParentSite()) site->SetModified(true);
  FModified = false;
}

// ---- the dialog ----

namespace {

// Item data that RefreshRow() stores and the delegate paints from; both must agree on the type
// behind each role: dates for the first two, an HTML colour string, then the summary.
enum { kStartRole = Qt::UserRole + 1, kEndRole, kColorRole, kSummaryRole };

// Import and export share this settings key, so each proposes the folder last used by either.
const QString kLastICSFolder = QStringLiteral("LastICSFolder");

// "Caption|*.ics" as a file dialog's filter.
QString DialogFilter(const QString& filter) {
  // "iCalendar file|*.ics" becomes "iCalendar file (*.ics)", the form Qt's file dialogs expect; a
  // filter without a bar passes unchanged.
  const qsizetype bar = filter.indexOf(u'|');
  return bar < 0 ? filter : filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + u')';
}

// A row: the colour square, the dates, and the summary in a column of its own so that the
// summaries line up.
class TEventDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // With the text emptied, the style draws only the background, selection and focus of the row;
    // the item's own text would otherwise lie under the columns painted below.
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    const QRect r = option.rect;
    // The square leaves one pixel free above and below: a row 20 pixels high gets a square of 18,
    // and the dates start 24 pixels from the left edge.
    const int side = r.height() - 2;
    p->save();
    p->fillRect(QRect(r.left() + 1, r.top() + 1, side, side), QColor(index.data(kColorRole).toString()));
    const bool enabled = option.state & QStyle::State_Enabled;
    p->setPen(option.palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                   option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QDate start = index.data(kStartRole).toDate(), end = index.data(kEndRole).toDate();
    QString dates = start.toString(Qt::ISODate);
    // An event of one day shows a single date, a longer one "2024-05-10 > 2024-05-12".
    if (end != start) dates += QStringLiteral(" > ") + end.toString(Qt::ISODate);
    const int x = r.left() + side + 6;
    // Measured from the longest form of the dates, so the summary starts at the same place in
    // every row, whether it shows one date or two.
    const int column = option.fontMetrics.horizontalAdvance(QStringLiteral("9999-99-99 > 9999-99-99")) + 12;
    p->drawText(QRect(x, r.top(), column, r.height()), Qt::AlignVCenter | Qt::AlignLeft, dates);
    p->drawText(QRect(x + column, r.top(), r.right() - x - column, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                option.fontMetrics.elidedText(index.data(kSummaryRole).toString(), Qt::ElideRight, r.right() - x - column));
    p->restore();
  }
};

QString NameWithTitle(TZvTopic& t) {
  const QString name = t.GetTopicName(), title = t.GetTopicTitle();
  // The title is added only when it says more than the name: "Home" with the title "home" stays
  // "Home", with the title "Welcome" it becomes "Home (Welcome)".
  if (title.isEmpty() || title.toLower() == name.toLower()) return name;
  return name + QStringLiteral(" (") + title + u')';
}

} // namespace

// Builds the widgets, fills the link targets, connects the signals and shows the first event, in
// that order. The topic is dereferenced at once, so it must not be null, and it must live as long
// as the dialog.
TZvDialogCalEvents::TZvDialogCalEvents(QWidget* owner, TZvTopic* topic)
    : TZvCustomForm(owner), FTopic(topic), FEvents(std::make_unique<TZvCalEvents>(*topic)) {
  setObjectName(QStringLiteral("ZvDialogCalEvents"));
  setWindowTitle(ZvTrNoop("Calendar events"));
  auto* root = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);

  // The list and its commands.
  auto* left = new QVBoxLayout;
  body->addLayout(left, 1);
  lbxEvents = new QListWidget(this);
  lbxEvents->setObjectName(QStringLiteral("lbxEvents"));
  lbxEvents->setItemDelegate(new TEventDelegate(lbxEvents));
  lbxEvents->setMinimumWidth(360);
  // Lets eventFilter() see the keys pressed in the list before the list handles them itself.
  lbxEvents->installEventFilter(this);
  left->addWidget(lbxEvents, 1);
  auto* bar = new QHBoxLayout;
  using ShopControls::SpeedButton;
  sbtAddEV = SpeedButton(this, "sbtAddEV", ZvTrNoop("New event"), "calendar-plus");
  sbtCopyEV = SpeedButton(this, "sbtCopyEV", ZvTrNoop("Duplicate event"), "content-copy");
  sbtImportICS = SpeedButton(this, "sbtImportICS", ZvTrNoop("Import events from a iCalendar file (.ics)"), "calendar-import");
  sbtExportICS = SpeedButton(this, "sbtExportICS", ZvTrNoop("Export events to a iCalendar file (.ics)"), "calendar-export");
  sbtMoveEVUp = SpeedButton(this, "sbtMoveEVUp", ZvTrNoop("Move up"), "arrow-up");
  sbtMoveEVDown = SpeedButton(this, "sbtMoveEVDown", ZvTrNoop("Move down"), "arrow-down");
  sbtSortEV = SpeedButton(this, "sbtSortEV", ZvTrNoop("Sort events by date"), "sort-calendar-descending");
  sbtDeleteEV = SpeedButton(this, "sbtDeleteEV", ZvTrNoop("Delete event"), "delete");
  for (QToolButton* b : {sbtAddEV, sbtCopyEV, sbtImportICS, sbtExportICS, sbtMoveEVUp, sbtMoveEVDown, sbtSortEV, sbtDeleteEV})
    bar->addWidget(b);
  bar->addStretch(1);
  left->addLayout(bar);

  // The details of the selected event.
  auto* details = new QGroupBox(ZvTrNoop("Event details"), this);
  pnlEVDetails = details;
  pnlEVDetails->setObjectName(QStringLiteral("pnlEVDetails"));
  body->addWidget(pnlEVDetails, 1);
  auto* form = new QFormLayout(pnlEVDetails);
  const auto dateEdit = [this](const char* name) {
    auto* d = new QDateEdit(pnlEVDetails);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    // The same date form as in the list. Only the date can be edited here; the time of day stays
    // in the event.
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
  };
  dtpEVStart = dateEdit("dtpEVStart");
  dtpEVEnd = dateEdit("dtpEVEnd");
  const auto addRow = [&](const char* caption, QWidget* field) {
    auto* label = new QLabel(ZvTrNoop(caption), pnlEVDetails);
    label->setBuddy(field);
    form->addRow(label, field);
    return label;
  };
  addRow("Date", dtpEVStart);
  addRow("Ending date", dtpEVEnd);
  auto* days = new QWidget(pnlEVDetails);
  auto* daysRow = new QHBoxLayout(days);
  daysRow->setContentsMargins(0, 0, 0, 0);
  // Monday comes first, and this order is also that of the seven characters in the stored days
  // string.
  static const char* const dayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int d = 0; d < 7; ++d) {
    chkEVDay[d] = new QCheckBox(ZvTrNoop(dayNames[d]), days);
    chkEVDay[d]->setObjectName(QStringLiteral("chkEVDay%1").arg(d + 1));
    daysRow->addWidget(chkEVDay[d]);
    connect(chkEVDay[d], &QCheckBox::toggled, this, [this] { DaysChanged(); });
  }
  daysRow->addStretch(1);
  lblDays = addRow("Days", days);
  lblDays->setObjectName(QStringLiteral("lblDays"));
  // addRow() made the container the buddy, which takes no focus itself; the label leads to the
  // Monday box instead.
  lblDays->setBuddy(chkEVDay[0]);
  edtEVSummary = new QLineEdit(pnlEVDetails);
  edtEVSummary->setObjectName(QStringLiteral("edtEVSummary"));
  addRow("Summary", edtEVSummary);
  mmoEVDesc = new QPlainTextEdit(pnlEVDetails);
  mmoEVDesc->setObjectName(QStringLiteral("mmoEVDesc"));
  // Tab moves on to the next field instead of being typed into the description.
  mmoEVDesc->setTabChangesFocus(true);
  addRow("Description", mmoEVDesc);
  clbEVColor = new QComboBox(pnlEVDetails);
  clbEVColor->setObjectName(QStringLiteral("clbEVColor"));
  for (const TZvCalEventColor& c : CalEventColors) {
    QPixmap swatch(16, 16);
    swatch.fill(QColor(QString::fromLatin1(c.Html)));
    // The label travels as item data and is what gets stored; the caption is only the translated
    // display text.
    clbEVColor->addItem(QIcon(swatch), ZvTr(c.Caption), QString::fromLatin1(c.Label));
  }
  addRow("Color", clbEVColor);
  chkEVUseLink = new QCheckBox(ZvTrNoop("Link"), pnlEVDetails);
  chkEVUseLink->setObjectName(QStringLiteral("chkEVUseLink"));
  form->addRow(chkEVUseLink);
  pnlEVLink = new QWidget(pnlEVDetails);
  pnlEVLink->setObjectName(QStringLiteral("pnlEVLink"));
  auto* linkForm = new QFormLayout(pnlEVLink);
  linkForm->setContentsMargins(0, 0, 0, 0);
  cbxEVLinkTopics = new QComboBox(pnlEVLink);
  cbxEVLinkTopics->setObjectName(QStringLiteral("cbxEVLinkTopics"));
  edtEVLinkText = new QLineEdit(pnlEVLink);
  edtEVLinkText->setObjectName(QStringLiteral("edtEVLinkText"));
  auto* targetLabel = new QLabel(ZvTrNoop("Target topic"), pnlEVLink);
  targetLabel->setBuddy(cbxEVLinkTopics);
  auto* textLabel = new QLabel(ZvTrNoop("Text of the link"), pnlEVLink);
  textLabel->setBuddy(edtEVLinkText);
  linkForm->addRow(targetLabel, cbxEVLinkTopics);
  linkForm->addRow(textLabel, edtEVLinkText);
  form->addRow(pnlEVLink);

  // The events are written back before the dialog closes, so the caller finds the topic up to date
  // after OK.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] {
    btnOKClick();
    accept();
  });
  setTabOrder(lbxEvents, sbtAddEV);

  // The link targets: every other topic but outside links and mega menus.
  if (TZvSite* site = FTopic->ParentSite())
    for (TZvTopic* t : *site->TopicList()) {
      const QString type = t->GetType();
      if (t == FTopic || type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
      // The topic's UID is the item data, which ShowSelected() searches for and LinkChanged()
      // stores. A topic without a site leaves the box empty, with current index -1.
      cbxEVLinkTopics->addItem(NameWithTitle(*t), t->GetTopicUID());
    }

  connect(lbxEvents, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
  connect(dtpEVStart, &QDateEdit::dateChanged, this, [this] { StartChanged(); });
  connect(dtpEVEnd, &QDateEdit::dateChanged, this, [this] { EndChanged(); });
  // textChanged also fires when ShowSelected() sets the text; without the FUpdating test, merely
  // selecting an event would write to it and mark the list as modified.
  connect(edtEVSummary, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (FUpdating || Selected() < 0) return;
    FEvents->SetText(Selected(), QStringLiteral("summary"), text);
    RefreshRow(Selected());
  });
  connect(mmoEVDesc, &QPlainTextEdit::textChanged, this, [this] {
    if (FUpdating || Selected() < 0) return;
    // Line ends are stored as CR LF, while the editor works with LF alone: "a", LF, "b" is stored
    // as "a", CR, LF, "b". ShowSelected() converts them back.
    FEvents->SetText(Selected(), QStringLiteral("description"), mmoEVDesc->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
  });
  // activated is sent only for a choice made by the user, not when code sets the current index.
  connect(clbEVColor, &QComboBox::activated, this, [this] {
    if (FUpdating || Selected() < 0) return;
    FEvents->Event(Selected())->WriteString(QStringLiteral("color"), clbEVColor->currentData().toString());
    // The color was written directly to the element, past SetText(), so the list has to be told;
    // otherwise WriteBack() could return early and lose the change.
    FEvents->SetModified();
    RefreshRow(Selected());
  });
  connect(chkEVUseLink, &QCheckBox::toggled, this, [this] { LinkChanged(); });
  connect(cbxEVLinkTopics, &QComboBox::activated, this, [this] { LinkChanged(); });
  connect(edtEVLinkText, &QLineEdit::textChanged, this, [this] { LinkChanged(); });
  connect(sbtAddEV, &QToolButton::clicked, this, [this] { sbtAddEVClick(); });
  connect(sbtCopyEV, &QToolButton::clicked, this, [this] { sbtCopyEVClick(); });
  connect(sbtImportICS, &QToolButton::clicked, this, [this] { sbtImportICSClick(); });
  connect(sbtExportICS, &QToolButton::clicked, this, [this] { sbtExportICSClick(); });
  connect(sbtMoveEVUp, &QToolButton::clicked, this, [this] { sbtMoveEVClick(true); });
  connect(sbtMoveEVDown, &QToolButton::clicked, this, [this] { sbtMoveEVClick(false); });
  connect(sbtSortEV, &QToolButton::clicked, this, [this] { sbtSortEVClick(); });
  connect(sbtDeleteEV, &QToolButton::clicked, this, [this] { sbtDeleteEVClick(); });

  // The file dialogs sit behind replaceable functions; both return an empty string when the user
  // cancels, which the callers take as "do nothing".
  FOpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, folder, DialogFilter(filter));
  };
  FSaveFile = [this](const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getSaveFileName(this, title, folder, DialogFilter(filter));
  };

  FormCreated();
  resize(860, 520);
  // Comes last because it runs ShowSelected(), which needs all the fields and the link targets.
  // With no events, -1 hides the details.
  Recount(FEvents->Count() > 0 ? 0 : -1);
}

TZvDialogCalEvents::~TZvDialogCalEvents() = default;

bool TZvDialogCalEvents::ImportICSCal(const QString& fileName, TXMLTag* element, QString* error) {
  // The leading :: picks the free function; without it the name would mean this method and the
  // call would recurse without end.
  return ::ImportICSCal(fileName, element, error);
}

// The current row, or -1 when there is none or the row has no event behind it. During a command
// the events may have changed while the rows are still the old ones, hence the check against
// FEvents.
int TZvDialogCalEvents::Selected() const {
  const int row = lbxEvents->currentRow();
  return row >= 0 && row < FEvents->Count() ? row : -1;
}

void TZvDialogCalEvents::Select(int index) {
  lbxEvents->setCurrentRow(index);
  // Called directly as well, since currentRowChanged is not sent when the row stays the same.
  // After the last event is deleted, the row is already -1 and only this call hides the details.
  ShowSelected();
}

QString TZvDialogCalEvents::DefaultLinkText() const {
  return FTopic ? FTopic->_LC(QStringLiteral("Display text continuation prompt")) : QString();
}

// Brings one row up to date from its event. The row and the event share the index, so the item
// must already exist in the list; if either is missing, nothing happens.
void TZvDialogCalEvents::RefreshRow(int index) {
  QListWidgetItem* item = lbxEvents->item(index);
  TXMLTag* e = FEvents->Event(index);
  if (!item || !e) return;
  item->setData(kStartRole, e->ReadDateTime(QStringLiteral("start")).date());
  item->setData(kEndRole, e->ReadDateTime(QStringLiteral("end")).date());
  item->setData(kColorRole, CalEventColorHtml(e->ReadString(QStringLiteral("color"), QStringLiteral("default"))));
  // Line breaks become blanks, as the row paints the summary on a single line.
  const QString summary = ICalTextFromHtml(FEvents->Text(index, QStringLiteral("summary"))).replace(u'\n', u' ');
  item->setData(kSummaryRole, summary);
  item->setText(item->data(kStartRole).toDate().toString(Qt::ISODate) + u' ' + summary);  // what screen readers say
}

// Rebuilds all rows after events were added, removed or reordered, then selects the given row; -1
// selects none. Callers work out the index before the call, because clearing the list loses the
// current row.
void TZvDialogCalEvents::Recount(int select) {
  {
    // Keeps currentRowChanged from running ShowSelected() while the list is half built. The block
    // ends with the inner braces, so Select() below works with signals on again.
    const QSignalBlocker block(lbxEvents);
    lbxEvents->clear();
    for (int i = 0; i < FEvents->Count(); ++i) {
      // An empty item first, because RefreshRow() fills an existing one.
      lbxEvents->addItem(QString());
      RefreshRow(i);
    }
  }
  Select(select);
}

// The weekdays matter only for an event that spans several dates. The boxes are hidden, not
// cleared, so the stored days survive while start and end are equal.
void TZvDialogCalEvents::UpdateDaysVisibility() {
  const bool several = dtpEVStart->date() != dtpEVEnd->date();
  lblDays->setVisible(several);
  for (QCheckBox* c : chkEVDay) c->setVisible(several);
}

// Loads the selected event into the detail fields, or hides them when nothing is selected.
void TZvDialogCalEvents::ShowSelected() {
  const int i = Selected();
  pnlEVDetails->setVisible(i >= 0);
  if (i < 0) return;
  TXMLTag* e = FEvents->Event(i);
  // Set until the method returns, on every path, as the setters below send the signals whose
  // handlers write to the event.
  const QScopedValueRollback<bool> updating(FUpdating, true);
  dtpEVStart->setDate(e->ReadDateTime(QStringLiteral("start")).date());
  dtpEVEnd->setDate(e->ReadDateTime(QStringLiteral("end")).date());
  const QString days = e->ReadString(QStringLiteral("days"), QStringLiteral("1111111"));
  // The loop reads seven characters, so the length is checked first. "1111100" ticks Monday to
  // Friday.
  if (days.size() == 7)
    for (int d = 0; d < 7; ++d) chkEVDay[d]->setChecked(days.at(d) == u'1');
  const QString color = e->ReadString(QStringLiteral("color"), QStringLiteral("default"));
  const int at = clbEVColor->findData(color);
  // An unknown color label shows as the first entry, the same grey that CalEventColorHtml() gives
  // the row; the event itself is not changed by that.
  clbEVColor->setCurrentIndex(at < 0 ? 0 : at);
  edtEVSummary->setText(FEvents->Text(i, QStringLiteral("summary")));
  mmoEVDesc->setPlainText(FEvents->Text(i, QStringLiteral("description")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const bool link = e->ReadString(QStringLiteral("link.used")) == QLatin1String("1");
  chkEVUseLink->setChecked(link);
  // Set here too, because toggled, and with it LinkChanged(), does not come when the box already
  // had this state.
  pnlEVLink->setEnabled(link);
  if (link) {
    edtEVLinkText->setText(FEvents->Text(i, QStringLiteral("link.text"), DefaultLinkText()));
    const int target = cbxEVLinkTopics->findData(e->ReadString(QStringLiteral("link.topic_uid")));
    cbxEVLinkTopics->setCurrentIndex(target < 0 ? (cbxEVLinkTopics->count() > 0 ? 0 : -1) : target);
  } else {
    // Without a link the disabled fields are reset, so that nothing of the previously selected
    // event's link remains in them.
    edtEVLinkText->setText(DefaultLinkText());
    cbxEVLinkTopics->setCurrentIndex(cbxEVLinkTopics->count() > 0 ? 0 : -1);
  }
  UpdateDaysVisibility();
}

// Stores the new start date with the event's old time of day, and pushes the end along when it
// would lie before the start. With an event from 10 to 12 May, a start of the 11th leaves the end
// alone, while a start of the 15th sets the end to the 15th as well, with the start's time.
void TZvDialogCalEvents::StartChanged() {
  const int i = Selected();
  if (FUpdating || i < 0) return;
  TXMLTag* e = FEvents->Event(i);
  const QDateTime start(dtpEVStart->date(), e->ReadDateTime(QStringLiteral("start")).time());
  e->WriteDateTime(QStringLiteral("start"), start);
  if (start > e->ReadDateTime(QStringLiteral("end"))) {
    e->WriteDateTime(QStringLiteral("end"), start);
    // The end is already written, so EndChanged() must not run for this change of the field.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    dtpEVEnd->setDate(start.date());
  }
  FEvents->SetModified();
  RefreshRow(i);
  UpdateDaysVisibility();
}

void TZvDialogCalEvents::EndChanged() {
  const int i = Selected();
  if (FUpdating || i < 0) return;
  TXMLTag* e = FEvents->Event(i);
  // The field holds only a date, so the time of day is taken from the old end.
  e->WriteDateTime(QStringLiteral("end"), QDateTime(dtpEVEnd->date(), e->ReadDateTime(QStringLiteral("end")).time()));
  FEvents->SetModified();
  RefreshRow(i);
  UpdateDaysVisibility();
}

// Writes all seven flags anew at each click, Monday first: with only Saturday and Sunday ticked
// the string is "0000011".
void TZvDialogCalEvents::DaysChanged() {
  const int i = Selected();
  if (FUpdating || i < 0) return;
  QString days;
  for (QCheckBox* c : chkEVDay) days += c->isChecked() ? u'1' : u'0';
  FEvents->Event(i)->WriteString(QStringLiteral("days"), days);
  FEvents->SetModified();
}

// Serves the check box, the target and the text alike, and stores the whole link each time.
// Ticking the box therefore stores the default text and first target at once, even if the user
// touches neither.
void TZvDialogCalEvents::LinkChanged() {
  const int i = Selected();
  // Before the FUpdating test, so that the panel follows the box also while ShowSelected() fills
  // the fields.
  pnlEVLink->setEnabled(chkEVUseLink->isChecked());
  if (FUpdating || i < 0) return;
  TXMLTag* e = FEvents->Event(i);
  if (chkEVUseLink->isChecked()) {
    e->WriteString(QStringLiteral("link.used"), QStringLiteral("1"));
    FEvents->SetText(i, QStringLiteral("link.text"), edtEVLinkText->text());
    // With no topic to choose from there is no current entry, and no target is stored.
    if (cbxEVLinkTopics->currentIndex() >= 0)
      e->WriteString(QStringLiteral("link.topic_uid"), cbxEVLinkTopics->currentData().toString());
  } else {
    // Removes link.used, link.text and link.topic_uid together, as they all lie below this
    // element.
    e->DeleteTag(QStringLiteral("link"));
    // Switched on again, the link starts from the default text and the first target.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    edtEVLinkText->setText(DefaultLinkText());
    cbxEVLinkTopics->setCurrentIndex(cbxEVLinkTopics->count() > 0 ? 0 : -1);
  }
  FEvents->SetModified();
}

void TZvDialogCalEvents::sbtAddEVClick() {
  const int at = FEvents->Add(QDateTime::currentDateTime(), ZvTr("New event"), ZvTr("Event description"));
  // The new event goes to the end of the list, and a selection that already exists stays where it
  // is; only without one is the new event selected.
  Recount(Selected() < 0 ? at : Selected());
}

void TZvDialogCalEvents::sbtCopyEVClick() {
  const int at = FEvents->Duplicate(Selected());
  // The original stays selected, not its copy. With nothing selected, Duplicate() gives -1 and the
  // list is not rebuilt.
  if (at >= 0) Recount(Selected());
}

void TZvDialogCalEvents::sbtDeleteEVClick() {
  if (Selected() < 0) return;
  // Delete() returns the neighbour to select, or -1 for an empty list, which hides the details.
  Recount(FEvents->Delete(Selected()));
}

void TZvDialogCalEvents::sbtMoveEVClick(bool up) {
  if (Selected() < 0) return;
  // Move() returns the new position, so the selection stays on the moved event and repeated clicks
  // carry it further.
  Recount(FEvents->Move(Selected(), up));
}

void TZvDialogCalEvents::sbtSortEVClick() {
  FEvents->Sort();
  // Keeps the row number, not the event: after sorting, the details show whichever event now
  // stands in that row.
  Recount(Selected());
}

void TZvDialogCalEvents::sbtImportICSClick() {
  TDVIniFile& ini = SettingsIni();
  const QString file =
      FOpenFile(ZvTr("Select a iCalendar file"), ini.ReadString(kGeneralSection, kLastICSFolder, QString()),
                ZvTr("iCalendar file|*.ics"));
  if (file.isEmpty()) return;
  // Remembered as soon as a file is chosen, so the folder is kept even when the import then fails.
  ini.WriteString(kGeneralSection, kLastICSFolder, QFileInfo(file).absolutePath() + u'/');
  QString error;
  if (!FEvents->Import(file, &error)) {
    AppServices().MessageBox(ZvTr("The events of the iCalendar file could not be imported.") + QStringLiteral("\n") + error,
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  // Without a selection the last event is shown, which is the last one imported; if there are
  // still no events, 0 - 1 gives -1 and selects none.
  Recount(Selected() < 0 ? FEvents->Count() - 1 : Selected());
}

// Writes the events as they stand in the dialog, edits not yet confirmed with OK included.
void TZvDialogCalEvents::sbtExportICSClick() {
  if (FEvents->Count() == 0) return;
  TDVIniFile& ini = SettingsIni();
  QString file = FSaveFile(ZvTr("Export calendar events"), ini.ReadString(kGeneralSection, kLastICSFolder, QString()),
                           ZvTr("iCalendar file|*.ics"));
  if (file.isEmpty()) return;
  // "events" becomes "events.ics"; a name with an extension of its own is left as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".ics");
  ini.WriteString(kGeneralSection, kLastICSFolder, QFileInfo(file).absolutePath() + u'/');
  QString error;
  if (!SaveICalendarFile(file, WriteICalendar(FEvents->ICalEvents(), QDateTime::currentDateTimeUtc()), &error))
    AppServices().MessageBox(ZvTr("The events could not be written to the file.") + QStringLiteral("\n") + file +
                                 QStringLiteral("\n") + error,
                             TZvMsgKind::Error, mbOK, mbOK);
}

void TZvDialogCalEvents::btnOKClick() { FEvents->WriteBack(); }

// Gives the list its keyboard commands: Delete removes the selected event, Ctrl+Up and Ctrl+Down
// move it.
bool TZvDialogCalEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbxEvents && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      sbtDeleteEVClick();
      return true;
    }
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      sbtMoveEVClick(key->key() == Qt::Key_Up);
      // Returning true keeps the key from the list, which would otherwise also act on the arrow
      // and move its current row.
      return true;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}
