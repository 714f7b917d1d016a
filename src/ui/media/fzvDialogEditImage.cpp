/*
 * Crops, turns and enhances a picture on two pages and saves the result to a file. The crop view
 * holds the turned picture and its rectangle; ApplyCrop cuts that into FbmpBeforeAdjust,
 * UpdateAdjustedImage runs the cut through the transform into imvAdjust, and SaveImage writes what
 * imvAdjust holds. SyncTransform carries the settings between the controls and FIT. Enhancing runs
 * on a worker thread, and a key of settings plus picture version tells whether a result is still
 * current. While FUpdateUI is set, the handlers of the ratio list, the effect box and the sliders
 * ignore changes made by code.
 */
#include "fzvDialogEditImage.h"

#include <QtCore/QFileInfo>
#include <QtGui/QIntValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "fzvDialogSME.h"
#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvBitmapGeometry.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvPictureViews.h"
#include "uzvTheme.h"

namespace {

const QString kEditImageSection = QStringLiteral("DlgEditImage");

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return int(std::lround(v)); }

// The picture a transform gives, computed on any thread.
std::pair<QImage, TDVFloatRectEx> Enhanced(QImage picture, const TDVImageTransform& transform) {
  // The transform works on the picture parameter in place. A null picture is passed through with
  // default corners. Nothing but the arguments is used, which lets a worker run this while the
  // dialog goes on.
  TDVFloatRectEx corners;
  if (!picture.isNull()) corners = transform.TransformBitmap(picture, true, true);
  return {picture, corners};
}

} // namespace

void RegisterPictureEditor() {
  // Both callbacks run the dialog modally. btnOkClick accepts only after a successful save, so
  // true means that the picture has been written.
  SetMediaPictureEditor([](const QString& variant, const QString& source, const QString& saveAs) {
    TZvDialogEditImage dlg(ZvDialogParent(), variant, source, saveAs);
    return dlg.exec() == QDialog::Accepted;
  });
  SetThemePictureCropper([](const QString& source, const QString& destination, int cx, int cy) {
    TZvDialogEditImage dlg(ZvDialogParent(), QString(), source, destination);
    // Has to follow the constructor, which loads the picture: setting the size places the crop
    // rectangle on it. With an empty variant name the enhance step starts from the cropped source.
    dlg.SetSlideCropMode(cx, cy);
    return dlg.exec() == QDialog::Accepted;
  });
}

