/*
 * Edits one timeline event: the constructor builds the form, Load fills it and Result collects it
 * into a new value. The picture's path, the link's anchor text, the event type and the chosen date
 * display decide which controls are shown or enabled. Handlers change that state first and then
 * call UpdateEnablers, which works out the whole layout again. The picture comes in through the
 * constructor rather than through Load, and leaves through Result.
 */
#include "fzvDialogEditTimeline.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogEditLink.h"
#include "sDVGettext.h"
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvPictureDialogs.h"
#include "uzvPictureFiles.h"
#include "uzvTimelineIcons.h"

// The event's picture, fitted into the box on white; a click browses for another.
class TZvEventPictureBox : public QWidget {
 public:
  // The callback must be set, because mousePressEvent calls it without a test.
  TZvEventPictureBox(QWidget* parent, const QString& file, std::function<void()> clicked)
      : QWidget(parent), FFile(file), FClicked(std::move(clicked)) {
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(160, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  // Only stores the path and asks for a repaint; the file is read in paintEvent, when the box is
  // really drawn.
  void SetFile(const QString& file) {
    FFile = file;
    update();
  }

 protected:
  // Draws from a cached image that is already scaled to the box, so that ordinary repaints don't
  // decode the file again.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QString& file = FFile;
    // Without a usable file the box takes the window's colour and so blends into the dialog. The
    // file is checked at each paint, so one that disappears later is no longer drawn.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
      p.fillRect(rect(), palette().window());
      return;
    }
    p.fillRect(rect(), Qt::white);
    // Scaling is done in device pixels to stay sharp on high-density screens: a box of 160 x 90 at
    // ratio 1.5 needs an image of 240 x 135.
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    // The cache depends on the path and the box's pixel size, not on the file's content.
    if (file != FCachedFile || device != FCachedSize) {
      FCached = QImage();
      try {
        LoadPictureFile(FCached, file);
      } catch (const EZvPictureError&) {
        // Drops whatever a failed load may have left, so an unreadable picture shows as a plain
        // white box.
        FCached = QImage();
      }
      if (!FCached.isNull()) {
        FlattenBitmapOnColor(FCached, Qt::white);
        // Shrunk to fit, never enlarged.
        if (FCached.width() > device.width() || FCached.height() > device.height())
          ResizeBitmap32(FCached, device.width(), device.height(), QStringLiteral("TLinearResampler"));
      }
      // Recorded after a failure too; otherwise a broken file would be read again at every
      // repaint. A new path or box size starts another try.
      FCachedFile = file;
      FCachedSize = device;
    }
    if (FCached.isNull()) return;
    // Converts back to logical units for the painter, so 240 device pixels at ratio 1.5 are drawn
    // 160 wide. The rounded origin keeps the centred picture on whole logical units: a width of
    // 101 in a box of 200 starts at 50, not 49.5.
    const QSizeF shown = QSizeF(FCached.size()) / ratio;
    p.drawImage(QRectF(QPointF(qRound((width() - shown.width()) / 2), qRound((height() - shown.height()) / 2)), shown),
                FCached);
  }
  void mousePressEvent(QMouseEvent*) override { FClicked(); }

 private:
  QString FFile;
  std::function<void()> FClicked;
  // Flattened and scaled in device pixels; null when the last load failed.
  QImage FCached;
  QString FCachedFile;
  QSize FCachedSize;
};

namespace {

// "Word (word)" from separately translated words, the word in parentheses lower-cased.
QString WithDetail(const char* word, const char* detail) {
  return ZvTr(word) + QStringLiteral(" (") + ZvTr(detail).toLower() + u')';
}

// Fills the box in table order, so an item's index is also its index in the table. Result depends
// on this when it turns the selection back into an icon name.
void FillIconList(QComboBox* box, const QList<TIcon>& table, const QString& family) {
  box->clear();
  // The glyphs need the icon font; without a family name the box keeps its normal font.
  if (!family.isEmpty()) {
    QFont f = box->font();
    f.setFamily(family);
    box->setFont(f);
  }
  for (const TIcon& icon : table) {
    box->addItem(QStringLiteral("   ") + icon.ch);
    const int at = box->count() - 1;
    // The glyph alone says nothing to a screen reader or in a tip: the name does.
    box->setItemData(at, icon.Name, Qt::ToolTipRole);
    box->setItemData(at, icon.Name, Qt::AccessibleTextRole);
  }
}

} // namespace

