// The option sheets of a new page: what the paragraph count, the parallax background and the
// object sheets enable, and the media files of the HTML5 sheet.
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvNewTopicPage.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvServiceLinks.h"

namespace {

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// The media kinds of the HTML5 sheet: the filter, the extension of each edit, the message
// for any other file.
struct TMediaKind {
  const char* Filter;
  // The position is also the index of the edtObjMedia field that receives the file, so the order
  // must match the labels ApplyMediaSheet sets: MP3, OGG and MP4, WebM, OGV. A null entry marks a
  // slot without a format.
  const char* Extensions[3];
  const char* Refused;
};
// The texts are only marked for translation here; MediaBrowseClick passes them to ZvTr when it
// uses them.
const TMediaKind kAudio = {ZvTrNoop("Audio files|*.mp3;*.ogg"), {".mp3", ".ogg", nullptr},
                           ZvTrNoop("Please select a .mp3 or .ogg file")};
const TMediaKind kVideo = {ZvTrNoop("Video files|*.mp4;*.webm;*.ogv"), {".mp4", ".webm", ".ogv"},
                           ZvTrNoop("Please select a .mp4, .webm or .ogv file")};

// The links-file key of the map help.
constexpr int kGoogleMapsHelpLink = 66;

} // namespace

// Entry 0 stands for no panels, so links to panels can be chosen only from entry 1 on.
void TZvNewTopicPage::cbxNewTopicPanelsChange() { chkNewTopicPanelLinks->setEnabled(cbxNewTopicPanels->currentIndex() > 0); }

void TZvNewTopicPage::cbxNewTopicParagsChange() { UpdateParallaxEnabers(); }

void TZvNewTopicPage::chkNoNavStrucClick() { UpdateParallaxEnabers(); }

void TZvNewTopicPage::UpdateParallaxEnabers() {
  // On a page that is not parallax, a change of the paragraph count or of the navigation box
  // therefore alters nothing here.
  if (!rbtPageParallax->isChecked()) return;
  // The local menu can be chosen only while chkNoNavStruc is checked.
  chkNewTopicLocalMenu->setEnabled(chkNoNavStruc->isChecked());
  rbtPageBkgColorClick();
}

void TZvNewTopicPage::rbtPageBkgColorClick() {
  // The combo box lists counts from 1, so index 0 means one paragraph.
  const int paragraphs = cbxNewTopicParags->currentIndex() + 1;
  SetControlsEnabled(pnlBkgColors, {}, rbtPageBkgColor->isChecked(), true);
  // clrBkg[i] belongs to paragraph i + 1. With 3 paragraphs, boxes 1 and 2 show while 3 and 4 are
  // hidden; box 0 is not touched, as the first paragraph is always there.
  for (int i = 1; i < 5; ++i) clrBkg[i]->setVisible(paragraphs >= i + 1);
  chkNoParagSlideEffect->setVisible(chkPageBkColorGradient->isChecked() && paragraphs > 1);
  // The picture controls and the video controls each follow their own radio button, so choosing
  // one background kind disables the inputs of the others.
  const bool images = rbtPageBkgImg->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{btnAddBkgImg, PngSpeedButton3, PngSpeedButton4, PngSpeedButton5, lbxPageBkgImg,
                                                     chkParagSlideEffect})
    w->setEnabled(images);
  cbxPageBkgVideo->setEnabled(rbtPageBkgVideo->isChecked());
  lblBkgVideoFile->setEnabled(rbtPageBkgVideo->isChecked());
}

void TZvNewTopicPage::rbtPageParallaxClick() {
  const bool parallax = rbtPageParallax->isChecked();
  SetBold(rbtPageNormal, !parallax);
  SetBold(rbtPageParallax, parallax);
  // Going back to a normal page only switches the sheet; the panel and slide-effect choices made
  // for parallax are not restored.
  if (!parallax) {
    pgcPageOptions->setCurrentWidget(tabPageNormalOptions);
    return;
  }
  cbxNewTopicPanels->setCurrentIndex(0);
  // Called directly because setCurrentIndex sends no change signal when the index was already 0.
  cbxNewTopicPanelsChange(); // no panels, no panel links
  chkParagSlideEffect->setChecked(true);
  chkNoParagSlideEffect->setChecked(true);
  chkNoParagSlideEffect->setVisible(chkPageBkColorGradient->isChecked());
  pgcPageOptions->setCurrentWidget(tabPageParallaxOptions);
}

