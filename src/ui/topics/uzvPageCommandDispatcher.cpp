/*
 * Carries out the text commands that the design page sends to the topics frame. Dispatch compares
 * the text with the prefixes in Rows() from top to bottom and calls the handler of each match
 * until one returns true. Handlers resolve the page's references to tags of the current site, then
 * act through the host's panels and command objects or send script back to the page. Work that
 * opens an editor dialog is stored as a request and posted as a later step. A few members carry
 * state between commands: the text before an edit, the confirmed addresses and a selection to
 * skip.
 */
#include "fzvBrickCommands.h"
#include "uzvPageCommandDispatcher.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogClausiaDocs.h"
#include "fzvBrickDesignPage.h"
#include "fzvPictureObjectEditor.h"
#include "fzvBrickProductPage.h"
#include "fzvBrickValueLists.h"
#include "fzvFrameBrick.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvAppMsg.h"
#include "uzvTopicsPartHost.h"
#include "fzvNewTopicPanel.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvThemeExpertPage.h"
#include "sDVDesktop.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorCleanup.h"
#include "uzvEditorDialogs.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvPageCommands.h"
#include "uzvPictureMarkup.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicGroupCommands.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicPanelCommands.h"
#include "uzvTopicParagraphCommands.h"
#include "uzvTopicsPageCommands.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvPageUids.h"

namespace {

using TPageCmdDispatcher = TZvPageCommandDispatcher;

TZvSite* PageCmdSite() { return AppServices().CurrentSite(); }

// $("#id") of an element id sent by the page, written as a script string.
QString PageCmdById(const QString& id) { return QStringLiteral("$(") + PreviewJSString(u'#' + id) + u')'; }

// Both values pass through PreviewJSString, so quotes in the id or the markup do not end the
// script string early.
QString PageCmdSetHtml(const QString& id, const QString& html) {
  return PageCmdById(id) + QStringLiteral(".html(") + PreviewJSString(html) + QStringLiteral(");");
}

QString PageCmdScrollTo(const QString& uid) {
  return QStringLiteral("$(\"html,body\").animate({ scrollTop: ") + PageCmdById(uid) +
         QStringLiteral(".offset().top},\"slow\");");
}

// The first brick value of the item that holds the brick value, none outside items.
bool PageCmdIsFirstOfItem(TZvTopic& topic, TXMLTag* brick) {
  // A brick outside items gives a null item and therefore false, without asking for a first brick.
  TXMLTag* item = topic.Item_FromBrickVal(brick);
  return item && topic.Item_GetFirstBrickVal(item) == brick;
}

// Accepts a null topic and answers false, so callers can pass H.CurrentTopic() unchecked.
bool PageCmdIsType(TZvTopic* t, const char* type) { return t && t->GetType() == QLatin1String(type); }

// The formats and sizes the clipboard offers, for the clipboard debug log (never its content).
void PageCmdLogClipboard(const QMimeData* md, bool plainOnly, qsizetype used) {
  QStringList parts;
  // A null md, as PasteText passes without a GUI application, is logged as "empty".
  if (md)
    for (const QString& f : md->formats()) parts << f + u'=' + QString::number(md->data(f).size());
  AppServices().Log(QStringLiteral("Clipboard paste%1: %2; text used: %3 characters")
                        .arg(plainOnly ? QStringLiteral(" (plain text)") : QString(),
                             parts.isEmpty() ? QStringLiteral("empty") : parts.join(QStringLiteral(", ")))
                        .arg(used));
}

} // namespace

bool TZvPageCommandDispatcher::TRow::Matches(const QString& text) const {
  const QLatin1String prefix(Prefix);
  // Only a row with Equals set demands the whole text. For the others the rest of the text becomes
  // the handler's argument.
  return Equals ? text == prefix : text.startsWith(prefix);
}

// Order decides between rows whose prefixes overlap: "brick_mpv_changedpic" and "brick_ai(" must
// stay above "brick_", which matches their texts as well and returns true for them. A new row with
// a longer form of an existing prefix belongs above the shorter one.
const QList<TZvPageCommandDispatcher::TRow>& TZvPageCommandDispatcher::Rows() {
  // The page editor's requests first (none of the page's own commands starts like them),
  // then the page's commands in the order the frame tests them.
  static const QList<TRow> rows = {
      {"ckeditorcmd:followlink=", false, &TPageCmdDispatcher::FollowLink},
      {"ckeditorcmd:dlglink=", false, &TPageCmdDispatcher::EditLink},
      {"ckeditorcmd:aligntitle=", false, &TPageCmdDispatcher::AlignTitle},
      {"ckeditorcmd:dlgabbr=", false, &TPageCmdDispatcher::EditAbbr},
      {"ckeditorcmd:inserticon=", false, &TPageCmdDispatcher::InsertIcon},
      {"ckeditorcmd:pastetext=", false, &TPageCmdDispatcher::PasteText},
      {"ckeditorcmd:dblclicktext=", false, &TPageCmdDispatcher::EditSiteField},
      {"select_brick:", false, &TPageCmdDispatcher::SelectBrick},
      {"select_thmnode:", false, &TPageCmdDispatcher::SelectThemeNode},
      {"edit_tab_title:", false, &TPageCmdDispatcher::EditTabTitle},
      {"focus_brick:", false, &TPageCmdDispatcher::FocusBrick},
      {"contenteditable_create=", false, &TPageCmdDispatcher::EditableCreated},
      {"contenteditable_destroy=", false, &TPageCmdDispatcher::EditableDestroyed},
      {"contenteditable_change", false, &TPageCmdDispatcher::EditableChanged},
      {"new_topic", false, &TPageCmdDispatcher::NewTopic},
      {"open_url", false, &TPageCmdDispatcher::OpenUrl},
      {"edit_meta_author:", false, &TPageCmdDispatcher::EditMetaAuthor},
      {"items_add", false, &TPageCmdDispatcher::ItemsAdd},
      {"brick_mpv_changedpic", false, &TPageCmdDispatcher::BrickChangedPicture},
      {"print_pdf", false, &TPageCmdDispatcher::PrintPdf},
      {"new_para", false, &TPageCmdDispatcher::NewParagraph},
      {"new_panel", false, &TPageCmdDispatcher::NewPanel},
      {"edit_table:", false, &TPageCmdDispatcher::EditTable},
      {"edit_RelProd", false, &TPageCmdDispatcher::EditRelatedProducts},
      {"edit_pct:", false, &TPageCmdDispatcher::EditPercentage},
      {"edit_kfg:", false, &TPageCmdDispatcher::EditKeyFigure},
      {"edit_vcard:", false, &TPageCmdDispatcher::EditCard},
      {"edit_rating:", false, &TPageCmdDispatcher::EditRating},
      {"edit_timeline:", false, &TPageCmdDispatcher::EditTimeline},
      {"edit_pbx:", false, &TPageCmdDispatcher::EditPlanPrice},
      {"brick_ai(", false, &TPageCmdDispatcher::BrickAI},
      {"brick_", false, &TPageCmdDispatcher::Brick},
      {"items_sort_start", false, &TPageCmdDispatcher::ItemsSortStart},
      {"items_sort_save(", false, &TPageCmdDispatcher::ItemsSortSave},
      {"items_sort_cancel", false, &TPageCmdDispatcher::ItemsSortCancel},
      {"edit_calevents", false, &TPageCmdDispatcher::EditCalendarEvents},
      {"items_gridview", false, &TPageCmdDispatcher::ItemsGridView},
      {"items_import", false, &TPageCmdDispatcher::ItemsImport},
      {"items_export", false, &TPageCmdDispatcher::ItemsExport},
      {"bkvideo:showinfo", true, &TPageCmdDispatcher::BackgroundVideoInfo},
      {"booking_config:", false, &TPageCmdDispatcher::BookingConfig},
      {"edit_menu:", false, &TPageCmdDispatcher::EditMenu},
      {"clausia:", false, &TPageCmdDispatcher::LegalDocuments},
      {"multipage_dialog=", false, &TPageCmdDispatcher::MultipageDialog},
      {"multipage_delete=", false, &TPageCmdDispatcher::MultipageDelete},
      {"meta_groupitem=", false, &TPageCmdDispatcher::GroupItemMeta},
      {"dup_groupitem=", false, &TPageCmdDispatcher::GroupItemDuplicate},
      {"rem_groupitem=", false, &TPageCmdDispatcher::GroupItemUngroup},
      {"del_groupitem=", false, &TPageCmdDispatcher::GroupItemDelete},
      {"sort_groupitem=", false, &TPageCmdDispatcher::GroupItemsSort},
      {"totop_button=", false, &TPageCmdDispatcher::ToTopButton},
      {"localmenu=", false, &TPageCmdDispatcher::LocalMenu},
      {"popupmenu=shopbtn:", false, &TPageCmdDispatcher::ShopButtonMenu},
      {"selthemeelmnt=", false, &TPageCmdDispatcher::SelectThemeElement},
      {"popupmenu=topic:", false, &TPageCmdDispatcher::TopicMenu},
      {"load_complete", false, &TPageCmdDispatcher::LoadComplete},
      {"MessageDlg=", false, &TPageCmdDispatcher::MessageDlg},
  };
  return rows;
}

