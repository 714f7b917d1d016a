// The picture page of the paragraph editor: putting pictures into a picture paragraph
// (browsed, picked from the media library, pasted, edited, restored, cleared), the picture
// shown and its order, the multi-picture presentation, and the picture's width, frame, hover
// effect, click action and link, badge, texts and ribbon.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "fzvDialogEditLink.h"
#include "fzvDialogOpenMediaPics.h"
#include "fzvDialogSME.h"
#include "fzvFormImagePreview.h"
#include "fzvFrameBrick.h"
#include "sDVCSS.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvItems.h"
#include "uzvMediaLib.h"
#include "uzvParagraphPanelRules.h"
#include "uzvPictureDialogs.h"
#include "uzvRibbonsCompare.h"
#include "uzvSite.h"
#include "uzvSiteSave.h"
#include "uzvThumbnails.h"
#include "uzvTopic.h"

namespace {

// The smallest size of the picture file the preview window opens.
constexpr int kPreviewMinSize = 1024;
constexpr int kBadgeIcon = 32;

bool CtrlHeld() { return AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier); }

QStringList PictureEntryData(const QComboBox* box) {
  QStringList entries;
  entries.reserve(box->count());
  for (int i = 0; i < box->count(); ++i) entries << box->itemData(i).toString();
  return entries;
}

// The value of the chosen "caption=value" entry; empty when none is chosen.
QString ChosenValue(const QComboBox* box) {
  return box->currentIndex() < 0 ? QString() : StyleEntryClass(box->currentData().toString());
}

void Position(QComboBox* box, const QString& value) {
  box->setCurrentIndex(StyleEntryIndex(PictureEntryData(box), value));
}

void PictureInsertEntry(QComboBox* box, int at, const QString& caption, const QString& value) {
  box->insertItem(at, caption, QString(caption + u'=' + value));
}

// A width typed as "300px": the number left once the first "px" is gone, when it is made of
// digits only and above 0; 0 otherwise ("300 px" and " 300" are not widths).
int TypedWidth(QString text) {
  const qsizetype px = text.indexOf(QLatin1String("px"));
  if (px >= 0) text.remove(px, 2);
  if (text.isEmpty() || text.size() > 9) return 0;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  return text.toInt();
}

QString PictureFileKindExt(const QString& file) { return QFileInfo(file).suffix().toLower(); }

QIcon ThumbIcon(const QString& file, qreal dpr) {
  QPixmap pixmap(QSize(kBadgeIcon, kBadgeIcon) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  DrawPicThumb(file, painter, QRect(0, 0, kBadgeIcon, kBadgeIcon), false, QString());
  return QIcon(pixmap);
}

// The model's picture readers make an empty picture list where there is none; the page
// reads without writing, so that loading a paragraph leaves it as it was.
int PicCount(TZvTopic* topic, TXMLTag* bv) {
  return topic && bv && bv->FindTag(QStringLiteral("picture.piclist")) ? topic->BrickVal_GetPicCount(bv) : 0;
}
QString PicUid(TZvTopic* topic, TXMLTag* bv, int n) {
  return PicCount(topic, bv) > 0 ? topic->BrickVal_GetPicUID(bv, n) : QString();
}

} // namespace

// ---- creation ----

void TZvFrameBrick::FillPictureLists() {
  cbxPicBadge->setIconSize(QSize(kBadgeIcon, kBadgeIcon));
  cbxPicBadge->addItem(QString(), QString());
  cbxPicBadge->addItem(QString(), QString());
  QStringList badges = QDir(TemplatesDir() + QStringLiteral("badges/"))
                           .entryList({QStringLiteral("*.png"), QStringLiteral("*.PNG")}, QDir::Files);
  badges.removeDuplicates();
  badges.sort(Qt::CaseInsensitive);
  for (const QString& name : badges) {
    const QString path = TemplatesDir() + QStringLiteral("badges/") + name;
    cbxPicBadge->addItem(ThumbIcon(path, devicePixelRatioF()), QFileInfo(name).completeBaseName(), path);
  }
  cbxPicBadge->setAccessibleName(QStringLiteral("Badge"));

  cbxPicClickAction->addItem(QString(), QString());
  for (const char* action : {"zoom", "link", "download"}) {
    const QString value = QString::fromLatin1(action);
    cbxPicClickAction->addItem(UpperFirstChar(value), QString(value + u'=' + value));
  }
  dvlImgHoverTxtBkColor->SetShowAutomatic(true);
  dvlImgHoverTxtBkColor->SetShowAlpha(true);
  edtImgHoverTxt->setPlaceholderText(ZvTr("Text overlay"));
  edtImgRibbonText->setToolTip(ZvTr("Ribbon"));
  imgRetina->hide();
  sbtPicLink->hide();
  pnlHoverText->hide();
}

