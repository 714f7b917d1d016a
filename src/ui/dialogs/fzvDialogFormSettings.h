// How a form paragraph is submitted: the form service, the script of the site's web host, the
// visitor's mail program or a script of the user's own; for the chosen method the recipient,
// the subject, the page or message shown after sending; the captcha and the button titles.
// The caller loads the brick value's "form" element, shows the dialog and calls Save on OK.
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

#include "fzvCustomForm.h"
#include "uzvAppServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TXMLTag;
class TZvSite;
class TZvTopic;

// The submission methods the site offers, in list order: each entry is the method's name
// ("submit.action"), "|", its kind ("2" form service, "1" host script, "0" the others), "|",
// the form tag it implies (with its placeholders) and, for a host script with a result
// page, "|" and the host's FORMRESULT.
QStringList FormScriptEntries(const TZvSite& site);

// What the OK checks look at.
struct TZvFormSettingsEntry {
  QString Action;
  bool EmailEnabled = false, SubjectEnabled = false;
  QString Email, Subject, ScriptUrl;
};
struct TZvFormSettingsCheck {
  bool Refused = false;
  QString Message;
  QString Focus;   // objectName of the control that gets the focus
  QString Warning; // accepted, but the user is told this first
};
TZvFormSettingsCheck CheckFormSettingsEntry(const TZvFormSettingsEntry& entry);

class TZvDialogFormSettings : public TZvCustomForm {
  Q_OBJECT
 public:
  TZvDialogFormSettings(QWidget* owner, TZvTopic* topic);

  // Fills the dialog from the brick value's "form" element; Save writes it back there.
  void Load(TXMLTag* form);
  void Save();

  // The chosen entry's fields; empty when none is chosen.
  QStringList ChosenEntry() const;

 private:
  void lbxScriptsClick();
  void chkFormAddResetBtnClick();
  void btnOKClick();

  TXMLTag* FForm = nullptr;
  TZvTopic* FTopic = nullptr;
  QLabel* lblScripts = nullptr;
  QListWidget* lbxScripts = nullptr;
  QWidget* pnlInfo = nullptr; // "pnlSubmitInfo": the skin colours panels named "pnlInfo..."
  QLabel* lblEmail = nullptr;
  QLineEdit* edtEmail = nullptr;
  QLabel* imgEmailWarning = nullptr;
  QLabel* lblEmailWarning = nullptr;
  QLabel* lblSubject = nullptr;
  QLineEdit* edtSubject = nullptr;
  QLabel* lblLinkPages = nullptr;
  QComboBox* cbxLinkPages = nullptr;
  QLabel* lblOkMsg = nullptr;
  QLineEdit* edtOkMsg = nullptr;
  QWidget* pnlScript = nullptr;
  QLineEdit* edtScriptURL = nullptr;
  QCheckBox* chkNoCaptcha = nullptr;
  QLabel* lblSubmitBtnTitle = nullptr;
  QLineEdit* edtSubmitBtnTitle = nullptr;
  QCheckBox* chkFormAddResetBtn = nullptr;
  QLabel* lblResetBtnTitle = nullptr;
  QLineEdit* edtResetBtnTitle = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  QList<TZvTopic*> FPages;
};
