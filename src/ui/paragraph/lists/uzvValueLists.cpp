/*
 * Presents the entries of a paragraph's list element as table rows for eight kinds of list, with
 * one definition row per kind naming the elements and columns. Bind sets the element and site and
 * leaves the table empty; Refill then takes a snapshot of the entry pointers, from which cells,
 * icons and questions are read. AppendEntry, PlaceAfter, Duplicate and Move change the element
 * tree but not the snapshot, so Refill has to follow them. Remove updates both. Texts go through
 * the site's localized strings when a site is bound, else through the plain keys.
 */
#include "uzvValueLists.h"

#include <QtGui/QFont>

#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

// What a link without an address points at.
const QString kDefaultLinkAddress = QStringLiteral("https://www.zarvo.com");

// Icons of the field-type image list used by the link and form-field lists.
enum : int {
  // The values are positions in the image list, so they have to change together with its order.
  kIconTextbox = 0,
  kIconLongText = 1,
  kIconRadio = 2,
  kIconCheckbox = 3,
  kIconDropdown = 4,
  kIconAt = 5,
  kIconNumeric = 6,
  kIconDecimal = 7,
  kIconClock = 8,
  kIconWeb = 9,
  kIconLabel = 10,
  kIconSwitch = 11,
  kIconPassword = 12,
  kIconPaperclip = 13,
  kIconPalette = 14,
  kIconCheck = 15,
  kIconCalendarRange = 16,
  kIconToggle = 17,
};

QString NoLabel() { return ZvTr("<no label>"); }

// Trimming serves the test alone; a text that is not blank comes back with its spaces.
QString OrNoLabel(const QString& text) { return text.trimmed().isEmpty() ? NoLabel() : text; }

} // namespace

// The kind's numeric value is the index into the table, so the rows have to stand in the order of
// the enum. Column titles are stored untranslated and marked for translation, because the table is
// built once while headerData translates at display time.
const TZvValueListDef& ValueListDef(TZvValueList kind) {
  // clang-format off
  static const TZvValueListDef defs[] = {
      {TZvValueList::Percent, "percentbars.percentages", "percentage", {ZvTrNoop("Label"), "%"}, TZvParaObject::PercentBars},
      {TZvValueList::KeyFigure, "keyfigurebars.keyfigures", "keyfigure", {ZvTrNoop("Label"), ZvTrNoop("Value")}, TZvParaObject::KeyFigureBars},
      {TZvValueList::PlanPrice, "planprice.planprices", "planprice", {ZvTrNoop("Name"), ZvTrNoop("Price")}, TZvParaObject::PlanPrice},
      {TZvValueList::Rating, "ratings.ratings", "rating", {ZvTrNoop("Text"), ZvTrNoop("Value"), ZvTrNoop("Author")}, TZvParaObject::Ratings},
      {TZvValueList::Card, "vcard.vcards", "vcard", {ZvTrNoop("Name"), ZvTrNoop("Description")}, TZvParaObject::VCard},
      {TZvValueList::Timeline, "timeline.timelines", "timeline", {ZvTrNoop("Date"), "...", ZvTrNoop("Display")}, TZvParaObject::Timeline},
      {TZvValueList::Link, "multilinks.links", "link", {ZvTrNoop("Link title"), ZvTrNoop("URL")}, TZvParaObject::MultiLinks},
      {TZvValueList::FormField, "form.formfields", "formfield", {ZvTrNoop("Field"), ZvTrNoop("Type")}, TZvParaObject::Form},
  };
  // clang-format on
  return defs[int(kind)];
}

const QList<TZvValueList>& AllValueLists() {
  static const QList<TZvValueList> all = {TZvValueList::Percent, TZvValueList::KeyFigure, TZvValueList::PlanPrice,
                                          TZvValueList::Rating,  TZvValueList::Card,      TZvValueList::Timeline,
                                          TZvValueList::Link,    TZvValueList::FormField};
  return all;
}

// A valid selectRow wins. A negative one asks for the remembered row, cut to the last: with 3
// rows, remembered 7 gives row 2. A selectRow past the end ignores the remembered row and gives
// -1, or 0 with fallBackToFirst.
int ValueListSelection(int rows, int remembered, int selectRow, bool fallBackToFirst) {
  if (rows <= 0) return -1;
  if (selectRow >= 0 && selectRow < rows) return selectRow;
  int row = -1;
  if (selectRow < 0 && remembered >= 0) row = qMin(remembered, rows - 1);
  if (row < 0 && fallBackToFirst) row = 0;
  return row;
}

