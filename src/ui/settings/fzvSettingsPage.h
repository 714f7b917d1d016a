// What the pages of the settings frame share: the frame's updating flag, which keeps their
// change handlers from writing while the frame fills them, and the window services the frame
// passes on to them.
#pragma once

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <functional>

#include "uzvCodeEditors.h"

class QComboBox;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QToolButton;
class TZvSite;

// What the settings frame asks of the main window. Every member may be empty (a frame made
// alone): the language is then stored in the program settings only, nothing is restyled and
// no help or web page opens.
struct TZvSettingsFrameHost {
  // Stores the interface language for the next start without switching the running one.
  std::function<void(const QString& code)> SetLanguage;
  // Applies the colour scheme now in force to the window (palette and icon colours).
  std::function<void()> UpdateDarkColorMode;
  // Opens the help page of a link number.
  std::function<void(int link)> OpenHelpLink;
  // Opens a web address in the user's browser.
  std::function<bool(const QString& address)> OpenWebAddress;
  // Services page: opens the hosting wizard on its PHP test step, true when it was closed
  // with OK (empty while the program has no hosting wizard); the backup and the restore of
  // the services' data on the host with their progress window and closing message.
  std::function<bool()> RunPHPTest;
  std::function<bool(TZvSite& site)> BackupServicesData;
  std::function<bool(TZvSite& site)> RestoreServicesData;
  // Head code and security: replaces a memo by the program's code editor (empty: the memo
  // stays); the expiry date of the certificate of the site's host, null when it is unknown.
  std::function<TZvCodeEditorLink(QObject* owner, QPlainTextEdit* memo)> ReplaceMemoByCodeEditor;
  std::function<QDateTime(TZvSite& site)> GetSSLExpDateFromHost;
  // Languages and navigation pages: refills the main window's list of the site's languages;
  // switches to a work frame with a Tag (the topics frame's pages and theme editor).
  std::function<void()> FillLangList;
  std::function<void(int FrameID, int Tag)> GotoFrame;
};

class TZvSettingsPage : public QWidget {
  Q_OBJECT
public:
  // updating: the frame's flag, set while it fills its pages.
  TZvSettingsPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

protected:
  // The site the handlers write to; null without an open site.
  static TZvSite* Site();
  // A small help button (hint "Help") that opens the help page of link.
  QToolButton* HelpButton(const char* name, int link);
  // A heading of the page, in bold.
  QLabel* Heading(const char* name, const QString& text);
  // A flat button with its caption on the left, as the pages' links to commands.
  static QPushButton* FlatButton(QWidget* parent, const char* name, const QString& caption);

  const bool& FUpdating;
  const TZvSettingsFrameHost& FHost;
};

// Selects in a list whose items carry a value ("name=value" in the item's user data) the first
// item whose value is value; when none has, the item whose text is value; else no item.
void SelectItemByValue(QComboBox* list, const QString& value);

// Writes the shop scripts again after a change they show, at once into the current output
// folder; a failure is logged and reported.
void GenerateCartFilesReported(TZvSite& site);
