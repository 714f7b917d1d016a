// What the main window asks of the work frames beyond TZvCustomMainForm. A frame implements
// the view of its kind; the main window finds it with dynamic_cast and leaves a frame that
// has none alone.
#pragma once

#include <QtCore/QString>

// The topics frame (frame 40).
class IZvTopicsFrameView {
public:
  virtual ~IZvTopicsFrameView() = default;
  // True while the editor shows the topic editing page (not the theme pages).
  virtual bool IsEditorActive() const = 0;
  // True while the editor shows the theme page or the quick theme page.
  virtual bool IsThemePageShown() const = 0;
  // Refills the theme element tree from the open site.
  virtual void RefreshThemeTree() {}
  // Empties the preview page.
  virtual void ClearChromiumPage(bool reload) { (void)reload; }
  // Selects no topic and no brick (the site is being closed).
  virtual void SelectNoTopic() {}
  // Releases the frame's browser (the main window is closing).
  virtual void OnBeforeClose() {}
  // The language being edited changed: the preview and the theme pages show the new one.
  virtual void LanguageChanged() {}
};

// The site overview frame (frame 20).
class IZvSiteOverviewFrameView {
public:
  virtual ~IZvSiteOverviewFrameView() = default;
  virtual bool IsSiteInfosActivated() const = 0;
  virtual void ActivateSiteInfos() = 0;
  // The active version of a site under versioning.
  virtual QString GetGitActiveVersion() const { return {}; }
  // Refills the version list.
  virtual void ListGitVersions() {}
  virtual void OnBeforeClose() {}
  // Restores a site archive from the frame's restore page: as a new site, into the current
  // site, or into its active version. False when nothing was restored.
  virtual bool StartRestore(const QString& FileName, bool bCreateSiteMode, bool bRestoreInCurrentSite,
                            bool bRestoreInActiveGitVersion) {
    (void)FileName, (void)bCreateSiteMode, (void)bRestoreInCurrentSite, (void)bRestoreInActiveGitVersion;
    return false;
  }
};

// The publish frame (frame 50).
class IZvPublishFrameView {
public:
  virtual ~IZvPublishFrameView() = default;
  // The backup file name shown in the frame (empty when no site is open).
  virtual void SetBackupFilename(const QString& fileName) = 0;
  // Unchecks the WebP option of the frame, which turns the setting off.
  virtual void UncheckUseWebP() = 0;
};
