// The publish options of the options card (backup archive, sound, power-off, automatic
// publication, the optimizer's limit) and what follows a successful publication: the backup
// archive, the real-time stock status, the requests to the site's own scripts, the beeps and
// the power-off.
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "fzvMainForm.h"
#include "uzvSiteSettingsBase.h"
#include "fzvMainFrameEnd.h"
#include "fzvMainFrameSiteProps.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAfterPublish.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvControlHelpers.h"
#include "uzvPublication.h"
#include "uzvServicesData.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvSiteLanguages.h"

namespace {

// The time-out of each request to the site's own scripts.
constexpr int kSiteScriptTimeoutMs = 10000;

// The caption arrives untranslated and is translated here, so callers pass literals wrapped in
// ZvTrNoop. Passing an already translated text would send it through ZvTr a second time.
QCheckBox* OptionsCheck(QWidget* parent, const char* name, const char* caption) {
  auto* c = new QCheckBox(ZvTr(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

// Works on a copy of the widget's font, so family and size stay as they are and only the weight
// changes.
void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// The placeholders are filled by plain text replacement after translation, so a translation must
// keep %d and %%. With 40, the "%d %%" part becomes "40 %".
QString BackupProgressText(int percent) {
  return FixBackingUpWording(ZvTr("Backuping your site...%d %%"))
      .replace(QLatin1String("%d"), QString::number(percent))
      .replace(QLatin1String("%%"), QStringLiteral("%"));
}

// The answer of a GET to one of the site's scripts, for the log: the body, else the reason.
QString ScriptAnswer(const QString& url, TDVHttpAbort* abort) {
  const TDVHttpAnswer a = HttpGetAnswer(url, kSiteScriptTimeoutMs, kSiteScriptTimeoutMs, 64 * 1024, abort);
  // An answer with an empty body comes back as an empty string; the error text is used only when
  // nothing answered.
  if (!a.answered) return a.error;
  return QString::fromUtf8(a.body).trimmed();
}

// The requests to the site's scripts, one at a time off the window's thread: the window goes
// on painting and its timers run, and a request that takes more than a moment shows a progress
// window whose Stop ends it at once; the requests left are then not sent.
class TSiteScriptRequests {
 public:
  // The owner is only pointed to, so it must outlive this object. The sticky stop flag covers one
  // run, so a new object is needed for each series of requests.
  explicit TSiteScriptRequests(QWidget* owner) : FOwner(owner) {}
  // The answer for the log: the body, else why none came.
  QString Answer(const QString& url) {
    // Once the user has stopped one request, every later call returns here without contacting the
    // site.
    if (FStopped) return StoppedText();
    // Both objects are shared with the job, and the address is copied into it. After a Stop this
    // function returns while the job may still be finishing, so references to locals could dangle.
    auto abort = std::make_shared<TDVHttpAbort>();
    auto answer = std::make_shared<QString>();
    if (ZvRunWithoutBlocking(FOwner, ZvTr("Contacting your website..."),
                             [abort, answer, url] { *answer = ScriptAnswer(url, abort.get()); }))
      return *answer;
    // Reached when the wait ended before the job did: the abort ends the pending request, and its
    // late result lands in the shared string, where nobody reads it.
    abort->Abort();
    FStopped = true;
    return StoppedText();
  }

 private:
  static QString StoppedText() { return QStringLiteral("stopped by the user"); }
  QWidget* FOwner;
  bool FStopped = false;
};

// The list of the name combo from the site's recent backup names; its text stays.
void RefillBackupNames(QComboBox* combo, TZvSite& site) {
  // Saved first because clear() also empties the edit field, and filling an empty combo selects
  // its first entry. Restoring it last keeps a typed name even when the list does not contain it.
  const QString name = combo->currentText();
  QStringList names;
  site.FillWithBackupFilenameMRU(names);
  combo->clear();
  combo->addItems(names);
  combo->setCurrentText(name);
}

} // namespace

// Creates the controls from top to bottom and connects their signals only at the end, so the
// initial states set on the way run no handler. The transfer card's cpnlPublishDetails must
// already exist, since it becomes the parent of one check box. Values of the site are filled in by
// ReloadPublishOptions.
void TZvMainFrameEnd::BuildPublishOptions(QWidget* parent, QVBoxLayout* col) {
  auto* title = new QLabel(ZvTr("Publish option"), parent);
  title->setObjectName(QStringLiteral("lblPublishOptions"));
  SetBold(title, true);
  col->addWidget(title);

  chkBackupAfterPublish = OptionsCheck(parent, "chkBackupAfterPublish", ZvTrNoop("Backup your site after publishing"));
  col->addWidget(chkBackupAfterPublish);
  // The file name and location controls share one panel, so UpdatePublishOptions can enable or
  // disable them with a single call.
  pnlAutoBackupOptions = new QWidget(parent);
  pnlAutoBackupOptions->setObjectName(QStringLiteral("pnlAutoBackupOptions"));
  auto* backup = new QGridLayout(pnlAutoBackupOptions);
  backup->setContentsMargins(24, 0, 0, 0);
  lblBackupFilename = new QLabel(ZvTr("File name :"), pnlAutoBackupOptions);
  lblBackupFilename->setObjectName(QStringLiteral("lblBackupFilename"));
  cbxBackupFilename = new QComboBox(pnlAutoBackupOptions);
  cbxBackupFilename->setObjectName(QStringLiteral("cbxBackupFilename"));
  cbxBackupFilename->setEditable(true);
  cbxBackupFilename->setMinimumContentsLength(24);
  lblBackupFilename->setBuddy(cbxBackupFilename);
  rbtBackupOverwrited = new QRadioButton(ZvTr("Replace it"), pnlAutoBackupOptions);
  rbtBackupOverwrited->setObjectName(QStringLiteral("rbtBackupOverwrited"));
  rbtBackupAdded = new QRadioButton(ZvTr("Keep both (add numbers)"), pnlAutoBackupOptions);
  rbtBackupAdded->setObjectName(QStringLiteral("rbtBackupAdded"));
  // Radio buttons with the same parent exclude each other, so checking one clears the other.
  // ReloadPublishOptions relies on this and only ever checks a button.
  rbtBackupOverwrited->setChecked(true);
  // Hidden like the layout has them; their state is kept and used.
  rbtBackupOverwrited->hide();
  rbtBackupAdded->hide();
  dvlChangeBackupPath = new TDVLabel(pnlAutoBackupOptions);
  dvlChangeBackupPath->setObjectName(QStringLiteral("dvlChangeBackupPath"));
  dvlChangeBackupPath->SetHyperLink(true);
  dvlChangeBackupPath->setText(ZvTr("Location :"));
  dvlChangeBackupPath->setFocusPolicy(Qt::TabFocus);
  lblBackupPath = new QLabel(pnlAutoBackupOptions);
  lblBackupPath->setObjectName(QStringLiteral("lblBackupPath"));
  lblBackupPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  backup->addWidget(lblBackupFilename, 0, 0);
  backup->addWidget(cbxBackupFilename, 0, 1, Qt::AlignLeft);
  // Hidden widgets take no room in a grid layout, so the location in row 3 appears directly under
  // the file name.
  backup->addWidget(rbtBackupOverwrited, 1, 1);
  backup->addWidget(rbtBackupAdded, 2, 1);
  backup->addWidget(dvlChangeBackupPath, 3, 0);
  backup->addWidget(lblBackupPath, 3, 1);
  backup->setColumnStretch(1, 1);
  col->addWidget(pnlAutoBackupOptions);

  chkPlaySoundAfterPublish =
      OptionsCheck(parent, "chkPlaySoundAfterPublish", ZvTrNoop("Play a sound of 3 beeps after publication"));
  chkShutdownAfterPublish =
      OptionsCheck(parent, "chkShutdownAfterPublish", ZvTrNoop("Shutdown computer after publication"));
  col->addWidget(chkPlaySoundAfterPublish);
  col->addWidget(chkShutdownAfterPublish);
  // Its mirror on the transfer card, placed there by the card.
  chkShutdownAfterPublish2 =
      OptionsCheck(cpnlPublishDetails, "chkShutdownAfterPublish2", ZvTrNoop("Shutdown computer after publication"));

  auto* autoRow = new QHBoxLayout;
  chkAutoPublish = OptionsCheck(parent, "chkAutoPublish", ZvTrNoop("Publish website at :"));
  cbxPublishHour = new QComboBox(parent);
  cbxPublishHour->setObjectName(QStringLiteral("cbxPublishHour"));
  // Entries run from "00" to "23", so the index of an entry is the hour itself; 7 is shown as
  // "07". cbxPublishHourChange stores the index on that basis.
  for (int h = 0; h < 24; ++h) cbxPublishHour->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
  const int hour = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("BackupHour"), 23);
  // A stored hour outside 0 to 23 falls back to 23, so the combo is not left without a selection.
  cbxPublishHour->setCurrentIndex(hour >= 0 && hour < 24 ? hour : 23);
  lblPublishHour = new QLabel(QStringLiteral("h"), parent);
  lblPublishHour->setObjectName(QStringLiteral("lblPublishHour"));
  autoRow->addWidget(chkAutoPublish);
  autoRow->addWidget(cbxPublishHour);
  autoRow->addWidget(lblPublishHour);
  autoRow->addStretch(1);
  col->addLayout(autoRow);

  auto* stopRow = new QHBoxLayout;
  chkStopPublishOnWarnings =
      OptionsCheck(parent, "chkStopPublishOnWarnings",
                   ZvTrNoop("Do not allow publishing if the number of site optimizations detected is greater than"));
  cbxMaxOptimAccepted = new QComboBox(parent);
  cbxMaxOptimAccepted->setObjectName(QStringLiteral("cbxMaxOptimAccepted"));
  // The entries start at 1, so the index is one less than the limit shown: index 2, preselected
  // below, means 3. Changing this range also means changing the clamp in ReloadPublishOptions.
  for (int n = 1; n <= 13; ++n) cbxMaxOptimAccepted->addItem(QString::number(n));
  cbxMaxOptimAccepted->setCurrentIndex(2);
  cbxMaxOptimAccepted->setEnabled(false);
  stopRow->addWidget(chkStopPublishOnWarnings);
  stopRow->addWidget(cbxMaxOptimAccepted);
  stopRow->addStretch(1);
  col->addLayout(stopRow);

  // The folder dialog sits behind a replaceable function, which dvlChangeBackupPathClick calls. A
  // replacement has to be set after this method has run, or it is overwritten here.
  FBrowseFolder = [this](const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(this, caption, start);
  };

  // toggled also fires when code changes a check box, which is why the handlers that write to the
  // site test FUpdating.
  connect(chkBackupAfterPublish, &QCheckBox::toggled, this, [this] { chkBackupAfterPublishClick(); });
  connect(chkPlaySoundAfterPublish, &QCheckBox::toggled, this, [this] { chkPlaySoundAfterPublishClick(); });
  connect(chkShutdownAfterPublish, &QCheckBox::toggled, this,
          [this] { chkShutdownAfterPublishClick(chkShutdownAfterPublish); });
  connect(chkShutdownAfterPublish2, &QCheckBox::toggled, this,
          [this] { chkShutdownAfterPublishClick(chkShutdownAfterPublish2); });
  connect(chkAutoPublish, &QCheckBox::toggled, this, [this] { chkAutoPublishClick(); });
  // activated fires only for a choice made by the user, so setting the index from code writes
  // nothing to the settings.
  connect(cbxPublishHour, &QComboBox::activated, this, [this] { cbxPublishHourChange(); });
  connect(chkStopPublishOnWarnings, &QCheckBox::toggled, this, [this] { chkStopPublishOnWarningsClick(); });
  connect(cbxMaxOptimAccepted, &QComboBox::activated, this, [this] { cbxMaxOptimAcceptedChange(); });
  connect(dvlChangeBackupPath, &TDVLabel::clicked, this, [this] { dvlChangeBackupPathClick(); });
}

// ---- enabled states ----

void TZvMainFrameEnd::UpdatePublishButtons() {
  TZvSite* site = CurrentSite();
  const TXMLTag* general = site ? site->XMLData()->FindTag(kSiteGeneral) : nullptr;
  // Only the presence of the date counts, not its value. Without a site or its general section the
  // result is false, and direct publishing stays disabled.
  const bool published = general && general->FindTag(QStringLiteral("lastpublicationdate"));
  btnDirectPublish->setEnabled(published && !chkAutoPublish->isChecked());
  // The default button moves with the enabled state: direct publishing when it is available,
  // otherwise publishing everything.
  btnDirectPublish->setDefault(btnDirectPublish->isEnabled());
  sbtPublishAll->setDefault(!btnDirectPublish->isEnabled());
}

// Derives the enabled states from the check boxes alone and writes nothing to the site, so it can
// be called after any change, with or without a current site.
void TZvMainFrameEnd::UpdatePublishOptions() {
  UpdatePublishButtons();
  const bool autoOn = chkAutoPublish->isChecked();
  cbxPublishHour->setEnabled(autoOn);
  lblPublishHour->setEnabled(autoOn);
  SetBold(chkAutoPublish, autoOn);
  // While automatic publication is on, the manual actions are locked; UpdatePublishButtons has
  // already disabled direct publishing for the same reason.
  sbtPublishAll->setEnabled(!autoOn);
  sbtEraseWebsite->setEnabled(!autoOn);
  pnlAutoBackupOptions->setEnabled(chkBackupAfterPublish->isChecked());
}

void TZvMainFrameEnd::ReloadPublishOptions() {
  TZvSite* site = CurrentSite();
  if (site) {
    // The previous value is put back at the end instead of false, so a reload nested in another
    // update does not lift the outer guard. While it is set, the handlers fired by these changes
    // write nothing back to the site.
    const bool updating = FUpdating;
    FUpdating = true;
    // The site's own setting wins; without one the program-wide setting decides, and without that
    // the option is off.
    chkBackupAfterPublish->setChecked(site->ReadBoolSetting(
        kSiteHost, QStringLiteral("backup_after_publish"),
        SettingsIni().ReadBool(QStringLiteral("WebHost"), QStringLiteral("BackupAfterPublish"), false)));
    chkPlaySoundAfterPublish->setChecked(site->GetPlaySoundAfterPublish());
    // Turns the limit into an index and keeps it within the 13 entries: 3 gives index 2, 0 gives
    // index 0, and 20 gives index 12.
    cbxMaxOptimAccepted->setCurrentIndex(std::clamp(site->GetOptimMaxAccepted() - 1, 0, 12));
    chkStopPublishOnWarnings->setChecked(site->GetOptimStopPublishOnErrors());
    // Called directly because setChecked emits nothing when the state is unchanged, and the
    // limit's combo must still be enabled or disabled to match. FUpdating keeps it from writing.
    chkStopPublishOnWarningsClick();
    lblBackupPath->setText(site->GetZvaBackupFolder());
    if (site->ReadBoolSetting(kSiteGeneral, QStringLiteral("backup_publish_overwrite"), true))
      rbtBackupOverwrited->setChecked(true);
    else
      rbtBackupAdded->setChecked(true);
    RefillBackupNames(cbxBackupFilename, *site);
    FUpdating = updating;
  }
  // Runs without a site too: the options then keep their last values, but direct publishing is
  // disabled.
  UpdatePublishOptions();
}

// On an editable combo this sets the edit text, so the name need not be in the list.
void TZvMainFrameEnd::SetBackupFilename(const QString& fileName) { cbxBackupFilename->setCurrentText(fileName); }

// ---- option handlers ----

void TZvMainFrameEnd::chkBackupAfterPublishClick() {
  // Stored only for a change by the user; the update of the enabled states below also runs during
  // a reload, because the panel has to follow the check box either way.
  if (TZvSite* site = CurrentSite(); site && !FUpdating) {
    site->SettingsArea(kSiteHost)->WriteBool(QStringLiteral("backup_after_publish"),
                                             chkBackupAfterPublish->isChecked());
    site->SetModified(true);
  }
  UpdatePublishOptions();
}

void TZvMainFrameEnd::chkPlaySoundAfterPublishClick() {
  if (TZvSite* site = CurrentSite(); site && !FUpdating)
    site->SetPlaySoundAfterPublish(chkPlaySoundAfterPublish->isChecked());
}

void TZvMainFrameEnd::chkShutdownAfterPublishClick(QCheckBox* Sender) {
  // Done before the guard on purpose: the mirrored box reaches this handler with FUpdating set,
  // and must still get its bold text.
  SetBold(Sender, Sender->isChecked());
  if (FUpdating) return;
  // Setting the other box fires this handler again with that box as Sender; the guard makes that
  // inner call return before it can set the first one back. Plain true and false suffice, as this
  // point is reached only when the flag was clear.
  FUpdating = true;
  QCheckBox* other = Sender == chkShutdownAfterPublish ? chkShutdownAfterPublish2 : chkShutdownAfterPublish;
  other->setChecked(Sender->isChecked());
  FUpdating = false;
}

void TZvMainFrameEnd::chkAutoPublishClick() {
  // The timer follows the check box; without a main form or timer only the enabled states change.
  if (FMainForm && FMainForm->btnPublishTimer) {
    if (chkAutoPublish->isChecked()) FMainForm->btnPublishTimer->start();
    else FMainForm->btnPublishTimer->stop();
  }
  UpdatePublishOptions();
}

// Goes through the check box, so its toggled signal stops the timer and unlocks the manual
// buttons. If it is already unchecked, nothing happens.
void TZvMainFrameEnd::UncheckAutoPublish() { chkAutoPublish->setChecked(false); }

void TZvMainFrameEnd::cbxPublishHourChange() {
  // Index -1 means no selection and is not stored. The hour goes to the program's settings, so it
  // is shared by all sites, and BuildPublishOptions reads it back from the same key.
  if (cbxPublishHour->currentIndex() >= 0)
    SettingsIni().WriteInteger(QStringLiteral("General"), QStringLiteral("BackupHour"), cbxPublishHour->currentIndex());
}

void TZvMainFrameEnd::chkStopPublishOnWarningsClick() {
  // Outside the guard, because the combo must follow the check box during a reload as well.
  cbxMaxOptimAccepted->setEnabled(chkStopPublishOnWarnings->isChecked());
  if (TZvSite* site = CurrentSite(); site && !FUpdating)
    site->SetOptimStopPublishOnErrors(chkStopPublishOnWarnings->isChecked());
}

void TZvMainFrameEnd::cbxMaxOptimAcceptedChange() {
  TZvSite* site = CurrentSite();
  if (!site || FUpdating || cbxMaxOptimAccepted->currentIndex() < 0) return;
  const int value = cbxMaxOptimAccepted->currentIndex() + 1;
  // Choosing the value already in force leaves the site untouched. Index 4, for instance, stands
  // for a limit of 5 and is written only if the site holds another number.
  if (site->GetOptimMaxAccepted() != value) site->SetOptimMaxAccepted(value);
}

void TZvMainFrameEnd::dvlChangeBackupPathClick() {
  TZvSite* site = CurrentSite();
  if (!site || !FBrowseFolder) return;
  // The dialog starts in the folder now shown, or in the home folder when that one no longer
  // exists.
  const QString start = QFileInfo(lblBackupPath->text()).isDir() ? lblBackupPath->text() : QDir::homePath();
  const QString folder = FBrowseFolder(ZvTr("Choose a backup folder"), start);
  // Cancelling the dialog gives an empty string, and the current folder stays.
  if (folder.isEmpty()) return;
  site->SetZvaBackupFolder(folder);
  // Shows what the site returns rather than the raw choice. The label matters beyond display:
  // DoBackupAfterPublish takes its target folder from this text.
  lblBackupPath->setText(site->GetZvaBackupFolder());
  site->SetModified(true);
}

// ---- after a successful publication ----

QString TZvMainFrameEnd::DoBackupAfterPublish(QObject* Sender, bool bSkipISBackup) {
  TZvSite* site = CurrentSite();
  // An empty result means no error, which includes having nothing to do; any other result is the
  // message for the user.
  if (!site || !chkBackupAfterPublish->isChecked()) return {};
  // The bar is set to a 0 to 100 scale because the backup reports its progress in percent.
  pgbPublishTotal->setMaximum(100);
  pgbPublishTotal->setValue(0);
  pgbPublishTotal->show();
  lblPublishTotal->setText(BackupProgressText(0));
  // repaint() draws at once instead of waiting for the event loop, so the text is visible before
  // the long work starts.
  lblPublishTotal->repaint();

  // The services' data go into the archive, fetched fresh unless just restored (or erased).
  if (Sender != sbtEraseWebsite && !bSkipISBackup && site->GetUseIServiceData() &&
      site->XMLData()->ReadBool(QStringLiteral("site.iserv.autobackup"), true)) {
    // This has to come before the archive is made, or the archive would hold the older services'
    // data. A function set in FBackupServicesData takes the place of the standard fetch.
    if (FBackupServicesData) FBackupServicesData(*site);
    else IS_BackupData(*site, true, false);
  }

  QString folder = lblBackupPath->text();
  const QString name = cbxBackupFilename->currentText().trimmed();
  site->SettingsArea(kSiteGeneral)
      ->WriteBool(QStringLiteral("backup_publish_overwrite"), rbtBackupOverwrited->isChecked());
  site->AddBackupFilenameToMRU(name);
  RefillBackupNames(cbxBackupFilename, *site);

  const QString failed = ZvTr("An error occurred. Backup aborted.") + QStringLiteral(" (") + name + QStringLiteral(".zva)");
  // A name is a file name, never a path.
  for (const QChar c : TZvMainFrameSiteProps::ForbiddenBackupChars())
    if (name.contains(c)) return failed;
  // An empty name would give a file called just ".zva", and the two dot names stand for folders,
  // so all three are refused before any file is touched.
  if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String(".")) return failed;
  folder = FolderWithSlash(folder);

  // The final name can differ from the typed one when both archives are to be kept, so from here
  // on paths and the last message use finalName.
  const QString finalName = AfterPublishBackupName(folder, name, rbtBackupAdded->isChecked());
  const QString archive = folder + finalName + QStringLiteral(".zva");
  // The temporary file lies next to its target, so the final step is a rename within one folder.
  // For "shop" it is "shop.zva.tmp"; a leftover from an interrupted run is removed first.
  const QString temp = archive + QStringLiteral(".tmp");
  QFile::remove(temp);
  QString result;
  try {
    // Failure can arrive as a returned message or as an exception; both end up in result, where
    // empty stands for success.
    result = TZvSiteArchives::BackupSite(
        temp, ZvTr("This backup has been generated just after the last successful publication of your site"),
        site->DirRoot(), QStringLiteral("*.zva.tmp"),
        [this](double percent, bool&) { OnZFAfterPublishBackupProgress(percent); }, {}, site->GetArchivePassword());
  } catch (const std::exception& e) {
    result = QString::fromUtf8(e.what());
    // An exception without text would otherwise leave result empty and pass for success.
    if (result.isEmpty()) result = failed;
  }
  // No message but no file either counts as a failure, so the rename below always has a complete
  // source.
  if (result.isEmpty() && !QFileInfo(temp).isFile()) result = failed;
  if (!result.isEmpty()) {
    // Removes the partial file; an existing archive under the final name has not been touched at
    // this point.
    QFile::remove(temp);
    return result;
  }
  // The previous archive is replaced in one step, only by the complete new one.
  if (!RenameReplacing(temp, archive)) return ZvTr("An error occurred. Backup aborted.") + QStringLiteral(" (") +
                                                finalName + QStringLiteral(".zva)");
  // Stamped only after the rename, so a failed backup keeps the earlier date. The archive just
  // made cannot contain this new date, as it was written before.
  site->XMLData()->WriteDateTime(QStringLiteral("site.general.lastbackupdate"), QDateTime::currentDateTime());
  site->Save();
  return {};
}

void TZvMainFrameEnd::OnZFAfterPublishBackupProgress(double percent) {
  // Rounds to the nearest whole percent, so 41.5 shows as 42; bar and text use the same number and
  // cannot disagree.
  const int p = int(std::lround(percent));
  SetProgressBarPosition(pgbPublishTotal, p);
  lblPublishTotal->setText(BackupProgressText(p));
  lblPublishTotal->repaint();
}

void TZvMainFrameEnd::AfterPublicationRequests() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  // A value of the run: kept with the others, the site document is not written again for it.
  TXMLTag* general = site->SettingsArea(kSiteGeneral);
  // The tag is either "activated" or absent; deleting it clears a status left by an earlier
  // publication.
  if (site->GetUseISForm2mailRealtimeStock())
    general->WriteString(QStringLiteral("last_online_rts_status"), QStringLiteral("activated"));
  else
    general->DeleteTag(QStringLiteral("last_online_rts_status"));
  KeepRunValues(false);

