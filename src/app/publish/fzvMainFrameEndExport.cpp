// The export page of the publish frame: the whole website built into a folder of the user's
// choice, ready to publish with another program or as a preview that opens from the disk.
//
// An export replaces everything in its folder, so it only goes into an empty folder or one
// that an earlier export made (it holds the build's export marker); the site's own folder,
// any folder holding it, and the home folder or any folder holding it are refused.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"

namespace {

// Settings area of the two export choices: "folder" for the destination and "type" for the
// version, "publish" or "preview". FillExportPage reads both, and the handlers of the browse
// button and of the radio buttons write them.
const QString kExport = QStringLiteral("site.general.export");

// The caption arrives untranslated and is translated here, so callers pass a literal marked with
// ZvTrNoop. Passing text that already went through ZvTr would look up a translation of a
// translation.
QLabel* Title(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(ZvTr(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QLabel* Note(QWidget* parent, const char* caption) {
  auto* l = new QLabel(ZvTr(caption), parent);
  l->setWordWrap(true);
  l->setContentsMargins(24, 0, 0, 0);
  return l;
}

void Plain(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Custom, mbOK, mbOK); }

// Resolves symbolic links and ".." so that two spellings of one folder compare as equal; without
// it a link to the home folder would pass as some other folder. canonicalFilePath gives an empty
// string for a path that does not exist, and the cleaned absolute path is used then.
QString Canonical(const QString& folder) {
  const QFileInfo info(folder);
  const QString path = info.canonicalFilePath();
  return path.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : path;
}

// Whether path is folder itself or lies below it.
bool IsSameOrBelow(const QString& path, const QString& folder) {
  // The slash is added before comparing so that "/data/site2" is not taken for a folder below
  // "/data/site". A folder that already ends with a slash, such as the root, must not get a second
  // one, or nothing would match it.
  return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Folders an export must never replace: the home folder or one holding it, the site's
// folder, a folder inside it or one holding it.
bool IsProtectedExportFolder(const QString& folder, TZvSite& site) {
  const QString target = Canonical(folder);
  // The home folder is the first argument: the question is whether it lies in the target. With a
  // home of /home/u, the targets /home/u and /home are refused, while /home/u/out passes this
  // test.
  if (target == QLatin1String("/") || IsSameOrBelow(Canonical(QDir::homePath()), target)) return true;
  const QString siteRoot = Canonical(site.DirRoot());
  // Both directions count: a target inside the site's folder would have site files replaced, and a
  // target above it would take the whole site along.
  return IsSameOrBelow(target, siteRoot) || IsSameOrBelow(siteRoot, target);
}

} // namespace

void TZvMainFrameEnd::BuildExportPage() {
  auto* col = new QVBoxLayout(tabLocalCopy);
  col->addWidget(Title(tabLocalCopy, "lblExportDestination", ZvTrNoop("Destination directory")));
  btnBrowseExportPath = new QToolButton(tabLocalCopy);
  btnBrowseExportPath->setObjectName(QStringLiteral("btnBrowseExportPath"));
  btnBrowseExportPath->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btnBrowseExportPath->setAutoRaise(true);
  if (DataModule1) btnBrowseExportPath->setIcon(DataModule1->Icon(QStringLiteral("folder-open-outline"), 24));
  // The button's text doubles as the store of the chosen folder: this caption means that none is
  // chosen, any other text is the path. btnDoExportClick and btnBrowseExportPathClick read it back
  // from there.
  btnBrowseExportPath->setText(ZvTr("Browse..."));
  col->addWidget(btnBrowseExportPath, 0, Qt::AlignLeft);
  col->addSpacing(12);
  col->addWidget(Title(tabLocalCopy, "lblExportVersion", ZvTrNoop("Website version")));
  rbtExportPublishVersion =
      new QRadioButton(ZvTr("Export a \"ready to publish\" version of your website"), tabLocalCopy);
  rbtExportPublishVersion->setObjectName(QStringLiteral("rbtExportPublishVersion"));
  rbtExportPublishVersion->setChecked(true);
  col->addWidget(rbtExportPublishVersion);
  col->addWidget(Note(tabLocalCopy, ZvTrNoop("Choose this option if you want publish your website yourself with a "
                                             "third party software like FileZilla.")));
  rbtExportPreviewVersion = new QRadioButton(ZvTr("Export a preview version of your website"), tabLocalCopy);
  rbtExportPreviewVersion->setObjectName(QStringLiteral("rbtExportPreviewVersion"));
  col->addWidget(rbtExportPreviewVersion);
  col->addWidget(Note(tabLocalCopy, ZvTrNoop("Choose this option if you want to open the exported website from a "
                                             "computer with a local browser.")));
  col->addSpacing(12);
  btnDoExport = new QPushButton(ZvTr("Export"), tabLocalCopy);
  btnDoExport->setObjectName(QStringLiteral("btnDoExport"));
  btnDoExport->setDefault(true);
  col->addWidget(btnDoExport, 0, Qt::AlignLeft);
  col->addStretch(1);

  connect(btnBrowseExportPath, &QToolButton::clicked, this, [this] { btnBrowseExportPathClick(); });
  // The two buttons are exclusive: the preview button changes with every choice.
  connect(rbtExportPreviewVersion, &QRadioButton::toggled, this, [this] { rbtExportPreviewVersionClick(); });
  connect(btnDoExport, &QPushButton::clicked, this, [this] { btnDoExportClick(); });
}

void TZvMainFrameEnd::FillExportPage() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  // The earlier value is put back at the end instead of false, so a caller that had already set
  // FUpdating keeps its protection after this call.
  const bool updating = FUpdating;
  FUpdating = true;
  const QString folder = site->ReadStrSetting(kExport, QStringLiteral("folder"), QString());
  btnBrowseExportPath->setText(folder.isEmpty() ? ZvTr("Browse...") : folder);
  // A missing or unknown "type" falls to the publish version; "preview" has to be stored literally
  // to be chosen.
  if (site->ReadStrSetting(kExport, QStringLiteral("type"), QString()) == QLatin1String("preview")) {
    if (!rbtExportPreviewVersion->isChecked()) rbtExportPreviewVersion->setChecked(true);
  } else if (!rbtExportPublishVersion->isChecked()) {
    rbtExportPublishVersion->setChecked(true);
  }
  // Called by hand because toggled is not sent when the right button was already checked, and the
  // bold font would then be missing. FUpdating is still set here, so the call adjusts the fonts
  // and writes nothing.
  rbtExportPreviewVersionClick();
  FUpdating = updating;
}

void TZvMainFrameEnd::rbtExportPreviewVersionClick() {
  for (QRadioButton* b : {rbtExportPreviewVersion, rbtExportPublishVersion}) {
    QFont f = b->font();
    f.setBold(b->isChecked());
    b->setFont(f);
  }
  TZvSite* site = CurrentSite();
  // While FillExportPage loads the page, the handler stops here; otherwise displaying a stored
  // choice would write it back.
  if (!site || FUpdating) return;
  // Straight into the settings tree: the choice does not make the site modified.
  site->XMLData()->FindTag(kExport, true)->WriteString(
      QStringLiteral("type"), rbtExportPreviewVersion->isChecked() ? QStringLiteral("preview") : QStringLiteral("publish"));
}

void TZvMainFrameEnd::btnBrowseExportPathClick() {
  TZvSite* site = CurrentSite();
  if (!site || !FBrowseFolder) return;
  const QString shown = btnBrowseExportPath->text();
  // The dialog opens in the folder shown if it exists on disk. The caption "Browse..." or a folder
  // since removed fails the isDir test, and the home folder is proposed.
  const QString folder =
      FBrowseFolder(ZvTr("Select a folder where to export your website"), QFileInfo(shown).isDir() ? shown : QDir::homePath());
  if (folder.isEmpty()) return;
  btnBrowseExportPath->setText(folder);
  // Unlike the choice of version, a new destination marks the site as modified.
  site->SettingsArea(kExport)->WriteString(QStringLiteral("folder"), btnBrowseExportPath->text());
  site->SetModified(true);
}

// Runs the checks from harmless to destructive, and each refusal returns before anything is
// written: folder chosen, folder exists, folder not protected, folder accepted by
// CheckExportFolder, then the user's confirmations and the address. The build starts last.
void TZvMainFrameEnd::btnDoExportClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  const QString folder = btnBrowseExportPath->text();
  if (folder.isEmpty() || folder == ZvTr("Browse...")) {
    Plain(ZvTr("Please use the \"Browse\" button to select a destination where to export your website files."));
    return;
  }
  if (!QFileInfo(folder).isDir()) {
    Plain(ZvTr("The directory \"%s\" does not exist, please verify this location or browse for another destination.")
              .replace(QLatin1String("%s"), folder));
    return;
  }
  // Only a folder that an export made is ever emptied.
  if (IsProtectedExportFolder(folder, *site)) {
    AppServices().MessageBox(ZvTr("The folder\r\n%s\r\nholds your own files (your home folder or the folder of this "
                                  "site) and cannot receive an export. Please choose an empty folder.")
                                 .replace(QLatin1String("%s"), folder),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // An empty answer means that the folder is accepted; otherwise the answer is the message to
  // show.
  const QString refused = CheckExportFolder(folder);
  if (!refused.isEmpty()) {
    AppServices().MessageBox(refused, TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  const QDir dir(folder);
  // Hidden and system entries are included, so a folder that holds nothing but a hidden file still
  // gets the deletion warning. The proposed button is No, as in the confirmation that follows for
  // empty folders too.
  if (!dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
      AppServices().MessageBox(ZvTr("The folder\r\n%s\r\nis not empty and the export will DELETE ALL FILES in there. Do "
                                    "you want to continue ?")
                                   .replace(QLatin1String("%s"), folder),
                               TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes)
    return;
  if (AppServices().MessageBox(ZvTr("You are about to generate all your website files into the following folder "
                                    ":\r\n%s\r\nDo you confirm this action ?")
                                   .replace(QLatin1String("%s"), folder),
                               TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes)
    return;
  // Answering No does not stop the export: it goes on with the unsaved changes.
  if (site->GetModified() &&
      AppServices().MessageBox(ZvTr("Before exporting your website, it is HIGHLY recommended to save your "
                                    "changes.<br><br>Do you want to save your changes now ?"),
                               TZvMsgKind::Confirmation, mbYes | mbNo, mbYes) == mbYes) {
    if (FMainForm)
      FMainForm->SaveSite(false);
    else site->Save();
  }
  // An empty address ends the export without a build, although the site may already have been
  // saved just above.
  const QString address = site->DlgChangeSiteURL();
  if (address.isEmpty()) return;
  // The address is written when it differs from the stored one, so confirming the same address
  // does not mark the site modified.
  if (address != site->ReadStrSetting(QStringLiteral("site.host"), QStringLiteral("remote_site"), QString())) {
    site->SettingsArea(QStringLiteral("site.host"))->WriteString(QStringLiteral("remote_site"), address);
    site->SetModified(true);
  }

  const QString mode = rbtExportPublishVersion->isChecked() ? QStringLiteral("publish") : QStringLiteral("preview");
  // Enables the main form again when the function is left, whether the build succeeds, fails or
  // throws. It is set up before the form is disabled, so no exit can leave the window locked.
  struct TEnable {
    TZvMainForm* form;
    ~TEnable() {
      if (form) form->setEnabled(true);
      AppServices().ProcessMessages();
    }
  } enable{FMainForm};
  if (FMainForm) FMainForm->setEnabled(false);
  if (RunSiteBuild(*site, mode, folder))
    Plain(ZvTr("Your website files have been successfully exported to your folder : \"%s\".")
              .replace(QLatin1String("%s"), folder));
}