// The number is what an event stores, the text is what the user sees. Rows are found by number,
// but the custom text must stay first: UpdateEnablers recognises it by index 0, and unknown
// numbers fall back to that row.
QList<TZvDateDisplay> TimelineDateDisplays() {
  return {{0, WithDetail(ZvTrNoop("Text"), ZvTrNoop("Custom"))},
          {1, ZvTr("Date (dd/mm/yyyy)")},
          {2, ZvTr("Full date (date and time)")},
          {3, WithDetail(ZvTrNoop("Month"), ZvTrNoop("Number"))},
          {4, WithDetail(ZvTrNoop("Month"), ZvTrNoop("Name"))},
          {5, WithDetail(ZvTrNoop("Month"), ZvTrNoop("Shortname"))},
          {6, WithDetail(ZvTrNoop("Month"), ZvTrNoop("Name")) + QStringLiteral(" & ") + ZvTr("Year")},
          {7, ZvTr("Year")},
          {8, ZvTr("Hour")},
          {9, WithDetail(ZvTrNoop("Day"), ZvTrNoop("Number"))}};
}

// No type button is checked here, not even for a new event, so the caller has to Load an event to
// set the type.
TZvDialogEditTimeline::TZvDialogEditTimeline(QWidget* owner, TZvTopic* currentTopic, bool newVal,
                                             const QString& imgFile)
    : TZvCustomForm(owner), FCurrentTopic(currentTopic), FNewImg(imgFile) {
  setObjectName(QStringLiteral("TZvDialogEditTimeline"));
  auto* root = new QVBoxLayout(this);

  // Type, date and display.
  auto* typeBox = Named(new QGroupBox(ZvTr("Type") + QStringLiteral(" / ") + ZvTr("Display"), this), "gbxType");
  auto* typeForm = new QFormLayout(typeBox);
  auto* types = new QHBoxLayout;
  types->setSpacing(12);
  // Radio buttons exclude each other among children of one parent. These three share the group
  // box, while the bubble's pair has its own panel, so the two choices stay independent.
  rbtTypePanel = Named(new QRadioButton(ZvTr("Left"), typeBox), "rbtTypePanel");
  rbtTypeInverted = Named(new QRadioButton(ZvTr("Right"), typeBox), "rbtTypeInverted");
  rbtTypeMilestone = Named(new QRadioButton(ZvTr("Milestone"), typeBox), "rbtTypeMilestone");
  for (QRadioButton* b : {rbtTypePanel, rbtTypeInverted, rbtTypeMilestone}) types->addWidget(b);
  types->addStretch(1);
  typeForm->addRow(types);
  // Takes the label's parent from the field, so it serves both the type box and the content panel.
  // The label is returned for a caption that must be hidden together with its field.
  const auto row = [](QFormLayout* form, const QString& caption, QWidget* field, QLayout* layout = nullptr) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    if (layout)
      form->addRow(label, layout);
    else
      form->addRow(label, field);
    return label;
  };
  // Shows the date alone; the time of day is edited in dtpTime, and Result joins the two.
  dtpDate = Named(new QDateTimeEdit(typeBox), "dtpDate");
  dtpDate->setCalendarPopup(true);
  dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpTime = Named(new QTimeEdit(typeBox), "dtpTime");
  dtpTime->setDisplayFormat(QStringLiteral("HH:mm"));
  auto* when = new QHBoxLayout;
  when->addWidget(dtpDate);
  auto* hour = new QLabel(ZvTr("Hour"), typeBox);
  hour->setBuddy(dtpTime);
  when->addWidget(hour);
  when->addWidget(dtpTime);
  when->addStretch(1);
  row(typeForm, ZvTr("Date"), dtpDate, when);
  cbxDateDisplay = Named(new QComboBox(typeBox), "cbxDateDisplay");
  // The display number travels as item data, from which DisplayNumber and
  // GetDisplayIndexFromDateFormat read it.
  for (const TZvDateDisplay& d : TimelineDateDisplays()) cbxDateDisplay->addItem(d.Text, d.Number);
  row(typeForm, ZvTr("Display"), cbxDateDisplay);
  edtDateText = Named(new QLineEdit(typeBox), "edtDateText");
  lblDateText = row(typeForm, ZvTr("Text"), edtDateText);
  lblDateText->setObjectName(QStringLiteral("lblDateText"));
  root->addWidget(typeBox);

  // The content panel of left and right events.
  pnlPanel = Named(new QWidget(this), "pnlPanel");
  auto* panel = new QFormLayout(pnlPanel);
  panel->setContentsMargins(0, 0, 0, 0);
  edtTitle = Named(new QLineEdit(pnlPanel), "edtTitle");
  row(panel, ZvTr("Title"), edtTitle);
  mmoText = Named(new QPlainTextEdit(pnlPanel), "mmoText");
  mmoText->setTabChangesFocus(true);
  mmoText->setMinimumHeight(mmoText->fontMetrics().lineSpacing() * 4 + 12);
  row(panel, ZvTr("Description"), mmoText);

  const QString iconFamily = TimelineIconFontFamily();
  chkDateIcon = Named(new QCheckBox(ZvTr("Icon"), pnlPanel), "chkDateIcon");
  cbxDateIcon = Named(new QComboBox(pnlPanel), "cbxDateIcon");
  cbxDateIcon->setAccessibleName(ZvTr("Icon"));
  FillIconList(cbxDateIcon, DateIconTable(), iconFamily);
  auto* dateIcon = new QHBoxLayout;
  dateIcon->addWidget(chkDateIcon);
  dateIcon->addWidget(cbxDateIcon);
  dateIcon->addStretch(1);
  panel->addRow(dateIcon);

  chkBubble = Named(new QCheckBox(ZvTr("Bubble"), pnlPanel), "chkBubble");
  // A container of its own lets UpdateEnablers enable or disable the bubble's four controls in one
  // call.
  pnlBubble = Named(new QWidget(pnlPanel), "pnlBubble");
  auto* bubble = new QHBoxLayout(pnlBubble);
  bubble->setContentsMargins(0, 0, 0, 0);
  rbtBubbleIcon = Named(new QRadioButton(ZvTr("Icon"), pnlBubble), "rbtBubbleIcon");
  cbxBubbleIcon = Named(new QComboBox(pnlBubble), "cbxBubbleIcon");
  cbxBubbleIcon->setAccessibleName(ZvTr("Icon"));
  FillIconList(cbxBubbleIcon, BubbleIconTable(), iconFamily);
  rbtBubbleText = Named(new QRadioButton(ZvTr("Text"), pnlBubble), "rbtBubbleText");
  edtBubbleText = Named(new QLineEdit(pnlBubble), "edtBubbleText");
  edtBubbleText->setAccessibleName(ZvTr("Text"));
  bubble->addWidget(rbtBubbleIcon);
  bubble->addWidget(cbxBubbleIcon);
  bubble->addWidget(rbtBubbleText);
  bubble->addWidget(edtBubbleText, 1);
  auto* bubbleRow = new QHBoxLayout;
  bubbleRow->addWidget(chkBubble);
  bubbleRow->addWidget(pnlBubble, 1);
  panel->addRow(bubbleRow);

  auto* pictureBox = Named(new QGroupBox(ZvTr("Picture"), pnlPanel), "gbxPicture");
  auto* picture = new QHBoxLayout(pictureBox);
  // A click on the picture runs the same handler as the Browse button.
  pbxPicture = new TZvEventPictureBox(pictureBox, FNewImg, [this] { btnBrowseImgClick(); });
  pbxPicture->setObjectName(QStringLiteral("pbxPicture"));
  btnBrowseImg = Named(new QPushButton(ZvTr("Browse..."), pictureBox), "btnBrowseImg");
  btnDeleteImg = Named(new QPushButton(ZvTr("Delete"), pictureBox), "btnDeleteImg");
  for (QPushButton* b : {btnBrowseImg, btnDeleteImg}) b->setAutoDefault(false);
  auto* pictureButtons = new QVBoxLayout;
  pictureButtons->addWidget(btnBrowseImg);
  pictureButtons->addWidget(btnDeleteImg);
  pictureButtons->addStretch(1);
  picture->addWidget(pbxPicture, 1);
  picture->addLayout(pictureButtons);
  panel->addRow(pictureBox);

  edtLink = Named(new QLineEdit(pnlPanel), "edtLink");
  edtLink->setReadOnly(true);
  // Storage only: the anchor text is kept here and changed through the link editor.
  edtLink->hide();
  btnLink = Named(new QPushButton(ZvTr("Link"), pnlPanel), "btnLink");
  btnLink->setAutoDefault(false);
  imgUnlink = Named(new QToolButton(pnlPanel), "imgUnlink");
  imgUnlink->setAutoRaise(true);
  imgUnlink->setToolTip(ZvTr("Delete") + u' ' + ZvTr("Link").toLower());
  imgUnlink->setAccessibleName(imgUnlink->toolTip());
  chkLinkOnImage = Named(new QCheckBox(ZvTr("Link on picture"), pnlPanel), "chkLinkOnImage");
  if (DataModule1) {
    btnLink->setIcon(DataModule1->Icon(QStringLiteral("link-variant"), 20));
    imgUnlink->setIcon(DataModule1->Icon(QStringLiteral("trash-can-outline"), 20));
  } else {
    // Without icons the button would be blank, so it gets a letter.
    imgUnlink->setText(QStringLiteral("x"));
  }
  auto* link = new QHBoxLayout;
  link->addWidget(btnLink);
  link->addWidget(imgUnlink);
  link->addWidget(chkLinkOnImage);
  link->addStretch(1);
  panel->addRow(link);
  root->addWidget(pnlPanel, 1);

  AddOkCancelButtons(this, root, btnOK, btnCancel);
  FormCreated();

  FRunLinkEditor = [](TZvDialogEditLink& d) { return d.exec() == QDialog::Accepted; };
  // Allows a single picture and returns an empty list on Cancel, which btnBrowseImgClick takes as
  // "keep the current one".
  FBrowsePicture = [this] {
    TZvSysDialogBrowsePicture d(this, QString());
    d.SetMultiSel(false);
    return d.exec() == QDialog::Accepted ? d.SelectedPics() : QStringList();
  };

  const QString caption = ZvTr("event");
  // Only a new event gets defaults: the plain date display, a text bubble and the first icon of
  // each list. For an edited event these come from Load.
  if (newVal) {
    setWindowTitle(ZvTr("Add") + u' ' + caption);
    cbxDateDisplay->setCurrentIndex(GetDisplayIndexFromDateFormat(1));
    chkBubble->setChecked(true);
    rbtBubbleText->setChecked(true);
    cbxBubbleIcon->setCurrentIndex(0);
    chkDateIcon->setChecked(true);
    cbxDateIcon->setCurrentIndex(0);
  } else {
    setWindowTitle(ZvTr("Edit") + u' ' + caption);
  }

  // Connected after the defaults are set, so setting them runs no handler. A switch of type
  // toggles two buttons, one off and one on; reacting only to "on" handles it once.
  for (QRadioButton* b : {rbtTypePanel, rbtTypeInverted, rbtTypeMilestone})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtTypePanelClick();
    });
  // The activated signal comes from the user's choice only. Selecting a row from code, as Load and
  // rbtTypePanelClick do, therefore doesn't overwrite the display remembered for a type.
  connect(cbxDateDisplay, &QComboBox::activated, this, [this] { cbxDateDisplayChange(); });
  connect(chkBubble, &QCheckBox::toggled, this, [this] { UpdateEnablers(); });
  connect(chkDateIcon, &QCheckBox::toggled, this, [this] { UpdateEnablers(); });
  connect(btnBrowseImg, &QPushButton::clicked, this, [this] { btnBrowseImgClick(); });
  connect(btnDeleteImg, &QPushButton::clicked, this, [this] { btnDeleteImgClick(); });
  connect(btnLink, &QPushButton::clicked, this, [this] { btnLinkClick(); });
  connect(imgUnlink, &QToolButton::clicked, this, [this] { imgUnlinkClick(); });
  setTabOrder(rbtTypeMilestone, dtpDate);
  // A first estimate, used until UpdateEnablers can measure the panel on screen.
  FPanelHeight = pnlPanel->sizeHint().height();
  UpdateEnablers();
}

