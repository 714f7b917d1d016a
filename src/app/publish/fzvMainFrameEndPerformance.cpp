// The performance page of the publish frame: the site options that make the generated pages
// load faster (WebP copies of the pictures, serving WebP only, progressive JPEG and its
// quality, lazy loading, preload hints, the display swap of web fonts), and the badge of the
// side menu while the site lacks the recommended ones.
//
// Serving WebP only deletes every picture that has a WebP copy, so a site archive is written
// beside the site's folder first; any refusal or failure on the way leaves the option off.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvMediaLib.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"

namespace {

// Gives null when the library is absent or of another class. Both WebP handlers then skip the
// library's confirmation question and go on, so a null result does not count as a refusal.
TZvMediaLib* MediaLibOf(TZvSite& site) { return dynamic_cast<TZvMediaLib*>(site.MediaLib()); }

// The left margin of 24 is the one the lazy loading row and fpJpeg use, so the notes and the
// indented rows line up under their options.
QLabel* PerformanceNote(QWidget* parent, const char* text) {
  auto* l = new QLabel(ZvTr(text), parent);
  l->setWordWrap(true);
  l->setContentsMargins(24, 0, 0, 6);
  return l;
}

// Returns the label without text, so the caller has to set it. The size is relative to the label's
// own font: 10 points become 12.
QLabel* SectionTitle(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  l->setFont(f);
  return l;
}

// A check box (or radio button) with its help icon beside it.
QWidget* WithHelp(QWidget* parent, QWidget* control, QToolButton* help) {
  // Adding the two widgets to the row's layout makes the row their parent, whatever parent they
  // were created with. The stretch at the end takes the spare width, so the icon stays next to the
  // caption and does not drift to the right edge.
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(control);
  h->addWidget(help);
  h->addStretch(1);
  return row;
}

// Sets a check box from code with the frame's handlers kept quiet.
void SetQuietly(bool& updating, QCheckBox* box, bool checked) {
  // The earlier value is put back instead of false, so a call made while the flag is already up
  // does not open the handlers too early. The toggled signal is delivered inside setChecked, which
  // is why the flag must be up before it.
  const bool was = updating;
  updating = true;
  box->setChecked(checked);
  updating = was;
}

// The characters a file name of the safety archive may not hold.
const QString kUnsafeNameChars = QStringLiteral("\"'*+/:;<=>?[\\]|");

} // namespace

