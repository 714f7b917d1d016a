// The media options of the paragraph editor: the YouTube and Vimeo players (link, size,
// switches), the TikTok embed code, the tweets widget, the Lottie animation (address, recent
// list, picker), the HTML5 audio sources and the file choices of audio and video, the map's
// marker, the download name of a product and the clipboard watch
// of the paste buttons. Each handler returns at once while the panel is loading (its binding updating),
// writes its key below the bound paragraph, marks the topic modified and refreshes the object.
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickMediaOptions.h"
#include "fzvBrickObjectSettings.h"
#include "fzvDataModule.h"
#include "fzvDialogLottieFiles.h"
#include "fzvDialogSME.h"
#include "fzvBrickPicturePage.h"
#include "fzvBrickProductPage.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBrickProps.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMapObject.h"
#include "uzvMediaLib.h"
#include "uzvMenuAdvice.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSettingsRules.h"
#include "uzvPictureDialogs.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"

namespace {

void Modified(TZvFrameBrick& p, bool refresh) {
  p.Binding().Changed(TZvPreviewScope::None);
  if (refresh) p.RefreshParagObject();
}

// The page's rows go below what its body holds.
QFormLayout* Rows(QWidget* body) {
  QBoxLayout* column = qobject_cast<QBoxLayout*>(body->layout());
  if (!column) {
    if (QLayout* other = body->layout()) {
      auto* holder = new QWidget(body);
      other->addWidget(holder);
      column = new QVBoxLayout(holder);
      column->setContentsMargins(0, 0, 0, 0);
    } else {
      column = new QVBoxLayout(body);
      column->setContentsMargins(8, 0, 4, 4);
    }
  }
  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::DontWrapRows);
  column->addLayout(form);
  return form;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& entries, bool editable) {
  auto* box = Named(new QComboBox(parent), name);
  box->setEditable(editable);
  box->addItems(entries);
  return box;
}

QToolButton* Tool(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(ZvTr(hint));
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  return b;
}

QCheckBox* MediaCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(ZvTr(caption), parent), name);
}

QLabel* MediaCaption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* label = new QLabel(ZvTr(text), parent);
  label->setBuddy(buddy);
  return label;
}

QWidget* MediaLine(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) row->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
  return holder;
}

void SetRed(QWidget* w, bool red, QPalette::ColorRole role) {
  QPalette p = w->palette();
  p.setColor(role, red ? QColor(Qt::red) : QPalette().color(role));
  w->setPalette(p);
}

void SelectEntry(QComboBox* box, const QString& text) {
  const int at = box->findText(text);
  if (at >= 0)
    box->setCurrentIndex(at);
  else if (box->isEditable())
    box->setCurrentText(text);
}

// A source edit of a media object: the stored media's file, else its web address.
QString SourceShown(TZvSite* site, TXMLTag* bv, const QString& element, const QString& suffix) {
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString muid = bv->ReadString(element + QStringLiteral(".muid") + suffix);
  const TXMLTag* media = ml && !muid.isEmpty() ? ml->FindMedia(muid) : nullptr;
  return media ? ml->GetMediaFilePath(media, 0, false, false)
               : bv->ReadString(element + QStringLiteral(".src") + suffix);
}

// Coordinates take only what a number of "." decimals needs.
class TCoordinateFilter : public QObject {
 public:
  TCoordinateFilter(TZvBrickMediaOptions* panel) : QObject(panel), FPanel(panel) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || !text.front().isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false; // editing keys, backspace and shortcuts pass
    const QChar taken = FPanel->edtMapLatitudeKeyPress(edit, text.front());
    if (taken.isNull()) return true;
    if (taken != text.front()) {
      edit->insert(QString(taken));
      return true;
    }
    return false;
  }

 private:
  TZvBrickMediaOptions* FPanel;
};

} // namespace

// ---------------------------------------------------------------- building

TZvBrickMediaOptions::TZvBrickMediaOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickMediaOptions::~TZvBrickMediaOptions() = default;

void TZvBrickMediaOptions::BuildMediaOptions() {
  BuildVideoSiteOptions();
  BuildTikTokTweetsOptions();
  BuildLottieOptions();
  BuildMediaFileOptions();
  BuildMapMarkerOptions();
  // ---- item: download name ----
  if (FFrame.ProductPage().edtDownloadFilename) {
    FFrame.ProductPage().edtDownloadFilename->setReadOnly(false);
    connect(FFrame.ProductPage().edtDownloadFilename, &QLineEdit::textChanged, this,
            [this] { edtDownloadFilenameChange(); });
  }
}

