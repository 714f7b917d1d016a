// The creation of a new site from a template of the gallery or from the blank theme: the
// name and parent folder checks, the template's archive fetched with a progress bar and
// restored into the new site (or over the empty current site), then the new site's defaults.
#include "fzvMainFrameSiteProps.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVEmailAddress.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "sDVSysInfo.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDefaultObjects.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvEventLog.h"
#include "uzvPictureDialogs.h"
#include "uzvSite.h"
#include "uzvTemplateGallery.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvFrameIds.h"

namespace {

// Serves twice for the blank theme, as the name of its archive in the themes folder and as the
// template name in messages. It falls under the "defaultv" prefix that btnCreateNewSiteClick
// refuses for the user's sites.
const QString kDefaultSiteFolder = QStringLiteral("defaultV14");

}  // namespace

// Must run before dvlNewSiteClick, which counts the entries of the language list. That list is
// left empty here for FillNewSiteLocales, while the countries are filled in at once.
// btnCreateNewSiteClick and ApplyNewSiteDefaults read the values.
void TZvMainFrameSiteProps::BuildNewSiteOptionsPage() {
  // The options of a new site; no command shows this page, its controls keep their values.
  auto* form = new QFormLayout(tabStartNewSite);
  cbxNewSiteLocales = new QComboBox(tabStartNewSite);
  cbxNewSiteLocales->setObjectName(QStringLiteral("cbxNewSiteLocales"));
  cbxNewSiteCountry = new QComboBox(tabStartNewSite);
  cbxNewSiteCountry->setObjectName(QStringLiteral("cbxNewSiteCountry"));
  chkNewSiteComplyToGDPR = new QCheckBox(QStringLiteral("GDPR"), tabStartNewSite);
  chkNewSiteComplyToGDPR->setObjectName(QStringLiteral("chkNewSiteComplyToGDPR"));
  chkNewSiteComplyToGDPR->setChecked(true);
  chkNewTopicContact = new QCheckBox(tabStartNewSite);
  chkNewTopicContact->setObjectName(QStringLiteral("chkNewTopicContact"));
  chkNewTopicContact->setChecked(true);
  mmoOrganizationContact = new QPlainTextEdit(tabStartNewSite);
  mmoOrganizationContact->setObjectName(QStringLiteral("mmoOrganizationContact"));
  edtNewSiteEmail = new QLineEdit(tabStartNewSite);
  edtNewSiteEmail->setObjectName(QStringLiteral("edtNewSiteEmail"));
  form->addRow(cbxNewSiteLocales);
  form->addRow(cbxNewSiteCountry);
  form->addRow(chkNewSiteComplyToGDPR);
  form->addRow(chkNewTopicContact);
  form->addRow(mmoOrganizationContact);
  form->addRow(edtNewSiteEmail);
  FillCountryCombo(cbxNewSiteCountry);
}

// ---- name and folder ----

void TZvMainFrameSiteProps::edtNewSiteDirnameChange() {
  // The path is for display only: btnCreateNewSiteClick works from the typed name and the parent
  // folder and does not read it back. Without a parent folder, or with a blank name, the field is
  // emptied.
  const QString root = FMainForm ? FMainForm->FNewSiteRootPath : QString();
  QString shown;
  if (!root.isEmpty() && !edtNewSiteDirname->text().trimmed().isEmpty()) {
    const QString folder = NewSiteFolderName(edtNewSiteDirname->text().trimmed());
    shown = UniqueFolderName(FolderWithSlash(root) + folder) + u'/';
  }
  edtNewSiteRootPath->setText(QDir::toNativeSeparators(shown));
}

void TZvMainFrameSiteProps::btnBrowseSiteFolderClick() {
  const QString caption = ZvTr("Select a folder");
  // Asks again until a folder is accepted or the user cancels. Cancelling leaves the parent folder
  // as it was.
  for (;;) {
    const QString folder = BrowseFolder(caption, FMainForm ? FMainForm->FNewSiteRootPath : QString());
    if (folder.isEmpty()) return;
    if (HoldsFormerVersionSites(folder)) {
      if (FBeep) FBeep();
      Ask(QString(ZvTr("The folder %s contains websites created with a previous version of Zarvo. Please select "
                       "another folder."))
              .replace(QLatin1String("%s"), QDir::toNativeSeparators(folder)),
          mtWarning, mbOK);
      continue;
    }
    // The parent folder lives in the main form, stored with its final slash, and the path shown
    // must be worked out again from it.
    if (FMainForm) FMainForm->FNewSiteRootPath = FolderWithSlash(folder);
    edtNewSiteDirnameChange();
    return;
  }
}

