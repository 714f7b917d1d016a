// src/model/site: the site object and its facets: opening, saving, facts, languages, users,
// contacts and stock status names, keys, the recent sites.
//
// The open site project.
//
// A site is one XML document (the site file) with folders beside it. TZvSite holds the
// whole document in memory, knows the folders, owns the theme and media library, the users
// and contacts, and carries the state of the current generation pass and of the language
// being generated. Its members are declared in facets, one base class per concern, all
// working on the same document.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QLockFile>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <stdexcept>

#include "sDVXML.h"
#include "uzvSiteArchives.h"
#include "uzvElementRefs.h"
#include "uzvTopicPackages.h"
#include "uzvSiteAuthors.h"
#include "uzvSiteContacts.h"
#include "uzvSiteFacts.h"
#include "uzvSiteFactsLookups.h"
#include "uzvSiteKeys.h"
#include "uzvSiteFields.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteLanguageSet.h"
#include "uzvSiteSave.h"
#include "uzvSiteServices.h"
#include "uzvSiteSettingsBase.h"
#include "uzvSiteSettingsDesign.h"
#include "uzvSiteSettingsFormats.h"
#include "uzvSiteSettingsGeneral.h"
#include "uzvSiteSettingsLegal.h"
#include "uzvSiteSettingsOrderForm.h"
#include "uzvSiteSettingsPage.h"
#include "uzvSiteSettingsPayments.h"
#include "uzvSiteSettingsSEO.h"
#include "uzvSiteSettingsCookies.h"
#include "uzvSiteSettingsCountries.h"
#include "uzvSiteSettingsFooters.h"
#include "uzvSiteSettingsOptimizer.h"
#include "uzvSiteSettingsServices.h"
#include "uzvSiteSettingsShop.h"
#include "uzvSiteStorage.h"
#include "uzvSiteUsage.h"
#include "uzvSiteWikiMarkup.h"
#include "uzvSiteTextExchange.h"
#include "uzvSiteTemplates.h"
#include "uzvTopicList.h"
#include "uzvTopicManagement.h"

class TZvTopic;
class TZvTopicList;

// Raised when a site cannot be opened; the message is the one shown to the user.
class EZvSiteError : public std::runtime_error {
public:
  explicit EZvSiteError(const QString& message)
      : std::runtime_error(message.toStdString()), FMessage(message) {}
  const QString& Message() const { return FMessage; }

private:
  QString FMessage;
};

// What the page being made gathers beside its text: the scripts and styles its paragraphs ask
// for, and whether it used the ribbon. A thread that makes pages beside others keeps its own
// (TZvPageScratchScope); everywhere else the site's own is used.
struct TZvPageScratch {
  QString DocCodeJs, DocReadyJs, DocLoadJs, DocCss;
  bool RibbonUsed = false;
  // The page names this thread looked up, by the names' own key: a name once given stays
  // while the threads make pages, and is then read without the lock of the site's names.
  QHash<QString, QString> PageNames;
};

// Gives the calling thread its own page scratch for its lifetime.
class TZvPageScratchScope {
public:
  explicit TZvPageScratchScope(TZvPageScratch& scratch);
  ~TZvPageScratchScope();
  TZvPageScratchScope(const TZvPageScratchScope&) = delete;
  TZvPageScratchScope& operator=(const TZvPageScratchScope&) = delete;

private:
  TZvPageScratch* FPrevious;
};

