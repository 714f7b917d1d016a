/*
 * Edits a site's subscription pop-up: its texts, picture and width, how often and on what event it
 * appears, and its end date. Fill copies the site's values into the controls, and the change
 * handlers write single values back at once. The handlers of the options write nothing while
 * FUpdating is set, so a fill is not taken for editing; the main switch is the exception and is
 * stored even then. That switch also decides whether the other controls are enabled, together with
 * their own radio button or box. The picture is stored as a media library id, from which
 * RefreshSubscribeImage rebuilds the preview and the buttons.
 */
#include "fzvSettingsSubscribePage.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogOpenMediaPics.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvServiceDialogs.h"
#include "uzvSite.h"

namespace {

// Side of the square preview in pixels. It sizes the label, is passed to the media library when
// the file is looked up, and bounds the scaled picture.
constexpr int kPreviewSize = 160;

// The width lists: from first to last pixels in steps of 20, each with "px".
QStringList PixelWidths(int first, int last) {
  QStringList widths;
  // The last width is included only when the steps of 20 land on it. PixelWidths(500, 780) gives
  // 15 entries from "500px" to "780px", and PixelWidths(200, 780) gives 30.
  for (int w = first; w <= last; w += 20) widths << QString::number(w) + QStringLiteral("px");
  return widths;
}

QComboBox* WidthBox(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  // The user may type a width that is not in the list; NoInsert keeps Enter from adding it as a
  // new entry. The box does not check what is typed.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMaxVisibleItems(20);
  box->addItems(items);
  return box;
}

QSpinBox* NumberEdit(QWidget* parent, const char* name, int max) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(QString::fromLatin1(name));
  // The spin box pulls values into this range, so a stored text that toInt reads as 0 shows as 1.
  edit->setRange(1, max);
  return edit;
}

// The file dialog's filter from the Windows form "Caption|*.a;*.b".
QString QtFilter(const QString& windowsFilter) {
  // Turns "Image files (*.jpg;*.png)|*.jpg;*.png" into "Image files (*.jpg *.png)", since Qt
  // expects the masks in brackets with spaces between them. Only the first caption and mask pair
  // is read; a text without a mask part is returned unchanged.
  const QString caption = windowsFilter.section(u'|', 0, 0);
  const QString masks = windowsFilter.section(u'|', 1, 1);
  if (masks.isEmpty()) return caption;
  QString shown = caption;
  // The caption's own bracketed list is cut off first. Otherwise the masks would appear twice, and
  // the first brackets would still hold semicolons.
  const qsizetype open = shown.indexOf(u'(');
  if (open >= 0) shown = shown.left(open).trimmed();
  return shown + QStringLiteral(" (") + QString(masks).replace(u';', u' ') + u')';
}

} // namespace

