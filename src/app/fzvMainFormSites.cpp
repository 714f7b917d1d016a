// The main window's open site: opening, closing, saving, undo, the caption, the per-site lock
// and the launch token of another instance.
#include "fzvMainForm.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvFormerSites.h"
#include "uzvSite.h"
#include "uzvSiteLists.h"
#include "uzvWorkFrameViews.h"
#include "uzvFrameIds.h"

namespace {

// Opening runs in a fixed order: the file must exist, the current site is closed, the new file is
// locked and read, then the caption, language list and frames are refreshed. Undo is the same road
// with the save question skipped, so the site is read again from disk. One site is open at a time:
// FOwnedSite owns it, AppServices points to it and FCurrentSiteMutex holds its lock, and closing
// releases the three together. Closing the window passes through the same CloseSite, which can
// still refuse. Launch tokens are computed from the file name alone, so a second instance can
// recompute and compare them.
const QString kSiteFile = QStringLiteral("site14.xml");

// A save is running (its re-entry guard: a save's waits let window messages through, so a
// second request can arrive meanwhile).
bool GSaveRunning = false;

// Takes an obsolete template out of use: renamed, or deleted when it cannot be renamed.
void RetireFile(const QString& from, const QString& to) {
  if (!QFile::exists(from)) return;
  // QFile::rename does not overwrite, so a target left by an earlier run has to go first.
  QFile::remove(to);
  if (!QFile::rename(from, to)) QFile::remove(from);
}

QString Unquoted(QString text) { return text.remove(u'"'); }

} // namespace

void RetireObsoletePaymentTemplates(const QString& shop) {
  // The French file is the marker for the whole job: once it has been renamed or deleted, later
  // calls return here and the English file is not looked at.
  if (!QFile::exists(shop + QStringLiteral("pm.bnp-fr.xml"))) return;
  RetireFile(shop + QStringLiteral("pm.bnp-fr.xml"), shop + QStringLiteral("pm.bnp-fr._xml"));
  RetireFile(shop + QStringLiteral("pm.bnp-en.xml"), shop + QStringLiteral("pm.bnp-en._xml"));
}

TZvSite* TZvMainForm::CurrentSite() const { return AppServices().CurrentSite(); }

// Picks the file by priority: a command line with a valid token, the first recent site, the stored
// last site, then the default site. The last one is returned even when it does not exist yet, so
// the caller has to ask OpenSite to create it.
QString TZvMainForm::StartupSiteFile(const QStringList& args) {
  if (CheckParamStr(args)) return Unquoted(args.at(0));
  // The recent sites list keeps the last site first.
  const QString recent = GetLastOpenSite();
  if (!recent.isEmpty()) return recent;
  // The site opened last, when it is a site of this version that still exists.
  const QString last = QDir::fromNativeSeparators(
      SettingsIni().ReadString(kGeneralSection, QStringLiteral("LastSiteOpened"), QString()));
  if (!last.isEmpty() && last.endsWith(kSiteFile) && QFileInfo(last).isFile()) return last;
  return SitesDir() + QStringLiteral("defaultV14/") + kSiteFile;
}

