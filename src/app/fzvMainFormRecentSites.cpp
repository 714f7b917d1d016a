// The main window's recent sites, the open site's languages, the interface language, and
// the road of sites of former versions.
#include "fzvMainForm.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "fzvDialogCreateDirectory.h"
#include "fzvDialogSME.h"
#include "fzvMainFrameStart.h"
#include "fzvThemeExpertPage.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvFormerSites.h"
#include "uzvRecentSites.h"
#include "uzvSite.h"
#include "uzvSiteTemplates.h"
#include "uzvTheme.h"
#include "uzvThemePackages.h"
#include "uzvWorkFrameViews.h"
#include "uzvFrameIds.h"

namespace {

// The code of a "name=code" item: the text after its last "=" (all of it without one).
QString CodeOfItem(const QString& item) {
  const qsizetype i = item.lastIndexOf(u'=');
  return i < 0 ? item : item.mid(i + 1);
}

}  // namespace

// ---- recent sites ----

QString TZvMainForm::GetMRU() const { return GetRecentSitesText(); }

void TZvMainForm::AddToMRU(const QString& path) { AddRecentSite(path); }

void TZvMainForm::RemoveFromMRU(const QString& path) { RemoveRecentSite(path); }

QString TZvMainForm::GetLastOpenSite() const { return GetLastRecentSite(); }

bool TZvMainForm::IsSiteEmpty(const QString& SiteFileName) const {
  const TZvSite* site = CurrentSite();
  // The default site counts only while it is the open site.
  const bool defaultSiteOpen = FNewDefaultSite && site && !FDefaultSiteFile.isEmpty() &&
                               site->SiteFileName().compare(FDefaultSiteFile, Qt::CaseInsensitive) == 0;
  if (SiteFileName.isEmpty()) {
    if (defaultSiteOpen) return true;
    return site && site->TopicList() && site->TopicList()->Count() == 0;
  }
  // The default site made at this start counts as empty; other sites by their topics.
  if (defaultSiteOpen && site->SiteFileName().compare(SiteFileName, Qt::CaseInsensitive) == 0) return true;
  return IsSiteFileWithoutTopics(SiteFileName);
}

// ---- languages ----

void TZvMainForm::FillLangList() {
  QComboBox* langs = pnlToolbar->cbxLangs;
  const QString previous = langs->isEnabled() && langs->currentIndex() >= 0 ? CodeOfItem(langs->currentText()) : QString();
  langs->clear();
  const TZvSite* site = CurrentSite();
  langs->setEnabled(site && site->GetSiteIsMultilingual());
  if (!langs->isEnabled()) return;
  QStringList codes;
  site->FillLanguageList(codes);
  codes.prepend(site->GetSiteISO639Code());
  for (const QString& c : codes) langs->addItem(LanguageNameFromCode(c) + u'=' + c);
  int selected = -1;
  for (int i = 0; i < langs->count() && selected < 0; ++i)
    if (langs->itemText(i).endsWith(u'=' + previous)) selected = i;
  if (selected < 0) selected = langs->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive);
  langs->setCurrentIndex(selected < 0 ? 0 : selected);
}

void TZvMainForm::cbxLangsChange(QObject* Sender) {
  (void)Sender;
  QComboBox* langs = pnlToolbar->cbxLangs;
  const QString code = langs->currentIndex() < 0 ? QString() : CodeOfItem(langs->currentText());
  if (TZvSite* site = CurrentSite()) site->SetFMLVars(code, false);
  ResetSkipActivates();
  TZvCustomMainForm* f = GetActiveFrame();
  if (!f) return;
  if (auto* topics = f->FFrameID == zfTopics ? dynamic_cast<IZvTopicsFrameView*>(f) : nullptr)
    topics->LanguageChanged();
  else
    f->OnActivate(true, 0);
}

int TZvMainForm::GetLangIndex(const QString& lang) const {
  const QComboBox* langs = pnlToolbar->cbxLangs;
  for (int i = 0; i < langs->count(); ++i)
    if (langs->itemText(i).right(2) == lang) return i;
  return -1;
}

void TZvMainForm::SetLanguage(const QString& langCode, bool bRealTime) {
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), langCode);
  if (!bRealTime) return;
  UseUILanguage(langCode);
  // Every window inside the main window keeps its English texts: the frames come along.
  TranslateWidgetTree(this);
  FillNewsTexts();
}

// ---- sites of former versions ----

