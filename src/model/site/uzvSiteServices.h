// What the site object needs from the subsystems built on top of the model.
//
// The theme lives in src/theme, the media library in src/media, the server-side service
// files in src/builder and the main window in src/app; all of them sit above the model. The
// site reaches them through the small interfaces below, which those layers fill at start-up
// (SetSite...). Until one is registered the site uses a plain implementation that keeps
// the site usable: it opens, edits and saves without touching what it does not understand.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TZvSite;

// The site's theme.
class IZvSiteTheme {
public:
  virtual ~IZvSiteTheme() = default;
  // Opens the theme of the site from its theme folder into a working copy.
  virtual void Open(TZvSite& site) = 0;
  // Writes the theme; an empty destination is the site's own theme folder. True only when
  // the theme was copied into another folder.
  virtual bool Save(const QString& destination) = 0;
  // Writes the theme into the site's own theme folder when it is modified; raises
  // EDVFileError when it could not (the saved theme then is the former one).
  virtual void SaveToThemeFolder() = 0;
  virtual bool Modified() const = 0;
  // Sets the flag; true also marks the site modified.
  virtual void SetModified(bool value) = 0;
  // Sets the flag alone (the site clears it this way when it is saved).
  virtual void WriteModified(bool value) { SetModified(value); }
  // Copies or removes the flag picture of a language in the theme's output folder.
  virtual void AddLangFlag(const QString& code) = 0;
  virtual void DeleteLangFlag(const QString& code) = 0;
  virtual void DeleteUnusedCustomWebFonts() = 0;
};

// The site's media library.
class IZvSiteMediaLib {
public:
  virtual ~IZvSiteMediaLib() = default;
  virtual bool Modified() const = 0;
  virtual void SetModified(bool value) = 0;
  // The key suffix of the language being edited; the site keeps it in step.
  virtual QString LangISO639Ext() const = 0;
  virtual void SetLangISO639Ext(const QString& ext) = 0;
  virtual void Save() = 0;
  // Deletes every medium whose uid is not in the set, then saves.
  virtual void GarbageCollect(const QSet<QString>& usedMediaUids) = 0;
  // Converts every picture to WebP (switching the site's WebP option on); false when the
  // conversion was stopped before its end.
  virtual bool ConvertAllToWebP() = 0;

  // The catalogue, as far as the site's own settings use it. A library that keeps no
  // catalogue knows no medium: an import gives no uid and a lookup gives the empty text.
  // Imports a file; maxExtent limits the longest side (0: no limit). Returns the uid.
  virtual QString AddMedia(const QString& fileName, const QString& dstName, const QString& title,
                           const QString& description, const QString& alt, int maxExtent) {
    (void)fileName, (void)dstName, (void)title, (void)description, (void)alt, (void)maxExtent;
    return {};
  }
  // The web path, relative to the page being generated, of the medium's file best fitting szMin.
  virtual QString GetMediaRelPath(const QString& uid, int szMin, bool bPreferSq) const {
    (void)uid, (void)szMin, (void)bPreferSq;
    return {};
  }
  // The full path of that file.
  virtual QString GetMediaFullPath(const QString& uid, int szMin, bool bPreferSq,
                                   bool bStrictSize) const {
    (void)uid, (void)szMin, (void)bPreferSq, (void)bStrictSize;
    return {};
  }
  // The full path of the medium's source file.
  virtual QString GetMediaSrc(const QString& uid) const {
    (void)uid;
    return {};
  }
  // The MIME type of the medium's source file.
  virtual QString GetMediaMimeType(const QString& uid) const {
    (void)uid;
    return {};
  }
  // True when the library holds a medium with exactly that uid.
  virtual bool MediaExists(const QString& uid) const {
    (void)uid;
    return false;
  }
  // The alternative text and the title of a medium in the language being edited.
  virtual QString GetMediaAlt(const QString& uid) const {
    (void)uid;
    return {};
  }
  virtual QString GetMediaTitle(const QString& uid) const {
    (void)uid;
    return {};
  }
  // Stores the alternative text for the language being edited and marks the library modified.
  virtual void SetMediaAlt(const QString& uid, const QString& alt) {
    (void)uid, (void)alt;
  }
  // Removes the title of every medium, in every language.
  virtual void DeleteAllMediaTitles() {}
};

// The server-side service files of a site.
class IZvSiteServiceFiles {
public:
  virtual ~IZvSiteServiceFiles() = default;
  virtual void GenerateISFiles(TZvSite& site, bool createAll) = 0;
  // What GenerateISFiles(site, false) removes of the services the site does not use, alone:
  // for a build that keeps the service files of the previous one.
  virtual void RemoveUnusedISFiles(TZvSite& site) { (void)site; }
  // Called while a site is opened, once its document is read (before its topics): begins what
  // the site's builds need that takes long (the back-office credential's hash, on a thread of
  // its own). Changes nothing.
  virtual void PrepareBuilds(TZvSite& site) { (void)site; }
  // The service files of one pass into site.FDirOutput. Each gives true when its work was
  // done; false when it failed (the reasons are added to LastErrors) or when no generator is
  // registered.
  virtual bool IS_GenerateCommonFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_BlogGenerateFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_BlogCleanupFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_BlogCopyDataToOutput(TZvSite& site) { (void)site; return false; }
  virtual bool IS_PollGenerateFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_PollCleanupFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_BookingGenerateFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_BookingCleanupFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_Form2mailGenerateFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_MailingListGenerateFiles(TZvSite& site) { (void)site; return false; }
  // The download service ("_iserv/dlfiles/"): written in publish passes only; the clean-up
  // removes the folder with its content.
  virtual bool IS_DFilesGenerateFiles(TZvSite& site) { (void)site; return false; }
  virtual bool IS_DFilesCleanupFiles(TZvSite& site) { (void)site; return false; }
  // The unsubscription form of the message page (HTML); empty when no generator is registered.
  virtual QString IS_MailingListGetUnsubscribeForm(TZvSite& site) { (void)site; return {}; }
  // The errors of the last GenerateISFiles pass and of the calls since.
  virtual QStringList LastErrors() const { return {}; }
};

