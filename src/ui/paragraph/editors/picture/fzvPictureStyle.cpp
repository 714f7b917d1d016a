/*
 * Builds the panel of picture style controls, fills them from the bound paragraph's "picture."
 * values and writes each edit back at once. Build must come first, since the other methods use its
 * widgets; Load then shows a paragraph and notes the picture number, which only the link and the
 * retina mark depend on. A control's signal leads to its handler, which stores the value and ends
 * in Write, telling the binding and the listeners how much of the preview to renew. Handlers do
 * nothing while the binding is updating, so showing a value does not store it again. Ribbon edits
 * also emit scripts that put the ribbon's CSS into the page.
 */
#include "fzvPictureStyle.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickProductPage.h"
#include "fzvDataModule.h"
#include "fzvDialogEditLink.h"
#include "sDVCSS.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvNamedWidget.h"
#include "uzvObjectEditor.h"
#include "uzvPictureControls.h"
#include "uzvPictureDialogs.h"
#include "uzvRibbonsCompare.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

using namespace zvpicture;

namespace {

// A width typed as "300px": the number left once the first "px" is gone, when it is made of
// digits only and above 0; 0 otherwise ("300 px" and " 300" are not widths).
int TypedWidth(QString text) {
  // Only the first "px" goes, wherever it stands: "1024px" gives 1024, while "300pxpx" leaves
  // "300px" and fails the digit test below.
  const qsizetype px = text.indexOf(QLatin1String("px"));
  if (px >= 0) text.remove(px, 2);
  // Nine digits at most, so the largest value, 999999999, still fits an int.
  if (text.isEmpty() || text.size() > 9) return 0;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  // "0" and "000" pass the digit test and give 0, which the callers treat the same as no width.
  return text.toInt();
}

// Null when there is no topic or the topic has no parent site, so each caller tests the result
// before using it.
TZvMediaLib* StyleMediaLib(TZvTopic* topic) {
  return topic && topic->ParentSite() ? SiteMediaLib(*topic->ParentSite()) : nullptr;
}

} // namespace

TZvPictureStyle::TZvPictureStyle(TZvBoundParagraph& binding, IZvObjectDialogs& dialogs, QWidget* dialogParent)
    : FBinding(binding), FDialogs(dialogs), FDialogParent(dialogParent) {}

TZvPictureStyle::~TZvPictureStyle() = default;

