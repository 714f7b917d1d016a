/*
 * Asks for one value on one of two stacked pages: free text, or a labelled number with a colour,
 * unit and icon. The caller picks the page in the constructor, fills it with SetText or Load, and
 * reads Text or Result afterwards. TZvUpDown sits beside the number edit and shares its text, so
 * the text is the value and the position only the place the arrows step from. The icon is held as
 * a string in FIconUID, which is turned into a tagged description for the picker and replaced by
 * what the picker returns.
 */
#include "fzvDialogInput.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogBrowseIcon.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"

namespace {

const QString kMediaRefPrefix = QStringLiteral("MEDIA_UID_");

// Matches on the prefix alone: "icon-home" and "fa fa-home" pass, "fa-home" does not.
bool IsFontIcon(const QString& icon) {
  return icon.startsWith(QLatin1String("icon-")) || icon.startsWith(QLatin1String("fa fa-"));
}

// The icon description the picker opens with.
QString IconSpec(const QString& icon) {
  // The order of the tests matters. Length comes first, so one or two UTF-16 units are always a
  // symbol, and a bare media id has to be longer than that. What is left at the end counts as a
  // bare id and gets the prefix: "abc7" goes out as MEDIA_UID_abc7 inside the ICOFILE tags, while
  // "MEDIA_UID_abc7" goes out as it is. No icon gives an empty description.
  if (icon.size() == 1 || icon.size() == 2)
    return QStringLiteral("<ZVTI-SYMBOL>") + icon + QStringLiteral("</ZVTI-SYMBOL>");
  if (icon.startsWith(kMediaRefPrefix))
    return QStringLiteral("<ZVTI-ICOFILE>") + icon + QStringLiteral("</ZVTI-ICOFILE>");
  if (IsFontIcon(icon)) return QStringLiteral("<ZVTI-ICOFONT>") + icon + QStringLiteral("</ZVTI-ICOFONT>");
  if (!icon.isEmpty())
    return QStringLiteral("<ZVTI-ICOFILE>") + kMediaRefPrefix + icon + QStringLiteral("</ZVTI-ICOFILE>");
  return {};
}

} // namespace

// ---- TZvUpDown ----

TZvUpDown::TZvUpDown(QWidget* parent, QLineEdit* associate) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  FUp = new QToolButton(this);
  FDown = new QToolButton(this);
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {FUp, FDown}) {
    // Holding a button down repeats clicked, and so Step.
    b->setAutoRepeat(true);
    // The edit takes the keys; the arrows are for the mouse.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    column->addWidget(b);
  }
  connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
  SetAssociate(associate);
}

// Moves the key filter from the old edit to the new one and overwrites the new edit's text with
// the current position. Null detaches: the arrow keys stop stepping and the old edit keeps its
// text. The edit is not owned, so it has to outlive the attachment.
void TZvUpDown::SetAssociate(QLineEdit* associate) {
  if (FAssociate) FAssociate->removeEventFilter(this);
  FAssociate = associate;
  if (FAssociate) {
    FAssociate->installEventFilter(this);
    FAssociate->setText(QString::number(FPosition));
  }
}

// Clamps first, so with the default range 130 becomes 100 and -5 becomes 0. Min must not exceed
// Max. Changing either has no effect on the position until the next call here or to Step.
void TZvUpDown::SetPosition(int value) {
  FPosition = qBound(Min, value, Max);
  if (FAssociate) FAssociate->setText(QString::number(FPosition));
}

void TZvUpDown::Step(int delta) {
  // The edit may hold a value typed since: step from there.
  if (FAssociate) {
    bool ok = false;
    const int typed = FAssociate->text().toInt(&ok);
    // Typed 250 is clamped to 100, so a step down shows 99. Text that is empty or too large for an
    // int fails to convert, and the step then starts from the last position.
    if (ok) FPosition = qBound(Min, typed, Max);
  }
  SetPosition(FPosition + delta);
}

bool TZvUpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FAssociate && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // The key is used up here, so the edit never sees Up or Down; other keys go on to it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- TZvDialogInput ----

