// The dialogs of the page editor's requests: the request ("ckeditorcmd:" commands, rows of the
// command table) stored its data, held the editor open (CAN_DESTROY_CKE) and posted one of
// these steps; the scripts run back in the page insert the result and release the editor.
// Every text that enters a script (dialog results) is a literal made by PreviewJSString.
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtWidgets/QRadioButton>

#include "fzvDialogDateSort.h"
#include "fzvDialogEditAbbr.h"
#include "fzvDialogSME.h"
#include "fzvMainFrameTopics.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvEventLog.h"
#include "uzvItems.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

const QString kFocus = QStringLiteral("focusManager.focus();");
const QString kRelease = QStringLiteral("CAN_DESTROY_CKE = true;");
// With no element marked as current the whole script does nothing, so it can run whether or not
// the page has one.
const QString kRemoveCurrent = QStringLiteral("if(currentElement!=0){currentElement.remove();activeEditor.insertHtml(\"\");}");

// Only builds the script text; nothing reaches the page until RunPreviewJS sends it, so callers
// can join it with kRelease or kRemoveCurrent in a single run.
QString InsertHtml(const QString& html) {
  return QStringLiteral("activeEditor.insertHtml(") + PreviewJSString(html) + QStringLiteral(");");
}

} // namespace

// Returns at once and lets the box open from the event loop, so the caller is not held up by a
// modal dialog. One text is kept at a time: a later alert replaces one not yet shown.
void TZvMainFrameTopics::PreviewAlert(const QString& text) {
  FJSAlertText = text;
  QMetaObject::invokeMethod(this, &TZvMainFrameTopics::WMPreviewJsAlert, Qt::QueuedConnection);
}

void TZvMainFrameTopics::WMPreviewJsAlert() {
  // Taken and cleared before the box opens, because the modal box runs an event loop in which
  // PreviewAlert can store the next text.
  const QString text = FJSAlertText;
  FJSAlertText.clear();
  if (!text.isEmpty()) SMEMessageDlg(mtWarning, text);
}

// The stored title doubles as the mark of a pending request: an empty one means there is nothing
// to edit and no hold to release.
void TZvMainFrameTopics::WMPreviewEditScriptField() {
  const QString field = FScriptFieldTitle;
  FScriptFieldTitle.clear();
  if (field.isEmpty()) return;
  // Without a SiteField handler the result is empty, which counts as a cancelled dialog.
  const QString renamed = EditorDialogs().SiteField ? EditorDialogs().SiteField(window(), field) : QString();
  // An unchanged name needs no insertion. A field renamed to City goes into the text as %City%.
  if (!renamed.isEmpty() && renamed != field) {
    RunPreviewJS(kFocus);
    RunPreviewJS(InsertHtml(u'%' + renamed + u'%'));
  }
  RunPreviewJS(kRelease);
}

// A flag marks the request, not its data, so a request with empty data still opens the dialog,
// while a step posted twice runs once.
void TZvMainFrameTopics::WMPreviewEditLink() {
  if (!FEditLinkPending) return;
  FEditLinkPending = false;
  const QString data = FEditLinkData;
  FEditLinkData.clear();
  QString html;
  const bool ok = EditorDialogs().EditLink && EditorDialogs().EditLink(this, FCurrentTopic, data, html);
  RunPreviewJS(kFocus);
  if (ok) RunPreviewJS(kRelease + InsertHtml(html));
  // After a cancelled dialog this is the only release; without it the page would keep the editor
  // held open.
  RunPreviewJS(kRelease);
}

void TZvMainFrameTopics::WMPreviewEditAbbr() {
  if (!FEditAbbrPending) return;
  FEditAbbrPending = false;
  const QString data = FEditAbbrData;
  FEditAbbrData.clear();
  QString html;
  bool ok = false;
  // A handler, when set, replaces the dialog and fills html itself; either way html is used only
  // if ok is true.
  if (FEditAbbr) {
    ok = FEditAbbr(data, html);
  } else {
    TZvDialogEditAbbr dlg(this, data);
    ok = dlg.exec() == QDialog::Accepted;
    html = dlg.FHtmlAbbr;
  }
  RunPreviewJS(kFocus);
  RunPreviewJS(ok ? kRelease + InsertHtml(html) : kRelease);
}