// Tells which rows a text would reach without running a handler. "brick_ai(5)" gives two prefixes,
// "brick_ai(" and "brick_", in the order Dispatch tries them.
QStringList TZvPageCommandDispatcher::MatchingPrefixes(const QString& text) {
  QStringList prefixes;
  for (const TRow& row : Rows())
    if (row.Matches(text)) prefixes << QString::fromLatin1(row.Prefix);
  return prefixes;
}

TZvPageCommandDispatcher::TZvPageCommandDispatcher(IZvTopicsPartHost& host) : H(host) {}

bool TZvPageCommandDispatcher::Dispatch(const TZvAppMsg& msg) {
  for (const TRow& row : Rows()) {
    if (!row.Matches(msg.Text)) continue;
    // The argument is the text behind the prefix: "select_brick:12" hands over "12". A handler
    // that returns false lets the search go on with the next matching row, so false means "not
    // mine" and not "failed". Handlers that recognise a command but cannot carry it out mostly
    // return true.
    if ((this->*row.Handler)(TZvPageRequest{msg, msg.Text.mid(qstrlen(row.Prefix))})) return true;
  }
  return false;
}

// Gives null without a current site and for a reference that ResolveBrickRef does not find, so
// each caller has to test the result before using the tag.
TXMLTag* TZvPageCommandDispatcher::Resolve(const QString& ref) const {
  TZvSite* site = PageCmdSite();
  return site ? ResolveBrickRef(*site, ref.trimmed()) : nullptr;
}

// Runs a step of the page commands after the current command has returned. An installed OnPostStep
// function receives the step instead and decides when it runs. Otherwise the call is queued in the
// event loop with the host's widget as context, so Qt drops it if that widget is destroyed first.
// Only the method is passed on: its data must already wait in Requests().
void TZvPageCommandDispatcher::PostStep(void (TZvTopicsPageCommands::*step)()) {
  if (H.PageCommands().OnPostStep())
    H.PageCommands().OnPostStep()(step);
  else
    QMetaObject::invokeMethod(
        H.Widget(), [commands = &H.PageCommands(), step] { (commands->*step)(); }, Qt::QueuedConnection);
}

// Sets the page's CAN_DESTROY_CKE flag to false and, on request, gives the focus to its editor.
// This function never sets the flag back; PasteText does so in its own script.
void TZvPageCommandDispatcher::HoldEditor(bool focus) {
  H.RunPreviewJS(focus ? QStringLiteral("CAN_DESTROY_CKE = false;focusManager.focus();")
                       : QStringLiteral("CAN_DESTROY_CKE = false;"));
}

// ---- the page editor's requests ----

bool TZvPageCommandDispatcher::FollowLink(const TZvPageRequest& r) {
  const QString& address = r.Argument;
  // A relative address such as "page.html" has an empty scheme. Web addresses go to OpenPageUrl,
  // which asks the user, and what remains must be a file of the site.
  const QString scheme = QUrl(address.trimmed()).scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    OpenPageUrl(address);
    return true;
  }
  TZvSite* site = PageCmdSite();
  if (!site || address.isEmpty()) return true;
  // Only pages of the site's output folder: no other scheme, no way out of the folder.
  const QString root = QDir::cleanPath(site->DirOutput());
  const QString path = QDir::cleanPath(root + u'/' + address);
  if (!scheme.isEmpty() || QDir::isAbsolutePath(address) || !path.startsWith(root + u'/')) {
    // The address comes from the page and may be of any length, so the log gets at most 200
    // characters.
    AppServices().Log(QStringLiteral("Design page asked to show a page outside the site: ") + address.left(200));
    return true;
  }
  H.LoadPreview(QUrl::fromLocalFile(path));
  return true;
}

bool TZvPageCommandDispatcher::EditLink(const TZvPageRequest& r) {
  HoldEditor(true);
  // Must come before PostStep, because the step gets no argument and an installed OnPostStep may
  // run it at once. EditAbbr, InsertIcon and EditSiteField follow the same order.
  H.PageCommands().Requests().Put(TZvEditorRequest::EditLink, r.Argument);
  PostStep(&TZvTopicsPageCommands::WMPreviewEditLink);
  return true;
}

