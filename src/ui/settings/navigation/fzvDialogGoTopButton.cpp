/*
 * Lets the user edit the floating page buttons of the current site in one form. The constructor
 * builds the controls, fills them from the site and then runs the two enabling handlers, so that
 * the form opens in a consistent state. Until OK nothing reaches the site: the handlers only
 * switch controls on and off, and btnOKClick alone stores the values. The icon table ties loading
 * and storing together, because a row's position in it is also the item's position in the icon
 * list. Without a current site the form opens with its initial controls and OK stores nothing.
 */
#include "fzvDialogGoTopButton.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvSettingsPage.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvSite.h"

// The order of the rows is the order of the icon list, so row index and list index can stand for
// each other. Only the Up name is stored in the site; the down icon follows from the row. The
// count of 10 is written out again in the loading loop and in btnOKClick, and must change with the
// table.
const TZvGoTopIconPair kGoTopIconPairs[10] = {
    {"arrow-up", 0xF062, "arrow-down", 0xF063},
    {"arrow-circle-o-up", 0xF01B, "arrow-circle-o-down", 0xF01A},
    {"arrow-circle-up", 0xF0AA, "arrow-circle-down", 0xF0AB},
    {"angle-up", 0xF106, "angle-down", 0xF107},
    {"angle-double-up", 0xF102, "angle-double-down", 0xF103},
    {"chevron-up", 0xF077, "chevron-down", 0xF078},
    {"chevron-circle-up", 0xF139, "chevron-circle-down", 0xF13A},
    {"caret-up", 0xF0D8, "caret-down", 0xF0D7},
    {"caret-square-o-up", 0xF151, "caret-square-o-down", 0xF150},
    {"hand-o-up", 0xF0A6, "hand-o-down", 0xF0A7},
};

namespace {

// Start position in pixels used when the field's text is not a number, for instance when it was
// left empty.
constexpr int kDefaultStartPos = 220;

// The size classes and how the list names them.
const char* const kSizeValues[] = {"", "fa-2x", "fa-3x", "fa-4x", "fa-5x"};

// The text between the first two double quotes of text, with its first letter in upper case.
QString QuotedPart(const QString& text) {
  // For the caption Button "scroll down" the quotes are at 7 and 19, so 11 characters from
  // position 8 are taken and the result is: Scroll down. With fewer than two quotes close stays at
  // -1, which is never greater than open, and the result is empty.
  const qsizetype open = text.indexOf(u'"');
  const qsizetype close = open >= 0 ? text.indexOf(u'"', open + 1) : -1;
  QString part = close > open ? text.mid(open + 1, close - open - 1) : QString();
  if (!part.isEmpty()) part[0] = part[0].toUpper();
  return part;
}

// "No navigation (no header, no menu, no footer)" as a list entry: the words before the
// parenthesis in bold, the parenthesis cut after its second item.
QString NoNavigationEntry(QString text) {
  // In the English text the second comma follows "no menu", so the entry is cut to "No navigation
  // (no header, no menu)". A translation with fewer than two commas is kept whole.
  const qsizetype first = text.indexOf(u',');
  const qsizetype second = first >= 0 ? text.indexOf(u',', first + 1) : -1;
  if (second >= 0) text = text.left(second) + u')';
  const qsizetype paren = text.indexOf(u'(');
  // The bold tag opened below has to be closed in both cases: before the parenthesis, or at the
  // end of the text if there is none.
  if (paren >= 0) text.replace(paren, 1, QStringLiteral("</b>("));
  else text += QStringLiteral("</b>");
  return QStringLiteral("<li><b>") + text + QStringLiteral("</li>");
}

// Reads the value out of the current item's data: what follows the last '='. A value can therefore
// not contain that sign itself. Data without one, or a list with no selection, gives an empty
// text.
QString ItemValue(const QComboBox* list) {
  const QString data = list->currentData().toString();
  const qsizetype eq = data.lastIndexOf(u'=');
  return eq >= 0 ? data.mid(eq + 1) : QString();
}

// Lower case keeps the stored colours in one spelling, whatever case the colour box returns.
QString HtmlColor(const TDVColorBox* box) { return box->SelectedHTML().toLower(); }

} // namespace