void TZvBrickMediaOptions::BuildVideoSiteOptions() {
  const QStringList widths = {QStringLiteral("425px"), QStringLiteral("480px"), QStringLiteral("640px"),
                              QStringLiteral("960px"), QStringLiteral("100%"),  QStringLiteral("75%"),
                              QStringLiteral("50%"),   QStringLiteral("25%")};
  const QStringList heights = {QStringLiteral("16:9"),  QStringLiteral("4:3"),   QStringLiteral("3:4"),
                               QStringLiteral("9:16"),  QStringLiteral("349px"), QStringLiteral("390px"),
                               QStringLiteral("510px"), QStringLiteral("750px")};
  // ---- YouTube ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaYTVideo);
    QFormLayout* form = Rows(body);
    edtYTadd = Named(new QLineEdit(body), "edtYTadd");
    edtYTadd->setPlaceholderText(ZvTr("Copy & Paste the video link from YouTube"));
    sbtYTadd = Tool(body, "sbtYTadd", ZvTrNoop("Add"), "check");
    form->addRow(MediaCaption(body, ZvTrNoop("Video"), edtYTadd), MediaLine(body, {edtYTadd, sbtYTadd}));
    cbxYTplayerW = List(body, "cbxYTplayerW", widths, true);
    cbxYTplayerH = List(body, "cbxYTplayerH", heights, true);
    form->addRow(MediaCaption(body, ZvTrNoop("Width"), cbxYTplayerW), cbxYTplayerW);
    form->addRow(MediaCaption(body, ZvTrNoop("Height"), cbxYTplayerH), cbxYTplayerH);
    chkYTshowRelated = MediaCheck(body, "chkYTshowRelated", ZvTrNoop("Show related videos"));
    chkYTallowFullScreen = MediaCheck(body, "chkYTallowFullScreen", ZvTrNoop("Show full screen button"));
    chkYTallowFullScreen->hide();
    form->addRow(chkYTshowRelated);
    form->addRow(chkYTallowFullScreen);
    connect(edtYTadd, &QLineEdit::textChanged, this, [this] { imgYTaddClick(); });
    connect(sbtYTadd, &QToolButton::clicked, this, [this] { imgYTaddClick(); });
    connect(chkYTshowRelated, &QCheckBox::toggled, this, [this] { chkYTshowRelatedClick(); });
    connect(chkYTallowFullScreen, &QCheckBox::toggled, this, [this] { chkYTallowFullScreenClick(); });
  }
  // ---- Vimeo ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaVimeoVideo);
    QFormLayout* form = Rows(body);
    edtVimeoAdd = Named(new QLineEdit(body), "edtVimeoAdd");
    imgVimeoAdd = Tool(body, "imgVimeoAdd", ZvTrNoop("Add"), "check");
    form->addRow(MediaCaption(body, ZvTrNoop("Video"), edtVimeoAdd), MediaLine(body, {edtVimeoAdd, imgVimeoAdd}));
    cbxVimeoW = List(body, "cbxVimeoW", widths, true);
    cbxVimeoH = List(body, "cbxVimeoH", heights, true);
    form->addRow(MediaCaption(body, ZvTrNoop("Width"), cbxVimeoW), cbxVimeoW);
    form->addRow(MediaCaption(body, ZvTrNoop("Height"), cbxVimeoH), cbxVimeoH);
    chkVimeoAllowFullScreen = MediaCheck(body, "chkVimeoAllowFullScreen", ZvTrNoop("Allow full screen"));
    chkVimeoAutoStart = MediaCheck(body, "chkVimeoAutoStart", ZvTrNoop("Auto Start"));
    chkVimeoLoop = MediaCheck(body, "chkVimeoLoop", ZvTrNoop("Loop"));
    for (QCheckBox* c : {chkVimeoAllowFullScreen, chkVimeoAutoStart, chkVimeoLoop}) form->addRow(c);
    connect(edtVimeoAdd, &QLineEdit::textChanged, this, [this] { imgVimeoAddClick(); });
    connect(imgVimeoAdd, &QToolButton::clicked, this, [this] { imgVimeoAddClick(); });
    for (QComboBox* box : {cbxVimeoW, cbxVimeoH}) {
      connect(box, &QComboBox::activated, this, [this] { cbxVimeoWChange(); });
      connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { cbxVimeoWChange(); });
    }
    connect(chkVimeoAllowFullScreen, &QCheckBox::toggled, this, [this] { chkVimeoAllowFullScreenClick(); });
    connect(chkVimeoAutoStart, &QCheckBox::toggled, this, [this] { chkVimeoAutoStartClick(); });
    connect(chkVimeoLoop, &QCheckBox::toggled, this, [this] { chkVimeoLoopClick(); });
  }
  for (QComboBox* box : {cbxYTplayerW, cbxYTplayerH}) {
    connect(box, &QComboBox::activated, this, [this, box] { cbxYTplayerWSelect(box); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { cbxYTplayerWChange(); });
  }
}