// ---- start buttons and creation ----

void TZvMainFrameSiteProps::dvlStartMyWebsiteClick(QObject* Sender) {
  if (Sender == dvlStartBlankTheme) {
    FStartBlankTheme = true;
  } else {
    // Any Tag but 0 means that the list is still waiting for a choice, as ShowListState leaves it.
    if (dvlStartMyWebSite->property("Tag").toInt() != 0) {
      Ask(ZvTr("Please select a template in the list before to start your website."), mtInformation, mbOK);
      return;
    }
    // The flag outlives the click, so a start from the blank theme must be undone here before a
    // template is used.
    FStartBlankTheme = false;
  }
  btnCreateNewSiteClick();
}

// Creates the site in three stages: checks that return before any site is touched, the archive
// fetched and restored, then the new site's defaults. A failure in the second stage leaves the
// user on the gallery page, free to try again.
void TZvMainFrameSiteProps::btnCreateNewSiteClick() {
  if (!FMainForm) return;
  // The name field takes the focus only when the name is what has to change.
  const auto refuse = [this](const QString& text, bool focusName) {
    if (FBeep) FBeep();
    Ask(text, mtWarning, mbOK);
    if (focusName) edtNewSiteDirname->setFocus();
  };
  const QString siteName = edtNewSiteDirname->text();
  QString folderName = NewSiteFolderName(siteName);
  // The folder's name is tested instead of the typed text, so a name that leaves nothing for a
  // folder is refused as well.
  if (folderName.isEmpty()) {
    refuse(ZvTr("Please enter a name for your web site"), true);
    return;
  }
  // The comparison is made in lower case: "DefaultV2" becomes "defaultv2" and is refused.
  if (folderName.toLower().startsWith(QLatin1String("defaultv"))) {
    refuse(ZvTr("Names starting with \"defaultv\" are reserved, please choose a different name"), true);
    return;
  }
  folderName += u'/';
  // A reference, so the slash added here and the fallback to SitesDir() below stay in the main
  // form for the next attempt.
  QString& root = FMainForm->FNewSiteRootPath;
  if (!root.isEmpty()) root = FolderWithSlash(root);
  if (root.isEmpty()) {
    refuse(ZvTr("Please select a location where to save your web site data"), false);
    // The folder dialog opens right after the message, but the creation ends here: the user starts
    // it again once a folder is chosen.
    btnBrowseSiteFolderClick();
    return;
  }
  if (!QFileInfo(root).isDir()) {
    refuse(QString(ZvTr("Directory \"%s\" is not accessible. Please check your drive and reselected a directory."))
               .replace(QLatin1String("%s"), QDir::toNativeSeparators(root)),
           false);
    root = SitesDir();
    edtNewSiteDirnameChange();
    return;
  }
  // Tested before it is known whether an empty site gives its place, so an existing folder stops
  // both ways of creating.
  if (QFileInfo::exists(root + folderName)) {
    refuse(ZvTr("A directory already exists with this name. Please enter another website name."), true);
    return;
  }
  // Only an empty site gives its place, and never the program's own default site (the one made
  // at the first start, in its reserved folder): the site then goes into the folder named after
  // the name the user typed, like any other.
  const TZvSite* open = CurrentSite();
  const bool defaultSite =
      open && QFileInfo(open->SiteFileName()).dir().dirName().startsWith(QLatin1String("defaultv"), Qt::CaseInsensitive);
  const bool replace = !defaultSite && FMainForm->IsSiteEmpty();
  const QString descriptor = dvlStartMyWebSite->property("HelpKeyword").toString();
  const QString templateName = FStartBlankTheme ? kDefaultSiteFolder : TemplateNameOf(descriptor);
  // The template's version is tested while nothing has changed yet. A false answer ends the
  // creation with no further message from here.
  if (!FStartBlankTheme && !TZvSite::CheckTemplateVer(descriptor)) return;

  QString mainLang;
  const int locale = cbxNewSiteLocales->currentIndex();
  // The chosen language becomes the one the site is reduced to after the restore. Without a
  // selection or a code for it, "en" is used and the fallback is logged.
  if (locale >= 0)
    mainLang = LanguageCodeFromLCID(LCID(cbxNewSiteLocales->itemData(locale).toUInt()), GetUILangCode().toLower());
  if (mainLang.isEmpty()) {
    mainLang = QStringLiteral("en");
    LogEvent(QStringLiteral("CreateSite : dstLang defaults to EN!"));
  }

  FMainForm->FNewSiteName = siteName;
  // Disabled until the work is over, so the creation cannot be started a second time from this
  // button.
  dvlStartMyWebSite->setEnabled(false);
  dvlBackToSitesTplList->hide();
  dvlStartBlankTheme->show();
  sbtSortSL->hide();
  // Lets the page repaint before the long work, while clicks and keys are held back.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  // The blank theme comes from an archive installed with the program, a template from a download
  // into a temporary file. Only the temporary file is removed at the end.
  const QString archive = FStartBlankTheme ? TemplatesDir() + QStringLiteral("themes/") + kDefaultSiteFolder +
                                                 QStringLiteral(".zva")
                                           : MakeTempFileName(QStringLiteral("_dv"));
  AppServices().BeginWaitCursor();
  bool fetched = false;
  if (FStartBlankTheme) {
    fetched = QFileInfo(archive).isFile();
  } else if (!archive.isEmpty() && IsTemplateName(templateName)) {
    // These handlers drive the progress bar on this page. The object lives in this block, around
    // the one call that uses it.
    TDVHttpProgress progress;
    progress.OnWorkBegin = [this](qint64 max) { OnLoadTplWorkBegin(max); };
    progress.OnWork = [this](qint64 count) { OnLoadTplWork(count); };
    progress.OnWorkEnd = [this] { OnLoadTplWorkEnd(); };
    fetched = FetchTemplateArchive(TemplateArchiveAddress(TemplateGalleryBase(), templateName), archive, progress);
  }
  bool restored = false;
  if (fetched) {
    // The restore reports its outcome on the restore page's status title.
    lblStatusTitle->clear();
    // Noted before the restore, to tell afterwards whether another site has been opened.
    const QString before = CurrentSite() ? CurrentSite()->SiteFileName() : QString();
    RestoreBackup(archive, true, replace, false, false);
    TZvSite* site = CurrentSite();
    // Success needs an open site, the success text on the status title and, unless the empty site
    // was replaced, a site file other than before. Without that last test the steps below could
    // convert the user's former site when the new one did not open.
    restored = site && lblStatusTitle->text() == ZvTr("Backup successfully restored.") &&
               (replace || site->SiteFileName() != before);
    if (restored) {
      QFile::remove(FolderWithSlash(site->DirRoot()) + QStringLiteral("template.ini"));
      // The conversion comes first, so that the language list is filled from the site as it will
      // remain.
      site->ConvertToMonoLang(mainLang);
      FMainForm->FillLangList();
      site->UpdateTemplateData();
    }
  } else {
    // Only a missing archive is reported here; a restore that fails has already written its
    // outcome on the status title.
    Ask(QString(ZvTr("Unable to download the template %s.")).replace(QLatin1String("%s"), templateName.toUpper()),
        mtCustom, mbOK);
  }
  // The name was meant for this one restore only.
  FMainForm->FNewSiteName.clear();
  AppServices().EndWaitCursor();
  if (!FStartBlankTheme && !archive.isEmpty()) QFile::remove(archive);
  // Brings back the buttons of a chosen template, whatever the outcome, so that the user can try
  // again.
  dvlStartMyWebSite->setEnabled(true);
  dvlBackToSitesTplList->show();
  dvlStartBlankTheme->hide();
  sbtSortSL->hide();
  if (!restored) return;

  AppServices().BeginWaitCursor();
  // The blank theme passes an empty template name on to the site's naming.
  ApplyNewSiteDefaults(siteName, FStartBlankTheme ? QString() : templateName);
  AppServices().EndWaitCursor();
  FMainForm->FNewDefaultSite = false;
  FMainForm->GotoFrame(zfTopics, ztContent);
  FMainForm->EnableBuildButtons(true, true, true);
  FMainForm->EnabledStepButtons(true, true, true, true, true);
}

