// The slides of the theme's slider on the theme pages: the slide lists of the expert and
// quick pages with their thumbnails, adding, moving, removing and changing a slide, its
// title, text, topic and link, the slider's options and the buttons' states.
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <optional>

#include "fzvDialogEditLink.h"
#include "fzvDialogSliderOptions.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeQuickPage.h"
#include "fzvThemeTabs.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopicList.h"
#include "uzvTopic.h"
#include "uzvTheme.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvPictureDialogs.h"

namespace {

// The caption arrives untranslated, marked with ZvTrNoop at the call, and is translated here, so
// callers must not pass text that ZvTr has already handled.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(ZvTr(caption), parent), name);
}

// Used to put one caption inside another: "Picture Link" becomes "picture Link". The empty check
// keeps s[0] from reading past an empty string.
QString SlideLowerFirstChar(QString s) {
  if (!s.isEmpty()) s[0] = s[0].toLower();
  return s;
}

// Section and key of the settings file that hold the folder of the last picture chosen with Change
// Slide. FOpenSlidePicture reads them to pick the folder its dialog starts in.
const QString kThemeEditor = QStringLiteral("ThemeEditor");
const QString kLastSlideDir = QStringLiteral("LastSlideBrowseDir");
constexpr int kSliderHelpLink = 87;

// A slide thumbnail: the picture of the theme's design folder scaled to the item height
// minus 2 pixels, centred on the list's colour (the highlight for the selected item).
// Scaled pictures are kept while their file stays the same.
class TZvSlideThumbDelegate : public QStyledItemDelegate {
 public:
  // A view does not take ownership of its delegate, so the list is passed as parent to have the
  // delegate deleted with it.
  TZvSlideThumbDelegate(int itemHeight, QObject* parent) : QStyledItemDelegate(parent), FHeight(itemHeight) {}
  // Draws the whole item itself and does not call the base class, so the file name held as the
  // item's text never appears; it serves only to find the picture. An item without a name, or
  // whose picture can't be read, shows the plain background.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // GetCurrentTheme is asked only when a site is open. Without a theme there is no folder to
    // look in, and the item is left unpainted.
    TZvTheme* theme = AppServices().CurrentSite() ? GetCurrentTheme() : nullptr;
    if (!theme) return;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    const QString name = index.data(Qt::DisplayRole).toString();
    if (name.isEmpty()) return;
    // The theme's data folder comes first; the work folder is the fallback for a picture that is
    // not found there.
    QString file = theme->ThemeDirData() + name;
    if (!QFileInfo::exists(file)) file = theme->WorkDir() + name;
    const QImage thumb = Thumbnail(file, option.rect.height() - 2);
    if (thumb.isNull()) return;
    painter->drawImage(option.rect.left() + (option.rect.width() - thumb.width()) / 2,
                       option.rect.top() + (option.rect.height() - thumb.height()) / 2, thumb);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {FHeight * 2, FHeight}; }

 private:
  // A scaled picture with the time and size its file had when it was read. Thumbnail compares both
  // to tell whether the entry still fits the file.
  struct TThumb {
    QDateTime Modified;
    qint64 Size = -1;
    QImage Picture;
  };
  // Painting happens often, so the file is decoded only when no entry matches its time and size.
  // The height is part of the key, since the same picture scaled to another height is a different
  // result.
  QImage Thumbnail(const QString& file, int height) const {
    const QFileInfo info(file);
    if (!info.isFile() || height <= 0) return QImage();
    const QString key = file + u'|' + QString::number(height);
    const auto found = FCache.constFind(key);
    if (found != FCache.cend() && found->Modified == info.lastModified() && found->Size == info.size())
      return found->Picture;
    const QImage picture(file);
    QImage scaled;
    // The width follows from the height in whole numbers: a picture of 1200 x 400 in a 99 pixel
    // item gets height 97 and width 1200 * 97 / 400 = 291. The height test guards the division.
    if (!picture.isNull() && picture.height() > 0)
      scaled = picture.scaled(picture.width() * height / picture.height(), height, Qt::IgnoreAspectRatio,
                              Qt::FastTransformation);
    // A picture that could not be decoded is stored too, as a null image, so it is not read again
    // at each repaint until the file changes. A newer entry replaces the old one under the same
    // key.
    FCache.insert(key, TThumb{info.lastModified(), info.size(), scaled});
    return scaled;
  }
  int FHeight;
  // Mutable because paint is const yet has to fill the cache.
  mutable QHash<QString, TThumb> FCache;
};