void TZvBrickMediaOptions::BuildTikTokTweetsOptions() {
  // ---- TikTok ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaTiktok);
    QFormLayout* form = Rows(body);
    edtTikTokCode = Named(new QLineEdit(body), "edtTikTokCode");
    edtTikTokCode->setReadOnly(true);
    edtTikTokCode->setEnabled(false);
    PngSpeedButton25 = Tool(body, "PngSpeedButton25", ZvTrNoop("Paste"), "content-paste");
    Image1 = Tool(body, "Image1", ZvTrNoop("Help"), "help-circle-outline");
    form->addRow(MediaCaption(body, ZvTrNoop("TikTok video"), PngSpeedButton25),
                 MediaLine(body, {edtTikTokCode, PngSpeedButton25, Image1}));
    connect(PngSpeedButton25, &QToolButton::clicked, this, [this] { PngSpeedButton25Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
  }
  // ---- tweets ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaTweets);
    QFormLayout* form = Rows(body);
    lblTweetURL = Named(MediaCaption(body, ZvTrNoop("Tweet address"), edtTweetsURL), "lblTweetURL");
    // The caption goes above the address row.
    if (auto* column = qobject_cast<QBoxLayout*>(body->layout()))
      column->insertWidget(0, lblTweetURL);
    else
      form->addRow(lblTweetURL);
    QStringList tw, th, max{ZvTr("Default")};
    for (int w : {180, 230, 280, 330, 380, 430, 480, 520}) tw << QString::number(w) + QStringLiteral("px");
    for (int h = 200; h <= 700; h += 100) th << QString::number(h) + QStringLiteral("px");
    for (int n = 1; n <= 20; ++n) max << QString::number(n);
    cbxTweetsWidth = List(body, "cbxTweetsWidth", tw, true);
    cbxTweetsHeight = List(body, "cbxTweetsHeight", th, true);
    cbxTweetsMax = List(body, "cbxTweetsMax", max, false);
    form->addRow(MediaCaption(body, ZvTrNoop("Width"), cbxTweetsWidth), cbxTweetsWidth);
    form->addRow(MediaCaption(body, ZvTrNoop("Height"), cbxTweetsHeight), cbxTweetsHeight);
    form->addRow(MediaCaption(body, ZvTrNoop("Tweets"), cbxTweetsMax), cbxTweetsMax);
    chkTweetsNoHeader = MediaCheck(body, "chkTweetsNoHeader", ZvTrNoop("Hide timeline header"));
    chkTweetsNoFooter = MediaCheck(body, "chkTweetsNoFooter", ZvTrNoop("Hide timeline footer and Tweet box"));
    chkTweetsTransparent = MediaCheck(body, "chkTweetsTransparent", ZvTrNoop("Transparency"));
    chkTweetsDarkTheme = MediaCheck(body, "chkTweetsDarkTheme", ZvTrNoop("Dark theme"));
    for (QCheckBox* c : {chkTweetsNoHeader, chkTweetsNoFooter, chkTweetsTransparent, chkTweetsDarkTheme}) {
      form->addRow(c);
      connect(c, &QCheckBox::toggled, this, [this, c] { cbxTweetsWidthChange(c); });
    }
    for (QComboBox* box : {cbxTweetsWidth, cbxTweetsHeight}) {
      connect(box, &QComboBox::activated, this, [this, box] { cbxTweetsWidthChange(box); });
      connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box] { cbxTweetsWidthChange(box); });
    }
    connect(cbxTweetsMax, &QComboBox::activated, this, [this] { cbxTweetsWidthChange(cbxTweetsMax); });
    connect(edtTweetsURL, &QLineEdit::textChanged, this, [this] { edtTweetsURLChange(); });
  }
}

void TZvBrickMediaOptions::BuildLottieOptions() {
  // ---- Lottie ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaLottie);
    QFormLayout* form = Rows(body);
    edtLottieJsonURL = Named(new QLineEdit(body), "edtLottieJsonURL");
    edtLottieJsonURL->setPlaceholderText(QStringLiteral("Lottie JSON URL"));
    edtLottieJsonURL->setAccessibleName(QStringLiteral("Lottie JSON URL"));
    sbtPasteLottieURL = Tool(body, "sbtPasteLottieURL", ZvTrNoop("Paste"), "content-paste");
    sbtBrowseLottieAnimations =
        Tool(body, "sbtBrowseLottieAnimations", ZvTrNoop("Browse Lottie animations"), "animation-play-outline");
    form->addRow(MediaLine(body, {edtLottieJsonURL, sbtPasteLottieURL, sbtBrowseLottieAnimations}));
    QStringList sizes;
    for (int w : {75, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1024})
      sizes << QString::number(w) + QStringLiteral("px");
    cbxLottieWidth = List(body, "cbxLottieWidth", sizes, true);
    cbxLottieSpeed = List(body, "cbxLottieSpeed",
                          {QStringLiteral("0.25x"), QStringLiteral("0.5x"), QStringLiteral("1x"),
                           QStringLiteral("1.5x"), QStringLiteral("2x"), QStringLiteral("3x"), QStringLiteral("4x"),
                           QStringLiteral("5x"), QStringLiteral("7x"), QStringLiteral("10x")},
                          false);
    form->addRow(MediaCaption(body, ZvTrNoop("Width"), cbxLottieWidth), cbxLottieWidth);
    form->addRow(MediaCaption(body, ZvTrNoop("Speed"), cbxLottieSpeed), cbxLottieSpeed);
    connect(edtLottieJsonURL, &QLineEdit::textChanged, this, [this] { edtLottieJsonURLChange(); });
    connect(sbtPasteLottieURL, &QToolButton::clicked, this, [this] { sbtPasteLottieURLClick(); });
    connect(sbtBrowseLottieAnimations, &QToolButton::clicked, this, [this] { sbtBrowseLottieAnimationsClick(); });
    connect(cbxLottieWidth, &QComboBox::activated, this, [this] { cbxLottieWidthChange(); });
    connect(cbxLottieWidth->lineEdit(), &QLineEdit::textEdited, this, [this] { cbxLottieWidthChange(); });
    connect(cbxLottieSpeed, &QComboBox::activated, this, [this] { cbxLottieSpeedChange(); });
    connect(FFrame.htmlLottieInfo, &QLabel::linkActivated, this,
            [this](const QString& link) { htmlLottieInfoAnchorClick(link); });
  }
}