TZvSettingsSubscribePage::TZvSettingsSubscribePage(QWidget* parent, const bool& updating,
                                                   const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabSubscribe"));
  // btnAddSubscribeImgClick reaches the file dialog only through this member. Whatever is assigned
  // must return a path, or an empty string when the user cancels.
  FOpenPictureFile = [this] {
    return QFileDialog::getOpenFileName(
        this, ZvTr("Browse for a file"), QString(),
        QtFilter(ZvTr("Image files (*.jpg;*.jpeg;*.webp;*.gif;*.png;*.ico)|*.jpg;*.jpeg;*.webp;*.gif;*.png;*.ico")));
  };
  auto* page = new QVBoxLayout(this);
  htmIntroSubscribe = new TDVHtmlLabel(this);
  htmIntroSubscribe->setObjectName(QStringLiteral("htmIntroSubscribe"));
  htmIntroSubscribe->SetMarkup(
      ZvTr("The mailing list service allows your visitors to add (or remove) their email address to the contact list "
           "managed in the <b>Publish step</b> under the <b>Notify your contacts</b> menu. To add a mailing list into "
           "a topic, add a <b>paragraph</b> of object <b>Mailing List</b>."));
  page->addWidget(htmIntroSubscribe);
  chkSubscribePopup = new QCheckBox(ZvTrNoop("Add a subscription popup window to your site"), this);
  chkSubscribePopup->setObjectName(QStringLiteral("chkSubscribePopup"));
  page->addWidget(chkSubscribePopup);

  auto* columns = new QHBoxLayout;
  // --- display ---
  gbxSubscribeOptions = new QGroupBox(ZvTrNoop("Display"), this);
  gbxSubscribeOptions->setObjectName(QStringLiteral("gbxSubscribeOptions"));
  auto* display = new QVBoxLayout(gbxSubscribeOptions);
  auto* widthRow = new QHBoxLayout;
  cbxSubscribeMaxWidth = WidthBox(gbxSubscribeOptions, "cbxSubscribeMaxWidth", PixelWidths(500, 780));
  widthRow->addWidget(BuddyLabel(ZvTrNoop("Max width"), cbxSubscribeMaxWidth, gbxSubscribeOptions));
  widthRow->addWidget(cbxSubscribeMaxWidth);
  // The caption is made below from two translated words.
  chkSubscribeDarkmode = new QCheckBox(gbxSubscribeOptions);
  chkSubscribeDarkmode->setObjectName(QStringLiteral("chkSubscribeDarkmode"));
  widthRow->addSpacing(12);
  widthRow->addWidget(chkSubscribeDarkmode);
  widthRow->addStretch(1);
  display->addLayout(widthRow);

  display->addWidget(new QLabel(ZvTrNoop("Frequency"), gbxSubscribeOptions));
  rbtSubscribeFreqVisit = new QRadioButton(ZvTrNoop("Every time a visitor returns to your site"), gbxSubscribeOptions);
  rbtSubscribeFreqVisit->setObjectName(QStringLiteral("rbtSubscribeFreqVisit"));
  display->addWidget(rbtSubscribeFreqVisit);
  auto* daysRow = new QHBoxLayout;
  rbtSubscribeFreqDays = new QRadioButton(ZvTrNoop("Only once every"), gbxSubscribeOptions);
  rbtSubscribeFreqDays->setObjectName(QStringLiteral("rbtSubscribeFreqDays"));
  edtSubscribeFreqDays = NumberEdit(gbxSubscribeOptions, "edtSubscribeFreqDays", 365);
  daysRow->addWidget(rbtSubscribeFreqDays);
  daysRow->addWidget(edtSubscribeFreqDays);
  daysRow->addWidget(new QLabel(ZvTrNoop("days"), gbxSubscribeOptions));
  daysRow->addStretch(1);
  display->addLayout(daysRow);
  // All four radio buttons of this box share one parent, and Qt would treat them as a single
  // exclusive set. The two groups split them into pairs, so that choosing a trigger does not clear
  // the chosen frequency.
  auto* frequency = new QButtonGroup(this);
  frequency->addButton(rbtSubscribeFreqVisit);
  frequency->addButton(rbtSubscribeFreqDays);
  auto* endRow = new QHBoxLayout;
  chkSubscribeEndDate = new QCheckBox(ZvTrNoop("Ending date"), gbxSubscribeOptions);
  chkSubscribeEndDate->setObjectName(QStringLiteral("chkSubscribeEndDate"));
  dtpSubscribeEndDate = new QDateTimeEdit(gbxSubscribeOptions);
  dtpSubscribeEndDate->setObjectName(QStringLiteral("dtpSubscribeEndDate"));
  dtpSubscribeEndDate->setCalendarPopup(true);
  endRow->addWidget(chkSubscribeEndDate);
  endRow->addWidget(dtpSubscribeEndDate);
  endRow->addStretch(1);
  display->addLayout(endRow);

  display->addWidget(new QLabel(ZvTrNoop("Trigger event"), gbxSubscribeOptions));
  rbtSubscribeTriggerScroll = new QRadioButton(ZvTrNoop("Show after scrolling down a page"), gbxSubscribeOptions);
  rbtSubscribeTriggerScroll->setObjectName(QStringLiteral("rbtSubscribeTriggerScroll"));
  display->addWidget(rbtSubscribeTriggerScroll);
  auto* delayRow = new QHBoxLayout;
  rbtSubscribeTriggerDelay = new QRadioButton(ZvTrNoop("Show after a delay of"), gbxSubscribeOptions);
  rbtSubscribeTriggerDelay->setObjectName(QStringLiteral("rbtSubscribeTriggerDelay"));
  edtSubscribeTriggerDelay = NumberEdit(gbxSubscribeOptions, "edtSubscribeTriggerDelay", 999);
  delayRow->addWidget(rbtSubscribeTriggerDelay);
  delayRow->addWidget(edtSubscribeTriggerDelay);
  delayRow->addWidget(new QLabel(ZvTrNoop("seconds"), gbxSubscribeOptions));
  delayRow->addStretch(1);
  display->addLayout(delayRow);
  // The second pair, exclusive separately from the frequency buttons.
  auto* trigger = new QButtonGroup(this);
  trigger->addButton(rbtSubscribeTriggerScroll);
  trigger->addButton(rbtSubscribeTriggerDelay);
  display->addStretch(1);
  columns->addWidget(gbxSubscribeOptions);

  // --- content ---
  pnlSubscribeContent = new QWidget(this);
  pnlSubscribeContent->setObjectName(QStringLiteral("pnlSubscribeContent"));
  auto* content = new QVBoxLayout(pnlSubscribeContent);
  content->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QFormLayout;
  edtSubscribeTitle = new QLineEdit(pnlSubscribeContent);
  edtSubscribeTitle->setObjectName(QStringLiteral("edtSubscribeTitle"));
  texts->addRow(BuddyLabel(ZvTrNoop("Title"), edtSubscribeTitle, pnlSubscribeContent), edtSubscribeTitle);
  mmoSubscribeMsg = new QPlainTextEdit(pnlSubscribeContent);
  mmoSubscribeMsg->setObjectName(QStringLiteral("mmoSubscribeMsg"));
  // Tab moves on to the next control instead of putting a tab character into the message.
  mmoSubscribeMsg->setTabChangesFocus(true);
  mmoSubscribeMsg->setMaximumHeight(110);
  texts->addRow(BuddyLabel(ZvTrNoop("Message"), mmoSubscribeMsg, pnlSubscribeContent), mmoSubscribeMsg);
  content->addLayout(texts);
  btnSubscribeConfig = new QPushButton(ZvTrNoop("Subscribe form"), pnlSubscribeContent);
  btnSubscribeConfig->setObjectName(QStringLiteral("btnSubscribeConfig"));
  auto* configRow = new QHBoxLayout;
  configRow->addWidget(btnSubscribeConfig);
  configRow->addStretch(1);
  content->addLayout(configRow);

  gbxSubscribeImage = new QGroupBox(ZvTrNoop("Image"), pnlSubscribeContent);
  gbxSubscribeImage->setObjectName(QStringLiteral("gbxSubscribeImage"));
  auto* image = new QGridLayout(gbxSubscribeImage);
  auto* imageButtons = new QHBoxLayout;
  // Captions and hints are completed below from the translated words.
  btnAddSubscribeImg = new QPushButton(gbxSubscribeImage);
  btnAddSubscribeImg->setObjectName(QStringLiteral("btnAddSubscribeImg"));
  btnReuseSubscribeImg = new QPushButton(gbxSubscribeImage);
  btnReuseSubscribeImg->setObjectName(QStringLiteral("btnReuseSubscribeImg"));
  btnDeleteSubscribeImg = new QPushButton(gbxSubscribeImage);
  btnDeleteSubscribeImg->setObjectName(QStringLiteral("btnDeleteSubscribeImg"));
  btnDeleteSubscribeImg->setToolTip(ZvTrNoop("Delete picture"));
  imageButtons->addWidget(btnAddSubscribeImg);
  imageButtons->addWidget(btnReuseSubscribeImg);
  imageButtons->addWidget(btnDeleteSubscribeImg);
  imageButtons->addStretch(1);
  // The buttons span both columns of the first grid row. Below them the preview fills column 0
  // over two rows, and the options stand beside it in column 1, which takes the spare width.
  image->addLayout(imageButtons, 0, 0, 1, 2);
  imgSubscribeImage = new QLabel(gbxSubscribeImage);
  imgSubscribeImage->setObjectName(QStringLiteral("imgSubscribeImage"));
  imgSubscribeImage->setFixedSize(kPreviewSize, kPreviewSize);
  imgSubscribeImage->setAlignment(Qt::AlignCenter);
  image->addWidget(imgSubscribeImage, 1, 0, 2, 1);
  auto* imageOptions = new QFormLayout;
  cbxSubscribeImgPos = new QComboBox(gbxSubscribeImage);
  cbxSubscribeImgPos->setObjectName(QStringLiteral("cbxSubscribeImgPos"));
  // The site stores the index, not the word: Top is 0, Left 1, Right 2 and Background 3. Changing
  // this order would change the meaning of positions already stored.
  cbxSubscribeImgPos->addItems({ZvTr("Top"), ZvTr("Left"), ZvTr("Right"), ZvTr("Background")});
  imageOptions->addRow(BuddyLabel(ZvTrNoop("Position"), cbxSubscribeImgPos, gbxSubscribeImage), cbxSubscribeImgPos);
  cbxSubscribeImgWidth = WidthBox(gbxSubscribeImage, "cbxSubscribeImgWidth", PixelWidths(200, 780));
  imageOptions->addRow(BuddyLabel(ZvTrNoop("Width"), cbxSubscribeImgWidth, gbxSubscribeImage), cbxSubscribeImgWidth);
  image->addLayout(imageOptions, 1, 1);
  image->setColumnStretch(1, 1);
  content->addWidget(gbxSubscribeImage);
  content->addStretch(1);
  columns->addWidget(pnlSubscribeContent, 1);
  page->addLayout(columns);
  page->addStretch(1);

  // The signals are connected only after the controls are built. Filling the width lists and
  // setting the number ranges already changes texts, and these handlers would otherwise run with
  // controls still missing.
  connect(chkSubscribePopup, &QCheckBox::toggled, this, [this] { chkSubscribePopupClick(); });
  connect(edtSubscribeTitle, &QLineEdit::textChanged, this, [this] { edtSubscribeTitleChange(); });
  connect(mmoSubscribeMsg, &QPlainTextEdit::textChanged, this, [this] { mmoSubscribeMsgChange(); });
  // The width boxes report every change of text, typed or chosen, because a typed width must be
  // stored too.
  connect(cbxSubscribeMaxWidth, &QComboBox::currentTextChanged, this, [this] { cbxSubscribeMaxWidthChange(); });
  connect(cbxSubscribeImgWidth, &QComboBox::currentTextChanged, this, [this] { cbxSubscribeImgWidthChange(); });
  // activated fires only for a choice made by the user, so setting the position in Fill does not
  // reach the handler.
  connect(cbxSubscribeImgPos, &QComboBox::activated, this, [this] { cbxSubscribeImgPosChange(); });
  connect(chkSubscribeDarkmode, &QCheckBox::toggled, this, [this] { chkSubscribeDarkmodeClick(); });
  for (QRadioButton* b : {rbtSubscribeFreqVisit, rbtSubscribeFreqDays}) {
    // toggled reports changes by the program as well as the user, and a switch within the pair
    // fires it for both buttons. It is therefore used only to update the number box, while
    // clicked, which needs a user's action, stores the mode.
    connect(b, &QRadioButton::toggled, this, [this] { rbtSubscribeFreqClick(false); });
    connect(b, &QRadioButton::clicked, this, [this] { rbtSubscribeFreqClick(true); });
  }
  for (QRadioButton* b : {rbtSubscribeTriggerScroll, rbtSubscribeTriggerDelay}) {
    // Works like the frequency pair: toggled updates the delay box, clicked stores the mode.
    connect(b, &QRadioButton::toggled, this, [this] { rbtSubscribeTriggerClick(false); });
    connect(b, &QRadioButton::clicked, this, [this] { rbtSubscribeTriggerClick(true); });
  }
  connect(edtSubscribeFreqDays, &QSpinBox::textChanged, this, [this] { edtSubscribeFreqDaysChange(); });
  connect(edtSubscribeTriggerDelay, &QSpinBox::textChanged, this, [this] { edtSubscribeTriggerDelayChange(); });
  connect(chkSubscribeEndDate, &QCheckBox::toggled, this, [this] { chkSubscribeEndDateClick(); });
  connect(dtpSubscribeEndDate, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpSubscribeEndDateChange(); });
  connect(btnSubscribeConfig, &QPushButton::clicked, this, [this] { btnSubscribeConfigClick(); });
  connect(btnAddSubscribeImg, &QPushButton::clicked, this, [this] { btnAddSubscribeImgClick(); });
  connect(btnReuseSubscribeImg, &QPushButton::clicked, this, [this] { btnReuseSubscribeImgClick(); });
  connect(btnDeleteSubscribeImg, &QPushButton::clicked, this, [this] { btnDeleteSubscribeImgClick(); });

  // Texts put together from translated words: the window translation leaves them alone.
  chkSubscribeDarkmode->setText(ZvTr("Background") + u' ' + ZvTr("Dark").toLower());
  const QString add = ZvTr("Add");
  btnAddSubscribeImg->setText(add + QStringLiteral("..."));
  btnReuseSubscribeImg->setText(ZvTr("Reuse") + QStringLiteral("..."));
  btnDeleteSubscribeImg->setText(ZvTr("Delete"));
  const QString addHint = ZvTr("Add a picture");
  btnAddSubscribeImg->setToolTip(addHint);
  // Makes the second hint from the first by swapping the verb: "Add a picture" becomes "Reuse... a
  // picture". If a translated hint does not contain the translated word for "Add" in the same
  // spelling, it is used unchanged.
  btnReuseSubscribeImg->setToolTip(QString(addHint).replace(add, btnReuseSubscribeImg->text()));
  if (DataModule1) {
    btnAddSubscribeImg->setIcon(DataModule1->Icon(QStringLiteral("image-plus"), 16));
    btnReuseSubscribeImg->setIcon(DataModule1->Icon(QStringLiteral("image-multiple"), 16));
    btnDeleteSubscribeImg->setIcon(DataModule1->Icon(QStringLiteral("delete"), 16));
  }
}