bool TZvPageCommandDispatcher::AlignTitle(const TZvPageRequest& r) {
  QString rest = r.Argument;
  // Each call takes the next quoted field off the front of rest: first what is aligned, then the
  // alignment and, for a paragraph, its uid further down.
  const QString what = ExtractQuotedField(rest, u',', QStringLiteral("\""));
  const QString value = ExtractQuotedField(rest, u',', QStringLiteral("\""));
  if (!H.CurrentTopic()) return true;
  TZvTopic& topic = *H.CurrentTopic();
  if (what == QLatin1String("title")) {
    topic.XMLData()->WriteString(QStringLiteral("general.titlealign"), value);
  } else if (what == QLatin1String("parag")) {
    QString uid = ExtractQuotedField(rest, u',', QStringLiteral("\""));
    const qsizetype suffix = uid.indexOf(QLatin1String("-title"));
    // "-title" has 6 characters, so "p12-title" becomes "p12", the form that PageUid returns for a
    // brick.
    if (suffix >= 0) uid.remove(suffix, 6);
    // Cleared first so that a search without a hit leaves no context brick, which is what the test
    // after the loop relies on.
    H.SetContextBrick(nullptr);
    for (TXMLTag* item : topic.Item_GetAllItems()) {
      TXMLTag* first = topic.Item_GetFirstBrickVal(item);
      if (!first || !first->Parent()) continue;
      // The parent of an item's first brick holds the item's other bricks too, so its children are
      // all the candidates.
      for (TXMLTag* bv : first->Parent()->Children())
        if (PageUid(bv->GetAttr(QStringLiteral("uid"))) == uid) {
          H.SetContextBrick(bv);
          break;
        }
      // The inner break leaves only the loop over the bricks; this one ends the loop over the
      // items.
      if (H.ContextBrick()) break;
    }
    if (!H.ContextBrick()) return true;
    H.ContextBrick()->WriteString(QStringLiteral("titlealign"), value);
  } else {
    return true;
  }
  // The alignment is part of the page: the topic must be saved.
  topic.SetModified(true);
  return true;
}

bool TZvPageCommandDispatcher::EditAbbr(const TZvPageRequest& r) {
  HoldEditor(true);
  H.PageCommands().Requests().Put(TZvEditorRequest::EditAbbr, r.Argument);
  PostStep(&TZvTopicsPageCommands::WMPreviewEditAbbr);
  return true;
}

bool TZvPageCommandDispatcher::InsertIcon(const TZvPageRequest& r) {
  HoldEditor(true);
  H.PageCommands().Requests().Put(TZvEditorRequest::InsertIcon, r.Argument);
  PostStep(&TZvTopicsPageCommands::WMPreviewInsertIcon);
  return true;
}

bool TZvPageCommandDispatcher::PasteText(const TZvPageRequest&) {
  // Holding Shift while pasting asks for plain text.
  const bool plainOnly = AppServices().KeyboardModifiers().testFlag(Qt::ShiftModifier);
  const bool debug = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("DebugClip"), 0) == 1;
  QString text = GetClipboardHtml(plainOnly);
  // Logged before the test for empty text, so that a paste which yields nothing also shows up in
  // the log.
  if (debug) {
    const QMimeData* md = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::clipboard()->mimeData()
                              : nullptr;
    PageCmdLogClipboard(md, plainOnly, text.size());
  }
  if (text.isEmpty()) return true;
  // The pair must be replaced before the single line feed: "a\r\nb\nc" becomes
  // "a{ZVCRLF}b{ZVCRLF}c". The other way round a carriage return would stay in front of each
  // marker.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("{ZVCRLF}"));
  text.replace(u'\n', QStringLiteral("{ZVCRLF}"));
  HoldEditor(false);
  // Insertion and release of the editor are in one script, so the flag set by HoldEditor goes back
  // to true only after the text is in.
  H.RunPreviewJS(QStringLiteral("activeEditor.insertHtml(processClipboardText(") + PreviewJSString(text) +
                 QStringLiteral("));CAN_DESTROY_CKE = true;"));
  return true;
}

bool TZvPageCommandDispatcher::EditSiteField(const TZvPageRequest& r) {
  HoldEditor(false);
  H.PageCommands().Requests().Put(TZvEditorRequest::SiteField, r.Argument);
  PostStep(&TZvTopicsPageCommands::WMPreviewEditScriptField);
  return true;
}

// ---- selection and in-place editing ----

bool TZvPageCommandDispatcher::SelectBrick(const TZvPageRequest& r) {
  // Brick sets this flag when it deletes a paragraph. It works once: the first selection arriving
  // afterwards is swallowed, the next one counts again.
  if (FSkipNextBrickSelect) {
    FSkipNextBrickSelect = false;
    return true;
  }
  if (TXMLTag* brick = Resolve(r.Argument)) {
    H.SelectBrick(brick);
    H.ShowEditorPage(TZvTopicsEditorPage::Content);
  }
  return true;
}

bool TZvPageCommandDispatcher::SelectThemeNode(const TZvPageRequest& r) {
  // An argument that is no number is ignored, but the command still counts as handled.
  if (const auto node = CommandInt(r.Argument)) H.PageCommands().DoSelectThmNode(*node);
  return true;
}

// The argument is "<brick>,<element id>". The name offered is the first non-empty one of the tab
// title, the paragraph's title and its anchor, reduced to plain text.
bool TZvPageCommandDispatcher::EditTabTitle(const TZvPageRequest& r) {
  TZvSite* site = PageCmdSite();
  const QStringList f = r.Argument.split(u',');
  TXMLTag* brick = Resolve(f.value(0));
  if (!site || !brick) return true;
  const QString stored = site->ReadLocString(brick, QStringLiteral("tab.title"), QString());
  QString name = stored;
  if (name.isEmpty()) name = site->ReadLocString(brick, QStringLiteral("title"), QString());
  if (name.isEmpty()) name = site->ReadLocString(brick, QStringLiteral("anchor"), QString());
  name = HtmlToText(name);
  if (!AppServices().InputBox(ZvTr("Data tab name"), ZvTr("Name"), name)) return true;
  const QString plain = HtmlToText(name);
  // Compared with the stored tab title and not with the name offered. With no tab title and the
  // title "Data" offered, a plain OK therefore stores "Data" as the tab title. A blank name
  // changes nothing.
  if (plain.trimmed().isEmpty() || plain == stored) return true;
  site->WriteLocString(brick, QStringLiteral("tab.title"), plain);
  H.RunPreviewJS(PageCmdSetHtml(f.value(1), name));
  site->SetModified(true);
  return true;
}

bool TZvPageCommandDispatcher::FocusBrick(const TZvPageRequest& r) {
  TXMLTag* brick = Resolve(r.Argument);
  const QString uid = brick ? brick->GetAttr(QStringLiteral("uid")) : QString();
  // Without a uid there is no page element to mark. As no other row matches this command, Dispatch
  // then returns false.
  if (uid.isEmpty()) return false;
  H.RunPreviewJS(PageCmdById(uid) + QStringLiteral(".addClass(\"lve-selected\");"));
  H.SelectBrick(brick);
  return true;
}

// Editing starts: the text arrives with the changes.
bool TZvPageCommandDispatcher::EditableCreated(const TZvPageRequest&) { return true; }