TZvDialogInput::TZvDialogInput(QWidget* owner, int tab) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogInput"));
  auto* root = new QVBoxLayout(this);
  lblTitle = Named(new QLabel(this), "lblTitle");
  lblTitle->setWordWrap(true);
  root->addWidget(lblTitle);
  pgcInput = Named(new QStackedWidget(this), "pgcInput");
  root->addWidget(pgcInput, 1);

  tabMemo = Named(new QWidget(pgcInput), "tabMemo");
  auto* memoLayout = new QVBoxLayout(tabMemo);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  mmoInput = Named(new QPlainTextEdit(tabMemo), "mmoInput");
  mmoInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the memo for the next control instead of inserting a tab character.
  mmoInput->setTabChangesFocus(true);
  memoLayout->addWidget(mmoInput);
  lblTitle->setBuddy(mmoInput);

  tabTextPercent = Named(new QWidget(pgcInput), "tabTextPercent");
  auto* form = new QFormLayout(tabTextPercent);
  form->setContentsMargins(0, 0, 0, 0);
  auto* nameRow = new QHBoxLayout;
  edtPercentName = Named(new QLineEdit(tabTextPercent), "edtPercentName");
  btnIconOn = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Icon...")), tabTextPercent), "btnIconOn");
  btnIconOff = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Icon...")), tabTextPercent), "btnIconOff");
  if (DataModule1) btnIconOn->setIcon(DataModule1->Icon(QStringLiteral("star"), 20));
  for (QPushButton* b : {btnIconOn, btnIconOff}) {
    // A push button in a dialog is auto-default, so without this Enter could open the icon picker
    // instead of pressing OK.
    b->setAutoDefault(false);
    b->hide();
  }
  nameRow->addWidget(edtPercentName, 1);
  nameRow->addWidget(btnIconOn);
  nameRow->addWidget(btnIconOff);
  form->addRow(nameRow);

  auto* valueRow = new QHBoxLayout;
  edtPercentVal = Named(new QLineEdit(tabTextPercent), "edtPercentVal");
  // Allows digits or nothing, so neither a sign nor a decimal point can be typed. It sets no upper
  // limit; the range is applied only when stepping.
  edtPercentVal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPercentVal));
  updPercentVal = Named(new TZvUpDown(tabTextPercent, edtPercentVal), "updPercentVal");
  valueRow->addWidget(edtPercentVal, 1);
  valueRow->addWidget(updPercentVal);
  lblPercentVal = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Percentage")), tabTextPercent), "lblPercentVal");
  lblPercentVal->setBuddy(edtPercentVal);
  form->addRow(lblPercentVal, valueRow);

  dvcPercentClr = Named(new TDVColorBox(tabTextPercent), "dvcPercentClr");
  dvcPercentClr->SetShowAutomatic(true);
  lblPercentClr = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Color")), tabTextPercent), "lblPercentClr");
  lblPercentClr->setBuddy(dvcPercentClr);
  form->addRow(lblPercentClr, dvcPercentClr);

  cbxUnit = Named(new QComboBox(tabTextPercent), "cbxUnit");
  cbxUnit->setEditable(true);
  for (const char* unit : {"%", "°C", "°K", "°F", "km", "kg", "ft", "lm", "mph"}) cbxUnit->addItem(QString::fromUtf8(unit));
  // Adding the first item to an empty combo box selects it. Clearing the choice keeps "%" from
  // being returned as the unit when nobody picked one.
  cbxUnit->setCurrentIndex(-1);
  LblUnit = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Unit")), tabTextPercent), "LblUnit");
  LblUnit->setBuddy(cbxUnit);
  form->addRow(LblUnit, cbxUnit);
  LblUnit->hide();
  cbxUnit->hide();

  // The order fixes the page numbers: memo 0, value page 1. The constructor's tab argument and
  // showEvent both rely on it.
  pgcInput->addWidget(tabMemo);
  pgcInput->addWidget(tabTextPercent);
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  FormCreated();

  // Agrees with the default Value of TZvInputValue, so the page shows 100 even if Load is not
  // called.
  updPercentVal->SetPosition(100);
  connect(btnIconOn, &QPushButton::clicked, this, [this] { btnIconClick(); });
  connect(btnIconOff, &QPushButton::clicked, this, [this] { btnIconClick(); });
  FRunIconPicker = [](TZvDialogBrowseIcon& d) { return d.exec() == QDialog::Accepted; };
  // Any tab other than 1 opens the text page.
  pgcInput->setCurrentIndex(tab == 1 ? 1 : 0);
}

void TZvDialogInput::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  // Once the window is up, the value takes the focus, all selected, so typing replaces it.
  QTimer::singleShot(0, this, [this] {
    // Runs on each show, from the event loop. On the value page it is the label edit that gets the
    // focus, not the number. With this as context, the call is dropped if the dialog is destroyed
    // first.
    if (pgcInput->currentIndex() == 0) {
      mmoInput->setFocus(Qt::TabFocusReason);
      mmoInput->selectAll();
    } else {
      edtPercentName->setFocus(Qt::TabFocusReason);
      edtPercentName->selectAll();
    }
  });
}