// Copies the site's values into the controls. The caller must keep FUpdating set meanwhile,
// because many of these calls fire change handlers that would otherwise write half-filled values
// back to the site.
void TZvSettingsSubscribePage::Fill(const TZvSite& site) {
  chkSubscribePopup->setChecked(site.GetUseSubscribePopup());
  // Called directly as well, because setChecked emits nothing when the box already has that state,
  // and the enabled states must still be set on the first fill.
  chkSubscribePopupClick();
  edtSubscribeTitle->setText(site.GetSubscribePopupTitle());
  mmoSubscribeMsg->setPlainText(site.GetSubscribePopupMessage());
  RefreshSubscribeImage();
  // Set as text, not as a list entry, so a stored width such as "530px", which the steps of 20
  // skip, is still shown.
  cbxSubscribeMaxWidth->setEditText(site.GetSubscribePopupWidth());
  cbxSubscribeImgPos->setCurrentIndex(site.GetSubscribePopupImagePos());
  (site.GetSubscribeFrequencyMode() == QLatin1String("days") ? rbtSubscribeFreqDays : rbtSubscribeFreqVisit)->setChecked(true);
  // Any stored mode other than "days" selects the every-visit button. The direct call covers the
  // case where the button was already checked and no signal came; false keeps it from storing
  // anything.
  rbtSubscribeFreqClick(false);
  (site.GetSubscribeTriggerMode() == QLatin1String("delay") ? rbtSubscribeTriggerDelay : rbtSubscribeTriggerScroll)
      ->setChecked(true);
  // The same for the trigger, where any mode other than "delay" selects the scrolling button.
  rbtSubscribeTriggerClick(false);
  // toInt gives 0 for an empty or unreadable text, and the spin box raises that to its minimum of
  // 1.
  edtSubscribeTriggerDelay->setValue(site.GetSubscribeTriggerSeconds().toInt());
  edtSubscribeFreqDays->setValue(site.GetSubscribeFrequencyDays().toInt());
  // Set only after both numbers are in place. Until then the boxes hold merely their minimum,
  // which the number handlers must not store; later fills leave the flag set and rely on
  // FUpdating.
  FNumbersFilled = true;
  chkSubscribeDarkmode->setChecked(site.GetSubscribePopupDarkMode());
  cbxSubscribeImgWidth->setEditText(site.GetSubscribeImgWidth());
  chkSubscribeEndDate->setChecked(site.GetSubscribeUseEndDate());
  // Brings the date field's enabled state in line even when the box did not change and toggled was
  // not emitted.
  chkSubscribeEndDateClick();
  dtpSubscribeEndDate->setDateTime(site.GetSubscribeEndDate());
}

