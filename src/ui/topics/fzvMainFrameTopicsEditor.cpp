// The requests of the page editor ("ckeditorcmd:" commands): those that need a dialog store
// their data, hold the editor open (CAN_DESTROY_CKE) and post a step that shows the dialog;
// the scripts run back in the page insert the result and release the editor. Every text that
// enters a script (dialog results, clipboard text) is a literal made by PreviewJSString.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QRadioButton>

#include "fzvDialogDateSort.h"
#include "fzvDialogEditAbbr.h"
#include "fzvDialogSME.h"
#include "fzvMainFrameTopics.h"
#include "sDVDesktop.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvItems.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

const QString kHoldEditor = QStringLiteral("CAN_DESTROY_CKE = false;focusManager.focus();");
const QString kFocus = QStringLiteral("focusManager.focus();");
const QString kRelease = QStringLiteral("CAN_DESTROY_CKE = true;");
const QString kRemoveCurrent = QStringLiteral("if(currentElement!=0){currentElement.remove();activeEditor.insertHtml(\"\");}");

QString InsertHtml(const QString& html) {
  return QStringLiteral("activeEditor.insertHtml(") + PreviewJSString(html) + QStringLiteral(");");
}

// The formats and sizes the clipboard offers, for the clipboard debug log (never its content).
void LogClipboard(const QMimeData* md, bool plainOnly, qsizetype used) {
  QStringList parts;
  if (md)
    for (const QString& f : md->formats()) parts << f + u'=' + QString::number(md->data(f).size());
  AppServices().Log(QStringLiteral("Clipboard paste%1: %2; text used: %3 characters")
                        .arg(plainOnly ? QStringLiteral(" (plain text)") : QString(),
                             parts.isEmpty() ? QStringLiteral("empty") : parts.join(QStringLiteral(", ")))
                        .arg(used));
}

} // namespace

bool TZvMainFrameTopics::HandleEditorCommand(const QString& text) {
  static const QString kFollow = QStringLiteral("ckeditorcmd:followlink=");
  static const QString kLink = QStringLiteral("ckeditorcmd:dlglink=");
  static const QString kAlign = QStringLiteral("ckeditorcmd:aligntitle=");
  static const QString kAbbr = QStringLiteral("ckeditorcmd:dlgabbr=");
  static const QString kIcon = QStringLiteral("ckeditorcmd:inserticon=");
  static const QString kPaste = QStringLiteral("ckeditorcmd:pastetext=");
  static const QString kField = QStringLiteral("ckeditorcmd:dblclicktext=");
  const auto post = [this](void (TZvMainFrameTopics::*step)()) {
    if (FPostStep)
      FPostStep(step);
    else
      QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
  };
  if (text.startsWith(kFollow)) {
    FollowPageLink(text.mid(kFollow.size()));
  } else if (text.startsWith(kLink)) {
    RunPreviewJS(kHoldEditor);
    FEditLinkData = text.mid(kLink.size());
    FEditLinkPending = true;
    post(&TZvMainFrameTopics::WMPreviewEditLink);
  } else if (text.startsWith(kAlign)) {
    AlignTitle(text.mid(kAlign.size()));
  } else if (text.startsWith(kAbbr)) {
    RunPreviewJS(kHoldEditor);
    FEditAbbrData = text.mid(kAbbr.size());
    FEditAbbrPending = true;
    post(&TZvMainFrameTopics::WMPreviewEditAbbr);
  } else if (text.startsWith(kIcon)) {
    RunPreviewJS(kHoldEditor);
    FInsertIconData = text.mid(kIcon.size());
    FInsertIconPending = true;
    post(&TZvMainFrameTopics::WMPreviewInsertIcon);
  } else if (text.startsWith(kPaste)) {
    PasteIntoEditor();
  } else if (text.startsWith(kField)) {
    RunPreviewJS(QStringLiteral("CAN_DESTROY_CKE = false;"));
    FScriptFieldTitle = text.mid(kField.size());
    post(&TZvMainFrameTopics::WMPreviewEditScriptField);
  } else {
    return false;
  }
  return true;
}

void TZvMainFrameTopics::FollowPageLink(const QString& address) {
  const QString scheme = QUrl(address.trimmed()).scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    OpenPageUrl(address);
    return;
  }
  TZvSite* site = AppServices().CurrentSite();
  if (!site || address.isEmpty()) return;
  // Only pages of the site's output folder: no other scheme, no way out of the folder.
  const QString root = QDir::cleanPath(site->DirOutput());
  const QString path = QDir::cleanPath(root + u'/' + address);
  if (!scheme.isEmpty() || QDir::isAbsolutePath(address) || !path.startsWith(root + u'/')) {
    AppServices().Log(QStringLiteral("Design page asked to show a page outside the site: ") + address.left(200));
    return;
  }
  LoadPreview(QUrl::fromLocalFile(path));
}

void TZvMainFrameTopics::PreviewAlert(const QString& text) {
  FJSAlertText = text;
  QMetaObject::invokeMethod(this, &TZvMainFrameTopics::WMPreviewJsAlert, Qt::QueuedConnection);
}

void TZvMainFrameTopics::WMPreviewJsAlert() {
  const QString text = FJSAlertText;
  FJSAlertText.clear();
  if (!text.isEmpty()) SMEMessageDlg(mtWarning, text);
}