void TZvBrickMediaOptions::BuildMediaFileOptions() {
  // ---- HTML5 audio and video files ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaH5Audio);
    QFormLayout* form = Rows(body);
    const std::pair<QLineEdit * TZvBrickMediaOptions::*, const char*> sources[] = {
        {&TZvBrickMediaOptions::edtMP3, ".mp3"}, {&TZvBrickMediaOptions::edtOgg, ".ogg"}};
    for (const auto& [member, ext] : sources) {
      auto* edit = Named(new QLineEdit(body), member == &TZvBrickMediaOptions::edtMP3 ? "edtMP3" : "edtOgg");
      edit->setProperty("HelpKeyword", QString::fromLatin1(ext));
      edit->setPlaceholderText(
          ZvTr("File or web address ending with %s").replace(QLatin1String("%s"), QString::fromLatin1(ext)));
      form->addRow(
          MediaCaption(body, member == &TZvBrickMediaOptions::edtMP3 ? ZvTrNoop("MP3 audio") : ZvTrNoop("OGG audio"),
                       edit),
          edit);
      this->*member = edit;
      connect(edit, &QLineEdit::textChanged, this, [this, edit] { edtAudioSrcChange(edit); });
    }
    sbAudioH5Browse = Tool(body, "sbAudioH5Browse", ZvTrNoop("Browse..."), "folder-open-outline");
    htmAudioH5Info = Named(new TDVHtmlLabel(body), "htmAudioH5Info");
    htmAudioH5Info->SetMarkup(QStringLiteral("<a:nop>") + ZvTr("About audio formats...") + QStringLiteral("</a>"));
    form->addRow(MediaLine(body, {sbAudioH5Browse, htmAudioH5Info}));
    connect(sbAudioH5Browse, &QToolButton::clicked, this, [this] { sbAudioH5BrowseClick(sbAudioH5Browse); });
    connect(htmAudioH5Info, &QLabel::linkActivated, this, [this] { htmAudioH5InfoAnchorClick(); });
  }
  {
    QWidget* body = FFrame.Body(FFrame.cpParaH5Video);
    QFormLayout* form = Rows(body);
    sbVideoH5Browse = Tool(body, "sbVideoH5Browse", ZvTrNoop("Browse..."), "folder-open-outline");
    sbVideoH5Poster = Tool(body, "sbVideoH5Poster", ZvTrNoop("Poster"), "image-outline");
    htmVideoH5Info = Named(new TDVHtmlLabel(body), "htmVideoH5Info");
    htmVideoH5Info->SetMarkup(QStringLiteral("<a:nop>") + ZvTr("About video formats...") + QStringLiteral("</a>"));
    form->addRow(MediaLine(body, {sbVideoH5Browse, sbVideoH5Poster, htmVideoH5Info}));
    connect(sbVideoH5Browse, &QToolButton::clicked, this, [this] { sbVideoH5BrowseClick(sbVideoH5Browse); });
    connect(sbVideoH5Poster, &QToolButton::clicked, this, [this] { sbVideoH5PosterClick(); });
    connect(htmVideoH5Info, &QLabel::linkActivated, this, [this] { htmVideoH5InfoAnchorClick(); });
  }
}

void TZvBrickMediaOptions::BuildMapMarkerOptions() {
  // ---- map marker ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaMap);
    QFormLayout* form = Rows(body);
    FFrame.edtMapLatitude->setAccessibleName(ZvTr("Latitude"));
    FFrame.edtMapLongitude->setAccessibleName(ZvTr("Longitude"));
    auto* filter = new TCoordinateFilter(this);
    for (QLineEdit* e : {FFrame.edtMapLatitude, FFrame.edtMapLongitude}) {
      e->installEventFilter(filter);
      connect(e, &QLineEdit::textChanged, this, [this, e] { edtMapLatitudeChange(e); });
    }
    edtMapTitle = Named(new QLineEdit(body), "edtMapTitle");
    mmoMapText = Named(new QPlainTextEdit(body), "mmoMapText");
    mmoMapText->setMaximumHeight(FFrame.fontMetrics().height() * 4);
    mmoMapText->setTabChangesFocus(true);
    form->addRow(MediaCaption(body, ZvTrNoop("Title"), edtMapTitle), edtMapTitle);
    form->addRow(MediaCaption(body, ZvTrNoop("Text"), mmoMapText), mmoMapText);
    connect(edtMapTitle, &QLineEdit::textChanged, this, [this] { edtMapTitleChange(edtMapTitle); });
    connect(mmoMapText, &QPlainTextEdit::textChanged, this, [this] { edtMapTitleChange(mmoMapText); });
    // The older map service's centre and markers.
    auto* older = qobject_cast<QFormLayout*>(FFrame.ObjectSettings().pnlGMapOptions->layout());
    edtGMapCenter = Named(new QLineEdit(FFrame.ObjectSettings().pnlGMapOptions), "edtGMapCenter");
    mmoGMapMarkers = Named(new QPlainTextEdit(FFrame.ObjectSettings().pnlGMapOptions), "mmoGMapMarkers");
    mmoGMapMarkers->setMaximumHeight(FFrame.fontMetrics().height() * 4);
    mmoGMapMarkers->setTabChangesFocus(true);
    if (older) {
      older->insertRow(0, MediaCaption(FFrame.ObjectSettings().pnlGMapOptions, ZvTrNoop("Center"), edtGMapCenter),
                       edtGMapCenter);
      older->insertRow(1, MediaCaption(FFrame.ObjectSettings().pnlGMapOptions, ZvTrNoop("Markers"), mmoGMapMarkers),
                       mmoGMapMarkers);
    }
    connect(edtGMapCenter, &QLineEdit::textChanged, this, [this] { edtGMapCenterChange(); });
    connect(mmoGMapMarkers, &QPlainTextEdit::textChanged, this, [this] { mmoGMapMarkersChange(); });
  }
}

