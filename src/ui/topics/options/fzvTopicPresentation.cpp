// How a group, an album and a catalogue present what they list: the group index (layout,
// columns, pictures, what each entry shows, the "more" link and paging), the album's picture
// options and portfolio grid, and the catalogue's layout, prices and item navigation.
// Every handler writes its value into the current topic and reloads the preview; none acts
// while the panel is filled (the frame's FUpdating) or without a topic, except the layout spins,
// which always move the selection.
#include "fzvTopicPresentation.h"

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicListBox.h"
#include "uzvTopicsPartHost.h"
#include "fzvTopicOptionsPanel.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <iterator>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvButtonStyles.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvModelControls.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// This is the same key as kPresColumns below, so groups and catalogues store their column count in
// one place. They differ when it is missing: a group is shown with 2 columns, a catalogue with 1.
const QString kColumnsKey = QStringLiteral("general.columns");
const QString kImgSize = QStringLiteral("general.grouplink.imgsize");

// The layouts the two lists offer, in list order.
const char* const kGroupLayouts[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
// Here the position is not the layout number: "8" is at index 0 and "0" at index 3. Catalogue code
// must therefore convert through the entry's text, whereas in the group list index and number are
// equal and the index is stored directly.
const char* const kCatalogLayouts[] = {"8", "9", "10", "0", "1", "2", "3", "4"};
// There is no 5; ColumnsEntry maps a stored 5 to the entry "4".
const char* const kGroupColumns[] = {"1", "2", "3", "4", "6"};
const char* const kImgMaxHeights[] = {"80px",  "160px", "200px", "240px", "260px", "280px",
                                      "320px", "360px", "400px", "440px", "480px", "520px"};
// Keyword label styles and the colour of their bar.
const struct {
  // Style is the entry's text and the value stored in the topic; Color serves just to paint the
  // bar beside it.
  const char* Style;
  const char* Color;
} kKeywordColors[] = {{"label-default", "#999999"}, {"label-info", "#3a87ad"},    {"label-important", "#b94a48"},
                      {"label-success", "#468847"}, {"label-warning", "#f89406"}, {"label-inverse", "#333333"}};
const char* const kShowPerPageCounts[] = {"4",  "5",  "6",  "7",  "8",  "9",  "10", "12", "14", "16", "18",
                                          "20", "22", "24", "26", "28", "30", "32", "40", "50", "60"};
const char* const kPortfolioSpacings[] = {"0",   ".1vw", ".5vw", "1vw",  "1.5vw", "2vw",
                                          "1px", "4px",  "8px",  "12px", "16px",  "20px"};
const char* const kPortfolioMaxWidths[] = {"",       "620px",  "700px",  "800px",  "860px", "1024px",
                                           "1152px", "1200px", "1280px", "1400px", "1600px"};
const char* const kPortfolioMaxCols[] = {"2", "3", "4", "5", "6", "7", "8"};

// The size of the pictures of the layout lists.
constexpr QSize kLayoutPictureSize(64, 40);

// Takes the array's length from its type and appends the texts in order, so a new entry in a table
// needs no change here.
template <size_t N>
void AddTexts(QComboBox* box, const char* const (&texts)[N]) {
  for (const char* t : texts) box->addItem(QString::fromLatin1(t));
}

// A spin of a layout list: its arrows step the list's selection, the handler sets the value.
class TZvLayoutSpin : public QSpinBox {
 public:
  TZvLayoutSpin(QWidget* parent, std::function<void(bool up)> onStep) : QSpinBox(parent), FOnStep(std::move(onStep)) {
    setButtonSymbols(QSpinBox::UpDownArrows);
  }
  // Replaces the normal stepping: the spin's own value is not changed here, and the callback runs
  // once per step with the direction. stepBy(-3) calls it three times with false. The handler then
  // sets the value to match the list.
  void stepBy(int steps) override {
    for (int i = 0; i < std::abs(steps); ++i) FOnStep(steps > 0);
  }

 protected:
  // Both arrows stay enabled at the ends of the range; the handlers check the bounds of the list
  // themselves.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<void(bool up)> FOnStep;
};

// The picture of a layout: "layout/cl<n>.png" of the interface folder.
QIcon LayoutPicture(const QString& layout) {
  // Layout "3" gives "layout/cl3.png". If the picture cannot be loaded the icon is null and the
  // entry shows its number alone.
  return QIcon(QPixmap(UIDir() + QStringLiteral("layout/cl") + layout + QStringLiteral(".png")));
}

// The bar of a keyword colour.
QIcon ColorBar(const char* color) {
  // The pixmap is 64 by 14 and the coloured area 62 by 12, which leaves a transparent edge of one
  // pixel so that bars in neighbouring entries do not touch.
  QPixmap bar(kLayoutPictureSize.width(), 14);
  bar.fill(Qt::transparent);
  QPainter p(&bar);
  p.fillRect(bar.rect().adjusted(1, 1, -1, -1), QColor(QString::fromLatin1(color)));
  return QIcon(bar);
}

// The column counts an album or catalogue offers.
const char* const kPresColumnCounts[] = {"1", "2", "3", "4", "6"};
// Entries of the cells-per-page list after "No limit": that many rows of cells.
constexpr int kPresCellRows = 10;
const QString kPresLargeIndexPics = QStringLiteral("general.largeindexpics");
const QString kPresColumns = QStringLiteral("general.columns");
const QString kPresCellPerPage = QStringLiteral("general.cellperpage");

// The topic's column count, 1 when it has none.
int PresColumnsOf(const TZvTopic& topic) {
  // Missing or non-numeric text converts to 0 and, like a negative count, becomes 1. Callers
  // divide by this result, so it must stay above zero.
  const int n = topic.XMLData()->ReadString(kPresColumns).toInt();
  return n > 0 ? n : 1;
}

// The entry of a column list for a stored count: five columns are offered as four.
int ColumnsEntry(const QComboBox* box, int columns) {
  // A count that is not offered, such as 7, gives -1, which leaves the list without a selection.
  return box->findText(QString::number(columns == 5 ? 4 : columns));
}

} // namespace