QString OneLine(QString text) {
  // The pair goes first; replaced singly, "\r\n" would become two spaces.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

// Gives text and icon from one pass, so the two columns cannot disagree. A field without a type
// counts as "input". The hidden note is added to input and attached-file fields; the other types
// ignore the flag.
QString FormFieldTypeText(const TXMLTag* field, int* icon) {
  const QString type = field->ReadString(QStringLiteral("type"), QStringLiteral("input"));
  const QString hidden = field->ReadBool(QStringLiteral("hidden"), false)
                             ? QStringLiteral(" (") + ZvTr("Hidden") + u')'
                             : QString();
  // The icon is written when the caller passed a pointer; null asks for the text alone.
  const auto set = [icon](int i, const QString& text) {
    if (icon) *icon = i;
    return text;
  };
  if (type == QLatin1String("label")) return set(kIconLabel, ZvTr("Label"));
  if (type == QLatin1String("input")) {
    const QString v = field->ReadString(QStringLiteral("validator.type"), QStringLiteral("none"));
    const struct {
      const char* Validator;
      const char* Text;
      int Icon;
    } validators[] = {{"alphabetic", ZvTrNoop("Alphabetic text"), kIconTextbox},
                      {"alphanumeric", ZvTrNoop("Alphanumeric text"), kIconTextbox},
                      {"numeric", ZvTrNoop("Numeric"), kIconNumeric},
                      {"decimal", ZvTrNoop("Decimal"), kIconDecimal},
                      {"email", ZvTrNoop("Email"), kIconAt},
                      {"dateus", ZvTrNoop("Date"), kIconClock},
                      {"datefr", ZvTrNoop("Date"), kIconClock},
                      {"daterangeus", ZvTrNoop("Date range"), kIconCalendarRange},
                      {"daterangefr", ZvTrNoop("Date range"), kIconCalendarRange},
                      {"time", ZvTrNoop("Time"), kIconClock},
                      {"uploadfile", ZvTrNoop("Upload file"), kIconPaperclip},
                      {"custom", ZvTrNoop("Custom"), kIconTextbox}};
    // A listed validator decides before the password flag and the height are looked at: an "email"
    // field with a height of 5 is shown as Email. With "none" or an unlisted validator the
    // password flag comes next, then a height above 1 makes it a long message.
    for (const auto& r : validators)
      if (v == QLatin1String(r.Validator)) return set(r.Icon, ZvTr(r.Text) + hidden);
    if (field->ReadBool(QStringLiteral("password"), false)) return set(kIconPassword, ZvTr("Password") + hidden);
    if (field->ReadInteger(QStringLiteral("height"), 1) > 1) return set(kIconLongText, ZvTr("Long message") + hidden);
    return set(kIconTextbox, ZvTr("Short text") + hidden);
  }
  if (type == QLatin1String("range")) return set(kIconSwitch, ZvTr("Range"));
  if (type == QLatin1String("color")) return set(kIconPalette, ZvTr("Color"));
  if (type == QLatin1String("confirm")) return set(kIconCheck, ZvTr("Confirm"));
  if (type == QLatin1String("onoff")) return set(kIconToggle, ZvTr("On/Off"));
  if (type == QLatin1String("file")) return set(kIconPaperclip, ZvTr("Attached files") + hidden);
  if (type == QLatin1String("popuplist")) return set(kIconDropdown, ZvTr("Popup list"));
  if (type == QLatin1String("choicelist"))
    return field->ReadBool(QStringLiteral("radiolist"), false) ? set(kIconRadio, ZvTr("Single selection list"))
                                                                 : set(kIconCheckbox, ZvTr("Multiple selection list"));
  // An unknown type keeps its row, with the text box icon and an empty type text.
  return set(kIconTextbox, QString());
}

TZvValueListModel::TZvValueListModel(TZvValueList kind, QObject* parent) : QAbstractTableModel(parent), FKind(kind) {}

// The rows are dropped along with the old element because they point into its tree. The table
// stays empty until Refill.
void TZvValueListModel::Bind(TXMLTag* brickVal, TZvSite* site) {
  beginResetModel();
  FBrickVal = brickVal;
  FSite = site;
  FRows.clear();
  endResetModel();
}

// Views drop their indexes and selection on a model reset, so a caller that wants to keep a row
// has to select it again, for example through ValueListSelection.
void TZvValueListModel::Refill() {
  beginResetModel();
  FRows = Entries();
  endResetModel();
}

TXMLTag* TZvValueListModel::Container() const {
  return FBrickVal ? FBrickVal->FindTag(QString::fromLatin1(Def().Container), true) : nullptr;
}

// Reads the element tree afresh, so after a change it can differ from FRows.
QList<TXMLTag*> TZvValueListModel::Entries() const {
  TXMLTag* c = Container();
  if (!c) return {};
  const TXMLTags tags = c->FindTags(QString::fromLatin1(Def().Entry));
  return QList<TXMLTag*>(tags.begin(), tags.end());
}

// The bounds check for row access: callers can pass -1 or a row past the end and get null.
TXMLTag* TZvValueListModel::Entry(int row) const { return row >= 0 && row < FRows.size() ? FRows.at(row) : nullptr; }

// Compares pointers, not contents. An entry added since the last Refill gives -1.
int TZvValueListModel::RowOf(const TXMLTag* entry) const {
  for (int i = 0; i < FRows.size(); ++i)
    if (FRows.at(i) == entry) return i;
  return -1;
}

// The cast is needed because the site's reader takes a non-const tag.
QString TZvValueListModel::ReadLoc(const TXMLTag* entry, const QString& key, const QString& def) const {
  auto* e = const_cast<TXMLTag*>(entry);
  return FSite ? FSite->ReadLocString(e, key, def) : entry->ReadString(key, def);
}

void TZvValueListModel::WriteLoc(TXMLTag* entry, const QString& key, const QString& value) const {
  if (FSite)
    FSite->WriteLocString(entry, key, value);
  else
    entry->WriteString(key, value);
}

// An entry without a date shows the current moment; that value is not stored, so it moves on with
// the clock.
QString TZvValueListModel::TimelineDate(const TXMLTag* entry) const {
  const QDateTime when = entry->FindTag(QStringLiteral("date")) ? entry->ReadDateTime(QStringLiteral("date"))
                                                                 : QDateTime::currentDateTime();
  return FormatDateTime(FSite ? FSite->GetUserDateFormat() : QStringLiteral("mm/dd/yyyy"), when);
}

// An address starting with kTopicRef names a topic: the rest after the prefix is its UID, and the
// topic's file name is shown. Other addresses are shown as they are.
QString TZvValueListModel::LinkTarget(const TXMLTag* entry, int* icon) const {
  const QString url = OneLine(ReadLoc(entry, QStringLiteral("url"), kDefaultLinkAddress));
  if (url.startsWith(kTopicRef)) {
    // Set before the lookup, so a reference to a topic that is gone keeps the topic icon.
    if (icon) *icon = kIconPaperclip;
    const TZvTopic* topic = FSite ? FSite->GetTopicFromUID(url.mid(kTopicRef.size())) : nullptr;
    // A topic that is gone shows its reference as stored.
    return topic ? topic->GetTopicHTMLFilename() : url;
  }
  if (icon) *icon = kIconWeb;
  return url;
}

// The text of column 0. Line breaks are flattened for the kinds read through OneLine, while blank
// texts become the "no label" note, except for dates and the message of an on/off field.
QString TZvValueListModel::Caption(const TXMLTag* entry) const {
  switch (FKind) {
  case TZvValueList::Percent:
  case TZvValueList::KeyFigure: return OrNoLabel(ReadLoc(entry, QStringLiteral("label")));
  case TZvValueList::PlanPrice: return OrNoLabel(OneLine(ReadLoc(entry, QStringLiteral("label"))));
  case TZvValueList::Rating: return OrNoLabel(OneLine(ReadLoc(entry, QStringLiteral("text"))));
  case TZvValueList::Card:
  case TZvValueList::Link: return OrNoLabel(OneLine(ReadLoc(entry, QStringLiteral("name"))));
  case TZvValueList::Timeline: return TimelineDate(entry);
  case TZvValueList::FormField: {
    // An on/off field is captioned by its message; when that is empty, the label is used as for
    // other fields.
    if (entry->ReadString(QStringLiteral("type")) == QLatin1String("onoff")) {
      const QString msg = ReadLoc(entry, QStringLiteral("onoff_msg"));
      if (!msg.isEmpty()) return msg;
    }
    return OrNoLabel(ReadLoc(entry, QStringLiteral("label")));
  }
  }
  return {};
}

// The text of the columns after the first. The column number matters for ratings and the timeline,
// which have three columns. Defaults such as "100" or "5" stand in for a missing key and are not
// written to the entry.
QString TZvValueListModel::Other(const TXMLTag* entry, int column) const {
  switch (FKind) {
  case TZvValueList::Percent: return entry->ReadString(QStringLiteral("value"), QStringLiteral("100"));
  case TZvValueList::KeyFigure:
    return entry->ReadString(QStringLiteral("value"), QStringLiteral("1")) + entry->ReadString(QStringLiteral("unit"));
  case TZvValueList::PlanPrice:
    return OneLine(entry->ReadString(QStringLiteral("value"), QStringLiteral("$0.99 / ") + ZvTr("Month")));
  case TZvValueList::Rating:
    return column == 1 ? OneLine(entry->ReadString(QStringLiteral("value"), QStringLiteral("5")))
                       : OneLine(entry->ReadString(QStringLiteral("name")));
  case TZvValueList::Card: return OneLine(entry->ReadString(QStringLiteral("text")));
  case TZvValueList::Timeline: {
    const bool milestone = entry->ReadString(QStringLiteral("type"), QStringLiteral("panel")) == QLatin1String("milestone");
    if (column == 2)
      return milestone ? ZvTr("Milestone")
             : entry->ReadString(QStringLiteral("type")) == QLatin1String("inverted") ? ZvTr("Right")
                                                                                     : ZvTr("Left");
    // A milestone has a text here when its display format is 0: display_date 0 shows datetext,
    // while 6 or a missing key, read as 1, leaves the cell empty.
    if (milestone)
      return entry->ReadInteger(QStringLiteral("display_date"), 1) != 0 ? QString()
                                                                        : ReadLoc(entry, QStringLiteral("datetext"));
    QString label = OneLine(ReadLoc(entry, QStringLiteral("title")));
    // A title of spaces counts as empty, so the event's text takes its place.
    if (label.trimmed().isEmpty()) label = OneLine(ReadLoc(entry, QStringLiteral("text")));
    return OrNoLabel(label);
  }
  case TZvValueList::Link: return LinkTarget(entry, nullptr);
  case TZvValueList::FormField: return FormFieldTypeText(entry, nullptr);
  }
  return {};
}

QString TZvValueListModel::Cell(int row, int column) const {
  const TXMLTag* e = Entry(row);
  // Out-of-range cells give an empty text, so Other is not asked for a column the kind does not
  // define.
  if (!e || column < 0 || column >= columnCount()) return {};
  return column == 0 ? Caption(e) : Other(e, column);
}

// Qt's table models report no rows or columns below a valid parent, since cells have no children.
int TZvValueListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FRows.size()); }

int TZvValueListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(Def().Columns.size());
}

QVariant TZvValueListModel::data(const QModelIndex& index, int role) const {
  const TXMLTag* e = Entry(index.row());
  if (!e) return {};
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole: return Cell(index.row(), index.column());
  case Qt::FontRole:
    // Highlighted plans stand out in bold.
    if (FKind == TZvValueList::PlanPrice && e->ReadString(QStringLiteral("selected")) == QLatin1String("1")) {
      QFont f;
      f.setBold(true);
      return f;
    }
    return {};
  case Qt::DecorationRole:
    return FFieldTypeIcon && (FKind == TZvValueList::Link || FKind == TZvValueList::FormField)
               ? FFieldTypeIcon(data(index, IconIndexRole).toInt())
               : QVariant();
  // The tag travels as an untyped pointer, to be cast back to TXMLTag by the receiver. It becomes
  // invalid once the entry is deleted.
  case EntryRole: return QVariant::fromValue(static_cast<void*>(const_cast<TXMLTag*>(e)));
  // The icon belongs to column 0 and exists for links and form fields. The texts returned by the
  // two calls are dropped; the calls are made for the icon they set.
  case IconIndexRole:
    if (index.column() != 0) return {};
    if (FKind == TZvValueList::Link) {
      int icon = kIconWeb;
      LinkTarget(e, &icon);
      return icon;
    }
    if (FKind == TZvValueList::FormField) {
      int icon = kIconTextbox;
      FormFieldTypeText(e, &icon);
      return icon;
    }
    return {};
  default: return {};
  }
}

