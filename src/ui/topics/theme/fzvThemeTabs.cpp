// The theme tabs' element options of the topics frame: the controls it adds to the pages of
// the expert and quick theme pages, their filling, and their handlers.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "fzvThemeAdvancedPage.h"
#include "fzvDialogSME.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeQuickPage.h"
#include "fzvThemeTabs.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvFooters.h"
#include "uzvListValues.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeTabValues.h"
#include "uzvThemePageControls.h"
#include "uzvThemeWidgetPackages.h"
#include "uzvTopicListItems.h"
#include "uzvTopicsFrameLists.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvFrameIds.h"

namespace {

// The page's rows, placed above the stretch that ends the page when it has one.
QFormLayout* TabForm(QWidget* page) {
  // The page must already have a box layout, as the cast is not checked.
  auto* box = static_cast<QBoxLayout*>(page->layout());
  auto* form = new QFormLayout;
  const int last = box->count() - 1;
  // Inserting at the index of the stretch pushes it down: with four items ending in a stretch, the
  // form becomes item 3 and the stretch item 4.
  if (last >= 0 && box->itemAt(last)->spacerItem())
    box->insertLayout(last, form);
  else
    box->addLayout(form);
  return form;
}

// Keeps the rows at the top of the page. A page that already ends in a stretch is left as it is,
// so a second one can't share the free space.
void EndPage(QWidget* page) {
  auto* box = static_cast<QBoxLayout*>(page->layout());
  const int last = box->count() - 1;
  if (last < 0 || !box->itemAt(last)->spacerItem()) box->addStretch(1);
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items = {}) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  return box;
}

// The caption is passed untranslated and translated here. TabFocus lets the keyboard reach the
// link, while a click doesn't take the focus.
TDVLabel* Link(QWidget* parent, const char* name, const char* caption) {
  auto* link = Named(new TDVLabel(parent), name);
  link->setText(ZvTr(caption));
  link->SetHyperLink(true);
  link->setFocusPolicy(Qt::TabFocus);
  return link;
}

// A row with its caption as the control's buddy.
void AddTabRow(QFormLayout* form, const char* caption, QWidget* control) {
  // The label gets the control's own parent, so the control must have one. For the rows inside
  // pnlSearchBtn this means that the captions are greyed together with the panel.
  auto* label = new QLabel(ZvTr(caption), control->parentWidget());
  label->setBuddy(control);
  form->addRow(label, control);
}

// The element under which the handlers read and write site options by dotted path, such as
// "themedata.searchbox.btn.size". Writing through it bypasses the site's setters, so callers mark
// the site modified themselves.
TXMLTag* SiteRoot(TZvSite& site) { return site.XMLData()->FindTag(QStringLiteral("site"), true); }

// Draws a share-button set as the icons of the networks ticked on the "Preset" page, in
// 32-pixel cells 34 pixels apart, each flattened on the list's colour; without any icon its
// name.
class TZvShareSetDelegate : public QStyledItemDelegate {
 public:
  // icons maps a set's name to the picture files to draw. It is called during painting, so
  // whatever it captures must live as long as the delegate.
  TZvShareSetDelegate(std::function<QStringList(const QString& set)> icons, QObject* parent)
      : QStyledItemDelegate(parent), FIcons(std::move(icons)) {}
  // Paints the whole row without the base class, so the selection background and the text colour
  // have to be handled here.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString name = index.data(Qt::DisplayRole).toString();
    const QBrush back = option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base();
    painter->fillRect(option.rect, back);
    int x = option.rect.left() + 1;
    bool drawn = false;
    for (const QString& file : FIcons(name)) {
      QImage icon(file);
      // A file that can't be loaded takes no cell; the next icon moves up into its place.
      if (icon.isNull()) continue;
      // The cell has no alpha channel and starts in the row's colour, so transparent parts of the
      // icon take that colour. Scaling afterwards then works on opaque pixels.
      QImage cell(icon.size(), QImage::Format_RGB32);
      cell.fill(back.color());
      QPainter flat(&cell);
      flat.drawImage(0, 0, icon);
      // The painter must let go of cell before the next line replaces the image it paints on.
      flat.end();
      cell = cell.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      // Centres icons that aren't square: a 64 by 32 picture is scaled to 32 by 16 and, in a row
      // 34 pixels high, drawn 9 pixels below the top.
      painter->drawImage(x + (32 - cell.width()) / 2, option.rect.top() + (option.rect.height() - cell.height()) / 2,
                         cell);
      x += 34;
      drawn = true;
    }
    if (drawn) return;
    // Reached when no icon could be drawn, either because the set gave no files or because none of
    // them loaded.
    const QRect text = option.rect.adjusted(16, 0, 0, 0);
    painter->setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      option.fontMetrics.elidedText(name, Qt::ElideRight, text.width()));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Room for eight cells of 34 pixels plus 2, so 274 wide, and at least one cell high even when
    // the font needs less.
    return {8 * 34 + 2, std::max(34, QStyledItemDelegate::sizeHint(option, index).height())};
  }

 private:
  std::function<QStringList(const QString& set)> FIcons;
};

// Passes the opacity box's keys through the tabs' key rule.
class TZvOpacityKeys : public QObject {
 public:
  TZvOpacityKeys(TZvThemeTabs* tabs, QObject* parent) : QObject(parent), FTabs(tabs) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true stops the key before the watched widget sees it; false lets it through. The
    // handler's result is therefore passed on unchanged.
    if (event->type() == QEvent::KeyPress) return FTabs->cbxOpacityKeyPress(static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
  }