// Stores the main switch and enables or disables the rest of the page. Fill calls it as well, so
// the steps meant for a user's action are held behind FUpdating.
void TZvSettingsSubscribePage::chkSubscribePopupClick() {
  TZvSite* site = Site();
  const bool on = chkSubscribePopup->isChecked();
  // The pop-up depends on the mailing list service, so switching it on also switches that service
  // on if needed. Switching the pop-up off again leaves the service on.
  if (!FUpdating && on && site && !site->GetUseISMailingList()) {
    // Emitted before the service is switched on, so a directly connected listener is called while
    // the site still reports it as off.
    Q_EMIT MailingListServiceNeeded();
    site->SetUseISMailingList(true);
  }
  // Stored also while filling: the setter writes only a change.
  if (site) site->SetUseSubscribePopup(on);
  SetControlsEnabled(pnlSubscribeContent, {}, on, false);
  btnSubscribeConfig->setEnabled(on);
  SetControlsEnabled(gbxSubscribeOptions, {}, on, false);
  // Enabling the whole box alone would, for example, leave the day count usable while the
  // every-visit button is chosen.
  if (on) {
    // The states that follow their radio buttons and box come back.
    edtSubscribeFreqDays->setEnabled(rbtSubscribeFreqDays->isChecked());
    edtSubscribeTriggerDelay->setEnabled(rbtSubscribeTriggerDelay->isChecked());
    dtpSubscribeEndDate->setEnabled(chkSubscribeEndDate->isChecked());
  }
}