// Finds the row with this number; an unknown number gives row 0, the custom text.
int TZvDialogEditTimeline::GetDisplayIndexFromDateFormat(int dateFormat) const {
  for (int i = 0; i < cbxDateDisplay->count(); ++i)
    if (cbxDateDisplay->itemData(i).toInt() == dateFormat) return i;
  return 0;
}

// With no row selected the result is 0, the number of the custom text.
int TZvDialogEditTimeline::DisplayNumber() const {
  return cbxDateDisplay->currentIndex() < 0 ? 0 : cbxDateDisplay->currentData().toInt();
}

// Brings visibility, enabling and window height in line with the current state. It can be called
// at any time and repeatedly, because the window is resized only when the panel really changes
// between shown and hidden.
void TZvDialogEditTimeline::UpdateEnablers() {
  if (rbtTypeMilestone->isChecked()) {
    // Tests the panel's own hidden flag, since isVisible is also false while the dialog itself
    // isn't on screen yet, as during Load before exec.
    if (!pnlPanel->isHidden()) {
      // Remembers the real height, so that the window can grow by the same amount when the panel
      // returns.
      if (pnlPanel->height() > 0 && pnlPanel->isVisible()) FPanelHeight = pnlPanel->height();
      FUpdating = true;
      pnlPanel->hide();
      // Gives up the panel's space but stays at or above the layout's minimum: a window of 600
      // with a panel of 350 shrinks to 250 if the minimum allows it.
      if (isVisible()) resize(width(), qMax(minimumSizeHint().height(), height() - FPanelHeight));
      FUpdating = false;
    }
  } else if (pnlPanel->isHidden()) {
    pnlPanel->show();
    FUpdating = true;
    // Grows only a window too low for the panel. With a panel of 350 the limit is 550: a window of
    // 250 grows to at least 600, while one the user has already enlarged to 560 keeps its height.
    if (isVisible() && height() < 200 + FPanelHeight) resize(width(), qMax(height() + FPanelHeight, sizeHint().height()));
    FUpdating = false;
  }
  const bool picture = !FNewImg.isEmpty();
  pbxPicture->setVisible(picture);
  btnDeleteImg->setEnabled(picture);
  // Row 0 is the custom text, the one display that needs the text field and its caption.
  const bool custom = cbxDateDisplay->currentIndex() == 0;
  lblDateText->setVisible(custom);
  edtDateText->setVisible(custom);
  const bool linked = !edtLink->text().isEmpty();
  imgUnlink->setVisible(linked);
  // The option needs both a link and a picture; Result reads its hidden flag to drop a tick that
  // no longer applies.
  chkLinkOnImage->setVisible(linked && picture);
  pnlBubble->setEnabled(chkBubble->isChecked());
  cbxDateIcon->setEnabled(chkDateIcon->isChecked());
}