// An arrow button has no text of its own, so the hint also serves as its accessible name.
QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const char* hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setArrowType(arrow);
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(ZvTr(hint));
  return b;
}

} // namespace

// Swaps two neighbouring rows by moving the lower item up one place; a and b must differ by
// exactly one, in either order. With a = 3 and b = 2 the item at row 3 is taken out and put in at
// row 2. Rows outside the list leave it unchanged.
void SwapListItems(QListWidget* list, int a, int b) {
  if (a < 0 || b < 0 || a >= list->count() || b >= list->count()) return;
  // Taking an item out can move the current row, and the handlers of currentRowChanged would then
  // reload the fields for a half-moved list. The row is read before the move for the same reason.
  const QSignalBlocker quiet(list);
  const int current = list->currentRow();
  const int low = std::min(a, b);
  QListWidgetItem* item = list->takeItem(low + 1);
  list->insertItem(low, item);
  // The selection stays with the slide, not with the row: if the slide at a was current, it is now
  // at b, and the other way round.
  if (current == a)
    list->setCurrentRow(b);
  else if (current == b)
    list->setCurrentRow(a);
}

// The connections come last because they use the widgets of both pages, which the two build
// methods create.
void TZvThemeTabs::BuildSlideControls() {
  BuildExpertSlideControls();
  BuildQuickSlideControls();
  ConnectSlideControls();
}