void TZvSettingsSubscribePage::edtSubscribeTitleChange() {
  if (FUpdating || !Site()) return;
  // Written at every change of the text, so nothing is left to save when the field loses focus or
  // the page is closed.
  Site()->SetSubscribePopupTitle(edtSubscribeTitle->text());
}

void TZvSettingsSubscribePage::mmoSubscribeMsgChange() {
  if (FUpdating || !Site()) return;
  Site()->SetSubscribePopupMessage(mmoSubscribeMsg->toPlainText());
}

void TZvSettingsSubscribePage::cbxSubscribeMaxWidthChange() {
  if (FUpdating || !Site()) return;
  // The text is stored as it stands, unit included. Typing "640px" passes "6", "64" and so on
  // through here, and a width typed without "px" is stored without it.
  Site()->SetSubscribePopupWidth(cbxSubscribeMaxWidth->currentText());
}

void TZvSettingsSubscribePage::cbxSubscribeImgWidthChange() {
  if (FUpdating || !Site()) return;
  Site()->SetSubscribeImgWidth(cbxSubscribeImgWidth->currentText());
}

void TZvSettingsSubscribePage::cbxSubscribeImgPosChange() {
  // An index below 0 means that no entry is selected; the stored position is then kept.
  if (FUpdating || !Site() || cbxSubscribeImgPos->currentIndex() < 0) return;
  Site()->SetSubscribePopupImagePos(cbxSubscribeImgPos->currentIndex());
}

