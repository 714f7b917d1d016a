// The commands design pages send to the topics frame, in the order the frame tests them:
// the first row whose prefix matches (case-sensitive; "equals" rows need the whole text)
// and whose condition holds runs, and the dispatch ends. Also the small readers of the
// commands' arguments.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TXMLTag;
class TZvSite;
class TZvTopic;

enum class TZvPageCmd {
  SelectBrick, SelectThmNode, EditTabTitle, FocusBrick, EditableCreate, EditableDestroy, EditableChange,
  NewTopic, OpenUrl, EditMetaAuthor, ItemsAdd, BrickChangedPic, PrintPdf, NewPara, NewPanel, EditTable,
  EditRelProd, EditPct, EditKfg, EditVCard, EditRating, EditTimeline, EditPbx, BrickAI, Brick,
  ItemsSortStart, ItemsSortSave, ItemsSortCancel, EditCalEvents, ItemsGridView, ItemsImport, ItemsExport,
  BkVideoShowInfo, BookingConfig, EditMenu, Clausia, MultipageDialog, MultipageDelete, MetaGroupItem,
  DupGroupItem, RemGroupItem, DelGroupItem, SortGroupItem, TotopButton, LocalMenu, PopupShopBtn,
  SelThemeElement, PopupTopic, LoadComplete, MessageDlg
};

struct TZvPageCommandRow {
  const char* Prefix;
  bool Equals;
  TZvPageCmd Cmd;
};

// The 50 rows, in the order they are tested.
extern const TZvPageCommandRow PageCommandRows[50];

// The rows that match the text (prefix or equality), in table order.
QList<TZvPageCmd> MatchingPageCommands(const QString& text);

// The paragraph sub-commands of "brick_", in the order they are tested.
enum class TZvBrickCmd { None, Add, Duplicate, Width, Offset, MoveBefore, MoveAfter, Delete };
TZvBrickCmd MatchBrickCommand(const QString& text);

// The text after the first occurrence of c; empty when c is missing.
QString TextAfter(const QString& text, QChar c);
// The reference between the first "(" and the next ")" (to the end without one).
QString ParenArgument(const QString& text);
// The fields of a text split at "," outside quotes.
QStringList CommandFields(const QString& text);
// A page coordinate or kind: the part before the first "." as an integer; none when it is no
// number.
std::optional<int> CommandInt(const QString& field);

// A new order of a topic's items: every reference must name a distinct item of that topic
// and the list must not be empty; then the items left out are deleted and the others take
// the order of the list. False (nothing changed) otherwise, with the reason in why.
bool ApplyItemOrder(TZvSite& site, TZvTopic& topic, const QStringList& refs, QString& why);

// The booking settings a page's booking editor sends: text, vertical tab, configuration
// JSON, vertical tab, style. Without a vertical tab nothing changes; with one only the text
// is stored; a configuration that is not a JSON object is refused (false, why) and nothing
// after the text is stored.
bool ApplyBookingConfig(TZvSite& site, TZvTopic& topic, const QString& text, QString& why);