// Returns false when the file is missing, when closing the current site is refused, when an import
// stops or when the site cannot be read. A missing file is noticed before anything is closed, so
// the current site then stays open.
bool TZvMainForm::OpenSite(const QString& SiteFileName, bool CreateIfNotExists, bool bOpenAfterRestore, bool bIsUndo) {
  QString f = QDir::fromNativeSeparators(SiteFileName);
  // This clean-up is optional; an exception from it must not prevent the site from opening.
  try {
    RetireObsoletePaymentTemplates(ShopcartDir());
  } catch (...) {
  }
  FShowPublishResults = false;
  pnlToolbar->pnlPubstatus->hide();

  if (CreateIfNotExists && !QFileInfo::exists(f)) {
    TZvSite::CreateNewSite(ZvTr("My Web Site"), QFileInfo(f).absolutePath());
  }
  if (!QFileInfo::exists(f)) return false;
  // These facts are taken from the original file name now, because OpenFormerSite replaces f with
  // the name of the converted file.
  const bool former = IsFormerSiteFile(f);
  const int formerVersion = former ? FormerSiteVersion(f) : 0;
  const bool recentFormer = former && IsRecentFormerSiteFile(f);
  QString importName;
  if (former) {
    // Imported or converted on its own road, which closes the current site itself.
    f = OpenFormerSite(f, bOpenAfterRestore, importName);
    if (f.isEmpty()) return false;
  } else if (!CloseSite(bIsUndo)) {
    return false;
  }

  {
    TDVWaitCursor wait;
    // The lock is taken before the file is read, and the catch below gives it back when reading
    // fails.
    LockSite(f);
    // btnUndoClick reads this property to know which file to open again; it holds the converted
    // name for a site of a former version.
    pnlToolbar->btnUndo->setProperty("HelpKeyword", f);
    try {
      // The site makes itself the current site while it is being read.
      FOwnedSite = std::make_unique<TZvSite>(f, true, [this](TZvSite* sender) { OnSiteModified(sender); });
    } catch (const EZvSiteError&) {
      // The user has been told; the file is left as it is.
      UnlockSite();
      return false;
    }
    AppServices().SetCurrentSite(FOwnedSite.get());
    if (former) {
      // Sites of version 4 or below get a theme here, with the user asked to choose one; a
      // converted site of version 5, for example, skips this block.
      if (formerVersion <= 4) {
        GetDefaultSiteTheme(true);
        if (!importName.isEmpty()) FOwnedSite->SetName(importName);
      }
      if (recentFormer && !FNewSiteName.isEmpty()) {
        FOwnedSite->SetName(FNewSiteName);
        // The name serves one import only; left in place, it would also rename the next recent
        // former site that is opened.
        FNewSiteName.clear();
      }
      // The converted site starts without a last publication date, and the save below writes this
      // together with the new name and theme.
      FOwnedSite->XMLData()->DeleteTag(QStringLiteral("site.general.lastpublicationdate"));
      FOwnedSite->Save(false);
    } else if (FOwnedSite->GetModified()) {
      FOwnedSite->Save(false);
    }
  }

  if (CurrentSite()) {
    AddToMRU(f);
    SettingsIni().WriteString(kGeneralSection, QStringLiteral("LastSiteOpened"), f);
  }
  UpdateCaption();
  FillLangList();
  ResetSkipActivates();
  RefreshStartFrame();
  GotoFrame(zfStart, 0);
  const int wParam = bIsUndo ? 1 : 0;
  // Queued, so the frames are told only after OpenSite has returned to the event loop.
  QMetaObject::invokeMethod(this, [this, wParam] { WMSiteOpened(wParam); }, Qt::QueuedConnection);
  return true;
}

// Asks for the current site again instead of receiving it, since it may have been closed while the
// call was queued. After an undo (WParam 1) the Git versions are not listed again.
void TZvMainForm::WMSiteOpened(int WParam) {
  TZvSite* site = CurrentSite();
  if (auto* publish = dynamic_cast<IZvPublishFrameView*>(FramePtrFromFrameID(zfPublish)))
    publish->SetBackupFilename(site ? site->GetLastBackupFilenameUsed() : QString());
  if (auto* topics = dynamic_cast<IZvTopicsFrameView*>(FramePtrFromFrameID(zfTopics))) topics->RefreshThemeTree();
  if (site && WParam == 0)
    if (auto* overview = dynamic_cast<IZvSiteOverviewFrameView*>(FramePtrFromFrameID(zfStart)))
      overview->ListGitVersions();
  Q_EMIT SiteOpened(WParam);
}