// Makes links ending in "?zvscroll" scroll smoothly. "#news?zvscroll" is cut to "#news", and the
// page scrolls to "#news_container" if that exists, else to "#news"; a bare "#" scrolls to the
// top. Outside a design pass the click also writes the shortened address into the link. Nothing is
// bound without a topic and a paragraph frame.
void TZvPageCommandDispatcher::RebindBookmarkScroll(bool designPass) {
  if (!H.CurrentTopic() || !H.FrameBrick()) return;
  H.RunPreviewJS(
      QStringLiteral("$(\"a[href$='?zvscroll']\").click(function(){var bk=($(this).attr(\"href\")).split(\"?\")[0];") +
      (designPass ? QString() : QStringLiteral("$(this).attr(\"href\",bk);")) +
      QStringLiteral(
          "if(bk==\"#\"){$(\"html,body\").animate({scrollTop:0},\"slow\");}else{if($(bk+\"_container\").length)"
          "bk+=\"_container\";$(\"html,body\").animate({scrollTop:($(bk).offset()).top},\"slow\");}});"));
}

// Stores the text of a field while it is being edited. The parentheses name the brick and the
// field and the payload carries the markup. Without a payload nothing is written, because a
// missing text must not be taken for an empty one.
bool TZvPageCommandDispatcher::EditableChanged(const TZvPageRequest& r) {
  TZvSite* site = PageCmdSite();
  const QStringList f = r.Paren().split(u',');
  TXMLTag* node = Resolve(f.value(0));
  const QString key = f.value(1).trimmed();
  if (!site || !node || key.isEmpty() || !r.Msg.HasPayload) return true;
  QString html = r.Msg.Payload;
  // An emptied editor can still send markup such as "<p><br></p>", which is stored as empty. The
  // test for "<i" keeps text-free content that shows something, such as "<img" or an icon's "<i
  // class".
  if (HtmlToText(html).isEmpty() && !html.contains(QLatin1String("<i"))) html.clear();
  RebindBookmarkScroll(site->FGP_Design);
  // The text before this editing began, for an answer that must not stay empty.
  if (FEditedNode != node || FEditedKey != key) {
    FEditedNode = node;
    FEditedKey = key;
    FEditedBefore = site->ReadLocString(node, key, QString());
  }
  site->WriteLocString(node, key, html);
  site->SetModified(true);
  return true;
}

// Finishes the editing of a field whose text EditableChanged has already stored. The stored value
// is read back and takes one of three ways: an empty product name is asked for again, another
// empty title switches off what depends on it, and a non-empty text is tidied. The page is updated
// wherever the stored text had to change after the editor closed.
bool TZvPageCommandDispatcher::EditableDestroyed(const TZvPageRequest& r) {
  TZvSite* site = PageCmdSite();
  const QStringList f = CommandFields(r.Argument);
  TXMLTag* node = Resolve(f.value(0));
  const QString key = f.value(1).trimmed();
  const QString id = f.value(2).trimmed();
  const bool known = FEditedNode == node && FEditedKey == key;
  const QString before = known ? FEditedBefore : QString();
  // Forgotten even when the command is dropped just below, so an old text is not carried into a
  // later edit of the same field.
  if (known) FEditedNode = nullptr;
  if (!site || !node || key.isEmpty()) return true;
  TZvTopic* current = H.CurrentTopic();
  const bool title = key == QLatin1String("title");
  QString value = site->ReadLocString(node, key, QString());
  if (title && value.contains(QLatin1String("<div>"))) {
    // Turns the editor's line blocks into line breaks: "A<div>B</div>" becomes "A<br>B". Only
    // titles are treated this way.
    value.replace(QLatin1String("<div>"), QLatin1String("<br>")).remove(QLatin1String("</div>"));
    site->WriteLocString(node, key, value);
    site->SetModified(true);
  }
  const bool empty = value.trimmed().isEmpty();
  // Holds only for the first brick of an item in a catalogue or group, because that brick's title
  // serves as the product's name. Titles of its further paragraphs may be empty.
  if (title && empty && H.ItemSelected() && (PageCmdIsType(current, "catalogue") || PageCmdIsType(current, "group")) &&
      PageCmdIsFirstOfItem(*current, node)) {
    // A product needs a name: asked until one is given; a cancel keeps the former name.
    QString prompt = ZvTr("A catalog product name can not be empty. Please enter the name for this product:");
    prompt.replace(prompt.indexOf(QLatin1String("can not")), 7, QStringLiteral("cannot"));
    QString answer;
    for (;;) {
      // Cleared on each round, so a blank answer is not offered again as the default. Only a
      // non-blank answer or a cancel ends the loop.
      answer.clear();
      if (!AppServices().InputBox(QGuiApplication::applicationDisplayName(), prompt, answer)) {
        answer = before;
        AppServices().Log(QStringLiteral("Product name left empty: the former name is kept"));
        break;
      }
      if (!answer.trimmed().isEmpty()) break;
    }
    site->WriteLocString(node, key, answer);
    site->SetModified(true);
    // The page sends the word "null" when it has no element id. The site is then updated without
    // any script.
    if (id != QLatin1String("null")) H.RunPreviewJS(PageCmdSetHtml(id, answer));
  } else if (title && empty && current) {
    H.RunPreviewJS(PageCmdById(id) + QStringLiteral(".removeClass(\"hdate\");"));
    if (TXMLTag* bv = H.FrameBrick()->Binding().BrickVal()) {
      bv->DeleteTag(QStringLiteral("showhdate"));
      if (current->GetToggleParags() && bv->ReadBool(QStringLiteral("toggletitle"), true)) {
        // A brick at position 2 without a toggletitle tag of its own is left alone, so no tag is
        // written for it. Any other brick gets the toggle switched off.
        if (current->BrickVal_GetPos(bv) != 2 || bv->FindTag(QStringLiteral("toggletitle")))
          current->BrickVal_SetToggleTitle(bv, false);
        // The paragraph is drawn again in the page and its background controls follow.
        H.FrameBrick()->ReplaceParagInPreview(false, true);
        H.FrameBrick()->DesignPage().UpdateParallaxEnablers();
      }
    }
  } else if (!empty) {
    if (current && current->GetToggleParags() && title && H.FrameBrick())
      H.FrameBrick()->DesignPage().UpdateParallaxEnablers();
    if (title && value.contains(QLatin1String("<a aria-hidden=\"true\" class=\"anchor\" "))) {
      // The lazy ".*?" ends at the nearest "</a>", so two anchors are removed one by one and the
      // text between them stays. The option lets an anchor span several lines.
      static const QRegularExpression anchor(QStringLiteral("<a aria-hidden=\"true\" class=\"anchor\" .*?</a>"),
                                             QRegularExpression::DotMatchesEverythingOption);
      value.remove(anchor);
      site->WriteLocString(node, key, value);
    }
    // A summary is written back and redrawn even when the cleanup changed nothing. Other fields
    // only if it did.
    if (CleanEditorArtefacts(value, false) || key == QLatin1String("summary")) {
      site->WriteLocString(node, key, value);
      site->SetModified(true);
      if (id != QLatin1String("null")) {
        H.RunPreviewJS(PageCmdSetHtml(id, value));
        // The .html() call has just replaced the element's whole content, including a fade block,
        // so the block is appended again afterwards.
        if (current && current->GetGroupTextFade())
          H.RunPreviewJS(PageCmdById(id) + QStringLiteral(".append('<div class=\\'truncation-fade\\'></div>');") +
                         PageCmdById(id) + QStringLiteral(".removeClass(\"lh-off\");"));
      }
    }
  }
  // Elements replaced by .html() lose their click handlers, so the bookmark links are bound again
  // at the end, whichever way was taken above.
  RebindBookmarkScroll(true);
  return true;
}

