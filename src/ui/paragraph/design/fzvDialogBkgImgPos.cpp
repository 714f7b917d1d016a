/*
 * Lets the user place a paragraph's background picture and choose how the content stands against
 * it: centred over the picture or in a panel at one side. The constructor builds and connects the
 * controls; Load then fills them from the design.bkg keys of an XML tag, and Store writes them
 * back to a tag. Nothing is written while the user edits, so the controls hold the only working
 * state. One handler derives from the two mode buttons and the blend list which controls are
 * enabled, and both Load and the reset call it last.
 */
#include "fzvDialogBkgImgPos.h"
#include "uzvNamedWidget.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvMenuAdvice.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphDesign.h"
#include "uzvServiceLinks.h"

namespace {

// The stored text of each anchor, in the order of Anchors().
const char* const kAnchorTexts[] = {"left top",   "center top", "right top",   "left",        "center",
                                    "right",      "left bottom", "center bottom", "right bottom"};
// Index of "center" in kAnchorTexts, the fallback for reading and for setting the anchor; it must
// follow any reordering of that table.
constexpr int kCenterAnchor = 4;

// The first item becomes the current one, since the box is empty when the items are added. The
// item order matters to the callers that store or compare an index instead of the text.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  return box;
}

// The pattern also accepts an empty field, so an empty text can reach Store. The validator limits
// what is typed, not what setText puts in, and sets no upper bound; the width merely leaves room
// for about five digits.
QLineEdit* DigitsEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  return edit;
}

// The label of a control, its buddy for the keyboard.
QLabel* Buddy(QWidget* parent, const char* text, QWidget* control) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setBuddy(control);
  return label;
}

// The entry of that text, else the first.
void SelectText(QComboBox* box, const QString& text) { box->setCurrentIndex(qMax(0, box->findText(text))); }

} // namespace