// Milestones and panel events each remember their own date display, and a change of type brings
// back the one for the new type. Left and right events share a single value.
void TZvDialogEditTimeline::rbtTypePanelClick() {
  cbxDateDisplay->setCurrentIndex(
      GetDisplayIndexFromDateFormat(rbtTypeMilestone->isChecked() ? FDisplayMileStone : FDisplayPanel));
  UpdateEnablers();
}

// Stores the user's choice for the current kind of event, for rbtTypePanelClick to restore later.
void TZvDialogEditTimeline::cbxDateDisplayChange() {
  if (cbxDateDisplay->currentIndex() >= 0) {
    if (rbtTypeMilestone->isChecked())
      FDisplayMileStone = DisplayNumber();
    else
      FDisplayPanel = DisplayNumber();
  }
  UpdateEnablers();
}

void TZvDialogEditTimeline::btnBrowseImgClick() {
  const QStringList files = FBrowsePicture ? FBrowsePicture() : QStringList();
  // Cancel, or a file that doesn't exist, leaves the current picture in place.
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  FNewImg = files.first();
  pbxPicture->SetFile(FNewImg);
  UpdateEnablers();
}

void TZvDialogEditTimeline::btnDeleteImgClick() {
  // Forgets the path only; the picture file itself isn't deleted.
  FNewImg.clear();
  pbxPicture->SetFile(FNewImg);
  UpdateEnablers();
}

