// The design options of the paragraph bound to the panel: how it is displayed or published,
// its style, alert colour and background opacity, the place of its object against the text,
// its tab and PDF visibility, its properties, background position, watermark and head-code
// dialogs, the item's search-engine title, and the rule that shows the background controls.
// Each change is written into the paragraph at once, marks the topic modified and reaches the
// preview by a script, a replacement of the paragraph or a reload.
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickCommands.h"
#include "fzvBrickDesignPage.h"
#include "fzvDialogBkgImgPos.h"
#include "fzvDialogParagProps.h"
#include "fzvFrameBrickDesignRefresh.h"
#include "uzvParagraphPartHost.h"
#include "fzvFormEditor.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBoundParagraph.h"
#include "uzvControlHelpers.h"
#include "uzvEditorDialogs.h"
#include "uzvEditorScripts.h"
#include "uzvItems.h"
#include "uzvParagraph.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphDesign.h"
#include "uzvParagraphPanelRules.h"
#include "uzvParagraphText.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

// The class of the background style. FillLists puts the same text into the data of its style
// entry, and UpdateParallaxEnablers and cbxParaStyleChange compare against it, so the two
// spellings must stay equal.
const QString kParallax = QStringLiteral("zv-parallax");
// Stands for "no colour chosen". LoadDesign falls back to the same text when a colour tag is
// absent, so an unset colour compares equal to it in UpdateParallaxEnablers and does not count as
// a choice.
const QString kNoColorText = QStringLiteral("#000001");
// Link numbers of the maker's link table: the help on the display and on the parallax effect.
constexpr int kParagDatestampHelpLink = 62;
constexpr int kParallaxHelpLink = 70;

// The row of a vertical layout that holds the widget, none when it is not there.
QHBoxLayout* RowOf(QLayout* column, QWidget* widget) {
  if (!column) return nullptr;
  // Only rows added directly to the column are searched. For a plain widget or a stretch, layout()
  // is null and the cast gives null, so such items are passed over.
  for (int i = 0; i < column->count(); ++i)
    if (auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(i)->layout()))
      if (row->indexOf(widget) >= 0) return row;
  // Callers test for this and then skip the insertion; their new button still exists under its
  // parent but is in no row.
  return nullptr;
}

// Both "hidden" and "not published" show in the preview by this one class; the paragraph's HTML is
// not generated again for them.
QString AddClassScript() { return QStringLiteral("$(\"{PARA}\").addClass(\"lve-not-generated\")"); }
QString RemoveClassScript() { return QStringLiteral("$(\"{PARA}\").removeClass(\"lve-not-generated\")"); }

// The class of a style entry ("caption=class").
QString EntryClass(const QComboBox* box) {
  // Without a selected entry the class is empty, which matches neither the background nor the
  // alert style, so both option panels end up hidden.
  return box->currentIndex() >= 0 ? StyleEntryClass(box->currentData().toString()) : QString();
}