// Creates the widgets without any state; FillPerformancePage gives them the site's values. The
// signals are connected last, so nothing done while building can reach a handler.
void TZvMainFrameEnd::BuildPerformancePage() {
  auto* col = new QVBoxLayout(tabPerformances);
  // Makes one help button that opens the given online link. Without the data module the button has
  // no icon but still works. The click handler copies the link number, because the parameter is
  // gone by the time of the click.
  const auto help = [this](const char* name, int link) {
    auto* b = new QToolButton(tabPerformances);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setToolTip(ZvTr("Help"));
    if (DataModule1) b->setIcon(DataModule1->Icon(QStringLiteral("help-circle-outline"), 16));
    connect(b, &QToolButton::clicked, this, [this, link] { OpenOnlineLink(link); });
    return b;
  };
  const auto check = [this](const char* name, const char* caption) {
    auto* c = new QCheckBox(ZvTr(caption), tabPerformances);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };

  DVLabel7 = SectionTitle(tabPerformances, "DVLabel7");
  QString pictures = ZvTr("pictures");
  // The word is translated in lower case and raised here, so "pictures" becomes "Pictures". The
  // test is needed because an empty string has no first character to write to.
  if (!pictures.isEmpty()) pictures[0] = pictures[0].toUpper();
  DVLabel7->setText(pictures);
  col->addWidget(DVLabel7);

  auto* lazyTitle = new QLabel(ZvTr("Lazy-loading"), tabPerformances);
  col->addWidget(lazyTitle);
  auto* lazyRow = new QWidget(tabPerformances);
  auto* lazy = new QHBoxLayout(lazyRow);
  lazy->setContentsMargins(24, 0, 0, 0);
  // Captures the row and its layout by reference, so it may be called only inside this method. The
  // three buttons share lazyRow as parent, and Qt keeps radio buttons of one parent exclusive:
  // checking one unchecks the others.
  const auto radio = [&](const char* name, const char* caption) {
    auto* r = new QRadioButton(ZvTr(caption), lazyRow);
    r->setObjectName(QString::fromLatin1(name));
    lazy->addWidget(r);
    return r;
  };
  rbtLazyloadNone = radio("rbtLazyloadNone", ZvTrNoop("None"));
  rbtLazyLoadNative = radio("rbtLazyLoadNative", ZvTrNoop("Native"));
  rbtLazyLoadScript = radio("rbtLazyLoadScript", ZvTrNoop("Script"));
  lazy->addWidget(help("imgLazyLoadHelp", 89));
  lazy->addStretch(1);
  col->addWidget(lazyRow);
  col->addWidget(
      PerformanceNote(tabPerformances, ZvTrNoop("The lazy loading technique displays web pages faster by downloading "
                                                "images only when visible")));

  chkUseWebP = check("chkUseWebP", ZvTrNoop("Create WebP images to optimize pages speed"));
  col->addWidget(WithHelp(tabPerformances, chkUseWebP, help("imgWebPHelp", 88)));
  col->addWidget(PerformanceNote(
      tabPerformances, ZvTrNoop("WebP pictures are much smaller than JPEG or PNG ones and modern web browsers show "
                                "them. The pictures in their first format remain beside them for the other browsers, "
                                "so your website grows by 20% to 75%.")));
  chkFullWebP =
      check("chkFullWebP", ZvTrNoop("Serve all images exclusively in WebP format (removing other formats)"));
  // The caption ends with its first bracketed part.
  const QString full = chkFullWebP->text();
  // A translation that goes on after its first ")" is cut right behind it. The English caption
  // already ends there and stays whole, as does a caption without a bracket.
  if (const qsizetype close = full.indexOf(u')'); close >= 0) chkFullWebP->setText(full.left(close + 1));
  AutoSizeCheckBox(chkFullWebP);
  col->addWidget(WithHelp(tabPerformances, chkFullWebP, help("VirtualImage2", 88)));
  col->addWidget(PerformanceNote(
      tabPerformances, ZvTrNoop("Only the WebP pictures are kept: your website becomes much smaller, but older web "
                                "browsers may show no pictures.")));
  chkUseProgressiveJPEG = check("chkUseProgressiveJPEG", ZvTrNoop("Use \"Progressive JPEG\" image format"));
  col->addWidget(WithHelp(tabPerformances, chkUseProgressiveJPEG, help("imgProgressiveJPEGHelp", 100)));
  col->addWidget(
      PerformanceNote(tabPerformances, ZvTrNoop("A progressive JPEG picture shows at once in low quality and gets "
                                                "sharper while it loads.")));
  // Groups the quality label and list in one widget, so that SetControlsEnabled can switch them
  // together as the progressive JPEG and WebP-only options change.
  fpJpeg = new QWidget(tabPerformances);
  fpJpeg->setObjectName(QStringLiteral("fpJpeg"));
  auto* jpeg = new QHBoxLayout(fpJpeg);
  jpeg->setContentsMargins(24, 0, 0, 0);
  jpeg->addWidget(new QLabel(ZvTr("Quality"), fpJpeg));
  cbxJPEGQuality = new QComboBox(fpJpeg);
  cbxJPEGQuality->setObjectName(QStringLiteral("cbxJPEGQuality"));
  // Gives 45 entries, from "98%" down to "10%" in steps of 2. FillPerformancePage searches for
  // this exact text and cbxJPEGQualityChange reads the number back from it, so the three must keep
  // the same format.
  for (int q = 98; q >= 10; q -= 2) cbxJPEGQuality->addItem(QString::number(q) + u'%');
  jpeg->addWidget(cbxJPEGQuality);
  jpeg->addWidget(new QLabel(ZvTr("(Lower quality → Smaller image files size)"), fpJpeg));
  jpeg->addStretch(1);
  col->addWidget(fpJpeg);

  DVLabel11 = SectionTitle(tabPerformances, "DVLabel11");
  // The source text doubles its "&" and ends with a blank. Both are tidied because a label without
  // a buddy shows "&&" as two characters. The English title reads "Fonts & Librairies (CSS,
  // JavaScript, ...)".
  DVLabel11->setText(ZvTr("Fonts && Librairies ").trimmed().replace(QStringLiteral("&&"), QStringLiteral("&")) +
                     QStringLiteral(" (CSS, JavaScript, ...)"));
  col->addSpacing(12);
  col->addWidget(DVLabel11);
  chkUsePreload = check("chkUsePreload", ZvTrNoop("Preload requests and Reduce of pages render-blocking resources "
                                                  "in modern web browsers"));
  chkUseDisplaySwap = check("chkUseDisplaySwap", ZvTrNoop("Ensure text remains visible during webfonts load"));
  col->addWidget(chkUsePreload);
  col->addWidget(chkUseDisplaySwap);
  col->addStretch(1);

  // Check boxes and radio buttons answer code and user alike; the list only the user.
  connect(chkUseWebP, &QCheckBox::toggled, this, [this] { chkUseWebPClick(); });
  connect(chkFullWebP, &QCheckBox::toggled, this, [this] { chkFullWebPClick(); });
  connect(chkUseProgressiveJPEG, &QCheckBox::toggled, this, [this] { chkUseProgressiveJPEGClick(); });
  connect(cbxJPEGQuality, &QComboBox::activated, this, [this] { cbxJPEGQualityChange(); });
  for (QRadioButton* r : {rbtLazyloadNone, rbtLazyLoadNative, rbtLazyLoadScript})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // A change of choice fires toggled twice, for the button going off and for the one going on.
      // Answering the second one alone writes the setting once, with the new button already
      // checked.
      if (on) rbtLazyloadNoneClick();
    });
  connect(chkUsePreload, &QCheckBox::toggled, this, [this] { chkUsePreloadClick(); });
  connect(chkUseDisplaySwap, &QCheckBox::toggled, this, [this] { chkUseDisplaySwapClick(); });
}

