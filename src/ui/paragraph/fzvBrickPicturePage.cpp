// The picture page of the paragraph editor: putting pictures into a picture paragraph
// (browsed, picked from the media library, pasted, edited, restored, cleared), the picture
// shown and its order, the multi-picture presentation, and the picture's width, frame, hover
// effect, click action and link, badge, texts and ribbon.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickPicturePage.h"
#include "fzvDataModule.h"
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
#include "uzvModelControls.h"
#include "uzvNamedWidget.h"
#include "uzvParagraphPanelRules.h"
#include "uzvPasteButton.h"
#include "uzvPictureDialogs.h"
#include "uzvRibbonsCompare.h"
#include "uzvSite.h"
#include "uzvSiteSave.h"
#include "uzvTheme.h"
#include "uzvThumbnails.h"
#include "uzvTopic.h"
#include "uzvControlHelpers.h"
#include "uzvViewerLaunch.h"

namespace {

// The smallest size of the picture file the preview window opens.
constexpr int kPreviewMinSize = 1024;
// In logical pixels: the icon size of the badge combo, the square ThumbIcon draws, and the size
// UpdateBadgeIcon asks the media library for.
constexpr int kBadgeIcon = 32;

bool PictureCtrlHeld() { return AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier); }

// One string per combo entry, in the combo's order, with an empty string for an entry without
// data. Position relies on this: an index found in the list is used unchanged as the combo index.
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

// Chooses an entry by its value, not its caption, since captions are translated while the
// paragraph stores values.
void Position(QComboBox* box, const QString& value) {
  box->setCurrentIndex(StyleEntryIndex(PictureEntryData(box), value));
}

// A width typed as "300px": the number left once the first "px" is gone, when it is made of
// digits only and above 0; 0 otherwise ("300 px" and " 300" are not widths).
int TypedWidth(QString text) {
  const qsizetype px = text.indexOf(QLatin1String("px"));
  if (px >= 0) text.remove(px, 2);
  // Nine digits at most, so the largest width is 999999999 and toInt cannot overflow. Since one
  // "px" is removed, "300pxpx" becomes "300px", fails the digit test below and gives 0.
  if (text.isEmpty() || text.size() > 9) return 0;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  return text.toInt();
}

// Lower case, so that "Logo.SVG" compares equal to "svg". An empty path gives an empty extension,
// which the callers' comparisons simply don't match.
QString PictureFileKindExt(const QString& file) { return QFileInfo(file).suffix().toLower(); }

// The pixmap holds the icon in device pixels, 64 by 64 at a ratio of 2, while the ratio set on it
// lets the painter work in the logical 32 by 32 square. The fill is needed because a new pixmap's
// content is undefined.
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
  // The tag is looked up first because BrickVal_GetPicCount would make the missing list. A null
  // topic or brick value counts as no pictures.
  return topic && bv && bv->FindTag(QStringLiteral("picture.piclist")) ? topic->BrickVal_GetPicCount(bv) : 0;
}
// Goes through PicCount so that a missing list is not created by the read. Gives an empty uid when
// there are no pictures; n is not checked against the count here, so the caller has to pass a
// valid number.
QString PicUid(TZvTopic* topic, TXMLTag* bv, int n) {
  return PicCount(topic, bv) > 0 ? topic->BrickVal_GetPicUID(bv, n) : QString();
}

// The hint doubles as the accessible name, since these buttons show an icon and no text. An empty
// icon name, or no data module, leaves the button without an icon.
QToolButton* PictureButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

QComboBox* PictureCombo(QWidget* parent, const char* name) { return Named(new QComboBox(parent), name); }

QCheckBox* PictureCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

TDVColorBox* PictureColorBox(QWidget* parent, const char* name) { return Named(new TDVColorBox(parent), name); }

} // namespace

// ---- creation ----

TZvBrickPicturePage::TZvBrickPicturePage(TZvFrameBrick& panel) : FFrame(panel), FBound(panel.Binding()) {}

TZvBrickPicturePage::~TZvBrickPicturePage() = default;

// Creates the widgets the other methods use through their members, so it has to run before
// FillLists, ConnectPicturePage and the first LoadPicture. The rows stand in the layout in the
// order they are added here.
void TZvBrickPicturePage::BuildPicturePage(QWidget* body) {
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  sbtParaBrowsePic = PictureButton(body, "sbtParaBrowsePic", ZvTrNoop("Browse..."), "folder-image");
  sbtParaAddSubPic =
      PictureButton(body, "sbtParaAddSubPic", ZvTrNoop("Add multiple pictures"), "image-multiple-outline");
  sbtParaPastePic = PictureButton(body, "sbtParaPastePic", ZvTrNoop("Paste Picture"), "content-paste");
  new TZvPasteButton(sbtParaPastePic, body->parentWidget(), TZvPasteButton::HoldsPicture);
  sbtParaEditPic = PictureButton(body, "sbtParaEditPic", ZvTrNoop("Edit Picture"), "image-edit-outline");
  sbtParaRestorePic = PictureButton(body, "sbtParaRestorePic", ZvTrNoop("Restore Original Picture"), "restore");
  sbtParaClearPic = PictureButton(body, "sbtParaClearPic", ZvTrNoop("Clear Picture"), "image-remove");
  // The hint is empty here because FillLists composes the tooltip from a translated text. The same
  // goes for spbPropagMPMode below.
  sbtParagWatermark = PictureButton(body, "sbtParagWatermark", "", "watermark");
  AddWidgetRow(c, {sbtParaBrowsePic, sbtParaAddSubPic, sbtParaPastePic, sbtParaEditPic, sbtParaRestorePic,
                   sbtParaClearPic, sbtParagWatermark});

  pbxPicture = Named(new TZvPictureBox(body), "pbxPicture");
  pbxPicture->setAccessibleName(QString::fromUtf8(ZvTrNoop("Paragraph Picture")));
  c->addWidget(pbxPicture);

  // The navigation sits in a widget of its own, so LoadPicture can hide the arrows and the number
  // list in one step when there are fewer than two pictures.
  pnlSubPicNav = Named(new QWidget(body), "pnlSubPicNav");
  auto* nav = new QHBoxLayout(pnlSubPicNav);
  nav->setContentsMargins(0, 0, 0, 0);
  cbxPrevPic = PictureButton(pnlSubPicNav, "cbxPrevPic", ZvTrNoop("Previous image"), "chevron-left");
  cbxPicNum = PictureCombo(pnlSubPicNav, "cbxPicNum");
  cbxPicNum->setAccessibleName(QString::fromUtf8(ZvTrNoop("Picture")));
  cbxNextPic = PictureButton(pnlSubPicNav, "cbxNextPic", ZvTrNoop("Next image"), "chevron-right");
  nav->addWidget(cbxPrevPic);
  nav->addWidget(cbxPicNum);
  nav->addWidget(cbxNextPic);
  nav->addStretch(1);
  c->addWidget(pnlSubPicNav);
  cbxMPMode = PictureCombo(body, "cbxMPMode");
  spbPropagMPMode = PictureButton(body, "spbPropagMPMode", "", "content-duplicate");
  lblNewMPMode = Named(new QLabel(QString::fromUtf8(ZvTrNoop("New !")), body), "lblNewMPMode");
  AddWidgetRow(c, {cbxMPMode, spbPropagMPMode, lblNewMPMode});

  edtImgAlt = Named(new QLineEdit(body), "edtImgAlt");
  edtImgTitle = Named(new QLineEdit(body), "edtImgTitle");
  c->addWidget(edtImgAlt);
  c->addWidget(edtImgTitle);

  BuildPictureStyle(body, c);
}

