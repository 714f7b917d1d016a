// The one road of the commands that design pages send to the topics frame: every command
// text, the page editor's requests ("ckeditorcmd:") included, arrives split once by the
// gate (uzvAppMsg.h) and is run by the first row of one table that matches it and whose condition holds. A row
// carries its prefix and its handler, so a new command is one new row.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvAppMsg.h"

class QPoint;
class TXMLTag;
class IZvTopicsPartHost;
class TZvTopicsPageCommands;
class TZvSite;

// A command as the gate parsed it once (TZvAppMsg), carried to the row that runs it with the
// text after that row's prefix.
struct TZvPageRequest {
  const TZvAppMsg& Msg;
  QString Argument; // the text after the prefix of the row that runs, as sent
  const QString& Text() const { return Msg.Text; }
  // The reference between the parentheses of a call ("brick_del(ref)"); empty without them.
  QString Paren() const { return Msg.Call ? Msg.Argument : QString(); }
};

class TZvPageCommandDispatcher {
 public:
  // A row's work; false when the row's condition does not hold, so that the next row that
  // matches is tried.
  using THandler = bool (TZvPageCommandDispatcher::*)(const TZvPageRequest&);
  struct TRow {
    const char* Prefix;
    bool Equals; // the whole text must equal the prefix
    THandler Handler;
    bool Matches(const QString& text) const;
  };
  // The rows in the order they are tested.
  static const QList<TRow>& Rows();
  // The prefixes of the rows that match the text, in table order.
  static QStringList MatchingPrefixes(const QString& text);

  explicit TZvPageCommandDispatcher(IZvTopicsPartHost& host);

  // Runs the first row that matches the command's text and whose condition holds; false when
  // none ran (an unknown command, a failed condition or an empty command do nothing).
  bool Dispatch(const TZvAppMsg& msg);

 private:
  // A "select_brick:" that follows a paragraph deletion is ignored once.
  bool FSkipNextBrickSelect = false;
  // ---- the page editor's requests ----
  bool FollowLink(const TZvPageRequest& r);
  bool EditLink(const TZvPageRequest& r);
  bool AlignTitle(const TZvPageRequest& r);
  bool EditAbbr(const TZvPageRequest& r);
  bool InsertIcon(const TZvPageRequest& r);
  bool PasteText(const TZvPageRequest& r);
  bool EditSiteField(const TZvPageRequest& r);
  // ---- the page's commands ----
  bool SelectBrick(const TZvPageRequest& r);
  bool SelectThemeNode(const TZvPageRequest& r);
  bool EditTabTitle(const TZvPageRequest& r);
  bool FocusBrick(const TZvPageRequest& r);
  bool EditableCreated(const TZvPageRequest& r);
  bool EditableDestroyed(const TZvPageRequest& r);
  bool EditableChanged(const TZvPageRequest& r);
  bool NewTopic(const TZvPageRequest& r);
  bool OpenUrl(const TZvPageRequest& r);
  bool EditMetaAuthor(const TZvPageRequest& r);
  bool ItemsAdd(const TZvPageRequest& r);
  bool BrickChangedPicture(const TZvPageRequest& r);
  bool PrintPdf(const TZvPageRequest& r);
  bool NewParagraph(const TZvPageRequest& r);
  bool NewPanel(const TZvPageRequest& r);
  bool EditTable(const TZvPageRequest& r);
  bool EditRelatedProducts(const TZvPageRequest& r);
  bool EditPercentage(const TZvPageRequest& r);
  bool EditKeyFigure(const TZvPageRequest& r);
  bool EditCard(const TZvPageRequest& r);
  bool EditRating(const TZvPageRequest& r);
  bool EditTimeline(const TZvPageRequest& r);
  bool EditPlanPrice(const TZvPageRequest& r);
  bool BrickAI(const TZvPageRequest& r);
  bool Brick(const TZvPageRequest& r);
  bool ItemsSortStart(const TZvPageRequest& r);
  bool ItemsSortSave(const TZvPageRequest& r);
  bool ItemsSortCancel(const TZvPageRequest& r);
  bool EditCalendarEvents(const TZvPageRequest& r);
  bool ItemsGridView(const TZvPageRequest& r);
  bool ItemsImport(const TZvPageRequest& r);
  bool ItemsExport(const TZvPageRequest& r);
  bool BackgroundVideoInfo(const TZvPageRequest& r);
  bool BookingConfig(const TZvPageRequest& r);
  bool EditMenu(const TZvPageRequest& r);
  bool LegalDocuments(const TZvPageRequest& r);
  bool MultipageDialog(const TZvPageRequest& r);
  bool MultipageDelete(const TZvPageRequest& r);
  bool GroupItemMeta(const TZvPageRequest& r);
  bool GroupItemDuplicate(const TZvPageRequest& r);
  bool GroupItemUngroup(const TZvPageRequest& r);
  bool GroupItemDelete(const TZvPageRequest& r);
  bool GroupItemsSort(const TZvPageRequest& r);
  bool ToTopButton(const TZvPageRequest& r);
  bool LocalMenu(const TZvPageRequest& r);
  bool ShopButtonMenu(const TZvPageRequest& r);
  bool SelectThemeElement(const TZvPageRequest& r);
  bool TopicMenu(const TZvPageRequest& r);
  bool LoadComplete(const TZvPageRequest& r);
  bool MessageDlg(const TZvPageRequest& r);

  // ---- the work behind the rows ----
  TXMLTag* Resolve(const QString& ref) const;
  // The value dialog of an object's entry ("edit_pct:" and the others): the paragraph is
  // selected; when the editor then holds it, open runs with the index, otherwise a beep.
  bool EditValue(const TZvPageRequest& r, void (*open)(IZvTopicsPartHost& host, int index));
  bool GroupItemCommand(const TZvPageRequest& r, void (*run)(IZvTopicsPartHost& host), bool needsSite);
  // Keeps the page editor open while a dialog of the program answers a request.
  void HoldEditor(bool focus);
  void PostStep(void (TZvTopicsPageCommands::*step)());
  void OpenPageUrl(const QString& address);
  void RebindBookmarkScroll(bool designPass);
  void AskAIOnBrick(TXMLTag* brick);

  IZvTopicsPartHost& H;
  // Web addresses the user agreed to open, for the site they were asked for.
  QStringList FOpenUrlAllowed;
  TZvSite* FOpenUrlSite = nullptr;
  // The text a node held before in-place editing changed it (kept until editing ends).
  TXMLTag* FEditedNode = nullptr;
  QString FEditedKey;
  QString FEditedBefore;
};
