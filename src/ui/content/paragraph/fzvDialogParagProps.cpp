/*
 * Builds a dialog with a date page and a bookmark page, of which one is shown, and edits the XML
 * of one paragraph through it. The constructor creates the controls, fills them from the brick
 * value, picks the page and then sizes and places the window. Nothing reaches the XML until
 * btnOKClick, which tests the bookmark first and writes the date, the time and the new name
 * afterwards. Without a brick value nothing is loaded or written, and OK only keeps the cleaned
 * bookmark for the caller to read.
 */
#include "fzvDialogParagProps.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAnchorNames.h"
#include "uzvControlHelpers.h"
#include "uzvMenuAdvice.h"
#include "uzvServiceLinks.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

// The text is set even though an icon usually replaces it: without DataModule1 there is no icon,
// and the button then shows its words.
QToolButton* HelpButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(ZvTrNoop("More information"));
  button->setText(ZvTrNoop("More information"));
  if (DataModule1) {
    button->setIcon(DataModule1->Icon(QStringLiteral("information-outline"), 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  button->setAutoRaise(true);
  return button;
}

// Accepts at most two digits, and also nothing at all. The range is not checked here, so "75" can
// be typed; btnOKClick does that test.
QLineEdit* TimeBox(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(2);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
  return edit;
}

} // namespace

// One removed character is enough because the time boxes hold two at most. An empty text stays
// empty.
QString StoredTimeField(const QString& typed) {
  return typed.size() > 1 && typed.startsWith(u'0') ? typed.mid(1) : typed;
}

TZvDialogParagProps::TZvDialogParagProps(QWidget* AOwner, int ATabIndex, TZvTopic* ATopic, TXMLTag* ABrickVal,
                                         bool bEnableDatestamp)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()), FBrickVal(ABrickVal), FTopic(ATopic) {
  setObjectName(QStringLiteral("ZvDialogParagProps"));
  setWindowTitle(ZvTrNoop("Date of the paragraph"));
  setWindowFlag(Qt::Tool);
  auto* root = new QVBoxLayout(this);
  PageControl2 = new QStackedWidget(this);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  root->addWidget(PageControl2);

  // Date stamp page.
  tabDatestamp = new QWidget(PageControl2);
  tabDatestamp->setObjectName(QStringLiteral("tabDatestamp"));
  auto* dateLayout = new QVBoxLayout(tabDatestamp);
  auto* showRow = new QHBoxLayout;
  showRow->setSpacing(4);
  chkShowHDate = new QCheckBox(ZvTrNoop("Display a datestamp on this paragraph"), tabDatestamp);
  chkShowHDate->setObjectName(QStringLiteral("chkShowHDate"));
  btnDatestampHelp = HelpButton(tabDatestamp, "btnDatestampHelp");
  showRow->addWidget(chkShowHDate);
  showRow->addWidget(btnDatestampHelp);
  showRow->addStretch();
  dateLayout->addLayout(showRow);
  auto* form = new QFormLayout;
  // Never under Wine here: the drop-down calendar always works.
  dtpParagDate = new QDateEdit(tabDatestamp);
  dtpParagDate->setObjectName(QStringLiteral("dtpParagDate"));
  dtpParagDate->setCalendarPopup(true);
  auto* lblDate = new QLabel(ZvTrNoop("Date"), tabDatestamp);
  lblDate->setBuddy(dtpParagDate);
  form->addRow(lblDate, dtpParagDate);
  auto* timeRow = new QHBoxLayout;
  edtHours = TimeBox(tabDatestamp, "edtHours");
  edtMin = TimeBox(tabDatestamp, "edtMin");
  edtSec = TimeBox(tabDatestamp, "edtSec");
  // Only carries the stored second through OK.
  edtSec->setVisible(false);
  timeRow->addWidget(edtHours);
  timeRow->addWidget(new QLabel(QStringLiteral(":"), tabDatestamp));
  timeRow->addWidget(edtMin);
  timeRow->addStretch();
  auto* lblHour = new QLabel(ZvTrNoop("Hour"), tabDatestamp);
  lblHour->setBuddy(edtHours);
  form->addRow(lblHour, timeRow);
  dateLayout->addLayout(form);
  dateLayout->addStretch();
  PageControl2->addWidget(tabDatestamp);

  // Bookmark page.
  tabBookmark = new QWidget(PageControl2);
  tabBookmark->setObjectName(QStringLiteral("tabBookmark"));
  auto* markLayout = new QVBoxLayout(tabBookmark);
  auto* markRow = new QHBoxLayout;
  edtBookmark = new QLineEdit(tabBookmark);
  edtBookmark->setObjectName(QStringLiteral("edtBookmark"));
  edtBookmark->setMinimumWidth(240);
  auto* lblBookmark = new QLabel(ZvTrNoop("Bookmark"), tabBookmark);
  lblBookmark->setBuddy(edtBookmark);
  imgLinkHelp = HelpButton(tabBookmark, "imgLinkHelp");
  markRow->addWidget(lblBookmark);
  markRow->addWidget(edtBookmark, 1);
  markRow->addWidget(imgLinkHelp);
  markLayout->addLayout(markRow);
  lblErrorName = new QLabel(tabBookmark);
  lblErrorName->setObjectName(QStringLiteral("lblErrorName"));
  lblErrorName->setWordWrap(true);
  markLayout->addWidget(lblErrorName);
  markLayout->addStretch();
  PageControl2->addWidget(tabBookmark);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  connect(edtBookmark, &QLineEdit::textChanged, this, [this] { edtBookmarkChange(); });
  connect(imgLinkHelp, &QToolButton::clicked, this, [this] { imgLinkHelpClick(); });
  connect(btnDatestampHelp, &QToolButton::clicked, this, [this] { btnDatestampHelpClick(); });
  FormCreated();

  // The caller's flag is only the first condition: a paragraph without a title disables the box
  // again below.
  chkShowHDate->setEnabled(bEnableDatestamp);
  int page = ATabIndex;
  if (!FBrickVal) {
    page = 1;
  } else {
    // Negative indexes carry both the page and the wish to be placed under a button: -1 gives page
    // 0 (date) and -2 gives page 1 (bookmark).
    if (ATabIndex < 0) page = -ATabIndex - 1;
    // The date display depends on a title. With an empty one the box is off and locked, and OK
    // removes the stored flag.
    if (ReadSiteLocString(FBrickVal, QStringLiteral("title"), QString()).isEmpty()) {
      chkShowHDate->setEnabled(false);
      chkShowHDate->setChecked(false);
    } else {
      chkShowHDate->setChecked(FBrickVal->ReadBool(QStringLiteral("showhdate"), false));
    }
    TXMLTag* date = FBrickVal->FindTag(QStringLiteral("date"), true);
    edtHours->setText(date->ReadString(QStringLiteral("hour")));
    edtMin->setText(date->ReadString(QStringLiteral("minute")));
    edtSec->setText(date->ReadString(QStringLiteral("second")));
    // Each missing part has its own default, so a stored year 2023 without month or day shows 1
    // January 2023.
    const QDate stored(date->ReadInteger(QStringLiteral("year"), 2000), date->ReadInteger(QStringLiteral("month"), 1),
                       date->ReadInteger(QStringLiteral("day"), 1));
    // A stored date that is no calendar date shows the default date.
    dtpParagDate->setDate(stored.isValid() ? stored : QDate(2000, 1, 1));
    if (FTopic) edtBookmark->setText(FTopic->BrickVal_GetAnchorName(FBrickVal, true));
    // A missing "generatedmode" counts as "visible" and leaves the bookmark editable; only
    // "hidden" locks it.
    edtBookmark->setReadOnly(ReadSiteLocString(FBrickVal, QStringLiteral("generatedmode"), QStringLiteral("visible")) ==
                             QLatin1String("hidden"));
  }
  // Keeps an index outside the two pages usable: 5 becomes 1, and -4, already turned into 3 above,
  // becomes 1 as well.
  page = qBound(0, page, 1);
  PageControl2->setCurrentIndex(page);
  if (page == 1) {
    // The bookmark title is made from the translated date title by swapping one word, so it needs
    // no translation of its own. In English "Date of the paragraph" becomes "Bookmark of the
    // paragraph"; lowering the case and raising the first letter evens out the capital of the
    // inserted word.
    QString caption = ZvTr("Date of the paragraph");
    ReplaceFirst(caption, ZvTr("Date"), ZvTr("Bookmark"));
    setWindowTitle(UpperFirstChar(caption.toLower()));
  }
  // The hidden page takes no room.
  for (int i = 0; i < PageControl2->count(); ++i) {
    // A stacked widget otherwise asks for the size of its largest page, whichever one is showing.
    const QSizePolicy::Policy p = i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    PageControl2->widget(i)->setSizePolicy(p, p);
  }
  // The window follows its layout and cannot be resized by hand. The size must be settled before
  // PlaceUnder, which reckons with width().
  root->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();

  if (!FBrickVal)
    PlaceUnder(AOwner, "sbtParagBookmark", true);
  else if (ATabIndex < 0)
    PlaceUnder(AOwner, "sbtParagProps", false);
}

