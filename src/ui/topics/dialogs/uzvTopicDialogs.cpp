/*
 * Answers three kinds of editor dialog requests and leaves the rest to whatever was registered
 * earlier. RegisterTopicDialogs wraps the Settings and Content functions of EditorDialogs(): each
 * wrapper compares the request text, then either opens its dialog and returns whether it was
 * accepted, or runs the previous function. Page metadata requests go through ShowMetaProps, which
 * parses their options.
 */
#include "uzvTopicDialogs.h"

#include "fzvDialogSelectUserAccounts.h"
#include "fzvDialogMetaProps.h"
#include "fzvDialogShareButtons.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The element of the topic whose "uid" attribute is uid, searched depth first.
TXMLTag* ElementOfUid(TXMLTag* tag, const QString& uid) {
  if (!tag || uid.isEmpty()) return nullptr;
  if (tag->GetAttr(QStringLiteral("uid")) == uid) return tag;
  for (int i = 0; i < tag->Count(); ++i)
    if (TXMLTag* found = ElementOfUid(tag->Child(i), uid)) return found;
  return nullptr;
}

// "metaprops:author,keywords": only those pages of a topic; "metaprops:item=<uid>,hide=author":
// one item of the topic, without the date and author page.
bool ShowMetaProps(QWidget* parent, TZvTopic& topic, const QString& request) {
  const QStringList parts = request.mid(request.indexOf(u':') + 1).split(u',', Qt::SkipEmptyParts);
  TXMLTag* item = nullptr;
  for (const QString& part : parts)
    if (part.startsWith(QLatin1String("item="))) {
      // Drops the five characters of item=, so item=ab12 looks up ab12. An unknown uid opens no
      // dialog, rather than one for the whole topic.
      item = ElementOfUid(topic.XMLData(), part.mid(5));
      if (!item) return false;
    }
  TZvDialogMetaProps dlg(parent, &topic, item);
  // contains compares whole entries, so hide=author doesn't count as author here.
  if (parts.contains(QLatin1String("author")) || parts.contains(QLatin1String("keywords")))
    dlg.ShowOnlyPages({TZvMetaPage::Author, TZvMetaPage::Keywords});
  if (parts.contains(QLatin1String("hide=author"))) dlg.SetPageShown(TZvMetaPage::Author, false);
  return dlg.exec() == QDialog::Accepted;
}

} // namespace

void RegisterTopicDialogs() {
  TZvEditorDialogs& dialogs = EditorDialogs();
  // The init-capture copies the old function before the assignment replaces it; reading
  // dialogs.Settings inside the lambda would make it call itself.
  dialogs.Settings = [previous = dialogs.Settings](QWidget* parent, TZvTopic* topic, const QString& request) {
    if (request.startsWith(QLatin1String("metaprops:")) && topic) return ShowMetaProps(parent, *topic, request);
    if (request != QLatin1String("SelectUserAccounts")) return TZvEditorDialogs::Run(previous, parent, topic, request);
    if (!AppServices().CurrentSite()) return false;
    TZvDialogSelectUserAccounts dlg(parent, topic);
    return dlg.exec() == QDialog::Accepted;
  };
  dialogs.Content = [previous = dialogs.Content](QWidget* parent, TZvTopic* topic, const QString& request) {
    if (request != QLatin1String("sharebuttons") || !topic) return TZvEditorDialogs::Run(previous, parent, topic, request);
    return ShowShareButtonsDialog(parent, *topic);
  };
}