TZvDialogEditImage::TZvDialogEditImage(QWidget* owner, const QString& variantFile, const QString& sourceFile,
                                       const QString& saveAsFile)
    : TZvCustomForm(owner) {
  // Held until the end of the constructor, so that filling the controls and opening the picture do
  // not start an enhancement.
  FUpdateUI = true;
  setObjectName(QStringLiteral("ZvDialogEditImage"));
  setWindowTitle(ZvTrNoop("Image Editor"));
  setMinimumSize(646, 480);
  setSizeGripEnabled(true);

  auto* root = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);

  // The side panel: tabs over their pages.
  auto* side = new QVBoxLayout;
  body->addLayout(side);
  TabControl = new QTabBar(this);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  TabControl->addTab(ZvTr("Crop image"));
  TabControl->addTab(ZvTr("Enhance image"));
  TabControl->setExpanding(true);
  side->addWidget(TabControl);
  PageControlProps = new QStackedWidget(this);
  PageControlProps->setObjectName(QStringLiteral("PageControlProps"));
  PageControlProps->setFixedWidth(230);
  side->addWidget(PageControlProps, 1);

  // Crop page.
  tabCropProps = new QWidget(PageControlProps);
  tabCropProps->setObjectName(QStringLiteral("tabCropProps"));
  auto* crop = new QVBoxLayout(tabCropProps);
  lblCropHelp = new QLabel(ZvTrNoop("Adjust the image area you want to keep with the mouse."), tabCropProps);
  lblCropHelp->setObjectName(QStringLiteral("lblCropHelp"));
  lblCropHelp->setWordWrap(true);
  crop->addWidget(lblCropHelp);
  lblNoCropping = new QLabel(ZvTrNoop("Cropping is not available since Zarvo is unable to locate the original image file.\r\n\r\nThis image has probably been moved or deleted."),
                             tabCropProps);
  lblNoCropping->setObjectName(QStringLiteral("lblNoCropping"));
  lblNoCropping->setWordWrap(true);
  crop->addWidget(lblNoCropping);
  pnlCrop = new QWidget(tabCropProps);
  pnlCrop->setObjectName(QStringLiteral("pnlCrop"));
  auto* cropPanel = new QVBoxLayout(pnlCrop);
  cropPanel->setContentsMargins(0, 0, 0, 0);
  auto* turns = new QHBoxLayout;
  auto button = [&](const char* name, const char* hint, const QString& glyph) {
    auto* b = new QPushButton(glyph, pnlCrop);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    // Keeps the Enter key for the OK button.
    b->setAutoDefault(false);
    turns->addWidget(b);
    return b;
  };
  btnRotateL = button("btnRotateL", ZvTrNoop("Rotate left"), QStringLiteral("\u21B6"));
  btnRotateR = button("btnRotateR", ZvTrNoop("Rotate right"), QStringLiteral("\u21B7"));
  btnFlipV = button("btnFlipV", ZvTrNoop("Flip vertically"), QStringLiteral("\u2195"));
  btnFlipH = button("btnFlipH", ZvTrNoop("Flip horizontally"), QStringLiteral("\u2194"));
  cropPanel->addLayout(turns);
  // The row numbers carry meaning: GetCropRatio switches on them, and FIT->FCropRatio stores them.
  // A new or moved entry needs the same change in that switch.
  lbxCropRatio = new QListWidget(pnlCrop);
  lbxCropRatio->setObjectName(QStringLiteral("lbxCropRatio"));
  for (const char* text : {ZvTrNoop("Free"), ZvTrNoop("Current (landscape)"), ZvTrNoop("Current (portrait)")})
    lbxCropRatio->addItem(ZvTr(text));
  for (const char* text : {"16:9", "3:2", "4:3", "1:1", "2:3", "3:4", "9:16"})
    lbxCropRatio->addItem(QString::fromLatin1(text));
  cropPanel->addWidget(lbxCropRatio);
  pnlSlide = new QWidget(pnlCrop);
  pnlSlide->setObjectName(QStringLiteral("pnlSlide"));
  auto* slide = new QGridLayout(pnlSlide);
  slide->setContentsMargins(0, 0, 0, 0);
  auto* slideTitle = new QLabel(ZvTrNoop("Desired slide size"), pnlSlide);
  slideTitle->setObjectName(QStringLiteral("lblSlideSize"));
  slide->addWidget(slideTitle, 0, 0, 1, 3);
  auto sizeRow = [&](int row, const char* caption, const char* name) {
    auto* label = new QLabel(QString::fromUtf8(caption), pnlSlide);
    // Drops the 8 characters of "edtSlide", so "edtSlideW" names its label "lblSlideW".
    label->setObjectName(QStringLiteral("lblSlide") + QString::fromLatin1(name).mid(8));
    auto* edit = new QLineEdit(pnlSlide);
    edit->setObjectName(QString::fromLatin1(name));
    // The field can still be empty while typing; edtSlideChange then reads 0, which counts as no
    // size yet.
    edit->setValidator(new QIntValidator(0, 99999, edit));
    auto* unit = new QLabel(QStringLiteral("px"), pnlSlide);
    slide->addWidget(label, row, 0);
    slide->addWidget(edit, row, 1);
    slide->addWidget(unit, row, 2);
    return edit;
  };
  edtSlideW = sizeRow(1, ZvTrNoop("Width"), "edtSlideW");
  edtSlideH = sizeRow(2, ZvTrNoop("Height"), "edtSlideH");
  lbl2SmallWarning = new QLabel(ZvTrNoop("Warning ! the crop rectangle is too small to achieve the dimensions above. Enlarge it or use another image."),
                                pnlSlide);
  lbl2SmallWarning->setObjectName(QStringLiteral("lbl2SmallWarning"));
  lbl2SmallWarning->setWordWrap(true);
  slide->addWidget(lbl2SmallWarning, 3, 0, 1, 3);
  pnlSlide->hide();
  lbl2SmallWarning->hide();
  cropPanel->addWidget(pnlSlide);
  cropPanel->addStretch();
  crop->addWidget(pnlCrop, 1);
  PageControlProps->addWidget(tabCropProps);

  // Enhance page.
  tabAdjustProps = new QWidget(PageControlProps);
  tabAdjustProps->setObjectName(QStringLiteral("tabAdjustProps"));
  auto* adjust = new QVBoxLayout(tabAdjustProps);
  lblAdjustHelp = new QLabel(ZvTrNoop("Enhance your image and add some effects."), tabAdjustProps);
  lblAdjustHelp->setObjectName(QStringLiteral("lblAdjustHelp"));
  lblAdjustHelp->setWordWrap(true);
  adjust->addWidget(lblAdjustHelp);
  auto* effects = new QLabel(ZvTrNoop("Effects"), tabAdjustProps);
  effects->setObjectName(QStringLiteral("lblEffects"));
  adjust->addWidget(effects);
  cbxFilters = new QComboBox(tabAdjustProps);
  cbxFilters->setObjectName(QStringLiteral("cbxFilters"));
  for (const char* text : {ZvTrNoop("None"), ZvTrNoop("B & W"), ZvTrNoop("Sepia"), ZvTrNoop("Negative"), ZvTrNoop("Mosaic")})
    cbxFilters->addItem(ZvTr(text));
  adjust->addWidget(cbxFilters);
  auto bar = [&](const char* name, const char* hint) {
    auto* caption = new QLabel(QString::fromUtf8(hint), tabAdjustProps);
    // Swaps the three-letter prefix: "trbGamma" gives "lblGamma".
    caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(3));
    auto* s = new QSlider(Qt::Horizontal, tabAdjustProps);
    s->setObjectName(QString::fromLatin1(name));
    // Zero in the middle means no change. SyncTransform multiplies three of the four sliders by
    // 10, so they reach the transform as -50 to 50, while sharpness stays at -5 to 5.
    s->setRange(-5, 5);
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setToolTip(QString::fromUtf8(hint));
    adjust->addWidget(caption);
    adjust->addWidget(s);
    return s;
  };
  trbGamma = bar("trbGamma", ZvTrNoop("Brightness"));
  trbContrast = bar("trbContrast", ZvTrNoop("Contrast"));
  trbSaturation = bar("trbSaturation", ZvTrNoop("Color"));
  trbSharpness = bar("trbSharpness", ZvTrNoop("Sharpness"));
  dvlAdjustRestore = new TDVLabel(tabAdjustProps);
  dvlAdjustRestore->setObjectName(QStringLiteral("dvlAdjustRestore"));
  dvlAdjustRestore->setText(ZvTrNoop("Reset all settings"));
  dvlAdjustRestore->SetHyperLink(true);
  adjust->addWidget(dvlAdjustRestore);
  adjust->addStretch();
  PageControlProps->addWidget(tabAdjustProps);

  // Views.
  pnlImv = new QWidget(this);
  pnlImv->setObjectName(QStringLiteral("pnlImv"));
  auto* views = new QVBoxLayout(pnlImv);
  views->setContentsMargins(0, 0, 0, 0);
  imvCrop = new TZvCropView(pnlImv);
  imvCrop->setObjectName(QStringLiteral("imvCrop"));
  imvAdjust = new TZvPictureView(pnlImv);
  imvAdjust->setObjectName(QStringLiteral("imvAdjust"));
  imvAdjust->SetSmooth(true);
  views->addWidget(imvCrop);
  views->addWidget(imvAdjust);
  body->addWidget(pnlImv, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOk = new QPushButton(ZvTrNoop("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);

  FormCreated();

  QPalette warning = lbl2SmallWarning->palette();
  warning.setColor(QPalette::WindowText, Qt::red);
  lbl2SmallWarning->setPalette(warning);
  LoadFormPlacement(this, &SettingsIni(), kEditImageSection);
  FIT = std::make_unique<TDVImageTransform>(FramesDir());
  imvCrop->SetBackground(FOuterColor);
  imvAdjust->SetBackground(FOuterColor);
  QColor shade = FOuterColor;
  shade.setAlpha(192);
  imvCrop->SetShadeColor(shade);
  // The rectangle is passed by reference: the handler corrects it before the view takes it.
  imvCrop->OnResizing = [this](TDVRect& rect, TZvCropHandle handle) { OnRBResizing(rect, handle); };

  connect(TabControl, &QTabBar::currentChanged, this, &TZvDialogEditImage::TabControlChange);
  connect(lbxCropRatio, &QListWidget::currentRowChanged, this, [this] {
    if (!FUpdateUI) cbxCropRatioChange();
  });
  connect(btnRotateL, &QPushButton::clicked, this, [this] { TurnOrMirror(0); });
  connect(btnRotateR, &QPushButton::clicked, this, [this] { TurnOrMirror(1); });
  connect(btnFlipV, &QPushButton::clicked, this, [this] { TurnOrMirror(2); });
  connect(btnFlipH, &QPushButton::clicked, this, [this] { TurnOrMirror(3); });
  connect(edtSlideW, &QLineEdit::textChanged, this, &TZvDialogEditImage::edtSlideChange);
  connect(edtSlideH, &QLineEdit::textChanged, this, &TZvDialogEditImage::edtSlideChange);
  connect(cbxFilters, &QComboBox::currentIndexChanged, this, &TZvDialogEditImage::cbxFiltersChange);
  for (QSlider* s : {trbGamma, trbContrast, trbSaturation, trbSharpness})
    connect(s, &QSlider::valueChanged, this, &TZvDialogEditImage::trbChange);
  connect(dvlAdjustRestore, &TDVLabel::clicked, this, &TZvDialogEditImage::dvlAdjustRestoreClick);
  connect(btnOk, &QPushButton::clicked, this, &TZvDialogEditImage::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  {
    TDVWaitCursor wait;
    // Comes after the connections and inside the FUpdateUI span, because it sets the controls that
    // those connections watch.
    OpenImage(variantFile, sourceFile, saveAsFile);
  }
  FUpdateUI = false;
}

TZvDialogEditImage::~TZvDialogEditImage() {
  // The worker posts a call to this object, so it has to finish before the object goes away.
  if (FAdjustJob.valid()) FAdjustJob.wait();
}

// OK, Cancel and Escape all end here, which makes it the one place to wait for the worker and to
// store the window placement.
void TZvDialogEditImage::done(int result) {
  if (FAdjustJob.valid()) FAdjustJob.wait();
  SaveFormPlacement(this, &SettingsIni(), kEditImageSection);
  SettingsIni().WriteInteger(kEditImageSection, QStringLiteral("LastTab"), TabControl->currentIndex());
  TZvCustomForm::done(result);
}

bool TZvDialogEditImage::HasOriginalImage() const { return QFileInfo(FOrgFilename).isFile(); }

void TZvDialogEditImage::OpenImage(const QString& variantFile, const QString& sourceFile, const QString& saveAsFile) {
  FSrcFilename = variantFile;
  FOrgFilename = sourceFile;
  // Without a target name the variant file itself is overwritten.
  FSaveAsFilename = saveAsFile.isEmpty() ? variantFile : saveAsFile;
  FCropChanged = false;
  // The earlier value is kept and put back at the end, since the constructor calls this with the
  // flag already set.
  const bool updating = FUpdateUI;
  FUpdateUI = true;
  imvCrop->show();
  imvAdjust->hide();
  PageControlProps->setCurrentIndex(0);

  // Cleared first, so that a missing original leaves it null; the null picture is what switches
  // cropping off below.
  FbmpBeforeCrop = QImage();
  if (HasOriginalImage()) {
    LoadPictureFile(FbmpBeforeCrop, FOrgFilename);
    // The orientation is worked into the pixels before anything else, so crop rectangles and
    // proportions refer to the upright picture.
    ApplyExifOrientation(FbmpBeforeCrop, GetExifOrientation(FOrgFilename));
  }
  const bool cropping = !FbmpBeforeCrop.isNull();
  lblNoCropping->setVisible(!cropping);
  pnlCrop->setVisible(cropping);
  imvCrop->SetCropVisible(cropping);

  // Shown while cropping is not available.
  {
    TDVTextStyle style;
    style.FFontName = QStringLiteral("Tahoma");
    style.FFontSize = 22;
    style.FStroke = true;
    style.FStrokeColor = 0x0000FF;
    QImage notice;
    RenderStyledText(notice, ZvTr("Cropping not available"), style, 0, 1);
    // Set in either case; when cropping is available, SyncTransform(0) below puts the picture in
    // its place.
    imvCrop->SetBitmap(notice);
  }

  FbmpBeforeAdjust = QImage();
  if (QFileInfo(FSrcFilename).isFile()) LoadPictureFile(FbmpBeforeAdjust, FSrcFilename);
  // A new version number makes the keys of earlier results differ, so none of them passes for this
  // picture.
  ++FBeforeAdjustVersion;
  FHasShown = false;
  for (int& p : FLastTrackPositions) p = 0;

  // A fresh transform drops the settings of the previous picture, and SyncTransform(0) then shows
  // its defaults in the controls.
  FIT = std::make_unique<TDVImageTransform>(FramesDir());
  SyncTransform(0);

  TabControl->setCurrentIndex(0);
  // Called directly, because setting the tab that is already current emits no signal.
  TabControlChange(0);
  FUpdateUI = updating;
}

void TZvDialogEditImage::SetSlideCropMode(int width, int height) {
  FSlideCropMode = true;
  lbxCropRatio->hide();
  pnlSlide->show();
  // Each text change runs edtSlideChange. With both fields empty before, the width alone still
  // leaves a height of 0 and places nothing; the height then places the rectangle.
  edtSlideW->setText(QString::number(width));
  edtSlideH->setText(QString::number(height));
}

void TZvDialogEditImage::edtSlideChange() {
  FSlideW = edtSlideW->text().toInt();
  FSlideH = edtSlideH->text().toInt();
  cbxCropRatioChange();
}

void TZvDialogEditImage::ShowUncroppedImage() {
  imvCrop->SetSmooth(false);
  imvCrop->SetBitmap(FbmpBeforeCrop);
}

// Direction 1 reads the controls into FIT; any other value writes FIT into the controls.
void TZvDialogEditImage::SyncTransform(int direction) {
  const bool cropping = CroppingAvailable();
  if (direction == 1) {
    if (cropping) {
      FIT->FCropRectLocation = imvCrop->CropRect();
      // A list without a current row reports -1, which is stored as row 0, the free proportion.
      FIT->FCropRatio = std::max(0, lbxCropRatio->currentRow());
    }
    FIT->FAdjustFilter = std::max(0, cbxFilters->currentIndex());
    FIT->FAdjustGamma = trbGamma->value() * 10;
    FIT->FAdjustContrast = trbContrast->value() * 10;
    FIT->FAdjustSaturation = trbSaturation->value() * 10;
    FIT->FAdjustSharpness = trbSharpness->value();
    FIT->FFrameDir.clear();
    return;
  }
  const bool updating = FUpdateUI;
  FUpdateUI = true;
  if (cropping) {
    // The order matters: ConstrainCropRect reads the size of the view's picture and the ratio of
    // the current row, so both have to be set before the rectangle is constrained.
    ShowUncroppedImage();
    lbxCropRatio->setCurrentRow(std::clamp(FIT->FCropRatio, 0, lbxCropRatio->count() - 1));
    TDVRect rect = FIT->FCropRectLocation;
    ConstrainCropRect(rect);
    imvCrop->SetCropRect(rect);
    imvCrop->SetCropVisible(FbmpBeforeCrop.width() > 0 && FbmpBeforeCrop.height() > 0);
  }
  cbxFilters->setCurrentIndex(std::clamp(FIT->FAdjustFilter, 0, cbxFilters->count() - 1));
  // Undoes the factor 10 from above: 30 gives slider position 3. The division drops a remainder,
  // so 35 gives 3 as well.
  trbGamma->setValue(FIT->FAdjustGamma / 10);
  trbContrast->setValue(FIT->FAdjustContrast / 10);
  trbSaturation->setValue(FIT->FAdjustSaturation / 10);
  trbSharpness->setValue(FIT->FAdjustSharpness);
  FUpdateUI = updating;
}

// Returns height divided by width, or 0 for a free proportion. "16:9" is thus 9/16 = 0.5625. For a
// 4000 x 3000 picture row 1 gives 0.75 and row 2, with the sides exchanged, about 1.33.
double TZvDialogEditImage::GetCropRatio() const {
  if (FSlideCropMode) return FSlideW > 0 && FSlideH > 0 ? double(FSlideH) / FSlideW : 0.0;
  const QImage& pic = imvCrop->Bitmap();
  switch (lbxCropRatio->currentRow()) {
  case 1: return pic.width() > 0 ? double(pic.height()) / pic.width() : 0.0;
  case 2: return pic.height() > 0 ? double(pic.width()) / pic.height() : 0.0;
  case 3: return 9.0 / 16.0;
  case 4: return 2.0 / 3.0;
  case 5: return 3.0 / 4.0;
  case 6: return 1.0;
  case 7: return 3.0 / 2.0;
  case 8: return 4.0 / 3.0;
  case 9: return 16.0 / 9.0;
  default: return 0.0;
  }
}

void TZvDialogEditImage::ConstrainCropRect(TDVRect& rc) const {
  const int W = imvCrop->Bitmap().width(), H = imvCrop->Bitmap().height();
  const double r = GetCropRatio();
  // Each side that leaves the picture is pulled back and a neighbouring side recomputed to hold
  // the proportion. On an 800 x 600 picture with ratio 0.75, the rectangle 500,100 to 900,400 gets
  // Right = 800 and Bottom = 100 + 300 * 0.75 = 325. The steps build on each other, so their order
  // affects the result.
  if (r != 0) {
    if (rc.Left < 0) {
      rc.Left = 0;
      rc.Top = Round(rc.Bottom - rc.Right * r);
    }
    if (rc.Top < 0) {
      rc.Top = 0;
      rc.Left = Round(rc.Right - rc.Bottom / r);
    }
    if (rc.Right > W) {
      rc.Right = W;
      rc.Bottom = Round(rc.Top + (W - rc.Left) * r);
    }
    if (rc.Bottom > H) {
      rc.Bottom = H;
      rc.Right = Round(rc.Left + (H - rc.Top) / r);
    }
  }
  // Every side on the picture, and at least one pixel kept.
  rc.Left = std::clamp(rc.Left, 0, std::max(0, W - 1));
  rc.Top = std::clamp(rc.Top, 0, std::max(0, H - 1));
  // The lower bound is capped at W because std::clamp needs ordered bounds: for an empty picture W
  // is 0 while Left + 1 is 1.
  rc.Right = std::clamp(rc.Right, std::min(W, rc.Left + 1), W);
  rc.Bottom = std::clamp(rc.Bottom, std::min(H, rc.Top + 1), H);
}

void TZvDialogEditImage::OnRBResizing(TDVRect& rc, TZvCropHandle handle) {
  // Makes the enhance page and OK cut the picture anew.
  FCropChanged = true;
  const double r = GetCropRatio();
  if (r != 0) {
    // The dragged handle decides which side gives way. Top and bottom handles set the height, and
    // the right side follows; the upper corners keep Bottom and move Top; the others keep Top and
    // move Bottom. At ratio 0.5625 a right handle dragged to a width of 160 gives a height of 90.
    switch (handle) {
    case TZvCropHandle::Top:
    case TZvCropHandle::Bottom: rc.Right = rc.Left + Round(rc.Height() / r); break;
    case TZvCropHandle::TopLeft:
    case TZvCropHandle::TopRight: rc.Top = Round(rc.Bottom - rc.Width() * r); break;
    case TZvCropHandle::Left:
    case TZvCropHandle::Right:
    case TZvCropHandle::BottomLeft:
    case TZvCropHandle::BottomRight: rc.Bottom = Round(rc.Top + rc.Width() * r); break;
    default: break;
    }
  }
  // Runs after the proportion is restored, since that step can push a side off the picture.
  ConstrainCropRect(rc);
  // The warning reads the rectangle the view is about to take.
  if (FSlideCropMode) lbl2SmallWarning->setVisible(rc.Width() < FSlideW || rc.Height() < FSlideH);
}

void TZvDialogEditImage::UpdateSlideWarning() {
  if (!FSlideCropMode) return;
  // Reads the rectangle already in the view, so callers set it there first.
  const TDVRect rc = imvCrop->CropRect();
  lbl2SmallWarning->setVisible(rc.Width() < FSlideW || rc.Height() < FSlideH);
}

// Places a new rectangle of the chosen proportion on the picture. A free proportion, or a slide
// size with a zero side, leaves the present rectangle as it is.
void TZvDialogEditImage::cbxCropRatioChange() {
  if (!CroppingAvailable()) return;
  const QImage& pic = imvCrop->Bitmap();
  const QRect whole(0, 0, pic.width(), pic.height());
  QRect fitted;
  if (FSlideCropMode) {
    if (FSlideW <= 0 || FSlideH <= 0) return;
    fitted = FitRectKeepRatio(whole, FSlideW, FSlideH, 2, 2);
  } else {
    const double r = GetCropRatio();
    if (r == 0) return;
    const int M = std::max(pic.width(), pic.height());
    // The ratio is passed on as a whole-number size scaled to the longer side: 4:3 on an 800 x 600
    // picture gives Round(800 / 0.75) = 1067 by 800.
    fitted = FitRectKeepRatio(whole, Round(M / r), M, 2, 2);
  }
  // Right and Bottom of a TDVRect lie one past the last pixel, while QRect::right() is the last
  // pixel itself; hence left plus width.
  imvCrop->SetCropRect(TDVRect{fitted.left(), fitted.top(), fitted.left() + fitted.width(), fitted.top() + fitted.height()});
  FCropChanged = true;
  UpdateSlideWarning();
}

// Works on the picture in the crop view; FbmpBeforeCrop keeps the unturned original. Kinds 0 and 1
// are quarter turns, 2 mirrors top to bottom, and any other value mirrors left to right.
void TZvDialogEditImage::TurnOrMirror(int kind) {
  if (!CroppingAvailable()) return;
  QImage pic = imvCrop->Bitmap();
  // Taken before the turn, because the formulas below count in the old width and height.
  const int W = pic.width(), H = pic.height();
  const TDVRect rc = imvCrop->CropRect();
  TDVRect turned = rc;
  switch (kind) {
  case 0:  // a quarter turn counter-clockwise: (x, y) goes to (y, W - x)
    RotateBitmap(pic, 90);
    // On an 800 x 600 picture the rectangle 100,50 to 300,200 becomes 50,500 to 200,700 on the 600
    // x 800 result.
    turned = TDVRect{rc.Top, W - rc.Right, rc.Bottom, W - rc.Left};
    break;
  case 1:  // clockwise: (x, y) goes to (H - y, x)
    RotateBitmap(pic, 270);
    turned = TDVRect{H - rc.Bottom, rc.Left, H - rc.Top, rc.Right};
    break;
  case 2:
    pic = pic.mirrored(false, true);
    turned = TDVRect{rc.Left, H - rc.Bottom, rc.Right, H - rc.Top};
    break;
  default:
    pic = pic.mirrored(true, false);
    turned = TDVRect{W - rc.Right, rc.Top, W - rc.Left, rc.Bottom};
    break;
  }
  NormalizeBitmap32(pic);
  // Set before the rectangle is constrained, which measures against the view's picture.
  imvCrop->SetBitmap(pic);
  // The rectangle follows the picture; a proportion other than free is placed anew.
  ConstrainCropRect(turned);
  imvCrop->SetCropRect(turned);
  // A quarter turn exchanges the sides of the rectangle, so it no longer fits the chosen
  // proportion; a mirrored one keeps its shape and stays where it is.
  if (kind <= 1 && GetCropRatio() != 0) cbxCropRatioChange();
  // What OK and the enhance page take is the turned picture.
  FCropChanged = true;
  UpdateSlideWarning();
}

// Cuts the crop rectangle out of the view's picture as the input of the enhance step. An empty
// rectangle leaves the former input and its version unchanged.
void TZvDialogEditImage::ApplyCrop() {
  imvCrop->update();
  const QImage& pic = imvCrop->Bitmap();
  TDVRect rc = imvCrop->CropRect();
  rc.Left = std::max(0, rc.Left);
  rc.Top = std::max(0, rc.Top);
  rc.Right = std::min(pic.width(), rc.Right);
  rc.Bottom = std::min(pic.height(), rc.Bottom);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  FbmpBeforeAdjust = pic.copy(rc.Left, rc.Top, rc.Width(), rc.Height());
  NormalizeBitmap32(FbmpBeforeAdjust);
  // The pixels are not part of the adjust key, so this number is what makes the enhanced picture
  // be computed again when no slider has moved.
  ++FBeforeAdjustVersion;
}

TZvDialogEditImage::TAdjustKey TZvDialogEditImage::CurrentAdjustKey() const {
  return TAdjustKey{FIT->FAdjustFilter, FIT->FAdjustGamma, FIT->FAdjustContrast, FIT->FAdjustSaturation,
                    FIT->FAdjustSharpness, FBeforeAdjustVersion};
}

// Brings imvAdjust up to date with the controls. Without waiting, at most one job runs, and
// requests made meanwhile merge into one follow-up. With waiting, the result for the current
// settings is in the view on return, as SaveImage needs it.
void TZvDialogEditImage::UpdateAdjustedImage(bool wait) {
  SyncTransform(1);
  const TAdjustKey key = CurrentAdjustKey();
  if (wait) {
    if (FAdjustJob.valid()) FAdjustJob.wait();
    // The waiting call handles the newest settings itself, so no follow-up is needed.
    FAdjustPending = false;
    if (FAdjustJob.valid()) {
      // get() is called even if the result is out of date, because it empties the future; while
      // that stays valid, no new job would start.
      auto result = FAdjustJob.get();
      if (FAdjustJobKey == key) {
        imvAdjust->SetBitmap(result.first);
        FrcDst = result.second;
        FShownKey = key;
        FHasShown = true;
      }
    }
    // Reached when no job ran or when its settings differ from the current ones; the picture is
    // then computed on this thread.
    if (!FHasShown || !(FShownKey == key)) {
      auto result = Enhanced(FbmpBeforeAdjust, *FIT);
      imvAdjust->SetBitmap(result.first);
      FrcDst = result.second;
      FShownKey = key;
      FHasShown = true;
    }
    // The finished job may still have a queued call to AdjustFinished; the newer number makes that
    // call return without effect.
    ++FAdjustGeneration;
    return;
  }
  if (FAdjustJob.valid()) {
    // AdjustFinished sees this and calls again, reading the controls as they are then: five slider
    // moves during one job cost one more job, not five.
    FAdjustPending = true;
    return;
  }
  // Also ends the follow-up when the settings are back to those already shown.
  if (FHasShown && FShownKey == key) return;
  // The worker gets its own transform and its own handle on the picture, so the sliders can change
  // FIT and ApplyCrop can replace FbmpBeforeAdjust while it runs.
  auto transform = std::make_shared<TDVImageTransform>(FIT->FrameRootDir());
  transform->Assign(*FIT);
  const QImage source = FbmpBeforeAdjust;
  const quint64 generation = ++FAdjustGeneration;
  FAdjustJobKey = key;
  FAdjustJob = std::async(std::launch::async, [this, source, transform, generation] {
    auto result = Enhanced(source, *transform);
    // Queued, so the widgets are touched on the dialog's thread alone. It is posted before the
    // result is returned; get() in AdjustFinished waits out that short gap.
    QMetaObject::invokeMethod(this, [this, generation] { AdjustFinished(generation); }, Qt::QueuedConnection);
    return result;
  });
}

void TZvDialogEditImage::AdjustFinished(quint64 generation) {
  // A result already taken by a waiting caller has a newer generation.
  if (generation != FAdjustGeneration || !FAdjustJob.valid()) return;
  // Empties the future, which lets the follow-up below start a new job.
  auto result = FAdjustJob.get();
  imvAdjust->SetBitmap(result.first);
  FrcDst = result.second;
  FShownKey = FAdjustJobKey;
  FHasShown = true;
  if (FAdjustPending) {
    FAdjustPending = false;
    UpdateAdjustedImage(false);
  }
}

void TZvDialogEditImage::cbxFiltersChange() {
  if (!FUpdateUI) UpdateAdjustedImage();
}

void TZvDialogEditImage::trbChange() {
  if (FUpdateUI) return;
  const int positions[4] = {trbGamma->value(), trbContrast->value(), trbSaturation->value(), trbSharpness->value()};
  // Returns when no slider differs from the last handled set, so a repeated signal starts no work.
  if (std::equal(std::begin(positions), std::end(positions), std::begin(FLastTrackPositions))) return;
  std::copy(std::begin(positions), std::end(positions), std::begin(FLastTrackPositions));
  UpdateAdjustedImage();
}

void TZvDialogEditImage::dvlAdjustRestoreClick() {
  // Silences the handlers, so that resetting five controls leads to one computation at the end.
  FUpdateUI = true;
  cbxFilters->setCurrentIndex(0);
  for (QSlider* s : {trbGamma, trbContrast, trbSaturation, trbSharpness}) s->setValue(0);
  // trbChange is silenced and cannot record the zeros. Without this, brightness at 3, a reset and
  // then 3 again would look unchanged and be ignored.
  for (int& p : FLastTrackPositions) p = 0;
  FUpdateUI = false;
  UpdateAdjustedImage();
}

void TZvDialogEditImage::TabControlChange(int index) {
  // The tab bar reports -1 when no tab is current; that shows the crop page.
  PageControlProps->setCurrentIndex(std::max(0, index));
  if (index <= 0) {
    imvAdjust->hide();
    imvCrop->show();
    return;
  }
  // isVisibleTo() also answers correctly while the dialog itself is not shown yet.
  if (imvAdjust->isVisibleTo(this)) return;
  {
    TDVWaitCursor wait;
    // Without a stored variant the enhance page starts from the whole original.
    if (CroppingAvailable() && (FCropChanged || FbmpBeforeAdjust.isNull())) {
      ApplyCrop();
      AppServices().ProcessMessages();
    }
    // The view may still show the former result when the page opens; AdjustFinished replaces it
    // once the job is done.
    UpdateAdjustedImage();
  }
  imvCrop->hide();
  imvAdjust->show();
}

bool TZvDialogEditImage::SaveImage() {
  // Writes the bitmap of imvAdjust, so UpdateAdjustedImage(true) has to run first; otherwise an
  // outdated picture could be saved.
  SyncTransform(1);
  QImage out = imvAdjust->Bitmap();
  if (out.isNull()) {
    zvMessageDlg(ZvTr("The edited picture could not be saved."), mtError, mbOK);
    return false;
  }
  // Slide mode delivers the exact size asked for: a 1500 x 500 crop becomes 1200 x 400. A crop
  // below that size is resized as well, since the warning on the crop page does not block OK.
  if (FSlideCropMode && FSlideW > 0 && FSlideH > 0)
    ResizeBitmapTo(out, FSlideW, FSlideH, QStringLiteral("TLinearResampler"), false);
  // A failed write arrives as an exception; it is logged and shown, and false keeps the dialog
  // open for another try.
  try {
    SavePictureFile(out, FSaveAsFilename);
  } catch (const std::exception& e) {
    AppServices().Log(QStringLiteral("Picture editor: %1").arg(QString::fromLocal8Bit(e.what())));
    zvMessageDlg(ZvTr("The edited picture could not be saved.") + QStringLiteral("\n") + QString::fromLocal8Bit(e.what()),
                 mtError, mbOK);
    return false;
  }
  return true;
}

void TZvDialogEditImage::btnOkClick() {
  bool saved = false;
  {
    TDVWaitCursor wait;
    // The same test as on opening the enhance page, so OK pressed on the crop page saves the new
    // crop too. With an unchanged crop, a loaded variant stays the input and is not cut again.
    if (CroppingAvailable() && (FCropChanged || FbmpBeforeAdjust.isNull())) ApplyCrop();
    AppServices().ProcessMessages();
    UpdateAdjustedImage(true);
    saved = SaveImage();
  }
  // Accepts outside the block, after the wait cursor is gone. After a failed save the dialog stays
  // open with its settings.
  if (saved) accept();
}