// The expert page's slider tab.
void TZvThemeTabs::BuildExpertSlideControls() {
  QWidget* page = H.ThemeExpert()->Page(TZvThemePage::Slider);
  // The cast is unchecked, so the page must already have a box layout. The new parts go in at
  // positions 0 to 3, ahead of whatever it holds.
  auto* box = static_cast<QBoxLayout*>(page->layout());
  lbxSlides = Named(new QListWidget(page), "lbxSlides");
  lbxSlides->setAccessibleName(ZvTr("Slides"));
  btnAddSlide = Button(page, "btnAddSlide", ZvTrNoop("New Slide"));
  btnLinkSlideImg = Button(page, "btnLinkSlideImg", ZvTrNoop("Picture Link"));
  btnUnlinkSlideImg = Button(page, "btnUnlinkSlideImg", ZvTrNoop("Delete"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnAddSlide);
  buttons->addWidget(btnLinkSlideImg);
  buttons->addWidget(btnUnlinkSlideImg);
  buttons->addStretch(1);
  lbxSlides->setItemDelegate(new TZvSlideThumbDelegate(99, lbxSlides));
  imgSlideUp = Arrow(page, "imgSlideUp", Qt::UpArrow, ZvTrNoop("Move Slide Before"));
  imgSlideDown = Arrow(page, "imgSlideDown", Qt::DownArrow, ZvTrNoop("Move Slide After"));
  btnDelSlide = Button(page, "btnDelSlide", ZvTrNoop("Remove Slide"));
  btnChangeSlidePic = Button(page, "btnChangeSlidePic", ZvTrNoop("Change Slide"));
  auto* order = new QVBoxLayout;
  order->addWidget(imgSlideUp);
  order->addWidget(imgSlideDown);
  order->addStretch(1);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(lbxSlides, 1);
  listRow->addLayout(order);
  // Inserting at 1 and then 2 gives the order New Slide, Change Slide, Remove Slide, Picture Link,
  // Delete, with the stretch still at the end.
  buttons->insertWidget(1, btnChangeSlidePic);
  buttons->insertWidget(2, btnDelSlide);
  // The selected slide: title, text and topic.
  auto* slideForm = new QFormLayout;
  edtSlideTitle = Named(new QLineEdit(page), "edtSlideTitle");
  mmoSlideText = Named(new QPlainTextEdit(page), "mmoSlideText");
  // Tab moves on to the next field instead of writing a tab character into the slide's text.
  mmoSlideText->setTabChangesFocus(true);
  mmoSlideText->setMaximumHeight(H.Widget()->fontMetrics().height() * 4);
  auto* titleLabel = new QLabel(ZvTr("Slide title && text"), page);
  titleLabel->setBuddy(edtSlideTitle);
  mmoSlideText->setAccessibleName(titleLabel->text());
  slideForm->addRow(titleLabel, edtSlideTitle);
  slideForm->addRow(QString(), mmoSlideText);
  cbxSliderTopics = Named(new QComboBox(page), "cbxSliderTopics");
  auto* topicLabel = new QLabel(ZvTr("Topic"), page);
  topicLabel->setBuddy(cbxSliderTopics);
  slideForm->addRow(topicLabel, cbxSliderTopics);
  // The slider's options.
  auto* options = new QGroupBox(ZvTr("Slider"), page);
  auto* optionBox = new QVBoxLayout(options);
  chkSliderShowCaptions = Check(options, "chkSliderShowCaptions", ZvTrNoop("Show titles && texts"));
  chkSliderHideCaptionsOnPhones = Check(options, "chkSliderHideCaptionsOnPhones", ZvTrNoop("Hide on phones"));
  chkSliderCenterCaptions = Check(options, "chkSliderCenterCaptions", ZvTrNoop("Center"));
  chkSliderHideOnPhones = Check(options, "chkSliderHideOnPhones", ZvTrNoop("Hide on phones"));
  chkSliderShowIndicators = Check(options, "chkSliderShowIndicators", ZvTrNoop("Show slide indicators"));
  chkSliderShowNewButtons = Check(options, "chkSliderShowNewButtons", ZvTrNoop("Show navigation buttons"));
  // The three radio buttons share the group box as parent, which makes them exclusive: checking
  // one clears the other two. LoadSliderOptions and chkSliderHomePageOnly2Click rely on this.
  rbtSliderHomePageOnly = Named(new QRadioButton(ZvTr("Home page only"), options), "rbtSliderHomePageOnly");
  rbtSliderTopic = Named(new QRadioButton(ZvTr("Topic"), options), "rbtSliderTopic");
  rbtSliderAllTopics = Named(new QRadioButton(ZvTr("All pages of the website"), options), "rbtSliderAllTopics");
  btnSliderAnimation = Button(options, "btnSliderAnimation", ZvTrNoop("Animation"));
  btnSliderHelp = Button(options, "btnSliderHelp", ZvTrNoop("Help"));
  auto* captions = new QHBoxLayout;
  captions->addWidget(chkSliderShowCaptions);
  captions->addWidget(chkSliderHideCaptionsOnPhones);
  captions->addWidget(chkSliderCenterCaptions);
  captions->addStretch(1);
  optionBox->addLayout(captions);
  optionBox->addWidget(chkSliderHideOnPhones);
  optionBox->addWidget(chkSliderShowIndicators);
  optionBox->addWidget(chkSliderShowNewButtons);
  optionBox->addWidget(rbtSliderHomePageOnly);
  optionBox->addWidget(rbtSliderTopic);
  optionBox->addWidget(rbtSliderAllTopics);
  auto* optionButtons = new QHBoxLayout;
  optionButtons->addWidget(btnSliderAnimation);
  optionButtons->addWidget(btnSliderHelp);
  optionButtons->addStretch(1);
  optionBox->addLayout(optionButtons);
  box->insertLayout(0, listRow, 1);
  box->insertLayout(1, buttons);
  box->insertLayout(2, slideForm);
  box->insertWidget(3, options);
}

// The quick page: its slide list under the other sections.
void TZvThemeTabs::BuildQuickSlideControls() {
  // The sections live in the scroll area's inner widget when there is one; otherwise the page
  // itself takes the controls. Either must have a box layout, as the cast below is unchecked.
  auto* host = H.ThemeQuick()->findChild<QScrollArea*>(QStringLiteral("sbxThemeQuick"));
  QWidget* quick = host ? host->widget() : H.ThemeQuick();
  auto* qbox = static_cast<QBoxLayout*>(quick->layout());
  auto* title = new QLabel(ZvTr("Slides"), quick);
  lbxSlidesQ = Named(new QListWidget(quick), "lbxSlidesQ");
  lbxSlidesQ->setAccessibleName(ZvTr("Slides"));
  lbxSlidesQ->setItemDelegate(new TZvSlideThumbDelegate(102, lbxSlidesQ));
  // Room for two thumbnails of 102 pixels plus 4, which is 208; further slides are reached by
  // scrolling the list.
  lbxSlidesQ->setMaximumHeight(2 * 102 + 4);
  title->setBuddy(lbxSlidesQ);
  btnAddSlideQ = Button(quick, "btnAddSlideQ", ZvTrNoop("Add Slide"));
  btnChangeSlidePicQ = Button(quick, "btnChangeSlidePicQ", ZvTrNoop("Change Slide"));
  btnDelSlideQ = Button(quick, "btnDelSlideQ", ZvTrNoop("Remove Slide"));
  dvlMoreSliderQ = Named(new TDVLabel(quick), "dvlMoreSliderQ");
  dvlMoreSliderQ->setText(ZvTr("More..."));
  dvlMoreSliderQ->SetHyperLink(true);
  auto* row = new QHBoxLayout;
  row->addWidget(btnAddSlideQ);
  row->addWidget(btnChangeSlidePicQ);
  row->addWidget(btnDelSlideQ);
  row->addWidget(dvlMoreSliderQ);
  row->addStretch(1);
  // If the layout ends in a spacer, the new parts go before it so that it still takes the spare
  // room at the bottom. With five entries and the spacer last, at is 4, the four parts take 4 to 7
  // and the spacer moves to 8.
  const int at = qbox->count() > 0 && qbox->itemAt(qbox->count() - 1)->spacerItem() ? qbox->count() - 1 : qbox->count();
  qbox->insertWidget(at, title);
  qbox->insertWidget(at + 1, lbxSlidesQ);
  qbox->insertLayout(at + 2, row);
  dvlMoreShareboxQ = Named(new TDVLabel(quick), "dvlMoreShareboxQ");
  dvlMoreShareboxQ->setText(ZvTr("More social buttons and options..."));
  dvlMoreShareboxQ->SetHyperLink(true);
  qbox->insertWidget(at + 3, dvlMoreShareboxQ);
}

// Sets the replaceable dialog calls and wires the widgets. The toggled and textChanged signals
// also fire when code sets a value, so their handlers test Filling(); the combo box's activated
// and the radio buttons' clicked signals come only from the user.
void TZvThemeTabs::ConnectSlideControls() {
  FOpenSlidePicture = [this](const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(
        H.Widget(), title, PictureDialogFolder(SettingsIni().ReadString(kThemeEditor, kLastSlideDir, QString())),
        filter);
  };
  // Returns false and leaves html alone when the dialog is cancelled, so the caller can tell that
  // from an accepted link. The dialog opens with the slide's present link.
  FEditSlideLink = [this](QString& html) {
    const int n = lbxSlides->currentRow() + 1;
    TZvTheme* theme = GetCurrentTheme();
    TZvDialogEditLink dialog(H.Widget(), H.CurrentTopic(), theme ? theme->GetSlideLink(n) : QString(), false, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    html = dialog.Link().Html;
    return true;
  };

  connect(btnAddSlide, &QPushButton::clicked, this, [this] { btnAddSlideClick(btnAddSlide); });
  connect(btnAddSlideQ, &QPushButton::clicked, this, [this] { btnAddSlideClick(btnAddSlideQ); });
  connect(btnLinkSlideImg, &QPushButton::clicked, this, &TZvThemeTabs::btnLinkSlideImgClick);
  connect(btnUnlinkSlideImg, &QPushButton::clicked, this, &TZvThemeTabs::btnUnlinkSlideImgClick);
  // currentRowChanged also reports moves by keyboard and by setCurrentRow, unless the list's
  // signals are blocked. The list is passed as a non-null sender, which lbxSlidesClick takes to
  // mean a selection rather than the page's loading.
  connect(lbxSlides, &QListWidget::currentRowChanged, this, [this] { lbxSlidesClick(lbxSlides); });
  connect(lbxSlidesQ, &QListWidget::currentRowChanged, this, &TZvThemeTabs::lbxSlidesQClick);
  for (QListWidget* list : {lbxSlides, lbxSlidesQ})
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { lbxSlidesDblClick(list); });
  connect(imgSlideUp, &QToolButton::clicked, this, &TZvThemeTabs::imgSlideUpClick);
  connect(imgSlideDown, &QToolButton::clicked, this, &TZvThemeTabs::imgSlideDownClick);
  for (QPushButton* b : {btnDelSlide, btnDelSlideQ})
    connect(b, &QPushButton::clicked, this, [this, b] { btnDelSlideClick(b); });
  for (QPushButton* b : {btnChangeSlidePic, btnChangeSlidePicQ})
    connect(b, &QPushButton::clicked, this, [this, b] { btnChangeSlidePicClick(b); });
  connect(edtSlideTitle, &QLineEdit::textChanged, this, &TZvThemeTabs::edtSlideTitleChange);
  connect(mmoSlideText, &QPlainTextEdit::textChanged, this, &TZvThemeTabs::mmoSlideTextChange);
  connect(cbxSliderTopics, &QComboBox::activated, this, &TZvThemeTabs::cbxSliderTopicsChange);
  connect(chkSliderShowCaptions, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderShowCaptionsClick);
  connect(chkSliderHideCaptionsOnPhones, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderHideCaptionsOnPhonesClick);
  connect(chkSliderHideOnPhones, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderHideOnPhonesClick);
  connect(chkSliderShowIndicators, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderShowIndicatorsClick);
  connect(chkSliderShowNewButtons, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderShowNewButtonsClick);
  connect(chkSliderCenterCaptions, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderCenterCaptionsClick);
  for (QRadioButton* r : {rbtSliderHomePageOnly, rbtSliderTopic, rbtSliderAllTopics})
    connect(r, &QRadioButton::clicked, this, &TZvThemeTabs::chkSliderHomePageOnly2Click);
  connect(btnSliderAnimation, &QPushButton::clicked, this, &TZvThemeTabs::btnSliderAnimationClick);
  connect(btnSliderHelp, &QPushButton::clicked, this, &TZvThemeTabs::btnSliderHelpClick);
  FRunSliderOptions = [](TZvDialogSliderOptions& dialog) {
    return dialog.exec() == QDialog::Accepted;
  };
  connect(dvlMoreSliderQ, &TDVLabel::clicked, this, [this] { dvlMoreShareboxQClick(dvlMoreSliderQ); });
}

// Refills both lists from the theme, or empties them when no theme is open. Each list keeps its
// own selected row if that row still exists; signals are blocked, so the title, text and topic
// fields are not reloaded here.
void TZvThemeTabs::FillSlideLists() {
  QStringList slides;
  if (TZvTheme* theme = GetCurrentTheme(); theme && theme->IsOpen()) theme->GetSlideList(slides, false);
  for (QListWidget* list : {lbxSlides, lbxSlidesQ}) {
    // Must be read before clear(), which drops the selection.
    const int row = list->currentRow();
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(slides);
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
  }
  UpdateSlideEnablers();
}

void TZvThemeTabs::btnAddSlideClick(QObject* Sender) {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || !theme->IsOpen()) return;
  QListWidget* list = Sender == btnAddSlideQ ? lbxSlidesQ : lbxSlides;
  const QString file =
      FOpenSlidePicture(QString(), ZvTr("Images") + QStringLiteral(" (*.gif *.png *.webp *.jpg *.jpeg)"));
  if (file.isEmpty()) return;
  // The theme counts slides from 1 and the lists count rows from 0: with three slides in the list
  // the new one gets number 4 and lands in row 3. An empty result means nothing was added, and the
  // lists stay as they were.
  const QString entry = theme->AddSlide(list->count() + 1, file, QFileInfo(file).fileName(), QString());
  if (entry.isEmpty()) return;
  // Both pages list the same slides.
  for (QListWidget* l : {lbxSlides, lbxSlidesQ}) {
    const QSignalBlocker quiet(l);
    l->addItem(entry);
  }
  // Done after the blockers are gone, so currentRowChanged runs the page's selection handler. Only
  // the list of the page the click came from moves to the new slide.
  list->setCurrentRow(list->count() - 1);
  UpdateSlideEnablers();
  H.ReloadPreview();
}