void TZvNewTopicPage::chkPercent1Click() {
  // All three rows are refreshed from their own check boxes, so it does not matter which box was
  // clicked.
  for (int i = 0; i < 3; ++i) {
    const bool on = chkPercent[i]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtPercentName[i], lblPercent[i], edtPercentVal[i]}) w->setEnabled(on);
  }
}

// Unlike the percentage and key figure handlers, this one updates only the group whose check box
// is the sender; with another sender nothing changes.
void TZvNewTopicPage::chkPlanPrice1Click(QObject* Sender) {
  for (int i = 0; i < 3; ++i)
    if (Sender == chkPlanPrice[i]) SetControlsEnabled(gbxPlanPrice[i], {}, chkPlanPrice[i]->isChecked(), true);
}

void TZvNewTopicPage::chkKeyFigure1Click() {
  for (int i = 0; i < 3; ++i) {
    const bool on = chkKeyFigure[i]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtKeyFigureName[i], lblKeyFigure[i], edtKeyFigureVal[i]}) w->setEnabled(on);
  }
}

// Lets the user pick one file and puts it into the field for its format, so the formats of one
// sound or film are gathered by repeated calls.
void TZvNewTopicPage::MediaBrowseClick(bool video) {
  const TMediaKind& kind = video ? kVideo : kAudio;
  TDVIniFile& ini = SettingsIni();
  const QString section = QStringLiteral("DlgEditLink"), key = QStringLiteral("LastDocDir");
  const QStringList files = FOpenFiles(QString(), ini.ReadString(section, key, QString()), ZvTr(kind.Filter), false);
  // Leaves on cancel, and also when the returned path is not an existing file.
  if (files.isEmpty() || !QFileInfo(files.first()).isFile()) return;
  const QFileInfo chosen(files.first());
  // The folder is remembered before the extension is checked, so a refused file still moves the
  // next dialog there.
  ini.WriteString(section, key, chosen.absolutePath() + u'/');
  // suffix() takes the part after the last dot, and lower case makes the comparison ignore case:
  // "Clip.final.MP4" gives ".mp4".
  const QString ext = u'.' + chosen.suffix().toLower();
  for (int i = 0; i < 3; ++i)
    if (kind.Extensions[i] && ext == QLatin1String(kind.Extensions[i])) {
      // The index of the matching extension picks the field: ".ogg" is entry 1 of the audio kind,
      // so it fills the OGG field and leaves the MP3 one alone.
      edtObjMedia[i]->setText(chosen.absoluteFilePath());
      return;
    }
  // Reached only when no extension matched; the fields keep what they had.
  AppServices().MessageBox(ZvTr(kind.Refused), TZvMsgKind::Warning, mbOK, mbOK);
}

void TZvNewTopicPage::htmAudioH5InfoAnchorClick() {
  FInformation(ZvTr("To be heard in every browser, publish your music in two formats, MP3 and OGG. When you publish only "
                    "one format, prefer MP3.<br><br><b>Only the OGG format can be previewed in Zarvo.</b><br><br>You may "
                    "also enter the addresses of music files on the web."));
}

void TZvNewTopicPage::htmVideoH5InfoAnchorClick() {
  FInformation(ZvTr("To be seen in every browser, publish your video in three formats, MP4, WebM and OGV. When you publish "
                    "only one format, prefer MP4 with the H264 codec. A free converter such as <a "
                    "href=\"https://handbrake.fr\">HandBrake</a> makes these formats.<br><br><b>Only the WebM format can be "
                    "previewed in Zarvo.</b><br><br>You may also enter the addresses of video files on the web."));
}

void TZvNewTopicPage::imgMapLatLongHelpClick() { FOpenUrl(GetOnlineURL(kGoogleMapsHelpLink)); }
