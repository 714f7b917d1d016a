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
#include "fzvMainFrameTopics.h"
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

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(ZvTr(caption), parent), name);
}

QString SlideLowerFirstChar(QString s) {
  if (!s.isEmpty()) s[0] = s[0].toLower();
  return s;
}

const QString kThemeEditor = QStringLiteral("ThemeEditor");
const QString kLastSlideDir = QStringLiteral("LastSlideBrowseDir");
constexpr int kSliderHelpLink = 87;

// A slide thumbnail: the picture of the theme's design folder scaled to the item height
// minus 2 pixels, centred on the list's colour (the highlight for the selected item).
// Scaled pictures are kept while their file stays the same.
class TZvSlideThumbDelegate : public QStyledItemDelegate {
 public:
  TZvSlideThumbDelegate(int itemHeight, QObject* parent) : QStyledItemDelegate(parent), FHeight(itemHeight) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TZvTheme* theme = AppServices().CurrentSite() ? GetCurrentTheme() : nullptr;
    if (!theme) return;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    const QString name = index.data(Qt::DisplayRole).toString();
    if (name.isEmpty()) return;
    QString file = theme->ThemeDirData() + name;
    if (!QFileInfo::exists(file)) file = theme->WorkDir() + name;
    const QImage thumb = Thumbnail(file, option.rect.height() - 2);
    if (thumb.isNull()) return;
    painter->drawImage(option.rect.left() + (option.rect.width() - thumb.width()) / 2,
                       option.rect.top() + (option.rect.height() - thumb.height()) / 2, thumb);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {FHeight * 2, FHeight}; }

 private:
  struct TThumb {
    QDateTime Modified;
    qint64 Size = -1;
    QImage Picture;
  };
  QImage Thumbnail(const QString& file, int height) const {
    const QFileInfo info(file);
    if (!info.isFile() || height <= 0) return QImage();
    const QString key = file + u'|' + QString::number(height);
    const auto found = FCache.constFind(key);
    if (found != FCache.cend() && found->Modified == info.lastModified() && found->Size == info.size())
      return found->Picture;
    const QImage picture(file);
    QImage scaled;
    if (!picture.isNull() && picture.height() > 0)
      scaled = picture.scaled(picture.width() * height / picture.height(), height, Qt::IgnoreAspectRatio,
                              Qt::FastTransformation);
    FCache.insert(key, TThumb{info.lastModified(), info.size(), scaled});
    return scaled;
  }
  int FHeight;
  mutable QHash<QString, TThumb> FCache;
};

QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const char* hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setArrowType(arrow);
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(ZvTr(hint));
  return b;
}

} // namespace

void SwapListItems(QListWidget* list, int a, int b) {
  if (a < 0 || b < 0 || a >= list->count() || b >= list->count()) return;
  const QSignalBlocker quiet(list);
  const int current = list->currentRow();
  const int low = std::min(a, b);
  QListWidgetItem* item = list->takeItem(low + 1);
  list->insertItem(low, item);
  if (current == a)
    list->setCurrentRow(b);
  else if (current == b)
    list->setCurrentRow(a);
}

void TZvThemeTabs::BuildSlideControls() {
  BuildExpertSlideControls();
  BuildQuickSlideControls();
  ConnectSlideControls();
}