QComboBox* DesignCombo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QCheckBox* DesignCheck(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

TDVColorBox* DesignColorBox(QWidget* parent, const char* name) {
  auto* box = new TDVColorBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The data of every entry of a list ("caption=value" entries), and their captions.
QStringList DesignEntryData(const QComboBox* box) {
  // The list keeps the order of the entries, so a position found in it by StyleEntryIndex can be
  // used directly as the index of the combo box.
  QStringList entries;
  entries.reserve(box->count());
  for (int i = 0; i < box->count(); ++i) entries << box->itemData(i).toString();
  return entries;
}

QStringList DesignEntryTexts(const QComboBox* box) {
  QStringList entries;
  entries.reserve(box->count());
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

} // namespace

// ---- controls ----

TZvBrickDesignPage::TZvBrickDesignPage(TZvBoundParagraph& bound, IZvParagraphPartHost& panel,
                                       TZvBrickCommands& commands)
    : FBound(bound), FPanel(panel), FCommands(commands) {}

TZvBrickDesignPage::~TZvBrickDesignPage() = default;

// The button is only created here and handed back for the caller to place. LoadDesign later sets
// its tooltip and visibility for the bound paragraph.
QToolButton* TZvBrickDesignPage::BuildTabButton(QWidget* body) {
  sbtParagTab = PanelToolButton(body, "sbtParagTab", ZvTrNoop("Add this paragraph to a tab"), "tab-plus");
  return sbtParagTab;
}

void TZvBrickDesignPage::BuildLayoutRow(QWidget* body, QVBoxLayout* column) {
  cbxBrickLayout = DesignCombo(body, "cbxBrickLayout");
  // The entry number and its caption are the same, 0 to 5. HoldLayout relies on that when it
  // passes a layout as an index, while LoadDesign and cbxBrickLayoutChange go by the caption.
  for (int i = 0; i <= 5; ++i) cbxBrickLayout->addItem(QString::number(i));
  spinBrickLayout = new QSpinBox(body);
  spinBrickLayout->setObjectName(QStringLiteral("spinBrickLayout"));
  AddWidgetRow(column, {cbxBrickLayout, spinBrickLayout});
}

void TZvBrickDesignPage::BuildStyleRows(QWidget* body, QVBoxLayout* column, const QWidget* objectList) {
  // Kept only to measure its width: UpdateParallaxEnablers reads its size hint whenever the
  // background or alert style is chosen, so it must be a real widget that lives as long as this
  // page is used.
  FObjectList = objectList;
  chkNoParagBSMargin = DesignCheck(body, "chkNoParagBSMargin", ZvTrNoop("No margin"));
  column->addWidget(chkNoParagBSMargin);

  cbxParaStyle = DesignCombo(body, "cbxParaStyle");
  cbxParaStyle->setAccessibleName(ZvTr("Style"));
  btnEditCSSStyle = PanelToolButton(body, "btnEditCSSStyle", ZvTrNoop("Edit custom styles"), "palette-outline");
  AddWidgetRow(column, {cbxParaStyle, btnEditCSSStyle});

  // The alert options share one container, so that a single setVisible call in
  // UpdateParallaxEnablers shows or hides them together.
  pnlAlert = new QWidget(body);
  pnlAlert->setObjectName(QStringLiteral("pnlAlert"));
  auto* alert = new QHBoxLayout(pnlAlert);
  alert->setContentsMargins(0, 0, 0, 0);
  cbxParagAlertColor = DesignCombo(pnlAlert, "cbxParagAlertColor");
  // These captions are the stored values themselves: the chosen text is written to
  // design.alert.style and looked up again by LoadDesign. Translating them would break both
  // directions.
  cbxParagAlertColor->addItems({QStringLiteral("alert-success"), QStringLiteral("alert-info"),
                                QStringLiteral("alert-warning"), QStringLiteral("alert-danger")});
  chkParagAlertShadow = DesignCheck(pnlAlert, "chkParagAlertShadow", ZvTrNoop("Shadow"));
  chkParagAlertClose = DesignCheck(pnlAlert, "chkParagAlertClose", ZvTrNoop("Close"));
  alert->addWidget(cbxParagAlertColor);
  alert->addWidget(chkParagAlertShadow);
  alert->addWidget(chkParagAlertClose);
  alert->addStretch(1);
  column->addWidget(pnlAlert);

  cbxParaDisplay = DesignCombo(body, "cbxParaDisplay");
  cbxParaDisplay->setAccessibleName(ZvTr("Display"));
  btnParagDisplayHelp = PanelToolButton(body, "btnParagDisplayHelp", ZvTrNoop("Help"), "help-circle-outline");
  AddWidgetRow(column, {cbxParaDisplay, btnParagDisplayHelp});
  chkParagDarkText = DesignCheck(body, "chkParagDarkText", ZvTrNoop("Text in black"));
  chkParagFullHeight = DesignCheck(body, "chkParagFullHeight", ZvTrNoop("Full height"));
  chkParagTopText = DesignCheck(body, "chkParagTopText", ZvTrNoop("Content on top"));
  AddWidgetRow(column, {chkParagDarkText, chkParagFullHeight, chkParagTopText});

  // Holds everything that belongs to the background style and is shown only for it.
  // BuildDesignControls later adds the opacity label and the position button to its rows.
  pnlParallax = new QWidget(body);
  pnlParallax->setObjectName(QStringLiteral("pnlParallax"));
  auto* px = new QVBoxLayout(pnlParallax);
  px->setContentsMargins(0, 0, 0, 0);
  Label48 = new QLabel(QString::fromUtf8(ZvTrNoop("Bkgrd")), pnlParallax);
  Label48->setObjectName(QStringLiteral("Label48"));
  cbxBkgParag = DesignCombo(pnlParallax, "cbxBkgParag");
  clrParagBkg1 = DesignColorBox(pnlParallax, "clrParagBkg1");
  clrParagBkg2 = DesignColorBox(pnlParallax, "clrParagBkg2");
  cbxParagImgOpacity = DesignCombo(pnlParallax, "cbxParagImgOpacity");
  // Entry i stands for opacity i, so the stored value is the index plus one: index 0 is 1 and
  // index 9 is 10.
  for (int i = 1; i <= 10; ++i) cbxParagImgOpacity->addItem(QString::number(i));
  AddWidgetRow(px, {Label48, cbxBkgParag, clrParagBkg1, clrParagBkg2, cbxParagImgOpacity});
  chkParagSlideEffect = DesignCheck(pnlParallax, "chkParagSlideEffect", ZvTrNoop("Parallax effect"));
  btnParallaxHelp = PanelToolButton(pnlParallax, "btnParallaxHelp", ZvTrNoop("Help"), "help-circle-outline");
  chkParagBlurEffect = DesignCheck(pnlParallax, "chkParagBlurEffect", ZvTrNoop("Blur"));
  AddWidgetRow(px, {chkParagSlideEffect, btnParallaxHelp, chkParagBlurEffect});
  column->addWidget(pnlParallax);

  lblParagHeight = new QLabel(QString::fromUtf8(ZvTrNoop("Height")), body);
  lblParagHeight->setObjectName(QStringLiteral("lblParagHeight"));
  lblParagMinHeight = new QLabel(QString::fromUtf8(ZvTrNoop("Minimum height")), body);
  lblParagMinHeight->setObjectName(QStringLiteral("lblParagMinHeight"));
  cbxParagMinHeight = DesignCombo(body, "cbxParagMinHeight");
  AddWidgetRow(column, {lblParagHeight, lblParagMinHeight, cbxParagMinHeight});
}

// Second step of building. It extends rows made by BuildStyleRows and uses that method's widgets
// as parents and anchors, so BuildStyleRows must have run before it.
void TZvBrickDesignPage::BuildDesignControls(QWidget* seo) {
  // The date and bookmark buttons beside the paragraph's display.
  QWidget* settings = cbxParaDisplay->parentWidget();
  sbtParagProps = PanelToolButton(settings, "sbtParagProps", ZvTrNoop("Date of the paragraph"), "calendar-clock");
  sbtParagBookmark = PanelToolButton(settings, "sbtParagBookmark", ZvTrNoop("Bookmark"), "bookmark-outline");
  if (QHBoxLayout* row = RowOf(settings->layout(), cbxParaDisplay)) {
    // The place is counted from the help button: with the list at 0 and the help at 1, the date
    // button goes to 2 and the bookmark button to 3.
    const int at = row->indexOf(btnParagDisplayHelp) + 1;
    row->insertWidget(at, sbtParagProps);
    row->insertWidget(at + 1, sbtParagBookmark);
  }
  // The label of the background opacity, and the background position button.
  lblParagImgOpacity = new QLabel(QString::fromUtf8(ZvTrNoop("Opacity")), pnlParallax);
  lblParagImgOpacity->setObjectName(QStringLiteral("lblParagImgOpacity"));
  lblParagImgOpacity->setBuddy(cbxParagImgOpacity);
  btnParagBkgImgPos = PanelToolButton(pnlParallax, "btnParagBkgImgPos", ZvTrNoop("Position"), "image-move");
  if (QHBoxLayout* row = RowOf(pnlParallax->layout(), cbxParagImgOpacity)) {
    // Inserting the label pushes the opacity list one place to the right, so its index is asked
    // for again on the next line. With the list at 4, the label takes 4, the list moves to 5 and
    // the position button goes to 6.
    row->insertWidget(row->indexOf(cbxParagImgOpacity), lblParagImgOpacity);
    row->insertWidget(row->indexOf(cbxParagImgOpacity) + 1, btnParagBkgImgPos);
  }
  // The browse button of the background picture or video, beside the kind list.
  BuildBackgroundControls();
  if (QHBoxLayout* row = RowOf(pnlParallax->layout(), cbxBkgParag))
    row->insertWidget(row->indexOf(cbxBkgParag) + 1, dvlBkgParagImg);
  // The minimum height (kept hidden: no page reads it yet).
  cbxParagMinHeight->setEditable(true);
  // The empty first entry is a real choice: it makes cbxParagMinHeightChange delete the tag. The
  // others pass through the same parsing as typed text.
  cbxParagMinHeight->addItems({QString(), QStringLiteral("75px"), QStringLiteral("150px"), QStringLiteral("200px"),
                               QStringLiteral("260px"), QStringLiteral("320px"), QStringLiteral("480px"),
                               QStringLiteral("640px")});
  // The item's custom head code, under its search-engine title.
  btnCustomHead = PanelToolButton(seo, "btnCustomHead", ZvTrNoop("Custom head code"), "code-tags");
  // In a form layout the button gets a row with an empty label, which lines it up with the fields;
  // in another kind of layout it is simply appended.
  if (auto* form = qobject_cast<QFormLayout*>(seo->layout()))
    form->addRow(QString(), btnCustomHead);
  else if (seo->layout())
    seo->layout()->addWidget(btnCustomHead);
}

// Needs the controls of all the building methods above, the tab button included, because each
// sender must exist when it is connected. The check boxes and colour boxes are not connected in
// this method.
void TZvBrickDesignPage::ConnectDesignControls() {
  connect(btnParagDisplayHelp, &QToolButton::clicked, this,
          [this] { FPanel.OpenWebAddress(GetOnlineURL(kParagDatestampHelpLink)); });
  connect(btnParallaxHelp, &QToolButton::clicked, this,
          [this] { FPanel.OpenWebAddress(GetOnlineURL(kParallaxHelpLink)); });
  // The lists apply the user's choice only; the code that selects an entry calls the handler.
  connect(cbxParaDisplay, &QComboBox::activated, this, [this] { cbxParaDisplayChange(); });
  connect(cbxParaStyle, &QComboBox::activated, this, [this] { cbxParaStyleChange(); });
  connect(cbxParagAlertColor, &QComboBox::activated, this, [this] { cbxParagAlertColorChange(); });
  connect(cbxParagImgOpacity, &QComboBox::activated, this, [this] { cbxParagImgOpacityChange(); });
  // Unlike activated, this signal comes with each change of the text, also one made by code. The
  // handler therefore checks Updating and ignores text that is not yet a usable number.
  connect(cbxParagMinHeight, &QComboBox::editTextChanged, this, [this] { cbxParagMinHeightChange(); });
  connect(cbxBrickLayout, &QComboBox::activated, this, [this] { cbxBrickLayoutChange(); });
  // The spin only steps the list: its own position follows the list's entry.
  connect(spinBrickLayout, &QSpinBox::valueChanged, this, [this](int value) {
    // setValue also emits valueChanged. The handlers that move the spin from code hold an update,
    // so their own change stops here instead of stepping the list again.
    if (FBound.Updating()) return;
    const int current = cbxBrickLayout->currentIndex();
    if (value == current) return;
    // Only the direction is passed on. With entry 1 selected and 4 typed into the spin, the list
    // moves to 2, and spinBrickLayoutClick then sets the spin back to 2.
    spinBrickLayoutClick(value > current ? 1 : -1);
  });
  connect(sbtParagTab, &QToolButton::clicked, this, [this] { sbtParagTabClick(); });
  connect(sbtParagProps, &QToolButton::clicked, this, [this] { sbtParagPropsClick(sbtParagProps); });
  connect(sbtParagBookmark, &QToolButton::clicked, this, [this] { sbtParagPropsClick(sbtParagBookmark); });
  connect(btnParagBkgImgPos, &QToolButton::clicked, this, [this] { btnParagBkgImgPosClick(); });
  connect(btnCustomHead, &QToolButton::clicked, this, [this] { btnCustomHeadClick(); });
  connect(btnEditCSSStyle, &QToolButton::clicked, this, [this] { btnEditCSSStyleClick(); });
  ConnectBackgroundControls();
}

void TZvBrickDesignPage::FillLists() {
  // The positions carry meaning: cbxParaDisplayChange takes 0 as visible, 1 as hidden, 2 as not
  // published and 3 and above as an effect. A new entry must keep the first three in place.
  cbxParaDisplay->addItems({ZvTr("Visible"), ZvTr("Hidden"), ZvTr("Not published")});
  // The effect names stay untranslated because the caption of the chosen entry is written to
  // generatedmode as it stands.
  cbxParaDisplay->addItems({QStringLiteral("fade-left"), QStringLiteral("fade-right"), QStringLiteral("fade-up"),
                            QStringLiteral("fade-down"), QStringLiteral("zoom-in"), QStringLiteral("zoom-out"),
                            QStringLiteral("flip-left"), QStringLiteral("flip-right"), QStringLiteral("flip-up"),
                            QStringLiteral("flip-down"), QStringLiteral("slide-left"), QStringLiteral("slide-right"),
                            QStringLiteral("slide-up"), QStringLiteral("slide-down")});
  AddCaptionValueEntry(cbxParaStyle, QStringLiteral("Default"), QString());
  AddCaptionValueEntry(cbxParaStyle, QStringLiteral("Alert"), QStringLiteral("alert"));
  AddCaptionValueEntry(cbxParaStyle, QStringLiteral("Panel"), QStringLiteral("zvps-panel"));
  AddCaptionValueEntry(cbxParaStyle, QStringLiteral("Highlight"), QStringLiteral("zvps-highlight"));
  // Gives "Custom 1" with the class zvps-cst1 up to "Custom 9" with zvps-cst9.
  for (int i = 1; i <= 9; ++i)
    AddCaptionValueEntry(cbxParaStyle, QStringLiteral("Custom %1").arg(i), QStringLiteral("zvps-cst%1").arg(i));
  {
    const QString caption = ZvTr("Background") + QStringLiteral(" / ") + ZvTr("Parallax effect");
    // Goes in second, after "Default" and ahead of "Alert". Later entries move down by one, which
    // does no harm because styles are found by their class and not by their position. The data is
    // built by hand in the "caption=class" form that StyleEntryClass reads.
    cbxParaStyle->insertItem(1, caption, QString(caption + QStringLiteral("=zv-parallax")));
  }

  if (GetUILangCode().toLower() != QLatin1String("en")) {
    QString bkgrd = ZvTr("Background");
    // Keeps the label short enough for its row: more than 9 characters are cut to 8 and a full
    // stop. "Hintergrund", with 11, would become "Hintergr.", while a word of 9 stays whole.
    if (bkgrd.size() > 9) bkgrd = bkgrd.left(8) + u'.';
    Label48->setText(bkgrd);
  }
  for (TDVColorBox* box : {clrParagBkg1, clrParagBkg2}) box->SetShowAutomatic(true);
  // Hidden until UpdateParallaxEnablers finds a first colour chosen.
  clrParagBkg2->hide();
  chkParagAlertClose->setText(chkParagAlertClose->text() + QStringLiteral(" (") + ZvTr("Button").toLower() + u')');
  // Must follow the change of caption, since the box is sized for the longer text.
  AutoSizeCheckBox(chkParagAlertClose);
  {
    // The order fixes the kind numbers used in LoadDesign and UpdateParallaxEnablers: 0 is a
    // colour, 1 a picture and 2 a video.
    const QString kinds[] = {ZvTr("Color"), ZvTr("Picture"), ZvTr("HTML5 Video")};
    for (QString kind : kinds) {
      const qsizetype at = kind.indexOf(QLatin1String("HTML5"));
      if (at >= 0) kind.remove(at, 5);
      cbxBkgParag->addItem(kind);
    }
  }
  // The spin's value is the index of the list's entry, so its range follows the count: six entries
  // give 0 to 5.
  spinBrickLayout->setRange(0, cbxBrickLayout->count() - 1);
  lblParagHeight->hide();
  lblParagMinHeight->hide();
  cbxParagMinHeight->hide();
}

void TZvBrickDesignPage::LoadDesign(bool sidePanel) {
  // A topic and a paragraph must be bound: unlike the change handlers, this method uses both
  // without a check.
  TXMLTag* bv = FBound.BrickVal();
  const bool album = FBound.Topic()->GetType() == QLatin1String("album");

  const QString layout =
      QString::number(bv->ReadInteger(QStringLiteral("design.layout"), FBound.Topic()->GetDefaultLayout()));
  // A stored layout that is not in the list gives -1, which leaves the list without a selection;
  // the spin then shows 0.
  cbxBrickLayout->setCurrentIndex(cbxBrickLayout->findText(layout));
  spinBrickLayout->setValue(qMax(0, cbxBrickLayout->currentIndex()));

  cbxParaStyle->setEnabled(!album);
  btnEditCSSStyle->setEnabled(!album);
  if (cbxParaStyle->isEnabled())
    cbxParaStyle->setCurrentIndex(
        StyleEntryIndex(DesignEntryData(cbxParaStyle), FBound.Topic()->BrickVal_GetCSSParaStyle(bv)));
  // Two different fallbacks apply: a missing tag gives alert-info, while a stored style the list
  // does not know gives -1 and so ends on the first entry, alert-success.
  const int alert =
      cbxParagAlertColor->findText(bv->ReadString(QStringLiteral("design.alert.style"), QStringLiteral("alert-info")));
  cbxParagAlertColor->setCurrentIndex(qMax(0, alert));
  chkParagAlertShadow->setChecked(bv->ReadBool(QStringLiteral("design.alert.shadow"), false));
  chkParagAlertClose->setChecked(bv->ReadBool(QStringLiteral("design.alert.closebtn"), false));

  // The tab button: none in the side panel; inside a tab it takes the paragraph out.
  sbtParagTab->setVisible(!sidePanel);
  const bool insideTab = !sidePanel && FBound.Topic()->BrickVal_IsInsideTab(bv);
  // The image numbers must agree with sbtParagTabClick, which swaps the same pair: 40 inside a
  // tab, 39 outside.
  sbtParagTab->setProperty("ImageIndex", insideTab ? 40 : 39);
  sbtParagTab->setToolTip(insideTab ? ZvTr("Remove this paragraph from the tab") : ZvTr("Add this paragraph to a tab"));

  // The mode is read for the site's language, with "visible" when nothing is stored, and matched
  // against the captions because the effects are stored under their caption.
  cbxParaDisplay->setCurrentIndex(
      DisplayModeEntry(ReadSiteLocString(bv, QStringLiteral("generatedmode"), QStringLiteral("visible")),
                       DesignEntryTexts(cbxParaDisplay)));
  chkNoParagBSMargin->show();
  // Offered only for a paragraph narrower than the full 12 columns.
  chkNoParagBSMargin->setEnabled(FPanel.ParagWidth() < 12);
  chkNoParagBSMargin->setChecked(bv->ReadBool(QStringLiteral("design.nomargin"), false));
  // The defaults differ: dark text and the slide effect count as on when their tag is absent,
  // while the margin, height and top-text options count as off. A generator reading these tags has
  // to agree on that.
  chkParagDarkText->setChecked(bv->ReadBool(QStringLiteral("design.darktext"), true));
  chkParagFullHeight->setChecked(bv->ReadBool(QStringLiteral("design.fullheight"), false));
  chkParagSlideEffect->setChecked(bv->ReadBool(QStringLiteral("design.bkg.fixed"), true));
  chkParagTopText->setChecked(bv->ReadBool(QStringLiteral("design.toptext"), false));
  // Turns the stored 1 to 10 into an index, so a missing tag gives 10 and then index 9. A stored 0
  // gives -1 and a stored 11 gives 10, both outside the list, and the next line then selects
  // nothing.
  const int opacity = bv->ReadInteger(QStringLiteral("design.bkg.opacity"), 10) - 1;
  cbxParagImgOpacity->setCurrentIndex(opacity >= 0 && opacity < cbxParagImgOpacity->count() ? opacity : -1);
  // The kind is not stored but derived from which file is set. The video is asked first, so a
  // paragraph with both a video and a picture counts as a video.
  const int kind = !bv->ReadString(QStringLiteral("design.bkg.muid_mp4")).isEmpty() ? 2
                   : !bv->ReadString(QStringLiteral("design.bkg.muid")).isEmpty()   ? 1
                                                                                    : 0;
  cbxBkgParag->setCurrentIndex(kind);
  clrParagBkg1->SetSelected(HexToColor(bv->ReadString(QStringLiteral("design.bkg.color"), QStringLiteral("#000001"))));
  clrParagBkg2->SetSelected(HexToColor(bv->ReadString(QStringLiteral("design.bkg.color2"), QStringLiteral("#000001"))));
  // The blur is stored as a number, and the box shows only whether it is above zero.
  chkParagBlurEffect->setChecked(bv->ReadInteger(QStringLiteral("design.bkg.blur"), 0) > 0);
  // Comes last because it decides from the controls filled above, not from the paragraph's tags.
  UpdateParallaxEnablers();
}

// ---- the preview ----

void ReplaceDesignParag(const TZvBoundParagraph& bound, IZvParagraphPartHost& panel, const TZvDesignReplace& o,
                        const QString& before) {
  // The HTML is generated from the paragraph's tags as they are now, so a caller must write its
  // change before calling. With nothing bound, nothing is sent.
  if (!bound.Topic() || !bound.BrickVal()) return;
  QString html;
  {
    TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive,
                            o.SkipEffect || EditorFlags().ParagraphRefreshActive);
    // The refresh flag is held only while this line runs. Its value is combined with the current
    // one, so a refresh already under way is not switched off by a caller that does not ask for
    // SkipEffect.
    html = GenerateBrick(*bound.Topic(), bound.BrickVal(), false);
  }
  // A paragraph without a stored width takes the panel's current width for its class.
  if (o.WidthClass)
    html = EnsureWidthClass(html, bound.BrickVal()->ReadInteger(QStringLiteral("design.width"), panel.ParagWidth()));
  // A paragraph with an aside position sits two levels deep in a container of its own, so the
  // container is replaced as a whole. The position is read after the change, so this fits only
  // changes that leave it alone.
  const bool aside = o.ThroughContainer && bound.BrickVal()->ReadString(QStringLiteral("design.bkg.aside.position"),
                                                                        QStringLiteral("no")) != QLatin1String("no");
  panel.RunJS(
      before + (aside ? QStringLiteral("$(\"{PARA}\").parent().parent().replaceWith({VALUE});") : ReplaceParagScript()),
      html);
}

void ToggleRefresh(const TZvBoundParagraph& bound, IZvParagraphPartHost& panel) {
  // Runs after a replacement, so that it acts on the new element; it does nothing in topics that
  // do not toggle their paragraphs.
  if (bound.Topic() && bound.Topic()->GetToggleParags()) panel.ApplyToggleOnParag(bound.BrickVal());
}

void AppendBackgroundStyle(const TZvBoundParagraph& bound, IZvParagraphPartHost& panel) {
  // Both the topic and the paragraph are dereferenced here unchecked, so callers have to test them
  // first.
  const QString css = BrickVal_GetCssBkgStyles(*bound.Topic(), bound.BrickVal());
  if (!css.isEmpty()) panel.RunJS(AddStyleScript(css));
}

// ---- display and style ----

void TZvBrickDesignPage::cbxParaDisplayChange() {
  // There is no test of Updating here: sbtParagPropsClick calls this directly after moving the
  // list from code, and the signal comes only from the user's own choice.
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  const QString key = QStringLiteral("generatedmode");
  const int entry = cbxParaDisplay->currentIndex();
  if (entry == 1 || entry == 2) {
    WriteSiteLocString(bv, key, entry == 1 ? QStringLiteral("hidden") : QStringLiteral("notgenerated"));
    FPanel.RunJS(AddClassScript());
  } else if (entry >= 3) {
    WriteSiteLocString(bv, key, cbxParaDisplay->currentText());
    // An effect is part of the generated HTML, so the paragraph is replaced, unlike the hidden
    // modes above, where adding a class is enough.
    ReplaceDesignParag(FBound, FPanel, {true, true, false});
    ToggleRefresh(FBound, FPanel);
  } else {
    // "Visible" is the default and is stored by leaving the tag out where possible. On a
    // multilingual site, a main value of "hidden" needs an explicit "visible" for this language;
    // if the main value is already visible, deleting the language's own tag is enough.
    TZvSite* site = FBound.Topic()->ParentSite();
    if (site && site->GetSiteIsMultilingual()) {
      // Another language falls back to the main value when that is already "visible".
      if (bv->ReadString(key, QStringLiteral("visible")) != QLatin1String("visible"))
        WriteSiteLocString(bv, key, QStringLiteral("visible"));
      else
        bv->DeleteTag(key + site->FML_LangISO639Ext);
    } else {
      bv->DeleteTag(key);
    }
    FPanel.RunJS(RemoveClassScript());
  }
  // The scope is None because the scripts above have already brought the preview up to date.
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickDesignPage::cbxParaStyleChange() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  const QString cls = EntryClass(cbxParaStyle);
  // Written before the replacement below, which generates its HTML from this tag.
  FBound.Topic()->BrickVal_SetCSSParaStyle(bv, cls);
  // These three settings are dropped with any style other than the background one, so going back
  // to that style later starts from their defaults.
  if (cls != kParallax) {
    bv->DeleteTag(QStringLiteral("titlealign"));
    bv->DeleteTag(QStringLiteral("design.fullheight"));
    bv->DeleteTag(QStringLiteral("design.toptext"));
  } else {
    // Setting the controls from code can emit their change signals; the update held in this block
    // lets handlers tell that apart from a choice by the user.
    const auto updating = FBound.Update();
    cbxBkgParag->setCurrentIndex(0);
    chkParagFullHeight->setChecked(bv->ReadBool(QStringLiteral("design.fullheight"), false));
    chkParagTopText->setChecked(bv->ReadBool(QStringLiteral("design.toptext"), false));
  }
  if (cls == kParallax && bv->ReadInteger(QStringLiteral("design.width"), 12) != 12) {
    // The background style needs the page's scripts: a narrow paragraph is shown afresh.
    FBound.RefreshPreview(TZvPreviewScope::Page);
  } else {
    ReplaceDesignParag(FBound, FPanel, {true, true, false});
    UpdateParallaxEnablers();
  }
  ToggleRefresh(FBound, FPanel);
}

void TZvBrickDesignPage::cbxParagAlertColorChange() {
  // An index of -1 means that nothing is selected, and there is then no text to store.
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal() || cbxParagAlertColor->currentIndex() < 0) return;
  FBound.BrickVal()->WriteString(QStringLiteral("design.alert.style"), cbxParagAlertColor->currentText());
  FBound.Changed(TZvPreviewScope::None);
  ReplaceDesignParag(FBound, FPanel, {});
}

