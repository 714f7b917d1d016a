/*
 * Edits how a site's forms use the form-to-mail service. The constructor builds three groups of
 * controls, fills them from the site's flags and switches off the topic choice and OK when the
 * service itself is off. btnOKClick turns the buttons back into the same flags and closes the
 * window. The attachment choice is one of three buttons on screen but several flags in the site,
 * so the reading in the constructor and the writing in btnOKClick must agree.
 */
#include "fzvDialogIServFormConfig.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvBackOfficeAddress.h"
#include "uzvServiceDialogs.h"
#include "uzvSite.h"
#include "uzvControlHelpers.h"

namespace {
// Handed to the administrator login dialog, which other services open with a number of their own.
constexpr int kFormsHelpLink = 27;
} // namespace

// The controls are created first and filled after FormCreated. The site is kept by reference, so
// it must outlive the window.
TZvDialogIServFormConfig::TZvDialogIServFormConfig(QWidget* owner, TZvSite& site)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site) {
  setObjectName(QStringLiteral("ZvDialogIServFormConfig"));
  setWindowTitle(ZvTrNoop("Form i-Service Configuration"));
  auto* root = new QVBoxLayout(this);

  auto* topics = new QGroupBox(ZvTrNoop("Topics forms"), this);
  auto* topicsBox = new QVBoxLayout(topics);
  rbtAllTopicForms = new QRadioButton(ZvTrNoop("Use this i-service for all my website forms (recommended)"), topics);
  rbtAllTopicForms->setObjectName(QStringLiteral("rbtAllTopicForms"));
  rbtCustomTopicForms =
      new QRadioButton(ZvTrNoop("Let me decide for each form of my website which post action to choose"), topics);
  rbtCustomTopicForms->setObjectName(QStringLiteral("rbtCustomTopicForms"));
  chkUseEmailReceipt =
      new QCheckBox(ZvTrNoop("Send all emails with return receipts (may prevent spam on some servers)"), topics);
  chkUseEmailReceipt->setObjectName(QStringLiteral("chkUseEmailReceipt"));
  topicsBox->addWidget(rbtAllTopicForms);
  topicsBox->addWidget(rbtCustomTopicForms);
  topicsBox->addWidget(chkUseEmailReceipt);
  root->addWidget(topics);

  auto* files = new QGroupBox(ZvTrNoop("Form attached files"), this);
  auto* filesBox = new QVBoxLayout(files);
  rbtAttachedFileDisabled = new QRadioButton(ZvTrNoop("Disable form attached files on your website"), files);
  rbtAttachedFileDisabled->setObjectName(QStringLiteral("rbtAttachedFileDisabled"));
  rbtAttachedFileByEmail =
      new QRadioButton(ZvTrNoop("Send form attached files by email (not saved on your host space)"), files);
  rbtAttachedFileByEmail->setObjectName(QStringLiteral("rbtAttachedFileByEmail"));
  rbtAttachedFileUploaded =
      new QRadioButton(ZvTrNoop("Save attached files on my host space (not send by email)"), files);
  rbtAttachedFileUploaded->setObjectName(QStringLiteral("rbtAttachedFileUploaded"));
  HTMLabel3 = new TDVHtmlLabel(files);
  HTMLabel3->setObjectName(QStringLiteral("HTMLabel3"));
  // The minimum width keeps the long sentence about the attached files from being wrapped into a
  // narrow column.
  HTMLabel3->setMinimumWidth(480);
  filesBox->addWidget(rbtAttachedFileDisabled);
  filesBox->addWidget(rbtAttachedFileByEmail);
  filesBox->addWidget(rbtAttachedFileUploaded);
  filesBox->addWidget(HTMLabel3);
  root->addWidget(files);
  // The two choices are groups of their own.
  auto* topicGroup = new QButtonGroup(this);
  topicGroup->addButton(rbtAllTopicForms);
  topicGroup->addButton(rbtCustomTopicForms);
  auto* fileGroup = new QButtonGroup(this);
  fileGroup->addButton(rbtAttachedFileDisabled);
  fileGroup->addButton(rbtAttachedFileByEmail);
  fileGroup->addButton(rbtAttachedFileUploaded);

  auto* admin = new QGroupBox(ZvTrNoop("Administration"), this);
  auto* adminBox = new QVBoxLayout(admin);
  HTMLabel2 = new TDVHtmlLabel(admin);
  HTMLabel2->setObjectName(QStringLiteral("HTMLabel2"));
  adminBox->addWidget(HTMLabel2);
  root->addWidget(admin);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // The window takes the size its layout asks for and cannot be resized by hand; it grows by
  // itself when the link texts are set further down.
  root->setSizeConstraint(QLayout::SetFixedSize);
  FormCreated();

  // Topic forms follow the service, which is switched on the services page.
  const bool enabled = FSite.GetUseISForm2mail();
  rbtAllTopicForms->setEnabled(enabled);
  rbtCustomTopicForms->setEnabled(enabled);
  // With the service off, OK is off too, so nothing shown here can be stored. The first topic
  // button is then checked whatever the site holds, which is only a display and does not change
  // the stored choice.
  btnOK->setEnabled(enabled);
  (!enabled || FSite.GetUseISForm2mailForTopics() ? rbtAllTopicForms : rbtCustomTopicForms)->setChecked(true);
  chkUseEmailReceipt->setChecked(FSite.GetUseISFormReceipt());
  HTMLabel3->SetMarkup(BackOfficeLinkMarkup(FSite,
                                            ZvTr("You can view, download or delete the form attached files saved directly "
                                                 "from the <a>attached files login page of your host space</a>."),
                                            QLatin1String(zvBackOfficeView::Form2mail)));
  // The first flag decides whether attachments are used at all, the second how. With files on and
  // by-email off the upload button is chosen; with files off the by-email flag is not consulted
  // and the first button is chosen.
  QRadioButton* files_ = !FSite.GetUseISFormFiles()       ? rbtAttachedFileDisabled
                         : FSite.GetUseISFormFilesByEmail() ? rbtAttachedFileByEmail
                                                            : rbtAttachedFileUploaded;
  files_->setChecked(true);
  HTMLabel2->SetMarkup(QStringLiteral("<a:zv-admin-login>") + ZvTr("View or modify the i-Service login & password") +
                       QStringLiteral("</a>"));
  SetLinkAction(HTMLabel2, [this] { HTMLabel2AnchorClick(); });
}

// Reached only through OK, which is enabled only while the service is on. Each flag is written
// from the buttons as they stand, whether or not the user changed them.
void TZvDialogIServFormConfig::btnOKClick() {
  FSite.SetUseISForm2mailForTopics(rbtAllTopicForms->isChecked());
  FSite.SetUseISFormReceipt(chkUseEmailReceipt->isChecked());
  const bool byEmail = rbtAttachedFileByEmail->isChecked();
  const bool uploaded = rbtAttachedFileUploaded->isChecked();
  // The three flags are written together so that they cannot contradict each other: by email gives
  // true, true, false; saved on the host gives true, false, true; disabled gives false for all
  // three.
  FSite.SetUseISFormFiles(byEmail || uploaded);
  FSite.SetUseISFormFilesByEmail(byEmail);
  FSite.SetUseISFormFilesUploaded(uploaded);
  accept();
}

void TZvDialogIServFormConfig::HTMLabel2AnchorClick() { ShowAdminLoginDialog(this, FSite, kFormsHelpLink); }