// ---------------------------------------------------------------- loading

void TZvBrickMediaOptions::LoadMediaOptions() {
  TXMLTag* bv = FBound.BrickVal();
  TZvSite* site = FBound.Topic()->ParentSite();
  if (!FFrame.cpParaYTVideo->isHidden()) {
    edtYTadd->setText(ReadSiteLocString(bv, QStringLiteral("youtube.videos"), SampleVideoAddress(false)));
    SelectEntry(cbxYTplayerW, bv->ReadString(QStringLiteral("youtube.width"), QStringLiteral("450px")));
    SelectEntry(cbxYTplayerH,
                ShownVideoHeight(bv->ReadString(QStringLiteral("youtube.height"), QStringLiteral("56.25%"))));
    chkYTshowRelated->setChecked(bv->ReadBool(QStringLiteral("youtube.showrelated"), true));
    chkYTallowFullScreen->setChecked(bv->ReadBool(QStringLiteral("youtube.allowfullscreen"), true));
  }
  if (!FFrame.cpParaVimeoVideo->isHidden()) {
    edtVimeoAdd->setText(ReadSiteLocString(bv, QStringLiteral("vimeo.videos"), SampleVideoAddress(true)));
    SelectEntry(cbxVimeoW, bv->ReadString(QStringLiteral("vimeo.width"), QStringLiteral("100%")));
    SelectEntry(cbxVimeoH, ShownVideoHeight(bv->ReadString(QStringLiteral("vimeo.height"), QStringLiteral("56.25%"))));
    chkVimeoAllowFullScreen->setChecked(bv->ReadBool(QStringLiteral("vimeo.allowfullscreen"), true));
    chkVimeoAutoStart->setChecked(bv->ReadBool(QStringLiteral("vimeo.autostart"), false));
    chkVimeoLoop->setChecked(bv->ReadBool(QStringLiteral("vimeo.loop"), false));
  }
  if (!FFrame.cpParaTiktok->isHidden()) {
    const QString code = bv->ReadString(QStringLiteral("tiktok.code"));
    edtTikTokCode->setText(code.isEmpty() ? QString() : TikTokAccount(code));
  }
  if (!FFrame.cpParaTweets->isHidden()) {
    edtTweetsURL->setText(bv->ReadString(QStringLiteral("tweets.url")));
    const QString width = bv->ReadString(QStringLiteral("tweets.width"), QStringLiteral("520"));
    const QString height = bv->ReadString(QStringLiteral("tweets.height"), QStringLiteral("120"));
    SelectEntry(cbxTweetsWidth, width.isEmpty() ? QString() : QString(width + QStringLiteral("px")));
    SelectEntry(cbxTweetsHeight, height.isEmpty() ? QString() : QString(height + QStringLiteral("px")));
    const int limit = bv->ReadInteger(QStringLiteral("tweets.tweetlimit"), 0);
    cbxTweetsMax->setCurrentIndex(limit >= 0 && limit < cbxTweetsMax->count() ? limit : 0);
    chkTweetsNoHeader->setChecked(bv->ReadBool(QStringLiteral("tweets.no_header"), false));
    chkTweetsNoFooter->setChecked(bv->ReadBool(QStringLiteral("tweets.no_footer"), false));
    chkTweetsTransparent->setChecked(bv->ReadBool(QStringLiteral("tweets.transparent"), false));
    chkTweetsDarkTheme->setChecked(bv->ReadBool(QStringLiteral("tweets.dark_theme"), false));
    SetRed(lblTweetURL, false, QPalette::WindowText);
  }
  if (!FFrame.cpParaLottie->isHidden()) {
    edtLottieJsonURL->setText(bv->ReadString(QStringLiteral("lottie.url"), DefaultLottieURL()));
    SelectEntry(cbxLottieWidth, bv->ReadString(QStringLiteral("lottie.width"), QStringLiteral("300px")));
    SelectEntry(cbxLottieSpeed, bv->ReadString(QStringLiteral("lottie.speed"), QStringLiteral("1x")));
    ClipboardHasChanged();
  }
  if (!FFrame.cpParaH5Audio->isHidden()) {
    for (QLineEdit* edit : {edtMP3, edtOgg}) {
      edit->setText(
          SourceShown(site, bv, QStringLiteral("audio"), VideoSourceSuffix(edit->property("HelpKeyword").toString())));
      edit->setPalette(QPalette());
    }
  }
  if (!FFrame.cpParaMap->isHidden()) {
    QString pair = Leaflet_GetLatLong(*FBound.Topic(), bv, false);
    // The built-in sample stands for the landmark of the interface language.
    if (pair == QLatin1String("33.6608333,-95.5652778")) pair = GetSampleMapLocation(true, true);
    const qsizetype comma = pair.indexOf(u',');
    FFrame.edtMapLatitude->setText(comma >= 0 ? pair.left(comma) : pair);
    FFrame.edtMapLongitude->setText(comma >= 0 ? pair.mid(comma + 1) : QString());
    for (QLineEdit* e : {FFrame.edtMapLatitude, FFrame.edtMapLongitude}) SetRed(e, false, QPalette::Text);
    edtMapTitle->setText(Leaflet_GetTitle(*FBound.Topic(), bv));
    mmoMapText->setPlainText(Leaflet_GetText(*FBound.Topic(), bv));
    edtGMapCenter->setText(bv->ReadString(QStringLiteral("gmap.center"), GetSampleMapLocation(true, false)));
    mmoGMapMarkers->setPlainText(bv->ReadString(QStringLiteral("gmap.markers"), GetSampleMapLocation(false, false)));
  }
}