void TZvBrickDesignPage::cbxParagImgOpacityChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal() || cbxParagImgOpacity->currentIndex() < 0) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("design.bkg.opacity"), cbxParagImgOpacity->currentIndex() + 1);
  FBound.Changed(TZvPreviewScope::None);
  // The style sheet goes in ahead of the new element, so its background rules are already there
  // when it appears.
  AppendBackgroundStyle(FBound, FPanel);
  ReplaceDesignParag(FBound, FPanel, {true, false, true});
  // The replacement put a fresh element into the preview, so the chosen object is applied to it
  // again, followed by the layout.
  if (FPanel.ChosenObject()) FPanel.ApplyParagObject(FBound.BrickVal());
  FPanel.UpdateParaLayout();
  ToggleRefresh(FBound, FPanel);
  // Needed because for a picture the first colour is usable only below full opacity, so this
  // choice can switch it on or off.
  UpdateParallaxEnablers();
}

void TZvBrickDesignPage::cbxParagMinHeightChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  QString text = cbxParagMinHeight->currentText().trimmed().toLower();
  const QString key = QStringLiteral("design.minheight");
  if (text.isEmpty()) {
    // An empty text takes the setting away instead of storing a zero height.
    FBound.BrickVal()->DeleteTag(key);
  } else {
    // Pixels are assumed when no unit is given: "200" is stored as "200px", "50%" as "50%" and "
    // 120 PX" as "120px", since case and outer spaces were removed above.
    QString unit = QStringLiteral("px");
    if (text.contains(u'%')) {
      text.remove(text.indexOf(u'%'), 1);
      unit = QStringLiteral("%");
    } else if (text.contains(QLatin1String("px"))) {
      text.remove(text.indexOf(QLatin1String("px")), 2);
    }
    bool ok = false;
    // What is left must be digits only. "12em" or "1.5" fails the conversion, and the height
    // stored before stays in force while the user is typing.
    const int number = text.trimmed().toInt(&ok);
    // Not a positive whole number: nothing is written.
    if (!ok || number <= 0) return;
    FBound.BrickVal()->WriteString(key, QString::number(number) + unit);
  }
  FBound.Changed(TZvPreviewScope::None);
  ReplaceDesignParag(FBound, FPanel, {true, false, false});
}

