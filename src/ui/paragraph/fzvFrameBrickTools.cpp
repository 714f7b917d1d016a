// The tool buttons of the paragraph editor that hand work to dialogs, to other frames or to
// web pages: the download of the services' data from the host and two help icons.
#include "fzvBrickDesignPage.h"
#include "fzvFrameBrick.h"

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvControlHelpers.h"

namespace {

// Link numbers of the maker's link table.
constexpr int kParagDatestampHelpLink = 62;
constexpr int kParallaxHelpLink = 70;

} // namespace

void TZvFrameBrick::BuildToolButtons() {
  for (QToolButton* b : {btnParagDisplayHelp, DesignPage().btnParallaxHelp})
    connect(b, &QToolButton::clicked, this, [this, b] { btnParagDisplayHelpClick(b); });
}

int TZvFrameBrick::ExecDialog(QDialog& dialog) { return FExecDialog ? FExecDialog(dialog) : dialog.exec(); }

bool TZvFrameBrick::OpenWebAddress(const QString& url) {
  // Only absolute web addresses leave the program.
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty()) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(url));
    return false;
  }
  return FOpenUrl ? FOpenUrl(url.trimmed()) : ShellOpenWebAddress(url.trimmed());
}

// ---- services, outside pages ----

void TZvFrameBrick::DownloadServicesData() {
  // The main window runs the download; it reports its end or failure itself. Both buttons fetch
  // the same data; the subscribe-form page has no contact lists to refill.
  if (FBackupServicesData) FBackupServicesData();
}

void TZvFrameBrick::btnParagDisplayHelpClick(QObject* Sender) {
  if (Sender == btnParagDisplayHelp) OpenWebAddress(GetOnlineURL(kParagDatestampHelpLink));
  else if (Sender == DesignPage().btnParallaxHelp)
    OpenWebAddress(GetOnlineURL(kParallaxHelpLink));
}