// True means no site is open any more, which includes the case where none was; false means the
// user refused and the site stays open. bIsUndo skips only the save question, not the one about a
// running WebP conversion.
bool TZvMainForm::CloseSite(bool bIsUndo) {
  TZvSite* site = CurrentSite();
  if (!site) return true;
  if (!imgWebPConvert->isHidden()) {
    const QString hint = imgWebPConvert->toolTip();
    // The progress is the text between the first brackets of the tool tip: in "WebP (12/40)" they
    // are at 5 and 11, so mid(6, 5) gives "12/40". Without a pair of brackets it is empty.
    const int open = hint.indexOf(u'(');
    const int close = open < 0 ? -1 : hint.indexOf(u')', open + 1);
    const QString progress = close < 0 ? QString() : hint.mid(open + 1, close - open - 1);
    const QString text = QString(ZvTr("All the WebP files of your site are not created yet (only %s done)."))
                             .replace(QLatin1String("%s"), progress) +
                         QStringLiteral("\r\n") + ZvTr("Do you want to cancel the creation of the WebP files?");
    if (zvMessageDlg(text, mtCustom, mbYes | mbNo) != mrYes) return false;
    imgWebPConvert->hide();
    FWebPStopRequested = true;
    if (site->GetUseWebP()) {
      // With the publication frame showing, the option is switched off through its check box, so
      // that the screen and the site agree; otherwise it is set on the site directly.
      auto* publish = dynamic_cast<IZvPublishFrameView*>(GetActiveFrame());
      if (publish && GetActiveFrame()->FFrameID == zfPublish)
        publish->UncheckUseWebP();
      else
        site->SetUseWebP(false);
    }
  }
  // Comes after the WebP step, so a modification made by switching WebP off is covered by this
  // question too.
  if (site->GetModified() && !bIsUndo) {
    if (!FNoSound) QApplication::beep();
    const int answer = zvMessageDlg(
        QString(ZvTr("Do you want to save the changes made to %s?")).replace(QLatin1String("%s"), site->GetName()),
        mtCustom, mbYes | mbNo | mbCancel);
    if (answer == mrYes)
      SaveSite(false);
    else if (answer != mrNo)
      return false;
  }
  // The home page's pictures a save asked for go with the site, never lost with its closing.
  TakeDueHomePictures();
  if (auto* topics = dynamic_cast<IZvTopicsFrameView*>(FramePtrFromFrameID(zfTopics))) topics->ClearChromiumPage(false);
  // The shared pointer is cleared before the site is destroyed, so nothing can reach a deleted
  // site through AppServices. The lock goes last and thus covers the site object's whole life.
  AppServices().SetCurrentSite(nullptr);
  FOwnedSite.reset();
  UnlockSite();
  pnlToolbar->btnSave->hide();
  pnlToolbar->btnUndo->hide();
  if (auto* topics = dynamic_cast<IZvTopicsFrameView*>(FramePtrFromFrameID(zfTopics))) topics->SelectNoTopic();
  if (auto* publish = dynamic_cast<IZvPublishFrameView*>(FramePtrFromFrameID(zfPublish)))
    publish->SetBackupFilename(QString());
  return true;
}

// Does nothing without a site or while another save runs. The toolbar and the frames are disabled
// meanwhile, because the user could otherwise edit the site during the save's waits.
void TZvMainForm::SaveSite(bool bSkipSnapshot) {
  TZvSite* site = CurrentSite();
  if (GSaveRunning || !site) return;
  GSaveRunning = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pnlToolbar->setEnabled(false);
  PageControlMain->setEnabled(false);
  // The destructor undoes the guard, the disabled widgets and the wait cursor on every way out, an
  // exception included. It runs after FTakeSnapshot, so SaveRunning() is still true inside that
  // hook.
  struct Restore {
    TZvMainForm* w;
    ~Restore() {
      GSaveRunning = false;
      w->pnlToolbar->setEnabled(true);
      w->PageControlMain->setEnabled(true);
      w->pnlToolbar->btnSave->hide();
      w->pnlToolbar->btnUndo->hide();
      QApplication::restoreOverrideCursor();
    }
  } restore{this};
  site->Save(false);
  // A site without its home page's thumbnails gets them once; the hook only queues the
  // snapshot, which is taken after the save has returned.
  if (FTakeSnapshot) FTakeSnapshot(bSkipSnapshot);
}

bool TZvMainForm::SaveRunning() { return GSaveRunning; }