// ---------------------------------------------------------------- YouTube and Vimeo

void TZvBrickMediaOptions::imgYTaddClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const QString url = NormalizeYouTubeURL(edtYTadd->text());
  if (url.isEmpty()) return;
  if (TZvSite* site = FBound.Topic()->ParentSite())
    site->WriteLocString(FBound.BrickVal(), QStringLiteral("youtube.videos"), url);
  else
    FBound.BrickVal()->WriteString(QStringLiteral("youtube.videos"), url);
  if (IsYouTubeShortsLink(edtYTadd->text())) {
    FBound.BrickVal()->WriteString(QStringLiteral("youtube.height"), QStringLiteral("177.77%"));
    const auto updating = FBound.Update();
    SelectEntry(cbxYTplayerH, QStringLiteral("9:16"));
  }
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::cbxYTplayerWChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("youtube.width"), cbxYTplayerW->currentText());
  FBound.BrickVal()->WriteString(QStringLiteral("youtube.height"), StoredVideoHeight(cbxYTplayerH->currentText()));
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::chkYTshowRelatedClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("youtube.showrelated"), chkYTshowRelated->isChecked());
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::chkYTallowFullScreenClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("youtube.allowfullscreen"), chkYTallowFullScreen->isChecked());
  Modified(FFrame, false);
}

void TZvBrickMediaOptions::cbxYTplayerWSelect(QObject* Sender) {
  if (Sender == FFrame.ProductPage().cbxCartObjWidth)
    FFrame.ProductPage().cbxCartObjWidthChange();
  else if (Sender == FFrame.PicturePage().cbxPicW)
    FFrame.PicturePage().cbxPicWChange();
  else if (Sender == FFrame.ObjectSettings().cbxGMapW || Sender == FFrame.ObjectSettings().cbxGMapH)
    FFrame.ObjectSettings().edtGMapWChange();
  else if (Sender == cbxYTplayerW || Sender == cbxYTplayerH)
    cbxYTplayerWChange();
  else if (Sender == cbxVideoH5playerW || Sender == cbxVideoH5playerH)
    OnVideoH5Change();
}

void TZvBrickMediaOptions::imgVimeoAddClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const QString url = NormalizeVimeoURL(edtVimeoAdd->text());
  if (!url.isEmpty() && url != edtVimeoAdd->text()) {
    const auto updating = FBound.Update();
    edtVimeoAdd->setText(url);
  }
  // A text that is not a Vimeo address clears the stored video.
  if (TZvSite* site = FBound.Topic()->ParentSite())
    site->WriteLocString(FBound.BrickVal(), QStringLiteral("vimeo.videos"), url);
  else
    FBound.BrickVal()->WriteString(QStringLiteral("vimeo.videos"), url);
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::cbxVimeoWChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("vimeo.width"), cbxVimeoW->currentText());
  FBound.BrickVal()->WriteString(QStringLiteral("vimeo.height"), StoredVideoHeight(cbxVimeoH->currentText()));
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::chkVimeoAllowFullScreenClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("vimeo.allowfullscreen"), chkVimeoAllowFullScreen->isChecked());
  Modified(FFrame, false);
}

void TZvBrickMediaOptions::chkVimeoAutoStartClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("vimeo.autostart"), chkVimeoAutoStart->isChecked());
  Modified(FFrame, false);
}

void TZvBrickMediaOptions::chkVimeoLoopClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("vimeo.loop"), chkVimeoLoop->isChecked());
  Modified(FFrame, false);
}

// ---------------------------------------------------------------- TikTok