bool TZvMainForm::GetDefaultSiteTheme(bool AskUserToSelectNewTheme) {
  TZvSite* site = CurrentSite();
  if (!site) return false;
  // A theme of the catalogue, when the user picks one whose version check passes; the default
  // theme otherwise (and below the web theme, which replaces it once it has loaded).
  QString webTheme;
  if (AskUserToSelectNewTheme) {
    const TZvThemeChoice choice = ChooseTheme(this, true);
    if (choice.Accepted && !choice.UseBlankTheme && TZvSiteTemplates::CheckTemplateVer(choice.Descriptor))
      webTheme = WebThemeReference(choice.Descriptor);
  }
  const QString archive = TemplatesDir() + QStringLiteral("themes/defaultV14.zva");
  QString error;
  try {
    error = UnzipArchive(archive, site->DirRoot(), {}, {}, QStringLiteral("Data/_frame/*.*"));
  } catch (const std::exception& e) {
    error = QString::fromLocal8Bit(e.what());
  }
  if (!error.isEmpty()) {
    LogEvent(QStringLiteral("[EX] %1 (default theme)").arg(error));
    return false;
  }
  if (IZvSiteTheme* theme = site->NewTheme()) {
    try {
      theme->Open(*site);
    } catch (const std::exception& e) {
      LogEvent(QStringLiteral("[EX] %1 (default theme)").arg(QString::fromLocal8Bit(e.what())));
      return false;
    }
    auto* opened = dynamic_cast<TZvTheme*>(theme);
    if (!webTheme.isEmpty() && opened && !opened->Load(webTheme))
      LogEvent(QStringLiteral("Theme %1 not loaded: the default theme stays").arg(webTheme));
  }
  return true;
}

void TZvMainForm::RefreshStartFrame() {
  if (auto* start = dynamic_cast<TZvMainFrameStart*>(FramePtrFromFrameID(zfSites))) start->RefreshSiteList();
}

QString TZvMainForm::OpenFormerSite(const QString& F, bool bOpenAfterRestore, QString& N) {
  N.clear();
  if (FormerSiteVersion(F) == 0) {
    // Not a site file name of any version: nothing to convert.
    zvMessageDlg(FormerSiteCopyErrorText(), mtError, mbOK);
    return QString();
  }
  const QString O = FolderWithSlash(QFileInfo(F).absolutePath());
  QString T = O;
  QString fileName = F;
  if (bOpenAfterRestore) {
    if (!CloseSite(false)) return QString();
  } else {
    const QString D = ReadFormerSiteTitle(F);
    TZvSite* site = CurrentSite();
    bool replaceOpenSite = false;
    if (site && IsSiteEmpty()) {
      // The default site of this start is taken silently; another site without pages may
      // hold pictures or backups, so the user is asked.
      replaceOpenSite = (FNewDefaultSite && site->SiteFileName() == FDefaultSiteFile) ||
                        zvMessageDlg(QString(ZvTr("The website %s has no page yet. Do you want to replace it by the "
                                                  "imported website?"))
                                         .replace(QLatin1String("%s"), site->GetName()),
                                     mtConfirmation, mbYes | mbNo) == mrYes;
    }
    if (replaceOpenSite) {
      T = site->DirRoot();
      if (!CloseSite(false)) return QString();
    } else {
      TZvDialogCreateDirectory dialog(this, D, ZvTr("Import") + QStringLiteral(" ..."), FNewSiteRootPath);
      if (dialog.exec() != QDialog::Accepted) return QString();
      N = dialog.FDirname;
      if (N.endsWith(u'/')) N.chop(1);
      T = dialog.FRootPath + dialog.FDirname;
      FNewSiteName = dialog.edtDirname->text();
      if (!CloseSite(false)) return QString();
    }
    if (QDir(T).absolutePath() != QDir(O).absolutePath()) {
      // The copy is made beside the target and moved there only once it is complete, so a
      // failed copy leaves neither a half-made site nor a lost one.
      T = FolderWithSlash(T);
      const QString staging = FolderWithSlash(UniqueFolderName(T.chopped(1) + QStringLiteral(".import")));
      if (!CopyFormerSiteFolder(F, O, staging)) return QString();
      if ((QFileInfo::exists(T) && !DeleteFolderTree(T)) || !QDir().rename(staging.chopped(1), T.chopped(1))) {
        DeleteFolderTree(staging);
        zvMessageDlg(FormerSiteCopyErrorText(), mtError, mbOK);
        return QString();
      }
      fileName = T + QFileInfo(F).fileName();
    }
  }
  const QString renamed = RenameFormerSiteFile(fileName);
  if (renamed.isEmpty()) return QString();
  RefreshStartFrame();
  return renamed;
}
