// The rules of the link-list dialogs and of the form panel that need no window: the caption of
// a topic in the link dialogs, the check of typed links ("text=address" lines), the address
// check of the single-link dialog, which addresses the dialogs open, and the submission hint
// of a form.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;
class TZvSite;
class TZvTopic;

// The topic's name, followed by " (" + its plain-text title + ")" when that is not empty and
// differs from the name (compared in lower case).
QString LinkListTopicCaption(const TZvTopic& topic);

// The lines of the add-links dialog: the checked topics' lines (already "caption=TOPIC_UID_…")
// then the typed lines, each trimmed and empty ones skipped. A typed line needs a text before
// its first "=" and a plausible address after it; the first refused line stops the reading
// with its error text (HTML). Links holds the accepted lines, Error is empty when all passed.
struct TZvLinkListLines {
  QStringList Links;
  QString Error;
};
TZvLinkListLines CheckLinkListLines(const QStringList& topicLines, const QString& typed);

// The single-link dialog's address check: a jump within the page ("#…") or a plausible address.
bool IsLinkListAddressValid(const QString& address);
// Whether the dialogs open the address when asked: absolute http(s) addresses only.
bool CanOpenLinkListAddress(const QString& address);

// Whether the recipient of a form's data is an address mail can go to (letters of either case,
// "+" allowed in the part before "@").
bool IsFormRecipientEmail(const QString& address);

// The form's submission hint for the form element: its text (translated) and whether the
// submission is set up (complete) or still needs the user (incomplete).
struct TZvFormHint {
  QString Text;
  bool Complete = false;
};
TZvFormHint FormSubmissionHint(const TZvSite& site, const TXMLTag* form);