// Stores the link for the selected slide after the dialog is accepted. UpdateSlideEnablers then
// reads it back to decide whether the button that deletes the link is shown.
void TZvThemeTabs::btnLinkSlideImgClick() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  if (!theme || row < 0) return;
  QString html;
  if (!FEditSlideLink(html)) return;
  theme->SetSlideLink(row + 1, html);
  UpdateSlideEnablers();
  H.ReloadPreview();
}

// An empty link is how a slide without one is stored; UpdateSlideEnablers tests for just that.
void TZvThemeTabs::btnUnlinkSlideImgClick() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  if (!theme || row < 0) return;
  theme->SetSlideLink(row + 1, QString());
  UpdateSlideEnablers();
  H.ReloadPreview();
}

// Derives the states from the lists, the theme and the option boxes, so it has to be called after
// any of them changes with signals blocked. While the theme panel is not shown it does nothing,
// and the controls keep their earlier states until a later call.
void TZvThemeTabs::UpdateSlideEnablers() {
  if (!EditorFlags().ThemePanelShown) return;
  const bool selected = lbxSlides->count() > 0 && lbxSlides->currentRow() >= 0;
  btnLinkSlideImg->setVisible(selected);
  TZvTheme* theme = GetCurrentTheme();
  const bool linked = selected && theme && !theme->GetSlideLink(lbxSlides->currentRow() + 1).isEmpty();
  btnUnlinkSlideImg->setVisible(selected && linked);
  // Built from the link button's own caption so the two match in each language; with the English
  // captions it reads "Delete (picture Link)".
  btnUnlinkSlideImg->setText(ZvTr("Delete") + QStringLiteral(" (") + SlideLowerFirstChar(btnLinkSlideImg->text()) +
                             u')');
  const int row = lbxSlides->currentRow();
  const int count = lbxSlides->count();
  // The first slide can't go up and the last can't go down: with three slides, row 0 has only Down
  // enabled and row 2 only Up.
  imgSlideUp->setEnabled(selected && row > 0);
  imgSlideDown->setEnabled(selected && row < count - 1);
  btnDelSlide->setEnabled(selected);
  btnChangeSlidePic->setEnabled(selected);
  const bool captions = chkSliderShowCaptions->isChecked();
  edtSlideTitle->setEnabled(selected && captions);
  mmoSlideText->setEnabled(selected && captions);
  chkSliderCenterCaptions->setEnabled(captions);
  cbxSliderTopics->setEnabled(selected && rbtSliderTopic->isChecked());
  // The animation options need at least two slides to change between.
  btnSliderAnimation->setEnabled(count >= 2);
  // The quick page's buttons follow that page's own selection, which can differ from the expert
  // page's.
  const bool quick = lbxSlidesQ->currentRow() >= 0;
  btnDelSlideQ->setEnabled(quick);
  btnChangeSlidePicQ->setEnabled(quick);
}