  // The address the host panel shows, read afresh from the site.
  QString url = site->GetAbsoluteURL();
  url.replace(u'\\', u'/');
  // Checked before the slash is added, since an empty address would otherwise become "/" and
  // requests would go out without a host.
  if (url.isEmpty()) return;
  // The script paths below are appended directly, so the address must end in exactly the separator
  // they lack: "host\shop" has become "host/shop" and now becomes "host/shop/".
  if (!url.endsWith(u'/')) url += u'/';
  // Each answer, or why none came, goes to the log; the window is not held meanwhile.
  TSiteScriptRequests requests(this);
  // On unless the settings turn it off. The answer is part of the log text, so the line is written
  // when the request has ended, not when it starts.
  if (site->GetUseIServices() && SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("CheckIServData"), true))
    AppServices().Log(QStringLiteral("Check iserv dirs (") +
                      requests.Answer(url + QStringLiteral("_iserv/common/chkdirs.php")) + u')');
  // Off by default, as a missing setting counts as 0. If the user stopped the first request, this
  // one is not sent, but its log line still appears with the stop text.
  if (SettingsIni().ReadInteger(QStringLiteral("Updates"), QStringLiteral("UpdateCerts"), 0) > 0 &&
      site->IsPaymentUsed(QStringLiteral("STRIPE")))
    AppServices().Log(QStringLiteral("Update Stripe Certificate (") +
                      requests.Answer(url + QStringLiteral("_iserv/stripe-php/update_certs.php")) + u')');
}

void TZvMainFrameEnd::AfterPublicationSoundAndPowerOff() {
  TZvSite* site = CurrentSite();
  // The first pair of parentheses fetches the hook, the second calls it; without a hook no sound
  // is played.
  if (site && site->GetPlaySoundAfterPublish() && AfterPublishSoundHook()) AfterPublishSoundHook()();
  // Reading one of the two boxes is enough, because chkShutdownAfterPublishClick keeps them equal.
  if (chkShutdownAfterPublish->isChecked()) {
    // Logged before the hook runs, since the program may not get to write anything afterwards.
    // Power-off comes last so that the sound hook is called first.
    AppServices().Log(QStringLiteral("Shutting down the computer after a successful publication"));
    if (PowerOffHook()) PowerOffHook()();
  }
}