TZvTopicPresentation::TZvTopicPresentation(IZvTopicsPartHost& host) : H(host) {}

// Handlers are connected last because ConnectHandlers uses controls from all three sections. It
// also means that filling the editable height list does not run its handler.
void TZvTopicPresentation::Build(QWidget* groupSection, QWidget* albumSection, QWidget* catalogueSection) {
  BuildGroupIndex(groupSection);
  BuildAlbum(albumSection);
  BuildCatalogue(catalogueSection);
  ConnectHandlers();
}

void TZvTopicPresentation::BuildGroupIndex(QWidget* section) {
  QWidget* g = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  cbxGroupLayout = Named(new QComboBox(g), "cbxGroupLayout");
  cbxGroupLayout->setIconSize(kLayoutPictureSize);
  for (const char* l : kGroupLayouts)
    cbxGroupLayout->addItem(LayoutPicture(QString::fromLatin1(l)), QString::fromLatin1(l));
  // The spin works on list positions, from 0 to 7 for the eight group layouts. Its arrows go
  // through spinGroupLayoutClick, which moves the selection in the list.
  spinGroupLayout = Named(new TZvLayoutSpin(g, [this](bool up) { spinGroupLayoutClick(up); }), "spinGroupLayout");
  spinGroupLayout->setRange(0, cbxGroupLayout->count() - 1);
  auto* layoutRow = new QHBoxLayout;
  layoutRow->addWidget(cbxGroupLayout, 1);
  layoutRow->addWidget(spinGroupLayout);
  form->addRow(ZvTr("Layout"), layoutRow);
  cbxGroupColumns = Named(new QComboBox(g), "cbxGroupColumns");
  AddTexts(cbxGroupColumns, kGroupColumns);
  form->addRow(ZvTr("Columns"), cbxGroupColumns);

  auto* image = Named(new QGroupBox(ZvTr("Image"), g), "gbxGroupImage");
  auto* imageForm = new QFormLayout(image);
  // Stays empty here; its captions and values are added by FillOptionLists.
  cbxGroupPicSize = Named(new QComboBox(image), "cbxGroupPicSize");
  cbxGroupImgMaxHeight = Named(new QComboBox(image), "cbxGroupImgMaxHeight");
  // Heights outside the offered ones can be typed, so the topic may hold a text that is not in the
  // list.
  cbxGroupImgMaxHeight->setEditable(true);
  AddTexts(cbxGroupImgMaxHeight, kImgMaxHeights);
  imageForm->addRow(ZvTr("Size"), cbxGroupPicSize);
  imageForm->addRow(ZvTr("Height"), cbxGroupImgMaxHeight);
  form->addRow(image);

  chkShowGroupDates = Check(g, "chkShowGroupDates", ZvTrNoop("Date"));
  chkShowGroupAuthors = Check(g, "chkShowGroupAuthors", ZvTrNoop("Author"));
  chkShowGroupKeywords = Check(g, "chkShowGroupKeywords", ZvTrNoop("Keywords"));
  cbxGroupKeywordColor = Named(new QComboBox(g), "cbxGroupKeywordColor");
  cbxGroupKeywordColor->setIconSize(QSize(kLayoutPictureSize.width(), 14));
  // The entry's text is the style name itself, because cbxGroupKeywordColorChange stores the text
  // and LoadGroupIndex searches for it.
  for (const auto& k : kKeywordColors) cbxGroupKeywordColor->addItem(ColorBar(k.Color), QString::fromLatin1(k.Style));
  chkShowGroupReadingTime = Check(g, "chkShowGroupReadingTime", ZvTrNoop("Reading time"));
  // The help of the entries' author and date.
  imgHelpGroup = ToolButton(g, "imgHelpGroup", ZvTrNoop("Help"), "help-circle-outline");
  form->addRow(chkShowGroupDates, imgHelpGroup);
  form->addRow(chkShowGroupAuthors);
  form->addRow(chkShowGroupKeywords, cbxGroupKeywordColor);
  form->addRow(chkShowGroupReadingTime);
  BuildGroupLinks(g);
}