void TZvBrickDesignPage::btnEditCSSStyleClick() {
  if (FBound.Updating()) return;
  // The paragraph's style stays as it is; the theme editor opens at the style's rule.
  FPanel.ShowThemeRule(ParagraphStyleRule(EntryClass(cbxParaStyle)));
}

// ---- layout ----

void TZvBrickDesignPage::ShowLayoutChoice(bool shown) {
  cbxBrickLayout->setVisible(shown);
  spinBrickLayout->setVisible(shown);
}

void TZvBrickDesignPage::HoldLayout(int layout) {
  cbxBrickLayout->setEnabled(false);
  spinBrickLayout->setEnabled(false);
  // Selecting from code does not emit activated, so cbxBrickLayoutChange does not run and
  // design.layout is not written. The spin is not moved here either.
  cbxBrickLayout->setCurrentIndex(layout);
}

void TZvBrickDesignPage::cbxBrickLayoutChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal() || cbxBrickLayout->currentIndex() < 0) return;
  // The layout is taken from the caption, not from the index.
  const int layout = cbxBrickLayout->currentText().toInt();
  FBound.BrickVal()->WriteInteger(QStringLiteral("design.layout"), layout);
  FBound.Changed(TZvPreviewScope::None);
  // These paragraphs are shown by reloading the page; for others the existing elements are only
  // moved and put in order by the two scripts below.
  if (FBound.Topic()->GetType() == QLatin1String("catalogue") ||
      TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), QStringLiteral("multilinks"), false)) {
    FBound.RefreshPreview(TZvPreviewScope::Page);
  } else {
    // isHidden tells whether the form page itself was hidden, so the answer does not depend on
    // whether the panel around it is on screen.
    FPanel.RunJS(BrickLayoutMoveScript(layout, !FPanel.Page(TZvParaObject::Form)->isHidden()));
    FPanel.RunJS(BrickLayoutOrderScript(layout, FBound.Topic()->BrickVal_GetUId(FBound.BrickVal())));
  }
  {
    const auto updating = FBound.Update();
    // Done under an update, otherwise the spin's signal would come back as another step.
    spinBrickLayout->setValue(cbxBrickLayout->currentIndex());
  }
  // The cast gives null when the editor is not a form editor, and nobody is then told of the
  // layout.
  if (auto* form = qobject_cast<TZvFormEditor*>(FPanel.Editor(TZvParaObject::Form))) form->LayoutChosen(layout);
}