 private:
  TZvThemeTabs* FTabs;
};

} // namespace

// Keeps the host and creates no controls. BuildThemeTabs has to run before the other methods,
// which use the control pointers without checking them.
TZvThemeTabs::TZvThemeTabs(IZvTopicsPartHost& host) : H(host) {}

// Creates the controls first and connects them last, because ConnectElementOptions uses the
// pointers that the build steps set. The values come later, through LoadThemeTabs for the pages
// and FillOptionLists for the fixed lists.
void TZvThemeTabs::BuildThemeTabs() {
  // Option lists of the theme pages, filled with the frame's other lists.
  QWidget* expert = H.ThemeExpert()->parentWidget();
  cbxGrayscale = Named(new QComboBox(expert), "cbxGrayscale");
  cbxGradientPreset = Named(new QComboBox(expert), "cbxGradientPreset");
  // These boxes are in no layout, so they would otherwise appear in the corner of their parent.
  for (QWidget* w : std::initializer_list<QWidget*>{cbxGrayscale, cbxGradientPreset}) w->hide();
  lbxBtnStyles = Named(new QListWidget(expert), "lbxBtnStyles");
  // The list is still empty when the page receives it; FillOptionLists adds the styles.
  H.ThemeExpert()->AdoptButtonStyles(lbxBtnStyles);
  BuildPageElementOptions();
  BuildWidgetOptions();
  BuildSelectedElementOptions();
  BuildSlideControls();
  BuildShareboxControls();
  ConnectElementOptions();
  // The element pages are filled with every selection, the quick page when it is shown.
  H.ThemeExpert()->OnPagesLoaded([this] { LoadThemeTabs(); });
  connect(H.ThemeExpert(), &TZvThemeExpertPage::SmartphoneSizeOpened, this, &TZvThemeTabs::SmartphoneSizeOpened);
  connect(H.ThemeQuick(), &TZvThemeQuickPage::SmartphoneSizeOpened, this, &TZvThemeTabs::SmartphoneSizeOpened);
}

// Thumbnails, date, side bar and search box.
void TZvThemeTabs::BuildPageElementOptions() {
  TZvThemeExpertPage& x = *H.ThemeExpert();
  using P = TZvThemePage;

  // Thumbnails.
  QWidget* page = x.Page(P::PhotoAlbums);
  QFormLayout* form = TabForm(page);
  cbxGalleryIdxFrm = Combo(page, "cbxGalleryIdxFrm");
  cbxGalleryIdxSize = Combo(page, "cbxGalleryIdxSize", {ZvTr("Small"), ZvTr("Medium"), ZvTr("Large")});
  // Row 0 is blank and stands for no set height; LoadThemeTabs falls back to it. The others run
  // from "300px" to "900px", and the "px" must stay because LoadThemeTabs searches for the number
  // with that suffix.
  QStringList heights{QString()};
  for (int h = 300; h <= 900; h += 100) heights << QString::number(h) + QStringLiteral("px");
  cbxMaxPhotoH = Combo(page, "cbxMaxPhotoH", heights);
  AddTabRow(form, ZvTrNoop("Thumbnails style"), cbxGalleryIdxFrm);
  AddTabRow(form, ZvTrNoop("Size"), cbxGalleryIdxSize);
  AddTabRow(form, ZvTrNoop("Maximum image height"), cbxMaxPhotoH);
  EndPage(page);

  // Date.
  page = x.Page(P::TimeStamp);
  form = TabForm(page);
  // The row number itself is stored as the date type, so reordering these entries would change the
  // meaning of saved themes.
  cbxHDateType = Combo(page, "cbxHDateType",
                       {ZvTr("Full date (date and time)"), ZvTr("Short date (no time)"), ZvTr("Bubble (day month)"),
                        ZvTr("Calendar (day month)"), ZvTr("Milestone (month day)")});
  // Saved as the number in the text, not as the row, so entries have to remain plain integers.
  cbxHDateSize = Combo(page, "cbxHDateSize", {"36", "42", "48", "56", "64", "72"});
  chkHDateFlat = Check(page, "chkHDateFlat", ZvTrNoop("Flat"));
  AddTabRow(form, ZvTrNoop("Type"), cbxHDateType);
  AddTabRow(form, ZvTrNoop("Size"), cbxHDateSize);
  form->addRow(QString(), chkHDateFlat);

  // Side bar.
  page = x.Page(P::Sidebar);
  form = TabForm(page);
  // Row 1 means right, both when loading and in cbxSbPosChange.
  cbxSbPos = Combo(page, "cbxSbPos", {ZvTr("Left"), ZvTr("Right")});
  cbxSbWidth = Combo(page, "cbxSbWidth");
  // The stored width is the item's data, 2, 3 or 4. The translated caption can change freely
  // without affecting it.
  cbxSbWidth->addItem(ZvTr("Small (17%)"), QStringLiteral("2"));
  cbxSbWidth->addItem(ZvTr("Normal (25%)"), QStringLiteral("3"));
  cbxSbWidth->addItem(ZvTr("Large (33%)"), QStringLiteral("4"));
  chxSbFullH = Check(page, "chxSbFullH", ZvTrNoop("Full height sidebar"));
  AddTabRow(form, ZvTrNoop("Position"), cbxSbPos);
  AddTabRow(form, ZvTrNoop("Width"), cbxSbWidth);
  form->addRow(QString(), chxSbFullH);
  EndPage(page);

  // Search box.
  page = x.Page(P::Searchbox);
  form = TabForm(page);
  cbxSearchStyle = Combo(page, "cbxSearchStyle");
  chkUseSearchBtn = Check(page, "chkUseSearchBtn", ZvTrNoop("Search button"));
  // Groups the options that depend on the search button, so that one setEnabled call on the panel
  // switches them together.
  pnlSearchBtn = Named(new QWidget(page), "pnlSearchBtn");
  auto* btnForm = new QFormLayout(pnlSearchBtn);
  btnForm->setContentsMargins(16, 0, 0, 0);
  QStringList sizes;
  // Gives 21 steps from "100%" to "300%". The full text including the percent sign is what gets
  // stored, and the default "140%" in LoadThemeTabs has to be among them.
  for (int s = 100; s <= 300; s += 10) sizes << QString::number(s) + u'%';
  cbxSearchBtnSize = Combo(pnlSearchBtn, "cbxSearchBtnSize", sizes);
  chkSearchBtnShadow = Check(pnlSearchBtn, "chkSearchBtnShadow", ZvTrNoop("Shadow"));
  chkUseSEBox = Check(pnlSearchBtn, "chkUseSEBox", ZvTrNoop("Display the search field after clicking"));
  AddTabRow(btnForm, ZvTrNoop("Size"), cbxSearchBtnSize);
  btnForm->addRow(chkSearchBtnShadow);
  btnForm->addRow(chkUseSEBox);
  AddTabRow(form, ZvTrNoop("Search field style"), cbxSearchStyle);
  form->addRow(chkUseSearchBtn);
  form->addRow(pnlSearchBtn);
}