void TZvBrickMediaOptions::PngSpeedButton25Click() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  QString code;
  switch (CleanTikTokCode(QGuiApplication::clipboard()->text(), code)) {
  case TZvTikTokPaste::NoCode:
    AppServices().MessageBox(ZvTr("You need to copy the code of your TikTok video before to paste it here"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  case TZvTikTokPaste::Invalid:
    AppServices().MessageBox(ZvTr("TikTok video code incomplete or invalid"), TZvMsgKind::Error, mbOK, mbOK);
    return;
  case TZvTikTokPaste::Ok: break;
  }
  FBound.BrickVal()->WriteString(QStringLiteral("tiktok.code"), code);
  edtTikTokCode->setText(TikTokAccount(code));
  FBound.Changed(TZvPreviewScope::Page);
}

void TZvBrickMediaOptions::Image1Click() {
  FFrame.OpenWebAddress(GetOnlineURL(OnlineLinkNumber(QStringLiteral("VideoObjHelp"))));
}

// ---------------------------------------------------------------- tweets

void TZvBrickMediaOptions::edtTweetsURLChange() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  const QString url = NormalizeTweetURL(edtTweetsURL->text().toLower());
  const bool valid =
      url.size() > 20 && (url.startsWith(TweetHomeAddress(true)) || url.startsWith(TweetHomeAddress(false)));
  SetRed(lblTweetURL, !valid, QPalette::WindowText);
  if (!valid || FBound.Updating()) return;
  FBound.BrickVal()->WriteString(QStringLiteral("tweets.url"), url);
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::cbxTweetsWidthChange(QObject* Sender) {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const auto flag = [this](const char* key, QCheckBox* box) {
    FBound.BrickVal()->WriteBool(QStringLiteral("tweets.") + QLatin1String(key), box->isChecked());
  };
  if (Sender == cbxTweetsWidth)
    FBound.BrickVal()->WriteString(QStringLiteral("tweets.width"), TweetsWidthValue(cbxTweetsWidth->currentText()));
  else if (Sender == cbxTweetsHeight)
    FBound.BrickVal()->WriteString(QStringLiteral("tweets.height"), TweetsHeightValue(cbxTweetsHeight->currentText()));
  else if (Sender == cbxTweetsMax)
    FBound.BrickVal()->WriteInteger(QStringLiteral("tweets.tweetlimit"), cbxTweetsMax->currentIndex());
  else if (Sender == chkTweetsNoHeader)
    flag("no_header", chkTweetsNoHeader);
  else if (Sender == chkTweetsNoFooter)
    flag("no_footer", chkTweetsNoFooter);
  else if (Sender == chkTweetsTransparent)
    flag("transparent", chkTweetsTransparent);
  else if (Sender == chkTweetsDarkTheme)
    flag("dark_theme", chkTweetsDarkTheme);
  else
    return;
  Modified(FFrame, true);
}

// ---------------------------------------------------------------- Lottie

void TZvBrickMediaOptions::edtLottieJsonURLChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const QString url = edtLottieJsonURL->text().trimmed();
  if (!IsLottieAddressText(url)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("lottie.url"), url);
  FBound.Changed(TZvPreviewScope::ObjectLater);
  if (!AddLottieRecent(LottieRecentFile(), url))
    AppServices().Log(QStringLiteral("The recent Lottie animations could not be written to ") + LottieRecentFile());
}

void TZvBrickMediaOptions::cbxLottieWidthChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("lottie.width"), cbxLottieWidth->currentText());
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::cbxLottieSpeedChange() {
  if (!zvwidgetoptions::Writable(FFrame) || cbxLottieSpeed->currentIndex() < 0) return;
  FBound.BrickVal()->WriteString(QStringLiteral("lottie.speed"), cbxLottieSpeed->currentText());
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::sbtPasteLottieURLClick() { edtLottieJsonURL->setText(QGuiApplication::clipboard()->text()); }

void TZvBrickMediaOptions::sbtBrowseLottieAnimationsClick() {
  QString url;
  if (FPickLottieAnimation) {
    url = FPickLottieAnimation();
  } else {
    TzvDialogLottieFiles dialog(&FFrame);
    if (dialog.exec() == QDialog::Accepted) url = dialog.FLottieURL;
  }
  if (!url.isEmpty()) edtLottieJsonURL->setText(url);
}

void TZvBrickMediaOptions::htmlLottieInfoAnchorClick(const QString& Link) {
  if (Link == QLatin1String("nop")) FFrame.OpenWebAddress(GetOnlineURL(OnlineLinkNumber(QStringLiteral("LottieHelp"))));
}

// ---------------------------------------------------------------- audio and video files

void TZvBrickMediaOptions::htmAudioH5InfoAnchorClick() {
  SMEConfirm(
      ZvTr("To be heard in every browser, publish your music in two formats, MP3 and OGG. If you keep only one, "
           "choose MP3. Only the OGG format plays in the editor's preview. You may also enter the address of a "
           "music file on another site."));
}

void TZvBrickMediaOptions::htmVideoH5InfoAnchorClick() {
  SMEMessageDlg(mtInformation,
                ZvTr("To be seen in every browser, publish your video in three formats, MP4, WebM and OGV. If you keep "
                     "only one, choose MP4 with the H264 codec. A free video transcoder such as "
                     "<a href=\"https://handbrake.fr\">HandBrake</a> makes them. Only the WebM format plays in the "
                     "editor's preview. You may also enter the address of a video file on another site."));
}

void TZvBrickMediaOptions::sbAudioH5BrowseClick(QObject*) {
  const QString dir = SettingsIni().ReadString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"), QString());
  const QString filter = ZvTr("Audio files") + QStringLiteral(" (*.mp3 *.ogg)");
  const QString file = FOpenMediaFileName
                           ? FOpenMediaFileName(ZvTr("Audio files"), dir, filter)
                           : QFileDialog::getOpenFileName(ZvDialogParent(), ZvTr("Audio files"), dir, filter);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const QString ext = QFileInfo(file).suffix().toLower();
  if (ext == QLatin1String("mp3"))
    edtMP3->setText(file);
  else if (ext == QLatin1String("ogg"))
    edtOgg->setText(file);
  else
    AppServices().MessageBox(ZvTr("Please select a .mp3 or .ogg file"), TZvMsgKind::Information, mbOK, mbOK);
  SettingsIni().WriteString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"),
                            QFileInfo(file).absolutePath());
}

