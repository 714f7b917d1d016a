// What the paragraph panel asks of the window it is docked in: its modal dialogs, the
// add-paragraph wizard, the main window's work frames, the download of the services' data and
// web addresses. The topics frame gives the panel one (TZvFrameBrick::SetHost). A method a host
// leaves as it is does what the panel does on its own: dialogs and the wizard run modally, web
// addresses open with the desktop's handler, no frame is shown, nothing is downloaded or
// deleted.
#pragma once

class QDialog;
class QObject;
class QString;
class TZvDialogAddParagraph;
enum TZvFrameId : int;

class IZvParagraphPanelHost {
 public:
  virtual ~IZvParagraphPanelHost() = default;
  // Runs a modal dialog and gives its result.
  virtual int ExecDialog(QDialog& dialog);
  // Runs the add-paragraph wizard and gives its result. A host that answers the wizard itself
  // says so with WizardChooser false: the wizard is then made without its object browser.
  virtual int ExecAddParagraph(TZvDialogAddParagraph& wizard);
  virtual bool WizardChooser() const { return true; }
  // Shows a work frame of the main window with a page-selecting tag.
  virtual void GotoFrame(TZvFrameId frame, int tag);
  // Downloads the services' data from the host; false when it did not run or failed.
  virtual bool BackupServicesData();
  // Opens a web address; false when it was not opened.
  virtual bool OpenUrl(const QString& url);
  // What deleting the last paragraph falls back on: the deletion of the current album or
  // catalogue item, of the topic, and the topic's options page (by default nothing happens).
  virtual void DeleteItem(QObject* sender);
  virtual void DeleteTopic(QObject* sender);
  virtual void ShowTopicOptions();
};
