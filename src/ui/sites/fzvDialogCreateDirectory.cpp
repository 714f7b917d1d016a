/*
 * Asks for a website name and a parent folder, and closes with OK only when the two make a usable
 * new path. FRootPath and FDirname carry the answer: the name is turned into a folder name on each
 * edit, browsing replaces the parent, and the disabled path box previews both together. On OK the
 * checks run again in order, and both parts end in "/" when the dialog is accepted. No folder is
 * created here.
 */
#include "fzvDialogCreateDirectory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVNames.h"

namespace {

// An empty text stays empty rather than becoming "/", the file system root; btnOKClick relies on
// this to detect a missing location after the call.
QString WithSlash(const QString& s) { return s.isEmpty() || s.endsWith(u'/') ? s : s + u'/'; }

void Refuse(const QString& text) {
  QApplication::beep();
  zvMessageDlg(text, mtWarning, mbOK);
}

}  // namespace

TZvDialogCreateDirectory::TZvDialogCreateDirectory(QWidget* owner, const QString& ADefaultDirname,
                                                   const QString& ADlgTitle, const QString& rootPath)
    : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogCreateDirectory"));
  setWindowTitle(ZvTrNoop("New Website"));
  // Customising the hints and asking only for a title leaves out the title bar's close button, so
  // the dialog is left through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  lblName = new QLabel(ZvTrNoop("Website name"), this);
  lblName->setObjectName(QStringLiteral("lblName"));
  edtDirname = new QLineEdit(this);
  edtDirname->setObjectName(QStringLiteral("edtDirname"));
  edtDirname->setMaxLength(64);
  lblEMail = new QLabel(ZvTrNoop("Website folder"), this);
  lblEMail->setObjectName(QStringLiteral("lblEMail"));
  edtRootPath = new QLineEdit(this);
  edtRootPath->setObjectName(QStringLiteral("edtRootPath"));
  // Display only: the location changes through Browse, and the text is rebuilt from FRootPath and
  // FDirname.
  edtRootPath->setReadOnly(true);
  edtRootPath->setEnabled(false);
  btnBrowseFolder = new QPushButton(ZvTrNoop("Browse..."), this);
  btnBrowseFolder->setObjectName(QStringLiteral("btnBrowseFolder"));
  btnBrowseFolder->setAutoDefault(false);
  grid->addWidget(lblName, 0, 0);
  grid->addWidget(edtDirname, 1, 0, 1, 2);
  grid->addWidget(lblEMail, 2, 0);
  grid->addWidget(edtRootPath, 3, 0);
  grid->addWidget(btnBrowseFolder, 3, 1);
  root->addLayout(grid);
  root->addStretch();
  btnOK = new QPushButton(ZvTrNoop("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);
  // 680 by 320 pixels at 144 pixels per inch.
  setMinimumSize(453, 213);

  // Returns an empty text when the user cancels, which btnBrowseFolderClick takes as "keep the
  // present folder".
  FBrowseFolder = [this] {
    return QFileDialog::getExistingDirectory(this, ZvTr("Select a folder"), QString(),
                                             QFileDialog::ShowDirsOnly);
  };
  connect(edtDirname, &QLineEdit::textChanged, this, [this] { edtDirnameChange(); });
  connect(btnBrowseFolder, &QPushButton::clicked, this, [this] { btnBrowseFolderClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormCreated();

  FDirname = ADefaultDirname;
  // Kept with forward slashes throughout; native separators are used only for display.
  FRootPath = QDir::fromNativeSeparators(rootPath);
  if (!ADlgTitle.isEmpty()) setWindowTitle(ADlgTitle);
  {
    // Blocked so that the preview is not computed from the signal as well as from the call below.
    // That call is needed anyway, because setting an empty default changes no text and would send
    // no signal.
    const QSignalBlocker block(edtDirname);
    edtDirname->setText(ADefaultDirname);
  }
  edtDirnameChange();
}

// Used for both the preview and the final check, so the folder shown is the folder accepted.
QString TZvDialogCreateDirectory::FolderNameOf(const QString& name) {
  return MakeWebFileName(name, QString(), false, false, true);
}

// Looks exactly one level down, at files inside the direct subfolders, hidden ones included; files
// in the folder itself do not count. The comparison is on the end of the file name, so a name with
// something before "site5.xml" matches too.
bool TZvDialogCreateDirectory::FolderHoldsEarlySites(const QString& folder) {
  static const QStringList early = {QStringLiteral("site.xml"), QStringLiteral("site4.xml"), QStringLiteral("site5.xml"),
                                    QStringLiteral("site6.xml"), QStringLiteral("site7.xml")};
  const QDir dir(folder);
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    for (const QString& file : QDir(dir.filePath(sub)).entryList(QDir::Files | QDir::Hidden)) {
      for (const QString& name : early)
        if (file.endsWith(name)) return true;
    }
  }
  return false;
}

// Without a location there is nothing to preview, and FDirname stays as it was. With "C:/Sites"
// and a name that gives "shop", the box shows C:/Sites/shop/ in native form.
void TZvDialogCreateDirectory::edtDirnameChange() {
  if (FRootPath.isEmpty()) {
    edtRootPath->clear();
    return;
  }
  FDirname = FolderNameOf(edtDirname->text());
  edtRootPath->setText(QDir::toNativeSeparators(WithSlash(FRootPath) + WithSlash(FDirname)));
}

void TZvDialogCreateDirectory::btnBrowseFolderClick() {
  // Repeats until the user picks an acceptable folder or cancels; FRootPath changes only in the
  // first case.
  for (;;) {
    const QString chosen = FBrowseFolder ? QDir::fromNativeSeparators(FBrowseFolder()) : QString();
    if (chosen.isEmpty()) return;
    if (FolderHoldsEarlySites(chosen)) {
      QApplication::beep();
      zvMessageDlg(QString(ZvTr("The folder %s contains websites created with a previous version of Zarvo. Please "
                                "select another folder."))
                       .replace(QLatin1String("%s"), QDir::toNativeSeparators(chosen)),
                   mtWarning, mbOK);
      continue;
    }
    FRootPath = chosen;
    edtDirnameChange();
    return;
  }
}

void TZvDialogCreateDirectory::btnOKClick() {
  setResult(QDialog::Rejected);
  // Worked out afresh from the box at each attempt, because a refused attempt may have left
  // FDirname with its slash.
  FDirname = FolderNameOf(edtDirname->text());
  if (FDirname.isEmpty()) {
    Refuse(ZvTr("Please enter a name for your web site"));
    edtDirname->setFocus();
    return;
  }
  // Lowered first, so "DefaultV2" is refused as well.
  if (FDirname.toLower().startsWith(QLatin1String("defaultv"))) {
    Refuse(ZvTr("Names starting with \"defaultv\" are reserved, please choose a different name"));
    edtDirname->setFocus();
    return;
  }
  FDirname = WithSlash(FDirname);
  FRootPath = WithSlash(FRootPath);
  if (FRootPath.isEmpty()) {
    Refuse(ZvTr("Please select a location where to save your web site data"));
    // Opens the folder choice straight away, then returns: the user presses OK again, and all
    // checks run on the new location.
    btnBrowseFolderClick();
    return;
  }
  if (!QFileInfo(FRootPath).isDir()) {
    Refuse(QString(ZvTr("Directory \"%s\" is not accessible. Please check your drive and reselected a directory."))
               .replace(QLatin1String("%s"), QDir::toNativeSeparators(FRootPath)));
    btnBrowseFolderClick();
    return;
  }
  // The slash added to FRootPath above is what separates the two parts here. A name already in use
  // is refused, so a new site never lands in an existing folder.
  if (QFileInfo::exists(FRootPath + FDirname)) {
    Refuse(ZvTr("A directory already exists with this name. Please enter another website name."));
    edtDirname->setFocus();
    return;
  }
  accept();
}