// The picture's width, frame, hover effect and text, click action, badge and ribbon.
void TZvBrickPicturePage::BuildPictureStyle(QWidget* body, QVBoxLayout* c) {
  // The style rows share one panel. LoadPicture hides it whole for albums and later asks this
  // panel whether the style fields have to be loaded at all.
  pnlPicStyle = Named(new QWidget(body), "pnlPicStyle");
  auto* style = new QFormLayout(pnlPicStyle);
  style->setContentsMargins(0, 0, 0, 0);
  const auto label = [this](const char* name, const char* caption) {
    return Named(new QLabel(QString::fromUtf8(caption), pnlPicStyle), name);
  };
  // Lays widgets side by side with the free space at the end. The row has no parent when it is
  // returned; the form layout takes it over in addRow.
  const auto line = [](std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
  };
  cbxPicW = PictureCombo(pnlPicStyle, "cbxPicW");
  // Editable, so a width outside the list can be typed. The entries carry no data: the text itself
  // is the value, and it is read back through TypedWidth, which turns "320px" into 320.
  cbxPicW->setEditable(true);
  cbxPicW->addItems({QStringLiteral("75px"), QStringLiteral("150px"), QStringLiteral("200px"), QStringLiteral("260px"),
                     QStringLiteral("320px"), QStringLiteral("480px"), QStringLiteral("640px"), QStringLiteral("768px"),
                     QStringLiteral("1024px")});
  imgRetina = Named(new QLabel(pnlPicStyle), "imgRetina");
  imgRetina->setToolTip(QString::fromUtf8(ZvTrNoop("Ready for Retina display")));
  if (DataModule1) imgRetina->setPixmap(DataModule1->Icon(QStringLiteral("check-decagram"), 20).pixmap(20, 20));
  auto* widthLabel = label("lblPicW", ZvTrNoop("Width"));
  widthLabel->setBuddy(cbxPicW);
  style->addRow(widthLabel, line({cbxPicW, imgRetina}));
  // This label and several below are kept as members because the enablers must dim or hide a
  // caption together with its control. The width label is local, as nothing changes it later.
  Label13 = label("Label13", ZvTrNoop("Frame"));
  cbxPicFrame = PictureCombo(pnlPicStyle, "cbxPicFrame");
  Label13->setBuddy(cbxPicFrame);
  style->addRow(Label13, cbxPicFrame);
  Label47 = label("Label47", ZvTrNoop("Hover"));
  cbxPicHover = PictureCombo(pnlPicStyle, "cbxPicHover");
  Label47->setBuddy(cbxPicHover);
  style->addRow(Label47, cbxPicHover);
  Label4 = label("Label4", ZvTrNoop("Click"));
  cbxPicClickAction = PictureCombo(pnlPicStyle, "cbxPicClickAction");
  sbtPicLink = PictureButton(pnlPicStyle, "sbtPicLink", ZvTrNoop("Picture Link"), "link-variant");
  Label4->setBuddy(cbxPicClickAction);
  style->addRow(Label4, line({cbxPicClickAction, sbtPicLink}));
  // A panel across both form columns with the three overlay settings. UpdateImgEnablers shows it
  // in place of the badge and ribbon rows while a text overlay is chosen.
  pnlHoverText = Named(new QWidget(pnlPicStyle), "pnlHoverText");
  {
    auto* hover = new QHBoxLayout(pnlHoverText);
    hover->setContentsMargins(0, 0, 0, 0);
    edtImgHoverTxt = Named(new QLineEdit(pnlHoverText), "edtImgHoverTxt");
    chkImgHoverTxtBlack = PictureCheck(pnlHoverText, "chkImgHoverTxtBlack", ZvTrNoop("Text in black"));
    dvlImgHoverTxtBkColor = PictureColorBox(pnlHoverText, "dvlImgHoverTxtBkColor");
    hover->addWidget(edtImgHoverTxt, 1);
    hover->addWidget(chkImgHoverTxtBlack);
    hover->addWidget(dvlImgHoverTxtBkColor);
  }
  style->addRow(pnlHoverText);
  Label9 = label("Label9", ZvTrNoop("Badge"));
  cbxPicBadge = PictureCombo(pnlPicStyle, "cbxPicBadge");
  sbtBrowseBadge = PictureButton(pnlPicStyle, "sbtBrowseBadge", ZvTrNoop("Browse..."), "folder-open-outline");
  Label9->setBuddy(cbxPicBadge);
  style->addRow(Label9, line({cbxPicBadge, sbtBrowseBadge}));
  Label39 = label("Label39", ZvTrNoop("Ribbon"));
  edtImgRibbonText = Named(new QLineEdit(pnlPicStyle), "edtImgRibbonText");
  dvlImgRibbonColor = PictureColorBox(pnlPicStyle, "dvlImgRibbonColor");
  Label39->setBuddy(edtImgRibbonText);
  auto* ribbon = new QHBoxLayout;
  ribbon->addWidget(edtImgRibbonText, 1);
  ribbon->addWidget(dvlImgRibbonColor);
  style->addRow(Label39, ribbon);
  c->addWidget(pnlPicStyle);
}

