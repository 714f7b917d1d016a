// The dialogs of the page editor's requests: the request ("ckeditorcmd:" commands, rows of the
// command table) stored its data, held the editor open (CAN_DESTROY_CKE) and posted one of
// these steps; the scripts run back in the page insert the result and release the editor.
// Every text that enters a script (dialog results) is a literal made by PreviewJSString.
#include "uzvTopicsPageCommands.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>

#include "fzvDialogEditAbbr.h"
#include "fzvDialogSME.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvEventLog.h"
#include "uzvItems.h"
#include "uzvMergeFinish.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

const QString kFocus = QStringLiteral("focusManager.focus();");
const QString kRelease = QStringLiteral("CAN_DESTROY_CKE = true;");
// Put after an inserted icon or styled symbol: the caret then stands in a text of its own
// beside the element, so that what is typed next is plain text, not part of the element.
// Built pages drop zero-width spaces.
const QString kAfterInline = QStringLiteral("&#8203;");
const QString kRemoveCurrent =
    QStringLiteral("if(currentElement!=0){currentElement.remove();activeEditor.insertHtml(\"\");}");

QString InsertHtml(const QString& html) {
  return QStringLiteral("activeEditor.insertHtml(") + PreviewJSString(html) + QStringLiteral(");");
}

} // namespace

void TZvTopicsPageCommands::PreviewAlert(const QString& text) {
  FRequests.Put(TZvEditorRequest::Alert, text);
  QMetaObject::invokeMethod(
      H.Widget(), [this] { WMPreviewJsAlert(); }, Qt::QueuedConnection);
}

void TZvTopicsPageCommands::WMPreviewJsAlert() {
  const QString text = FRequests.Take(TZvEditorRequest::Alert).value_or(QString());
  if (!text.isEmpty()) SMEMessageDlg(mtWarning, text);
}

void TZvTopicsPageCommands::WMPreviewEditScriptField() {
  const QString field = FRequests.Take(TZvEditorRequest::SiteField).value_or(QString());
  if (field.isEmpty()) return;
  // What the page asks: "<new>" (no field at the caret) opens the dialog to pick or make the
  // field that goes in; "%word%" (a word selected) opens the field of that name, made when
  // new, whose reference then takes the word's place; a bare name (a reference met in the
  // text) opens that field, and only a new name changes the reference.
  const bool word = field.size() > 2 && field.startsWith(u'%') && field.endsWith(u'%');
  const QString asked = word ? field.mid(1, field.size() - 2) : field;
  const QString chosen = EditorDialogs().SiteField ? EditorDialogs().SiteField(H.Widget()->window(), asked) : QString();
  if (!chosen.isEmpty()) {
    // The page shows the fields' texts as they are now.
    if (TZvSite* site = AppServices().CurrentSite())
      H.RunPreviewJS(QStringLiteral("if(typeof zvShowFields===\"function\"){") + SiteFieldValuesScript(*site) +
                     QStringLiteral("zvShowFields(document.body);}"));
  }
  if (!chosen.isEmpty() && chosen != field) {
    H.RunPreviewJS(kFocus);
    H.RunPreviewJS(InsertHtml(u'%' + chosen + u'%'));
  }
  H.RunPreviewJS(kRelease);
}

void TZvTopicsPageCommands::WMPreviewEditLink() {
  const std::optional<QString> data = FRequests.Take(TZvEditorRequest::EditLink);
  if (!data) return;
  QString html;
  const bool ok = EditorDialogs().EditLink && EditorDialogs().EditLink(H.Widget(), H.CurrentTopic(), *data, html);
  H.RunPreviewJS(kFocus);
  if (ok) H.RunPreviewJS(kRelease + InsertHtml(html));
  H.RunPreviewJS(kRelease);
}

void TZvTopicsPageCommands::WMPreviewEditAbbr() {
  const std::optional<QString> data = FRequests.Take(TZvEditorRequest::EditAbbr);
  if (!data) return;
  QString html;
  bool ok = false;
  if (FEditAbbr) {
    ok = FEditAbbr(*data, html);
  } else {
    TZvDialogEditAbbr dlg(H.Widget(), *data);
    ok = dlg.exec() == QDialog::Accepted;
    html = dlg.Markup();
  }
  H.RunPreviewJS(kFocus);
  H.RunPreviewJS(ok ? kRelease + InsertHtml(html) : kRelease);
}

void TZvTopicsPageCommands::WMPreviewInsertIcon() {
  const std::optional<QString> data = FRequests.Take(TZvEditorRequest::InsertIcon);
  if (!data) return;
  TZvIconChoice c;
  if (!EditorDialogs().BrowseIcon || !EditorDialogs().BrowseIcon(nullptr, *data, c)) {
    H.RunPreviewJS(kRelease + kFocus);
    return;
  }
  if (!c.Symbol.isEmpty()) {
    QString style;
    if (!c.SymbolSize.isEmpty()) style += QStringLiteral("font-size:") + c.SymbolSize + u';';
    if (!c.Color.isEmpty()) style += QStringLiteral("color:") + c.Color + u';';
    H.RunPreviewJS(kFocus);
    H.RunPreviewJS(kRelease + InsertHtml(style.isEmpty()
                                             ? c.Symbol
                                             : QStringLiteral("<span style='") + style + QStringLiteral("'>") +
                                                   c.Symbol + QStringLiteral("</span>") + kAfterInline));
  } else if (c.Icon.isEmpty()) {
    H.RunPreviewJS(kFocus);
    H.RunPreviewJS(kRelease + kRemoveCurrent);
  } else if (c.Icon.startsWith(QLatin1String("icon-")) || c.Icon.startsWith(QLatin1String("fa fa-"))) {
    const QString html = QStringLiteral("<i class='") + c.Icon + u' ' + c.Pos + u'\'' +
                         (c.Color.isEmpty() ? QString() : QStringLiteral(" style='color:") + c.Color + u'\'') +
                         QStringLiteral(">&#8203;</i>") + kAfterInline;
    H.RunPreviewJS(kFocus);
    H.RunPreviewJS(kRelease + InsertHtml(html));
  } else if (QFileInfo(c.Icon).isFile()) {
    TZvSite* site = AppServices().CurrentSite();
    const QString uid = site && site->MediaLib() ? site->MediaLib()->AddMedia(c.Icon, {}, {}, {}, {}, 0) : QString();
    if (uid.isEmpty()) {
      AppServices().Log(QStringLiteral("Icon picture not added to the media library: ") + c.Icon);
      H.RunPreviewJS(kRelease + kFocus);
      return;
    }
    const QString html = QStringLiteral("<img ") +
                         (c.Pos.isEmpty() ? QString() : QStringLiteral("class='") + c.Pos + QStringLiteral("' ")) +
                         QStringLiteral("style='vertical-align:middle' src='MEDIA_UID_") + uid +
                         QStringLiteral("' alt=''>");
    H.RunPreviewJS(kFocus);
    H.RunPreviewJS(kRelease + (c.FormerIconFont ? kRemoveCurrent : QString()) + InsertHtml(html));
  } else {
    // A picture file that no longer exists: nothing goes in, but the editor is released.
    H.RunPreviewJS(kRelease + kFocus);
  }
}