// Puts the dialog 4 pixels below the named button, or leaves it where it is when there is no owner
// or button. The x value is relative to the button. With fromRight, an owner 800 wide, a button at
// 700 that is 30 wide and a dialog of 300 give 800 - 700 - 60 - 300 = -260, so the dialog spans
// 440 to 740 in the owner, two button widths short of its right edge. Otherwise 12 - l puts it 12
// pixels from the left. Both hold when the button's parent starts at the owner's left edge.
void TZvDialogParagProps::PlaceUnder(QWidget* owner, const char* buttonName, bool fromRight) {
  QWidget* button = owner ? owner->findChild<QWidget*>(QString::fromLatin1(buttonName)) : nullptr;
  if (!button) return;
  const int l = button->x(), b = button->width(), h = button->height();
  const int x = fromRight ? owner->width() - l - 2 * b - width() : 12 - l;
  move(button->mapToGlobal(QPoint(x, h + 4)));
}

void TZvDialogParagProps::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  FormShow();
}

// Only the bookmark page asks for the focus, so the user can type at once; the date page keeps
// Qt's default.
void TZvDialogParagProps::FormShow() {
  if (PageControl2->currentWidget() == tabBookmark) edtBookmark->setFocus();
}

// The error speaks of the name just refused, so it goes as soon as the text changes, whether by
// typing or by setText.
void TZvDialogParagProps::edtBookmarkChange() { lblErrorName->clear(); }

