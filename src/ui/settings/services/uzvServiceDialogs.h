// src/ui/settings/services: the services' option dialogs (polls, blog comments, forms to e-mail,
// downloads, the administrator login) with the links to the site's back office they share, and the
// captcha dialog's header (its code is in src/ui/settings/security).
//
// What the services' option dialogs share: a help page or the site's back office put into a
// label's markup, labels whose link runs an action of the dialog instead of opening an
// address; and the openings of the dialogs by other windows.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QLabel;
class QWidget;
class TDVHtmlLabel;
class TZvSite;

// A caption label (English source, translated with its window) whose buddy is buddy.
QLabel* BuddyLabel(const char* caption, QWidget* buddy, QWidget* parent);
// The button classes a service's buttons and links can take, stored as they stand.
const QStringList& ServiceButtonStyles();
// The markup with its first "<a>" turned into a link to target.
QString WithLinkTarget(const QString& markup, const QString& target);
// The markup with its first "<a>" leading to the back-office page of view; without a
// plausible site address the link is left out and a note says what is missing.
QString BackOfficeLinkMarkup(const TZvSite& site, const QString& markup, const QString& view);
// Makes every link of the label run action (keyboard too) instead of opening an address.
void SetLinkAction(TDVHtmlLabel* label, std::function<void()> action);
// Opens the administrator login dialog for the site with help link helpLink.
void ShowAdminLoginDialog(QWidget* owner, TZvSite& site, int helpLink);
// Opens the poll dialog on the poll of that index (-1: the first); with okOnly it has no
// Cancel and closes with OK only. True after OK.
bool ShowPollConfigDialog(QWidget* owner, TZvSite& site, int pollIndex, bool okOnly = false);
// The services' dialogs by the request names of the editor's settings seam: "ISPollConfig"
// (or "ISPollConfig:" and a poll index, then ":okonly" for the dialog without Cancel),
// "IServBlogConfig", "IServFormConfig", "IServDownloadFiles", "IServMLConfig", "ISAdminLogin".
// True after OK; nullopt for a request of another dialog.
std::optional<bool> ShowServiceDialog(QWidget* owner, TZvSite& site, const QString& request);