// The expert page's slider tab.
void TZvThemeTabs::BuildExpertSlideControls() {
  TZvThemeTabControls* c = this;
  QWidget* page = FFrame.ThemeExpert()->Page(TZvThemePage::Slider);
  auto* box = static_cast<QBoxLayout*>(page->layout());
  c->lbxSlides = Named(new QListWidget(page), "lbxSlides");
  c->lbxSlides->setAccessibleName(ZvTr("Slides"));
  c->btnAddSlide = Button(page, "btnAddSlide", ZvTrNoop("New Slide"));
  c->btnLinkSlideImg = Button(page, "btnLinkSlideImg", ZvTrNoop("Picture Link"));
  c->btnUnlinkSlideImg = Button(page, "btnUnlinkSlideImg", ZvTrNoop("Delete"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(c->btnAddSlide);
  buttons->addWidget(c->btnLinkSlideImg);
  buttons->addWidget(c->btnUnlinkSlideImg);
  buttons->addStretch(1);
  c->lbxSlides->setItemDelegate(new TZvSlideThumbDelegate(99, c->lbxSlides));
  c->imgSlideUp = Arrow(page, "imgSlideUp", Qt::UpArrow, ZvTrNoop("Move Slide Before"));
  c->imgSlideDown = Arrow(page, "imgSlideDown", Qt::DownArrow, ZvTrNoop("Move Slide After"));
  c->btnDelSlide = Button(page, "btnDelSlide", ZvTrNoop("Remove Slide"));
  c->btnChangeSlidePic = Button(page, "btnChangeSlidePic", ZvTrNoop("Change Slide"));
  auto* order = new QVBoxLayout;
  order->addWidget(c->imgSlideUp);
  order->addWidget(c->imgSlideDown);
  order->addStretch(1);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(c->lbxSlides, 1);
  listRow->addLayout(order);
  buttons->insertWidget(1, c->btnChangeSlidePic);
  buttons->insertWidget(2, c->btnDelSlide);
  // The selected slide: title, text and topic.
  auto* slideForm = new QFormLayout;
  c->edtSlideTitle = Named(new QLineEdit(page), "edtSlideTitle");
  c->mmoSlideText = Named(new QPlainTextEdit(page), "mmoSlideText");
  c->mmoSlideText->setTabChangesFocus(true);
  c->mmoSlideText->setMaximumHeight(FFrame.fontMetrics().height() * 4);
  auto* titleLabel = new QLabel(ZvTr("Slide title && text"), page);
  titleLabel->setBuddy(c->edtSlideTitle);
  c->mmoSlideText->setAccessibleName(titleLabel->text());
  slideForm->addRow(titleLabel, c->edtSlideTitle);
  slideForm->addRow(QString(), c->mmoSlideText);
  cbxSliderTopics = Named(new QComboBox(page), "cbxSliderTopics");
  auto* topicLabel = new QLabel(ZvTr("Topic"), page);
  topicLabel->setBuddy(cbxSliderTopics);
  slideForm->addRow(topicLabel, cbxSliderTopics);
  // The slider's options.
  auto* options = new QGroupBox(ZvTr("Slider"), page);
  auto* optionBox = new QVBoxLayout(options);
  c->chkSliderShowCaptions = Check(options, "chkSliderShowCaptions", ZvTrNoop("Show titles && texts"));
  c->chkSliderHideCaptionsOnPhones = Check(options, "chkSliderHideCaptionsOnPhones", ZvTrNoop("Hide on phones"));
  c->chkSliderCenterCaptions = Check(options, "chkSliderCenterCaptions", ZvTrNoop("Center"));
  c->chkSliderHideOnPhones = Check(options, "chkSliderHideOnPhones", ZvTrNoop("Hide on phones"));
  c->chkSliderShowIndicators = Check(options, "chkSliderShowIndicators", ZvTrNoop("Show slide indicators"));
  c->chkSliderShowNewButtons = Check(options, "chkSliderShowNewButtons", ZvTrNoop("Show navigation buttons"));
  c->rbtSliderHomePageOnly = Named(new QRadioButton(ZvTr("Home page only"), options), "rbtSliderHomePageOnly");
  c->rbtSliderTopic = Named(new QRadioButton(ZvTr("Topic"), options), "rbtSliderTopic");
  c->rbtSliderAllTopics = Named(new QRadioButton(ZvTr("All pages of the website"), options), "rbtSliderAllTopics");
  c->btnSliderAnimation = Button(options, "btnSliderAnimation", ZvTrNoop("Animation"));
  c->btnSliderHelp = Button(options, "btnSliderHelp", ZvTrNoop("Help"));
  auto* captions = new QHBoxLayout;
  captions->addWidget(c->chkSliderShowCaptions);
  captions->addWidget(c->chkSliderHideCaptionsOnPhones);
  captions->addWidget(c->chkSliderCenterCaptions);
  captions->addStretch(1);
  optionBox->addLayout(captions);
  optionBox->addWidget(c->chkSliderHideOnPhones);
  optionBox->addWidget(c->chkSliderShowIndicators);
  optionBox->addWidget(c->chkSliderShowNewButtons);
  optionBox->addWidget(c->rbtSliderHomePageOnly);
  optionBox->addWidget(c->rbtSliderTopic);
  optionBox->addWidget(c->rbtSliderAllTopics);
  auto* optionButtons = new QHBoxLayout;
  optionButtons->addWidget(c->btnSliderAnimation);
  optionButtons->addWidget(c->btnSliderHelp);
  optionButtons->addStretch(1);
  optionBox->addLayout(optionButtons);
  box->insertLayout(0, listRow, 1);
  box->insertLayout(1, buttons);
  box->insertLayout(2, slideForm);
  box->insertWidget(3, options);
}

// The quick page: its slide list under the other sections.
void TZvThemeTabs::BuildQuickSlideControls() {
  TZvThemeTabControls* c = this;
  auto* host = FFrame.ThemeQuick()->findChild<QScrollArea*>(QStringLiteral("sbxThemeQuick"));
  QWidget* quick = host ? host->widget() : FFrame.ThemeQuick();
  auto* qbox = static_cast<QBoxLayout*>(quick->layout());
  auto* title = new QLabel(ZvTr("Slides"), quick);
  c->lbxSlidesQ = Named(new QListWidget(quick), "lbxSlidesQ");
  c->lbxSlidesQ->setAccessibleName(ZvTr("Slides"));
  c->lbxSlidesQ->setItemDelegate(new TZvSlideThumbDelegate(102, c->lbxSlidesQ));
  c->lbxSlidesQ->setMaximumHeight(2 * 102 + 4);
  title->setBuddy(c->lbxSlidesQ);
  c->btnAddSlideQ = Button(quick, "btnAddSlideQ", ZvTrNoop("Add Slide"));
  c->btnChangeSlidePicQ = Button(quick, "btnChangeSlidePicQ", ZvTrNoop("Change Slide"));
  c->btnDelSlideQ = Button(quick, "btnDelSlideQ", ZvTrNoop("Remove Slide"));
  c->dvlMoreSliderQ = Named(new TDVLabel(quick), "dvlMoreSliderQ");
  c->dvlMoreSliderQ->setText(ZvTr("More..."));
  c->dvlMoreSliderQ->SetHyperLink(true);
  auto* row = new QHBoxLayout;
  row->addWidget(c->btnAddSlideQ);
  row->addWidget(c->btnChangeSlidePicQ);
  row->addWidget(c->btnDelSlideQ);
  row->addWidget(c->dvlMoreSliderQ);
  row->addStretch(1);
  const int at = qbox->count() > 0 && qbox->itemAt(qbox->count() - 1)->spacerItem() ? qbox->count() - 1 : qbox->count();
  qbox->insertWidget(at, title);
  qbox->insertWidget(at + 1, c->lbxSlidesQ);
  qbox->insertLayout(at + 2, row);
  c->dvlMoreShareboxQ = Named(new TDVLabel(quick), "dvlMoreShareboxQ");
  c->dvlMoreShareboxQ->setText(ZvTr("More social buttons and options..."));
  c->dvlMoreShareboxQ->SetHyperLink(true);
  qbox->insertWidget(at + 3, c->dvlMoreShareboxQ);
}

void TZvThemeTabs::ConnectSlideControls() {
  TZvThemeTabControls* c = this;
  FOpenSlidePicture = [this](const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(
        &FFrame, title, PictureDialogFolder(SettingsIni().ReadString(kThemeEditor, kLastSlideDir, QString())), filter);
  };
  FEditSlideLink = [this](QString& html) {
    const int n = lbxSlides->currentRow() + 1;
    TZvTheme* theme = GetCurrentTheme();
    TZvDialogEditLink dialog(&FFrame, FFrame.CurrentTopic(), theme ? theme->GetSlideLink(n) : QString(), false, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    html = dialog.FHtmlLink;
    return true;
  };

  connect(c->btnAddSlide, &QPushButton::clicked, this, [this] { btnAddSlideClick(btnAddSlide); });
  connect(c->btnAddSlideQ, &QPushButton::clicked, this, [this] { btnAddSlideClick(btnAddSlideQ); });
  connect(c->btnLinkSlideImg, &QPushButton::clicked, this, &TZvThemeTabs::btnLinkSlideImgClick);
  connect(c->btnUnlinkSlideImg, &QPushButton::clicked, this, &TZvThemeTabs::btnUnlinkSlideImgClick);
  connect(c->lbxSlides, &QListWidget::currentRowChanged, this, [this] { lbxSlidesClick(lbxSlides); });
  connect(c->lbxSlidesQ, &QListWidget::currentRowChanged, this, &TZvThemeTabs::lbxSlidesQClick);
  for (QListWidget* list : {c->lbxSlides, c->lbxSlidesQ})
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { lbxSlidesDblClick(list); });
  connect(c->imgSlideUp, &QToolButton::clicked, this, &TZvThemeTabs::imgSlideUpClick);
  connect(c->imgSlideDown, &QToolButton::clicked, this, &TZvThemeTabs::imgSlideDownClick);
  for (QPushButton* b : {c->btnDelSlide, c->btnDelSlideQ})
    connect(b, &QPushButton::clicked, this, [this, b] { btnDelSlideClick(b); });
  for (QPushButton* b : {c->btnChangeSlidePic, c->btnChangeSlidePicQ})
    connect(b, &QPushButton::clicked, this, [this, b] { btnChangeSlidePicClick(b); });
  connect(c->edtSlideTitle, &QLineEdit::textChanged, this, &TZvThemeTabs::edtSlideTitleChange);
  connect(c->mmoSlideText, &QPlainTextEdit::textChanged, this, &TZvThemeTabs::mmoSlideTextChange);
  connect(cbxSliderTopics, &QComboBox::activated, this, &TZvThemeTabs::cbxSliderTopicsChange);
  connect(c->chkSliderShowCaptions, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderShowCaptionsClick);
  connect(c->chkSliderHideCaptionsOnPhones, &QCheckBox::toggled, this,
          &TZvThemeTabs::chkSliderHideCaptionsOnPhonesClick);
  connect(c->chkSliderHideOnPhones, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderHideOnPhonesClick);
  connect(c->chkSliderShowIndicators, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderShowIndicatorsClick);
  connect(c->chkSliderShowNewButtons, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderShowNewButtonsClick);
  connect(c->chkSliderCenterCaptions, &QCheckBox::toggled, this, &TZvThemeTabs::chkSliderCenterCaptionsClick);
  for (QRadioButton* r : {c->rbtSliderHomePageOnly, c->rbtSliderTopic, c->rbtSliderAllTopics})
    connect(r, &QRadioButton::clicked, this, &TZvThemeTabs::chkSliderHomePageOnly2Click);
  connect(c->btnSliderAnimation, &QPushButton::clicked, this, &TZvThemeTabs::btnSliderAnimationClick);
  connect(c->btnSliderHelp, &QPushButton::clicked, this, &TZvThemeTabs::btnSliderHelpClick);
  FRunSliderOptions = [](TZvDialogSliderOptions& dialog) {
    return dialog.exec() == QDialog::Accepted;
  };
  connect(c->dvlMoreSliderQ, &TDVLabel::clicked, this, [this] { dvlMoreShareboxQClick(dvlMoreSliderQ); });
}

void TZvThemeTabs::FillSlideLists() {
  QStringList slides;
  if (TZvTheme* theme = GetCurrentTheme(); theme && theme->IsOpen()) theme->GetSlideList(slides, false);
  for (QListWidget* list : {lbxSlides, lbxSlidesQ}) {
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
  const QString entry = theme->AddSlide(list->count() + 1, file, QFileInfo(file).fileName(), QString());
  if (entry.isEmpty()) return;
  // Both pages list the same slides.
  for (QListWidget* l : {lbxSlides, lbxSlidesQ}) {
    const QSignalBlocker quiet(l);
    l->addItem(entry);
  }
  list->setCurrentRow(list->count() - 1);
  UpdateSlideEnablers();
  H.ReloadPreview();
}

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

void TZvThemeTabs::btnUnlinkSlideImgClick() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
  if (!theme || row < 0) return;
  theme->SetSlideLink(row + 1, QString());
  UpdateSlideEnablers();
  H.ReloadPreview();
}

void TZvThemeTabs::UpdateSlideEnablers() {
  if (!EditorFlags().ThemePanelShown) return;
  const TZvThemeTabControls* c = this;
  const bool selected = c->lbxSlides->count() > 0 && c->lbxSlides->currentRow() >= 0;
  c->btnLinkSlideImg->setVisible(selected);
  TZvTheme* theme = GetCurrentTheme();
  const bool linked = selected && theme && !theme->GetSlideLink(c->lbxSlides->currentRow() + 1).isEmpty();
  c->btnUnlinkSlideImg->setVisible(selected && linked);
  c->btnUnlinkSlideImg->setText(ZvTr("Delete") + QStringLiteral(" (") +
                                SlideLowerFirstChar(c->btnLinkSlideImg->text()) + u')');
  const int row = c->lbxSlides->currentRow();
  const int count = c->lbxSlides->count();
  c->imgSlideUp->setEnabled(selected && row > 0);
  c->imgSlideDown->setEnabled(selected && row < count - 1);
  c->btnDelSlide->setEnabled(selected);
  c->btnChangeSlidePic->setEnabled(selected);
  const bool captions = c->chkSliderShowCaptions->isChecked();
  c->edtSlideTitle->setEnabled(selected && captions);
  c->mmoSlideText->setEnabled(selected && captions);
  c->chkSliderCenterCaptions->setEnabled(captions);
  cbxSliderTopics->setEnabled(selected && c->rbtSliderTopic->isChecked());
  c->btnSliderAnimation->setEnabled(count >= 2);
  const bool quick = c->lbxSlidesQ->currentRow() >= 0;
  c->btnDelSlideQ->setEnabled(quick);
  c->btnChangeSlidePicQ->setEnabled(quick);
}

// ---- selecting, moving, removing and changing slides ----

namespace {

QString ShowSlideScript(int position) {
  return QStringLiteral("$(\".carousel\").carousel(") + QString::number(position) + QStringLiteral(");");
}

} // namespace

void TZvThemeTabs::lbxSlidesClick(QObject* Sender) {
  UpdateSlideEnablers();
  TZvThemeTabControls* c = this;
  QListWidget* list = c->lbxSlides;
  if (!Sender && list->count() > 0) {
    const QSignalBlocker quiet(list);
    list->setCurrentRow(0);
  }
  const int row = list->currentRow();
  TZvTheme* theme = GetCurrentTheme();
  if (row >= 0 && theme) {
    // Filled from a button, the handlers wait; from the page's loading, as the caller set them.
    const auto updating = FFrame.HoldUpdating(Sender != nullptr);
    list->setToolTip(list->item(row)->text());
    c->edtSlideTitle->setText(theme->GetSlideTitle(row + 1));
    c->mmoSlideText->setPlainText(
        QString(theme->GetSlideText(row + 1)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cbxSliderTopics->setCurrentIndex(cbxSliderTopics->count() > 0 ? 0 : -1);
    const QString uid = theme->GetSlideTopic(row + 1);
    if (!uid.isEmpty())
      for (int i = 1; i < cbxSliderTopics->count(); ++i) {
        const auto* topic = reinterpret_cast<const TZvTopic*>(cbxSliderTopics->itemData(i).value<quintptr>());
        if (topic && topic->GetTopicUID() == uid) {
          cbxSliderTopics->setCurrentIndex(i);
          break;
        }
      }
  }
  UpdateSlideEnablers();
  if (Sender && row >= 0) FFrame.RunPreviewJS(ShowSlideScript(row));
}

void TZvThemeTabs::lbxSlidesQClick() {
  UpdateSlideEnablers();
  const int row = lbxSlidesQ->currentRow();
  if (row >= 0) FFrame.RunPreviewJS(ShowSlideScript(row));
}

void TZvThemeTabs::lbxSlidesDblClick(QObject* Sender) {
  btnChangeSlidePicClick(Sender == lbxSlidesQ ? btnChangeSlidePicQ : btnChangeSlidePic);
}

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
  theme->ChangeSlidePos(row + 1, row + 2);
  SwapListItems(list, row, row + 1);
  SwapListItems(lbxSlidesQ, row, row + 1);
  UpdateSlideEnablers();
}

void TZvThemeTabs::btnDelSlideClick(QObject* Sender) {
  UpdateSlideEnablers();
  TZvThemeTabControls* c = this;
  const bool quick = Sender == c->btnDelSlideQ;
  QListWidget* list = quick ? c->lbxSlidesQ : c->lbxSlides;
  const int row = list->currentRow();
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || row < 0) return;
  theme->DelSlide(row + 1);
  // Both pages list the same slides; each selects the slide before the one removed.
  for (QListWidget* l : {c->lbxSlides, c->lbxSlidesQ}) {
    const QSignalBlocker quiet(l);
    delete l->takeItem(row);
    l->setCurrentRow(l->count() > 0 ? std::max(0, row - 1) : -1);
  }
  if (!quick && c->lbxSlides->currentRow() >= 0) lbxSlidesClick(c->btnDelSlide);
  UpdateSlideEnablers();
  H.ReloadPreview();
}

void TZvThemeTabs::btnChangeSlidePicClick(QObject* Sender) {
  TZvThemeTabControls* c = this;
  QListWidget* list = Sender == c->btnChangeSlidePicQ ? c->lbxSlidesQ : c->lbxSlides;
  const int row = list->currentRow();
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || row < 0) return;
  const QString file =
      FOpenSlidePicture(QString(), ZvTr("Images") + QStringLiteral(" (*.gif *.png *.webp *.jpg *.jpeg)"));
  if (file.isEmpty()) return;
  SettingsIni().WriteString(kThemeEditor, kLastSlideDir, QFileInfo(file).absolutePath());
  const QString name = theme->SetSlideFile(row + 1, file);
  if (name.isEmpty()) return;
  for (QListWidget* l : {c->lbxSlides, c->lbxSlidesQ})
    if (QListWidgetItem* item = l->item(row)) item->setText(name);
  FFrame.RunPreviewJS(ShowSlideScript(row));
}

// ---- the selected slide's title, text and topic ----

void TZvThemeTabs::edtSlideTitleChange() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = lbxSlides->currentRow();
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
  theme->SetSlideTopic(row + 1, cbxSliderTopics->currentIndex() > 0 && topic ? topic->GetTopicUID() : QString());
}