void TZvFrameBrick::ConnectPicturePage() {
  pbxPicture->OnPaint = [this](QPainter& painter, const QRect& rect) { pbxPicturePaint(painter, rect); };
  connect(pbxPicture, &TZvPictureBox::clicked, this, [this] { OnImagePreview(); });
  connect(sbtParaBrowsePic, &QToolButton::clicked, this, [this] { OnPictureBrowse(sbtParaBrowsePic); });
  connect(sbtParaAddSubPic, &QToolButton::clicked, this, [this] { OnPictureBrowse(sbtParaAddSubPic); });
  connect(sbtParaPastePic, &QToolButton::clicked, this, [this] { OnPastePicture(); });
  connect(sbtParaEditPic, &QToolButton::clicked, this, [this] { OnImageEdit(); });
  connect(sbtParaRestorePic, &QToolButton::clicked, this, [this] { sbtParaRestorePicClick(); });
  connect(sbtParaClearPic, &QToolButton::clicked, this, [this] { OnImageClear(); });
  connect(cbxPrevPic, &QToolButton::clicked, this, [this] { cbxPrevPicClick(); });
  connect(cbxNextPic, &QToolButton::clicked, this, [this] { cbxNextPicClick(); });
  connect(cbxPicNum, &QComboBox::activated, this, [this] { cbxPicNumChange(); });
  connect(cbxMPMode, &QComboBox::activated, this, [this] { cbxMPModeChange(); });
  connect(spbPropagMPMode, &QToolButton::clicked, this, [this] { spbPropagMPModeClick(); });
  // Typed or chosen: the handler takes only whole positive numbers.
  connect(cbxPicW, &QComboBox::currentTextChanged, this, [this] { cbxPicWChange(); });
  connect(cbxPicFrame, &QComboBox::activated, this, [this] { cbxPicFrameChange(); });
  connect(cbxPicHover, &QComboBox::activated, this, [this] { cbxPicHoverChange(); });
  connect(cbxPicClickAction, &QComboBox::activated, this, [this] { cbxPicClickActionChange(); });
  connect(cbxPicBadge, &QComboBox::activated, this, [this] { cbxPicBadgeChange(); });
  connect(sbtBrowseBadge, &QToolButton::clicked, this, [this] { sbtBrowseBadgeClick(); });
  connect(sbtPicLink, &QToolButton::clicked, this, [this] { sbtPicLinkClick(); });
  connect(edtImgAlt, &QLineEdit::textChanged, this, [this] { edtImgAltChange(); });
  connect(edtImgTitle, &QLineEdit::textChanged, this, [this] { edtImgTitleChange(); });
  connect(edtImgHoverTxt, &QLineEdit::textChanged, this, [this] { edtImgHoverTxtChange(); });
  connect(chkImgHoverTxtBlack, &QCheckBox::toggled, this, [this] { chkImgHoverTxtBlackClick(); });
  connect(edtImgRibbonText, &QLineEdit::textChanged, this, [this] { edtImgRibbonTextChange(); });
  connect(dvlImgHoverTxtBkColor, &TDVColorBox::OnChange, this, [this] { dvlImgHoverTxtBkColorChange(); });
  connect(dvlImgRibbonColor, &TDVColorBox::OnChange, this, [this] { dvlImgRibbonColorChange(); });
}

int TZvFrameBrick::PicNum() const { return pbxPicture->Tag; }

// ---- loading ----