void TZvBrickDesignPage::spinBrickLayoutClick(int step) {
  // Without a selection the stepping starts from entry 0, so a step up leads to 1 and a step down
  // stays at 0.
  if (cbxBrickLayout->currentIndex() < 0) cbxBrickLayout->setCurrentIndex(0);
  const int next = cbxBrickLayout->currentIndex() + (step < 0 ? -1 : 1);
  // At the ends the list stays put: from index 5 of six entries a step up gives 6, which is
  // refused. The current layout is still written and shown again by the call below.
  if (next >= 0 && next < cbxBrickLayout->count()) cbxBrickLayout->setCurrentIndex(next);
  cbxBrickLayoutChange();
  // The spin shows the entry, also when the list was at its end.
  const auto updating = FBound.Update();
  spinBrickLayout->setValue(qMax(0, cbxBrickLayout->currentIndex()));
}

// ---- tab, PDF and properties ----

void TZvBrickDesignPage::sbtParagTabClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  // The state before the click. Everything below reads it that way round: true means the paragraph
  // has just been taken out of its tab.
  const bool inside = FBound.Topic()->BrickVal_IsInsideTab(bv);
  FBound.Topic()->BrickVal_SetInsideTab(bv, !inside);
  sbtParagTab->setProperty("ImageIndex", inside ? 39 : 40);
  sbtParagTab->setToolTip(inside ? ZvTr("Add this paragraph to a tab") : ZvTr("Remove this paragraph from the tab"));
  if (!inside) {
    // A tab takes the whole width.
    if (bv->ReadInteger(QStringLiteral("design.width"), 12) != 12) bv->WriteInteger(QStringLiteral("design.width"), 12);
    // With all 12 columns taken there is no room for an offset: width 6 with offset 3 becomes 12
    // and 0. Both tags are written only when they differ, so an absent one stays absent.
    if (bv->ReadInteger(QStringLiteral("design.offset"), 0) != 0) bv->WriteInteger(QStringLiteral("design.offset"), 0);
  }
  // Follows the width and offset above, so that the grid controls can show the new values.
  FPanel.LoadGridPlace(inside);
  FBound.Changed(TZvPreviewScope::Page);
}