// Fills the fixed lists and the translated hints. Entries made by AddCaptionValueEntry carry
// "caption=value" as their data, which ChosenValue and Position take apart. It adds to the combos
// without clearing them, so a second run would double the entries.
void TZvBrickPicturePage::FillLists() {
  AddCaptionValueEntry(cbxMPMode, QStringLiteral("Thumbnails"), QStringLiteral("mpv"));
  AddCaptionValueEntry(cbxMPMode, QStringLiteral("Slider"), QStringLiteral("slider"));
  AddCaptionValueEntry(cbxMPMode, QStringLiteral("Slider (faster)"), QStringLiteral("slider1000"));
  AddCaptionValueEntry(cbxMPMode, QStringLiteral("Slider (slower)"), QStringLiteral("slider5000"));
  // Inserted at 3, between the faster slider at 2 and the slower one, which moves to 4. The
  // comparison, added next, then ends up at 5.
  AddCaptionValueEntry(cbxMPMode, ZvTr("Slider") + QStringLiteral(" (") + ZvTr("medium") + u')',
                       QStringLiteral("slider2000"), 3);
  AddCaptionValueEntry(cbxMPMode, ZvTr("Comparison"), QStringLiteral("comparison"));
  // Shares the message of spbPropagMPModeClick, which puts the presentation's name where this
  // tooltip cuts the quoted placeholder out: "Apply this presentation to all products in the
  // catalog". A translation that writes the placeholder differently stays whole.
  spbPropagMPMode->setToolTip(ZvTr("Apply this presentation \"%s\" to all products in the catalog")
                                  .replace(QLatin1String(" \"%s\""), QString()));
  ShowNewFeatureHint(lblNewMPMode, -3, 0);
  edtImgAlt->setToolTip(ZvTr("Picture description (alt)"));
  edtImgTitle->setToolTip(ZvTr("Title displayed on hover (title)"));

  // The hover effects: an empty entry, the overlays, then the zooms.
  cbxPicHover->addItem(QString(), QString());
  // The overlay variants share this caption and differ in the sign after it. Their values begin
  // with "textovr", which is what UpdateImgEnablers tests; a new overlay effect has to keep that
  // prefix or its text fields stay hidden.
  const QString overlay = ZvTr("Text overlay");
  const std::pair<QString, const char*> hovers[] = {{overlay, "textovr"},
                                                    {overlay + QStringLiteral(" (o)"), "textovr-pop"},
                                                    {overlay + QStringLiteral(" (→)"), "textovr-left"},
                                                    {overlay + QStringLiteral(" (↓)"), "textovr-top"},
                                                    {overlay + QStringLiteral(" (+)"), "textovr-spin"},
                                                    {ZvTr("Color"), "no-color"},
                                                    {ZvTr("Opacity"), "no-opct"},
                                                    {QStringLiteral("zoom (inner)"), "evzh_inner"},
                                                    {QStringLiteral("zoom (right)"), "evzh_1"},
                                                    {QStringLiteral("zoom (left)"), "evzh_11"},
                                                    {QStringLiteral("zoom (bottom)"), "evzh_7"},
                                                    {QStringLiteral("zoom (top)"), "evzh_13"},
                                                    {QStringLiteral("zoom (lens)"), "evzh_lens"}};
  for (const auto& [caption, value] : hovers)
    AddCaptionValueEntry(cbxPicHover, caption.toLower(), QString::fromLatin1(value));

  QStringList frames;
  // Frames are plain texts without item data, so cbxPicFrameChange stores the entry's text and
  // LoadPicture finds it again with findText.
  TZvTheme::GetFrameList(frames, true);
  cbxPicFrame->addItems(frames);
  FillPictureLists();
  QString hint = ZvTr("Watermark your pictures...");
  // The text is that of a command with trailing dots, which a tooltip doesn't want. A translation
  // without three full stops is left as it is.
  const qsizetype dots = hint.indexOf(QLatin1String("..."));
  if (dots >= 0) hint.remove(dots, 3);
  sbtParagWatermark->setToolTip(hint);
}

// The badge list has two reserved entries ahead of the files. Entry 0 means no badge; entry 1 is
// the slot where UpdateBadgeIcon shows the badge now stored, whatever its origin. Badges from the
// templates folder begin at 2. LoadPicture and cbxPicBadgeChange depend on these positions.
void TZvBrickPicturePage::FillPictureLists() {
  cbxPicBadge->setIconSize(QSize(kBadgeIcon, kBadgeIcon));
  cbxPicBadge->addItem(QString(), QString());
  cbxPicBadge->addItem(QString(), QString());
  QStringList badges = QDir(TemplatesDir() + QStringLiteral("badges/"))
                           .entryList({QStringLiteral("*.png"), QStringLiteral("*.PNG")}, QDir::Files);
  // Both spellings of the extension are asked for, and should a name come back twice it is listed
  // once. Sorting ignores case, so capitals don't form a group of their own.
  badges.removeDuplicates();
  badges.sort(Qt::CaseInsensitive);
  for (const QString& name : badges) {
    const QString path = TemplatesDir() + QStringLiteral("badges/") + name;
    // The path goes into the item data, where cbxPicBadgeChange reads it; the caption is the name
    // without its last extension, so "sale.png" shows as "sale".
    cbxPicBadge->addItem(ThumbIcon(path, FFrame.devicePixelRatioF()), QFileInfo(name).completeBaseName(), path);
  }
  cbxPicBadge->setAccessibleName(QStringLiteral("Badge"));

  // The empty first entry stands for no click action.
  cbxPicClickAction->addItem(QString(), QString());
  for (const char* action : {"zoom", "link", "download"}) {
    const QString value = QString::fromLatin1(action);
    // The caption is "Zoom" and the data "zoom=zoom", the same form as in the other value lists.
    // The explicit QString makes a finished string of the sum, so the variant holds a string even
    // where string addition yields a builder object.
    cbxPicClickAction->addItem(UpperFirstChar(value), QString(value + u'=' + value));
  }
  // The automatic colour stands for "no colour stored": dvlImgHoverTxtBkColorChange writes an
  // empty string for it, and LoadPicture turns an empty string back into it.
  dvlImgHoverTxtBkColor->SetShowAutomatic(true);
  dvlImgHoverTxtBkColor->SetShowAlpha(true);
  edtImgHoverTxt->setPlaceholderText(ZvTr("Text overlay"));
  edtImgRibbonText->setToolTip(ZvTr("Ribbon"));
  // These three depend on the paragraph, so they stay hidden until LoadPicture has worked out
  // whether they apply.
  imgRetina->hide();
  sbtPicLink->hide();
  pnlHoverText->hide();
}