void TZvMainFrameTopics::WMPreviewInsertIcon() {
  if (!FInsertIconPending) return;
  FInsertIconPending = false;
  const QString data = FInsertIconData;
  FInsertIconData.clear();
  TZvIconChoice c;
  if (!EditorDialogs().BrowseIcon || !EditorDialogs().BrowseIcon(nullptr, data, c)) {
    RunPreviewJS(kRelease + kFocus);
    return;
  }
  // The order of the cases decides: a symbol wins over an icon, an empty icon means removal, then
  // come font icon classes, and last a picture file.
  if (!c.Symbol.isEmpty()) {
    QString style;
    if (!c.SymbolSize.isEmpty()) style += QStringLiteral("font-size:") + c.SymbolSize + u';';
    if (!c.Color.isEmpty()) style += QStringLiteral("color:") + c.Color + u';';
    RunPreviewJS(kFocus);
    // Size 20px and colour red give a span with the style font-size:20px;color:red; around the
    // symbol. With neither, the bare symbol goes in.
    RunPreviewJS(kRelease + InsertHtml(style.isEmpty() ? c.Symbol
                                                       : QStringLiteral("<span style='") + style + QStringLiteral("'>") +
                                                             c.Symbol + QStringLiteral("</span>")));
  } else if (c.Icon.isEmpty()) {
    RunPreviewJS(kFocus);
    RunPreviewJS(kRelease + kRemoveCurrent);
  } else if (c.Icon.startsWith(QLatin1String("icon-")) || c.Icon.startsWith(QLatin1String("fa fa-"))) {
    // Icon icon-home with Pos left gives the class 'icon-home left'. The zero-width space gives
    // the element content without showing anything.
    const QString html = QStringLiteral("<i class='") + c.Icon + u' ' + c.Pos + u'\'' +
                         (c.Color.isEmpty() ? QString() : QStringLiteral(" style='color:") + c.Color + u'\'') +
                         QStringLiteral(">&#8203;</i>");
    RunPreviewJS(kFocus);
    RunPreviewJS(kRelease + InsertHtml(html));
  } else if (QFileInfo(c.Icon).isFile()) {
    TZvSite* site = AppServices().CurrentSite();
    // A missing site or media library leaves uid empty, just like a failed AddMedia, so both end
    // in the log entry and the release below.
    const QString uid = site && site->MediaLib() ? site->MediaLib()->AddMedia(c.Icon, {}, {}, {}, {}, 0) : QString();
    if (uid.isEmpty()) {
      AppServices().Log(QStringLiteral("Icon picture not added to the media library: ") + c.Icon);
      RunPreviewJS(kRelease + kFocus);
      return;
    }
    const QString html = QStringLiteral("<img ") +
                         (c.Pos.isEmpty() ? QString() : QStringLiteral("class='") + c.Pos + QStringLiteral("' ")) +
                         QStringLiteral("style='vertical-align:middle' src='MEDIA_UID_") + uid + QStringLiteral("' alt=''>");
    RunPreviewJS(kFocus);
    // With FormerIconFont set, the current element is removed first, so the picture does not end
    // up beside it.
    RunPreviewJS(kRelease + (c.FormerIconFont ? kRemoveCurrent : QString()) + InsertHtml(html));
  } else {
    // A picture file that no longer exists: nothing goes in, but the editor is released.
    RunPreviewJS(kRelease + kFocus);
  }
}

void TZvMainFrameTopics::mmuGroupItemSortDateClick() {
  if (!FCurrentTopic) return;
  // Works from the group's own topic or from one of its members; a topic outside a group has
  // nothing to sort.
  TZvTopic* group = FCurrentTopic->GetType() == QLatin1String("group") ? FCurrentTopic : FCurrentTopic->GetParentTopic();
  if (!group) return;
  TZvDialogDateSort dlg(this, group->GetTopicName());
  if (dlg.exec() != QDialog::Accepted) return;
  SortGroupByDate(group, dlg.rbtIncDate->isChecked());
}