void TZvFrameBrick::LoadPicture(int picNum, bool bRefreshPreview) {
  QScopedValueRollback<bool> updating(FUpdating, true);
  spbPropagMPMode->hide();
  lblNewMPMode->hide();
  if (!FTopic || !FBrickVal) {
    cpParaPic->hide();
    return;
  }
  const QString type = FTopic->GetType();
  const bool album = type == QLatin1String("album");
  const bool catalogue = type == QLatin1String("catalogue");
  if (!album && !TZvTopic::BrickVal_GetFieldUsed(FBrickVal, QStringLiteral("picture"), false)) {
    cpParaPic->hide();
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{sbtParaAddSubPic, pnlPicStyle, pnlSubPicNav, cbxMPMode, sbtParaClearPic})
    w->setVisible(!album);
  sbtParaPastePic->setEnabled(!album);

  // The grid presentations exist in catalogues only.
  const QString grid = ZvTr("Grid");
  const bool hasGrid = cbxMPMode->count() > 1 && cbxMPMode->itemData(1).toString() == grid + QStringLiteral("=grid-1");
  if (catalogue && !hasGrid) {
    PictureInsertEntry(cbxMPMode, 1, grid, QStringLiteral("grid-1"));
    PictureInsertEntry(cbxMPMode, 2, grid + QStringLiteral(" 1/2"), QStringLiteral("grid-1-2"));
    PictureInsertEntry(cbxMPMode, 3, grid + QStringLiteral(" 1/2+"), QStringLiteral("grid-1-2 repeat"));
    PictureInsertEntry(cbxMPMode, 4, grid + QStringLiteral(" 1/3"), QStringLiteral("grid-1-3"));
    PictureInsertEntry(cbxMPMode, 5, grid + QStringLiteral(" 1/3+"), QStringLiteral("grid-1-3 repeat"));
  } else if (!catalogue && hasGrid) {
    for (int i = 5; i >= 1; --i) cbxMPMode->removeItem(i);
  }

  if (!album) {
    const int count = PicCount(FTopic, FBrickVal);
    const bool several = count > 1;
    pnlSubPicNav->setVisible(several);
    cbxMPMode->setVisible(several);
    spbPropagMPMode->setVisible(several && catalogue);
    const int n = qMax(0, qMin(picNum, count - 1));
    cbxPicNum->clear();
    for (int i = 1; i <= count; ++i) cbxPicNum->addItem(QString::number(i));
    cbxPicNum->setCurrentIndex(count > 0 ? n : -1);
    const QString mode = FBrickVal->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv"));
    Position(cbxMPMode, mode);
    lblNewMPMode->setVisible(several);
    UpdateImgComparisonEnablers();
    // Read without making one: loading writes nothing, and a paragraph without a uid has no
    // viewer in the page to move.
    const QString storedUid = FBrickVal->GetAttr(QStringLiteral("uid"));
    if (bRefreshPreview && !storedUid.isEmpty() && (mode == QLatin1String("mpv") || mode.startsWith(QLatin1String("slider")))) {
      const QString uid = EscapeJSString(storedUid, QString());
      if (mode == QLatin1String("mpv"))
        RunJS(QStringLiteral("mpv_showpic(\"%1\",%2)").arg(uid).arg(n));
      else
        RunJS(QStringLiteral("$(\"#carousel-%1\").carousel(%2)").arg(uid).arg(n));
    }
    picNum = n;
  }
  pbxPicture->Tag = picNum;

  TZvSite* site = FTopic->ParentSite();
  const IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  const QString muid = PicUid(FTopic, FBrickVal, picNum);
  edtImgAlt->setText(ml ? ml->GetMediaAlt(muid) : QString());
  edtImgTitle->setText(ml ? ml->GetMediaTitle(muid) : QString());

  chkImgHoverTxtBlack->setChecked(FBrickVal->ReadBool(QStringLiteral("picture.overlay.darktext"), true));
  edtImgHoverTxt->setText(FTopic->BrickVal_GetImgHoverText(FBrickVal));
  const QString hoverBk = FTopic->BrickVal_GetImgHoverBkgColor(FBrickVal);
  if (hoverBk.isEmpty()) {
    dvlImgHoverTxtBkColor->SetSelected(kAutomaticColor);
  } else if (hoverBk.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive) ||
             hoverBk.startsWith(QLatin1String("hsl"), Qt::CaseInsensitive)) {
    TCssColor color = 0;
    if (ParseCssColorFunction(hoverBk, color)) dvlImgHoverTxtBkColor->SetSelectedA(color);
  } else {
    dvlImgHoverTxtBkColor->SetSelected(HexToColor(hoverBk));
  }
  edtImgRibbonText->setText(FTopic->BrickVal_GetRibbonText(FBrickVal));
  dvlImgRibbonColor->SetSelected(HexToColor(FTopic->BrickVal_GetRibbonColor(FBrickVal)));
  dvlImgRibbonColor->setEnabled(!edtImgRibbonText->text().isEmpty() && cbxPicFrame->isEnabled());

  if (!pnlPicStyle->isHidden()) {
    if (cbxPicW->isEnabled())
      cbxPicW->setEditText(QString::number(FBrickVal->ReadInteger(QStringLiteral("picture.width"), 160)) + QStringLiteral("px"));
    cbxPicFrame->setCurrentIndex(cbxPicFrame->findText(FBrickVal->ReadString(QStringLiteral("picture.frame"))));
    cbxPicBadge->setCurrentIndex(1);
    UpdateBadgeIcon();
    cbxParaObj->setCurrentIndex(1);
    const QString click = FBrickVal->ReadString(QStringLiteral("picture.onclick"));
    Position(cbxPicClickAction, click);
    sbtPicLink->setVisible(click == QLatin1String("link"));
    Position(cbxPicHover, FBrickVal->ReadString(QStringLiteral("picture.onhover")));
    UpdateImgEnablers();
    UpdateRetinaMark();
  }
  cpParaPic->show();
  pbxPicture->update();
}