// Adds or removes the leading star only when it has to change, so repeated calls never give "**".
// It works on Sender because the site can report while its constructor runs, before FOwnedSite is
// set.
void TZvMainForm::OnSiteModified(TZvSite* Sender) {
  if (!Sender) return;
  const bool modified = Sender->GetModified();
  const QString caption = windowTitle();
  if (modified && !caption.startsWith(u'*'))
    setWindowTitle(u'*' + caption);
  else if (!modified && caption.startsWith(u'*'))
    setWindowTitle(caption.mid(1));
  pnlToolbar->btnSave->setVisible(modified);
  // isHidden tells the button's own state; isVisible would also be false while the window itself
  // is not shown.
  pnlToolbar->btnUndo->setVisible(!pnlToolbar->btnSave->isHidden());
}

// A portable copy shows "Dovran Zarvo Portable 14 - Website builder". A translation that lacks the
// searched text is left unchanged.
QString TZvMainForm::ProductTitle() {
  QString t = ZvTr("Dovran Zarvo 14 - Website builder");
  if (IsPortable()) {
    const QString from = QStringLiteral("Dovran Zarvo ");
    const int i = t.indexOf(from);
    if (i >= 0) t.replace(i, from.size(), QStringLiteral("Dovran Zarvo Portable "));
  }
  return t;
}

QString TZvMainForm::CaptionFolder(const QString& root, const QString& home) {
  const QString folder = root.endsWith(u'/') ? root.chopped(1) : root;
  const QString h = home.endsWith(u'/') ? home.chopped(1) : home;
  // Both sides are compared with a final slash, so "/home/u2/x" is not taken to be below
  // "/home/u". With home "/home/u", "/home/u/Sites/" gives "~/Sites" and the home folder itself
  // gives "~". A home of "/" leaves h empty and the folder is shown in full.
  if (h.isEmpty() || !QString(folder + u'/').startsWith(QString(h + u'/'))) return folder;
  return u'~' + folder.mid(h.size());
}

// Builds the whole title anew, for example "Shop [ ~/Sites/shop ] [ v2 ] - " and the product
// title, with the Git part only when Git is enabled. It must add the star itself, as
// OnSiteModified only changes an existing title.
void TZvMainForm::UpdateCaption() {
  QString t = ProductTitle();
  TZvSite* site = CurrentSite();
  pnlToolbar->btnGit->setVisible(site != nullptr);
  pnlToolbar->PlaceFoot();
  if (site) {
    QString p = QStringLiteral(" [ ") + CaptionFolder(site->DirRoot()) + QStringLiteral(" ]");
    auto* overview = dynamic_cast<IZvSiteOverviewFrameView*>(FramePtrFromFrameID(zfStart));
    if (site->IsGitEnabled() && FramePtrFromFrameID(zfStart)) {
      const QString v = overview ? overview->GetGitActiveVersion() : QString();
      p += QStringLiteral(" [ ") + v + QStringLiteral(" ]");
      pnlToolbar->btnGit->setToolTip(v);
    }
    t = site->GetName() + p + QStringLiteral(" - ") + t;
  }
  setWindowTitle(site && site->GetModified() ? u'*' + t : t);
}

void TZvMainForm::btnUndoClick() {
  const QString text = ZvTr(
      "Do you want to undo all the changes you made since you last saved this website?\n\nAll changes will be lost if "
      "you click Yes!");
  if (zvMessageDlg(text, mtWarning, mbYes | mbCancel) != mrYes) return;
  OpenSite(pnlToolbar->btnUndo->property("HelpKeyword").toString(), false, false, true);
}

bool TZvMainForm::LastBackupIsOld(const TXMLTag& siteRoot, const QDateTime& now) {
  const QDateTime backup = siteRoot.ReadDateTime(QStringLiteral("site.general.lastbackupdate"), QDateTime());
  // The comparison is strict: a backup from Monday 10:00 is not old on Wednesday at 10:00, but is
  // a moment later. A missing date is invalid and gives false.
  return backup.isValid() && backup.addDays(2) < now;
}

