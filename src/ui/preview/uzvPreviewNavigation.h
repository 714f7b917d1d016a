// Where the design preview may go. Design pages of the open site, their links to other
// topics and the embedded players and widgets of a few sites stay in the preview; a design
// page of another site, a link to a topic that no longer exists and anything else are
// refused. The placeholder links of the starting templates (addresses on the maker's site)
// offer to create the topic they stand for. Pop-up windows are never opened.
//
// The decision is made by DecidePreviewNavigation, which changes nothing; the preview page
// carries it out.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include "uzvPreviewHosts.h"

class TZvSite;

struct TZvPreviewNavigation {
  enum class TVerdict {
    Accept,
    Refuse,          // announced to the page by Script (none for "about:blank")
    OtherSite,       // a design page of another site: the back button goes off
    DeadTopicLink,   // a link to a topic that does not exist
    PlaceholderLink, // a placeholder link of a starting template: ask to create a topic
  };
  TVerdict Verdict = TVerdict::Accept;
  // Refuse: the name of what was refused, and the script that sends the refusal to the
  // program as the page's "MessageDlg=" command.
  QString Name;
  QString Script;
  // The text shown for a refusal or a dead link (empty otherwise), and a debug trace.
  QString Message;
  QString Trace;
};

// The decision for a navigation of the preview to url; site is the open site.
TZvPreviewNavigation DecidePreviewNavigation(const QUrl& url, const TZvSite* site);
TZvPreviewNavigation DecidePreviewNavigation(const QUrl& url, const TZvSite* site, const TZvPreviewHosts& hosts);

// False when address is a design page of another site than the open one, or names no
// topic; true for any other address.
bool IsTopicValidUrl(const QString& address, const TZvSite* site);

// The text that announces a refused name.
QString PreviewRefusalText(const QString& name);
// The page script that sends "MessageDlg=" and that text through appmsg.
QString PreviewRefusalScript(const QString& name);

// The question asked for a placeholder link.
QString PreviewPlaceholderQuestion();