void TZvBrickDesignPage::sbtParagPropsClick(QObject* Sender) {
  // The bookmark button opens the dialog with -2; any other sender gets -1, as the date button
  // does.
  sbtParagPropsClick(Sender == sbtParagBookmark ? -2 : -1);
}

void TZvBrickDesignPage::sbtParagPropsClick(int APage) {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  if (APage == -1000) {
    // This page number opens no dialog but switches the display: anything other than visible
    // becomes visible, and visible becomes not published. The handler is called by hand because
    // setCurrentIndex does not emit activated.
    cbxParaDisplay->setCurrentIndex(cbxParaDisplay->currentIndex() != 0 ? 0 : 2);
    cbxParaDisplayChange();
    return;
  }
  TXMLTag* bv = FBound.BrickVal();
  // Remembered because the dialog works on the paragraph itself; the comparison at the end needs
  // the value from before.
  const bool showhdate = bv->ReadBool(QStringLiteral("showhdate"), false);
  // False only for a catalogue paragraph that has no previous one, which is the first of its
  // topic.
  const bool datestamp =
      !(FBound.Topic()->GetType() == QLatin1String("catalogue") && !FBound.Topic()->BrickVal_GetPrevious(bv));
  const QString anchorBefore = FBound.Topic()->BrickVal_GetAnchorName(bv, true);
  TZvDialogParagProps dialog(&FPanel.Widget(), APage, FBound.Topic(), bv, datestamp);
  if (FPanel.ExecDialog(dialog) != QDialog::Accepted) return;
  FBound.Changed(TZvPreviewScope::None);
  // The dialog renames the bookmark itself when it changed.
  const bool renamed = FBound.Topic()->BrickVal_SetAnchorName(bv, dialog.Bookmark()) ||
                       anchorBefore != FBound.Topic()->BrickVal_GetAnchorName(bv, true);
  // True when SetAnchorName reports a change or when the name differs from the one read before the
  // dialog, which covers a rename the dialog made itself.
  if (renamed) {
    // Holding Ctrl when the dialog closes asks for a full page reload instead of a replaced title.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
      FBound.RefreshPreview(TZvPreviewScope::Page);
    } else {
      // The title element carries the paragraph's id with "-title" added, so for an id of "abc"
      // the script looks for "#abc-title".
      const QString uid = FBound.Topic()->BrickVal_GetUId(bv);
      FPanel.RunJS(QStringLiteral("$(") + PreviewJSString(u'#' + uid + QStringLiteral("-title")) +
                       QStringLiteral(").replaceWith({VALUE});"),
                   BrickTitle2Html(*FBound.Topic(), bv));
      // Sets the class to match the paragraph's visibility after the title was replaced.
      FPanel.RunJS(FBound.Topic()->BrickVal_IsVisible(bv) ? RemoveClassScript() : AddClassScript());
    }
  }
  // The toggle and the enabling are renewed only when the dialog changed whether the date is
  // shown.
  if (bv->ReadBool(QStringLiteral("showhdate"), false) != showhdate) {
    ToggleRefresh(FBound, FPanel);
    UpdateParallaxEnablers();
  }
}