// Lays the rows out in the column, then fills the lists and connects the signals. The object names
// given here are separate from the captions, which are marked for translation.
void TZvPictureStyle::Build(QWidget* body, QVBoxLayout* column) {
  FPanel = Named(new QWidget(body), "pnlPicStyle");
  auto* style = new QFormLayout(FPanel);
  style->setContentsMargins(0, 0, 0, 0);
  const auto label = [this](const char* name, const char* caption) {
    return Named(new QLabel(QString::fromUtf8(caption), FPanel), name);
  };
  const auto line = [](std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
  };
  FWidth = List(FPanel, "cbxPicW");
  FWidth->setEditable(true);
  FWidth->addItems({QStringLiteral("75px"), QStringLiteral("150px"), QStringLiteral("200px"), QStringLiteral("260px"),
                    QStringLiteral("320px"), QStringLiteral("480px"), QStringLiteral("640px"), QStringLiteral("768px"),
                    QStringLiteral("1024px")});
  FRetina = Named(new QLabel(FPanel), "imgRetina");
  FRetina->setToolTip(QString::fromUtf8(ZvTrNoop("Ready for Retina display")));
  // Without the data module the label simply stays without an icon; its visibility is still
  // decided by UpdateRetinaMark.
  if (DataModule1) FRetina->setPixmap(DataModule1->Icon(QStringLiteral("check-decagram"), 20).pixmap(20, 20));
  auto* widthLabel = label("lblPicW", ZvTrNoop("Width"));
  widthLabel->setBuddy(FWidth);
  style->addRow(widthLabel, line({FWidth, FRetina}));
  FFrameLabel = label("Label13", ZvTrNoop("Frame"));
  FFrame = List(FPanel, "cbxPicFrame");
  FFrameLabel->setBuddy(FFrame);
  style->addRow(FFrameLabel, FFrame);
  FHoverLabel = label("Label47", ZvTrNoop("Hover"));
  FHover = List(FPanel, "cbxPicHover");
  FHoverLabel->setBuddy(FHover);
  style->addRow(FHoverLabel, FHover);
  FClickLabel = label("Label4", ZvTrNoop("Click"));
  FClickAction = List(FPanel, "cbxPicClickAction");
  FLink = Button(FPanel, "sbtPicLink", ZvTrNoop("Picture Link"), "link-variant");
  FClickLabel->setBuddy(FClickAction);
  style->addRow(FClickLabel, line({FClickAction, FLink}));
  // This row takes turns with the badge and ribbon rows: ShowHoverText shows either this panel or
  // those, never both.
  FHoverTextPanel = Named(new QWidget(FPanel), "pnlHoverText");
  {
    auto* hover = new QHBoxLayout(FHoverTextPanel);
    hover->setContentsMargins(0, 0, 0, 0);
    FHoverText = Named(new QLineEdit(FHoverTextPanel), "edtImgHoverTxt");
    FHoverTextBlack = Check(FHoverTextPanel, "chkImgHoverTxtBlack", ZvTrNoop("Text in black"));
    FHoverBackground = ColourBox(FHoverTextPanel, "dvlImgHoverTxtBkColor");
    hover->addWidget(FHoverText, 1);
    hover->addWidget(FHoverTextBlack);
    hover->addWidget(FHoverBackground);
  }
  style->addRow(FHoverTextPanel);
  FBadgeLabel = label("Label9", ZvTrNoop("Badge"));
  FBadge = List(FPanel, "cbxPicBadge");
  FBrowseBadge = Button(FPanel, "sbtBrowseBadge", ZvTrNoop("Browse..."), "folder-open-outline");
  FBadgeLabel->setBuddy(FBadge);
  style->addRow(FBadgeLabel, line({FBadge, FBrowseBadge}));
  FRibbonLabel = label("Label39", ZvTrNoop("Ribbon"));
  FRibbonText = Named(new QLineEdit(FPanel), "edtImgRibbonText");
  FRibbonColour = ColourBox(FPanel, "dvlImgRibbonColor");
  FRibbonLabel->setBuddy(FRibbonText);
  auto* ribbon = new QHBoxLayout;
  ribbon->addWidget(FRibbonText, 1);
  ribbon->addWidget(FRibbonColour);
  style->addRow(FRibbonLabel, ribbon);
  column->addWidget(FPanel);
  // Filling comes before connecting, so that the entries and defaults set here cannot reach the
  // change handlers.
  FillLists(body);
  Connect();
}

void TZvPictureStyle::FillLists(QWidget* body) {
  // The hover effects: an empty entry, the overlays, then the zooms.
  FHover->addItem(QString(), QString());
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
  // The second part of each pair is what goes into picture.onhover. The "textovr" prefix matters:
  // ShowHoverText recognises the overlays by it, so a new overlay needs a value that starts the
  // same way.
  for (const auto& [caption, value] : hovers)
    AddCaptionValueEntry(FHover, caption.toLower(), QString::fromLatin1(value));

  QStringList frames;
  TZvTheme::GetFrameList(frames, true);
  FFrame->addItems(frames);

  FBadge->setIconSize(QSize(kBadgeIcon, kBadgeIcon));
  // Two entries with fixed places: 0 means no badge, 1 stands for the badge the paragraph already
  // has and gets its text and icon from ShowStoredBadge. The template badges follow from 2 on.
  // Load and BadgeChanged count on these numbers, so nothing may be put in before them.
  FBadge->addItem(QString(), QString());
  FBadge->addItem(QString(), QString());
  QStringList badges = QDir(TemplatesDir() + QStringLiteral("badges/"))
                           .entryList({QStringLiteral("*.png"), QStringLiteral("*.PNG")}, QDir::Files);
  badges.removeDuplicates();
  badges.sort(Qt::CaseInsensitive);
  for (const QString& name : badges) {
    const QString path = TemplatesDir() + QStringLiteral("badges/") + name;
    // The caption is the file name without its last suffix, and the full path goes along as item
    // data, from which BadgeChanged finds the file to add to the media library.
    FBadge->addItem(Thumbnail(path, body->devicePixelRatioF()), QFileInfo(name).completeBaseName(), path);
  }
  FBadge->setAccessibleName(QStringLiteral("Badge"));

  FClickAction->addItem(QString(), QString());
  for (const char* action : {"zoom", "link", "download"}) {
    const QString value = QString::fromLatin1(action);
    FClickAction->addItem(UpperFirstChar(value), QString(value + u'=' + value));
  }
  // The automatic colour stands for no colour of its own: it is stored as an empty string, and an
  // empty string is shown as automatic.
  FHoverBackground->SetShowAutomatic(true);
  FHoverBackground->SetShowAlpha(true);
  FHoverText->setPlaceholderText(ZvTr("Text overlay"));
  FRibbonText->setToolTip(ZvTr("Ribbon"));
  FRetina->hide();
  FLink->hide();
  FHoverTextPanel->hide();
}

