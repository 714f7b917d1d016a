/*
 * Asks where and how to export the contacts, and leaves the answers in FExportPath and
 * FExportOnlyEmails; writing contacts.txt is the caller's part. The constructor starts from the
 * folder remembered in the site's settings, the browse handler replaces it, and the OK handler
 * checks it, asks before a replacement and remembers it. The two answers count only once the
 * dialog has been accepted.
 */
#include "fzvDialogExportContacts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"

TZvDialogExportContacts::TZvDialogExportContacts(QWidget* owner, TZvSite* site) : TZvCustomForm(owner), FSite(site) {
  setObjectName(QStringLiteral("ZvDialogExportContacts"));
  setWindowTitle(ZvTrNoop("Export Contacts"));
  auto* root = new QVBoxLayout(this);
  auto* lblPath = Named(new QLabel(ZvTrNoop("Destination of \"contacts.txt\" file"), this), "lblExportPath");
  root->addWidget(lblPath);
  auto* pathRow = new QHBoxLayout();
  edtExportPath = Named(new QLineEdit(this), "edtExportPath");
  edtExportPath->setReadOnly(true);
  edtExportPath->setMinimumWidth(360);
  lblPath->setBuddy(edtExportPath);
  btnBrowseExportPath = Named(new QPushButton(ZvTrNoop("Browse..."), this), "btnBrowseExportPath");
  pathRow->addWidget(edtExportPath, 1);
  pathRow->addWidget(btnBrowseExportPath);
  root->addLayout(pathRow);
  auto* options = Named(new QGroupBox(ZvTrNoop("Export options"), this), "gbxExportOptions");
  auto* col = new QVBoxLayout(options);
  rbtEmailsOnly = Named(new QRadioButton(ZvTrNoop("Export only emails"), options), "rbtEmailsOnly");
  rbtEmailsWithNames =
      Named(new QRadioButton(ZvTrNoop("Export emails with names: \"John Smith\" <john.smith@example.com>"), options),
            "rbtEmailsWithNames");
  col->addWidget(rbtEmailsOnly);
  col->addWidget(rbtEmailsWithNames);
  root->addWidget(options);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  // A replaceable hook, looked up at each click, so a caller can put its own folder picker here
  // between construction and exec().
  FBrowseFolder = [this](const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(this, caption, start);
  };
  connect(btnBrowseExportPath, &QPushButton::clicked, this, [this] { btnBrowseExportPathClick(); });
  rbtEmailsWithNames->setChecked(true);
  if (FSite) FExportPath = FSite->ReadStrSetting(QStringLiteral("site.general.export"), QStringLiteral("folder"), QString());
  // A remembered folder that is gone leaves the edit empty. The old path stays in FExportPath for
  // now, but OK takes the path from the edit again, so it can't be accepted unseen.
  if (!FExportPath.isEmpty() && QFileInfo(FExportPath).isDir()) edtExportPath->setText(FExportPath);
  btnBrowseExportPath->setFocus();
}

void TZvDialogExportContacts::btnBrowseExportPathClick() {
  const QString folder = FBrowseFolder ? FBrowseFolder(ZvTr("Select a folder where to export your contacts"), edtExportPath->text())
                                       : QString();
  // A cancelled picker returns an empty string, which keeps the folder already chosen.
  if (!folder.isEmpty()) edtExportPath->setText(QDir::toNativeSeparators(folder));
}

void TZvDialogExportContacts::btnOKClick() {
  // Both answers are taken before the checks, so they change even when the dialog then stays open.
  FExportOnlyEmails = rbtEmailsOnly->isChecked();
  FExportPath = edtExportPath->text();
  if (FExportPath.trimmed().isEmpty()) {
    AppServices().MessageBox(ZvTr("Select a folder where to export your contacts"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // With the folder /home/a the file looked for is /home/a/contacts.txt. No is the default button,
  // and an answer other than Yes goes back to the open dialog with nothing stored.
  if (QFileInfo::exists(QDir(FExportPath).filePath(QStringLiteral("contacts.txt"))) &&
      AppServices().MessageBox(ZvTr("A \"contacts.txt\" already exists. Do you confirm you want to replace it?"),
                               TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes)
    return;
  // Reached only with a confirmed folder; without a site the export still works, but the folder is
  // not remembered.
  if (FSite) FSite->StoreStrSetting(QStringLiteral("site.general.export"), QStringLiteral("folder"), FExportPath, TZvSetterKind::Marks);
  accept();
}
