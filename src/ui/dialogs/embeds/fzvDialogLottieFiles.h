// The Lottie animation picker: the animations of a list play in a browser page, and a click
// chooses one. Two lists: the newest animations of the public catalogue (read from its page,
// whose address is the maker's option [General] lottie-recent; none by default) and the
// animations recently used here ("lottie.ini" in the per-user data folder).
//
// The catalogue page is fetched over HTTP with a time-out and only read for its
// "lottieSource" entries; it never runs. The choice page is served from memory on a private
// browser profile, with the dotLottie player from the program's scripts folder; only alerts of
// that page's own origin naming a listed address count.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvPickerBrowser.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWebEngineView;

// The picker's address scheme: registered once at start-up, before any browser exists.
inline constexpr char kZvLottieFilesScheme[] = "zvlottie";
void RegisterLottieFilesScheme();

class TzvDialogLottieFiles : public TZvCustomForm {
  Q_OBJECT
 public:
  // catalogueTimeoutMs bounds the reading of the catalogue page. showMessage shows the help
  // message (none: the program's information box).
  explicit TzvDialogLottieFiles(QWidget* owner = nullptr, int catalogueTimeoutMs = 10000,
                                std::function<void(const QString&)> showMessage = {});
  ~TzvDialogLottieFiles() override;

  // Fills the list of the entry selected and shows it.
  void cbxLottieCategoryChange();
  void btnMoreLottieAnimClick();
  // The ".lottie" addresses of the catalogue page at url, CR LF after each; empty when it
  // cannot be read in time.
  QString GetLottieFilesFromURL(const QString& url);
  // True when the dialog found nothing to show at creation: it is then not to be shown.
  bool NothingToShow() const { return FNothingToShow; }
  // The addresses of the list shown, CR LF after each.
  QString ListedAddresses() const { return FLottieFiles; }
  // The animation chosen by a click in the page; empty before a click and after the list changes.
  QString ChosenAddress() const { return FLottieURL; }

  // Runs the dialog, unless nothing is to be shown (then Rejected).
  int exec() override;

 Q_SIGNALS:
  // The page was loaded (with its result).
  void PageLoaded(bool ok);

 protected:
  bool event(QEvent* e) override;

 private:
  void ShowList();

  bool FNothingToShow = false;
  QString FLottieFiles;
  QString FLottieURL;
  QString FLottieRecentRawHtml;
  QComboBox* cbxLottieCategory;
  QLabel* lblLottieFiles;
  QWebEngineView* crmLottieFiles;
  QPushButton* btnMoreLottieAnim;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  int FTimeoutMs;
  std::function<void(const QString&)> FShowMessage;
  TZvPickerBrowser FBrowser;
  QString FMessageText;
};