bool TZvMainForm::WarnOldBackup() {
  TZvSite* site = CurrentSite();
  if (!site || !SettingsIni().ReadBool(kGeneralSection, QStringLiteral("CheckOldBackup"), true)) return true;
  if (!LastBackupIsOld(*site->XMLData(), QDateTime::currentDateTime())) return true;
  QString text = ZvTr("The last backup of your website \"%s\" is more than 2 days old.");
  text.replace(QLatin1String("%s"), site->GetName());
  text += QStringLiteral("\n\n") + ZvTr("Do you want to make a backup now?");
  if (zvMessageDlg(text, mtWarning, TZvMsgButtons(mbYes | mbNo)) != mrYes) return true;
  // The backup page of the site overview; the window stays open.
  GotoFrame(zfStart, zpBackup);
  return false;
}

// The questions that can keep the window open come first; once CloseSite has succeeded, nothing
// below refuses any more.
bool TZvMainForm::FormCloseQuery() {
  if (FPublishing) {
    if (!FNoSound) QApplication::beep();
    zvMessageDlg(ZvTr("Zarvo is publishing your website, please wait for the end of the publication or abort it before closing"),
                 mtInformation, mbOK);
    return false;
  }
  if (!WarnOldBackup()) return false;
  if (!CloseSite(false)) return false;
  SaveFormPlacement(this, &SettingsIni(), kGeneralSection);
  // The active frame is deactivated after the site has closed, so its OnActivate(false, 0) must
  // cope with having no current site.
  if (TZvCustomMainForm* f = GetActiveFrame()) f->OnActivate(false, 0);
  if (auto* overview = dynamic_cast<IZvSiteOverviewFrameView*>(FramePtrFromFrameID(zfStart))) overview->OnBeforeClose();
  if (auto* topics = dynamic_cast<IZvTopicsFrameView*>(FramePtrFromFrameID(zfTopics))) topics->OnBeforeClose();
  // The browsers get a bounded time to report that they have let go.
  FCrmClose = !FCloseBrowsers;
  if (FCloseBrowsers) FCloseBrowsers([this] { FCrmClose = true; });
  QDeadlineTimer deadline(FCloseWaitMs);
  while (!FCrmClose && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!FCrmClose)
    LogEvent(QStringLiteral("CEF: OnClose non recu apres %1 ms, fermeture forcee").arg(FCloseWaitMs));
  return true;
}

void TZvMainForm::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

// --- locks and launch tokens ---

bool TZvMainForm::LockSite(const QString& SiteFN) {
  FCurrentSiteMutex = std::make_unique<TZvSiteLock>(SiteFN);
  return FCurrentSiteMutex->TryLock();
}

void TZvMainForm::UnlockSite() {
  if (!FCurrentSiteMutex) return;
  FCurrentSiteMutex->Unlock();
  FCurrentSiteMutex.reset();
}

// Tests by taking the lock for a moment and giving it back, so the answer holds only for the
// instant of the call.
bool TZvMainForm::IsSiteLocked(const QString& SiteFN) {
  TZvSiteLock probe(SiteFN);
  if (!probe.TryLock()) return true;
  probe.Unlock();
  return false;
}

// The same file name must give the same token in both instances, so the word is seeded with the
// name. The result is 32 hexadecimal digits and changes with any difference in the path's
// spelling.
QString TZvMainForm::LaunchToken(const QString& SiteFN) {
  const QString word = RandomWordFromSeed(8, SiteFN, true, false);
  return QString::fromLatin1(QCryptographicHash::hash((SiteFN + word).toUtf8(), QCryptographicHash::Md5).toHex());
}

// The quotes keep a path with spaces together as one argument; BuildParamList needs none because
// its arguments are already separate.
QString TZvMainForm::BuildParamStr(const QString& SiteFN) {
  return u'"' + SiteFN + QStringLiteral("\" ") + LaunchToken(SiteFN);
}

QStringList TZvMainForm::BuildParamList(const QString& SiteFN) { return {SiteFN, LaunchToken(SiteFN)}; }

bool TZvMainForm::CheckParamStr(const QStringList& args) {
  if (args.size() != 2) return false;
  // The token was made from the name without quotes, so they must be removed before it is computed
  // again.
  const QString f = Unquoted(args.at(0));
  return f.endsWith(kSiteFile) && QFileInfo(f).isFile() && args.at(1) == LaunchToken(f);
}