void TZvDialogInput::SetPrompt(const QString& text) { lblTitle->setText(text); }

void TZvDialogInput::SetText(const QString& text) { mmoInput->setPlainText(text); }

QString TZvDialogInput::Text() const { return mmoInput->toPlainText(); }

// SetPosition writes the clamped number into the edit, so the raw text has to be set after it.
// With "250" the position becomes 100 and the edit ends up showing 250; an empty value gives
// position 0 and an empty edit. After HideArrows there is no associate and only the text is set.
void TZvDialogInput::Load(const TZvInputValue& value) {
  edtPercentName->setText(value.Label);
  if (updPercentVal->Associate()) updPercentVal->SetPosition(value.Value.toInt());
  edtPercentVal->setText(value.Value);
  dvcPercentClr->SetSelected(value.Colour.isEmpty() ? kAutomaticColor : HexToColor(value.Colour));
  cbxUnit->setCurrentText(value.Unit);
  FIconUID = value.Icon;
  UpdateIconButtons();
}

// Reads the number from the edit, not from the arrows, so a typed 250 comes back as "250". Unit
// and icon are returned even while their controls are hidden, so what Load put there survives the
// round trip.
TZvInputValue TZvDialogInput::Result() const {
  TZvInputValue value;
  value.Label = edtPercentName->text();
  value.Value = edtPercentVal->text();
  value.Colour = dvcPercentClr->Selected() == kAutomaticColor ? QString() : dvcPercentClr->SelectedHTML();
  value.Unit = cbxUnit->currentText();
  value.Icon = FIconUID;
  return value;
}

void TZvDialogInput::SetValueCaption(const QString& text) { lblPercentVal->setText(text); }

void TZvDialogInput::HideArrows() {
  // Detaching also takes the arrow keys away from the edit; hiding the buttons alone would leave
  // them stepping between 0 and 100.
  updPercentVal->SetAssociate(nullptr);
  updPercentVal->hide();
}

void TZvDialogInput::SetUnitVisible(bool visible) {
  LblUnit->setVisible(visible);
  cbxUnit->setVisible(visible);
}

void TZvDialogInput::SetIconButtonsVisible(bool visible) {
  FIconButtons = visible;
  UpdateIconButtons();
}

// Shows at most one of the two buttons: btnIconOn when there is an icon, btnIconOff when there is
// none. It must run after each change of FIconUID or FIconButtons.
void TZvDialogInput::UpdateIconButtons() {
  btnIconOn->setVisible(FIconButtons && !FIconUID.isEmpty());
  btnIconOff->setVisible(FIconButtons && FIconUID.isEmpty());
}

void TZvDialogInput::btnIconClick() {
  TZvDialogBrowseIcon picker(nullptr, IconSpec(FIconUID), true);
  // TZvInputValue has no field for alignment or position, so these choices could not be returned.
  for (QWidget* w : {static_cast<QWidget*>(picker.lblIconAlign), static_cast<QWidget*>(picker.cbxIconAlign),
                     static_cast<QWidget*>(picker.lblIconPos), static_cast<QWidget*>(picker.cbxIconPos)})
    w->hide();
  // Cancel leaves the icon alone. After OK a symbol wins over FSelIcon; font icons and media
  // references are kept as they are; the path of an existing file is added to the site's library
  // and replaced by the id that returns. Anything else, including no choice, clears the icon.
  if (FRunIconPicker(picker)) {
    const QString icon = picker.FSelIcon;
    if (!picker.FSelSymbol.isEmpty()) {
      FIconUID = picker.FSelSymbol.left(1);
    } else if (IsFontIcon(icon) || icon.startsWith(kMediaRefPrefix)) {
      FIconUID = icon;
    } else if (!icon.isEmpty() && QFileInfo(icon).isFile()) {
      TZvSite* site = AppServices().CurrentSite();
      IZvSiteMediaLib* lib = site ? site->MediaLib() : nullptr;
      // Without a current site or media library the result is empty, the same as a failed add: it
      // is logged and the dialog is left with no icon.
      FIconUID = lib ? lib->AddMedia(icon, {}, {}, {}, {}, 0) : QString();
      if (FIconUID.isEmpty()) AppServices().Log(QStringLiteral("Icon not added to the media library: ") + icon);
    } else {
      FIconUID.clear();
    }
  }
  UpdateIconButtons();
}