// ---- selecting, moving, removing and changing slides ----

namespace {

// Position is the list row counted from 0, unlike the slide numbers passed to the theme, which
// start at 1.
QString ShowSlideScript(int position) {
  return QStringLiteral("$(\".carousel\").carousel(") + QString::number(position) + QStringLiteral(");");
}

} // namespace

// Loads the selected slide into the fields of the expert page. A null Sender means the page is
// being loaded: the first slide is then selected and the preview is left alone. Any other Sender
// keeps the selection and makes the preview show that slide.
void TZvThemeTabs::lbxSlidesClick(QObject* Sender) {
  UpdateSlideEnablers();
  QListWidget* list = lbxSlides;
  if (!Sender && list->count() > 0) {
    const QSignalBlocker quiet(list);
    list->setCurrentRow(0);
  }
  const int row = list->currentRow();
  TZvTheme* theme = GetCurrentTheme();
  if (row >= 0 && theme) {
    // Filled from a button, the handlers wait; from the page's loading, as the caller set them.
    const auto updating = H.HoldUpdating(Sender != nullptr);
    list->setToolTip(list->item(row)->text());
    edtSlideTitle->setText(theme->GetSlideTitle(row + 1));
    // The theme's text has CR LF line ends and the edit field works with LF alone.
    // mmoSlideTextChange turns them back, so "a\r\nb" shows as two lines and is stored unchanged.
    mmoSlideText->setPlainText(
        QString(theme->GetSlideText(row + 1)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Entry 0 is the blank one for no topic. It stays chosen if the slide has no topic or its
    // topic is not in the list, which is why the search starts at 1.
    cbxSliderTopics->setCurrentIndex(cbxSliderTopics->count() > 0 ? 0 : -1);
    const QString uid = theme->GetSlideTopic(row + 1);
    if (!uid.isEmpty())
      for (int i = 1; i < cbxSliderTopics->count(); ++i) {
        // The entry holds the topic's address as a number, so the list is usable only as long as
        // the topics it was filled from exist.
        const auto* topic = reinterpret_cast<const TZvTopic*>(cbxSliderTopics->itemData(i).value<quintptr>());
        if (topic && topic->GetTopicUID() == uid) {
          cbxSliderTopics->setCurrentIndex(i);
          break;
        }
      }
  }
  // Needed a second time because the loading path selects row 0 after the first call.
  UpdateSlideEnablers();
  if (Sender && row >= 0) H.RunPreviewJS(ShowSlideScript(row));
}

void TZvThemeTabs::lbxSlidesQClick() {
  UpdateSlideEnablers();
  const int row = lbxSlidesQ->currentRow();
  if (row >= 0) H.RunPreviewJS(ShowSlideScript(row));
}

void TZvThemeTabs::lbxSlidesDblClick(QObject* Sender) {
  btnChangeSlidePicClick(Sender == lbxSlidesQ ? btnChangeSlidePicQ : btnChangeSlidePic);
}

// Changes the theme first and then both lists, which must stay in the same order. Row 2 is slide
// 3, so the call is ChangeSlidePos(3, 2). The moved slide stays selected and its fields stay
// valid, so they are not reloaded.
void TZvThemeTabs::imgSlideUpClick() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  if (!theme || row < 1) return;
  theme->ChangeSlidePos(row + 1, row);
  SwapListItems(lbxSlides, row, row - 1);
  SwapListItems(lbxSlidesQ, row, row - 1);
  UpdateSlideEnablers();
}

void TZvThemeTabs::imgSlideDownClick() {
  TZvTheme* theme = GetCurrentTheme();
  QListWidget* list = lbxSlides;
  const int row = list->currentRow();
  if (!theme || row < 0 || row >= list->count() - 1) return;
  // Row 1 is slide 2 and goes to position 3, hence row + 1 and row + 2. The check above ensures
  // that there is a slide after it.
  theme->ChangeSlidePos(row + 1, row + 2);
  SwapListItems(list, row, row + 1);
  SwapListItems(lbxSlidesQ, row, row + 1);
  UpdateSlideEnablers();
}

void TZvThemeTabs::btnDelSlideClick(QObject* Sender) {
  UpdateSlideEnablers();
  const bool quick = Sender == btnDelSlideQ;
  QListWidget* list = quick ? lbxSlidesQ : lbxSlides;
  const int row = list->currentRow();
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || row < 0) return;
  // The row was taken from the list of the page whose button was clicked; the same row is then
  // removed from both lists, which works because they hold the same slides in the same order.
  theme->DelSlide(row + 1);
  // Both pages list the same slides; each selects the slide before the one removed.
  for (QListWidget* l : {lbxSlides, lbxSlidesQ}) {
    const QSignalBlocker quiet(l);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete l->takeItem(row);
    // Removing row 3 selects row 2, and removing row 0 selects the new row 0. An empty list gets
    // -1, no selection.
    l->setCurrentRow(l->count() > 0 ? std::max(0, row - 1) : -1);
  }
  // The blocked signals kept the selection handler from running, so it is called by hand to load
  // the slide now selected. The button serves only as a non-null sender.
  if (!quick && lbxSlides->currentRow() >= 0) lbxSlidesClick(btnDelSlide);
  UpdateSlideEnablers();
  H.ReloadPreview();
}