// The order counts: controls first, then the connections, then the translation in FormCreated, and
// last the blend width entries and the initial choices. Checking rbtInsideParag at the end fires
// its toggled signal, which sets the enabled state for the first time.
TZvDialogBkgImgPos::TZvDialogBkgImgPos(QWidget* AOwner) : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogBkgImgPos"));
  setWindowTitle(ZvTrNoop("Background image position"));
  auto* root = new QVBoxLayout(this);

  // The anchor and the picture.
  auto* top = new QHBoxLayout;
  // Radio buttons with the same parent exclude each other. The nine anchors therefore sit in this
  // box and the two content modes in another, so that choosing one kind does not clear the other.
  auto* position = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Position")), this), "grpPosition");
  auto* grid = new QGridLayout(position);
  // Addresses of the member pointers, so that the loop below can create the buttons and assign the
  // members in one go. The order must match kNames, kAnchorTexts and Anchors().
  QRadioButton** anchors[] = {&rbtLeftTop, &rbtCenterTop, &rbtRightTop,    &rbtLeft,       &rbtCenter,
                              &rbtRight,   &rbtLeftBottom, &rbtCenterBottom, &rbtRightBottom};
  static const char* const kNames[] = {"rbtLeftTop", "rbtCenterTop", "rbtRightTop",    "rbtLeft",       "rbtCenter",
                                       "rbtRight",   "rbtLeftBottom", "rbtCenterBottom", "rbtRightBottom"};
  for (int i = 0; i < 9; ++i) {
    *anchors[i] = Named(new QRadioButton(position), kNames[i]);
    // Row and column follow from the index: i = 5 gives row 1, column 2, the place of rbtRight,
    // whose stored text is "right".
    grid->addWidget(*anchors[i], i / 3, i % 3, Qt::AlignCenter);
  }
  top->addWidget(position);
  auto* picture = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Picture")), this), "grpPicture");
  auto* pictureForm = new QFormLayout(picture);
  // These entries are stored as they are shown, so they must stay untranslated values. SelectText
  // also falls back to the first entry, the empty one, when a stored size is not in the list.
  cbxSize = Combo(picture, "cbxSize",
                  {QString(), QStringLiteral("cover"), QStringLiteral("contain"), QStringLiteral("auto"),
                   QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("100% 100%")});
  cbxRepeat = Combo(picture, "cbxRepeat",
                    {QString(), QStringLiteral("repeat"), QStringLiteral("repeat-x"), QStringLiteral("repeat-y"),
                     QStringLiteral("no-repeat"), QStringLiteral("space"), QStringLiteral("round")});
  pictureForm->addRow(Buddy(picture, ZvTrNoop("Size"), cbxSize), cbxSize);
  pictureForm->addRow(Buddy(picture, ZvTrNoop("Repeat"), cbxRepeat), cbxRepeat);
  top->addWidget(picture, 1);
  root->addLayout(top);

  // The content: centred or aside.
  auto* content = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Content")), this), "grpContent");
  auto* contentLayout = new QVBoxLayout(content);
  auto* modes = new QHBoxLayout;
  auto* helpRow = modes;
  rbtInsideParag = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Centered paragraph")), content), "rbtInsideParag");
  rbtOutsideParag = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Paragraph aside the background image")), content),
                          "rbtOutsideParag");
  btnBkgParagImgHelp = Named(new QToolButton(content), "btnBkgParagImgHelp");
  btnBkgParagImgHelp->setText(QString::fromUtf8(ZvTrNoop("Help")));
  btnBkgParagImgHelp->setToolTip(QString::fromUtf8(ZvTrNoop("Help")));
  btnBkgParagImgHelp->setAutoRaise(true);
  // Without the data module there is no icon, and the button keeps its text instead.
  if (DataModule1) {
    btnBkgParagImgHelp->setIcon(DataModule1->Icon(QStringLiteral("information-outline"), 20));
    btnBkgParagImgHelp->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  helpRow->addWidget(rbtInsideParag);
  helpRow->addWidget(rbtOutsideParag);
  helpRow->addStretch(1);
  helpRow->addWidget(btnBkgParagImgHelp);
  contentLayout->addLayout(modes);

  auto* panels = new QHBoxLayout;
  pnlParagCenter = Named(new QWidget(content), "pnlParagCenter");
  auto* centerForm = new QFormLayout(pnlParagCenter);
  centerForm->setContentsMargins(0, 0, 0, 0);
  // The index of the entry is what gets stored (0 to 2), so the order of these texts is part of
  // the stored format; index 0 means no blending.
  cbxBlendMode = Combo(pnlParagCenter, "cbxBlendMode",
                       {QString::fromUtf8(ZvTrNoop("No")), QString::fromUtf8(ZvTrNoop("Inside a black background")),
                        QString::fromUtf8(ZvTrNoop("Inside a white background"))});
  chkBlendOpacity = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Opacity")), pnlParagCenter), "chkBlendOpacity");
  // Left empty here and filled after FormCreated, because its entries pair a translated text with
  // a stored value.
  cbxBlendWidth = Named(new QComboBox(pnlParagCenter), "cbxBlendWidth");
  lblBlendWidth = Named(Buddy(pnlParagCenter, ZvTrNoop("Width"), cbxBlendWidth), "lblBlendWidth");
  centerForm->addRow(Buddy(pnlParagCenter, ZvTrNoop("Use blend mode"), cbxBlendMode), cbxBlendMode);
  centerForm->addRow(QString(), chkBlendOpacity);
  centerForm->addRow(lblBlendWidth, cbxBlendWidth);
  panels->addWidget(pnlParagCenter, 1);

  pnlAsideOptions = Named(new QWidget(content), "pnlAsideOptions");
  auto* asideForm = new QFormLayout(pnlAsideOptions);
  asideForm->setContentsMargins(0, 0, 0, 0);
  cbxAsidePos = Combo(pnlAsideOptions, "cbxAsidePos",
                      {QString::fromUtf8(ZvTrNoop("Left")), QString::fromUtf8(ZvTrNoop("Right"))});
  QStringList widths;
  // Gives "10%" to "100%" in steps of ten. The index is the tens minus one, so index 4, used as
  // the default, is "50%".
  for (int w = 10; w <= 100; w += 10) widths << QString::number(w) + u'%';
  cbxAsideWidth = Combo(pnlAsideOptions, "cbxAsideWidth", widths);
  edtMargin = DigitsEdit(pnlAsideOptions, "edtMargin");
  edtPadding = DigitsEdit(pnlAsideOptions, "edtPadding");
  cbxSpacingUnit = Combo(pnlAsideOptions, "cbxSpacingUnit",
                         {QStringLiteral("px"), QStringLiteral("em"), QStringLiteral("vh"), QStringLiteral("vw"),
                          QStringLiteral("vmin"), QStringLiteral("vmax")});
  QStringList opacities;
  // Eleven entries, 0 to 10, so that the index equals the opacity value; Load and Store rely on
  // this and use the index directly.
  for (int o = 0; o <= 10; ++o) opacities << QString::number(o);
  cbxBkgOpacity = Combo(pnlAsideOptions, "cbxBkgOpacity", opacities);
  clrParagBkg = Named(new TDVColorBox(pnlAsideOptions), "clrParagBkg");
  clrParagBkg->SetOnTranslateColorDialog([](TDVColorDialog* dialog) {
    if (dialog) TranslateWidgetTree(dialog);
  });
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Alignment"), cbxAsidePos), cbxAsidePos);
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Width"), cbxAsideWidth), cbxAsideWidth);
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Margin"), edtMargin), edtMargin);
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Padding"), edtPadding), edtPadding);
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Unit"), cbxSpacingUnit), cbxSpacingUnit);
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Opacity"), cbxBkgOpacity), cbxBkgOpacity);
  asideForm->addRow(Buddy(pnlAsideOptions, ZvTrNoop("Background"), clrParagBkg), clrParagBkg);
  panels->addWidget(pnlAsideOptions, 1);
  contentLayout->addLayout(panels);
  root->addWidget(content);

  // The reveal effect applies whichever way the content stands.
  auto* effectRow = new QHBoxLayout;
  // The empty first entry stands for no effect, and HasEffect depends on it being at index 0.
  cbxParaDisplay = Combo(this, "cbxParaDisplay", QStringList{QString()} + ParagraphRevealEffects());
  effectRow->addWidget(Buddy(this, ZvTrNoop("Effects"), cbxParaDisplay));
  effectRow->addWidget(cbxParaDisplay);
  effectRow->addStretch(1);
  root->addLayout(effectRow);

  auto* buttons = new QHBoxLayout;
  Button3 = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Default value")), this), "Button3");
  // In a Qt dialog an auto-default button can be pressed by Enter; this one would then discard
  // choices by accident.
  Button3->setAutoDefault(false);
  buttons->addWidget(Button3);
  buttons->addStretch(1);
  root->addLayout(buttons);
  AddOkCancelButtons(this, root, btnOK, btnCancel);

  // Both buttons are connected, so one switch of mode runs the handler twice. That does no harm,
  // as it only derives the enabled state from what is checked at that moment.
  connect(rbtInsideParag, &QRadioButton::toggled, this, [this] { rbtInsideParagClick(); });
  connect(rbtOutsideParag, &QRadioButton::toggled, this, [this] { rbtInsideParagClick(); });
  connect(cbxBlendMode, &QComboBox::currentIndexChanged, this, [this] { rbtInsideParagClick(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(btnBkgParagImgHelp, &QToolButton::clicked, this, [this] { btnBkgParagImgHelpClick(); });
  FormCreated();

  // After the translation: the entries of the blend width carry their stored values.
  cbxBlendWidth->addItem(ZvTr("Automatic"), QStringLiteral("fit-content"));
  // The second argument is the value to be stored, the first only the translated text, so the
  // stored value does not depend on the interface language.
  cbxBlendWidth->addItem(ZvTr("Mini"), QStringLiteral("min-content"));
  cbxBlendWidth->addItem(ZvTr("Max. length"), QString());
  AutoSizeRadioButton(rbtInsideParag);
  AutoSizeRadioButton(rbtOutsideParag);
  rbtCenter->setChecked(true);
  rbtInsideParag->setChecked(true);
}

// The index in this list is the link between a button and its text in kAnchorTexts; Position and
// SetPosition both walk it, so the two orders must stay the same.
QList<QRadioButton*> TZvDialogBkgImgPos::Anchors() const {
  return {rbtLeftTop, rbtCenterTop, rbtRightTop, rbtLeft, rbtCenter, rbtRight, rbtLeftBottom, rbtCenterBottom, rbtRightBottom};
}

// Returns the stored text of the checked anchor, for instance "right top" for index 2, or "center"
// when none is checked.
QString TZvDialogBkgImgPos::Position() const {
  const QList<QRadioButton*> anchors = Anchors();
  for (int i = 0; i < anchors.size(); ++i)
    if (anchors[i]->isChecked()) return QString::fromLatin1(kAnchorTexts[i]);
  return QString::fromLatin1(kAnchorTexts[kCenterAnchor]);
}

// The comparison is exact: "left top" checks index 0, while "top left" or an unknown text matches
// nothing and leaves the centre chosen.
void TZvDialogBkgImgPos::SetPosition(const QString& position) {
  const QList<QRadioButton*> anchors = Anchors();
  int checked = kCenterAnchor;
  for (int i = 0; i < anchors.size(); ++i)
    if (position == QLatin1String(kAnchorTexts[i])) checked = i;
  anchors[checked]->setChecked(true);
}

// Reads the entry's data, not its visible text, which is translated. With no current entry the
// value is "fit-content".
QString TZvDialogBkgImgPos::BlendWidth() const {
  return cbxBlendWidth->currentIndex() >= 0 ? cbxBlendWidth->currentData().toString() : QStringLiteral("fit-content");
}

// Looks for the stored value first, then for the visible text, and settles on the first entry if
// neither fits. "min-content" gives entry 1; "300px" is found nowhere and gives entry 0, so a
// later Store with blending on writes "fit-content".
void TZvDialogBkgImgPos::SetBlendWidth(const QString& value) {
  int entry = cbxBlendWidth->findData(value);
  if (entry < 0) entry = cbxBlendWidth->findText(value);
  cbxBlendWidth->setCurrentIndex(qMax(0, entry));
}

// Brings the enabled state in line with the mode and the blend list. It changes no choice, so it
// can be called at any time and repeatedly.
void TZvDialogBkgImgPos::rbtInsideParagClick() {
  const bool centred = rbtInsideParag->isChecked();
  SetControlsEnabled(pnlAsideOptions, {}, rbtOutsideParag->isChecked(), false);
  SetControlsEnabled(pnlParagCenter, {}, centred, false);
  // With the content aside, the whole centre panel must stay disabled; going on would enable the
  // three blend controls again.
  if (!centred) return;
  const bool blend = cbxBlendMode->currentIndex() > 0;
  // Must come after the panel as a whole was enabled, since these three are then narrowed to the
  // case where a blend mode is chosen.
  chkBlendOpacity->setEnabled(blend);
  lblBlendWidth->setEnabled(blend);
  cbxBlendWidth->setEnabled(blend);
}

// Changes the controls only; the tag is untouched until Store. Margin, padding, unit, opacity,
// colour and effect keep their current values.
void TZvDialogBkgImgPos::Button3Click() {
  rbtCenter->setChecked(true);
  rbtInsideParag->setChecked(true);
  SelectText(cbxSize, QStringLiteral("cover"));
  SelectText(cbxRepeat, QStringLiteral("no-repeat"));
  cbxAsidePos->setCurrentIndex(0);
  // Index 4 is "50%", the same width that Load takes as its default.
  cbxAsideWidth->setCurrentIndex(4);
  cbxBlendMode->setCurrentIndex(0);
  chkBlendOpacity->setChecked(false);
  cbxBlendWidth->setCurrentIndex(0);
  // Called explicitly because Qt sends no change signal when a control already has the value set.
  rbtInsideParagClick();
}

void TZvDialogBkgImgPos::btnBkgParagImgHelpClick() {
  const QString url = GetOnlineURL(OnlineLinkNumber(QStringLiteral("BkgParagImgHelp")));
  // A handler set in FOpenUrl takes precedence; otherwise the address goes to the shell.
  if (FOpenUrl) FOpenUrl(url);
  else ShellOpenWebAddress(url);
}

// Fills every choice from the tag, with a default for each missing key: an empty tag gives a
// centred picture, "cover", "no-repeat" and centred content. bv must not be null, as it is read
// without a check.
void TZvDialogBkgImgPos::Load(const TXMLTag* bv) {
  const auto text = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  // The hints of the anchors: the horizontal word, then the vertical one.
  const QString left = ZvTr("Left"), right = ZvTr("Right"), centre = ZvTr("Centered");
  const QString topWord = ZvTr("Top"), bottom = ZvTr("Bottom");
  const std::pair<QRadioButton*, QString> hints[] = {{rbtLeftTop, left + u' ' + topWord},
                                                     {rbtCenterTop, centre + u' ' + topWord},
                                                     {rbtRightTop, right + u' ' + topWord},
                                                     {rbtLeft, left},
                                                     {rbtCenter, centre},
                                                     {rbtRight, right},
                                                     {rbtLeftBottom, left + u' ' + bottom},
                                                     {rbtCenterBottom, centre + u' ' + bottom},
                                                     {rbtRightBottom, right + u' ' + bottom}};
  for (const auto& [button, hint] : hints) {
    button->setToolTip(hint);
    // The anchor buttons have no text of their own, so the hint also serves as their name for
    // screen readers.
    button->setAccessibleName(hint);
  }

  SetPosition(text("design.bkg.position", "center"));
  SelectText(cbxRepeat, text("design.bkg.repeat", "no-repeat"));
  SelectText(cbxSize, text("design.bkg.size", "cover"));
  const QString aside = text("design.bkg.aside.position", "no");
  // "no" is the stored mark for centred content. Among other values "right" selects the right side
  // and anything else the left.
  if (aside == QLatin1String("no")) {
    rbtInsideParag->setChecked(true);
    cbxAsidePos->setCurrentIndex(0);
    cbxAsideWidth->setCurrentIndex(4);
  } else {
    rbtOutsideParag->setChecked(true);
    cbxAsidePos->setCurrentIndex(aside == QLatin1String("right") ? 1 : 0);
    // Trimmed so that blanks around the stored width do not spoil the exact match. A width outside
    // the list, such as "45%", selects the first entry, "10%".
    SelectText(cbxAsideWidth, text("design.bkg.aside.width", "50%").trimmed());
  }
  // The aside values from here on are read in centred mode too, so that a switch to the other mode
  // starts from what is stored.
  edtPadding->setText(text("design.bkg.aside.padding", "1"));
  edtMargin->setText(text("design.bkg.aside.margin", "2"));
  SelectText(cbxSpacingUnit, text("design.bkg.aside.space_unit", "em"));
  const int opacity = bv->ReadInteger(QStringLiteral("design.bkg.aside.opacity"), 7);
  // The range check keeps the index within the eleven entries: a stored 12 becomes 7, while 0 and
  // 10 are kept.
  cbxBkgOpacity->setCurrentIndex(opacity >= 0 && opacity <= 10 ? opacity : 7);
  clrParagBkg->SetSelected(TColorValue(AsideColorFromStored(text("design.bkg.aside.color", ""), 0xFFFFFF)));
  const int blend = bv->ReadInteger(QStringLiteral("design.bkg.center.blendmode"), 0);
  // A number outside the three entries, such as 3, counts as no blending.
  cbxBlendMode->setCurrentIndex(blend >= 0 && blend <= 2 ? blend : 0);
  chkBlendOpacity->setChecked(bv->ReadBool(QStringLiteral("design.bkg.center.opacity"), false));
  SetBlendWidth(text("design.bkg.center.width", "fit-content"));
  SelectText(cbxParaDisplay, text("design.bkg.effect", ""));
  // The setters above signal only real changes, so loading values equal to the current ones would
  // not run the handler by itself.
  rbtInsideParagClick();
}

// Writes the anchor, repeat, size and effect in either mode, but only the keys of the mode chosen.
// The other mode's keys are not removed, so values already in the tag survive and Load can show
// them again.
void TZvDialogBkgImgPos::Store(TXMLTag* bv) const {
  const auto write = [bv](const char* key, const QString& value) { bv->WriteString(QString::fromLatin1(key), value); };
  write("design.bkg.position", Position());
  write("design.bkg.repeat", cbxRepeat->currentText());
  write("design.bkg.size", cbxSize->currentText());
  if (rbtInsideParag->isChecked()) {
    write("design.bkg.aside.position", QStringLiteral("no"));
    const int blend = qMax(0, cbxBlendMode->currentIndex());
    bv->WriteInteger(QStringLiteral("design.bkg.center.blendmode"), blend);
    // With blending off, the opacity and width keys are left as they were; blendmode 0 alone
    // records the choice.
    if (blend > 0) {
      bv->WriteBool(QStringLiteral("design.bkg.center.opacity"), chkBlendOpacity->isChecked());
      write("design.bkg.center.width", BlendWidth());
    }
  } else {
    // Writing "left" or "right" over this key is also what marks the aside mode for Load, which
    // looks for "no" here.
    write("design.bkg.aside.position",
          cbxAsidePos->currentIndex() == 1 ? QStringLiteral("right") : QStringLiteral("left"));
    write("design.bkg.aside.width", cbxAsideWidth->currentText().trimmed());
    write("design.bkg.aside.padding", edtPadding->text());
    write("design.bkg.aside.margin", edtMargin->text());
    write("design.bkg.aside.space_unit", cbxSpacingUnit->currentText());
    // The index is the opacity itself, so the seventh step is stored as 7; qMax turns "no entry"
    // (-1) into 0.
    bv->WriteInteger(QStringLiteral("design.bkg.aside.opacity"), qMax(0, cbxBkgOpacity->currentIndex()));
    write("design.bkg.aside.color", AsideColorToStored(int(clrParagBkg->Selected())));
  }
  write("design.bkg.effect", cbxParaDisplay->currentText());
}

// Reads the list as it stands in the dialog, not the tag. Both the empty first entry and no entry
// at all (-1) count as no effect.
bool TZvDialogBkgImgPos::HasEffect() const { return cbxParaDisplay->currentIndex() > 0; }