// Combos other than the width use activated, which is not sent when code sets the index, so
// LoadPicture can rebuild the number list without calling itself. Text fields, the width and the
// check box do signal changes made by code; their handlers return while FBound.Updating() holds,
// or loading would write back to the paragraph.
void TZvBrickPicturePage::ConnectPicturePage() {
  pbxPicture->OnPaint = [this](QPainter& painter, const QRect& rect) {
    pbxPicturePaint(painter, rect);
  };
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

// The zero-based number of the picture shown is kept in the picture box's Tag and nowhere else in
// this code. LoadPicture sets it; the methods that read, replace or delete the shown picture take
// it from here.
int TZvBrickPicturePage::PicNum() const { return pbxPicture->Tag; }

// ---- loading ----

void TZvBrickPicturePage::LoadPicture(int picNum, bool bRefreshPreview) {
  // Held until the method returns, so the change handlers set off by filling the fields do
  // nothing. Several steps below depend on earlier ones: the number must be settled before the uid
  // is read, and the combos set before the enablers run.
  const auto updating = FBound.Update();
  spbPropagMPMode->hide();
  lblNewMPMode->hide();
  if (!FBound.Topic() || !FBound.BrickVal()) {
    FFrame.cpParaPic->hide();
    return;
  }
  const QString type = FBound.Topic()->GetType();
  const bool album = type == QLatin1String("album");
  const bool catalogue = type == QLatin1String("catalogue");
  // Albums show the page whether or not the picture field is in use; in other topics an unused
  // field hides the whole panel.
  if (!album && !TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), QStringLiteral("picture"), false)) {
    FFrame.cpParaPic->hide();
    return;
  }
  // An album hides the parts for several pictures, the style panel and the clear button. For other
  // topics they are shown here first, and the navigation and presentation are hidden again below
  // unless there is more than one picture.
  for (QWidget* w :
       std::initializer_list<QWidget*>{sbtParaAddSubPic, pnlPicStyle, pnlSubPicNav, cbxMPMode, sbtParaClearPic})
    w->setVisible(!album);
  sbtParaPastePic->setEnabled(!album);

  // The grid presentations exist in catalogues only.
  const QString grid = ZvTr("Grid");
  // Entry 1 tells whether the grids are already in the list, since the first grid goes in at that
  // position. The test includes the translated caption, so it must be built exactly like the entry
  // inserted below.
  const bool hasGrid = cbxMPMode->count() > 1 && cbxMPMode->itemData(1).toString() == grid + QStringLiteral("=grid-1");
  if (catalogue && !hasGrid) {
    // The five grids go in at 1 to 5, straight after the thumbnails, which pushes the sliders and
    // the comparison back by five.
    AddCaptionValueEntry(cbxMPMode, grid, QStringLiteral("grid-1"), 1);
    AddCaptionValueEntry(cbxMPMode, grid + QStringLiteral(" 1/2"), QStringLiteral("grid-1-2"), 2);
    AddCaptionValueEntry(cbxMPMode, grid + QStringLiteral(" 1/2+"), QStringLiteral("grid-1-2 repeat"), 3);
    AddCaptionValueEntry(cbxMPMode, grid + QStringLiteral(" 1/3"), QStringLiteral("grid-1-3"), 4);
    AddCaptionValueEntry(cbxMPMode, grid + QStringLiteral(" 1/3+"), QStringLiteral("grid-1-3 repeat"), 5);
  } else if (!catalogue && hasGrid) {
    // Removed from the end, as taking out entry 1 first would shift the others and the loop would
    // hit the sliders.
    for (int i = 5; i >= 1; --i) cbxMPMode->removeItem(i);
  }

  if (!album) {
    const int count = PicCount(FBound.Topic(), FBound.BrickVal());
    const bool several = count > 1;
    pnlSubPicNav->setVisible(several);
    cbxMPMode->setVisible(several);
    spbPropagMPMode->setVisible(several && catalogue);
    // Keeps the number inside the list: with 3 pictures, 5 becomes 2 and -1 becomes 0. With no
    // pictures count - 1 is -1, the result is 0, and the number list below is left without a
    // choice.
    const int n = qMax(0, qMin(picNum, count - 1));
    cbxPicNum->clear();
    for (int i = 1; i <= count; ++i) cbxPicNum->addItem(QString::number(i));
    cbxPicNum->setCurrentIndex(count > 0 ? n : -1);
    // A paragraph without a stored mode counts as "mpv", the thumbnails.
    // UpdateImgComparisonEnablers reads with the same default, and the two have to agree.
    const QString mode = FBound.BrickVal()->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv"));
    Position(cbxMPMode, mode);
    lblNewMPMode->setVisible(several);
    UpdateImgComparisonEnablers();
    // Read without making one: loading writes nothing, and a paragraph without a uid has no
    // viewer in the page to move.
    const QString storedUid = FBound.BrickVal()->GetAttr(QStringLiteral("uid"));
    // Moves the viewer in the open page to the same picture, if the caller asks for it. Thumbnails
    // and the sliders have a call for this; grids and the comparison get none. With "slider2000"
    // and picture 1 the second form runs carousel(1).
    if (bRefreshPreview && !storedUid.isEmpty() &&
        (mode == QLatin1String("mpv") || mode.startsWith(QLatin1String("slider")))) {
      const QString uid = EscapeJSString(storedUid, QString());
      if (mode == QLatin1String("mpv"))
        FFrame.RunJS(QStringLiteral("mpv_showpic(\"%1\",%2)").arg(uid).arg(n));
      else
        FFrame.RunJS(QStringLiteral("$(\"#carousel-%1\").carousel(%2)").arg(uid).arg(n));
    }
    // From here on the corrected number is used, both for the Tag and for the texts. An album
    // skips the correction and keeps the number it was given.
    picNum = n;
  }
  // Has to come before UpdateRetinaMark, which asks PicNum() for the picture to check.
  pbxPicture->Tag = picNum;

  TZvSite* site = FBound.Topic()->ParentSite();
  const IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  const QString muid = PicUid(FBound.Topic(), FBound.BrickVal(), picNum);
  // The description and title belong to the picture in the media library, not to the paragraph,
  // and so are looked up by its uid. Without a library both fields are emptied, so no texts of a
  // previous picture remain.
  edtImgAlt->setText(ml ? ml->GetMediaAlt(muid) : QString());
  edtImgTitle->setText(ml ? ml->GetMediaTitle(muid) : QString());

  chkImgHoverTxtBlack->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("picture.overlay.darktext"), true));
  edtImgHoverTxt->setText(FBound.Topic()->BrickVal_GetImgHoverText(FBound.BrickVal()));
  const QString hoverBk = FBound.Topic()->BrickVal_GetImgHoverBkgColor(FBound.BrickVal());
  // The stored colour has three forms: empty for automatic, a CSS function such as "rgb(...)" or
  // "hsl(...)" that is parsed into a colour with its alpha, and otherwise a hex colour.
  if (hoverBk.isEmpty()) {
    dvlImgHoverTxtBkColor->SetSelected(kAutomaticColor);
  } else if (hoverBk.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive) ||
             hoverBk.startsWith(QLatin1String("hsl"), Qt::CaseInsensitive)) {
    TCssColor color = 0;
    if (ParseCssColorFunction(hoverBk, color)) dvlImgHoverTxtBkColor->SetSelectedA(color);
  } else {
    dvlImgHoverTxtBkColor->SetSelected(HexToColor(hoverBk));
  }
  edtImgRibbonText->setText(FBound.Topic()->BrickVal_GetRibbonText(FBound.BrickVal()));
  dvlImgRibbonColor->SetSelected(HexToColor(FBound.Topic()->BrickVal_GetRibbonColor(FBound.BrickVal())));
  // A ribbon colour means nothing without a ribbon text. The frame combo's state stands for the
  // presentation here, since UpdateImgComparisonEnablers disables it for a comparison.
  dvlImgRibbonColor->setEnabled(!edtImgRibbonText->text().isEmpty() && cbxPicFrame->isEnabled());

  // Asks isHidden, not isVisible: the surrounding panel may still be hidden and is shown at the
  // end of this method, and isVisible would then be false even though the style fields are wanted.
  if (!pnlPicStyle->isHidden()) {
    if (cbxPicW->isEnabled())
      cbxPicW->setEditText(QString::number(FBound.BrickVal()->ReadInteger(QStringLiteral("picture.width"), 160)) +
                           QStringLiteral("px"));
    // A frame that is not in the list gives -1, which leaves the combo without a choice; the
    // stored name is not touched.
    cbxPicFrame->setCurrentIndex(cbxPicFrame->findText(FBound.BrickVal()->ReadString(QStringLiteral("picture.frame"))));
    // The slot for the stored badge is chosen first and then given its name and icon. The badge is
    // shown there even if it came from the template list.
    cbxPicBadge->setCurrentIndex(1);
    UpdateBadgeIcon();
    // The counterpart of OnImageClear, which sets this combo to 0 once the last picture is gone.
    FFrame.cbxParaObj->setCurrentIndex(1);
    const QString click = FBound.BrickVal()->ReadString(QStringLiteral("picture.onclick"));
    Position(cbxPicClickAction, click);
    sbtPicLink->setVisible(click == QLatin1String("link"));
    Position(cbxPicHover, FBound.BrickVal()->ReadString(QStringLiteral("picture.onhover")));
    // Reads the hover effect from the combo, so it must follow the Position call above.
    UpdateImgEnablers();
    UpdateRetinaMark();
  }
  FFrame.cpParaPic->show();
  // The paint handler draws nothing while the guard is held. update() merely schedules the
  // painting, which then happens after this method has returned; an immediate repaint() would come
  // too early.
  pbxPicture->update();
}