void TZvThemeTabs::btnChangeSlidePicClick(QObject* Sender) {
  QListWidget* list = Sender == btnChangeSlidePicQ ? lbxSlidesQ : lbxSlides;
  const int row = list->currentRow();
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || row < 0) return;
  const QString file =
      FOpenSlidePicture(QString(), ZvTr("Images") + QStringLiteral(" (*.gif *.png *.webp *.jpg *.jpeg)"));
  if (file.isEmpty()) return;
  // The folder is remembered as soon as a file is chosen, even if the theme then fails to take the
  // picture.
  SettingsIni().WriteString(kThemeEditor, kLastSlideDir, QFileInfo(file).absolutePath());
  // The lists show the name the theme returns, not the chosen path, because the thumbnails are
  // looked up by that name in the theme's folders. An empty name leaves both lists on the old
  // picture.
  const QString name = theme->SetSlideFile(row + 1, file);
  if (name.isEmpty()) return;
  for (QListWidget* l : {lbxSlides, lbxSlidesQ})
    if (QListWidgetItem* item = l->item(row)) item->setText(name);
  H.RunPreviewJS(ShowSlideScript(row));
}

// ---- the selected slide's title, text and topic ----

void TZvThemeTabs::edtSlideTitleChange() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  // lbxSlidesClick sets the field's text while loading a slide, which fires this handler too;
  // Filling() keeps that from being written back as an edit. Typed changes go to the theme at each
  // keystroke.
  if (Filling() || !theme || row < 0) return;
  theme->SetSlideTitle(row + 1, edtSlideTitle->text());
}