// ---- the slider's options ----

void TZvThemeTabs::LoadSliderOptions() {
  TZvThemeTabControls* c = this;
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || !theme->IsOpen()) return;
  const auto updating = FFrame.HoldUpdating();
  c->chkSliderShowCaptions->setChecked(theme->GetSliderShowCaptions());
  c->chkSliderHideCaptionsOnPhones->setChecked(theme->GetSliderHideCaptionsOnPhones());
  c->chkSliderCenterCaptions->setChecked(theme->GetSliderCenterCaptions());
  c->chkSliderHideOnPhones->setChecked(theme->GetSliderHideOnPhones());
  c->chkSliderShowIndicators->setChecked(theme->GetSliderShowIndicators());
  c->chkSliderShowNewButtons->setChecked(theme->GetSliderShowNavButtons());
  const int mode = theme->GetSliderPageMode();
  (mode == 1 ? c->rbtSliderAllTopics : mode == 2 ? c->rbtSliderTopic : c->rbtSliderHomePageOnly)->setChecked(true);
  c->chkSliderHideCaptionsOnPhones->setEnabled(!c->chkSliderHideOnPhones->isChecked() &&
                                               c->chkSliderShowCaptions->isChecked());
  lbxSlidesClick(nullptr);
}

void TZvThemeTabs::chkSliderShowCaptionsClick() {
  TZvThemeTabControls* c = this;
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  theme->SetSliderShowCaptions(c->chkSliderShowCaptions->isChecked());
  c->chkSliderHideCaptionsOnPhones->setEnabled(!c->chkSliderHideOnPhones->isChecked() &&
                                               c->chkSliderShowCaptions->isChecked());
  UpdateSlideEnablers();
}