void TZvDialogEditTimeline::btnLinkClick() {
  TZvDialogEditLink editor(this, FCurrentTopic, TimelineLinkSpec(edtLink->text()), true, true);
  // Cancel or a missing runner keeps the stored anchor as it was.
  if (!FRunLinkEditor || !FRunLinkEditor(editor)) return;
  const TZvLinkMarkup link = editor.Link();
  // The anchor is built again from the editor's fields and replaces the old text completely.
  edtLink->setText(TimelineLinkAnchor(link.Href, link.ClassList, link.Rel, link.Title, link.Target, link.Content));
  UpdateEnablers();
}

void TZvDialogEditTimeline::imgUnlinkClick() {
  edtLink->clear();
  UpdateEnablers();
}

// Fills the form from the event, except for its picture, which was given to the constructor.
void TZvDialogEditTimeline::Load(const TZvTimelineEvent& event) {
  dtpDate->setDateTime(event.Date);
  dtpTime->setTime(event.Date.time());
  edtTitle->setText(event.Title);
  mmoText->setPlainText(event.Text);
  edtLink->setText(event.Link);
  // A type other than these two, including an empty one, is loaded as a milestone.
  if (event.Type == QLatin1String("inverted"))
    rbtTypeInverted->setChecked(true);
  else if (event.Type == QLatin1String("panel"))
    rbtTypePanel->setChecked(true);
  else
    rbtTypeMilestone->setChecked(true);
  // Must come after the type: checking a type button runs rbtTypePanelClick, which selects that
  // type's remembered display and would replace the event's own.
  cbxDateDisplay->setCurrentIndex(GetDisplayIndexFromDateFormat(event.Display));
  edtDateText->setText(event.DateText);
  chkDateIcon->setChecked(event.DateIconUsed);
  cbxDateIcon->setCurrentIndex(GetDateIconIndexFromName(event.DateIcon));
  chkBubble->setChecked(event.BubbleUsed);
  if (event.BubbleIsIcon)
    rbtBubbleIcon->setChecked(true);
  else
    rbtBubbleText->setChecked(true);
  cbxBubbleIcon->setCurrentIndex(GetBubbleIconIndexFromName(event.BubbleIcon));
  edtBubbleText->setText(event.BubbleText);
  chkLinkOnImage->setChecked(event.LinkOnImage);
  // Needed even though some setters above trigger handlers: setting the link or the display row
  // triggers none, and neither does a button that already had its state.
  UpdateEnablers();
}