void TZvThemeTabs::mmoSlideTextChange() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  if (Filling() || !theme || row < 0) return;
  theme->SetSlideText(row + 1, mmoSlideText->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
}

void TZvThemeTabs::cbxSliderTopicsChange() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  if (Filling() || !theme || row < 0) return;
  const auto* topic = reinterpret_cast<const TZvTopic*>(cbxSliderTopics->currentData().value<quintptr>());
  // The blank first entry clears the slide's topic by storing an empty UID; the others store their
  // topic's UID.
  theme->SetSlideTopic(row + 1, cbxSliderTopics->currentIndex() > 0 && topic ? topic->GetTopicUID() : QString());
}

// ---- the slider's options ----

void TZvThemeTabs::LoadSliderOptions() {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || !theme->IsOpen()) return;
  const auto updating = H.HoldUpdating();
  chkSliderShowCaptions->setChecked(theme->GetSliderShowCaptions());
  chkSliderHideCaptionsOnPhones->setChecked(theme->GetSliderHideCaptionsOnPhones());
  chkSliderCenterCaptions->setChecked(theme->GetSliderCenterCaptions());
  chkSliderHideOnPhones->setChecked(theme->GetSliderHideOnPhones());
  chkSliderShowIndicators->setChecked(theme->GetSliderShowIndicators());
  chkSliderShowNewButtons->setChecked(theme->GetSliderShowNavButtons());
  // Mode 1 is all pages and 2 is a topic; any other value falls to the home page.
  // chkSliderHomePageOnly2Click writes the same numbers, with 0 for the home page.
  const int mode = theme->GetSliderPageMode();
  (mode == 1 ? rbtSliderAllTopics : mode == 2 ? rbtSliderTopic : rbtSliderHomePageOnly)->setChecked(true);
  // Set here by hand because the handlers that usually do it return early during loading. Hiding
  // the captions on phones is a choice only when captions are shown and the slider itself is not
  // hidden there.
  chkSliderHideCaptionsOnPhones->setEnabled(!chkSliderHideOnPhones->isChecked() && chkSliderShowCaptions->isChecked());
  // Comes last because it updates the button states, which depend on the captions box and the
  // topic radio button set above.
  lbxSlidesClick(nullptr);
}

