// The types the topics frame (fzvMainFrameTopics.h) shares with its parts and its callers:
// what the frame asks of the main window, its ways out to the browser, the desktop and modal
// dialogs, its pages, the buttons of its toolbars, and the places of the preview's toolbar.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class QDialog;
class QMenu;
class QPoint;
class QUrl;

// What the frame asks of the main window: its language combo, which says the language being
// edited, and its language change. Without a main window the frame's own list stands in.
struct TZvTopicsFrameHost {
  // The selected entry of the main window's language combo and its code ("" for none).
  std::function<int()> LanguageIndex;
  std::function<QString()> LanguageCode;
  // Selects that entry of the main window's combo and runs its language change.
  std::function<void(int index)> ChangeLanguage;
  // Shows the language of that code in the main window's combo (entry 0 when it has none)
  // without changing the language edited, when the combo is enabled.
  std::function<void(const QString& code)> ShowLanguage;
  // The main window's step and build buttons.
  std::function<void(bool bStart, bool bTheme, bool bTopics, bool bSettings, bool bEnd, bool bSixth)>
      EnabledStepButtons;
  std::function<void(bool bBuild, bool bSettings, bool bHelp)> EnableBuildButtons;
  // Shows the main window's frame of that identifier with a page-selecting tag.
  std::function<void(int FrameID, int Tag)> GotoFrame;
  // Downloads the services' data of the current site from its host with the main window
  // disabled; the download reports its end. False when it did not run or failed.
  std::function<bool()> BackupServicesData;
  // The main window's printer (the page file printed into the PDF file in the site's
  // FGP_PDFLandscape orientation; it reports the end itself) and its PDF animation; unset,
  // nothing is printed.
  std::function<void(const QString& pdfFile, const QString& pageFile)> PrintToPDF;
  std::function<void(bool bOn, const QString& hint)> ShowPdfProgressAnimation;
};

// The ways out of the frame to the browser, the desktop and modal dialogs; tests answer or
// record here, and each left unset takes the real one.
struct TZvTopicsFrameSeams {
  // The browser is made at the first activation; false keeps the frame without one (tests
  // without a display).
  bool CreateBrowser = true;
  // The frame's modal choice dialogs (their result).
  std::function<int(QDialog& dialog)> ExecDialog;
  // The save dialog of an export: the chosen file, empty when cancelled.
  std::function<QString(const QString& caption, const QString& fileName, const QString& filter)> SaveFileName;
  // Shows a menu at a screen point (QMenu::popup).
  std::function<void(QMenu* menu, const QPoint& global)> PopupMenu;
  // Opens a web address with the desktop's handler.
  std::function<void(const QString& url)> OpenUrl;
  // Runs a script in the preview page.
  std::function<void(const QString& script)> OnRunJS;
  // Loads an address into the preview (the browser's own load).
  std::function<void(const QUrl& url)> LoadPreview;
  // Called at every reload of the preview (tests count them).
  std::function<void()> OnReloadPreview;

  // --- the ways out, each through its seam when set ---
  // The frame's modal choice dialogs (their result).
  int ExecChoiceDialog(QDialog& dialog) const;
  // Opens a web address with the desktop's handler; false when it could not.
  bool OpenWebAddress(const QString& url) const;
  // Shows a menu at a screen point.
  void ShowMenu(QMenu* menu, const QPoint& global) const;
  // The answer of the save dialog's seam; none without one (the caller's own dialog asks).
  std::optional<QString> SaveFileAnswer(const QString& caption, const QString& fileName, const QString& filter) const;
};

// The pages of the frame: the new-topic page, or the editing page with the editor beside the
// preview.
enum class TZvTopicsPage { NewTopic, Editing };
// The pages of the editor side: the content editor, the expert and the quick theme page.
enum class TZvTopicsEditorPage { Content, ThemeExpert, ThemeQuick };
// The pages of the content editor: the topic's options, or the paragraph editor.
enum class TZvTopicSidePage { Options, Paragraph };
// The buttons of the frame's toolbars that its parts act on.
enum class TZvTopicsButton {
  Reload,
  EditMenu,
  NewTopic,
  Duplicate,
  Delete,
  TopicActions,
  BizSettings,
  TopicProps,
  FullScreen,
  BrowseBack
};
// Where a part's control joins the preview's toolbar: after the language list, after the
// topic commands (delete), or before the preview/design switch; each in the order added.
enum class TZvToolbarPlace { AfterLanguages, AfterTopicCommands, BeforeFullScreen };