// Translated on request rather than stored, so a header follows the language in force when it is
// asked for.
QVariant TZvValueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  const char* c = Def().Columns.at(section);
  // The timeline's label column is headed by the word "event".
  if (FKind == TZvValueList::Timeline && section == 1) return UpperFirstChar(ZvTr("event"));
  // "%" and "..." are shown as they are.
  return QString::fromUtf8(c) == QLatin1String("%") || QString::fromUtf8(c) == QLatin1String("...")
             ? QString::fromUtf8(c)
             : ZvTr(c);
}

// The new entry has no row until Refill, so callers work with the returned pointer; it is null
// when there is no container.
TXMLTag* TZvValueListModel::AppendEntry() {
  TXMLTag* c = Container();
  return c ? c->AddChild(QString::fromLatin1(Def().Entry)) : nullptr;
}

// Moves an entry up by single exchanges: with A, B, C, N and the row of A, N changes places with
// C, then with B, and stops behind A, giving A, N, B, C. The entry has to stand behind the
// selected one, as a newly appended one does. An afterRow outside the rows leaves it in place.
void TZvValueListModel::PlaceAfter(TXMLTag* entry, int afterRow) {
  // Looked up in the rows of the last Refill, so afterRow still means the row selected before the
  // entry was added.
  TXMLTag* after = Entry(afterRow);
  TXMLTag* c = Container();
  if (!entry || !after || !c || after == entry) return;
  // Exchanges with the preceding sibling entry until the entry follows the one selected.
  for (;;) {
    // Read again on each turn because the exchange has changed the order.
    const QList<TXMLTag*> all = Entries();
    const qsizetype at = all.indexOf(entry);
    if (at <= 0 || all.at(at - 1) == after) return;
    // A refused exchange ends the loop, which would otherwise repeat the same step forever.
    if (!c->ExchangeTags(entry, all.at(at - 1))) return;
  }
}

