/*
 * Decides what becomes of an address the preview is asked to go to, and words the messages for a
 * refusal. DecidePreviewNavigation tries the placeholder, other-site and dead-topic tests in turn,
 * and the first that applies ends the decision. What is left passes if OnAllowList knows it and is
 * refused otherwise. The tests work on the encoded address, mostly in its short form; names are
 * decoded only for lookup or display.
 */
#include "uzvPreviewNavigation.h"

#include <QtCore/QDir>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvDesignURLs.h"
#include "uzvEventLog.h"
#include "uzvPreviewBridge.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

using TVerdict = TZvPreviewNavigation::TVerdict;

bool IsFileAddress(const QString& address) { return address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive); }

// The short address: cut at the first "#", then at the first "?".
QString ShortAddress(const QString& address) {
  QString s = address.left(address.indexOf(u'#'));
  return s.left(s.indexOf(u'?'));
}

// Without a slash lastIndexOf gives -1, so the whole address is returned.
QString FileNameOf(const QString& address) { return address.mid(address.lastIndexOf(u'/') + 1); }

bool OnAllowList(const QString& shortAddress, const TZvPreviewHosts& h) {
  auto has = [&](const QString& part) { return !part.isEmpty() && shortAddress.contains(part); };
  if (has(QStringLiteral("//") + h.VideoHost + u'/') || has(QStringLiteral("://") + h.VideoShortHost)) return true;
  if (IsFileAddress(shortAddress) &&
      (shortAddress.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) || shortAddress.contains(kTopicRef)))
    return true;
  return has(h.TweetButton) || has(h.PlusOneButton) || has(u'.' + h.ShortVideoDomain + u'/') ||
         has(u'.' + h.VideoDomain2 + u'/') || has(h.SocialPlugins);
}

// Needs the full address: the marks start with "/?", and the short address has lost its query.
bool IsPlaceholderLink(const QString& address) {
  const QString base = MakerSiteBase();
  for (const char* tail : {"/?footerfat_s", "/?foot-sec", "/?topic-"})
    if (address.startsWith(base + QLatin1String(tail))) return true;
  return false;
}

} // namespace

QString PreviewRefusalText(const QString& name) {
  return ZvTr("Zarvo can't open files or external links in editing mode (%s). You may use the build button to "
              "preview your website in your browser or publish it to test it.")
      .replace(QStringLiteral("%s"), name);
}

QString PreviewRefusalScript(const QString& name) {
  return QStringLiteral("appmsg(") + PreviewJSString(QStringLiteral("MessageDlg=") + PreviewRefusalText(name)) +
         QStringLiteral(");");
}

QString PreviewPlaceholderQuestion() {
  return ZvTr(
             "This link is not defined yet (it uses a %s address). Do you want to create a new topic from here and "
             "assign it to this link?")
      .replace(QStringLiteral("%s"), MakerHostName());
}

// True also means "not for this test to judge": an address that is no file, has no design marker,
// or comes without a site passes here and is left to the later tests.
bool IsTopicValidUrl(const QString& address, const TZvSite* site) {
  if (!IsFileAddress(address)) return true;
  const QString path = address.mid(7);
  const QString marker = QStringLiteral("/Design/_design=");
  const int at = path.indexOf(marker);
  if (at < 0 || !site) return true;
  // For "/home/u/S/Design/_design=X" the marker is at 9: the folder is the first 10 characters,
  // "/home/u/S/", and skipping the 8 of "/Design/" leaves "_design=X" for ExplodeDesignUrl.
  const QString folder = QUrl::fromPercentEncoding(path.left(at + 1).toUtf8());
  QString why;
  if (ExplodeDesignUrl(*site, path.mid(at + 8)).topic.IsNone()) {
    why = QStringLiteral(" (no topic)");
  } else if (QDir::cleanPath(folder) != QDir::cleanPath(site->DirRoot())) {
    // The whole folder, not only its name: another site may have a folder of the same name.
    why = QStringLiteral(" (directory \"") + folder + QStringLiteral("\" not found)");
  }
  if (why.isEmpty()) return true;
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("IsTopicValidUrl return FALSE for ") + address + why);
  return false;
}

// Reads the settings at each call; a caller that already has the hosts can pass them to the other
// overload.
TZvPreviewNavigation DecidePreviewNavigation(const QUrl& url, const TZvSite* site) {
  return DecidePreviewNavigation(url, site, TZvPreviewHosts::FromSettings());
}

TZvPreviewNavigation DecidePreviewNavigation(const QUrl& url, const TZvSite* site, const TZvPreviewHosts& hosts) {
  const QString address = url.toString(QUrl::FullyEncoded);
  const QString shortAddress = ShortAddress(address);
  TZvPreviewNavigation n;
  if (!address.isEmpty()) {
    // A topic link skips the placeholder and other-site tests and is judged by its topic alone.
    const bool topicLink = IsFileAddress(shortAddress) && address.contains(u'/' + kTopicRef);
    if (!topicLink && IsPlaceholderLink(address)) {
      n.Verdict = TVerdict::PlaceholderLink;
      return n;
    }
    if (!topicLink && !IsTopicValidUrl(shortAddress, site)) {
      n.Verdict = TVerdict::OtherSite;
      return n;
    }
    if (topicLink) {
      QString target = FileNameOf(shortAddress);
      target = QUrl::fromPercentEncoding(target.mid(target.indexOf(kTopicRef) + kTopicRef.size()).toUtf8());
      const TZvTopic* topic = site ? site->GetTopicFromUID(target) : nullptr;
      // A target starting with "PFN_TOPIC_" passes without a topic being looked up. Any other must
      // lead to a topic whose own UID is the same text, so without a site it counts as dead. A
      // link that passes still goes through OnAllowList, which accepts file addresses containing
      // kTopicRef.
      if (!target.startsWith(QLatin1String("PFN_TOPIC_")) && !(topic && topic->GetTopicUID() == target)) {
        n.Verdict = TVerdict::DeadTopicLink;
        n.Message = ZvTr("This topic does not exist anymore or link has not been created yet. You need to update or "
                         "delete this link.");
        n.Trace = n.Message;
        return n;
      }
    }
  }
  if (OnAllowList(shortAddress, hosts)) return n;

  n.Verdict = TVerdict::Refuse;
  QString name = QUrl::fromPercentEncoding(shortAddress.toUtf8());
  // A file is shown by its name alone, without its folders, and the 10 characters of "MEDIA_UID_"
  // are cut: "MEDIA_UID_7f" is shown as "7f".
  if (IsFileAddress(name)) name = FileNameOf(name);
  if (name.startsWith(QLatin1String("MEDIA_UID_"))) name.remove(0, 10);
  n.Name = name;
  // A blank page is refused too, but silently: Message and Script stay unset, so the user is not
  // told about an address they did not pick.
  if (name != QLatin1String("about:blank")) {
    n.Message = PreviewRefusalText(name);
    n.Script = PreviewRefusalScript(name);
  }
  return n;
}