// Cart, login, social buttons, buttons, fat footer, tabs and picture.
void TZvThemeTabs::BuildWidgetOptions() {
  TZvThemeExpertPage& x = *H.ThemeExpert();
  using P = TZvThemePage;

  // Cart buttons.
  QWidget* page = x.Page(P::Shopcart);
  QFormLayout* form = TabForm(page);
  cbxCartCOIcon = Combo(page, "cbxCartCOIcon");
  cbxCartCOIcon->setIconSize(QSize(32, 32));
  cbxCartCOStyle = Combo(page, "cbxCartCOStyle");
  AddTabRow(form, ZvTrNoop("Checkout icon"), cbxCartCOIcon);
  AddTabRow(form, ZvTrNoop("Checkout button style"), cbxCartCOStyle);
  EndPage(page);

  // Login.
  page = x.Page(P::Login);
  form = TabForm(page);
  cbxLoginIcon = Combo(page, "cbxLoginIcon");
  cbxLoginIcon->setIconSize(QSize(24, 24));
  AddTabRow(form, ZvTrNoop("Icon"), cbxLoginIcon);
  EndPage(page);

  // Social buttons.
  page = x.Page(P::Sharebox);
  form = TabForm(page);
  cbxSLSet = Combo(page, "cbxSLSet");
  // The box doesn't take ownership of a delegate, so it is also given as the parent. The icons are
  // asked for at each paint and not kept, so a repaint uses the current answer of
  // SharePresetIcons.
  cbxSLSet->setItemDelegate(
      new TZvShareSetDelegate([this](const QString& set) { return SharePresetIcons(set); }, cbxSLSet));
  // The row goes to ApplyShareButtonSet, and ShareButtonSizeIndex turns the stored number back
  // into a row. The order here must agree with both.
  cbxSLSetSize = Combo(page, "cbxSLSetSize", {ZvTr("Large"), ZvTr("Medium"), ZvTr("Small")});
  dvlRSSMore = Link(page, "dvlRSSMore", ZvTrNoop("More..."));
  AddTabRow(form, ZvTrNoop("Select a button set"), cbxSLSet);
  AddTabRow(form, ZvTrNoop("Size"), cbxSLSetSize);
  form->addRow(QString(), dvlRSSMore);
  EndPage(page);

  // Buttons.
  page = x.Page(P::Buttons);
  chkFlatButtons = Check(page, "chkFlatButtons", ZvTrNoop("Flat buttons"));
  static_cast<QBoxLayout*>(page->layout())->insertWidget(0, chkFlatButtons);

  // Fat footer.
  page = x.Page(P::FooterFat);
  form = TabForm(page);
  // Row and section count are the same number, "3" being row 3; loading and onFFSecChange rely on
  // it.
  cbxFFNSec = Combo(page, "cbxFFNSec", {"0", "1", "2", "3", "4", "5", "6"});
  AddTabRow(form, ZvTrNoop("Sections"), cbxFFNSec);
  // Six sliders exist whatever the section count; unused ones are disabled, not hidden. The arrays
  // count from 0 and the object names from 1, so tbFFSecW[0] is "tbFFSec1W".
  for (int i = 0; i < 6; ++i) {
    auto* bar = new QSlider(Qt::Horizontal, page);
    bar->setObjectName(QStringLiteral("tbFFSec%1W").arg(i + 1));
    bar->setRange(1, 12);
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    // The number is put in after translation, so a translated text must keep the "%d".
    auto* label = new QLabel(ZvTr("Section %d width").replace(QStringLiteral("%d"), QString::number(i + 1)), page);
    label->setObjectName(QStringLiteral("lblFFSec%1W").arg(i + 1));
    label->setBuddy(bar);
    form->addRow(label, bar);
    tbFFSecW[size_t(i)] = bar;
    lblFFSecW[size_t(i)] = label;
  }
  EndPage(page);

  // Tabs.
  page = x.Page(P::Tabs);
  chkTabCentered = Check(page, "chkTabCentered", ZvTrNoop("Centered"));
  static_cast<QBoxLayout*>(page->layout())->insertWidget(0, chkTabCentered);

  // Picture.
  page = x.Page(P::PictureFrame);
  form = TabForm(page);
  chkImgNoZoomBorder =
      Check(page, "chkImgNoZoomBorder", ZvTrNoop("Add a white border to images when zoomed in overlay"));
  form->addRow(chkImgNoZoomBorder);
  EndPage(page);
}