// The "more" link of the entries and the paging of the index, with their help.
void TZvTopicPresentation::BuildGroupLinks(QWidget* g) {
  // The cast is unchecked: g must be the section body whose layout is the form that
  // BuildGroupIndex is filling, so that these rows follow its own.
  auto* form = static_cast<QFormLayout*>(g->layout());
  chkGroupBtnMore = Check(g, "chkGroupBtnMore", ZvTrNoop("Link"));
  // The link's controls share one box, so that chkGroupBtnMore can enable or disable them
  // together. gbxShowPerPage does the same for paging.
  gbxGroupLink = Named(new QGroupBox(g), "gbxGroupLink");
  auto* linkForm = new QFormLayout(gbxGroupLink);
  cbxGroupLinkStyle = Named(new QComboBox(gbxGroupLink), "cbxGroupLinkStyle");
  FillButtonStyles(cbxGroupLinkStyle);
  chkGroupLinkRight = Check(gbxGroupLink, "chkGroupLinkRight", ZvTrNoop("Right-aligned"));
  edtGroupLinkText = Named(new QLineEdit(gbxGroupLink), "edtGroupLinkText");
  linkForm->addRow(ZvTr("Style"), cbxGroupLinkStyle);
  // The link text is stored by its button, not while typed.
  PngSpeedButton2 = ToolButton(gbxGroupLink, "PngSpeedButton2", ZvTrNoop("OK"), "check");
  auto* linkText = new QHBoxLayout;
  linkText->addWidget(edtGroupLinkText, 1);
  linkText->addWidget(PngSpeedButton2);
  linkForm->addRow(ZvTr("Text"), linkText);
  connect(PngSpeedButton2, &QToolButton::clicked, this, [this] { PngSpeedButton2Click(); });
  linkForm->addRow(chkGroupLinkRight);
  form->addRow(chkGroupBtnMore);
  form->addRow(gbxGroupLink);
  chkGroupFadeText = Check(g, "chkGroupFadeText", ZvTrNoop("Fade"));
  chkGroupTextBlack = Check(g, "chkGroupTextBlack", ZvTrNoop("Text in black"));
  chkGroupCentered = Check(g, "chkGroupCentered", ZvTrNoop("Centered"));
  form->addRow(chkGroupFadeText, chkGroupTextBlack);
  form->addRow(chkGroupCentered);

  chkShowPerPage = Check(g, "chkShowPerPage", ZvTrNoop("Posts per page"));
  lblNewShowPerPage = Named(new QLabel(g), "lblNewShowPerPage");
  lblNewShowPerPage->hide();
  gbxShowPerPage = Named(new QGroupBox(g), "gbxShowPerPage");
  auto* pageForm = new QFormLayout(gbxShowPerPage);
  cbxShowPerPage = Named(new QComboBox(gbxShowPerPage), "cbxShowPerPage");
  AddTexts(cbxShowPerPage, kShowPerPageCounts);
  cbxShowMoreStyle = Named(new QComboBox(gbxShowPerPage), "cbxShowMoreStyle");
  FillButtonStyles(cbxShowMoreStyle);
  edtShowMoreText = Named(new QLineEdit(gbxShowPerPage), "edtShowMoreText");
  // Both labels get their texts in LoadGroupIndex.
  Label142 = Named(new QLabel(gbxShowPerPage), "Label142");
  Label143 = Named(new QLabel(gbxShowPerPage), "Label143");
  pageForm->addRow(ZvTr("Max."), cbxShowPerPage);
  pageForm->addRow(Label142, cbxShowMoreStyle);
  // The button's text is stored by its OK button (or Enter), not while typed.
  SpeedButton1 = ToolButton(gbxShowPerPage, "SpeedButton1", ZvTrNoop("OK"), "check");
  auto* moreText = new QHBoxLayout;
  moreText->addWidget(edtShowMoreText, 1);
  moreText->addWidget(SpeedButton1);
  pageForm->addRow(Label143, moreText);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(edtShowMoreText, &QLineEdit::returnPressed, this, [this] { SpeedButton1Click(); });
  form->addRow(chkShowPerPage, lblNewShowPerPage);
  form->addRow(gbxShowPerPage);
  HTMLabel3 =
      Named(new QLabel(QStringLiteral("<a href=\"dummy\">") + ZvTr("Help") + QStringLiteral("</a>"), g), "HTMLabel3");
  // The flags make the link reachable with the keyboard as well as the mouse.
  HTMLabel3->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  form->addRow(HTMLabel3);
}

void TZvTopicPresentation::BuildAlbum(QWidget* section) {
  QWidget* a = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
  chkHideImgTitleText = Check(a, "chkHideImgTitleText", ZvTrNoop("Hide titles && texts of the images"));
  chkOpenFullSizeImages = Check(a, "chkOpenFullSizeImages", ZvTrNoop("Open full size images from the index"));
  chkPortfolioGrid = Check(a, "chkPortfolioGrid", ZvTrNoop("Portfolio grid"));
  // The grid's three lists have their own widget, so that they can be enabled together; the left
  // margin sets them in under their check box.
  pnlPortfolioGrid = Named(new QWidget(a), "pnlPortfolioGrid");
  auto* gridForm = new QFormLayout(pnlPortfolioGrid);
  gridForm->setContentsMargins(16, 0, 0, 0);
  cbxPortfolioSpacing = Named(new QComboBox(pnlPortfolioGrid), "cbxPortfolioSpacing");
  AddTexts(cbxPortfolioSpacing, kPortfolioSpacings);
  cbxPortfolioMaxWidth = Named(new QComboBox(pnlPortfolioGrid), "cbxPortfolioMaxWidth");
  AddTexts(cbxPortfolioMaxWidth, kPortfolioMaxWidths);
  cbxPortfolioMaxCols = Named(new QComboBox(pnlPortfolioGrid), "cbxPortfolioMaxCols");
  AddTexts(cbxPortfolioMaxCols, kPortfolioMaxCols);
  gridForm->addRow(ZvTr("Spacing"), cbxPortfolioSpacing);
  gridForm->addRow(ZvTr("Max. width"), cbxPortfolioMaxWidth);
  gridForm->addRow(ZvTr("Max. columns"), cbxPortfolioMaxCols);
  for (QWidget* w :
       std::initializer_list<QWidget*>{chkHideImgTitleText, chkOpenFullSizeImages, chkPortfolioGrid, pnlPortfolioGrid})
    form->addRow(w);
}

