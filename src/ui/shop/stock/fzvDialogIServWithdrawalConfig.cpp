/*
 * Builds a settings page for the withdrawal function and moves its values between the controls and
 * the site. FillPage loads the controls from the site and WritePage stores them back, turning an
 * unusable period or an unchanged default text into a fallback value. Each edit reaches
 * ControlChanged, which refreshes the dependent controls and, when the page is docked, saves the
 * page. The arrow buttons take the same path, because StepDays only changes the text of the period
 * box. FUpdating mutes this path while the controls are being set by code.
 */
#include "fzvDialogIServWithdrawalConfig.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvControlHelpers.h"
#include "uzvModelControls.h"
#include "uzvShopControls.h"
#include "uzvAppServices.h"
#include "uzvSite.h"

namespace {

// StepDays keeps its result within these two bounds.
constexpr int kMinDays = 1;
constexpr int kMaxDays = 365;
// Used wherever the period box holds no usable number: StepDays counts from it and WritePage
// stores it.
constexpr int kDefaultDays = 14;

// Auto-repeat makes a held button send clicked again and again, so each repeat runs StepDays once
// and the period keeps moving until the button is released.
QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setArrowType(arrow);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAutoRepeat(true);
  return b;
}

QLabel* NewBadge(QWidget* parent, const char* name) {
  auto* label = new QLabel(QString::fromUtf8(ZvTrNoop("New !")), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

} // namespace

// All controls are created before the signals are connected and FinishCreate is called, since
// FillPage and the two update methods use the pointers without a null test. A new control belongs
// above the connects for the same reason.
TZvDialogIServWithdrawalConfig::TZvDialogIServWithdrawalConfig(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetWithdrawalConfigModified") {
  // Nothing is written before the first filling.
  FUpdating = true;
  setObjectName(QStringLiteral("TZvDialogIServWithdrawalConfig"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Withdrawal")));
  QVBoxLayout* body = Body();
  chkEnabled = ShopControls::Check(this, "chkEnabled", ZvTrNoop("Enable the withdrawal function (EU right of withdrawal) on this online shop"));
  lblNewWithdrawal1 = NewBadge(this, "lblNewWithdrawal1");
  auto* enabledRow = new QHBoxLayout;
  enabledRow->addWidget(chkEnabled);
  enabledRow->addSpacing(16);
  enabledRow->addWidget(lblNewWithdrawal1);
  enabledRow->addStretch(1);
  body->addLayout(enabledRow);

  QGroupBox* options = ShopControls::Group(this, "grpOptions", ZvTrNoop("Options"));
  auto* ol = new QVBoxLayout(options);
  auto* daysRow = new QHBoxLayout;
  lblDays = new QLabel(QString::fromUtf8(ZvTrNoop("Withdrawal period (days):")), options);
  lblDays->setObjectName(QStringLiteral("lblDays"));
  edtDays = ShopControls::Edit(options, "edtDays");
  edtDays->setMaximumWidth(80);
  lblDays->setBuddy(edtDays);
  btnDaysUp = Arrow(options, "btnDaysUp", Qt::UpArrow, ZvTrNoop("One day more"));
  btnDaysDown = Arrow(options, "btnDaysDown", Qt::DownArrow, ZvTrNoop("One day less"));
  daysRow->addWidget(lblDays);
  daysRow->addWidget(edtDays);
  daysRow->addWidget(btnDaysUp);
  daysRow->addWidget(btnDaysDown);
  daysRow->addStretch(1);
  ol->addLayout(daysRow);
  chkBlock = ShopControls::Check(options, "chkBlock", ZvTrNoop("Refuse withdrawal requests received after the period (not recommended)"));
  chkDigitalWaiver = ShopControls::Check(options, "chkDigitalWaiver",
                                         ZvTrNoop("Ask for an explicit waiver of the right of withdrawal when the order contains downloadable products"));
  lblWaiverText = new QLabel(QString::fromUtf8(ZvTrNoop("Text")), options);
  lblWaiverText->setObjectName(QStringLiteral("lblWaiverText"));
  mmoWaiverText = new QPlainTextEdit(options);
  mmoWaiverText->setObjectName(QStringLiteral("mmoWaiverText"));
  // Tab moves on to the next control instead of being typed into the waiver text.
  mmoWaiverText->setTabChangesFocus(true);
  mmoWaiverText->setMaximumHeight(90);
  lblWaiverText->setBuddy(mmoWaiverText);
  ol->addWidget(chkBlock);
  lblNewWithdrawal2 = NewBadge(options, "lblNewWithdrawal2");
  auto* waiverRow = new QHBoxLayout;
  waiverRow->addWidget(chkDigitalWaiver);
  waiverRow->addSpacing(16);
  waiverRow->addWidget(lblNewWithdrawal2);
  waiverRow->addStretch(1);
  ol->addLayout(waiverRow);
  ol->addWidget(lblWaiverText);
  ol->addWidget(mmoWaiverText);
  body->addWidget(options);

  QGroupBox* link = ShopControls::Group(this, "grpLink", ZvTrNoop("Withdrawal link"));
  auto* ll = new QVBoxLayout(link);
  HTMLabelInfo = new TDVHtmlLabel(link);
  HTMLabelInfo->setObjectName(QStringLiteral("HTMLabelInfo"));
  HTMLabelInfo->setWordWrap(true);
  HTMLabelInfo->SetMarkup(QString::fromUtf8(ZvTrNoop(
      "Place the predefined field <b>%ZV-WITHDRAWAL-LINK%</b> wherever you want in your pages (preferably in the footer, so it is visible on every page as required). It is added to your footer automatically by default.")));
  HTMLabelWarn = new TDVHtmlLabel(link);
  HTMLabelWarn->setObjectName(QStringLiteral("HTMLabelWarn"));
  HTMLabelWarn->setWordWrap(true);
  HTMLabelWarn->SetMarkup(QString::fromUtf8(ZvTrNoop(
      "<b>Warning: your site has no footer.</b> Add a footer from the Theme step so the withdrawal link stays visible on every page (required by regulation).")));
  HTMLabelWarn->setStyleSheet(QStringLiteral("color: #c00000;"));
  // Hidden from the start; from then on UpdateFooterWarning alone decides whether it shows.
  HTMLabelWarn->hide();
  ll->addWidget(HTMLabelInfo);
  ll->addWidget(HTMLabelWarn);
  body->addWidget(link);
  body->addStretch(1);

  // toggled and textChanged also fire when code sets a value, so filling the page runs
  // ControlChanged too. Only its FUpdating test keeps a half-filled page from being written back
  // over the site's settings.
  for (QCheckBox* box : {chkEnabled, chkBlock, chkDigitalWaiver}) connect(box, &QCheckBox::toggled, this, [this] { ControlChanged(); });
  connect(edtDays, &QLineEdit::textChanged, this, [this] { ControlChanged(); });
  connect(mmoWaiverText, &QPlainTextEdit::textChanged, this, [this] { ControlChanged(); });
  connect(btnDaysUp, &QToolButton::clicked, this, [this] { StepDays(1); });
  connect(btnDaysDown, &QToolButton::clicked, this, [this] { StepDays(-1); });
  FinishCreate();
  for (QCheckBox* box : {chkEnabled, chkBlock, chkDigitalWaiver}) AutoSizeCheckBox(box);
  ShowNewFeatureHint(lblNewWithdrawal1, 0, 0);
  ShowNewFeatureHint(lblNewWithdrawal2, 0, 0);
  // A box that is never toggled sends no signal, so the waiver text gets its first enabled state
  // here.
  UpdateWaiverEnabling();
}

// The two updates at the end are called directly, because ControlChanged returns early while
// FUpdating is set and would leave the warning and the waiver text in their former state.
void TZvDialogIServWithdrawalConfig::FillPage(TZvSite& site) {
  chkEnabled->setChecked(site.GetUseISWithdrawal());
  edtDays->setText(QString::number(site.GetISWithdrawalDays()));
  chkBlock->setChecked(site.GetISWithdrawalBlockOutOfWindow());
  chkDigitalWaiver->setChecked(site.GetISWithdrawalDigitalWaiver());
  // When this is the default text, WritePage recognises it and stores an empty string in its
  // place.
  mmoWaiverText->setPlainText(site.GetISWithdrawalWaiverLabel());
  UpdateFooterWarning();
  UpdateWaiverEnabling();
}

void TZvDialogIServWithdrawalConfig::WritePage(TZvSite& site) {
  site.SetUseISWithdrawal(chkEnabled->isChecked());
  bool ok = false;
  // Spaces around the number are ignored, so " 30 " gives 30. An empty box, "abc", "0" and "-5"
  // all store 14: the first two fail to convert, the others fail the test for a positive number.
  const int days = edtDays->text().trimmed().toInt(&ok);
  site.SetISWithdrawalDays(ok && days > 0 ? days : kDefaultDays);
  site.SetISWithdrawalBlockOutOfWindow(chkBlock->isChecked());
  site.SetISWithdrawalDigitalWaiver(chkDigitalWaiver->isChecked());
  // The default text of the edited language is not stored, so that a change of it applies.
  const QString text = mmoWaiverText->toPlainText();
  // The trimmed copy serves only the comparison. A text of the user's own is stored untrimmed,
  // with its spaces and line breaks.
  const QString typed = text.trimmed();
  if (typed.isEmpty() || typed == site._LC(QStringLiteral("Digital content withdrawal waiver")).trimmed())
    site.SetISWithdrawalWaiverText(QString());
  else
    site.SetISWithdrawalWaiverText(text);
}

// The visible state is refreshed before the save, and also when the page is not docked; in that
// case nothing is written here.
void TZvDialogIServWithdrawalConfig::ControlChanged() {
  if (FUpdating) return;
  UpdateFooterWarning();
  UpdateWaiverEnabling();
  // The page writes itself at every change; it leaves no trace line.
  if (FCreateAsFrame) SavePage();
}

// Setting the text fires textChanged, which leads to ControlChanged, so no save is needed here.
// From 14 one step up gives 15; from 365 it stays 365, and the unchanged text sends no signal. A
// box that cannot be read counts as 14, so the down arrow gives 13.
void TZvDialogIServWithdrawalConfig::StepDays(int step) {
  bool ok = false;
  int days = edtDays->text().trimmed().toInt(&ok);
  if (!ok) days = kDefaultDays;
  edtDays->setText(QString::number(qBound(kMinDays, days + step, kMaxDays)));
}

// Without a current site or its XML data noFooter stays false, so the warning is not shown on
// missing information.
void TZvDialogIServWithdrawalConfig::UpdateFooterWarning() {
  bool noFooter = false;
  if (TZvSite* site = AppServices().CurrentSite()) {
    const TXMLTag* doc = site->XMLData();
    // Both counts must be zero or less: one section in either footer is enough to hold the link.
    // With 0 small and 3 fat sections there is no warning.
    noFooter = doc && doc->ReadInteger(QStringLiteral("site.themedata.footer_small.sections.count"), 2) <= 0 &&
               doc->ReadInteger(QStringLiteral("site.themedata.footer_fat.sections.count"), 3) <= 0;
  }
  // The warning also disappears when the withdrawal function is switched off, since there is then
  // no link to show.
  HTMLabelWarn->setVisible(chkEnabled->isChecked() && noFooter);
}

// Disabling only blocks editing. The text stays in the box and WritePage still stores it, so it is
// there again when the waiver is switched back on.
void TZvDialogIServWithdrawalConfig::UpdateWaiverEnabling() {
  lblWaiverText->setEnabled(chkDigitalWaiver->isChecked());
  mmoWaiverText->setEnabled(chkDigitalWaiver->isChecked());
}
