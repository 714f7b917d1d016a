/*
 * Asks with two radio buttons whether a paragraph shows in PDF files. The buttons are the only
 * state: Load checks one of them and Visible reads it back, so the caller has to store the result
 * itself. The help button goes through OpenHelpLinkKey, which the paragraph folding dialog uses
 * too.
 */
#include "fzvDialogParagPDFOptions.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogToggleParagConfig.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"
#include "fzvDataModule.h"
#include "uzvTopicsFrameWidgets.h"

TzvDialogParagPDFOptions::TzvDialogParagPDFOptions(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("zvDialogParagPDFOptions"));
  setWindowFlag(Qt::Tool, true);
  auto* root = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->setSpacing(4);
  Label1 = Named(new QLabel(ZvTrNoop("Display this paragraph in a PDF file"), this), "Label1");
  btnPdfHelp = Named(new QToolButton(this), "btnPdfHelp");
  btnPdfHelp->setAutoRaise(true);
  btnPdfHelp->setToolTip(ZvTrNoop("Help"));
  // Without the data module the button has no icon, but it still works.
  if (DataModule1) btnPdfHelp->setIcon(DataModule1->Icon(QStringLiteral("information-outline"), 16));
  connect(btnPdfHelp, &QToolButton::clicked, this, [this] { btnPdfHelpClick(); });
  head->addWidget(Label1);
  head->addWidget(btnPdfHelp);
  head->addStretch();
  root->addLayout(head);
  // No button group is needed: radio buttons with the same parent exclude each other.
  rbtVisible = Named(new QRadioButton(ZvTrNoop("Yes"), this), "rbtVisible");
  rbtNotVisible = Named(new QRadioButton(ZvTrNoop("No"), this), "rbtNotVisible");
  root->addWidget(rbtVisible);
  root->addWidget(rbtNotVisible);
  // The answer is yes unless Load says otherwise.
  rbtVisible->setChecked(true);
  root->addStretch();
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  FormCreated();
  adjustSize();
}

void TzvDialogParagPDFOptions::Load(bool visible) { (visible ? rbtVisible : rbtNotVisible)->setChecked(true); }

bool TzvDialogParagPDFOptions::Visible() const { return rbtVisible->isChecked(); }

// FOpenUrl is empty until SetUrlOpener is called; OpenHelpLinkKey then uses the desktop.
void TzvDialogParagPDFOptions::btnPdfHelpClick() { OpenHelpLinkKey(QStringLiteral("SavePdfHelp"), FOpenUrl); }
