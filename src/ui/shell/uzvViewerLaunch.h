// The one opener of the program: web pages, local files, folders and logs shown to the user
// through the desktop's opener or a browser, knowing when nothing showed them, and then
// offering the address or path to copy. Web addresses follow the program's one rule of which
// addresses it opens at all (OpenableWebAddress, with the application services).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// How long StartViewer waits for a viewer's first answer, in milliseconds.
inline constexpr int kViewerWatchMs = 2000;

// Starts program with args and watches it to its end. The answer comes when the program ends
// or after waitMs, whichever is first: false when it cannot be started, or when it, or a
// program it started and left (the browser a desktop opener hands the page to), ends with an
// error; true when everything it started ends well (a browser handing the page to one already
// open) or it is still running. A program still running is watched on, without holding the
// window, for as long as it runs: when it fails later, the failure is logged and the answer
// of the TZvIfNotShown around the call runs. What it leaves running goes on after this
// program ends. During the first wait the window paints; clicks and keys wait.
bool StartViewer(const QString& program, const QStringList& args, int waitMs = kViewerWatchMs);

// While it lives, the window's answer to a viewer that StartViewer found still running and
// that failed afterwards (nothing showed the page after all): the same answer the caller
// gives when nothing shows at once (the copy question). Without one, such a failure is only
// logged. The answer runs on the window's thread, after the call has returned.
class TZvIfNotShown {
 public:
  explicit TZvIfNotShown(std::function<void()> tell);
  ~TZvIfNotShown();
  TZvIfNotShown(const TZvIfNotShown&) = delete;
  TZvIfNotShown& operator=(const TZvIfNotShown&) = delete;
  // The answer of the innermost one alive; empty when there is none.
  static std::function<void()> Current();

 private:
  std::function<void()> FTell;
  TZvIfNotShown* FOuter;
};

// The programs tried after the default browser and the desktop's opener, in this order: the
// system's choice of browser, then browsers by name. Those found on the path, as full paths.
QStringList FallbackBrowsers();
// The default browser when the desktop names one of the Chrome family (chromium, google-chrome)
// and it is on the path, as a full path; empty otherwise.
QString DefaultChromeBrowser();

// Starts a viewer: the file alone with the desktop's opener when program is empty, else
// program with args; true when it showed. The windows' replaceable launcher (tests).
using TZvLauncher = std::function<bool(const QString& file, const QString& program, const QStringList& args)>;
// The launcher of StartViewer and the desktop's opener ("xdg-open").
bool LaunchViewer(const QString& file, const QString& program, const QStringList& args);
// Shows a page (a local file or an address) in a browser: chromeBrowser (a Chrome-family
// browser, with the switch that lets local pages keep cookies when chromeFlags), then the
// desktop's opener, then the browsers found on the path; false when none showed it.
bool OpenPageInBrowser(const QString& page, bool chromeFlags, const QString& chromeBrowser,
                       const TZvLauncher& launch = LaunchViewer);

// Opens a web address of the rule in the user's browser: the desktop's opener, else the
// browsers found on the path; false when none showed it or the address is not one to open.
bool OpenWebAddressWatched(const QString& address);
// Opens a local file or folder with the desktop's program for it; false when none did.
bool OpenLocalPathWatched(const QString& path);

// What a message about something nothing could open names.
enum class TZvNotOpened { Page, File, Folder };
// Asks question (a warning whose Yes copies) and puts value on the clipboard when the user
// says Yes: for an address or path the user is to open by hand.
void AskToCopy(const QString& question, const QString& value);
// Tells the user that nothing on this computer could open target: the address or path is
// shown, and Yes copies it to the clipboard, to be opened by hand.
void TellNotOpened(const QString& target, TZvNotOpened kind);

// Opens the address with open (a window's replaceable opener); when there is none or it shows
// nothing, TellNotOpened. An empty address does nothing.
void OpenAddressOrTell(const std::function<bool(const QString&)>& open, const QString& address);
// Opens a web address of the rule (a "file:" address as the local file it names); when nothing
// showed it, TellNotOpened. An address the rule refuses is logged, not offered. True when shown.
bool OpenWebAddressOrTell(const QString& address);
// Opens a local file or folder; when nothing showed it, TellNotOpened. True when shown.
bool OpenLocalPathOrTell(const QString& path);