// ---- enablers ----

void TZvFrameBrick::UpdateImgEnablers() {
  const bool overlay = ChosenValue(cbxPicHover).startsWith(QLatin1String("textovr"));
  // The hover text takes the place of the badge and the ribbon.
  for (QWidget* w : std::initializer_list<QWidget*>{Label9, cbxPicBadge, sbtBrowseBadge, Label39, edtImgRibbonText,
                                                    dvlImgRibbonColor})
    w->setVisible(!overlay);
  pnlHoverText->setVisible(overlay);
}

void TZvFrameBrick::UpdateImgComparisonEnablers() {
  const bool enabled = !FBrickVal || FBrickVal->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv")) !=
                                         QLatin1String("comparison");
  for (QWidget* w : std::initializer_list<QWidget*>{Label13, cbxPicFrame, Label4, cbxPicClickAction, sbtPicLink, Label47,
                                                    cbxPicHover, Label9, cbxPicBadge, sbtBrowseBadge, Label39,
                                                    edtImgRibbonText})
    w->setEnabled(enabled);
  dvlImgRibbonColor->setEnabled(enabled && !edtImgRibbonText->text().isEmpty());
}

void TZvFrameBrick::UpdateRetinaMark() {
  const int width = TypedWidth(cbxPicW->currentText());
  const TZvMediaLib* ml = FTopic && FTopic->ParentSite() ? SiteMediaLib(*FTopic->ParentSite()) : nullptr;
  imgRetina->setVisible(width > 0 && ml && FBrickVal &&
                        ml->IsMediaImgRetina(PicUid(FTopic, FBrickVal, PicNum()), width));
}

// ---- putting pictures in ----

void TZvFrameBrick::SetParagPicture(const QString& fileOrMuid, bool add, bool isMuid) {
  if (!FTopic || !FBrickVal) return;
  {
    TDVWaitCursor wait;
    QScopedValueRollback<bool> updating(FUpdating, true);
    if (add) {
      if (isMuid)
        FTopic->BrickVal_AddPicMUID(FBrickVal, fileOrMuid);
      else
        FTopic->BrickVal_AddPic(FBrickVal, fileOrMuid);
      LoadPicture(PicCount(FTopic, FBrickVal) - 1, true);
    } else if (isMuid) {
      // In place of the picture shown, as a file replaces it.
      FTopic->BrickVal_SetPicUID(FBrickVal, fileOrMuid, PicNum());
    } else {
      FTopic->BrickVal_SetPic(FBrickVal, PicNum(), fileOrMuid);
    }
  }
  FTopic->SetModified(true);
  RefreshParagObject();
  pbxPicture->update();
}