void TZvSettingsSubscribePage::chkSubscribeDarkmodeClick() {
  if (FUpdating || !Site()) return;
  Site()->SetSubscribePopupDarkMode(chkSubscribeDarkmode->isChecked());
}

// Serves both signals of the pair. The number box is updated on every call and needs the main
// switch as well as its own radio button; the mode is stored only for a user's click outside a
// fill.
void TZvSettingsSubscribePage::rbtSubscribeFreqClick(bool byUser) {
  edtSubscribeFreqDays->setEnabled(rbtSubscribeFreqDays->isChecked() && chkSubscribePopup->isChecked());
  if (!byUser || FUpdating || !Site()) return;
  // Only the days mode has a word of its own. The every-visit mode is stored as an empty text,
  // which Fill reads back as that button.
  Site()->SetSubscribeFrequencyMode(rbtSubscribeFreqDays->isChecked() ? QStringLiteral("days") : QString());
}

void TZvSettingsSubscribePage::rbtSubscribeTriggerClick(bool byUser) {
  edtSubscribeTriggerDelay->setEnabled(rbtSubscribeTriggerDelay->isChecked() && chkSubscribePopup->isChecked());
  if (!byUser || FUpdating || !Site()) return;
  // Same scheme as the frequency: "delay" or an empty text, which Fill reads back as the scrolling
  // trigger.
  Site()->SetSubscribeTriggerMode(rbtSubscribeTriggerDelay->isChecked() ? QStringLiteral("delay") : QString());
}

void TZvSettingsSubscribePage::edtSubscribeFreqDaysChange() {
  // Besides FUpdating this waits for FNumbersFilled, so the starting value of 1 cannot replace a
  // stored number before the first fill has read it.
  if (FUpdating || !FNumbersFilled || !Site()) return;
  // Stored as text; Fill turns it back into a number with toInt.
  Site()->SetSubscribeFrequencyDays(edtSubscribeFreqDays->text());
}

void TZvSettingsSubscribePage::edtSubscribeTriggerDelayChange() {
  // The same double guard as for the days, since Fill sets both boxes before it raises the flag.
  if (FUpdating || !FNumbersFilled || !Site()) return;
  Site()->SetSubscribeTriggerSeconds(edtSubscribeTriggerDelay->text());
}