void TZvThemeTabs::chkSliderHideOnPhonesClick() {
  TZvThemeTabControls* c = this;
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  c->chkSliderHideCaptionsOnPhones->setEnabled(!c->chkSliderHideOnPhones->isChecked() &&
                                               c->chkSliderShowCaptions->isChecked());
  theme->SetSliderHideOnPhones(c->chkSliderHideOnPhones->isChecked());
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

void TZvThemeTabs::chkSliderHomePageOnly2Click() {
  TZvTheme* theme = GetCurrentTheme();
  if (Filling() || !theme) return;
  const TZvThemeTabControls* c = this;
  theme->SetSliderPageMode(c->rbtSliderAllTopics->isChecked() ? 1 : c->rbtSliderTopic->isChecked() ? 2 : 0);
  UpdateSlideEnablers();
}

void TZvThemeTabs::btnSliderAnimationClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme) return;
  TZvDialogSliderOptions dialog(&FFrame, theme);
  if (!FRunSliderOptions || !FRunSliderOptions(dialog)) return;
  dialog.StoreInto(*theme);
  H.ReloadPreview();
}

void TZvThemeTabs::btnSliderHelpClick() {
  const QString url = GetOnlineURL(kSliderHelpLink);
  if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://"))) return;
  FFrame.Seams().OpenWebAddress(url);
}

void TZvThemeTabs::FillSliderTopics() {
  cbxSliderTopics->clear();
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  QList<QPair<QString, TZvTopic*>> entries;
  site->TopicList()->FillListCtrl(entries);
  for (const auto& [name, topic] : entries) cbxSliderTopics->addItem(name, QVariant::fromValue(quintptr(topic)));
  if (cbxSliderTopics->count() > 0) cbxSliderTopics->setItemText(0, QString());
}