// ---- enablers ----

void TZvBrickPicturePage::UpdateImgEnablers() {
  // Decided from the combo, not from the stored value, so cbxPicHoverChange can call this before
  // it writes. The prefix takes in all overlay variants, "textovr-spin" as well as plain
  // "textovr".
  const bool overlay = ChosenValue(cbxPicHover).startsWith(QLatin1String("textovr"));
  // The hover text takes the place of the badge and the ribbon.
  for (QWidget* w : std::initializer_list<QWidget*>{Label9, cbxPicBadge, sbtBrowseBadge, Label39, edtImgRibbonText,
                                                    dvlImgRibbonColor})
    w->setVisible(!overlay);
  pnlHoverText->setVisible(overlay);
}

void TZvBrickPicturePage::UpdateImgComparisonEnablers() {
  // Works from the stored mode, so a handler that changes the mode has to write it before calling
  // this. Without a brick value the controls stay enabled. The width is not in the list and
  // remains editable in a comparison.
  const bool enabled = !FBound.BrickVal() ||
                       FBound.BrickVal()->ReadString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv")) !=
                           QLatin1String("comparison");
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label13, cbxPicFrame, Label4, cbxPicClickAction, sbtPicLink, Label47,
                                       cbxPicHover, Label9, cbxPicBadge, sbtBrowseBadge, Label39, edtImgRibbonText})
    w->setEnabled(enabled);
  // Kept out of the loop because it needs a second condition, a ribbon text that isn't empty.
  dvlImgRibbonColor->setEnabled(enabled && !edtImgRibbonText->text().isEmpty());
}

// Judges the picture against the width in the field, not the one stored. Text that is no width,
// such as "300p" halfway through typing, gives 0 and hides the mark.
void TZvBrickPicturePage::UpdateRetinaMark() {
  const int width = TypedWidth(cbxPicW->currentText());
  const TZvMediaLib* ml =
      FBound.Topic() && FBound.Topic()->ParentSite() ? SiteMediaLib(*FBound.Topic()->ParentSite()) : nullptr;
  imgRetina->setVisible(width > 0 && ml && FBound.BrickVal() &&
                        ml->IsMediaImgRetina(PicUid(FBound.Topic(), FBound.BrickVal(), PicNum()), width));
}

// ---- putting pictures in ----

void TZvBrickPicturePage::SetParagPicture(const QString& fileOrMuid, bool add, bool isMuid) {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  {
    // The inner block ends the wait cursor and the guard before the change is announced and the
    // box repainted, as painting is skipped while the guard is held.
    TDVWaitCursor wait;
    const auto updating = FBound.Update();
    if (add) {
      if (isMuid)
        FBound.Topic()->BrickVal_AddPicMUID(FBound.BrickVal(), fileOrMuid);
      else
        FBound.Topic()->BrickVal_AddPic(FBound.BrickVal(), fileOrMuid);
      // Shows the picture just added: with 3 pictures afterwards, number 2. A replacement keeps
      // the number, so it is not reloaded here, and the description and title fields keep their
      // text until the caller refreshes them.
      LoadPicture(PicCount(FBound.Topic(), FBound.BrickVal()) - 1, true);
    } else if (isMuid) {
      // In place of the picture shown, as a file replaces it.
      FBound.Topic()->BrickVal_SetPicUID(FBound.BrickVal(), fileOrMuid, PicNum());
    } else {
      FBound.Topic()->BrickVal_SetPic(FBound.BrickVal(), PicNum(), fileOrMuid);
    }
  }
  FBound.Changed(TZvPreviewScope::Object);
  pbxPicture->update();
}

void TZvBrickPicturePage::SetParagPictures(const QStringList& list, bool add, bool isMuid) {
  if (list.isEmpty() || !FBound.Topic() || !FBound.BrickVal()) return;
  // A single picture takes the simpler path, which on a replacement stays at the picture shown.
  if (list.size() == 1) {
    SetParagPicture(list.first(), add, isMuid);
    return;
  }
  {
    TDVWaitCursor wait;
    const auto updating = FBound.Update();
    QStringList rest = list;
    // When replacing, the first of the list takes the place of the picture shown and the rest are
    // added. With 2 pictures and 3 chosen, one is replaced and two are added, which makes 4, and
    // number 3 is shown. When adding, the whole list goes in as new.
    if (!add) {
      const QString first = rest.takeFirst();
      if (isMuid)
        FBound.Topic()->BrickVal_SetPicUID(FBound.BrickVal(), first, PicNum());
      else
        FBound.Topic()->BrickVal_SetPic(FBound.BrickVal(), PicNum(), first);
    }
    if (isMuid)
      FBound.Topic()->BrickVal_AddPicsMUIDs(FBound.BrickVal(), rest);
    else
      FBound.Topic()->BrickVal_AddPics(FBound.BrickVal(), rest);
    LoadPicture(PicCount(FBound.Topic(), FBound.BrickVal()) - 1, true);
  }
  FBound.Changed(TZvPreviewScope::Object);
  pbxPicture->update();
}