// The selected element: opacity and animation, on the Advanced page.
void TZvThemeTabs::BuildSelectedElementOptions() {
  QWidget* page = H.ThemeExpert()->Page(TZvThemePage::Advanced);
  QFormLayout* form = TabForm(page);
  cbxOpacity = Combo(page, "cbxOpacity", {"", "0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"});
  // Allows values between the listed steps, such as 0.25. NoInsert stops the Enter key from adding
  // typed text to the list.
  cbxOpacity->setEditable(true);
  cbxOpacity->setInsertPolicy(QComboBox::NoInsert);
  cbxOpacity->lineEdit()->installEventFilter(new TZvOpacityKeys(this, this));
  AddTabRow(form, ZvTrNoop("Opacity"), cbxOpacity);
  // Left empty here; FillOptionLists adds a blank row and the animation names.
  cbxAnimEffect = Named(new QComboBox(page), "cbxAnimEffect");
  edtAnimDur = Named(new QLineEdit(page), "edtAnimDur");
  cbxAnimFunc = Combo(page, "cbxAnimFunc", {"", "ease", "linear", "ease-in", "ease-out", "ease-in-out"});
  edtAnimDelay = Named(new QLineEdit(page), "edtAnimDelay");
  cbxAnimFillMode = Combo(page, "cbxAnimFillMode", {"", "none", "forwards", "backwards", "both", "initial", "inherit"});
  AddTabRow(form, ZvTrNoop("Animation"), cbxAnimEffect);
  AddTabRow(form, ZvTrNoop("Duration"), edtAnimDur);
  AddTabRow(form, ZvTrNoop("Timing function"), cbxAnimFunc);
  AddTabRow(form, ZvTrNoop("Delay"), edtAnimDelay);
  AddTabRow(form, ZvTrNoop("Fill mode"), cbxAnimFillMode);
}

// The handlers: lists to activated (the user's choices), boxes to toggled, edits to textChanged.
void TZvThemeTabs::ConnectElementOptions() {
  // These handlers don't run when code calls setCurrentIndex, which is how LoadThemeTabs sets the
  // boxes.
  const auto onPick = [this](QComboBox* box, void (TZvThemeTabs::*handler)()) {
    connect(box, &QComboBox::activated, this, handler);
  };
  onPick(cbxGalleryIdxFrm, &TZvThemeTabs::cbxGalleryIdxFrmChange);
  onPick(cbxGalleryIdxSize, &TZvThemeTabs::cbxGalleryIdxSizeChange);
  onPick(cbxMaxPhotoH, &TZvThemeTabs::cbxMaxPhotoHChange);
  onPick(cbxHDateType, &TZvThemeTabs::cbxHDateTypeChange);
  onPick(cbxHDateSize, &TZvThemeTabs::cbxHDateSizeChange);
  onPick(cbxSbPos, &TZvThemeTabs::cbxSbPosChange);
  onPick(cbxSbWidth, &TZvThemeTabs::cbxSbWidthChange);
  onPick(cbxSearchBtnSize, &TZvThemeTabs::cbxSearchBtnSizeChange);
  onPick(cbxSearchStyle, &TZvThemeTabs::cbxSearchStyleChange);
  onPick(cbxCartCOIcon, &TZvThemeTabs::cbxCartCOIconChange);
  onPick(cbxCartCOStyle, &TZvThemeTabs::cbxCartCOStyleChange);
  onPick(cbxLoginIcon, &TZvThemeTabs::cbxLoginIconChange);
  onPick(cbxSLSet, &TZvThemeTabs::cbxSLSetChange);
  // Set and size are applied together, so a change of either box runs the same handler.
  onPick(cbxSLSetSize, &TZvThemeTabs::cbxSLSetChange);
  onPick(cbxFFNSec, &TZvThemeTabs::onFFSecChange);
  onPick(cbxAnimEffect, &TZvThemeTabs::OnAnimationChange);
  onPick(cbxAnimFunc, &TZvThemeTabs::OnAnimationChange);
  onPick(cbxAnimFillMode, &TZvThemeTabs::OnAnimationChange);
  // Unlike activated, textChanged, currentTextChanged, valueChanged and toggled also fire when
  // code sets a value. The Filling() check in the handlers keeps loading from writing values back.
  connect(edtAnimDur, &QLineEdit::textChanged, this, &TZvThemeTabs::OnAnimationChange);
  connect(edtAnimDelay, &QLineEdit::textChanged, this, &TZvThemeTabs::OnAnimationChange);
  connect(cbxOpacity, &QComboBox::currentTextChanged, this, &TZvThemeTabs::cbxOpacityChange);
  // Each slider runs the same handler as the section count, which saves the count and all six
  // widths at once.
  for (QSlider* bar : tbFFSecW) connect(bar, &QSlider::valueChanged, this, &TZvThemeTabs::onFFSecChange);
  const auto onToggle = [this](QCheckBox* box, void (TZvThemeTabs::*handler)()) {
    connect(box, &QCheckBox::toggled, this, handler);
  };
  onToggle(chkHDateFlat, &TZvThemeTabs::chkHDateFlatClick);
  onToggle(chxSbFullH, &TZvThemeTabs::chxSbFullHClick);
  onToggle(chkUseSearchBtn, &TZvThemeTabs::chkUseSearchBtnClick);
  onToggle(chkSearchBtnShadow, &TZvThemeTabs::chkSearchBtnShadowClick);
  onToggle(chkUseSEBox, &TZvThemeTabs::chkUseSEBoxClick);
  onToggle(chkFlatButtons, &TZvThemeTabs::chkFlatButtonsClick);
  onToggle(chkTabCentered, &TZvThemeTabs::chkTabCenteredClick);
  onToggle(chkImgNoZoomBorder, &TZvThemeTabs::chkImgNoZoomBorderClick);
  // The handler compares the sender with the slider link, so the clicked label is passed along.
  connect(dvlMoreShareboxQ, &TDVLabel::clicked, this, [this] { dvlMoreShareboxQClick(dvlMoreShareboxQ); });
  connect(dvlRSSMore, &TDVLabel::clicked, this, &TZvThemeTabs::dvlRSSMoreClick);
}