void TZvThemeTabs::chkSliderShowCaptionsClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderShowCaptions(chkSliderShowCaptions->isChecked());
  chkSliderHideCaptionsOnPhones->setEnabled(!chkSliderHideOnPhones->isChecked() && chkSliderShowCaptions->isChecked());
  // The title, text and centring controls are enabled only while captions are shown.
  UpdateSlideEnablers();
}

void TZvThemeTabs::chkSliderHideOnPhonesClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  chkSliderHideCaptionsOnPhones->setEnabled(!chkSliderHideOnPhones->isChecked() && chkSliderShowCaptions->isChecked());
  theme->SetSliderHideOnPhones(chkSliderHideOnPhones->isChecked());
}

void TZvThemeTabs::chkSliderHideCaptionsOnPhonesClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderHideCaptionsOnPhones(chkSliderHideCaptionsOnPhones->isChecked());
}

void TZvThemeTabs::chkSliderShowIndicatorsClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderShowIndicators(chkSliderShowIndicators->isChecked());
}

void TZvThemeTabs::chkSliderShowNewButtonsClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderShowNavButtons(chkSliderShowNewButtons->isChecked());
}

void TZvThemeTabs::chkSliderCenterCaptionsClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderCenterCaptions(chkSliderCenterCaptions->isChecked());
}

// Serves all three radio buttons: it reads which one is checked instead of asking who sent the
// click. The update after it is needed because the topic box is enabled only in topic mode.
void TZvThemeTabs::chkSliderHomePageOnly2Click() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderPageMode(rbtSliderAllTopics->isChecked() ? 1 : rbtSliderTopic->isChecked() ? 2 : 0);
  UpdateSlideEnablers();
}

void TZvThemeTabs::btnSliderAnimationClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme) return;
  TZvDialogSliderOptions dialog(H.Widget(), theme);
  // The dialog is run through a replaceable function; if that is empty or the dialog is cancelled,
  // the theme is left untouched.
  if (!FRunSliderOptions || !FRunSliderOptions(dialog)) return;
  dialog.StoreInto(*theme);
  H.ReloadPreview();
}

void TZvThemeTabs::btnSliderHelpClick() {
  const QString url = GetOnlineURL(kSliderHelpLink);
  // Only a web address with one of these two prefixes is passed on; for anything else, an empty
  // result included, the button does nothing.
  if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://"))) return;
  H.Seams().OpenWebAddress(url);
}

// Must run before lbxSlidesClick loads a slide, which looks for the slide's topic among these
// entries. Without a site the box is left empty.
void TZvThemeTabs::FillSliderTopics() {
  cbxSliderTopics->clear();
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  QList<QPair<QString, TZvTopic*>> entries;
  site->TopicList()->FillListCtrl(entries);
  for (const auto& [name, topic] : entries) cbxSliderTopics->addItem(name, QVariant::fromValue(quintptr(topic)));
  // The first entry stands for no topic, so its name is blanked. Its data stays, which is why the
  // code reading the box goes by index 0 and not by a null topic alone.
  if (cbxSliderTopics->count() > 0) cbxSliderTopics->setItemText(0, QString());
}