// Copies the site's settings into the widgets. FUpdating stays up for the whole fill, and the
// handlers of this page return at once while it is up, so showing a value does not write it back
// to the site or ask a question.
void TZvMainFrameEnd::FillPerformancePage() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  const bool was = FUpdating;
  FUpdating = true;
  chkUsePreload->setChecked(site->GetUsePreload());
  chkUseDisplaySwap->setChecked(site->GetUseDisplaySwap());
  chkUseWebP->setChecked(site->GetUseWebP());
  const bool fullWebP = site->GetFullWebP();
  chkFullWebP->setChecked(fullWebP);
  // Reads the box and not the site, so it has to come after chkUseWebP has been set.
  chkFullWebP->setEnabled(chkUseWebP->isChecked() && IsWebPActivated());
  // Under WebP only, the progressive option shows as off and cannot be clicked, even if the site's
  // value is true. The fill itself leaves that value alone.
  chkUseProgressiveJPEG->setChecked(site->GetUseProgressiveJPEG() && !fullWebP);
  chkUseProgressiveJPEG->setEnabled(!fullWebP);
  SetControlsEnabled(fpJpeg, {}, site->GetUseProgressiveJPEG() && !fullWebP, false);
  // A stored quality of 80 selects "80%". A value without an entry, such as 85, gives index -1 and
  // an empty list, which cbxJPEGQualityChange ignores.
  cbxJPEGQuality->setCurrentIndex(cbxJPEGQuality->findText(QString::number(site->GetJPEGQuality()) + u'%'));
  // The numbers are those rbtLazyloadNoneClick writes: 0 none, 1 native, 2 script. Another value
  // leaves the buttons as they were.
  switch (site->GetLazyLoad()) {
  case 0:
    rbtLazyloadNone->setChecked(true);
    break;
  case 1:
    rbtLazyLoadNative->setChecked(true);
    break;
  case 2:
    rbtLazyLoadScript->setChecked(true);
    break;
  default:
    break;
  }
  // Has to be called here, because the handlers that refresh the badge are silent during the fill.
  ShowHidePerformanceAlert();
  FUpdating = was;
}

// The badge goes away when at least one picture option and at least one font option are checked.
// WebP with preload is enough; WebP with progressive JPEG and neither font option still shows it.
// It reads the boxes, so they must be up to date before the call.
void TZvMainFrameEnd::ShowHidePerformanceAlert() {
  const bool pictures = chkUseWebP->isChecked() || chkUseProgressiveJPEG->isChecked();
  const bool fonts = chkUseDisplaySwap->isChecked() || chkUsePreload->isChecked();
  imgPerformanceAlert->setVisible(!(pictures && fonts));
  // isHidden tells what was asked for the icon itself. isVisible would be false whenever a parent
  // or the window is not on screen, and the sign would then stay hidden.
  dvlPerformanceAlert->setVisible(!imgPerformanceAlert->isHidden());
  // The "!" sits in the middle of the icon it belongs to.
  dvlPerformanceAlert->adjustSize();
  dvlPerformanceAlert->move((imgPerformanceAlert->width() - dvlPerformanceAlert->width()) / 2,
                            (imgPerformanceAlert->height() - dvlPerformanceAlert->height()) / 2);
}

void TZvMainFrameEnd::chkUsePreloadClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetUsePreload(chkUsePreload->isChecked());
  ShowHidePerformanceAlert();
}

void TZvMainFrameEnd::chkUseDisplaySwapClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetUseDisplaySwap(chkUseDisplaySwap->isChecked());
  ShowHidePerformanceAlert();
}