void TZvTopicPresentation::BuildCatalogue(QWidget* section) {
  QWidget* c = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  cbxCatalogLayout = Named(new QComboBox(c), "cbxCatalogLayout");
  cbxCatalogLayout->setIconSize(kLayoutPictureSize);
  for (const char* l : kCatalogLayouts)
    cbxCatalogLayout->addItem(LayoutPicture(QString::fromLatin1(l)), QString::fromLatin1(l));
  spinCatalogLayout = Named(new TZvLayoutSpin(c, [this](bool up) { spinCatalogLayoutClick(up); }), "spinCatalogLayout");
  // The range counts positions in the list, not layout numbers: layout 10 is position 2.
  spinCatalogLayout->setRange(0, cbxCatalogLayout->count() - 1);
  auto* catalogRow = new QHBoxLayout;
  catalogRow->addWidget(cbxCatalogLayout, 1);
  catalogRow->addWidget(spinCatalogLayout);
  form->addRow(ZvTr("Layout"), catalogRow);
  cbxCatalogColumns = Named(new QComboBox(c), "cbxCatalogColumns");
  for (const char* n : kPresColumnCounts) cbxCatalogColumns->addItem(QString::fromLatin1(n));
  // Left empty because its entries are multiples of the column count; FillCatalogCellPerPage fills
  // it.
  cbxCatalogCellPerPage = Named(new QComboBox(c), "cbxCatalogCellPerPage");
  form->addRow(ZvTr("Columns"), cbxCatalogColumns);
  form->addRow(ZvTr("Products per page"), cbxCatalogCellPerPage);
  chkPrice = Check(c, "chkPrice", ZvTrNoop("Enable item prices"));
  chkIndexImgLarge = Named(new QCheckBox(ZvTr("Large pictures"), c), "chkIndexImgLarge");
  chkCart = Named(new QCheckBox(ZvTr("Enable shopping cart"), c), "chkCart");
  chkCatalogNoNavbar = Check(c, "chkCatalogNoNavbar", ZvTrNoop("No navigation buttons in item pages"));
  chkThumbOnlyCatalogs =
      Named(new QCheckBox(QStringLiteral("[DEBUG] Index only catalog (no item pages)"), c), "chkThumbOnlyCatalogs");
  for (QWidget* w :
       std::initializer_list<QWidget*>{chkPrice, chkCart, chkCatalogNoNavbar, chkIndexImgLarge, chkThumbOnlyCatalogs})
    form->addRow(w);
  // Hiding the row works only after the box has been added to the form. The hidden box is still
  // loaded and connected like the others.
  form->setRowVisible(chkThumbOnlyCatalogs, false);
}