// ---- the dialogs of other subsystems ----

void TZvBrickDesignPage::sbtParagWatermarkClick() {
  if (!FBound.Topic()) return;
  // The page is reloaded only when the dialog reports success.
  if (TZvEditorDialogs::Run(EditorDialogs().Theme, &FPanel.Widget(), FBound.Topic(), QStringLiteral("watermark:1")))
    FBound.RefreshPreview(TZvPreviewScope::Page);
}

// The item is named to the dialog by its uid in the argument text. The result is not used, so no
// preview refresh follows.
void TZvBrickDesignPage::btnCustomHeadClick() {
  // The panel is bound to topics only, never to a pseudo-page.
  if (!FBound.Topic() || !FBound.Item()) return;
  // The item's head code and meta values; the dialog writes the item itself.
  TZvEditorDialogs::Run(EditorDialogs().Settings, &FPanel.Widget(), FBound.Topic(),
                        QStringLiteral("metaprops:item=") + FBound.Item()->GetAttr(QStringLiteral("uid")) +
                            QStringLiteral(",hide=author"));
}

// ---- background position ----

void TZvBrickDesignPage::btnParagBkgImgPosClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* bv = FBound.BrickVal();
  TZvDialogBkgImgPos dialog(&FPanel.Widget());
  dialog.Load(bv);
  // The paragraph is replaced through its aside container as it stands before the dialog.
  const bool asideBefore =
      bv->ReadString(QStringLiteral("design.bkg.aside.position"), QStringLiteral("no")) != QLatin1String("no");
  if (FPanel.ExecDialog(dialog) != QDialog::Accepted) return;
  // The dialog's values reach the paragraph only here, after acceptance, so cancelling leaves the
  // stored position as it was.
  dialog.Store(bv);
  FBound.Changed(TZvPreviewScope::None);
  // An effect calls for the whole page, so the scripts below are skipped.
  if (dialog.HasEffect()) {
    FBound.RefreshPreview(TZvPreviewScope::Page);
    return;
  }
  AppendBackgroundStyle(FBound, FPanel);
  {
    QString html;
    {
      TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive, true);
      html = GenerateBrick(*FBound.Topic(), bv, false);
    }
    // The preview still has the structure from before the dialog, so the old aside state selects
    // what to replace. ReplaceDesignParag would read the new one: going from "no" to a position,
    // it would look for a container that is not there yet.
    FPanel.RunJS(
        asideBefore ? QStringLiteral("$(\"{PARA}\").parent().parent().replaceWith({VALUE});") : ReplaceParagScript(),
        html);
  }
  if (FPanel.ChosenObject()) FPanel.ApplyParagObject(bv);
  FPanel.UpdateParaLayout();
  ToggleRefresh(FBound, FPanel);
}