void TZvMainFrameEnd::chkUseProgressiveJPEGClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetUseProgressiveJPEG(chkUseProgressiveJPEG->isChecked());
  // Uses the value read back from the site, so the quality row follows what the site has kept.
  SetControlsEnabled(fpJpeg, {}, site->GetUseProgressiveJPEG(), false);
  ShowHidePerformanceAlert();
}

void TZvMainFrameEnd::cbxJPEGQualityChange() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site || cbxJPEGQuality->currentIndex() < 0) return;
  // "80%" gives 80. Without a "%" the whole text is tried, and a text that is not a number leaves
  // the site unchanged.
  const QString text = cbxJPEGQuality->currentText();
  bool ok = false;
  const int quality = text.left(text.indexOf(u'%')).toInt(&ok);
  if (ok) site->SetJPEGQuality(quality);
}

// Serves all three radio buttons. Native is the remaining case: neither none nor script checked
// gives 1.
void TZvMainFrameEnd::rbtLazyloadNoneClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->SetLazyLoad(rbtLazyloadNone->isChecked() ? 0 : rbtLazyLoadScript->isChecked() ? 2 : 1);
}

void TZvMainFrameEnd::chkUseWebPClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  if (chkUseWebP->isChecked()) {
    TZvMediaLib* lib = MediaLibOf(*site);
    // The question comes only when the option is turned on. On refusal the box is put back quietly
    // and the method leaves before SetUseWebP, so the site keeps its value and the handler does
    // not run again.
    if (lib && !lib->ConfirmConvertAllMedia2WebP()) {
      SetQuietly(FUpdating, chkUseWebP, false);
      return;
    }
  }
  site->SetUseWebP(chkUseWebP->isChecked());
  chkFullWebP->setEnabled(chkUseWebP->isChecked() && IsWebPActivated());
  // Read after SetUseWebP, so the box shows what the site holds now. The handlers are live here:
  // if the box changes, chkFullWebPClick runs as for a click.
  chkFullWebP->setChecked(site->GetFullWebP());
  ShowHidePerformanceAlert();
}

// Turning the option on passes through a chain of checks that collect their result in refused; the
// site is changed only if none of them objects. Turning it off goes straight to SetFullWebP
// without a question.
void TZvMainFrameEnd::chkFullWebPClick() {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site || !IsWebPActivated()) return;
  if (chkFullWebP->isChecked()) {
    bool refused = !site->GetUseWebP();
    // The closing slashes must go first, because QFileInfo takes "/sites/blog/" as lying in
    // "/sites/blog", which would put the archive inside the site. "/sites/blog" gives "/sites",
    // the folder beside it.
    QString folder = site->DirRoot();
    while (folder.endsWith(u'/')) folder.chop(1);
    folder = QFileInfo(folder).path();
    const QString backup = MakeFullWebPBackupName(folder);
    if (backup.isEmpty()) {
      AppServices().MessageBox(
          ZvTr("The backup location \"%s\" is not accessible. Please check this drive or choose another location.")
              .replace(QStringLiteral("%s"), QDir::toNativeSeparators(folder)),
          TZvMsgKind::Error, mbOK, mbOK);
      refused = true;
    } else if (!refused) {
      const int answer = AppServices().MessageBox(
          ZvTr("All images on your website will be converted to WebP format and all original images using another "
               "format will be deleted. Since this action is irreversible, a backup file of your website will be "
               "automatically created beforehand in case you want to go back and restore it.<br>Do you want to "
               "continue?"),
          TZvMsgKind::Information, mbYes | mbNo, mbNo);
      if (answer != mbYes) {
        refused = true;
      } else if (const QString error = BackupBeforeFullWebP(backup); !error.isEmpty()) {
        AppServices().MessageBox(error, TZvMsgKind::Error, mbOK, mbOK);
        refused = true;
      } else {
        QString done = ZvTr("Your backup \"%s\" has been successfully created.");
        // The name and place follow on lines of their own, so the placeholder is removed with its
        // quotes and blank: "Your backup has been successfully created."
        done.remove(QStringLiteral("\"%s\" "));
        const QFileInfo archive(backup);
        AppServices().MessageBox(done + QStringLiteral("<br><br>") + ZvTr("File name :") + QStringLiteral("<br><b>") +
                                     archive.fileName() + QStringLiteral("</b><br>") + ZvTr("Location :") +
                                     QStringLiteral("<br><b>") + FolderWithSlash(archive.path()) +
                                     QStringLiteral("</b>"),
                                 TZvMsgKind::Information, mbOK, mbOK);
      }
    }
    // The icon is on display while WebP copies are still being made, and the originals may not go
    // before that ends. An archive written above stays on disk even if this check or the next
    // question refuses.
    if (!refused && FMainForm && FMainForm->imgWebPConvert && !FMainForm->imgWebPConvert->isHidden()) {
      AppServices().MessageBox(ZvTr("The creation of WebP images for your site is still in progress. You will only "
                                    "be able to enable this option once it is complete."),
                               TZvMsgKind::Information, mbOK, mbOK);
      refused = true;
    }
    if (!refused) {
      TZvMediaLib* lib = MediaLibOf(*site);
      if (lib && !lib->ConfirmConvertToFullWebP()) refused = true;
    }
    // Common exit of all refusals: the box goes back without waking this handler, and SetFullWebP
    // is not reached.
    if (refused) {
      SetQuietly(FUpdating, chkFullWebP, false);
      return;
    }
  }
  site->SetFullWebP(chkFullWebP->isChecked());
  const bool fullWebP = site->GetFullWebP();
  chkUseProgressiveJPEG->setEnabled(!fullWebP);
  // This change is not quiet. If the tick goes, chkUseProgressiveJPEGClick runs, writes the new
  // state into the site and refreshes the badge, so the next line reads the site after that.
  chkUseProgressiveJPEG->setChecked(site->GetUseProgressiveJPEG() && !fullWebP);
  SetControlsEnabled(fpJpeg, {}, site->GetUseProgressiveJPEG() && !fullWebP, false);
}