void TZvSettingsSubscribePage::chkSubscribeEndDateClick() {
  // Runs before the FUpdating test, so Fill can call this method for the enabled state alone. The
  // date is editable only while the pop-up and the end date are both switched on.
  dtpSubscribeEndDate->setEnabled(chkSubscribeEndDate->isChecked() && chkSubscribePopup->isChecked());
  if (FUpdating || !Site()) return;
  Site()->SetSubscribeUseEndDate(chkSubscribeEndDate->isChecked());
}

void TZvSettingsSubscribePage::dtpSubscribeEndDateChange() {
  if (FUpdating || !Site()) return;
  // Stores the date alone; whether it applies is a separate setting written by
  // chkSubscribeEndDateClick.
  Site()->SetSubscribeEndDate(dtpSubscribeEndDate->dateTime());
}

void TZvSettingsSubscribePage::btnSubscribeConfigClick() {
  // Sends the same request as the Configure link of the mailing list row on the services page, so
  // both places open the same options.
  if (TZvSite* site = Site()) ShowServiceDialog(this, *site, QStringLiteral("IServMLConfig"));
}

void TZvSettingsSubscribePage::btnAddSubscribeImgClick() {
  // Holding Ctrl while clicking Add opens the choice of existing pictures instead of the file
  // dialog.
  if (AppServices().KeyboardModifiers() & Qt::ControlModifier) return btnReuseSubscribeImgClick();
  TZvSite* site = Site();
  if (!site) return;
  const QString file = FOpenPictureFile ? FOpenPictureFile() : QString();
  // A cancelled dialog gives an empty path. isFile also turns away a folder or a path that does
  // not exist, in both cases without a message.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  QString uid;
  // Without a media library the id stays empty, and the user gets the same message as for a file
  // the library did not take.
  if (IZvSiteMediaLib* ml = site->MediaLib()) {
    AppServices().BeginWaitCursor();
    uid = ml->AddMedia(file, QString(), QString(), QString(), QString(), 0);
    AppServices().EndWaitCursor();
  }
  if (uid.isEmpty()) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // The site keeps the id returned by the library, not the path of the chosen file. The display is
  // refreshed afterwards because it reads this id back from the site.
  site->SetSubscribePopupImage(uid);
  RefreshSubscribeImage();
}

void TZvSettingsSubscribePage::btnReuseSubscribeImgClick() {
  TZvSite* site = Site();
  if (!site) return;
  TZvDialogOpenMediaPics picker(this);
  // Tested before the dialog opens, so the user gets a message instead of an empty choice.
  if (picker.NothingToChoose()) {
    AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // Accepting without a chosen picture counts as cancelling and keeps the current one.
  if (picker.exec() != QDialog::Accepted || picker.ChosenUid().isEmpty()) return;
  site->SetSubscribePopupImage(picker.ChosenUid());
  RefreshSubscribeImage();
}

void TZvSettingsSubscribePage::btnDeleteSubscribeImgClick() {
  TZvSite* site = Site();
  if (!site) return;
  // Clears only the pop-up's reference to the picture; no media library call is made here.
  site->SetSubscribePopupImage(QString());
  RefreshSubscribeImage();
}

// Shows the picture state of the site. Add and Reuse are visible only without a picture and Delete
// only with one, so replacing a picture means deleting the old one first. With no current site the
// page looks as if no picture were set.
void TZvSettingsSubscribePage::RefreshSubscribeImage() {
  const TZvSite* site = Site();
  const QString uid = site ? site->GetSubscribePopupImage() : QString();
  const bool has = !uid.isEmpty();
  btnAddSubscribeImg->setVisible(!has);
  btnReuseSubscribeImg->setVisible(!has);
  btnDeleteSubscribeImg->setVisible(has);
  const QString file = has && site->MediaLib() ? site->MediaLib()->GetMediaFullPath(uid, kPreviewSize, false, false) : QString();
  QPixmap picture;
  // The picture is fitted into the square with its proportions kept: 800 by 400 becomes 160 by 80,
  // and a smaller one is enlarged. If no file is found or it cannot be loaded, the old preview is
  // cleared instead of being left standing.
  if (!file.isEmpty() && picture.load(file))
    imgSubscribeImage->setPixmap(picture.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else
    imgSubscribeImage->clear();
  // Follows the id, not the loading: a picture that cannot be read leaves an empty square, and
  // Delete stays available to remove the reference.
  imgSubscribeImage->setVisible(has);
}