// The lists use activated, which Qt emits for a user's choice only, so setting an index in code
// does not call their handlers. The width, the line edits and the check box also signal when code
// changes them; for those the Updating test in Writable keeps Load from writing.
void TZvPictureStyle::Connect() {
  // Typed or chosen: the handler takes only whole positive numbers.
  connect(FWidth, &QComboBox::currentTextChanged, this, [this] { WidthChanged(); });
  connect(FFrame, &QComboBox::activated, this, [this] { FrameChanged(); });
  connect(FHover, &QComboBox::activated, this, [this] { HoverChanged(); });
  connect(FClickAction, &QComboBox::activated, this, [this] { ClickActionChanged(); });
  connect(FBadge, &QComboBox::activated, this, [this] { BadgeChanged(); });
  connect(FBrowseBadge, &QToolButton::clicked, this, [this] { BrowseBadge(); });
  connect(FLink, &QToolButton::clicked, this, [this] { EditLink(); });
  connect(FHoverText, &QLineEdit::textChanged, this, [this] { HoverTextChanged(); });
  connect(FHoverTextBlack, &QCheckBox::toggled, this, [this] { HoverTextBlackClicked(); });
  connect(FRibbonText, &QLineEdit::textChanged, this, [this] { RibbonTextChanged(); });
  connect(FHoverBackground, &TDVColorBox::OnChange, this, [this] { HoverBackgroundChanged(); });
  connect(FRibbonColour, &TDVColorBox::OnChange, this, [this] { RibbonColourChanged(); });
}

// ---- loading ----

void TZvPictureStyle::Load(int picNum, bool album) {
  // Topic and brick value are used below without a test, so a paragraph must be bound. The call
  // also belongs inside an update of the binding, because setText and setChecked fire handlers
  // that would otherwise write the values back and report a change.
  FPicNum = picNum;
  FPanel->setVisible(!album);
  TZvTopic* topic = FBinding.Topic();
  TXMLTag* bv = FBinding.BrickVal();
  FHoverTextBlack->setChecked(bv->ReadBool(QStringLiteral("picture.overlay.darktext"), true));
  FHoverText->setText(topic->BrickVal_GetImgHoverText(bv));
  const QString hoverBk = topic->BrickVal_GetImgHoverBkgColor(bv);
  // The stored colour has three forms: empty for automatic, a CSS function such as rgb(...) or
  // hsla(...), which is parsed and set through SetSelectedA, and otherwise a hex colour.
  if (hoverBk.isEmpty()) {
    FHoverBackground->SetSelected(kAutomaticColor);
  } else if (hoverBk.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive) ||
             hoverBk.startsWith(QLatin1String("hsl"), Qt::CaseInsensitive)) {
    TCssColor color = 0;
    if (ParseCssColorFunction(hoverBk, color)) FHoverBackground->SetSelectedA(color);
  } else {
    FHoverBackground->SetSelected(HexToColor(hoverBk));
  }
  FRibbonText->setText(topic->BrickVal_GetRibbonText(bv));
  FRibbonColour->SetSelected(HexToColor(topic->BrickVal_GetRibbonColor(bv)));
  // The frame list serves as the sign of a comparison here, since EnableForPresentation disables
  // it together with the ribbon text. The colour can be chosen only when there is a ribbon text
  // and no comparison.
  FRibbonColour->setEnabled(!FRibbonText->text().isEmpty() && FFrame->isEnabled());
  // For an album the panel is hidden, so the remaining controls are left as they are.
  if (album) return;
  // The first paragraph of a priced catalogue item shows its picture at the layout's width.
  if (ParagraphShowsPrice(FBinding)) {
    FWidth->setEnabled(false);
    // "auto" is not a width to TypedWidth, which returns 0 for it; so WidthChanged would not store
    // it and the retina mark stays hidden.
    FWidth->setEditText(QStringLiteral("auto"));
  } else if (FWidth->isEnabled()) {
    // The text is built in the form TypedWidth reads back: a stored 320 becomes "320px" and gives
    // 320 again. A paragraph without a stored width shows "160px".
    FWidth->setEditText(QString::number(bv->ReadInteger(QStringLiteral("picture.width"), 160)) + QStringLiteral("px"));
  }
  // A stored name that is not in the list gives -1, which leaves the list without a selection;
  // FrameChanged treats -1 as an empty name.
  FFrame->setCurrentIndex(FFrame->findText(bv->ReadString(QStringLiteral("picture.frame"))));
  // Entry 1 is selected whether or not there is a badge; ShowStoredBadge then gives it the stored
  // uid and icon, or clears both.
  FBadge->setCurrentIndex(1);
  ShowStoredBadge();
  const QString click = bv->ReadString(QStringLiteral("picture.onclick"));
  Position(FClickAction, click);
  FLink->setVisible(click == QLatin1String("link"));
  Position(FHover, bv->ReadString(QStringLiteral("picture.onhover")));
  ShowHoverText();
  UpdateRetinaMark();
}

