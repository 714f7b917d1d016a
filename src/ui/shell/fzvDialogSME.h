// The message and input dialogs every window uses: the standard message box with translated
// caption and buttons, the program's own message box (simple HTML, icon, optional help,
// remembered per message), and the one-line input box.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvAppServices.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDVHtmlLabel;

// Results of the dialogs (the values stored and compared by callers).
enum TZvModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};

// Kinds of message: 0 warning, 1 error, 2 information, 3 confirmation, 4 custom.
enum TZvMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Flags of SMEMessageDlg.
enum TZvSMEFlag : int {
  smeShowOnce = 1,
  smeNotAgain = 2,
  smeYesNoCancel = 4,
  smeOkHelp = 8,
  smeOkCancel = 16,
  smeSilent = 32,
  smeYesNo = 64, // Yes and No, no Cancel
};

// The window that dialogs and message boxes are centred on (the main window once it exists).
QWidget* ZvDialogParent();
void SetZvDialogParent(QWidget* window);

// The modal result of a standard button (TZvMsgButton); mrNone for none.
int ModalResultOfButton(int button);
// The standard button (TZvMsgButton) of a modal result; mbNone for none.
int ButtonOfModalResult(int result);

// The platform's message box for the text, kind (0 to 4) and buttons (TZvMsgButton flags),
// caption and button captions translated; returns the modal result. helpContext is unused.
int zvMessageDlg(const QString& text, int kind, TZvMsgButtons buttons, int helpContext = 0);

// The first of the signs (short texts) whose every character the message box's own font
// has, so that none shows as an empty box; the last one when none qualifies.
QString MessageBoxSign(const QStringList& signs);

// The platform's message box of zvMessageDlg. A text too long for the screen scrolls: the box
// then takes at most the screen's room, with its buttons below the text, always in view.
class TZvMessageBox : public QMessageBox {
  Q_OBJECT
 public:
  explicit TZvMessageBox(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Puts the text into a scroll area when the box is taller or wider than the room.
  void FitTextToScreen();
  // Moves the box into the room, first centred on its parent with centred.
  void PlaceInRoom(bool centred);
  bool FTextScrolls = false;
};

class TZvDialogSME : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogSME(QWidget* owner = nullptr);

  QWidget* fpnlButtons;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnNo;
  QPushButton* btnYes;
  QPushButton* btnOK2;
  QPushButton* btnHelp;
  QLabel* imgIcon;
  TDVHtmlLabel* htmlLabel;
  QCheckBox* chkOnce;
  QString FhelpUrl;

  // Escape closes with Cancel.
  void reject() override;
};

// The program's message box (see TZvSMEFlag); text is HTML, msgId names the remembered
// answers (settings section "SME_" + msgId), width in pixels (-1 or 0: the default).
// Returns the modal result; a suppressed message gives Yes with smeYesNoCancel, else OK.
int SMEMessageDlg(int kind, const QString& text, int flags = 0, const QString& msgId = QString(),
                  const QString& helpUrl = QString(), int width = -1);
// A question (with smeYesNoCancel or smeOkCancel, no help) or an information box.
int SMEConfirm(const QString& text, int flags = 0, const QString& msgId = QString(),
               const QString& helpUrl = QString());
// Forgets every remembered answer: erases the settings sections whose name starts with "SME_".
void ResetRememberedAnswers();

// The input box: an HTML prompt, one edit of at most 255 characters, OK and Cancel; with a
// validator OK is enabled only while the validator accepts the text.
class TZvInputQueryForm : public TZvCustomForm {
  Q_OBJECT
public:
  TZvInputQueryForm(const QString& caption, const QString& prompt, const QString& value,
                    std::function<bool(const QString&)> validator, QWidget* owner = nullptr);

  TDVHtmlLabel* htmlPrompt;
  QLineEdit* edtValue;
  QWidget* pnlButtons;
  QPushButton* btnOK;
  QPushButton* btnCancel;

protected:
  // The edit has the focus with all its text selected.
  void showEvent(QShowEvent* event) override;

private:
  std::function<bool(const QString&)> FValidator;
};

// Shows the input box; on OK value := the edited text and true, else value is unchanged.
bool zvInputQuery(const QString& caption, const QString& prompt, QString& value,
                  std::function<bool(const QString&)> validator = {});
// The edited text on OK, the default otherwise.
QString zvInputBox(const QString& caption, const QString& prompt, const QString& def);