// ---- topics, addresses and items ----

bool TZvPageCommandDispatcher::NewTopic(const TZvPageRequest&) {
  H.NewTopic().dvlStartNewTopicClick(nullptr);
  return true;
}

// Opens an address in the web browser after the user has agreed. StrictMode rejects malformed
// addresses, and the scheme must be http or https with a host name present. FollowLink and OpenUrl
// both end here, so the question and the list of accepted addresses are common to them.
void TZvPageCommandDispatcher::OpenPageUrl(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
    AppServices().Log(QStringLiteral("Design page asked to open a non-web address: ") + address.left(200));
    return;
  }
  const QString shown = url.toString();
  // Agreement holds for one site: when another site is current, the list starts empty again.
  if (FOpenUrlSite != PageCmdSite()) {
    FOpenUrlSite = PageCmdSite();
    FOpenUrlAllowed.clear();
  }
  if (!FOpenUrlAllowed.contains(shown)) {
    if (!AppServices().Confirm(ZvTr("Open this address in your web browser?") + QStringLiteral("\n\n") + shown, false))
      return;
    // Only a yes is remembered. A refused address is asked about again the next time.
    FOpenUrlAllowed << shown;
  }
  H.Seams().OpenWebAddress(shown);
}

bool TZvPageCommandDispatcher::OpenUrl(const TZvPageRequest& r) {
  // False for any other value leaves the command unhandled, as no later row matches it.
  if (!r.Msg.Value.startsWith(QLatin1String("http"))) return false;
  OpenPageUrl(r.Msg.Value);
  return true;
}

bool TZvPageCommandDispatcher::EditMetaAuthor(const TZvPageRequest&) {
  H.Options().btnCustomHeadClick(nullptr);
  return true;
}

// What is added depends on the topic type: an album opens the menu for pictures at the place
// clicked, a catalogue adds an item at once. Other types ignore the command.
bool TZvPageCommandDispatcher::ItemsAdd(const TZvPageRequest& r) {
  if (PageCmdIsType(H.CurrentTopic(), "album")) {
    // The coordinates follow the first dot: an argument of ".120,45" gives x = 120 and y = 45. If
    // either is no number, no menu appears.
    const QStringList xy = TextAfter(r.Argument, u'.').split(u',');
    const auto x = CommandInt(xy.value(0)), y = CommandInt(xy.value(1));
    if (x && y) H.PreviewMenus().PopupAddPictures(*x, *y);
  } else if (PageCmdIsType(H.CurrentTopic(), "catalogue")) {
    H.ItemCommands().sbtAddItemClick();
  }
  return true;
}

bool TZvPageCommandDispatcher::BrickChangedPicture(const TZvPageRequest& r) {
  // The cast gives null when the picture editor is not available, and the message is then ignored.
  if (const auto n = CommandInt(r.Msg.Argument))
    if (auto* picture = qobject_cast<TZvPictureObjectEditor*>(H.FrameBrick()->Editor(TZvParaObject::Picture)))
      picture->ShowPicture(*n, false);
  return true;
}

bool TZvPageCommandDispatcher::PrintPdf(const TZvPageRequest& r) {
  const QString ref = r.Msg.Argument.trimmed();
  // An empty reference and "-1" are both passed on as "0"; any other reference goes through
  // unchanged.
  H.ItemCommands().WMSavePdf(ref.isEmpty() || ref == QLatin1String("-1") ? QStringLiteral("0") : ref);
  return true;
}

bool TZvPageCommandDispatcher::NewParagraph(const TZvPageRequest&) {
  TZvTopic* t = H.FrameBrick()->Binding().Topic();
  TXMLTag* item = H.FrameBrick()->Binding().Item();
  // The bound item may have been deleted or belong to another topic, so it is checked against the
  // topic. The topic's first item stands in for it.
  if (t && (!item || !t->ItemExists(item))) {
    const TXMLTags items = t->Item_GetAllItems();
    item = items.isEmpty() ? nullptr : items.first();
    if (item) H.SelectBrick(t->Item_GetLastBrickVal(item));
  } else if (t && item) {
    // Selecting the item's last brick first makes the new paragraph follow the end of the item and
    // not the paragraph that happened to be selected.
    H.SelectBrick(t->Item_GetLastBrickVal(item));
  }
  if (item) H.ParagraphCommands().PostAddParagraph(false);
  return true;
}

bool TZvPageCommandDispatcher::NewPanel(const TZvPageRequest&) {
  TZvTopic* t = H.FrameBrick()->Binding().Topic();
  TXMLTag* item = H.FrameBrick()->Binding().Item();
  // Unlike NewParagraph, this keeps the current selection when its item is still valid, and it
  // posts the new panel even if the topic has no items.
  if (t && (!item || !t->ItemExists(item))) {
    const TXMLTags items = t->Item_GetAllItems();
    if (!items.isEmpty()) H.SelectBrick(t->Item_GetLastBrickVal(items.first()));
  }
  H.ParagraphCommands().PostAddParagraph(true);
  return true;
}

bool TZvPageCommandDispatcher::EditTable(const TZvPageRequest& r) {
  TXMLTag* brick = Resolve(r.Argument);
  if (brick) H.SelectBrick(brick);
  // Selecting can fail to bind the brick. Without this comparison the table editor would open on
  // whatever paragraph is still bound.
  if (brick && H.FrameBrick()->Binding().BrickVal() == brick)
    H.FrameBrick()->Editor(TZvParaObject::Table)->EditEntry(-1);
  else
    QApplication::beep();
  return true;
}

bool TZvPageCommandDispatcher::EditRelatedProducts(const TZvPageRequest&) {
  H.FrameBrick()->ProductPage().ShowRelatedProducts();
  return true;
}

// Common path of the commands "<brick>,<index>": it selects the paragraph and opens one entry of
// its editor. An index that is no number is ignored silently, while a paragraph that could not be
// bound gives a beep. As open is a plain function pointer, the callers' lambdas cannot capture
// anything and get host and index as arguments.
bool TZvPageCommandDispatcher::EditValue(const TZvPageRequest& r, void (*open)(IZvTopicsPartHost& f, int index)) {
  const QStringList f = r.Argument.split(u',');
  TXMLTag* brick = Resolve(f.value(0));
  const auto index = CommandInt(f.value(1));
  if (!index) return true;
  if (brick) H.SelectBrick(brick);
  if (brick && H.FrameBrick()->Binding().BrickVal() == brick)
    open(H, *index);
  else
    QApplication::beep();
  return true;
}