// Returns every field whatever the type, so a milestone still carries the title, text and link
// held in its hidden panel.
TZvTimelineEvent TZvDialogEditTimeline::Result() const {
  TZvTimelineEvent r;
  r.Type = rbtTypeInverted->isChecked() ? QStringLiteral("inverted")
           : rbtTypePanel->isChecked()  ? QStringLiteral("panel")
                                        : QStringLiteral("milestone");
  // Takes only the date from one field and only the time from the other, so a later change of the
  // time counts although Load gave dtpDate a time as well.
  r.Date = QDateTime(dtpDate->date(), dtpTime->time());
  r.Display = DisplayNumber();
  r.DateText = edtDateText->text();
  r.Title = edtTitle->text();
  r.Text = mmoText->toPlainText();
  r.Link = edtLink->text();
  r.Picture = FNewImg;
  r.DateIconUsed = chkDateIcon->isChecked();
  // A selection of -1 yields a default-constructed icon here instead of an access outside the
  // table.
  r.DateIcon = DateIconTable().value(cbxDateIcon->currentIndex()).Name;
  r.BubbleUsed = chkBubble->isChecked();
  r.BubbleIsIcon = rbtBubbleIcon->isChecked();
  r.BubbleIcon = BubbleIconTable().value(cbxBubbleIcon->currentIndex()).Name;
  r.BubbleText = edtBubbleText->text();
  // Uses the box's own hidden flag because isVisible would be false once the dialog has closed. A
  // tick left over from before the link or picture was removed is returned as false.
  r.LinkOnImage = !chkLinkOnImage->isHidden() && chkLinkOnImage->isChecked();
  return r;
}