// Copies the state of the theme, the site and the selected element into the controls. Name lists
// are refilled first because the later findText calls need their entries. Theme and site are
// tested separately, so one can be loaded without the other.
void TZvThemeTabs::LoadThemeTabs() {
  // Held until the method returns. Filling() is true meanwhile, so handlers triggered by the
  // setters below leave theme and site alone.
  const auto updating = H.HoldUpdating();
  // Rebuilds the list on each load and keeps the choice by its text. If that package is gone,
  // findText gives -1 and the box shows no selection.
  const auto fillNames = [](QComboBox* box, const QString& prefix) {
    const QString chosen = box->currentText();
    box->clear();
    box->addItems(WidgetPackageNames(prefix));
    box->setCurrentIndex(box->findText(chosen));
  };
  // The change handlers put these same prefixes back in front of the chosen name, so both places
  // have to be changed together.
  fillNames(cbxGalleryIdxFrm, QStringLiteral("thbfrm-"));
  fillNames(cbxSearchStyle, QStringLiteral("searchbox-"));
  fillNames(cbxCartCOStyle, QStringLiteral("cartbtn-"));
  fillNames(cbxSLSet, QStringLiteral("sharebtn-"));
  // Filled on the first load that finds it empty. The caption is the file name without its
  // extension; the full name is kept as item data, which is the value that cbxCartCOIconChange
  // stores.
  if (cbxCartCOIcon->count() == 0)
    for (const QString& name : QDir(FindWidgetPackage(QStringLiteral("shopcart-icons")))
                                   .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
      cbxCartCOIcon->addItem(QIcon(FindWidgetPackage(QStringLiteral("shopcart-icons")) + name),
                             QFileInfo(name).completeBaseName(), name);
  if (cbxLoginIcon->count() == 0)
    for (const QString& name : LoginIconFiles())
      cbxLoginIcon->addItem(QIcon(UIDir() + QStringLiteral("icons/") + name), LoginIconName(name), name);
  FillSlideLists();
  LoadSliderOptions();
  LoadShareboxControls();

  TZvTheme* theme = GetCurrentTheme();
  TZvSite* site = AppServices().CurrentSite();
  if (theme && theme->IsOpen()) {
    cbxHDateType->setCurrentIndex(theme->GetHDateType());
    // A size that isn't listed, such as 50, is not found and leaves the box without a selection,
    // instead of showing a wrong value.
    cbxHDateSize->setCurrentIndex(cbxHDateSize->findText(QString::number(theme->GetHDateSize())));
    chkHDateFlat->setChecked(theme->GetHDateFlat());
    cbxSbPos->setCurrentIndex(theme->GetSidebarRight() ? 1 : 0);
    SelectListValue(cbxSbWidth, QString::number(theme->GetSidebarWidth()));
    chxSbFullH->setChecked(theme->GetSidebarFullH());
    cbxSLSet->setCurrentIndex(
        cbxSLSet->findText(theme->GetHtmlPropValue(QStringLiteral("Sharebox"), QStringLiteral("buttons"), QString())));
    // Without a stored size, 2 is used. The stored number is not a row, so it is converted first.
    cbxSLSetSize->setCurrentIndex(ShareButtonSizeIndex(
        theme->GetHtmlPropValue(QStringLiteral("Sharebox"), QStringLiteral("buttons-size"), QStringLiteral("2"))
            .toInt()));
    chkFlatButtons->setChecked(theme->GetUseFlatBootstrap());
    chkTabCentered->setChecked(theme->HtmlIni()->ReadBool(QStringLiteral("Tabs"), QStringLiteral("Centered"), false));
    // Opacity belongs to the selected element, not the whole theme; with nothing selected the box
    // is cleared.
    const QString selector = H.ThemeExpert()->GetCurrentSelector();
    cbxOpacity->setCurrentText(selector.isEmpty() ? QString()
                                                  : theme->GetStyle(selector, QStringLiteral("opacity"), QString()));
  }
  if (site) {
    TXMLTag* root = SiteRoot(*site);
    cbxGalleryIdxSize->setCurrentIndex(ReadThumbnailSizeIndex(*site));
    const int maxH = root->ReadInteger(QStringLiteral("themedata.gallery.picture.maxheight"), 0);
    // 500 is searched as "500px" and found in row 3. A height missing from the list, such as 450,
    // gives -1, which is raised to 0, the blank row; so does a height of zero or less.
    cbxMaxPhotoH->setCurrentIndex(
        maxH > 0 ? std::max(0, cbxMaxPhotoH->findText(QString::number(maxH) + QStringLiteral("px"))) : 0);
    chkUseSearchBtn->setChecked(site->GetUseSEButton());
    // Set directly as well, because toggled isn't emitted when the box already had this state.
    pnlSearchBtn->setEnabled(chkUseSearchBtn->isChecked());
    cbxSearchBtnSize->setCurrentIndex(cbxSearchBtnSize->findText(
        root->ReadString(QStringLiteral("themedata.searchbox.btn.size"), QStringLiteral("140%"))));
    chkSearchBtnShadow->setChecked(root->ReadBool(QStringLiteral("themedata.searchbox.btn.shadow"), true));
    chkUseSEBox->setChecked(site->GetUseSEBox());
    cbxLoginIcon->setCurrentIndex(cbxLoginIcon->findText(site->GetAccountsIcon()));
    const int count = ReadFatFooterCount(*site);
    cbxFFNSec->setCurrentIndex(count);
    // The site counts sections from 1, hence i + 1. With a count of 2, the first two sliders are
    // enabled and the other four greyed, though these still show their widths. The sliders keep
    // values within 1 to 12.
    for (int i = 0; i < 6; ++i) {
      tbFFSecW[size_t(i)]->setValue(ReadFatFooterWidth(*site, i + 1));
      tbFFSecW[size_t(i)]->setEnabled(i < count);
      lblFFSecW[size_t(i)]->setEnabled(i < count);
    }
    chkImgNoZoomBorder->setChecked(root->ReadBool(QStringLiteral("themedata.picture.zoomframe"), false));
  }
  // The animation of the selected element, split into its parts.
  const QString selector = H.ThemeExpert()->GetCurrentSelector();
  // The parts are told apart by position: "fadeIn 1s ease 0s both" gives effect, duration, timing
  // function, delay and fill mode as parts 0 to 4. OnAnimationChange passes them on in the same
  // order.
  const QStringList parts = theme && !selector.isEmpty()
                                ? theme->GetStyle(selector, QStringLiteral("animation"), QString()).split(u' ')
                                : QStringList();
  // Positions past the end read as empty, so a short value or no selected element clears the
  // remaining controls.
  const auto part = [&parts](int i) {
    return i < parts.size() ? parts[i] : QString();
  };
  // An effect that isn't in the list gives -1, which is raised to 0, the blank row.
  cbxAnimEffect->setCurrentIndex(std::max(0, cbxAnimEffect->findText(part(0))));
  edtAnimDur->setText(part(1));
  cbxAnimFunc->setCurrentIndex(std::max(0, cbxAnimFunc->findText(part(2))));
  edtAnimDelay->setText(part(3));
  cbxAnimFillMode->setCurrentIndex(std::max(0, cbxAnimFillMode->findText(part(4))));
}

// True while either the frame or the expert page is filling its controls. Handlers that write to
// the theme or site test it first, since otherwise showing a value would count as an edit.
bool TZvThemeTabs::Filling() const { return H.Updating() || H.ThemeExpert()->Updating(); }

// ---- widget imports ----

void TZvThemeTabs::cbxGalleryIdxFrmChange() {
  // Imports the chosen frame package into the theme. A negative row, as left by LoadThemeTabs when
  // the earlier choice has vanished, is ignored because it would give a package name with nothing
  // after the prefix.
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxGalleryIdxFrm->currentIndex() < 0) return;
  theme->ImportWidget(QStringLiteral("PA-THBIMG"), QStringLiteral("thbfrm-") + cbxGalleryIdxFrm->currentText(), 0);
}