void TZvMainFrameTopics::WMPreviewEditScriptField() {
  const QString field = FScriptFieldTitle;
  FScriptFieldTitle.clear();
  if (field.isEmpty()) return;
  const QString renamed = EditorDialogs().SiteField ? EditorDialogs().SiteField(window(), field) : QString();
  if (!renamed.isEmpty() && renamed != field) {
    RunPreviewJS(kFocus);
    RunPreviewJS(InsertHtml(u'%' + renamed + u'%'));
  }
  RunPreviewJS(kRelease);
}

void TZvMainFrameTopics::WMPreviewEditLink() {
  if (!FEditLinkPending) return;
  FEditLinkPending = false;
  const QString data = FEditLinkData;
  FEditLinkData.clear();
  QString html;
  const bool ok = EditorDialogs().EditLink && EditorDialogs().EditLink(this, FCurrentTopic, data, html);
  RunPreviewJS(kFocus);
  if (ok) RunPreviewJS(kRelease + InsertHtml(html));
  RunPreviewJS(kRelease);
}

void TZvMainFrameTopics::WMPreviewEditAbbr() {
  if (!FEditAbbrPending) return;
  FEditAbbrPending = false;
  const QString data = FEditAbbrData;
  FEditAbbrData.clear();
  QString html;
  bool ok = false;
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
  if (!c.Symbol.isEmpty()) {
    QString style;
    if (!c.SymbolSize.isEmpty()) style += QStringLiteral("font-size:") + c.SymbolSize + u';';
    if (!c.Color.isEmpty()) style += QStringLiteral("color:") + c.Color + u';';
    RunPreviewJS(kFocus);
    RunPreviewJS(kRelease + InsertHtml(style.isEmpty() ? c.Symbol
                                                       : QStringLiteral("<span style='") + style + QStringLiteral("'>") +
                                                             c.Symbol + QStringLiteral("</span>")));
  } else if (c.Icon.isEmpty()) {
    RunPreviewJS(kFocus);
    RunPreviewJS(kRelease + kRemoveCurrent);
  } else if (c.Icon.startsWith(QLatin1String("icon-")) || c.Icon.startsWith(QLatin1String("fa fa-"))) {
    const QString html = QStringLiteral("<i class='") + c.Icon + u' ' + c.Pos + u'\'' +
                         (c.Color.isEmpty() ? QString() : QStringLiteral(" style='color:") + c.Color + u'\'') +
                         QStringLiteral(">&#8203;</i>");
    RunPreviewJS(kFocus);
    RunPreviewJS(kRelease + InsertHtml(html));
  } else if (QFileInfo(c.Icon).isFile()) {
    TZvSite* site = AppServices().CurrentSite();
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
    RunPreviewJS(kRelease + (c.FormerIconFont ? kRemoveCurrent : QString()) + InsertHtml(html));
  } else {
    // A picture file that no longer exists: nothing goes in, but the editor is released.
    RunPreviewJS(kRelease + kFocus);
  }
}

void TZvMainFrameTopics::PasteIntoEditor() {
  const bool plainOnly = AppServices().KeyboardModifiers().testFlag(Qt::ShiftModifier);
  const bool debug = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("DebugClip"), 0) == 1;
  QString text = GetClipboardHtml(plainOnly);
  if (debug) {
    const QMimeData* md =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()->mimeData() : nullptr;
    LogClipboard(md, plainOnly, text.size());
  }
  if (text.isEmpty()) return;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("{ZVCRLF}"));
  text.replace(u'\n', QStringLiteral("{ZVCRLF}"));
  RunPreviewJS(QStringLiteral("CAN_DESTROY_CKE = false;"));
  RunPreviewJS(QStringLiteral("activeEditor.insertHtml(processClipboardText(") + PreviewJSString(text) +
               QStringLiteral("));CAN_DESTROY_CKE = true;"));
}

void TZvMainFrameTopics::AlignTitle(const QString& args) {
  QString rest = args;
  const QString what = ExtractQuotedField(rest, u',', QStringLiteral("\""));
  const QString value = ExtractQuotedField(rest, u',', QStringLiteral("\""));
  if (!FCurrentTopic) return;
  TZvTopic& topic = *FCurrentTopic;
  if (what == QLatin1String("title")) {
    topic.XMLData()->WriteString(QStringLiteral("general.titlealign"), value);
  } else if (what == QLatin1String("parag")) {
    QString uid = ExtractQuotedField(rest, u',', QStringLiteral("\""));
    const qsizetype suffix = uid.indexOf(QLatin1String("-title"));
    if (suffix >= 0) uid.remove(suffix, 6);
    FContextBrick = nullptr;
    for (TXMLTag* item : topic.Item_GetAllItems()) {
      TXMLTag* first = topic.Item_GetFirstBrickVal(item);
      if (!first || !first->Parent()) continue;
      for (TXMLTag* bv : first->Parent()->Children())
        if (bv->GetAttr(QStringLiteral("uid")) == uid) {
          FContextBrick = bv;
          break;
        }
      if (FContextBrick) break;
    }
    if (!FContextBrick) return;
    FContextBrick->WriteString(QStringLiteral("titlealign"), value);
  } else {
    return;
  }
  // The alignment is part of the page: the topic must be saved.
  topic.SetModified(true);
}

void TZvMainFrameTopics::mmuGroupItemSortDateClick() {
  if (!FCurrentTopic) return;
  TZvTopic* group = FCurrentTopic->GetType() == QLatin1String("group") ? FCurrentTopic : FCurrentTopic->GetParentTopic();
  if (!group) return;
  TZvDialogDateSort dlg(this, group->GetTopicName());
  if (dlg.exec() != QDialog::Accepted) return;
  SortGroupByDate(group, dlg.rbtIncDate->isChecked());
}