// Lists react to the user's choice only; check boxes to every change (the guard stops the
// changes made while loading).
void TZvTopicPresentation::ConnectHandlers() {
  // activated is not emitted by setCurrentIndex, so loading does not run these handlers. For the
  // same reason the spin handlers, which move the selection in code, must call the change handler
  // themselves.
  const auto onPick = [this](QComboBox* box, void (TZvTopicPresentation::*handler)()) {
    connect(box, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
  };
  onPick(cbxGroupLayout, &TZvTopicPresentation::cbxGroupLayoutChange);
  onPick(cbxGroupColumns, &TZvTopicPresentation::cbxGroupColumnsChange);
  onPick(cbxGroupPicSize, &TZvTopicPresentation::cbxGroupPicSizeChange);
  onPick(cbxGroupKeywordColor, &TZvTopicPresentation::cbxGroupKeywordColorChange);
  onPick(cbxGroupLinkStyle, &TZvTopicPresentation::cbxGroupLinkStyleChange);
  onPick(cbxShowPerPage, &TZvTopicPresentation::cbxShowPerPageChange);
  onPick(cbxShowMoreStyle, &TZvTopicPresentation::cbxShowMoreStyleChange);
  onPick(cbxPortfolioMaxCols, &TZvTopicPresentation::cbxPortfolioMaxColsChange);
  // Portfolio spacing and maximum width: the chosen text is stored and the preview reloads.
  const auto onPortfolioPick = [this](QComboBox* box, void (TZvTopic::*setter)(const QString&)) {
    connect(box, &QComboBox::activated, this, [this, box, setter] {
      if (H.Updating() || !H.CurrentTopic()) return;
      (H.CurrentTopic()->*setter)(box->currentText());
      H.ReloadPreview();
    });
  };
  onPortfolioPick(cbxPortfolioSpacing, &TZvTopic::SetAlbumIndexPortfolioSpacing);
  onPortfolioPick(cbxPortfolioMaxWidth, &TZvTopic::SetAlbumIndexPortfolioMaxWidth);
  onPick(cbxCatalogLayout, &TZvTopicPresentation::cbxCatalogLayoutChange);
  // The height is typed as well as chosen.
  connect(cbxGroupImgMaxHeight, &QComboBox::currentTextChanged, this, [this] { cbxGroupImgMaxHeightChange(); });
  const auto onToggle = [this](QCheckBox* box, void (TZvTopicPresentation::*handler)()) {
    connect(box, &QCheckBox::toggled, this, [this, handler] { (this->*handler)(); });
  };
  onToggle(chkShowGroupDates, &TZvTopicPresentation::chkShowGroupDatesClick);
  onToggle(chkShowGroupAuthors, &TZvTopicPresentation::chkShowGroupAuthorsClick);
  onToggle(chkShowGroupKeywords, &TZvTopicPresentation::chkShowGroupKeywordsClick);
  onToggle(chkShowGroupReadingTime, &TZvTopicPresentation::chkShowGroupReadingTimeClick);
  onToggle(chkGroupBtnMore, &TZvTopicPresentation::chkGroupBtnMoreClick);
  onToggle(chkGroupFadeText, &TZvTopicPresentation::chkGroupFadeTextClick);
  connect(chkGroupLinkRight, &QCheckBox::toggled, this, [this] { chkGroupLinkRightClick(); }); // group link alignment
  onToggle(chkGroupTextBlack, &TZvTopicPresentation::chkGroupTextBlackClick);
  onToggle(chkGroupCentered, &TZvTopicPresentation::chkGroupCenteredClick);
  onToggle(chkShowPerPage, &TZvTopicPresentation::chkShowPerPageClick);
  onToggle(chkHideImgTitleText, &TZvTopicPresentation::chkHideImgTitleTextClick);
  onToggle(chkOpenFullSizeImages, &TZvTopicPresentation::chkOpenFullSizeImagesClick);
  onToggle(chkPortfolioGrid, &TZvTopicPresentation::chkPortfolioGridClick);
  onToggle(chkPrice, &TZvTopicPresentation::chkPriceClick);
  onToggle(chkCatalogNoNavbar, &TZvTopicPresentation::chkCatalogNoNavbarClick);
  onToggle(chkThumbOnlyCatalogs, &TZvTopicPresentation::chkThumbOnlyCatalogsClick);
  connect(chkIndexImgLarge, &QCheckBox::toggled, this, [this] { chkIndexImgLargeClick(); });
  connect(chkCart, &QCheckBox::toggled, this, [this] { chkCartClick(); });
  // Despite their names, the two cbxAlbum handlers serve the catalogue's column and cell lists.
  connect(cbxCatalogColumns, &QComboBox::activated, this, [this] { cbxAlbumColumnsChange(); });
  connect(cbxCatalogCellPerPage, &QComboBox::activated, this, [this] { cbxAlbumCellPerPageChange(); });
  connect(imgHelpGroup, &QToolButton::clicked, this, [this] { H.Options().imgHelpGroupClick(); });
  connect(HTMLabel3, &QLabel::linkActivated, this, [this] { H.Options().imgHelpGroupClick(); });
}

// ---- loading ----

void TZvTopicPresentation::Load(TZvTopic* t) {
  TZvSite* site = AppServices().CurrentSite();
  const QString type = t->GetType();
  // The album options and the portfolio grid.
  chkHideImgTitleText->setChecked(t->GetHideImageTextTitle());
  chkOpenFullSizeImages->setChecked(t->GetAlbumMode() == QLatin1String("photoswipe_direct"));
  chkPortfolioGrid->setChecked(t->GetAlbumIndexPortfolioGrid());
  // findText returns -1 for a stored text that is not offered, and the list then shows no
  // selection instead of a wrong one.
  cbxPortfolioSpacing->setCurrentIndex(cbxPortfolioSpacing->findText(t->GetAlbumIndexPortfolioSpacing()));
  cbxPortfolioMaxWidth->setCurrentIndex(cbxPortfolioMaxWidth->findText(t->GetAlbumIndexPortfolioMaxWidth()));
  cbxPortfolioMaxCols->setCurrentIndex(cbxPortfolioMaxCols->findText(t->GetAlbumIndexPortfolioMaxCols()));
  // Set explicitly because toggled is not emitted when the new topic has the same grid state as
  // the one before.
  pnlPortfolioGrid->setEnabled(chkPortfolioGrid->isChecked());

  if (type == QLatin1String("group")) {
    LoadGroupIndex(t);
  } else if (type == QLatin1String("catalogue")) {
    // Finds the layout by its text: layout 9 is at position 1, and the spin gets 1. An unknown
    // layout leaves the list unselected and the spin at 0.
    const int at = cbxCatalogLayout->findText(QString::number(t->GetCompactLayout()));
    cbxCatalogLayout->setCurrentIndex(at);
    spinCatalogLayout->setValue(std::max(0, at));
    chkPrice->setChecked(t->GetUsePrice());
    chkPrice->show();
    chkCart->setEnabled(chkPrice->isChecked());
    chkCatalogNoNavbar->setChecked(t->GetNoItemNavbar());
    // This value comes from the site, not from the topic, and is off when there is no site.
    chkThumbOnlyCatalogs->setChecked(site && site->GetThumbOnlyCatalogs());
  }
}

// The group index: layout, columns, pictures, entries, link and paging.
void TZvTopicPresentation::LoadGroupIndex(TZvTopic* t) {
  TZvSite* site = AppServices().CurrentSite();
  const int layout = t->GetCompactLayout();
  // For groups the layout number is the position. A number outside the list, such as 9, clears the
  // selection, while the spin limits it to its highest value, 7.
  cbxGroupLayout->setCurrentIndex(layout >= 0 && layout < cbxGroupLayout->count() ? layout : -1);
  spinGroupLayout->setValue(layout);
  // A group without a stored count is shown with 2 columns.
  cbxGroupColumns->setCurrentIndex(ColumnsEntry(cbxGroupColumns, t->XMLData()->ReadInteger(kColumnsKey, 2)));
  chkShowGroupDates->setChecked(t->GetUseDate());
  chkShowGroupAuthors->setChecked(t->GetUseAuthor());
  chkShowGroupKeywords->setChecked(t->GetUseKeywordFilter());
  chkGroupBtnMore->setChecked(t->GetUseGroupLink());
  gbxGroupLink->setEnabled(chkGroupBtnMore->isChecked());
  SelectListValue(cbxGroupLinkStyle, t->GetGroupLinkStyle());
  SelectListValue(cbxGroupPicSize, t->GetGroupImgSize());
  cbxGroupImgMaxHeight->setCurrentText(t->GetGroupImgMaxHeight());
  // Any alignment other than "right" is shown as not right-aligned.
  chkGroupLinkRight->setChecked(t->GetGroupLinkAlign() == QLatin1String("right"));
  edtGroupLinkText->setText(t->GetGroupLinkText());
  chkGroupFadeText->setChecked(t->GetGroupTextFade());
  chkGroupTextBlack->setChecked(t->GetGroupTextBlack());
  chkGroupCentered->setChecked(t->GetGroupCentered());
  chkGroupTextBlack->setEnabled(chkGroupFadeText->isChecked());
  // An unknown style shows the first entry, label-default. This changes the display alone; the
  // topic keeps its value until the user picks a colour.
  cbxGroupKeywordColor->setCurrentIndex(std::max(0, cbxGroupKeywordColor->findText(t->GetKeywordColor())));
  cbxGroupKeywordColor->setEnabled(chkShowGroupKeywords->isChecked());
  chkShowGroupReadingTime->setChecked(t->GetUseReadingTime());
  chkShowPerPage->setChecked(t->GetUseShowPerPage());
  ShowNewFeatureHint(lblNewShowPerPage, 0, 0);
  gbxShowPerPage->setEnabled(chkShowPerPage->isChecked());
  SelectListValue(cbxShowMoreStyle, t->GetShowMoreStyle());
  cbxShowPerPage->setCurrentIndex(cbxShowPerPage->findText(t->GetShowPerPage()));
  edtShowMoreText->setText(t->GetShowMoreText());
  Label142->setText(ZvTr("Style") + QStringLiteral(" (") + ZvTr("Button") + u')');
  Label143->setText(ZvTr("Text") + QStringLiteral(" (") + ZvTr("Button") + u')');
  // The button pictures follow the theme's flat or raised buttons.
  const TZvTheme* theme = site ? dynamic_cast<const TZvTheme*>(site->NewTheme()) : nullptr;
  // Without a site, or with a theme that is not a TZvTheme, the value is 0, as for a theme without
  // flat buttons.
  const int flat = theme && theme->GetUseFlatBootstrap() ? 1 : 0;
  // The last state is remembered, so the pictures of both style lists are renewed when it changes
  // and not at each topic loaded.
  if (flat != FButtonPicturesFlat) {
    FButtonPicturesFlat = flat;
    for (QComboBox* box : {cbxGroupLinkStyle, cbxShowMoreStyle}) SetButtonStylePictures(box, flat);
  }
}

// ---- the group index ----

namespace {

// Removes the group's picture size, marking the topic when there was one.
void ClearGroupPicSize(TZvTopic* topic) {
  // Stops when the key is absent, so a topic that had no picture size is not marked as modified
  // for it.
  if (!topic || !topic->XMLData()->FindTag(kImgSize)) return;
  topic->XMLData()->DeleteTag(kImgSize);
  topic->SetModified(true);
}

} // namespace

void TZvTopicPresentation::cbxGroupLayoutChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxGroupLayout->currentIndex() < 0) return;
  // The position can be stored directly, since the group list holds layouts 0 to 7 in order.
  H.CurrentTopic()->SetCompactLayout(cbxGroupLayout->currentIndex());
  // setValue does not go through stepBy, so keeping the spin in step with the list does not start
  // another layout change.
  spinGroupLayout->setValue(cbxGroupLayout->currentIndex());
  // A new layout starts with its default picture size.
  ClearGroupPicSize(H.CurrentTopic());
  // Position 0 must be the "Default" entry that FillOptionLists adds first. Selecting it in code
  // does not run cbxGroupPicSizeChange.
  cbxGroupPicSize->setCurrentIndex(0);
  H.ReloadPreview();
}