void TZvFrameBrick::SetParagPictures(const QStringList& list, bool add, bool isMuid) {
  if (list.isEmpty() || !FTopic || !FBrickVal) return;
  if (list.size() == 1) {
    SetParagPicture(list.first(), add, isMuid);
    return;
  }
  {
    TDVWaitCursor wait;
    QScopedValueRollback<bool> updating(FUpdating, true);
    QStringList rest = list;
    if (!add) {
      const QString first = rest.takeFirst();
      if (isMuid)
        FTopic->BrickVal_SetPicUID(FBrickVal, first, PicNum());
      else
        FTopic->BrickVal_SetPic(FBrickVal, PicNum(), first);
    }
    if (isMuid)
      FTopic->BrickVal_AddPicsMUIDs(FBrickVal, rest);
    else
      FTopic->BrickVal_AddPics(FBrickVal, rest);
    LoadPicture(PicCount(FTopic, FBrickVal) - 1, true);
  }
  FTopic->SetModified(true);
  RefreshParagObject();
  pbxPicture->update();
}

void TZvFrameBrick::OnPictureBrowse(QObject* Sender) {
  if (FUpdating || !FBrickVal || !FTopic) return;
  const bool add = Sender && Sender == sbtParaAddSubPic;
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (CtrlHeld()) {
    TZvDialogOpenMediaPics picker(this);
    if (picker.MUID == QLatin1String("empty")) {
      AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
      return;
    }
    if (picker.exec() != QDialog::Accepted || picker.MUID.isEmpty()) return;
    SetParagPictures(picker.MUIDs, add, true);
    const QString first = PicUid(FTopic, FBrickVal, 0);
    QScopedValueRollback<bool> updating(FUpdating, true);
    edtImgAlt->setText(ml ? ml->GetMediaAlt(first) : QString());
    edtImgTitle->setText(ml ? ml->GetMediaTitle(first) : QString());
    return;
  }
  const QString current = ml ? ml->GetMediaSrcFile(PicUid(FTopic, FBrickVal, 0)) : QString();
  TZvSysDialogBrowsePicture dialog(this, current);
  dialog.SetMultiSel(FTopic->GetType() != QLatin1String("album"));
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList files = dialog.SelectedPics();
  if (!files.isEmpty() && QFileInfo::exists(files.first())) SetParagPictures(files, add, false);
}

void TZvFrameBrick::OnPastePicture() {
  if (!FTopic || !FBrickVal) return;
  const QImage image = QApplication::clipboard()->image();
  if (image.isNull()) {
    AppServices().MessageBox(ZvTr("Zarvo can't find any picture to paste from the clipboard."), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!ml) return;
  // Straight from memory into the library, with the texts of the picture it replaces.
  const QString current = PicUid(FTopic, FBrickVal, PicNum());
  QString uid;
  {
    TDVWaitCursor wait;
    uid = ml->AddMediaImage(image, QStringLiteral("pic.jpg"), ml->GetMediaTitle(current), ml->GetMediaAlt(current));
  }
  if (uid.isEmpty()) return;
  SetParagPicture(uid, false, true);
  LoadPicture(PicNum(), false);
}

void TZvFrameBrick::OnImageEdit() {
  if (!FTopic || !FBrickVal) return;
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!ml) return;
  const QString edited = ml->EditImage(PicUid(FTopic, FBrickVal, PicNum()));
  if (edited.isEmpty()) return;
  FTopic->BrickVal_SetPicUID(FBrickVal, edited, PicNum());
  pbxPicture->update();
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::OnImagePreview() {
  if (!FTopic || !FBrickVal) return;
  const QString file = FTopic->BrickVal_GetPic(FBrickVal, PicNum(), kPreviewMinSize, false);
  if (file.isEmpty() || !QFileInfo::exists(file)) {
    OnPictureBrowse(nullptr);
    return;
  }
  if (PictureFileKindExt(file) == QLatin1String("svg")) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    return;
  }
  TZvFormImagePreview preview(parentWidget() ? parentWidget() : this, file);
  preview.exec();
}