// Returns the full path of a free archive name, or an empty string if there is no site or the
// folder cannot be reached; the caller reports the latter. A site "My blog" gives
// "Backup-Before-WebP_My_blog.zva" in English.
QString TZvMainFrameEnd::MakeFullWebPBackupName(const QString& folder) const {
  TZvSite* site = CurrentSite();
  if (!site || folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  const QString dir = FolderWithSlash(folder);
  QString name = QStringLiteral("Backup-") + ZvTr("Before") + QStringLiteral("-WebP_") +
                 QString(site->GetName()).replace(u' ', u'_');
  // Cut before the number is added, so the "(2)" that tells two archives apart cannot be lost.
  name.truncate(60);
  // Swaps one character for one, so the length stays. "News: 2/3" ends as "News__2_3"; a "/" left
  // in place would be read as a subfolder.
  for (QChar& c : name)
    if (kUnsafeNameChars.contains(c)) c = u'_';
  if (QFileInfo::exists(dir + name + QStringLiteral(".zva"))) {
    // The first archive carries no number, so counting starts at 2. With the plain name and "(2)"
    // both taken, the result is "(3)".
    int n = 2;
    while (QFileInfo::exists(dir + name + u'(' + QString::number(n) + QStringLiteral(").zva"))) ++n;
    name += u'(' + QString::number(n) + u')';
  }
  return dir + name + QStringLiteral(".zva");
}

// Returns an empty string on success and the text to show on failure, so no failure may leave the
// result empty.
QString TZvMainFrameEnd::BackupBeforeFullWebP(const QString& file) {
  TZvSite* site = CurrentSite();
  const QString failed = ZvTr("The backup could not be written.");
  if (!site) return failed;
  TDVWaitCursor wait;
  // Written under a name of its own, then given its final name only when complete and
  // only while that name is still free.
  const QString part = QFileInfo(file).path() + u'/' + MakeBackupName(file + QStringLiteral(".part"));
  QString result;
  // An exception becomes a message here. One without a text gets the general one, because an empty
  // result would read as success.
  try {
    result = TZvSiteArchives::BackupSite(
        part, ZvTr("This backup has been generated just before converting and replacing all images in WebP format"),
        site->DirRoot(), QString());
  } catch (const std::exception& e) {
    result = QString::fromUtf8(e.what());
    if (result.isEmpty()) result = failed;
  }
  // Success also needs the written file to exist and to take its final name. QFile::rename does
  // not overwrite, so an archive that appeared under that name meanwhile is kept and the backup
  // counts as failed.
  if (result.isEmpty() && (!QFileInfo(part).isFile() || !QFile::rename(part, file))) result = failed;
  if (!result.isEmpty()) QFile::remove(part);
  return result;
}

// For callers that must switch the option off whatever the page shows. The last line covers what
// the handler does not reach: a box already unchecked, or handlers kept silent by FUpdating.
void TZvMainFrameEnd::UncheckUseWebP() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  // Unchecking the box turns the setting off through its handler.
  if (chkUseWebP->isChecked() && !FUpdating) chkUseWebP->setChecked(false);
  if (site->GetUseWebP()) site->SetUseWebP(false);
}