// Sets what the template cannot know: the site's name, address, country, email and GDPR choice.
// The save comes last, so that it covers all of them.
void TZvMainFrameSiteProps::ApplyNewSiteDefaults(const QString& siteName, const QString& templateName) {
  TZvSite* site = CurrentSite();
  if (!site) return;
  // The locale number is set before the language files are loaded.
  site->FML_LCID = site->GetSiteLCID();
  site->FML_LoadLCFiles();
  TZvTopicList* topics = site->TopicList();
  // Only the last topic is adapted, and only if it is a page. Both options must be on, as they are
  // by default.
  if (chkNewTopicContact->isChecked() && chkNewSiteComplyToGDPR->isChecked() && topics && topics->Count() > 0) {
    TZvTopic* last = topics->Topic(topics->Count() - 1);
    if (last && last->GetType() == QLatin1String("page")) MakeFormCompliantToGDPR(*last);
  }
  site->SetComplyToGDPR(chkNewSiteComplyToGDPR->isChecked());
  // The name typed is the site's, also where the template took an empty site's place: its
  // pages' header and titles show it instead of the template's own name.
  site->NameNewSite(templateName, siteName);
  site->SetOrganizationName(siteName);
  site->SetOrganizationAddress(mmoOrganizationContact->toPlainText());
  if (cbxNewSiteCountry->currentIndex() >= 0) {
    const QString line = cbxNewSiteCountry->currentText();
    const qsizetype eq = line.indexOf(u'=');
    // The entry's text after its first "=" is stored: "FR=France" would give "France". An entry
    // without "=" leaves the site's country alone.
    if (eq >= 0) site->SetSC_StoreCnt(line.mid(eq + 1));
  }
  const QString section = QStringLiteral("DlgIServCap");
  QString email = SettingsIni().ReadString(section, QStringLiteral("EMail"), QString());
  // A stored address that is not valid counts as missing, and the account's address is tried in
  // its place.
  if (email.isEmpty() || !IsValidEmailAddress(email)) {
    // The system's account address; this system has none to give.
    email = GetWindowsAccountEmail();
    if (!email.isEmpty() && !IsValidEmailAddress(email)) email.clear();
  }
  edtNewSiteEmail->setText(email);
  // Only a valid address gets this far, so an empty result does not overwrite the stored setting
  // or the site's order form address.
  if (!email.isEmpty()) {
    SettingsIni().WriteString(section, QStringLiteral("EMail"), email);
    site->SetOrderFormEmail(email);
  }
  site->SetUseSEButton(true);
  site->Save(false);
}