void TZvFrameBrick::OnImageClear() {
  if (!FTopic || !FBrickVal) return;
  if (!CtrlHeld() &&
      AppServices().MessageBox(ZvTr("Clear picture ?"), TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes) != mbYes)
    return;
  FTopic->BrickVal_DelPic(FBrickVal, PicNum());
  if (PicCount(FTopic, FBrickVal) == 0) {
    cbxParaObj->setCurrentIndex(0);
    ApplyParagObject(nullptr);
    return;
  }
  LoadPicture(0, true);
  RefreshParagObject();
}

void TZvFrameBrick::sbtParaRestorePicClick() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!ml) return;
  const QString uid = PicUid(FTopic, FBrickVal, PicNum());
  const QString source = ml->GetMediaSrcFile(uid);
  if (!source.isEmpty() && QFileInfo(source).isFile()) {
    if (!CtrlHeld() && AppServices().MessageBox(ZvTr("Restore original image ?"), TZvMsgKind::Confirmation,
                                                mbYes | mbNo | mbCancel, mbYes) != mbYes)
      return;
    SetParagPicture(source, false, false);
    Q_EMIT ReloadPreviewRequested();
    return;
  }
  QString text = ZvTr("Zarvo can't find anymore the original file for this picture (%s)\r\n\r\nDo you want to locate it yourself ?");
  text.replace(QLatin1String("%s"), QDir::toNativeSeparators(ml->GetMediaSrc(uid)));
  if (AppServices().MessageBox(text, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) == mbYes)
    OnPictureBrowse(sbtParaBrowsePic);
}

// ---- the picture shown and the presentation ----

void TZvFrameBrick::cbxPicNumChange() { LoadPicture(cbxPicNum->currentIndex(), true); }

void TZvFrameBrick::cbxPrevPicClick() {
  if (!FTopic || !FBrickVal) return;
  if (CtrlHeld()) {
    FTopic->BrickVal_MovePicBefore(FBrickVal, PicNum());
    RefreshParagObject();
  }
  cbxPicNum->setCurrentIndex(qMax(cbxPicNum->currentIndex() - 1, 0));
  cbxPicNumChange();
}

void TZvFrameBrick::cbxNextPicClick() {
  if (!FTopic || !FBrickVal) return;
  if (CtrlHeld()) {
    FTopic->BrickVal_MovePicAfter(FBrickVal, PicNum());
    RefreshParagObject();
  }
  cbxPicNum->setCurrentIndex(qMin(cbxPicNum->currentIndex() + 1, cbxPicNum->count() - 1));
  cbxPicNumChange();
}

void TZvFrameBrick::cbxMPModeChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  FBrickVal->WriteString(QStringLiteral("picture.multi_mode"), ChosenValue(cbxMPMode));
  FTopic->SetModified(true);
  UpdateImgComparisonEnablers();
  RefreshParagObject();
  RunJS(QStringLiteral("mpv_filterthumbs(\"%1\", [])").arg(EscapeJSString(FTopic->BrickVal_GetUId(FBrickVal), QString())));
}

void TZvFrameBrick::spbPropagMPModeClick() {
  if (!FTopic || FTopic->GetType() != QLatin1String("catalogue") || cbxMPMode->currentIndex() < 0) return;
  const QString entry = cbxMPMode->currentData().toString();
  const QString caption = TextBeforeChar(u'=', entry);
  const QString value = StyleEntryClass(entry);
  QString text = ZvTr("Apply this presentation \"%s\" to all products in the catalog");
  text.replace(QLatin1String("%s"), caption);
  if (SMEConfirm(text + QStringLiteral(" ?"), smeOkCancel, QStringLiteral("PropagMPMode")) != mrOk) return;
  for (TXMLTag* item : FTopic->Item_GetAllItems())
    if (TXMLTag* bv = FTopic->Item_GetFirstBrickVal(item)) bv->WriteString(QStringLiteral("picture.multi_mode"), value);
  FTopic->SetModified(true);
}

// ---- the picture's options ----

void TZvFrameBrick::cbxPicWChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  const int width = TypedWidth(cbxPicW->currentText());
  if (width <= 0) return;
  FBrickVal->WriteInteger(QStringLiteral("picture.width"), width);
  FTopic->SetModified(true);
  RefreshParagObject();
  UpdateRetinaMark();
}