// The main window, as far as the site needs it.
class IZvSiteHost {
public:
  virtual ~IZvSiteHost() = default;
  // Makes every work frame refill its controls at its next activation.
  virtual void ResetSkipActivates() = 0;
  // Security software or the account blocks the program's folders: tells the user and asks
  // the application to end.
  virtual void ShowStartupBlockedMessage() = 0;
  // True while a publication runs.
  virtual bool Publishing() const = 0;
  // Two-letter code of the program's interface language.
  virtual QString UILangCode() const = 0;
  // The program shows its dark colour scheme (design pages colour their toolbars to match).
  virtual bool DarkColorScheme() const { return false; }
  // The button-highlight colour of the program's visual style, "#" and six hexadecimal
  // digits (the hover background of design-page toolbars).
  virtual QString ButtonHighlightColor() const { return QStringLiteral("#FFFFFF"); }
};

// Fills a captcha folder (an output folder's "_scripts/captcha/") with the pictures and the
// check script of the site's own form captcha, replacing whatever the folder held. It uses
// the settings the site check gives older sites: 50 pictures, codes without letter case,
// coloured and shifted letters with lines, no blur, in colour, lowest sharpness.
using TZvCaptchaBuilder = std::function<void(TZvSite& site, const QString& folder)>;

using TZvSiteThemeFactory = std::function<std::unique_ptr<IZvSiteTheme>(TZvSite& site)>;
using TZvSiteMediaLibFactory = std::function<std::unique_ptr<IZvSiteMediaLib>(
    TZvSite& site, const QString& mlFilename, const QString& mlDir)>;

// Registration; an empty factory or nullptr goes back to the plain implementation. The
// caller keeps ownership of registered objects.
void SetSiteThemeFactory(TZvSiteThemeFactory factory);
void SetSiteMediaLibFactory(TZvSiteMediaLibFactory factory);
void SetSiteServiceFiles(IZvSiteServiceFiles* services);
void SetSiteHost(IZvSiteHost* host);
// The plain builder does nothing.
void SetSiteCaptchaBuilder(TZvCaptchaBuilder builder);
// Whether each of them is registered (the start-up's check of its wiring).
bool HasSiteThemeFactory();
bool HasSiteMediaLibFactory();
bool HasSiteServiceFiles();
bool HasSiteHost();
bool HasSiteCaptchaBuilder();

std::unique_ptr<IZvSiteTheme> CreateSiteTheme(TZvSite& site);
std::unique_ptr<IZvSiteMediaLib> CreateSiteMediaLib(TZvSite& site, const QString& mlFilename,
                                                    const QString& mlDir);
IZvSiteServiceFiles& SiteServiceFiles();
IZvSiteHost& SiteHost();
// Runs the registered captcha builder, if any.
void BuildSiteCaptcha(TZvSite& site, const QString& folder);

// A file beside the site file (contacts, users, site fields) that cannot be read or does
// not parse: remembered in the site so that no save writes over it, and the user is told.
void ReportUnreadableCompanionFile(TZvSite& site, const QString& fileName, const QString& reason);

// Plain implementations.

// Keeps the modified flag only; the theme folder is left as it is.
class TZvPlainSiteTheme : public IZvSiteTheme {
public:
  void Open(TZvSite&) override {}
  bool Save(const QString&) override {
    FModified = false;
    return false;
  }
  void SaveToThemeFolder() override { FModified = false; }
  bool Modified() const override { return FModified; }
  void SetModified(bool value) override { FModified = value; }
  void AddLangFlag(const QString&) override {}
  void DeleteLangFlag(const QString&) override {}
  void DeleteUnusedCustomWebFonts() override {}

private:
  bool FModified = false;
};

// Keeps the flag and the language suffix; "medialib.xml" and the pictures stay untouched.
class TZvPlainSiteMediaLib : public IZvSiteMediaLib {
public:
  bool Modified() const override { return FModified; }
  void SetModified(bool value) override { FModified = value; }
  QString LangISO639Ext() const override { return FLangISO639Ext; }
  void SetLangISO639Ext(const QString& ext) override { FLangISO639Ext = ext; }
  void Save() override { FModified = false; }
  void GarbageCollect(const QSet<QString>&) override {}
  bool ConvertAllToWebP() override { return true; }

private:
  bool FModified = false;
  QString FLangISO639Ext;
};

// Generates nothing.
class TZvPlainSiteServiceFiles : public IZvSiteServiceFiles {
public:
  void GenerateISFiles(TZvSite&, bool) override {}
};

// Runs without a main window: reports through the application services.
class TZvPlainSiteHost : public IZvSiteHost {
public:
  void ResetSkipActivates() override {}
  void ShowStartupBlockedMessage() override;
  bool Publishing() const override { return false; }
  QString UILangCode() const override;
};