void TZvThemeTabs::cbxSearchStyleChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxSearchStyle->currentIndex() < 0) return;
  theme->ImportWidget(QStringLiteral("searchbox"), QStringLiteral("searchbox-") + cbxSearchStyle->currentText(), 0);
}

void TZvThemeTabs::cbxCartCOStyleChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxCartCOStyle->currentIndex() < 0) return;
  theme->ImportWidget(QStringLiteral("button-cart"), QStringLiteral("cartbtn-") + cbxCartCOStyle->currentText(), 0);
}

// Serves both the set and the size box and applies the two values together, so nothing happens
// until both have a selection.
void TZvThemeTabs::cbxSLSetChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxSLSet->currentIndex() < 0 || cbxSLSetSize->currentIndex() < 0) return;
  ApplyShareButtonSet(*theme, cbxSLSet->currentText(), cbxSLSetSize->currentIndex());
}

// ---- thumbnails, date, side bar ----

void TZvThemeTabs::cbxGalleryIdxSizeChange() {
  // Thumbnail size is kept in the site, not in the theme, so this handler works without an open
  // theme.
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site || cbxGalleryIdxSize->currentIndex() < 0) return;
  WriteThumbnailSize(*site, cbxGalleryIdxSize->currentIndex());
  H.ReloadPreview();
}