bool TZvPageCommandDispatcher::EditPercentage(const TZvPageRequest& r) {
  return EditValue(r, [](IZvTopicsPartHost& f, int i) {
    // A negative index would name no bar, so it beeps here. EditCard and EditRating pass negative
    // indexes on to their editors.
    if (i < 0)
      QApplication::beep();
    else
      f.FrameBrick()->Editor(TZvParaObject::PercentBars)->EditEntry(i);
  });
}
bool TZvPageCommandDispatcher::EditKeyFigure(const TZvPageRequest& r) {
  return EditValue(r, [](IZvTopicsPartHost& f, int i) {
    if (i < 0)
      QApplication::beep();
    else
      f.FrameBrick()->Editor(TZvParaObject::KeyFigureBars)->EditEntry(i);
  });
}
bool TZvPageCommandDispatcher::EditCard(const TZvPageRequest& r) {
  return EditValue(r, [](IZvTopicsPartHost& f, int i) { f.FrameBrick()->Editor(TZvParaObject::VCard)->EditEntry(i); });
}
bool TZvPageCommandDispatcher::EditRating(const TZvPageRequest& r) {
  return EditValue(r,
                   [](IZvTopicsPartHost& f, int i) { f.FrameBrick()->Editor(TZvParaObject::Ratings)->EditEntry(i); });
}
bool TZvPageCommandDispatcher::EditTimeline(const TZvPageRequest& r) {
  return EditValue(r, [](IZvTopicsPartHost& f, int i) {
    // The page names an event by its position: none before the first.
    if (i < 0)
      QApplication::beep();
    else
      f.FrameBrick()->Editor(TZvParaObject::Timeline)->EditEntry(i);
  });
}
bool TZvPageCommandDispatcher::EditPlanPrice(const TZvPageRequest& r) {
  return EditValue(r, [](IZvTopicsPartHost& f, int i) {
    // The page names a plan by its position: none before the first.
    if (i < 0)
      QApplication::beep();
    else
      f.FrameBrick()->Editor(TZvParaObject::PlanPrice)->EditEntry(i);
  });
}

bool TZvPageCommandDispatcher::BrickAI(const TZvPageRequest& r) {
  // With nothing in the parentheses the text falls through to the "brick_" row, where Brick
  // handles it.
  if (r.Paren().isEmpty()) return false;
  if (TXMLTag* brick = Resolve(r.Paren())) AskAIOnBrick(brick);
  return true;
}

// Sends the paragraph's text to the AI dialog and puts the answer into the paragraph, either as
// its picture or as its new text. Nothing changes when no dialog is set, when the answer is empty
// or when the text comes back unaltered. Every way that changes the paragraph reaches the last
// line, which marks the topic modified.
void TZvPageCommandDispatcher::AskAIOnBrick(TXMLTag* brick) {
  TZvSite* site = PageCmdSite();
  H.SelectBrick(brick);
  TZvTopic* topic = H.FrameBrick()->Binding().Topic();
  if (!site || !topic || !EditorDialogs().AIQuery) return;
  const QString text = site->ReadLocString(brick, QStringLiteral("text"), QString());
  const TZvAIAnswer answer = EditorDialogs().AIQuery(H.Widget(), text, true);
  if (answer.IsEmpty()) return;
  TDVWaitCursor wait;
  if (answer.Kind == TZvAIAnswer::TKind::Picture) {
    // Only a picture the AI client saved in the temporary folder enters the media library.
    const QString picture = AIAnswerPictureFile(answer);
    if (picture.isEmpty()) {
      AppServices().Log(QStringLiteral("AI answer: a picture outside the temporary folder was refused"));
      return;
    }
    // The width is chosen only for a paragraph that shows no picture yet. An existing picture is
    // replaced at the width it already has.
    if (!TZvTopic::BrickVal_GetFieldUsed(brick, QStringLiteral("picture"), false)) {
      const QSize size = QImageReader(picture).size();
      const double ratio = size.height() > 0 ? double(size.width()) / size.height() : 0;
      // A picture of 1024 by 512 has the ratio 2 and gets 480, one of 512 by 1024 gets 360 and a
      // square one 260. An unreadable size gives the ratio 0 and therefore 360.
      brick->WriteInteger(QStringLiteral("picture.width"), ratio > 1 ? 480 : ratio < 1 ? 360 : 260);
    }
    topic->BrickVal_SetFieldUsed(brick, QStringLiteral("picture"), true, false);
    topic->BrickVal_SetPic(brick, 0, picture);
    // The editor is bound to this brick and must read it again, as the tag was changed behind its
    // back.
    H.FrameBrick()->Load();
    H.FrameBrick()->RefreshParagObject();
    // The generated picture goes only once the media library holds it.
    if (!topic->BrickVal_GetPicUID(brick, 0).isEmpty())
      QFile::remove(picture);
    else
      AppServices().Log(QStringLiteral("AI answer: the picture was not added to the media library and is kept: ") +
                        picture);
  } else {
    // An unaltered text ends here, so the topic is not marked as modified for nothing.
    if (answer.Value == text) return;
    H.RunPreviewJS(PageCmdById(brick->GetAttr(QStringLiteral("uid"))) + QStringLiteral(".find(\".ptext\").html(") +
                   PreviewJSString(answer.Value) + QStringLiteral(");"));
    site->WriteLocString(brick, QStringLiteral("text"), answer.Value);
  }
  topic->SetModified(true);
}

// The paragraph sub-commands of "brick_", tested in this order after the selection.
bool TZvPageCommandDispatcher::Brick(const TZvPageRequest& r) {
  TXMLTag* brick = Resolve(r.Paren());
  H.SelectBrick(brick);
  TZvTopic* topic = H.FrameBrick()->Binding().Topic();
  if (!brick || !topic) return true;
  TZvFrameBrick& editor = *H.FrameBrick();
  // Read before the sub-commands run, because the scroll scripts after a move need it to find the
  // paragraph again.
  const QString uid = brick->GetAttr(QStringLiteral("uid"));
  const auto layout = [&](const char* path) {
    brick->WriteString(QLatin1String(path), r.Msg.Value);
    topic->SetModified(true);
    H.PageCommands().OnBrickLayoutChanged();
  };
  const auto is = [&r](const char* prefix) {
    return r.Text().startsWith(QLatin1String(prefix));
  };
  if (is("brick_add")) {
    // Position 2 asks for a panel: true is the same argument that NewPanel passes, and false is
    // the one from NewParagraph.
    H.ParagraphCommands().PostAddParagraph(topic->BrickVal_GetPos(brick) == 2);
  } else if (is("brick_duplicate")) {
    editor.ParagraphCommands().sbtDupBrickClick(nullptr);
  } else if (is("brick_width")) {
    layout("design.width");
  } else if (is("brick_offset")) {
    layout("design.offset");
  } else if (is("brick_move_before")) {
    editor.ParagraphCommands().sbtMoveBrickUpClick();
    H.RunPreviewJS(PageCmdScrollTo(uid));
  } else if (is("brick_move_after")) {
    editor.ParagraphCommands().sbtMoveBrickDownClick();
    H.RunPreviewJS(PageCmdScrollTo(uid));
  } else if (is("brick_del")) {
    H.SelectBrick(Resolve(r.Paren()));
    // The delete command works on the bound paragraph, so it runs only if that is really the one
    // named.
    if (editor.Binding().BrickVal() == brick) {
      // Set before the deletion, so that a "select_brick:" arriving as its consequence is already
      // swallowed by SelectBrick.
      FSkipNextBrickSelect = true;
      editor.ParagraphCommands().sbtDelBrickClick(nullptr);
      // The paragraph may be gone: the menus no longer name it.
      if (H.ContextBrick() == brick) H.SetContextBrick(nullptr);
    }
  }
  return true;
}