void TZvDialogParagProps::SetBookmark(const QString& bookmark) { edtBookmark->setText(bookmark); }

void TZvDialogParagProps::btnOKClick() {
  // Set before any test, so Bookmark() also returns a name that was refused while the dialog is
  // still open.
  FBrickvalBookmark = CleanAnchorName(edtBookmark->text());
  if (!FBrickVal) {
    accept();
    return;
  }
  // The existence test receives only a name and cannot tell whose it is, so it is skipped when the
  // paragraph keeps its own. Without a topic, renamed is false and the bookmark is neither tested
  // nor written.
  const bool renamed = FTopic && FBrickvalBookmark != FTopic->BrickVal_GetAnchorName(FBrickVal, true);
  // This return comes before the first write, so a refused name leaves the paragraph as it was.
  if (renamed && FTopic->BrickVal_AnchorNameExists(FBrickvalBookmark)) {
    lblErrorName->setStyleSheet(QStringLiteral("color: red"));
    lblErrorName->setText(ZvTr("Name reserved or already used.") + u' ' + ZvTr("Please enter another name."));
    return;
  }
  if (!ReadSiteLocString(FBrickVal, QStringLiteral("title"), QString()).isEmpty())
    FBrickVal->WriteBool(QStringLiteral("showhdate"), chkShowHDate->isChecked());
  else
    FBrickVal->DeleteTag(QStringLiteral("showhdate"));
  // The date is stored even when the box is unchecked, so it is there again when the display is
  // switched on later.
  TXMLTag* date = FBrickVal->FindTag(QStringLiteral("date"), true);
  const QDate d = dtpParagDate->date();
  date->WriteInteger(QStringLiteral("year"), d.year());
  date->WriteInteger(QStringLiteral("month"), d.month());
  date->WriteInteger(QStringLiteral("day"), d.day());
  const QString hour = edtHours->text(), minute = edtMin->text();
  // Hour and minute count only as a pair. "07" and "05" are stored as "7" and "5", but "25" and
  // "10", or one empty box, leave the stored hour, minute and second untouched while the new date
  // is still saved.
  if (!hour.isEmpty() && hour.toInt() < 24 && !minute.isEmpty() && minute.toInt() < 60) {
    date->WriteString(QStringLiteral("hour"), StoredTimeField(hour));
    date->WriteString(QStringLiteral("minute"), StoredTimeField(minute));
    date->WriteString(QStringLiteral("second"), StoredTimeField(edtSec->text()));
  }
  if (renamed) FTopic->BrickVal_SetAnchorName(FBrickVal, FBrickvalBookmark);
  accept();
}

// The anchor is appended as it stands, so it must bring its own "#"; an empty one opens the top of
// the page.
void TZvDialogParagProps::OpenHelp(const QString& key, const QString& anchor) {
  ShellOpenWebAddress(GetOnlineURL(OnlineLinkNumber(key)) + anchor);
}

void TZvDialogParagProps::imgLinkHelpClick() { OpenHelp(QStringLiteral("LinksHelp"), QStringLiteral("#bookmark")); }

void TZvDialogParagProps::btnDatestampHelpClick() { OpenHelp(QStringLiteral("ParagDisplayHelp"), QString()); }