void TZvThemeTabs::cbxMaxPhotoHChange() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site || cbxMaxPhotoH->currentIndex() < 0) return;
  // Passes on the text as shown, "500px" or the empty first row.
  WriteMaxPictureHeight(*site, cbxMaxPhotoH->currentText());
  H.ReloadPreview();
}

void TZvThemeTabs::cbxHDateTypeChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxHDateType->currentIndex() < 0) return;
  theme->SetHDateType(cbxHDateType->currentIndex());
  H.ReloadPreview();
}

void TZvThemeTabs::cbxHDateSizeChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxHDateSize->currentIndex() < 0) return;
  theme->SetHDateSize(cbxHDateSize->currentText().toInt());
  H.ReloadPreview();
}

void TZvThemeTabs::chkHDateFlatClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetHDateFlat(chkHDateFlat->isChecked());
  H.ReloadPreview();
}

void TZvThemeTabs::cbxSbPosChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSidebarRight(cbxSbPos->currentIndex() == 1);
}

void TZvThemeTabs::cbxSbWidthChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  bool ok = false;
  // If the item gives no number, width 3 is stored, which is the "Normal (25%)" entry.
  const int width = GetListValue(cbxSbWidth).toInt(&ok);
  theme->SetSidebarWidth(ok ? width : 3);
}

void TZvThemeTabs::chxSbFullHClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSidebarFullH(chxSbFullH->isChecked());
}

// ---- search box, cart, login ----

void TZvThemeTabs::chkUseSearchBtnClick() {
  // Placed before the Filling() check, so the panel follows the box during loading too.
  pnlSearchBtn->setEnabled(chkUseSearchBtn->isChecked());
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  site->SetUseSEButton(chkUseSearchBtn->isChecked());
  H.ReloadPreview();
}

void TZvThemeTabs::cbxSearchBtnSizeChange() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site || cbxSearchBtnSize->currentIndex() < 0) return;
  // Written straight into the site's XML, so the site has to be marked modified here.
  SiteRoot(*site)->WriteString(QStringLiteral("themedata.searchbox.btn.size"), cbxSearchBtnSize->currentText());
  site->SetModified(true);
  H.ReloadPreview();
}

void TZvThemeTabs::chkSearchBtnShadowClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  SiteRoot(*site)->WriteBool(QStringLiteral("themedata.searchbox.btn.shadow"), chkSearchBtnShadow->isChecked());
  site->SetModified(true);
  H.ReloadPreview();
}

void TZvThemeTabs::chkUseSEBoxClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  site->SetUseSEBox(chkUseSEBox->isChecked());
  H.ReloadPreview();
}

void TZvThemeTabs::cbxCartCOIconChange() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || cbxCartCOIcon->currentIndex() < 0) return;
  // Stores the file name from the item data, with its extension, not the caption.
  theme->SetShopcart(QStringLiteral("COIcon"), cbxCartCOIcon->currentData().toString());
}

void TZvThemeTabs::cbxLoginIconChange() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site || cbxLoginIcon->currentIndex() < 0) return;
  // The data holds the file name, while the site stores the name made from it. That name is also
  // the caption by which LoadThemeTabs finds the icon again. An empty name is not stored.
  const QString icon = LoginIconName(cbxLoginIcon->currentData().toString());
  if (icon.isEmpty()) return;
  site->SetAccountsIcon(icon);
  H.ReloadPreview();
}

// ---- buttons, fat footer, tabs, picture ----

void TZvThemeTabs::chkFlatButtonsClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetUseFlatBootstrap(chkFlatButtons->isChecked());
  // Called after the theme has the new setting, so the pictures of the button styles match it.
  H.ThemeExpert()->ShowButtonStylePictures(chkFlatButtons->isChecked());
}

// Runs for the section count and for each width slider. It saves the whole set to the site, then
// builds the footer's HTML from the site and hands it to the theme, so saving has to come first.
void TZvThemeTabs::onFFSecChange() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  // No selection counts as zero sections.
  const int count = std::max(0, cbxFFNSec->currentIndex());
  std::array<int, 6> widths{};
  for (int i = 0; i < 6; ++i) {
    lblFFSecW[size_t(i)]->setEnabled(i < count);
    tbFFSecW[size_t(i)]->setEnabled(i < count);
    // Widths of disabled sections are collected too, so the full set of six is passed on and
    // lowering the count doesn't drop them here.
    widths[size_t(i)] = tbFFSecW[size_t(i)]->value();
  }
  WriteFatFooterSections(*site, count, widths);
  QString html;
  {
    // Design mode is needed just while the HTML is made. The rollback restores the earlier value
    // at the end of the block, also if the call throws.
    QScopedValueRollback<bool> design(site->FGP_Design, true);
    html = GetFatFooterHtml(*site);
  }
  // Without a current theme the sections are still saved in the site; just the footer update is
  // skipped.
  if (TZvTheme* theme = GetCurrentTheme()) theme->UpdateFatFooter(html);
}

void TZvThemeTabs::chkTabCenteredClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme || !theme->HtmlIni()) return;
  theme->HtmlIni()->WriteBool(QStringLiteral("Tabs"), QStringLiteral("Centered"), chkTabCentered->isChecked());
  // The value goes straight into the theme's ini, so the theme has to be marked modified
  // separately.
  theme->SetModified(true);
  H.ReloadPreview();
}