// Builds the page on which the user drags the items of a topic into order, from a template and one
// list entry per item. The page is written to the design output folder and loaded in place of the
// preview. It later answers with "items_sort_save(" or "items_sort_cancel". A missing template or
// a failed write is logged and leaves the current preview showing.
bool TZvPageCommandDispatcher::ItemsSortStart(const TZvPageRequest&) {
  TZvSite* site = PageCmdSite();
  if (!site || !H.CurrentTopic()) return true;
  TZvTopic& topic = *H.CurrentTopic();
  const QString templateFile = ScriptsDir() + QStringLiteral("_design/htmlui/organize-items.html");
  QString page;
  try {
    page = LoadTextFileAuto(templateFile);
  } catch (...) {}
  if (page.isEmpty()) {
    AppServices().Log(QStringLiteral("Item order page missing: ") + templateFile);
    return true;
  }
  const bool album = PageCmdIsType(H.CurrentTopic(), "album");
  QString items;
  for (TXMLTag* item : topic.Item_GetAllItems()) {
    TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
    if (!bv) continue;
    QString pic = BrickVal_GetPicHtml(topic, bv, 0, 75, QString(), QString(), false, false);
    if (pic.isEmpty()) {
      pic = site->ReadLocString(bv, QStringLiteral("title"), QString());
    } else {
      const qsizetype at = pic.indexOf(QLatin1String("style=\""));
      const qsizetype end = at < 0 ? -1 : pic.indexOf(u'"', at + 7);
      // Cuts the style attribute out of the picture. In <img style="width:75px" src="a"> it starts
      // at 5 and its closing quote is at 22, so 18 characters go. The 7 above skips style=" to
      // reach the value.
      if (end > 0) pic.remove(at, end - at + 1);
    }
    // The reference in data-pitem identifies the item; items without any brick were skipped above
    // and do not appear in the list.
    items += QStringLiteral("<li title=\"") + HtmlEncodeEntities(bv->ReadString(QStringLiteral("title")), false) +
             QStringLiteral("\" data-pitem=\"") + BrickRef(*site, item) + QStringLiteral("\">") + pic +
             QStringLiteral(
                 "<div ><a class=\"m-btn red icn-only mini\" href=\"#\" onclick=\"\"><i class=\"icon-trash "
                 "icon-white\"></i></a></div></li>");
  }
  const auto put = [&page](const char* name, const QString& value) {
    // Replaces the first occurrence only, and a placeholder that the template lacks is simply left
    // out.
    const qsizetype at = page.indexOf(QLatin1String(name));
    if (at >= 0) page.replace(at, qsizetype(qstrlen(name)), value);
  };
  put("{TITLE}", HtmlEncodeEntities(topic.GetTopicTitle(), false));
  put("{HINT}", ZvTr("Drag'n drop %s to change their order.")
                    .replace(QLatin1String("%s"), album ? ZvTr("pictures") : ZvTr("items")));
  put("{PTOPIC}", BrickRef(*site, topic.XMLData()));
  put("{BTNSAVE}", ZvTr("Apply Changes"));
  put("{BTNCANCEL}", ZvTr("Cancel"));
  // Filled in last, so that an item title which happens to contain a placeholder such as
  // "{BTNSAVE}" stays as it is.
  put("{ITEMS}", items);
  const QString out = site->DirOutputDesign() + QStringLiteral("_htmlui_organize_items.html");
  if (!SaveTextFileUTF8(out, page, true)) {
    AppServices().Log(QStringLiteral("Item order page not written: ") + out);
    return true;
  }
  H.LoadPreview(QUrl::fromLocalFile(out));
  return true;
}

// Takes the new order from the page: the parentheses name the topic and the payload lists the
// items, separated by "/". The topic is looked up by its tag and need not be the current one.
bool TZvPageCommandDispatcher::ItemsSortSave(const TZvPageRequest& r) {
  TZvSite* site = PageCmdSite();
  TXMLTag* topicTag = Resolve(r.Paren());
  TZvTopic* topic = nullptr;
  if (site && topicTag)
    for (TZvTopic* t : site->TopicList()->Topics())
      if (t->XMLData() == topicTag) topic = t;
  // A missing payload is refused, while an empty one is a valid, empty list.
  if (!topic || !r.Msg.HasPayload) {
    AppServices().Log(QStringLiteral("Item order for no topic of the site: ") + r.Text().left(200));
    return true;
  }
  const QString& list = r.Msg.Payload;
  QString why;
  // Splitting an empty string would give a list with one empty entry, so that case is turned into
  // an empty list by hand.
  if (!ApplyItemOrder(*site, *topic, list.isEmpty() ? QStringList() : list.split(u'/'), why)) {
    AppServices().Log(QStringLiteral("Item order not applied: ") + why);
    return true;
  }
  H.lbxTopicListClick();
  return true;
}

bool TZvPageCommandDispatcher::ItemsSortCancel(const TZvPageRequest&) {
  H.lbxTopicListClick();
  return true;
}

bool TZvPageCommandDispatcher::EditCalendarEvents(const TZvPageRequest&) {
  // The preview is reloaded only after an accepted dialog. Run answers false when no content
  // dialog is set, so nothing happens then.
  if (TZvEditorDialogs::Run(EditorDialogs().Content, nullptr, H.CurrentTopic(), QStringLiteral("calevents")))
    H.ReloadPreview();
  return true;
}

bool TZvPageCommandDispatcher::ItemsGridView(const TZvPageRequest&) {
  // The command belongs to topics that use prices; for others it counts as unhandled. Import and
  // export below have the same condition.
  if (!H.CurrentTopic() || !H.CurrentTopic()->GetUsePrice()) return false;
  H.ItemCommands().imgSwitchToCatalogGridViewClick();
  return true;
}

bool TZvPageCommandDispatcher::ItemsImport(const TZvPageRequest&) {
  if (!H.CurrentTopic() || !H.CurrentTopic()->GetUsePrice()) return false;
  H.PanelCommands().btnImportCatalogClick(nullptr);
  return true;
}

bool TZvPageCommandDispatcher::ItemsExport(const TZvPageRequest&) {
  if (!H.CurrentTopic() || !H.CurrentTopic()->GetUsePrice()) return false;
  H.PanelCommands().btnExportCatalogClick();
  return true;
}