// ---- download progress ----

void TZvMainFrameSiteProps::OnLoadTplWorkBegin(qint64 max) {
  // Back, the sort button, the start button and Cancel go away during the download. The casts give
  // the list one element type, as the widgets are of different classes.
  for (QWidget* w : {static_cast<QWidget*>(dvlBackToSitesTplList), static_cast<QWidget*>(sbtSortSL),
                     static_cast<QWidget*>(dvlStartMyWebSite), static_cast<QWidget*>(dvlCancel)})
    w->hide();
  dvlStartBlankTheme->show();
  // The bar counts in kilobytes: an archive may pass what an int holds in bytes.
  pgbDownloadTemplate->setMaximum(int(std::max<qint64>(1, max / 1024)));
  pgbDownloadTemplate->setValue(0);
  pgbDownloadTemplate->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TZvMainFrameSiteProps::OnLoadTplWork(qint64 count) {
  // Capped at the maximum, since a QProgressBar ignores a value beyond its range and would stop
  // short of full. With 4882 steps, 2,500,000 bytes show as 2441.
  pgbDownloadTemplate->setValue(int(std::min<qint64>(count / 1024, pgbDownloadTemplate->maximum())));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Runs before the restore: the start button is visible again but stays disabled until
// btnCreateNewSiteClick enables it.
void TZvMainFrameSiteProps::OnLoadTplWorkEnd() {
  pgbDownloadTemplate->hide();
  dvlBackToSitesTplList->show();
  dvlStartMyWebSite->show();
  dvlCancel->show();
  dvlStartBlankTheme->hide();
  sbtSortSL->hide();
}