void TZvBrickPicturePage::OnPictureBrowse(QObject* Sender) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  // The sender decides between adding and replacing. OnImagePreview passes null and
  // sbtParaRestorePicClick the browse button, and both mean replace.
  const bool add = Sender && Sender == sbtParaAddSubPic;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  // With Ctrl held the pictures come from the media library and are handed on as uids; otherwise
  // they come from files and are handed on as paths.
  if (PictureCtrlHeld()) {
    TZvDialogOpenMediaPics picker(&FFrame);
    // The picker marks an empty library with "empty" before it is run, so the message takes the
    // place of a dialog without content. After the dialog, an empty MUID means nothing was picked.
    if (picker.MUID == QLatin1String("empty")) {
      AppServices().MessageBox(ZvTr("No picture"), TZvMsgKind::Information, mbOK, mbOK);
      return;
    }
    if (picker.exec() != QDialog::Accepted || picker.MUID.isEmpty()) return;
    SetParagPictures(picker.MUIDs, add, true);
    const QString first = PicUid(FBound.Topic(), FBound.BrickVal(), 0);
    // Setting the two fields sends textChanged; without the guard their handlers would write the
    // texts back to the library and report a change.
    const auto updating = FBound.Update();
    edtImgAlt->setText(ml ? ml->GetMediaAlt(first) : QString());
    edtImgTitle->setText(ml ? ml->GetMediaTitle(first) : QString());
    return;
  }
  const QString current = ml ? ml->GetMediaSrcFile(PicUid(FBound.Topic(), FBound.BrickVal(), 0)) : QString();
  TZvSysDialogBrowsePicture dialog(&FFrame, current);
  // An album gets one picture at a time; elsewhere several files may be chosen, and
  // SetParagPictures sorts out which replaces and which are added.
  dialog.SetMultiSel(FBound.Topic()->GetType() != QLatin1String("album"));
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList files = dialog.SelectedPics();
  if (!files.isEmpty() && QFileInfo::exists(files.first())) SetParagPictures(files, add, false);
}

void TZvBrickPicturePage::OnPastePicture() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  const QImage image = QApplication::clipboard()->image();
  // Tested before anything is changed, so a clipboard with text or files in place of an image
  // leaves the paragraph alone and tells the user.
  if (image.isNull()) {
    AppServices().MessageBox(ZvTr("Zarvo can't find any picture to paste from the clipboard."), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!ml) return;
  // Straight from memory into the library, with the texts of the picture it replaces.
  const QString current = PicUid(FBound.Topic(), FBound.BrickVal(), PicNum());
  QString uid;
  {
    TDVWaitCursor wait;
    // The title and description are read through the old uid while the paragraph still points to
    // it, and go with the new picture into the library.
    uid = ml->AddMediaImage(image, QStringLiteral("pic.jpg"), ml->GetMediaTitle(current), ml->GetMediaAlt(current));
  }
  // No uid means the library took nothing in, and the old picture stays.
  if (uid.isEmpty()) return;
  SetParagPicture(uid, false, true);
  // SetParagPicture doesn't refresh the fields on a replacement, so the page is loaded again. The
  // viewer in the page is not told to move, as the number is the same.
  LoadPicture(PicNum(), false);
}

void TZvBrickPicturePage::OnImageEdit() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!ml) return;
  // The edited picture comes back as a uid and is put in the same place as the one it was made
  // from. An empty uid leaves the paragraph unchanged and reports nothing.
  const QString edited = ml->EditImage(PicUid(FBound.Topic(), FBound.BrickVal(), PicNum()));
  if (edited.isEmpty()) return;
  FBound.Topic()->BrickVal_SetPicUID(FBound.BrickVal(), edited, PicNum());
  pbxPicture->update();
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::OnImagePreview() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  const QString file = FBound.Topic()->BrickVal_GetPic(FBound.BrickVal(), PicNum(), kPreviewMinSize, false);
  if (file.isEmpty() || !QFileInfo::exists(file)) {
    // A click on a box with no usable picture file becomes a way to choose one; the null sender
    // makes it a replacement.
    OnPictureBrowse(nullptr);
    return;
  }
  // Vector files are passed on to be opened as local files and don't reach the preview window.
  if (PictureFileKindExt(file) == QLatin1String("svg")) {
    OpenLocalPathOrTell(file);
    return;
  }
  TZvFormImagePreview preview(FFrame.parentWidget() ? FFrame.parentWidget() : &FFrame, file);
  preview.exec();
}

void TZvBrickPicturePage::OnImageClear() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  // Ctrl skips the question. Otherwise any answer but Yes, including Cancel, keeps the picture.
  if (!PictureCtrlHeld() && AppServices().MessageBox(ZvTr("Clear picture?"), TZvMsgKind::Confirmation,
                                                     mbYes | mbNo | mbCancel, mbYes) != mbYes)
    return;
  FBound.Topic()->BrickVal_DelPic(FBound.BrickVal(), PicNum());
  // Counted again after the deletion. When nothing is left the paragraph's object setting goes
  // back to entry 0 and is applied, and the page isn't loaded again here; otherwise the first
  // picture is shown.
  if (PicCount(FBound.Topic(), FBound.BrickVal()) == 0) {
    FFrame.cbxParaObj->setCurrentIndex(0);
    FFrame.ApplyParagObject(nullptr);
    return;
  }
  LoadPicture(0, true);
  FFrame.RefreshParagObject();
}

void TZvBrickPicturePage::sbtParaRestorePicClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!ml) return;
  const QString uid = PicUid(FBound.Topic(), FBound.BrickVal(), PicNum());
  const QString source = ml->GetMediaSrcFile(uid);
  // The original can be restored if its source file is still on disk. It then replaces the picture
  // shown just as a browsed file would, and the preview is asked to reload beyond the object
  // refresh that SetParagPicture reports.
  if (!source.isEmpty() && QFileInfo(source).isFile()) {
    if (!PictureCtrlHeld() && AppServices().MessageBox(ZvTr("Restore original image?"), TZvMsgKind::Confirmation,
                                                       mbYes | mbNo | mbCancel, mbYes) != mbYes)
      return;
    SetParagPicture(source, false, false);
    Q_EMIT FFrame.ReloadPreviewRequested();
    return;
  }
  QString text = ZvTr(
      "Zarvo can't find anymore the original file for this picture (%s)\r\n\r\nDo you want to locate it yourself?");
  // The path is shown with the separators of the platform, so the user can recognise it in the
  // file manager.
  text.replace(QLatin1String("%s"), QDir::toNativeSeparators(ml->GetMediaSrc(uid)));
  if (AppServices().MessageBox(text, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) == mbYes)
    OnPictureBrowse(sbtParaBrowsePic);
}

// ---- the picture shown and the presentation ----

void TZvBrickPicturePage::cbxPicNumChange() { LoadPicture(cbxPicNum->currentIndex(), true); }

void TZvBrickPicturePage::cbxPrevPicClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  // With Ctrl the picture itself is moved forward in the order. The step below then follows it:
  // picture 2 moves to 1, and the number chosen goes from 2 to 1, so the same picture stays on
  // show.
  if (PictureCtrlHeld()) {
    FBound.Topic()->BrickVal_MovePicBefore(FBound.BrickVal(), PicNum());
    FFrame.RefreshParagObject();
  }
  cbxPicNum->setCurrentIndex(qMax(cbxPicNum->currentIndex() - 1, 0));
  // Called directly, because setting the index by code doesn't send activated.
  cbxPicNumChange();
}