void TZvFrameBrick::cbxPicFrameChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  FBrickVal->WriteString(QStringLiteral("picture.frame"), cbxPicFrame->currentIndex() < 0 ? QString() : cbxPicFrame->currentText());
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::cbxPicHoverChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  UpdateImgEnablers();
  FBrickVal->WriteString(QStringLiteral("picture.onhover"), ChosenValue(cbxPicHover));
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::cbxPicClickActionChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  const QString action = ChosenValue(cbxPicClickAction);
  FBrickVal->WriteString(QStringLiteral("picture.onclick"), action);
  FTopic->SetModified(true);
  RefreshParagObject();
  sbtPicLink->setVisible(action == QLatin1String("link"));
  if (action == QLatin1String("link")) sbtPicLinkClick();
}

void TZvFrameBrick::sbtPicLinkClick() {
  if (!FTopic || !FBrickVal) return;
  TZvDialogEditLink dialog(this, FTopic, FTopic->BrickVal_GetPicLink(FBrickVal, PicNum()), false, true);
  if (dialog.exec() != QDialog::Accepted) return;
  FTopic->BrickVal_SetPicLink(FBrickVal, PicNum(), dialog.FHtmlLink);
  RefreshParagObject();
}

void TZvFrameBrick::cbxPicBadgeChange() {
  const int entry = cbxPicBadge->currentIndex();
  if (FUpdating || !FTopic || !FBrickVal || entry == 1 || entry < 0) return;
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString png = cbxPicBadge->itemData(entry).toString();
  QString uid;
  if (!png.isEmpty() && ml) {
    // The vector twin of a badge draws sharp at every size.
    const QFileInfo info(png);
    const QString svg = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".svg");
    if (QFileInfo(svg).isFile())
      uid = ml->AddMedia(svg, QString(), QString(), QString(), QString(), 0);
    else if (info.isFile())
      uid = ml->AddMedia(png, QString(), QString(), QString(), QString(), 0);
  }
  FBrickVal->WriteString(QStringLiteral("picture.badge_muid"), uid);
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::sbtBrowseBadgeClick() {
  if (!FTopic || !FBrickVal) return;
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  TZvSysDialogBrowsePicture dialog(this, QString());
  if (dialog.exec() != QDialog::Accepted || !ml) return;
  const QStringList files = dialog.SelectedPics();
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  const QString uid = ml->AddMedia(files.first(), QString(), QString(), QString(), QString(), 0);
  if (uid.isEmpty()) return;
  FBrickVal->WriteString(QStringLiteral("picture.badge_muid"), uid);
  FTopic->SetModified(true);
  RefreshParagObject();
  QScopedValueRollback<bool> updating(FUpdating, true);
  cbxPicBadge->setCurrentIndex(1);
  UpdateBadgeIcon();
}

void TZvFrameBrick::UpdateBadgeIcon() {
  if (cbxPicBadge->count() < 2) return;
  QString file;
  QString uid = FBrickVal ? FBrickVal->ReadString(QStringLiteral("picture.badge_muid")) : QString();
  const TZvMediaLib* ml = FTopic && FTopic->ParentSite() ? SiteMediaLib(*FTopic->ParentSite()) : nullptr;
  if (ml && !uid.isEmpty()) {
    file = ml->GetMediaFullPath(uid, kBadgeIcon, true, false);
    // A vector badge shows the PNG it was made from.
    if (PictureFileKindExt(file) == QLatin1String("svg"))
      file = TemplatesDir() + QStringLiteral("badges/") + QFileInfo(ml->GetMediaSrc(uid)).completeBaseName() +
             QStringLiteral(".png");
  }
  cbxPicBadge->setItemText(1, uid);
  cbxPicBadge->setItemIcon(1, file.isEmpty() ? QIcon() : ThumbIcon(file, devicePixelRatioF()));
}

void TZvFrameBrick::edtImgAltChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  TZvMediaLib* ml = FTopic->ParentSite() ? SiteMediaLib(*FTopic->ParentSite()) : nullptr;
  if (!ml) return;
  ml->SetMediaAlt(PicUid(FTopic, FBrickVal, PicNum()), edtImgAlt->text());
  FTopic->SetModified(true);
}