void TZvBrickMediaOptions::sbVideoH5BrowseClick(QObject*) {
  const QString dir = SettingsIni().ReadString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"), QString());
  const QString filter = ZvTr("Video files") + QStringLiteral(" (*.mp4 *.webm *.ogv)");
  const QString file = FOpenMediaFileName
                           ? FOpenMediaFileName(ZvTr("Video files"), dir, filter)
                           : QFileDialog::getOpenFileName(ZvDialogParent(), ZvTr("Video files"), dir, filter);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const QString ext = QFileInfo(file).suffix().toLower();
  if (ext == QLatin1String("mp4"))
    FFrame.ObjectSettings().edtMP4->setText(file);
  else if (ext == QLatin1String("webm"))
    FFrame.ObjectSettings().edtWebM->setText(file);
  else if (ext == QLatin1String("ogv"))
    FFrame.ObjectSettings().edtOgv->setText(file);
  else
    AppServices().MessageBox(ZvTr("Please select a .mp4, .webm or .ogv file"), TZvMsgKind::Information, mbOK, mbOK);
  SettingsIni().WriteString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"),
                            QFileInfo(file).absolutePath());
}

void TZvBrickMediaOptions::sbVideoH5PosterClick() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  QString file;
  if (FBrowsePoster) {
    file = FBrowsePoster();
  } else {
    TZvSysDialogBrowsePicture dialog(&FFrame, QString());
    if (dialog.exec() == QDialog::Accepted && !dialog.SelectedPics().isEmpty()) file = dialog.SelectedPics().first();
  }
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString muid = ml ? ml->AddMedia(file, QString(), QString(), QString(), QString(), 0) : QString();
  if (muid.isEmpty()) return;
  FBound.BrickVal()->WriteString(QStringLiteral("video.muid_poster"), muid);
  Modified(FFrame, true);
}

// ---------------------------------------------------------------- map

void TZvBrickMediaOptions::edtMapLatitudeChange(QObject* Sender) {
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit || !zvwidgetoptions::Writable(FFrame)) return;
  const bool latitude = edit == FFrame.edtMapLatitude;
  QString shown;
  const QString pair =
      MapPairAfterEdit(edit->text(), latitude, Leaflet_GetLatLong(*FBound.Topic(), FBound.BrickVal(), false), shown);
  if (shown != edit->text()) {
    const auto updating = FBound.Update();
    edit->setText(shown);
  }
  const bool valid = IsLatLongText(pair);
  SetRed(edit, !valid, QPalette::Text);
  if (!valid) return;
  Leaflet_SetLatLong(FBound.BrickVal(), pair);
  FBound.Changed(TZvPreviewScope::ObjectLater);
}

QChar TZvBrickMediaOptions::edtMapLatitudeKeyPress(QLineEdit* Sender, QChar Key) {
  const QString decimal = QLocale().decimalPoint();
  return MapCoordinateKey(Key, Sender->text(), Sender->cursorPosition(),
                          decimal.isEmpty() ? QChar(u'.') : decimal.front());
}

void TZvBrickMediaOptions::edtMapTitleChange(QObject* Sender) {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  if (Sender == edtMapTitle)
    Leaflet_SetTitle(FBound.BrickVal(), edtMapTitle->text());
  else if (Sender == mmoMapText)
    Leaflet_SetText(FBound.BrickVal(), mmoMapText->toPlainText());
  else
    return;
  FBound.Changed(TZvPreviewScope::ObjectLater);
}

void TZvBrickMediaOptions::edtGMapCenterChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("gmap.center"), edtGMapCenter->text());
  FBound.Changed(TZvPreviewScope::ObjectLater);
}

void TZvBrickMediaOptions::mmoGMapMarkersChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("gmap.markers"), StripHtmlTags(mmoGMapMarkers->toPlainText(), false));
  FBound.Changed(TZvPreviewScope::ObjectLater);
}

// ---------------------------------------------------------------- item

void TZvBrickMediaOptions::edtDownloadFilenameChange() {
  if (FBound.Updating() || FUpdatingDownloadName || !FBound.Item() || !FBound.Topic()) return;
  QScopedValueRollback<bool> reentry(FUpdatingDownloadName, true);
  const int caret = FFrame.ProductPage().edtDownloadFilename->cursorPosition();
  const QString name = DownloadFileName(
      FFrame.ProductPage().edtDownloadFilename->text(),
      FFrame.ProductPage().edtDownloadFileSrc ? FFrame.ProductPage().edtDownloadFileSrc->text() : QString());
  FBound.Item()->WriteString(QStringLiteral("shopinfo.dlfile.filename"), name);
  FBound.Changed(TZvPreviewScope::None);
  FFrame.ProductPage().edtDownloadFilename->setText(name);
  FFrame.ProductPage().edtDownloadFilename->setCursorPosition(qMin(caret, int(name.size())));
}

void TZvBrickObjectSettings::tabMLShow() {
  lbxMLAddContacts->clear();
  lbxMLDelContacts->clear();
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (!site) return;
  lbxMLAddContacts->addItems(
      MailingListContacts(site->DirOutputDesign(), site->DirData(), QStringLiteral("contacts_add.txt")));
  lbxMLDelContacts->addItems(
      MailingListContacts(site->DirOutputDesign(), site->DirData(), QStringLiteral("contacts_del.txt")));
}

// ---------------------------------------------------------------- clipboard

void TZvBrickMediaOptions::ClipboardHasChanged() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!FFrame.cpParaPic->isHidden()) {
    FFrame.PicturePage().sbtParaPastePic->setEnabled(!clipboard->image().isNull());
  } else if (!FFrame.cpParaLottie->isHidden()) {
    sbtPasteLottieURL->setEnabled(ClipboardHoldsLottieAddress(clipboard->text()));
  }
}