void TZvBrickPicturePage::cbxNextPicClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  // The mirror of cbxPrevPicClick: with Ctrl the picture moves one place back in the order, and
  // the number then follows it, stopping at the last entry.
  if (PictureCtrlHeld()) {
    FBound.Topic()->BrickVal_MovePicAfter(FBound.BrickVal(), PicNum());
    FFrame.RefreshParagObject();
  }
  cbxPicNum->setCurrentIndex(qMin(cbxPicNum->currentIndex() + 1, cbxPicNum->count() - 1));
  cbxPicNumChange();
}

void TZvBrickPicturePage::cbxMPModeChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // Written before the enablers run, since they read the stored mode. The change is reported
  // without a preview scope because the object is refreshed explicitly right after.
  FBound.BrickVal()->WriteString(QStringLiteral("picture.multi_mode"), ChosenValue(cbxMPMode));
  FBound.Changed(TZvPreviewScope::None);
  UpdateImgComparisonEnablers();
  FFrame.RefreshParagObject();
  FFrame.RunJS(QStringLiteral("mpv_filterthumbs(\"%1\", [])")
                   .arg(EscapeJSString(FBound.Topic()->BrickVal_GetUId(FBound.BrickVal()), QString())));
}

void TZvBrickPicturePage::spbPropagMPModeClick() {
  if (!FBound.Topic() || FBound.Topic()->GetType() != QLatin1String("catalogue") || cbxMPMode->currentIndex() < 0)
    return;
  // An entry such as "Comparison=comparison" is split in two: the caption goes into the question
  // and the value into the products. The mode is taken from the combo.
  const QString entry = cbxMPMode->currentData().toString();
  const QString caption = TextBeforeChar(u'=', entry);
  const QString value = StyleEntryClass(entry);
  QString text = ZvTr("Apply this presentation \"%s\" to all products in the catalog");
  text.replace(QLatin1String("%s"), caption);
  if (SMEConfirm(text + QStringLiteral("?"), smeOkCancel, QStringLiteral("PropagMPMode")) != mrOk) return;
  // In an item the first brick value gets the mode, and an item without one is skipped. The number
  // of pictures an item has doesn't matter here.
  for (TXMLTag* item : FBound.Topic()->Item_GetAllItems())
    if (TXMLTag* bv = FBound.Topic()->Item_GetFirstBrickVal(item))
      bv->WriteString(QStringLiteral("picture.multi_mode"), value);
  FBound.Changed(TZvPreviewScope::None);
}

// ---- the picture's options ----

void TZvBrickPicturePage::cbxPicWChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // Runs on each edit of the text. Typing "300px" into an empty field gives 3, 30, 300, then
  // nothing for "300p", then 300 again. The unusable states leave the stored width alone.
  const int width = TypedWidth(cbxPicW->currentText());
  if (width <= 0) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("picture.width"), width);
  FBound.Changed(TZvPreviewScope::Object);
  UpdateRetinaMark();
}

void TZvBrickPicturePage::cbxPicFrameChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // The frame's name is its visible text, as these entries have no data; no choice is stored as an
  // empty name.
  FBound.BrickVal()->WriteString(QStringLiteral("picture.frame"),
                                 cbxPicFrame->currentIndex() < 0 ? QString() : cbxPicFrame->currentText());
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::cbxPicHoverChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // May come before the write, as it looks at the combo. This swaps the overlay fields and the
  // badge and ribbon rows at once.
  UpdateImgEnablers();
  FBound.BrickVal()->WriteString(QStringLiteral("picture.onhover"), ChosenValue(cbxPicHover));
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::cbxPicClickActionChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  const QString action = ChosenValue(cbxPicClickAction);
  FBound.BrickVal()->WriteString(QStringLiteral("picture.onclick"), action);
  FBound.Changed(TZvPreviewScope::Object);
  sbtPicLink->setVisible(action == QLatin1String("link"));
  // Choosing "link" asks for the target straight away. The action is stored by then, so cancelling
  // the dialog keeps "link" chosen, and the link button now shown can open it again.
  if (action == QLatin1String("link")) sbtPicLinkClick();
}

void TZvBrickPicturePage::sbtPicLinkClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvDialogEditLink dialog(&FFrame, FBound.Topic(), FBound.Topic()->BrickVal_GetPicLink(FBound.BrickVal(), PicNum()),
                           false, true);
  if (dialog.exec() != QDialog::Accepted) return;
  // The link is stored for the picture shown, by its number, whereas the click action above is a
  // single setting for the paragraph's pictures.
  FBound.Topic()->BrickVal_SetPicLink(FBound.BrickVal(), PicNum(), dialog.FHtmlLink);
  FFrame.RefreshParagObject();
}

void TZvBrickPicturePage::cbxPicBadgeChange() {
  const int entry = cbxPicBadge->currentIndex();
  // Entry 1 shows the badge already stored, so choosing it changes nothing and must not reach the
  // code below, which would take its empty data for "no badge".
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal() || entry == 1 || entry < 0) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  // Empty for entry 0, which leaves the uid empty and so clears the stored badge.
  const QString png = cbxPicBadge->itemData(entry).toString();
  QString uid;
  if (!png.isEmpty() && ml) {
    // The vector twin of a badge draws sharp at every size.
    const QFileInfo info(png);
    // The twin has the same folder and name: "badges/sale.png" leads to "badges/sale.svg". If it
    // isn't there, the PNG itself goes into the library.
    const QString svg = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".svg");
    if (QFileInfo(svg).isFile())
      uid = ml->AddMedia(svg, QString(), QString(), QString(), QString(), 0);
    else if (info.isFile())
      uid = ml->AddMedia(png, QString(), QString(), QString(), QString(), 0);
  }
  FBound.BrickVal()->WriteString(QStringLiteral("picture.badge_muid"), uid);
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::sbtBrowseBadgeClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  TZvSysDialogBrowsePicture dialog(&FFrame, QString());
  if (dialog.exec() != QDialog::Accepted || !ml) return;
  const QStringList files = dialog.SelectedPics();
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  const QString uid = ml->AddMedia(files.first(), QString(), QString(), QString(), QString(), 0);
  // A failed import leaves the badge as it was. On success the new uid is stored before
  // UpdateBadgeIcon reads it back below.
  if (uid.isEmpty()) return;
  FBound.BrickVal()->WriteString(QStringLiteral("picture.badge_muid"), uid);
  FBound.Changed(TZvPreviewScope::Object);
  const auto updating = FBound.Update();
  // A browsed badge has no entry of its own in the list, so it is shown through the slot for the
  // stored one.
  cbxPicBadge->setCurrentIndex(1);
  UpdateBadgeIcon();
}