void TZvFrameBrick::edtImgTitleChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  TZvMediaLib* ml = FTopic->ParentSite() ? SiteMediaLib(*FTopic->ParentSite()) : nullptr;
  if (!ml) return;
  ml->SetMediaTitle(PicUid(FTopic, FBrickVal, PicNum()), edtImgTitle->text());
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::edtImgHoverTxtChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  FTopic->BrickVal_SetImgHoverText(FBrickVal, edtImgHoverTxt->text());
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::chkImgHoverTxtBlackClick() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  FBrickVal->WriteBool(QStringLiteral("picture.overlay.darktext"), chkImgHoverTxtBlack->isChecked());
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::edtImgRibbonTextChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  const QString text = edtImgRibbonText->text();
  FTopic->BrickVal_SetRibbonText(FBrickVal, text);
  if (!text.isEmpty() && !dvlImgRibbonColor->isEnabled()) {
    {
      QScopedValueRollback<bool> updating(FUpdating, true);
      dvlImgRibbonColor->SetSelected(HexToColor(FTopic->BrickVal_GetRibbonColor(FBrickVal)));
    }
    dvlImgRibbonColor->setEnabled(true);
    const TZvSite* site = FTopic->ParentSite();
    const QString css = site ? GenerateRibbonCss(*site) : QString();
    RunJS(QStringLiteral("if($(\"#dynamic-ribbon\").length == 0)$(\"<style type='text/css' id='dynamic-ribbon' />\")"
                         ".appendTo(\"head\");$(\"#dynamic-ribbon\").text(\"") +
          EscapeJSString(css, QStringLiteral("<br>")) + QStringLiteral("\");"));
  } else if (text.isEmpty()) {
    FTopic->BrickVal_SetRibbonText(FBrickVal, QString());
    dvlImgRibbonColor->setEnabled(false);
  }
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::dvlImgHoverTxtBkColorChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  const QString value =
      dvlImgHoverTxtBkColor->Selected() == kAutomaticColor ? QString() : dvlImgHoverTxtBkColor->SelectedHSL();
  if (value.compare(FTopic->BrickVal_GetImgHoverBkgColor(FBrickVal), Qt::CaseInsensitive) == 0) return;
  FTopic->BrickVal_SetImgHoverBkgColor(FBrickVal, value);
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::dvlImgRibbonColorChange() {
  if (FUpdating || !FTopic || !FBrickVal) return;
  const QString color = ColorToHex(dvlImgRibbonColor->Selected(), true, false).toUpper();
  if (color == FTopic->BrickVal_GetRibbonColor(FBrickVal).toUpper()) return;
  FTopic->BrickVal_SetRibbonColor(FBrickVal, color);
  if (TZvSite* site = FTopic->ParentSite()) site->AddRibbonColor(color);
  FTopic->SetModified(true);
  const QString id = QStringLiteral("dynamic") + color.mid(1);
  RunJS(QStringLiteral("if($(\"#%1\").length == 0)$(\"<style type='text/css' id='%1' />\").appendTo(\"head\");"
                       "$(\"#%1\").text(\"")
            .arg(id) +
        EscapeJSString(GetRibbonColorCss(color), QStringLiteral("<br>")) + QStringLiteral("\");"));
  RefreshParagObject();
}

// ---- drawing ----

void TZvFrameBrick::pbxPicturePaint(QPainter& painter, const QRect& rect) {
  if (FUpdating || !FTopic || !FBrickVal) return;
  const TZvMediaLib* ml = FTopic->ParentSite() ? SiteMediaLib(*FTopic->ParentSite()) : nullptr;
  const int size = int(rect.width() * pbxPicture->devicePixelRatioF());
  QString file = ml ? ml->GetMediaFullPath(PicUid(FTopic, FBrickVal, PicNum()), size, false, false) : QString();
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    painter.fillRect(rect, palette().color(QPalette::Window));
    return;
  }
  if (PictureFileKindExt(file) == QLatin1String("svg")) file = TemplatesDir() + QStringLiteral("images/svg.png");
  DrawPicThumb(file, painter, rect, false, QStringLiteral("<auto>"));
}
