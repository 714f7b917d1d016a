/*
 * Asks how a form stands on personal data consent and hands the answer back as a TZvConsentChoice,
 * storing nothing itself. The caller sets the status text and the preselection, runs the dialog
 * and reads Choice after OK. The three radio buttons hold the whole state, and SelectAction keeps
 * their look in step with it. The label and the icons lead to one help handler, which uses the
 * caller's FOpenUrl if it is set.
 */
#include "fzvDialogFormGDPR.h"
#include "uzvNamedWidget.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvClickFilter.h"
#include "uzvControlHelpers.h"
#include "uzvServiceLinks.h"

namespace {

// The consent help page of the link table.
constexpr int kGDPRHelpLink = 75;

// Makes a flat icon button with the tooltip "Help", since a click on any of these icons opens the
// help page.
QToolButton* Icon(QWidget* parent, const char* name, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setAutoRaise(true);
  b->setToolTip(QString::fromUtf8(ZvTrNoop("Help")));
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 24));
  return b;
}

} // namespace

TZvDialogFormGDPR::TZvDialogFormGDPR(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogFormGDPR"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Users personal data consent")));
  auto* root = new QVBoxLayout(this);

  auto* head = new QHBoxLayout;
  DVLabel35 = Named(new TDVLabel(this), "DVLabel35");
  DVLabel35->SetHyperLink(true);
  btnImgHelp = Icon(this, "btnImgHelp", "information-outline");
  head->addWidget(DVLabel35);
  head->addStretch(1);
  head->addWidget(btnImgHelp);
  root->addLayout(head);

  lblStatus = Named(new QLabel(this), "lblStatus");
  lblStatus->setWordWrap(true);
  // The status is shown literally, so characters that look like markup are not interpreted.
  lblStatus->setTextFormat(Qt::PlainText);
  root->addWidget(lblStatus);

  auto* choices = new QGridLayout;
  VirtualImage1 = Icon(this, "VirtualImage1", "check-bold");
  VirtualImage2 = Icon(this, "VirtualImage2", "cancel");
  VirtualImage3 = Icon(this, "VirtualImage3", "file-document-plus-outline");
  rbtOK = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("This form complies to the GDPR")), this), "rbtOK");
  rbtKO = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("This form is not yet GDPR compliant")), this), "rbtKO");
  rbtUPD = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Let Zarvo add a confirmation field to comply to the GDPR")),
                                  this),
                 "rbtUPD");
  int row = 0;
  // Naming the type in the first pair lets the other two be written as plain braces.
  for (auto [icon, button] : {std::pair{VirtualImage1, rbtOK}, {VirtualImage2, rbtKO}, {VirtualImage3, rbtUPD}}) {
    // The icons only open the help: the keyboard goes from choice to choice.
    icon->setFocusPolicy(Qt::NoFocus);
    // The row advances with the second call, so icon and choice share a line.
    choices->addWidget(icon, row, 0);
    choices->addWidget(button, row++, 1);
  }
  choices->setColumnStretch(1, 1);
  root->addLayout(choices);
  root->addStretch(1);
  AddOkCancelButtons(this, root, btnOK, btnCancel);

  // A change of choice toggles two buttons, one off and one on, and each signal renews the fonts
  // of all three.
  for (QRadioButton* b : {rbtOK, rbtKO, rbtUPD})
    connect(b, &QRadioButton::toggled, this, [this] { SelectAction(); });
  TZvClickFilter::Install(DVLabel35, [this] { imgGDPRHelpClick(); });
  for (QToolButton* b : {btnImgHelp, VirtualImage1, VirtualImage2, VirtualImage3})
    connect(b, &QToolButton::clicked, this, [this] { imgGDPRHelpClick(); });
  // Each call puts the second widget right after the first, so the chain has to be built from
  // front to back.
  setTabOrder(rbtOK, rbtKO);
  setTabOrder(rbtKO, rbtUPD);
  setTabOrder(rbtUPD, btnOK);
  setTabOrder(btnOK, btnCancel);
  FormCreated();

  // The acronym follows the capitals of the translated name.
  DVLabel35->setText(AddAcronym(ZvTr("General Data Protection Regulation")));
  setMinimumWidth(fontMetrics().averageCharWidth() * 70);
  // No button has been toggled yet, so the fonts are set once by hand.
  SelectAction();
}

// Shows a prepared view: its text, and its preselection, which may be none.
void TZvDialogFormGDPR::Load(const TZvConsentView& view) {
  lblStatus->setText(view.StatusText);
  SetChoice(view.Preselected);
}

// The buttons exclude each other, so the order of the tests does not matter. None is returned
// while the user has not chosen.
TZvConsentChoice TZvDialogFormGDPR::Choice() const {
  if (rbtOK->isChecked()) return TZvConsentChoice::Complies;
  if (rbtKO->isChecked()) return TZvConsentChoice::NotCompliant;
  if (rbtUPD->isChecked()) return TZvConsentChoice::AddField;
  return TZvConsentChoice::None;
}

// Checks the button of the given choice. For None, or a value without a button, it clears all
// three.
void TZvDialogFormGDPR::SetChoice(TZvConsentChoice choice) {
  QRadioButton* target = choice == TZvConsentChoice::Complies       ? rbtOK
                         : choice == TZvConsentChoice::NotCompliant ? rbtKO
                         : choice == TZvConsentChoice::AddField     ? rbtUPD
                                                                    : nullptr;
  if (target) {
    target->setChecked(true);
    return;
  }
  // Radio buttons of one group cannot all be unchecked without lifting the exclusivity.
  for (QRadioButton* b : {rbtOK, rbtKO, rbtUPD}) b->setAutoExclusive(false);
  for (QRadioButton* b : {rbtOK, rbtKO, rbtUPD}) b->setChecked(false);
  for (QRadioButton* b : {rbtOK, rbtKO, rbtUPD}) b->setAutoExclusive(true);
  // If no button was checked before, no toggled signal has come, so the fonts are brought up to
  // date here.
  SelectAction();
}

// Sets the chosen button in bold and the others in normal weight. It works from the present state,
// so calling it repeatedly does no harm.
void TZvDialogFormGDPR::SelectAction() {
  for (QRadioButton* b : {rbtOK, rbtKO, rbtUPD}) {
    QFont f = b->font();
    f.setBold(b->isChecked());
    b->setFont(f);
  }
}

void TZvDialogFormGDPR::imgGDPRHelpClick() {
  const QString url = GetOnlineURL(kGDPRHelpLink);
  // FOpenUrl is optional; without it the address goes to the system's browser.
  if (FOpenUrl) FOpenUrl(url);
  else ShellOpenWebAddress(url);
}