void TZvBrickPicturePage::UpdateBadgeIcon() {
  // The slot is entry 1, so the list must have been filled before.
  if (cbxPicBadge->count() < 2) return;
  QString file;
  QString uid = FBound.BrickVal() ? FBound.BrickVal()->ReadString(QStringLiteral("picture.badge_muid")) : QString();
  const TZvMediaLib* ml =
      FBound.Topic() && FBound.Topic()->ParentSite() ? SiteMediaLib(*FBound.Topic()->ParentSite()) : nullptr;
  if (ml && !uid.isEmpty()) {
    file = ml->GetMediaFullPath(uid, kBadgeIcon, true, false);
    // A vector badge shows the PNG it was made from.
    if (PictureFileKindExt(file) == QLatin1String("svg"))
      file = TemplatesDir() + QStringLiteral("badges/") + QFileInfo(ml->GetMediaSrc(uid)).completeBaseName() +
             QStringLiteral(".png");
  }
  // The slot's caption is the uid itself. Without a stored badge both caption and icon are
  // emptied, which clears what a previous paragraph left there.
  cbxPicBadge->setItemText(1, uid);
  cbxPicBadge->setItemIcon(1, file.isEmpty() ? QIcon() : ThumbIcon(file, FFrame.devicePixelRatioF()));
}

void TZvBrickPicturePage::edtImgAltChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TZvMediaLib* ml = FBound.Topic()->ParentSite() ? SiteMediaLib(*FBound.Topic()->ParentSite()) : nullptr;
  if (!ml) return;
  // Goes to the library under the shown picture's uid, so the paragraph itself isn't written. The
  // change is reported without a preview scope, unlike the title below, which asks for the object
  // to be refreshed.
  ml->SetMediaAlt(PicUid(FBound.Topic(), FBound.BrickVal(), PicNum()), edtImgAlt->text());
  FBound.Changed(TZvPreviewScope::None);
}

void TZvBrickPicturePage::edtImgTitleChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TZvMediaLib* ml = FBound.Topic()->ParentSite() ? SiteMediaLib(*FBound.Topic()->ParentSite()) : nullptr;
  if (!ml) return;
  ml->SetMediaTitle(PicUid(FBound.Topic(), FBound.BrickVal(), PicNum()), edtImgTitle->text());
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::edtImgHoverTxtChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // Stored on the paragraph, not on the picture, so one hover text serves whichever picture is
  // shown.
  FBound.Topic()->BrickVal_SetImgHoverText(FBound.BrickVal(), edtImgHoverTxt->text());
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::chkImgHoverTxtBlackClick() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("picture.overlay.darktext"), chkImgHoverTxtBlack->isChecked());
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::edtImgRibbonTextChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  const QString text = edtImgRibbonText->text();
  FBound.Topic()->BrickVal_SetRibbonText(FBound.BrickVal(), text);
  // Holds for the first character of a ribbon text, while the colour box is still disabled. The
  // box then gets the model's colour and is enabled, so further typing skips this part and doesn't
  // send the style again.
  if (!text.isEmpty() && !dvlImgRibbonColor->isEnabled()) {
    {
      // Keeps SetSelected from running dvlImgRibbonColorChange, which could store a colour the
      // user didn't choose.
      const auto updating = FBound.Update();
      dvlImgRibbonColor->SetSelected(HexToColor(FBound.Topic()->BrickVal_GetRibbonColor(FBound.BrickVal())));
    }
    dvlImgRibbonColor->setEnabled(true);
    const TZvSite* site = FBound.Topic()->ParentSite();
    const QString css = site ? GenerateRibbonCss(*site) : QString();
    // The script makes the style element if the page has none and then replaces its text, so
    // running it again doesn't pile up elements.
    FFrame.RunJS(
        QStringLiteral("if($(\"#dynamic-ribbon\").length == 0)$(\"<style type='text/css' id='dynamic-ribbon' />\")"
                       ".appendTo(\"head\");$(\"#dynamic-ribbon\").text(\"") +
        EscapeJSString(css, QStringLiteral("<br>")) + QStringLiteral("\");"));
  } else if (text.isEmpty()) {
    FBound.Topic()->BrickVal_SetRibbonText(FBound.BrickVal(), QString());
    dvlImgRibbonColor->setEnabled(false);
  }
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::dvlImgHoverTxtBkColorChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  const QString value =
      dvlImgHoverTxtBkColor->Selected() == kAutomaticColor ? QString() : dvlImgHoverTxtBkColor->SelectedHSL();
  // The automatic colour becomes an empty string and so equals a paragraph with no colour. Equal
  // values stop here, so choosing the same colour again doesn't report a change.
  if (value.compare(FBound.Topic()->BrickVal_GetImgHoverBkgColor(FBound.BrickVal()), Qt::CaseInsensitive) == 0) return;
  FBound.Topic()->BrickVal_SetImgHoverBkgColor(FBound.BrickVal(), value);
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickPicturePage::dvlImgRibbonColorChange() {
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  // Upper case on both sides, so "#ff8800" and "#FF8800" count as the same colour and a repeated
  // choice ends here.
  const QString color = ColorToHex(dvlImgRibbonColor->Selected(), true, false).toUpper();
  if (color == FBound.Topic()->BrickVal_GetRibbonColor(FBound.BrickVal()).toUpper()) return;
  FBound.Topic()->BrickVal_SetRibbonColor(FBound.BrickVal(), color);
  if (TZvSite* site = FBound.Topic()->ParentSite()) site->AddRibbonColor(color);
  FBound.Changed(TZvPreviewScope::None);
  // The first character is dropped to make an element id: "#FF8800" gives "dynamicFF8800". With an
  // id per colour, the rule of a colour used earlier stays in the page beside the new one.
  const QString id = QStringLiteral("dynamic") + color.mid(1);
  FFrame.RunJS(QStringLiteral("if($(\"#%1\").length == 0)$(\"<style type='text/css' id='%1' />\").appendTo(\"head\");"
                              "$(\"#%1\").text(\"")
                   .arg(id) +
               EscapeJSString(GetRibbonColorCss(color), QStringLiteral("<br>")) + QStringLiteral("\");"));
  // Last, so the script with the colour's style is sent before the object that uses it is
  // refreshed.
  FFrame.RefreshParagObject();
}

// ---- drawing ----

void TZvBrickPicturePage::pbxPicturePaint(QPainter& painter, const QRect& rect) {
  // Nothing is drawn while an update is under way, as the number and the picture list may not
  // match yet. The methods that change them ask for a repaint of their own.
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  const TZvMediaLib* ml = FBound.Topic()->ParentSite() ? SiteMediaLib(*FBound.Topic()->ParentSite()) : nullptr;
  // The library is asked for a size in device pixels: a box 200 wide on a screen with a ratio of
  // 1.5 needs 300.
  const int size = int(rect.width() * pbxPicture->devicePixelRatioF());
  QString file =
      ml ? ml->GetMediaFullPath(PicUid(FBound.Topic(), FBound.BrickVal(), PicNum()), size, false, false) : QString();
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    // Without a picture file the box takes the window colour and looks empty; a click on it then
    // opens the browse dialog through OnImagePreview.
    painter.fillRect(rect, FFrame.palette().color(QPalette::Window));
    return;
  }
  // Vector pictures are shown by one common image from the templates folder, not by their own
  // content.
  if (PictureFileKindExt(file) == QLatin1String("svg")) file = TemplatesDir() + QStringLiteral("images/svg.png");
  DrawPicThumb(file, painter, rect, false, QStringLiteral("<auto>"));
}