bool TZvPageCommandDispatcher::BackgroundVideoInfo(const TZvPageRequest&) {
  const QString note = ZvTr(
      "<b>Why a background picture?</b><br>A background picture will be used instead of the video on "
      "smartphones and tablets, and while the video is loading.<br><br>Note: in Zarvo design mode, "
      "background videos are not appearing but only the background pictures.");
  const qsizetype br = note.indexOf(QLatin1String("<br><br>"));
  const QString tail = br < 0 ? note : note.mid(br);
  // Shows only the last part of the note: the text behind the double line break, then behind its
  // colon, with the first letter raised. A translation has to keep both the break and the colon
  // for this to work.
  DebugTrace(UpperFirstChar(TextAfter(tail, u':').trimmed()));
  return true;
}

bool TZvPageCommandDispatcher::BookingConfig(const TZvPageRequest& r) {
  TZvSite* site = PageCmdSite();
  // The settings are separated by the character with code 11. A text without it is no settings
  // message and stays unhandled.
  if (!H.CurrentTopic() || !site || !r.Argument.contains(QChar(11))) return false;
  QString why;
  if (!ApplyBookingConfig(*site, *H.CurrentTopic(), r.Argument, why))
    AppServices().Log(QStringLiteral("Booking settings from the page not stored: ") + why);
  return true;
}

bool TZvPageCommandDispatcher::EditMenu(const TZvPageRequest&) {
  H.sbtEditMenuClick();
  return true;
}

bool TZvPageCommandDispatcher::LegalDocuments(const TZvPageRequest&) {
  if (PageCmdSite()) {
    TZvDialogClausiaDocs dialog(H.Widget());
    H.Seams().ExecChoiceDialog(dialog);
    return true;
  }
  // Without a site: the service's own page.
  const QString address =
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Clausia"), ZvClausiaHomePage());
  // The address can come from the settings file, so its scheme is checked before it is opened. A
  // refused one is logged and the command still counts as handled.
  const QString scheme = QUrl(address).scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    AppServices().Log(QStringLiteral("Legal-documents address is not a web address: ") + address.left(200));
    return true;
  }
  H.Seams().OpenWebAddress(address);
  return true;
}

bool TZvPageCommandDispatcher::MultipageDialog(const TZvPageRequest&) {
  TZvTopic* current = H.CurrentTopic();
  if (!current) return false;
  // The menu belongs to the group: on one of its pages the parent topic is passed instead of the
  // page itself.
  H.PanelCommands().EditSiteMenu(PageCmdIsType(current, "group") ? current : current->GetParentTopic());
  return true;
}

bool TZvPageCommandDispatcher::MultipageDelete(const TZvPageRequest&) {
  if (!H.CurrentTopic() || !H.CurrentTopic()->ParentSite()) return false;
  H.PanelCommands().DeleteOrUngroupTopic(H.CurrentTopic(), true, false);
  return true;
}

// Common path of the commands on one page of a group. The reference is left as data on the
// "mnuGroupTopicEdit" menu action because the group commands take no argument for it, so it has to
// be set before run is called. With needsSite a topic that has no site ends the command quietly as
// handled.
bool TZvPageCommandDispatcher::GroupItemCommand(const TZvPageRequest& r, void (*run)(IZvTopicsPartHost& f),
                                                bool needsSite) {
  if (!H.CurrentTopic() || r.Argument.isEmpty()) return false;
  H.PreviewMenus().MenuAction(QStringLiteral("mnuGroupTopicEdit"))->setData(r.Argument);
  if (needsSite && !H.CurrentTopic()->ParentSite()) return true;
  run(H);
  return true;
}

bool TZvPageCommandDispatcher::GroupItemMeta(const TZvPageRequest& r) {
  return GroupItemCommand(
      r, [](IZvTopicsPartHost& f) { f.GroupCommands().mnuGroupItemEditMetaClick(); }, true);
}
bool TZvPageCommandDispatcher::GroupItemDuplicate(const TZvPageRequest& r) {
  return GroupItemCommand(
      r, [](IZvTopicsPartHost& f) { f.GroupCommands().mnuGroupItemDuplicateClick(); }, false);
}
bool TZvPageCommandDispatcher::GroupItemUngroup(const TZvPageRequest& r) {
  return GroupItemCommand(
      r, [](IZvTopicsPartHost& f) { f.GroupCommands().mnuGroupItemUngroupClick(); }, false);
}
bool TZvPageCommandDispatcher::GroupItemDelete(const TZvPageRequest& r) {
  return GroupItemCommand(
      r, [](IZvTopicsPartHost& f) { f.GroupCommands().mnuGroupItemDeleteClick(nullptr); }, false);
}

bool TZvPageCommandDispatcher::GroupItemsSort(const TZvPageRequest&) {
  if (!H.CurrentTopic()) return false;
  H.GroupCommands().mmuGroupItemSortDateClick();
  return true;
}

bool TZvPageCommandDispatcher::ToTopButton(const TZvPageRequest&) {
  if (!H.CurrentTopic()) return false;
  // The topic is shown again only when the dialog was accepted; without a theme dialog nothing
  // changes.
  if (TZvEditorDialogs::Run(EditorDialogs().Theme, H.Widget(), H.CurrentTopic(), QStringLiteral("gotopbutton")))
    H.lbxTopicListClick();
  return true;
}

bool TZvPageCommandDispatcher::LocalMenu(const TZvPageRequest&) {
  if (!H.CurrentTopic()) return false;
  H.Options().EditTopicLocalMenu(true);
  return true;
}

bool TZvPageCommandDispatcher::ShopButtonMenu(const TZvPageRequest& r) {
  if (!H.FrameBrick()) return false;
  const QStringList f = r.Argument.split(u',');
  const auto x = CommandInt(f.value(0)), y = CommandInt(f.value(1));
  if (!x || !y) return true;
  // The page sends coordinates of the preview, while the menu needs a point on the screen.
  H.FrameBrick()->ProductPage().PopupBizMenu(H.PreviewMenus().PreviewPointToGlobal(*x, *y));
  return true;
}

bool TZvPageCommandDispatcher::SelectThemeElement(const TZvPageRequest& r) {
  if (!H.CurrentTopic()) return false;
  // The expert page is opened first and only if it is not already showing; the selector is set
  // afterwards in both cases.
  if (H.ShownEditorPage() != TZvTopicsEditorPage::ThemeExpert) H.btnThemeEditModeClick(H.ThemeExpert());
  H.SetThmCurrSelector(CommandFields(r.Argument).value(0));
  return true;
}

bool TZvPageCommandDispatcher::TopicMenu(const TZvPageRequest& r) {
  if (!H.CurrentTopic()) return false;
  H.PreviewMenus().PopupTopicMenu(r.Argument);
  return true;
}

// After the page finished loading.
bool TZvPageCommandDispatcher::LoadComplete(const TZvPageRequest&) {
  H.PageLoadComplete();
  return true;
}

bool TZvPageCommandDispatcher::MessageDlg(const TZvPageRequest& r) {
  // The page's message goes to DebugTrace as it came; no answer is sent back.
  DebugTrace(r.Argument);
  return true;
}