// Joins two captions that are translated anyway, so the combined one needs no translation of its
// own. A translation of the second caption has to keep its straight double quotes, since
// QuotedPart looks for them.
QString TZvDialogGoTopButton::CaptionWithScrollDown() {
  return ZvTr("Button \"Back to top\"") + QStringLiteral(" + \"") + QuotedPart(ZvTr("Button \"scroll down\"")) + u'"';
}

TZvDialogGoTopButton::TZvDialogGoTopButton(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogGoTopButton"));
  setWindowTitle(ZvTrNoop("Button \"Back to top\""));
  auto* root = new QVBoxLayout(this);

  chkUseButton = new QCheckBox(ZvTrNoop("Add this button to every pages of your website"), this);
  chkUseButton->setObjectName(QStringLiteral("chkUseButton"));
  root->addWidget(chkUseButton);

  pnlProperties = new QWidget(this);
  pnlProperties->setObjectName(QStringLiteral("pnlProperties"));
  auto* props = new QGridLayout(pnlProperties);
  props->setContentsMargins(0, 0, 0, 0);

  // The icon pair, drawn in the Font Awesome font of the program's templates.
  cbxIconStyle = new QComboBox(pnlProperties);
  cbxIconStyle->setObjectName(QStringLiteral("cbxIconStyle"));
  // addApplicationFont returns -1 when the file cannot be loaded. The list then asks for a font
  // named FontAwesome, which shows the icons only if such a font is installed.
  const int fontId = QFontDatabase::addApplicationFont(TemplatesDir() +
                                                       QStringLiteral("scripts/bootstrap/fonts/fontawesome-webfont.ttf"));
  const QStringList families = fontId >= 0 ? QFontDatabase::applicationFontFamilies(fontId) : QStringList();
  QFont iconFont = cbxIconStyle->font();
  iconFont.setFamily(families.isEmpty() ? QStringLiteral("FontAwesome") : families.first());
  iconFont.setPointSizeF(iconFont.pointSizeF() * 1.3);
  cbxIconStyle->setFont(iconFont);
  // Each item shows the up and the down glyph of one table row, added in table order; loading and
  // btnOKClick rely on that order.
  for (const TZvGoTopIconPair& p : kGoTopIconPairs)
    cbxIconStyle->addItem(QString(8, u' ') + QChar(p.UpGlyph) + QString(6, u' ') + QChar(p.DownGlyph));
  cbxIconStyle->setAccessibleName(ZvTrNoop("Icon"));
  props->addWidget(cbxIconStyle, 0, 0, 1, 2);

  auto* sizeLabel = new QLabel(ZvTrNoop("Size"), pnlProperties);
  sizeLabel->setObjectName(QStringLiteral("lblIconSize"));
  cbxIconSize = new QComboBox(pnlProperties);
  cbxIconSize->setObjectName(QStringLiteral("cbxIconSize"));
  const QString sizes[] = {ZvTr("Small"), ZvTr("Medium"), ZvTr("Large"), ZvTr("Large") + u'+',
                           ZvTr("Large") + QStringLiteral("++")};
  // The class goes into the item data, where loading finds it again with findData and btnOKClick
  // reads it back. Both arrays must keep five entries in the same order.
  for (int i = 0; i < 5; ++i) cbxIconSize->addItem(sizes[i], QString::fromLatin1(kSizeValues[i]));
  sizeLabel->setBuddy(cbxIconSize);
  props->addWidget(sizeLabel, 1, 0);
  props->addWidget(cbxIconSize, 1, 1);

  auto* colorLabel = new QLabel(ZvTrNoop("Color"), pnlProperties);
  colorLabel->setObjectName(QStringLiteral("lblIconColor"));
  dvcIconColor = new TDVColorBox(pnlProperties);
  dvcIconColor->setObjectName(QStringLiteral("dvcIconColor"));
  colorLabel->setBuddy(dvcIconColor);
  auto* bkgLabel = new QLabel(ZvTrNoop("Background"), pnlProperties);
  bkgLabel->setObjectName(QStringLiteral("lblIconBkgColor"));
  dvcIconBkgColor = new TDVColorBox(pnlProperties);
  dvcIconBkgColor->setObjectName(QStringLiteral("dvcIconBkgColor"));
  bkgLabel->setBuddy(dvcIconBkgColor);
  props->addWidget(colorLabel, 2, 0);
  props->addWidget(dvcIconColor, 2, 1);
  props->addWidget(bkgLabel, 3, 0);
  props->addWidget(dvcIconBkgColor, 3, 1);

  auto* shape = new QGroupBox(ZvTrNoop("Style"), pnlProperties);
  shape->setObjectName(QStringLiteral("gbxShape"));
  auto* shapes = new QVBoxLayout(shape);
  rbtShapeSquare = new QRadioButton(ZvTrNoop("Square"), shape);
  rbtShapeSquare->setObjectName(QStringLiteral("rbtShapeSquare"));
  rbtShapeRounded = new QRadioButton(ZvTrNoop("Round corners"), shape);
  rbtShapeRounded->setObjectName(QStringLiteral("rbtShapeRounded"));
  rbtShapeDisc = new QRadioButton(ZvTrNoop("Circle"), shape);
  rbtShapeDisc->setObjectName(QStringLiteral("rbtShapeDisc"));
  shapes->addWidget(rbtShapeSquare);
  shapes->addWidget(rbtShapeRounded);
  shapes->addWidget(rbtShapeDisc);
  props->addWidget(shape, 0, 2, 4, 1);

  // Back to top: when it shows.
  gbxBackToTop = new QGroupBox(ZvTrNoop("Button \"Back to top\""), pnlProperties);
  gbxBackToTop->setObjectName(QStringLiteral("gbxBackToTop"));
  auto* top = new QHBoxLayout(gbxBackToTop);
  auto* startLabel = new QLabel(ZvTrNoop("Show button after a scroll down of"), gbxBackToTop);
  startLabel->setObjectName(QStringLiteral("lblStartPos"));
  edtStartPos = new QLineEdit(gbxBackToTop);
  edtStartPos->setObjectName(QStringLiteral("edtStartPos"));
  edtStartPos->setMaxLength(4);
  // Accepts up to four digits and also an empty field, which is why btnOKClick needs a fallback
  // number.
  edtStartPos->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtStartPos));
  edtStartPos->setMaximumWidth(edtStartPos->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
  // A line edit does not step numbers by itself; the filter hands its key presses to eventFilter
  // first.
  edtStartPos->installEventFilter(this);
  startLabel->setBuddy(edtStartPos);
  auto* px = new QLabel(QStringLiteral("px"), gbxBackToTop);
  px->setObjectName(QStringLiteral("lblStartPosUnit"));
  top->addWidget(startLabel);
  top->addSpacing(8);
  top->addWidget(edtStartPos);
  top->addSpacing(8);
  top->addWidget(px);
  top->addStretch(1);
  props->addWidget(gbxBackToTop, 4, 0, 1, 3);

  // Scroll down: its animation.
  gbxScrollDown = new QGroupBox(ZvTrNoop("Button \"scroll down\""), pnlProperties);
  gbxScrollDown->setObjectName(QStringLiteral("gbxScrollDown"));
  auto* down = new QGridLayout(gbxScrollDown);
  auto* animLabel = new QLabel(ZvTrNoop("Animation"), gbxScrollDown);
  animLabel->setObjectName(QStringLiteral("lblBtnAnim"));
  cbxBtnAnim = new QComboBox(gbxScrollDown);
  cbxBtnAnim->setObjectName(QStringLiteral("cbxBtnAnim"));
  // The entry without animation must stay first, because cbxBtnAnimChange takes every index above
  // 0 as animated.
  AddCaptionValueEntry(cbxBtnAnim, ZvTr("No"), QString());
  AddCaptionValueEntry(cbxBtnAnim, ZvTr("Bounce"), QStringLiteral("bounce-up-down"));
  AddCaptionValueEntry(cbxBtnAnim, ZvTr("Zoom") + QStringLiteral("(+ / -)"), QStringLiteral("zoom-in-out"));
  animLabel->setBuddy(cbxBtnAnim);
  lblBtnAnimCount = new QLabel(ZvTrNoop("Loop"), gbxScrollDown);
  lblBtnAnimCount->setObjectName(QStringLiteral("lblBtnAnimCount"));
  cbxBtnAnimCount = new QComboBox(gbxScrollDown);
  cbxBtnAnimCount->setObjectName(QStringLiteral("cbxBtnAnimCount"));
  // Index 0 means endless and is stored as -1; the entries after it hold their number as value, so
  // "2 times" is at index 1.
  AddCaptionValueEntry(cbxBtnAnimCount, ZvTr("Infinite"), QString());
  for (int n = 2; n <= 8; ++n)
    AddCaptionValueEntry(cbxBtnAnimCount, QString::number(n) + u' ' + ZvTr("times"), QString::number(n));
  lblBtnAnimCount->setBuddy(cbxBtnAnimCount);
  htmButtonDownHlp = new TDVHtmlLabel(gbxScrollDown);
  htmButtonDownHlp->setObjectName(QStringLiteral("htmButtonDownHlp"));
  htmButtonDownHlp->setWordWrap(true);
  down->addWidget(animLabel, 0, 0);
  down->addWidget(cbxBtnAnim, 0, 1);
  down->addWidget(lblBtnAnimCount, 1, 0);
  down->addWidget(cbxBtnAnimCount, 1, 1);
  down->addWidget(htmButtonDownHlp, 2, 0, 1, 3);
  down->setColumnStretch(2, 1);
  props->addWidget(gbxScrollDown, 5, 0, 1, 3);
  root->addWidget(pnlProperties);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });

  connect(chkUseButton, &QCheckBox::toggled, this, [this] { chkUseButtonClick(); });
  connect(cbxBtnAnim, &QComboBox::currentIndexChanged, this, [this] { cbxBtnAnimChange(); });
  // Each call puts its second widget right behind its first, so the chain has to be built from its
  // start to its end.
  setTabOrder(chkUseButton, cbxIconStyle);
  setTabOrder(cbxIconStyle, cbxIconSize);
  setTabOrder(cbxIconSize, dvcIconColor);
  setTabOrder(dvcIconColor, dvcIconBkgColor);
  setTabOrder(dvcIconBkgColor, rbtShapeSquare);
  setTabOrder(rbtShapeSquare, edtStartPos);
  setTabOrder(edtStartPos, cbxBtnAnim);
  setTabOrder(cbxBtnAnim, cbxBtnAnimCount);
  setTabOrder(cbxBtnAnimCount, btnOK);
  setTabOrder(btnOK, btnCancel);
  FormCreated();

  // The caption names both buttons.
  setWindowTitle(CaptionWithScrollDown());
  htmButtonDownHlp->SetMarkup(
      ZvTr("The scroll down button appears automatically only when the following 3 options are activated in a topic:") +
      QStringLiteral("<ul>") + NoNavigationEntry(ZvTr("No navigation (no header, no menu, no footer)")) +
      QStringLiteral("<li><b>") + ZvTr("No theme") + QStringLiteral("</b></li><li>") +
      ZvTr("whose first paragraph uses the %s option")
          .replace(QStringLiteral("%s"), QStringLiteral("<b>") + ZvTr("Full height") + QStringLiteral("</b>")) +
      QStringLiteral("</li></ul>"));

  // The site's settings.
  const TZvSite* site = AppServices().CurrentSite();
  if (site) {
    chkUseButton->setChecked(site->GetUseGoTopButton());
    edtStartPos->setText(QString::number(site->GetGoTopButtonStartPos()));
    const QString size = site->GetGoTopButtonSize();
    // findData returns -1 for a stored size the list does not know; the list then has no selection
    // and OK stores the empty size.
    cbxIconSize->setCurrentIndex(size.isEmpty() ? 0 : cbxIconSize->findData(size));
    const QString radius = site->GetGoTopButtonRadius();
    // Every radius other than empty or 50% shows as round corners, and OK then stores 14% for it.
    if (radius.isEmpty()) rbtShapeSquare->setChecked(true);
    else if (radius == QLatin1String("50%")) rbtShapeDisc->setChecked(true);
    else rbtShapeRounded->setChecked(true);
    dvcIconColor->SetSelected(HexToColor(site->GetGoTopButtonColor()));
    dvcIconBkgColor->SetSelected(HexToColor(site->GetGoTopButtonBkgColor()));
    SelectItemByValue(cbxBtnAnim, site->GetGoDownButtonAnim());
    const int count = site->GetGoDownButtonAnimCount();
    if (count < 0) cbxBtnAnimCount->setCurrentIndex(0);
    else SelectItemByValue(cbxBtnAnimCount, QString::number(count));
    int icon = 0;
    // An icon name that is in no row leaves index 0, the plain arrow pair.
    for (int i = 0; i < 10; ++i)
      if (site->GetGoTopButtonIcon() == QLatin1String(kGoTopIconPairs[i].Up)) icon = i;
    cbxIconStyle->setCurrentIndex(icon);
  }
  // toggled is emitted only when the box really changes, so a site with the button off has
  // triggered nothing. The second call is needed because chkUseButtonClick passes on to it only
  // when the box is ticked.
  chkUseButtonClick();
  cbxBtnAnimChange();
}