// Copies by writing the source as XML and parsing that into a new entry, so the copy shares no
// tags with its source. The copy has no row until Refill; PlaceAfter can move it behind the
// source.
TXMLTag* TZvValueListModel::Duplicate(int row) {
  const TXMLTag* source = Entry(row);
  TXMLTag* c = Container();
  if (!source || !c) return nullptr;
  QString xml;
  source->GenerateXML(xml);
  TXMLTag* copy = c->AddChild(QString::fromLatin1(Def().Entry));
  copy->ParseXML(xml);
  return copy;
}

bool TZvValueListModel::Remove(int row) {
  TXMLTag* e = Entry(row);
  if (!e) return false;
  // The row leaves FRows before the tag is deleted, and both happen inside the reset, so views do
  // not read a freed tag. Pointers to the entry kept elsewhere are invalid afterwards.
  beginResetModel();
  FRows.removeAt(row);
  delete e;
  endResetModel();
  return true;
}

// Returns the row the entry will have after Refill, or -1 when nothing moved. At the ends the
// neighbour is null: row 0 with delta -1 gives -1.
int TZvValueListModel::Move(int row, int delta) {
  TXMLTag* e = Entry(row);
  TXMLTag* other = Entry(row + delta);
  TXMLTag* c = Container();
  if (!e || !other || (delta != 1 && delta != -1) || !c) return -1;
  if (!c->ExchangeTags(e, other)) return -1;
  return row + delta;
}

QString TZvValueListModel::DeleteQuestion(int row) const {
  const TXMLTag* e = Entry(row);
  if (!e) return {};
  const QString removeField = ZvTr("Remove the field \"%s\"?");
  // With the name "Basic" the question ends in "Basic" in quotes and a question mark; a blank name
  // leaves the word for Delete and the mark.
  const auto named = [&](const QString& key) -> QString {
    const QString name = ReadLoc(e, key).trimmed();
    return ZvTr("Delete") + (name.isEmpty() ? QString() : QStringLiteral(" \"") + name + u'"') + QStringLiteral("?");
  };
  switch (FKind) {
  case TZvValueList::Percent:
  case TZvValueList::KeyFigure:
  case TZvValueList::FormField:
  case TZvValueList::Link: {
    const QString label = ReadLoc(e, FKind == TZvValueList::Link ? QStringLiteral("name") : QStringLiteral("label"));
    // The replacement works on a copy, since replace changes its string and removeField is const.
    return QString(removeField).replace(QLatin1String("%s"), label.trimmed().isEmpty() ? NoLabel() : label);
  }
  case TZvValueList::Rating:
    // Ratings keep no label: the quotes go with the empty name.
    return QString(removeField)
        .replace(QLatin1String("%s"), ReadLoc(e, QStringLiteral("label")))
        .remove(QStringLiteral(" \"\""));
  case TZvValueList::PlanPrice: return named(QStringLiteral("label"));
  case TZvValueList::Card: return named(QStringLiteral("name"));
  // The date shown for an event is no name, so the question goes without one.
  case TZvValueList::Timeline: return ZvTr("Delete") + QStringLiteral("?");
  }
  return {};
}
