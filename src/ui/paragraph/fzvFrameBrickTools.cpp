// The panel's ways out through its host: modal dialogs, web addresses and the download of the
// services' data.
#include "fzvFrameBrick.h"

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include "uzvAppServices.h"

IZvParagraphPanelHost& TZvFrameBrick::Host() const {
  // Without a host the panel runs its dialogs modally and opens addresses on the desktop.
  static IZvParagraphPanelHost own;
  return FHost ? *FHost : own;
}

int TZvFrameBrick::ExecDialog(QDialog& dialog) { return Host().ExecDialog(dialog); }

bool TZvFrameBrick::OpenWebAddress(const QString& url) {
  // Only absolute web addresses leave the program.
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty()) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(url));
    return false;
  }
  return Host().OpenUrl(url.trimmed());
}

// ---- services, outside pages ----

void TZvFrameBrick::DownloadServicesData() {
  // The main window runs the download; it reports its end or failure itself. Both buttons fetch
  // the same data; the subscribe-form page has no contact lists to refill.
  Host().BackupServicesData();
}