class TZvSite : public TZvSiteSettingsBase,
                public TZvSiteLanguages,
                public TZvSiteFacts,
                public TZvSiteSettingsFormats,
                public TZvSiteSettingsShop,
                public TZvSiteSettingsPayments,
                public TZvSiteSettingsServices,
                public TZvSiteSettingsOrderForm,
                public TZvSiteSettingsLegal,
                public TZvSiteStorage,
                public TZvSiteKeys,
                public TZvSiteTopics,
                public TZvSiteFields,
                public TZvSiteSave,
                public TZvSiteTemplates,
                public TZvSiteFactsLookups,
                public TZvTopicManagement,
                public TZvSiteSettingsGeneral,
                public TZvSiteSettingsPage,
                public TZvSiteSettingsDesign,
                public TZvSiteSettingsSEO,
                public TZvSiteSettingsOptimizer,
                public TZvSiteSettingsCountries,
                public TZvSiteSettingsCookies,
                public TZvSiteSettingsFooters,
                public TZvSiteUsage,
                public TZvSiteAuthors,
                public TZvSiteLanguageSet,
                public TZvSiteTextExchange,
                public TZvSiteArchives,
                public TZvTopicPackages,
                public TZvSiteWikiMarkup,
                public TZvSiteContacts {
 public:
  // Opens the site project of SiteFileName. With bReadData false only the folders, the
  // snapshot restore and the document are set up; with true the whole site is loaded.
  // Raises EZvSiteError (after telling the user) when the site file cannot be read.
  TZvSite(const QString& SiteFileName, bool bReadData, TZvSiteModifiedEvent OnSiteModified = {});
  // Frees what the site owns; does not save.
  ~TZvSite();
  TZvSite(const TZvSite&) = delete;
  TZvSite& operator=(const TZvSite&) = delete;

  // Sets the generation mode: "design", "preview" or "publish".
  void SetMode(const QString& mode);

  // Numbers of the version that last upgraded the site (site.general.zvversion).
  int GetSiteMajorVersion() const;
  int GetSiteMinorVersion() const;
  int GetSiteBuildVersion() const;

  // Folders, each ending with "/".
  const QString& SiteFileName() const { return FSiteFileName; }
  const QString& DirRoot() const { return FDirRoot; }
  const QString& DirData() const { return FDirData; }
  const QString& DirShopcart() const { return FDirShopcart; }
  const QString& DirIServ() const { return FDirIServ; }
  const QString& DirPayments() const { return FDirPayments; }
  const QString& DirShipments() const { return FDirShipments; }
  const QString& DirOutput() const { return FDirOutput; }
  const QString& DirOutputDesign() const { return FDirOutputDesign; }
  const QString& DirOutputPreview() const { return FDirOutputPreview; }
  const QString& DirOutputPublish() const { return FDirOutputPublish; }

  TXMLParser* XMLData() const { return FXMLData.get(); }
  TZvTopicList* TopicList() const { return FTopicList; }
  IZvSiteTheme* NewTheme() const { return FNewTheme.get(); }
  IZvSiteMediaLib* MediaLib() const { return FMediaLib.get(); }

  // --- the site document ---
  QString FOrganizationJsonLDCache;
  QString FSiteFileName, FDirRoot, FDirData, FDirShopcart, FDirIServ, FDirPayments,
      FDirShipments, FDirOutput, FDirOutputDesign, FDirOutputPreview, FDirOutputPublish;
  std::unique_ptr<TXMLParser> FXMLData;
  QHash<QString, QString> FPagesFNDic;
  // The names given out by the page-name cache in this pass (its values), for the
  // uniqueness test.
  QSet<QString> FPagesFNNames;
  // Per base name of a page, the counter its next name is tried with (page naming).
  QHash<QString, int> FPagesFNCounters;
  // The numbers design pages name stored elements by.
  TZvElementRefs FElementRefs;
  QString FSEODupFilenames;
  TZvTopicList* FTopicList = nullptr;
  std::unique_ptr<IZvSiteTheme> FNewTheme;
  std::unique_ptr<IZvSiteMediaLib> FMediaLib;

  // --- server-side services and shop script generation ---
  bool F_IS_GenerateCommonFiles = false;
  QString F_AdProvider;
  bool FMinifyJS = false;
  bool FObfuscateSC = false;
  QString FObfExt;
  std::unique_ptr<TXMLParser> FxmlContacts;
  QStringList FUsers; // the users, "name=password" (uzvSiteContacts.h)
  bool FUsersLoaded = false;

  // --- generation pass ---
  QString FGP_mode;
  bool FGP_Design = false, FGP_Preview = false, FGP_Publish = false, FGP_SSL = false;
  QString FGP_HTTP_S = QStringLiteral("http://");
  bool FGP_4Snapshot = false, FGP_ExportTemplate = false;
  // The pass builds a staged output that loses, at its end, every file directly in it that the
  // pass neither wrote nor kept from the previous build.
  bool FGP_DropsUnwritten = false;
  // The page scratch of the calling thread (TZvPageScratch).
  QString& FGP_DocCodeJs() { return PageScratch().DocCodeJs; }
  QString& FGP_DocReadyJs() { return PageScratch().DocReadyJs; }
  QString& FGP_DocLoadJs() { return PageScratch().DocLoadJs; }
  QString& FGP_DocCss() { return PageScratch().DocCss; }
  bool& FGP_RibbonUsed() { return PageScratch().RibbonUsed; }
  QHash<QString, QString>& FGP_PageNames() { return PageScratch().PageNames; }
  TZvTopic* FGP_PDFParent = nullptr;
  QString FGP_PDFFilename;
  bool FGP_PDFLandscape = false, FGP_PDFPageBreak = false, FGP_ConsoleLog = false;
  int FUnzipAttempts = 0;
  // True once the whole site was loaded (not only its document).
  bool FDataRead = false;
  // Files of an old site whose import failed during the upgrade: never deleted.
  QStringList FOldFilesKept;
  // Companion files (contacts, users, site fields) that could not be read when the site
  // was opened: they are never written over.
  QStringList FUnreadableFiles;
  // Media files that the packages imported since this list was last emptied named but did
  // not carry.
  QStringList FPackageMissingMedia;

  // The once-per-opening answer of the topic upgrade's shipping-price question.
  bool FTopicUpgradeShippingAnswer = true;
  bool FTopicUpgradeShippingAsked = false;

private:
  void CheckSiteFileExists(const QString& siteFileName);
  void DeleteOldTopicFolders();
  void LeaveCurrentSite();
  void SetUpFolders(const QString& siteFileName);
  void ReadDocument();
  bool ReadDocumentPieces();
  void ImportOldTopicFiles();
  void SyncScriptsFolder();

  TZvPageScratch& PageScratch();

  // The site that was current when this one was created.
  TZvSite* FPreviousCurrentSite = nullptr;
  TZvPageScratch FPageScratch;
};

// The site file name of a format version ("site.xml" for 1 to 3, "site4.xml" ... "site14.xml").
QString SiteFileNameOfVersion(int version);
// The current format version.
constexpr int ZvSiteFormatVersion = 14;

// The icon class names of older versions replaced by their current forms, in order.
QString ReplaceOldIconClasses(const QString& text);

// The per-site lock taken while a site is open: a lock file in the program's temporary
// folder named from the MD5 of the site file name. TryLock fails while another running
// instance holds it; a lock whose process has ended is taken over.
class TZvSiteLock {
public:
  explicit TZvSiteLock(const QString& siteFileName);
  bool TryLock();
  void Unlock();
  bool IsLocked() const { return FLock.isLocked(); }
  const QString& LockFileName() const { return FLockFileName; }

private:
  QString FLockFileName;
  QLockFile FLock;
};