// Moves the layout selection by one; up means a higher position. With nothing selected it starts
// from position 0, so the first step up reaches 1.
void TZvTopicPresentation::spinGroupLayoutClick(bool up) {
  if (cbxGroupLayout->currentIndex() < 0) cbxGroupLayout->setCurrentIndex(0);
  if (H.CurrentTopic()) {
    ClearGroupPicSize(H.CurrentTopic());
    cbxGroupPicSize->setCurrentIndex(0);
  }
  const int at = cbxGroupLayout->currentIndex() + (up ? 1 : -1);
  // At an end the selection stays where it is: from position 7, a step up gives 8 and is ignored.
  // The handler below still runs and stores the current layout again.
  if (at >= 0 && at < cbxGroupLayout->count()) cbxGroupLayout->setCurrentIndex(at);
  cbxGroupLayoutChange();
}

void TZvTopicPresentation::cbxGroupColumnsChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxGroupColumns->currentIndex() < 0) return;
  // The text is stored, not the position: the last entry is at index 4 but means 6 columns.
  H.CurrentTopic()->XMLData()->WriteString(kColumnsKey, cbxGroupColumns->currentText());
  H.CurrentTopic()->SetModified(true);
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxGroupPicSizeChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // The caption is translated, so the value attached to the entry is stored instead, for example
  // "gpic-small".
  H.CurrentTopic()->SetGroupImgSize(GetListValue(cbxGroupPicSize));
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxGroupImgMaxHeightChange() {
  // A text equal to the stored one is ignored, which avoids a needless reload. Typing is handled
  // at each change of the text, so intermediate texts are stored too.
  if (H.Updating() || !H.CurrentTopic() ||
      cbxGroupImgMaxHeight->currentText() == H.CurrentTopic()->GetGroupImgMaxHeight())
    return;
  H.CurrentTopic()->SetGroupImgMaxHeight(cbxGroupImgMaxHeight->currentText());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkShowGroupDatesClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetUseDate(chkShowGroupDates->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkShowGroupAuthorsClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetUseAuthor(chkShowGroupAuthors->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkShowGroupKeywordsClick() {
  // Done before the guard so that the colour list also follows the box while a topic is being
  // loaded. The link, fade, paging and portfolio handlers put their enabling first for the same
  // reason.
  cbxGroupKeywordColor->setEnabled(chkShowGroupKeywords->isChecked());
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetUseKeywordFilter(chkShowGroupKeywords->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxGroupKeywordColorChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxGroupKeywordColor->currentIndex() < 0) return;
  // Stores the style name shown as the entry's text, which is what LoadGroupIndex looks up.
  H.CurrentTopic()->SetKeywordColor(cbxGroupKeywordColor->currentText());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkShowGroupReadingTimeClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetUseReadingTime(chkShowGroupReadingTime->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkGroupBtnMoreClick() {
  gbxGroupLink->setEnabled(chkGroupBtnMore->isChecked());
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetUseGroupLink(chkGroupBtnMore->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxGroupLinkStyleChange() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetGroupLinkStyle(GetListValue(cbxGroupLinkStyle));
  H.ReloadPreview();
}

void TZvTopicPresentation::chkGroupFadeTextClick() {
  // Black text can be chosen only together with fading. Switching fading off disables that box but
  // leaves its tick and its stored value alone.
  chkGroupTextBlack->setEnabled(chkGroupFadeText->isChecked());
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetGroupTextFade(chkGroupFadeText->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkGroupTextBlackClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetGroupTextBlack(chkGroupTextBlack->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkGroupCenteredClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetGroupCentered(chkGroupCentered->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkShowPerPageClick() {
  gbxShowPerPage->setEnabled(chkShowPerPage->isChecked());
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetUseShowPerPage(chkShowPerPage->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxShowPerPageChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxShowPerPage->currentIndex() < 0) return;
  // The count is stored as the entry's text, for example "12", and LoadGroupIndex finds it again
  // by that text.
  H.CurrentTopic()->SetShowPerPage(cbxShowPerPage->currentText());
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxShowMoreStyleChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxShowMoreStyle->currentIndex() < 0) return;
  H.CurrentTopic()->SetShowMoreStyle(GetListValue(cbxShowMoreStyle));
  H.ReloadPreview();
}

// ---- the album ----

void TZvTopicPresentation::chkHideImgTitleTextClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetHideImageTextTitle(chkHideImgTitleText->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkOpenFullSizeImagesClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  // Switching the option off writes the mode "photoswipe". When loading, just "photoswipe_direct"
  // ticks the box.
  H.CurrentTopic()->SetAlbumMode(chkOpenFullSizeImages->isChecked() ? QStringLiteral("photoswipe_direct")
                                                                    : QStringLiteral("photoswipe"));
  H.ReloadPreview();
}

void TZvTopicPresentation::chkPortfolioGridClick() {
  pnlPortfolioGrid->setEnabled(chkPortfolioGrid->isChecked());
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetAlbumIndexPortfolioGrid(chkPortfolioGrid->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxPortfolioMaxColsChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxPortfolioMaxCols->currentIndex() < 0) return;
  H.CurrentTopic()->SetAlbumIndexPortfolioMaxCols(cbxPortfolioMaxCols->currentText());
  H.ReloadPreview();
}

// ---- the catalogue ----

void TZvTopicPresentation::cbxCatalogLayoutChange() {
  if (H.Updating() || !H.CurrentTopic() || cbxCatalogLayout->currentIndex() < 0) return;
  // Converts the text because positions and layout numbers differ: position 2 stores layout 10.
  // The spin is then set to the position, 2.
  H.CurrentTopic()->SetCompactLayout(cbxCatalogLayout->currentText().toInt());
  spinCatalogLayout->setValue(cbxCatalogLayout->currentIndex());
  H.ReloadPreview();
}

// Works like the group's spin handler, but a new catalogue layout does not touch a picture size.
// The change handler is called by hand because setCurrentIndex does not emit activated.
void TZvTopicPresentation::spinCatalogLayoutClick(bool up) {
  if (cbxCatalogLayout->currentIndex() < 0) cbxCatalogLayout->setCurrentIndex(0);
  const int at = cbxCatalogLayout->currentIndex() + (up ? 1 : -1);
  if (at >= 0 && at < cbxCatalogLayout->count()) cbxCatalogLayout->setCurrentIndex(at);
  cbxCatalogLayoutChange();
}

void TZvTopicPresentation::chkPriceClick() {
  if (H.Updating()) return;
  if (H.CurrentTopic()) {
    H.CurrentTopic()->SetUsePrice(chkPrice->isChecked());
    // The cart box can be used just while prices are on, the same rule that Load applies.
    chkCart->setEnabled(chkPrice->isChecked());
    if (!chkPrice->isChecked()) {
      // Without prices there is no cart; the cart's own handler does not run.
      if (chkCart->isChecked()) {
        const auto updating = H.HoldUpdating();
        chkCart->setChecked(false);
      }
      // Must be written here because the guard above keeps chkCartClick from doing it. Turning
      // prices on again enables the cart box but does not bring the cart back.
      H.CurrentTopic()->SetUseCart(false);
    }
    H.CurrentTopic()->SetModified(true);
  }
  // The topic list's icon shows whether a catalogue sells.
  H.TopicList().Repaint();
  H.ReloadPreview();
}

void TZvTopicPresentation::chkCatalogNoNavbarClick() {
  if (H.Updating() || !H.CurrentTopic()) return;
  H.CurrentTopic()->SetNoItemNavbar(chkCatalogNoNavbar->isChecked());
  H.ReloadPreview();
}

void TZvTopicPresentation::chkThumbOnlyCatalogsClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (H.Updating() || !H.CurrentTopic() || !site) return;
  // A site setting: every catalogue of the site follows it.
  site->SetThumbOnlyCatalogs(chkThumbOnlyCatalogs->isChecked());
  H.ReloadPreview();
}

// ---- the catalogue's switches ----

void TZvTopicPresentation::FillOptionLists() {
  // Each entry carries its stored value as item data, next to a translated caption. The entries
  // are appended without clearing the list, so a second call would double them.
  const auto add = [this](const QString& caption, const QString& value) {
    cbxGroupPicSize->addItem(caption, value);
  };
  // Must stay first: a change of group layout selects position 0 to show that the picture size was
  // reset.
  add(ZvTr("Default"), QString());
  add(ZvTr("Small"), QStringLiteral("gpic-small"));
  QString medium = ZvTr("medium");
  // Capitalises a translation that is written in lower case; the test for empty text protects the
  // access to the first character.
  if (!medium.isEmpty()) medium[0] = medium[0].toUpper();
  add(medium, QStringLiteral("gpic-medium"));
  add(ZvTr("Large"), QStringLiteral("gpic-large"));
}

// Rebuilds the list as "No limit" followed by 1 to 10 rows of cells. With 3 columns the entries
// are 3, 6 and so on up to 30, so the position equals the number of rows.
void TZvTopicPresentation::FillCatalogCellPerPage() {
  TZvTopic* topic = H.CurrentTopic();
  const TXMLTag* x = topic ? topic->XMLData() : nullptr;
  // A count of 0 or less counts as 1 here; the topic keeps it until the user picks one.
  const int columns = topic ? PresColumnsOf(*topic) : 1;
  // The old entries must go first, as they are multiples of the previous column count.
  cbxCatalogCellPerPage->clear();
  cbxCatalogCellPerPage->addItem(ZvTr("No limit"));
  for (int rows = 1; rows <= kPresCellRows; ++rows) cbxCatalogCellPerPage->addItem(QString::number(rows * columns));
  // The division rounds down to full rows: with 3 columns, 12 cells select position 4, which reads
  // 12, while 10 cells select position 3, which reads 9. This affects the display; the stored
  // count is not changed here.
  const int rows = (x ? x->ReadInteger(kPresCellPerPage) : 0) / columns;
  // More than 10 rows, or a negative number, selects the last entry: 45 cells in 3 columns are 15
  // rows and show as 30.
  cbxCatalogCellPerPage->setCurrentIndex(rows < 0 || rows > kPresCellRows ? kPresCellRows : rows);
}

// Holds the guard itself, so the toggled signals of the two boxes write nothing. Without a topic
// both boxes are off and the lists are set for one column.
void TZvTopicPresentation::LoadSwitches() {
  const auto updating = H.HoldUpdating();
  TZvTopic* t = H.CurrentTopic();
  const TXMLTag* x = t ? t->XMLData() : nullptr;
  chkIndexImgLarge->setChecked(x && x->ReadBool(kPresLargeIndexPics));
  chkCart->setChecked(t && t->GetUseCart());
  const int columns = t ? PresColumnsOf(*t) : 1;
  // A stored 5 selects the entry "4" here, but the cell list below is still built from 5: 5, 10
  // and so on up to 50.
  cbxCatalogColumns->setCurrentIndex(ColumnsEntry(cbxCatalogColumns, columns));
  FillCatalogCellPerPage();
}

void TZvTopicPresentation::chkIndexImgLargeClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  topic->XMLData()->WriteBool(kPresLargeIndexPics, chkIndexImgLarge->isChecked());
  topic->SetModified(true);
  H.ReloadPreview();
}

void TZvTopicPresentation::chkCartClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  topic->SetUseCart(chkCart->isChecked());
  topic->SetModified(true);
  // Called whether the cart was switched on or off, and after the topic holds the new state.
  H.TopicList().AddTermsPseudoTopic();
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxAlbumColumnsChange() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  // Must come before the refill, because FillCatalogCellPerPage reads the column count back from
  // the topic.
  topic->XMLData()->WriteString(kPresColumns, cbxCatalogColumns->currentText());
  topic->SetModified(true);
  {
    const auto updating = H.HoldUpdating();
    // The cell count in the topic is kept and shown in the new multiples: 9 cells, chosen with 3
    // columns, select "8" once there are 4 columns. The 9 stays stored until the user picks an
    // entry.
    FillCatalogCellPerPage();
  }
  H.ReloadPreview();
}

void TZvTopicPresentation::cbxAlbumCellPerPageChange() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  // The reverse of FillCatalogCellPerPage: position 4 with 3 columns stores 12, and "No limit"
  // stores 0. The lower bound turns a missing selection, -1, into 0 as well.
  topic->XMLData()->WriteInteger(kPresCellPerPage,
                                 std::max(0, cbxCatalogCellPerPage->currentIndex()) * PresColumnsOf(*topic));
  topic->SetModified(true);
  H.ReloadPreview();
}

// ---- the group's link and "show more" texts, the link's alignment ----

void TZvTopicPresentation::PngSpeedButton2Click() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  // The text is taken exactly as typed, without trimming. An edit that is not confirmed with the
  // button stays in the field and does not reach the topic.
  topic->SetGroupLinkText(edtGroupLinkText->text());
  H.sbtReloadClick();
}

void TZvTopicPresentation::SpeedButton1Click() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  topic->SetShowMoreText(edtShowMoreText->text());
  // Both text buttons reload through the host's reload command, where the other handlers use
  // ReloadPreview.
  H.sbtReloadClick();
}

void TZvTopicPresentation::chkGroupLinkRightClick() {
  TZvTopic* topic = H.CurrentTopic();
  if (H.Updating() || !topic) return;
  // Both states write an explicit value, so clearing the box replaces "right" with "left" instead
  // of removing the setting.
  topic->SetGroupLinkAlign(chkGroupLinkRight->isChecked() ? QStringLiteral("right") : QStringLiteral("left"));
  H.ReloadPreview();
}