void TZvThemeTabs::chkImgNoZoomBorderClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (Filling() || !site) return;
  const QString path = QStringLiteral("themedata.picture.zoomframe");
  TXMLTag* root = SiteRoot(*site);
  const bool checked = chkImgNoZoomBorder->isChecked();
  // Nothing to store, so the site isn't marked modified.
  if (checked == root->ReadBool(path, false)) return;
  // Off is stored as a missing tag, which reads back as the default false; the site data holds the
  // tag just while the option is on.
  if (checked)
    root->WriteBool(path, true);
  else
    root->DeleteTag(path);
  site->SetModified(true);
}

// ---- the selected element: opacity and animation ----

void TZvThemeTabs::cbxOpacityChange() {
  // Runs for picked and for typed values, as currentTextChanged covers both. The expert page
  // writes the style to its current element.
  if (Filling()) return;
  H.ThemeExpert()->SetThemeElementStyle(QStringLiteral("opacity"), cbxOpacity->currentText());
}

// Returns true when the key has been dealt with here, and false when the edit should process it as
// usual.
bool TZvThemeTabs::cbxOpacityKeyPress(QKeyEvent* key) {
  const QString text = key->text();
  if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false; // backspace, arrows, shortcuts
  // Falls back to a point if the locale has no decimal sign, so at(0) never meets an empty string.
  const QString decimal = QLocale().decimalPoint();
  // OpacityKeyText decides what the key yields. The same character is left to the edit, a
  // different one is inserted in its place, and an empty result swallows the key.
  const QString typed = OpacityKeyText(text.at(0), decimal.isEmpty() ? QChar(u'.') : decimal.at(0));
  if (typed == text) return false;
  // insert() works at the cursor and replaces selected text, just as normal typing does.
  if (!typed.isEmpty()) cbxOpacity->lineEdit()->insert(typed);
  return true;
}

// Builds one "animation" value from the five controls. The two edits emit textChanged for each
// keystroke, so the style is written again while the user types.
void TZvThemeTabs::OnAnimationChange() {
  if (Filling()) return;
  // Row 0 is the blank entry of the effect and function boxes, so it is passed as an empty string,
  // as is a missing selection. The fill mode's first row is itself empty and needs no test.
  const QString value =
      ThemeAnimationValue(cbxAnimEffect->currentIndex() > 0 ? cbxAnimEffect->currentText() : QString(),
                          edtAnimDur->text(), cbxAnimFunc->currentIndex() > 0 ? cbxAnimFunc->currentText() : QString(),
                          edtAnimDelay->text(), cbxAnimFillMode->currentText());
  H.ThemeExpert()->SetThemeElementStyle(QStringLiteral("animation"), value);
}

// ---- links ----

void TZvThemeTabs::dvlMoreShareboxQClick(QObject* Sender) {
  // GotoFrame is a callback that may be unset; then the link does nothing, and the expert page
  // isn't switched either.
  if (!H.MainWindow().GotoFrame) return;
  const bool slider = Sender == dvlMoreSliderQ;
  // The frame is opened first, then the matching expert page is shown in it. For the slider the
  // panel flag is set last.
  H.MainWindow().GotoFrame(zfTopics, slider ? ztThemeSlider : ztThemeSharebox);
  const TZvThemePage tab = slider ? TZvThemePage::Slider : TZvThemePage::Sharebox;
  H.ThemeExpert()->ShowStylePage(tab);
  if (slider) EditorFlags().ThemePanelShown = true;
}

void TZvThemeTabs::dvlRSSMoreClick() {
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfSettings, zsSitemapRss);
}

// Fills the lists that don't depend on the open theme. BuildThemeTabs must have created the boxes.
// Entries are added without clearing, so a second call would list them twice.
void TZvThemeTabs::FillOptionLists() {
  cbxGrayscale->addItem(QString());
  cbxGrayscale->addItem(ZvTr("None"), QStringLiteral("none"));
  // The translated text doubles the ampersand as menus and labels need it. A combo box shows item
  // text literally, so it is reduced to one.
  cbxGrayscale->addItem(ZvTr("Black && white").replace(QLatin1String("&&"), QLatin1String("&")),
                        QStringLiteral("grayscale(100%)"));
  for (const QString& entry : ButtonStyleEntries(ZvTr("Basic"))) {
    // Giving the list as parent also adds the item to it. The caption is shown, and the style's
    // code is kept under Qt::UserRole.
    auto* item = new QListWidgetItem(LanguageEntryCaption(entry), lbxBtnStyles);
    item->setData(Qt::UserRole, LanguageEntryCode(entry));
  }
  // Row 0 is a prompt and not a preset, so the presets start at row 1.
  cbxGradientPreset->addItem(ZvTr("<gradient presets>"));
  cbxGradientPreset->addItems(ReadGradientPresets());
  // The blank row has to come first: OnAnimationChange treats row 0 as no effect, and
  // LoadThemeTabs selects it for unknown names.
  cbxAnimEffect->addItem(QString());
  cbxAnimEffect->addItems(ReadAnimationNames());
}

// ---- the smartphone sizes of fonts ----

void TZvThemeTabs::SmartphoneSizeOpened() {
  // Reached from both the expert and the quick page, with the same key for the two.
  SMEConfirm(ZvTr("In addition to the normal size, you may also enter a second size specific to smartphones displays"),
             smeNotAgain, QStringLiteral("SmartphoneSizeCSS"));
}