// A comparison switches off the frame, click, hover, badge and ribbon controls. The width and the
// overlay text panel are not touched.
void TZvPictureStyle::EnableForPresentation(bool comparison) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{FFrameLabel, FFrame, FClickLabel, FClickAction, FLink, FHoverLabel, FHover,
                                       FBadgeLabel, FBadge, FBrowseBadge, FRibbonLabel, FRibbonText})
    w->setEnabled(!comparison);
  // The ribbon colour is kept out of the loop because it has a second condition: without a ribbon
  // text it stays disabled even when the comparison ends.
  FRibbonColour->setEnabled(!comparison && !FRibbonText->text().isEmpty());
}

// Goes by the hover entry chosen at the moment, so the list must be positioned first.
// "textovr-pop" brings up the text panel and hides badge and ribbon; "evzh_1" or the empty entry
// does the reverse.
void TZvPictureStyle::ShowHoverText() {
  const bool overlay = ChosenValue(FHover).startsWith(QLatin1String("textovr"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{FBadgeLabel, FBadge, FBrowseBadge, FRibbonLabel, FRibbonText, FRibbonColour})
    w->setVisible(!overlay);
  FHoverTextPanel->setVisible(overlay);
}

// The mark shows when the media library finds the picture shown good enough for a retina display
// at the width in the box. It depends on both the width and the picture number, so it is worked
// out again after either changes.
void TZvPictureStyle::UpdateRetinaMark() {
  const int width = TypedWidth(FWidth->currentText());
  const TZvMediaLib* ml = StyleMediaLib(FBinding.Topic());
  FRetina->setVisible(width > 0 && ml && FBinding.BrickVal() &&
                      ml->IsMediaImgRetina(PicUid(FBinding.Topic(), FBinding.BrickVal(), FPicNum), width));
}

void TZvPictureStyle::ShowStoredBadge() {
  // Entry 1 exists only once FillLists has run.
  if (FBadge->count() < 2) return;
  QString file;
  const QString uid =
      FBinding.BrickVal() ? FBinding.BrickVal()->ReadString(QStringLiteral("picture.badge_muid")) : QString();
  const TZvMediaLib* ml = StyleMediaLib(FBinding.Topic());
  // Without a media library or a stored uid the path stays empty, and entry 1 ends up with an
  // empty icon. For an svg made from "star.svg" the icon is taken from "star.png" in the badges
  // folder.
  if (ml && !uid.isEmpty()) {
    file = ml->GetMediaFullPath(uid, kBadgeIcon, true, false);
    // A vector badge shows the PNG it was made from.
    if (FileKind(file) == QLatin1String("svg"))
      file = TemplatesDir() + QStringLiteral("badges/") + QFileInfo(ml->GetMediaSrc(uid)).completeBaseName() +
             QStringLiteral(".png");
  }
  FBadge->setItemText(1, uid);
  FBadge->setItemIcon(1, file.isEmpty() ? QIcon() : Thumbnail(file, FBadge->devicePixelRatioF()));
}

// ---- writing ----

bool TZvPictureStyle::Writable() const { return !FBinding.Updating() && FBinding.Topic() && FBinding.BrickVal(); }

// The last step of a handler: the value must already be in the brick value or topic, as the
// binding and the listeners of Written are told of the change here.
void TZvPictureStyle::Write(TZvPreviewScope scope) {
  FBinding.Changed(scope);
  Q_EMIT Written(scope);
}

void TZvPictureStyle::WidthChanged() {
  if (!Writable()) return;
  const int width = TypedWidth(FWidth->currentText());
  // This runs at every keystroke. Typing "320px" stores 3, 32 and 320 in turn; "320p" is no width
  // and is passed over, and the full text gives 320 once more. An emptied box leaves the last
  // width stored.
  if (width <= 0) return;
  FBinding.BrickVal()->WriteInteger(QStringLiteral("picture.width"), width);
  Write(TZvPreviewScope::Object);
  UpdateRetinaMark();
}

void TZvPictureStyle::FrameChanged() {
  if (!Writable()) return;
  FBinding.BrickVal()->WriteString(QStringLiteral("picture.frame"),
                                   FFrame->currentIndex() < 0 ? QString() : FFrame->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::HoverChanged() {
  if (!Writable()) return;
  ShowHoverText();
  FBinding.BrickVal()->WriteString(QStringLiteral("picture.onhover"), ChosenValue(FHover));
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::ClickActionChanged() {
  if (!Writable()) return;
  const QString action = ChosenValue(FClickAction);
  FBinding.BrickVal()->WriteString(QStringLiteral("picture.onclick"), action);
  Write(TZvPreviewScope::Object);
  FLink->setVisible(action == QLatin1String("link"));
  // The dialog opens only after the action has been stored and reported. Cancelling it therefore
  // keeps "link" as the action and leaves the picture's link unchanged.
  if (action == QLatin1String("link")) EditLink();
}

void TZvPictureStyle::EditLink() {
  TZvTopic* topic = FBinding.Topic();
  if (!topic || !FBinding.BrickVal()) return;
  // The link belongs to the picture numbered FPicNum, whereas the click action is stored once for
  // the paragraph. The dialog starts from the present link, and nothing is written unless it is
  // accepted.
  TZvDialogEditLink dialog(FDialogParent, topic, topic->BrickVal_GetPicLink(FBinding.BrickVal(), FPicNum), false, true);
  if (!FDialogs.Run(dialog)) return;
  topic->BrickVal_SetPicLink(FBinding.BrickVal(), FPicNum, dialog.Link().Html);
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::BadgeChanged() {
  const int entry = FBadge->currentIndex();
  // Entry 1 is the badge already stored, so choosing it needs no write. Entry 0 does go on: its
  // empty data leaves uid empty, which removes the badge.
  if (!Writable() || entry == 1 || entry < 0) return;
  TZvMediaLib* ml = StyleMediaLib(FBinding.Topic());
  const QString png = FBadge->itemData(entry).toString();
  QString uid;
  if (!png.isEmpty() && ml) {
    // The vector twin of a badge draws sharp at every size.
    const QFileInfo info(png);
    // The twin is looked for beside the PNG under the same base name: "star.png" leads to
    // "star.svg" in the same folder. The PNG itself is added only when there is no such file.
    const QString svg = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".svg");
    if (QFileInfo(svg).isFile())
      uid = ml->AddMedia(svg, QString(), QString(), QString(), QString(), 0);
    else if (info.isFile())
      uid = ml->AddMedia(png, QString(), QString(), QString(), QString(), 0);
  }
  FBinding.BrickVal()->WriteString(QStringLiteral("picture.badge_muid"), uid);
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::BrowseBadge() {
  if (!FBinding.Topic() || !FBinding.BrickVal()) return;
  TZvMediaLib* ml = StyleMediaLib(FBinding.Topic());
  TZvSysDialogBrowsePicture dialog(FDialogParent, QString());
  if (!FDialogs.Run(dialog) || !ml) return;
  const QStringList files = dialog.SelectedPics();
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  const QString uid = ml->AddMedia(files.first(), QString(), QString(), QString(), QString(), 0);
  // An empty uid means that nothing was added; returning here keeps the paragraph's present badge.
  if (uid.isEmpty()) return;
  FBinding.BrickVal()->WriteString(QStringLiteral("picture.badge_muid"), uid);
  Write(TZvPreviewScope::Object);
  // The uid has to be written before this, because ShowStoredBadge reads it back from the brick
  // value to fill entry 1.
  const auto updating = FBinding.Update();
  FBadge->setCurrentIndex(1);
  ShowStoredBadge();
}

void TZvPictureStyle::HoverTextChanged() {
  if (!Writable()) return;
  FBinding.Topic()->BrickVal_SetImgHoverText(FBinding.BrickVal(), FHoverText->text());
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::HoverTextBlackClicked() {
  if (!Writable()) return;
  FBinding.BrickVal()->WriteBool(QStringLiteral("picture.overlay.darktext"), FHoverTextBlack->isChecked());
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::HoverBackgroundChanged() {
  if (!Writable()) return;
  TZvTopic* topic = FBinding.Topic();
  const QString value = FHoverBackground->Selected() == kAutomaticColor ? QString() : FHoverBackground->SelectedHSL();
  // A colour equal to the stored one, letter case aside, is not written again. Choosing automatic
  // when no colour is stored compares two empty strings and ends here too.
  if (value.compare(topic->BrickVal_GetImgHoverBkgColor(FBinding.BrickVal()), Qt::CaseInsensitive) == 0) return;
  topic->BrickVal_SetImgHoverBkgColor(FBinding.BrickVal(), value);
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::RibbonTextChanged() {
  if (!Writable()) return;
  TZvTopic* topic = FBinding.Topic();
  TXMLTag* bv = FBinding.BrickVal();
  const QString text = FRibbonText->text();
  topic->BrickVal_SetRibbonText(bv, text);
  // The disabled colour box tells that there was no ribbon text before. Typing "Sale" thus runs
  // this branch for "S" only; the box is enabled from then on, and the later letters just store
  // the text.
  if (!text.isEmpty() && !FRibbonColour->isEnabled()) {
    {
      // The update keeps RibbonColourChanged from taking the colour shown here for a user's
      // choice. The braces end it before the rest of the handler runs.
      const auto updating = FBinding.Update();
      FRibbonColour->SetSelected(HexToColor(topic->BrickVal_GetRibbonColor(bv)));
    }
    FRibbonColour->setEnabled(true);
    const TZvSite* site = topic->ParentSite();
    const QString css = site ? GenerateRibbonCss(*site) : QString();
    // The script creates the style element "dynamic-ribbon" if the page has none and then replaces
    // its text, so running it again does not pile up elements.
    Q_EMIT ScriptRequested(
        QStringLiteral("if($(\"#dynamic-ribbon\").length == 0)$(\"<style type='text/css' id='dynamic-ribbon' />\")"
                       ".appendTo(\"head\");$(\"#dynamic-ribbon\").text(\"") +
        EscapeJSString(css, QStringLiteral("<br>")) + QStringLiteral("\");"));
  } else if (text.isEmpty()) {
    topic->BrickVal_SetRibbonText(bv, QString());
    FRibbonColour->setEnabled(false);
  }
  Write(TZvPreviewScope::Object);
}

void TZvPictureStyle::RibbonColourChanged() {
  if (!Writable()) return;
  TZvTopic* topic = FBinding.Topic();
  const QString color = ColorToHex(FRibbonColour->Selected(), true, false).toUpper();
  // Both sides are in upper case, so the same colour in other letters is no change and neither the
  // site nor the page is touched.
  if (color == topic->BrickVal_GetRibbonColor(FBinding.BrickVal()).toUpper()) return;
  topic->BrickVal_SetRibbonColor(FBinding.BrickVal(), color);
  if (TZvSite* site = topic->ParentSite()) site->AddRibbonColor(color);
  // The first character is dropped to make a usable element id: "#FF8800" gives "dynamicFF8800".
  // Each colour so has a style element of its own.
  const QString id = QStringLiteral("dynamic") + color.mid(1);
  // The id is filled into all three places before the CSS is appended, so a percent sign within
  // the CSS cannot be mistaken for a place marker.
  Q_EMIT ScriptRequested(
      QStringLiteral("if($(\"#%1\").length == 0)$(\"<style type='text/css' id='%1' />\").appendTo(\"head\");"
                     "$(\"#%1\").text(\"")
          .arg(id) +
      EscapeJSString(GetRibbonColorCss(color), QStringLiteral("<br>")) + QStringLiteral("\");"));
  Write(TZvPreviewScope::Object);
}