// ---- enabling ----

void TZvBrickDesignPage::UpdateParallaxEnablers() {
  // The decisions are taken from what the controls show, so callers must set them first.
  const QString style = EntryClass(cbxParaStyle);
  const bool parallax = style == kParallax;
  const bool alert = style == QLatin1String("alert");
  const int kind = cbxBkgParag->currentIndex();
  const bool c1 = clrParagBkg1->Selected() != HexToColor(kNoColorText);
  const bool c2 = clrParagBkg2->Selected() != HexToColor(kNoColorText);
  pnlParallax->setVisible(parallax);
  btnEditCSSStyle->setVisible(!parallax);
  pnlAlert->setVisible(alert);
  if (parallax) {
    // The effects need a picture, or a colour background with both colours chosen; a single colour
    // or a video leaves them off.
    const bool effects = kind == 1 || (kind == 0 && c1 && c2);
    chkParagSlideEffect->setEnabled(effects);
    chkParagBlurEffect->setEnabled(effects);
    chkParagDarkText->setEnabled(kind > 0 || (kind == 0 && c1));
    // Beside a picture the first colour is usable unless opacity is on its last entry: with 10
    // entries, index 9 disables it and index 4 keeps it.
    clrParagBkg1->setEnabled(kind == 0 ||
                             (kind == 1 && cbxParagImgOpacity->currentIndex() != cbxParagImgOpacity->count() - 1));
    // Must follow the line that enables the first colour, because it reads that state back. The
    // second colour appears only once the first is both usable and chosen.
    clrParagBkg2->setVisible(clrParagBkg1->isEnabled() && c1);
    const bool browse = kind > 0;
    // The browse button may not have been created, so it is tested before use.
    if (dvlBkgParagImg) {
      dvlBkgParagImg->setVisible(browse);
      dvlBkgParagImg->setToolTip(kind == 2 ? ZvTr("Browse Video") : ZvTr("Browse Picture"));
    }
    // Builds on the dark-text state set above: a colour background with no colour chosen has no
    // opacity, and neither has a video.
    const bool opacity = chkParagDarkText->isEnabled() && kind != 2;
    lblParagImgOpacity->setEnabled(opacity);
    cbxParagImgOpacity->setEnabled(opacity);
    // Amounts to kind 1: only a picture can be positioned.
    btnParagBkgImgPos->setVisible(browse && kind != 2);
  }
  // The style list is as wide as the object list beside the background or alert options.
  cbxParaStyle->setMinimumWidth(parallax || alert ? FObjectList->sizeHint().width()
                                                  : cbxParaDisplay->sizeHint().width());

  // Called last, after the panels above have been shown or hidden.
  FCommands.ShowFoldSwitch();
}