bool TZvDialogGoTopButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtStartPos && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      bool ok = false;
      int value = edtStartPos->text().toInt(&ok);
      // An empty field steps from the default: Up gives 221, Down gives 219.
      if (!ok) value = kDefaultStartPos;
      // Stays within the limits: Up on 9999 keeps 9999, and Down on 1 or on a typed 0 gives 1.
      edtStartPos->setText(QString::number(qBound(1, value + (key == Qt::Key_Up ? 1 : -1), 9999)));
      return true;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}

void TZvDialogGoTopButton::chkUseButtonClick() {
  SetControlsEnabled(pnlProperties, {}, chkUseButton->isChecked(), false);
  // The loop count also depends on the animation, so its state is worked out again after the whole
  // panel was switched on.
  if (chkUseButton->isChecked()) cbxBtnAnimChange();
}

void TZvDialogGoTopButton::cbxBtnAnimChange() {
  // Neither the first entry nor a list without selection (-1) counts as animated.
  const bool animated = cbxBtnAnim->currentIndex() > 0 && chkUseButton->isChecked();
  lblBtnAnimCount->setEnabled(animated);
  cbxBtnAnimCount->setEnabled(animated);
}

void TZvDialogGoTopButton::btnOKClick() {
  if (TZvSite* site = AppServices().CurrentSite()) {
    bool ok = false;
    const int start = edtStartPos->text().trimmed().toInt(&ok);
    // An empty field stores 220; a typed 0 is a number and is stored as it is.
    site->SetGoTopButtonStartPos(ok ? start : kDefaultStartPos);
    site->SetUseGoTopButton(chkUseButton->isChecked());
    const int icon = cbxIconStyle->currentIndex();
    // The test keeps the table access in range; without a selection the stored icon stays.
    if (icon >= 0 && icon < 10) site->SetGoTopButtonIcon(QString::fromLatin1(kGoTopIconPairs[icon].Up));
    site->SetGoTopButtonSize(cbxIconSize->currentIndex() >= 0 ? cbxIconSize->currentData().toString() : QString());
    site->SetGoTopButtonRadius(rbtShapeSquare->isChecked() ? QString()
                               : rbtShapeDisc->isChecked() ? QStringLiteral("50%")
                                                           : QStringLiteral("14%"));
    site->SetGoTopButtonColor(HtmlColor(dvcIconColor));
    site->SetGoTopButtonBkgColor(HtmlColor(dvcIconBkgColor));
    site->SetGoDownButtonAnim(cbxBtnAnim->currentIndex() >= 0 ? ItemValue(cbxBtnAnim) : QString());
    // A stored count that the list does not offer left it without a selection: it is kept.
    const int countIndex = cbxBtnAnimCount->currentIndex();
    // -1 is a form that loading recognises as endless looping. The other entries store their
    // number, so "3 times" gives 3.
    if (countIndex == 0) site->SetGoDownButtonAnimCount(-1);
    else if (countIndex > 0) site->SetGoDownButtonAnimCount(ItemValue(cbxBtnAnimCount).toInt());
  }
  done(QDialog::Accepted);
}
