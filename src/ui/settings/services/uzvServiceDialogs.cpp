/*
 * Opens the services' option dialogs for other windows and builds the labels and links those
 * dialogs share. ShowServiceDialog picks a dialog by the part of the request before the first
 * colon, runs it modally and reports whether it was accepted. Poll requests go on to
 * ShowPollConfigDialog, which chooses between the plain dialog and a variant that cannot be
 * rejected. Link texts come as markup with a bare link tag, which is given its target here;
 * SetLinkAction makes a click call a function instead.
 */
#include "uzvServiceDialogs.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "fzvDialogISAdminLogin.h"
#include "fzvDialogISPollConfig.h"
#include "fzvDialogIServBlogConfig.h"
#include "fzvDialogIServDownloadFiles.h"
#include "fzvDialogIServFormConfig.h"
#include "fzvDialogIServMLConfig.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvBackOfficeAddress.h"
#include "uzvSite.h"

QLabel* BuddyLabel(const char* caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(buddy);
  return label;
}

const QStringList& ServiceButtonStyles() {
  static const QStringList styles = {"btn",         "btn btn-primary", "btn btn-info",   "btn btn-success",
                                     "btn btn-warning", "btn btn-danger",  "btn btn-inverse"};
  return styles;
}

// Only an opening tag without attributes is found, and the closing tag stays: "see <a>here</a>"
// with target "x" becomes "see <a:x>here</a>". Markup without such a tag comes back unchanged.
QString WithLinkTarget(const QString& markup, const QString& target) {
  QString out = markup;
  const qsizetype at = out.indexOf(QLatin1String("<a>"));
  if (at >= 0) out.replace(at, 3, QStringLiteral("<a:") + target + u'>');
  return out;
}

QString BackOfficeLinkMarkup(const TZvSite& site, const QString& markup, const QString& view) {
  const QString address = BackOfficeAddress(site, view);
  if (!address.isEmpty()) return WithLinkTarget(markup, address);
  QString out = markup;
  out.remove(QLatin1String("<a>"));
  out.remove(QLatin1String("</a>"));
  return out + QStringLiteral("<br><i>") +
         ZvTr("The address of your website is not set yet: enter it in the host settings of the publication step.") +
         QStringLiteral("</i>");
}

void SetLinkAction(TDVHtmlLabel* label, std::function<void()> action) {
  // The null receiver and method are wildcards: earlier handlers of this signal are dropped, or a
  // second call would run both actions. The label is the new connection's context, so whatever
  // action captures by reference must live as long as the label.
  QObject::disconnect(label, &QLabel::linkActivated, nullptr, nullptr);
  QObject::connect(label, &QLabel::linkActivated, label, [action = std::move(action)](const QString&) { action(); });
}

void ShowAdminLoginDialog(QWidget* owner, TZvSite& site, int helpLink) {
  TZvDialogISAdminLogin dialog(owner, helpLink, site);
  dialog.exec();
}

namespace {
// The poll dialog of the paragraph editor's poll commands: it closes with OK only.
class TZvOkOnlyPollConfig : public TZvDialogISPollConfig {
public:
  using TZvDialogISPollConfig::TZvDialogISPollConfig;
  // QDialog sends Escape and the window's close button through reject(), so doing nothing here
  // keeps the dialog open; hiding Cancel alone would not.
  void reject() override {}
};
} // namespace

bool ShowPollConfigDialog(QWidget* owner, TZvSite& site, int pollIndex, bool okOnly) {
  if (okOnly) {
    TZvOkOnlyPollConfig dialog(owner, pollIndex, site);
    dialog.btnCancel->hide();
    return dialog.exec() == QDialog::Accepted;
  }
  TZvDialogISPollConfig dialog(owner, pollIndex, site);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<bool> ShowServiceDialog(QWidget* owner, TZvSite& site, const QString& request) {
  const QString name = request.section(u':', 0, 0);
  if (name == QLatin1String("ISPollConfig")) {
    bool isIndex = false;
    const int index = request.section(u':', 1, 1).toInt(&isIndex);
    // "ISPollConfig:3:okonly" opens poll 3 without Cancel. In "ISPollConfig::okonly" the index is
    // empty, fails to parse and becomes -1.
    return ShowPollConfigDialog(owner, site, isIndex ? index : -1, request.section(u':', 2) == QLatin1String("okonly"));
  }
  if (name == QLatin1String("IServBlogConfig")) {
    TZvDialogIServBlogConfig dialog(owner, site);
    return dialog.exec() == QDialog::Accepted;
  }
  if (name == QLatin1String("IServFormConfig")) {
    TZvDialogIServFormConfig dialog(owner, site);
    return dialog.exec() == QDialog::Accepted;
  }
  if (name == QLatin1String("IServDownloadFiles")) {
    TZvDialogIServDownloadFiles dialog(owner, site);
    return dialog.exec() == QDialog::Accepted;
  }
  if (name == QLatin1String("IServMLConfig")) {
    TZvDialogIServMLConfig dialog(owner, site);
    return dialog.exec() == QDialog::Accepted;
  }
  if (name == QLatin1String("ISAdminLogin")) {
    TZvDialogISAdminLogin dialog(owner, 27, site);
    return dialog.exec() == QDialog::Accepted;
  }
  return std::nullopt;
}
