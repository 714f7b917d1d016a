// The options of the site's mailing list, kept in the site document below
// "site.iserv.mailinglist.config": which subscription service runs the list (the site's own
// server-side service or a hosted Quiply list whose subscribe address is pasted in), the look
// and texts of the subscribe form, the consent message under it and, for the own service, the
// confirmation e-mails and the unsubscribe signature. Only OK stores, and only after the
// hosted list's address and the sender address passed their checks; Cancel stores nothing.
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDVHtmlLabel;
class TXMLTag;
class TZvSite;

// The field sizes of the subscribe form: item caption (English source) and stored code. The
// first item, "Automatic", stores "auto", which the form generators take for automatic sizing.
struct TZvMLFieldSize {
  const char* Caption;
  const char* Code;
};
const QList<TZvMLFieldSize>& MailingListFieldSizes();
// A text for a one-line e-mail subject: every run of line breaks becomes one blank.
QString OneLineSubject(const QString& text);

class TZvDialogIServMLConfig : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogIServMLConfig(QWidget* owner, TZvSite& site);

  void rbtServiceClick();
  void sbtPasteQuiplyURLClick();
  void cbxLabelPlaceholderChange();
  void cbxFieldSizeChange();
  void chkUseGDPRClick();
  void edtSubscribeMsgChange();
  void imgQuiplyHlpClick();
  void imgGDPRHelpClick();
  void btnOKClick();

  QTabWidget* pgcMLConfig;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QLabel* lblServiceChoice;
  QRadioButton* rbtZarvoMailing;
  QRadioButton* rbtQuiplyMailing;
  QToolButton* imgQuiplyHlp;
  QWidget* pnlQuiply;
  TDVHtmlLabel* htmQuiplyInstructions;
  QLineEdit* edtQuiplyURL;
  QToolButton* sbtPasteQuiplyURL;
  QLabel* lblSubscribeForm;
  QLineEdit* edtMailPrompt;
  QComboBox* cbxLabelPlaceholder;
  QComboBox* cbxLayout;
  QComboBox* cbxFieldSize;
  QLineEdit* edtFieldWidth;
  QLineEdit* edtSubBtnText;
  QComboBox* cbxSubscribeButtonStyle;
  QCheckBox* chkCustNames;
  QCheckBox* chkUseGDPR;
  QToolButton* imgGDPRHelp;
  QGroupBox* gbxGDPR;
  QLineEdit* edtSubscribeMsg;
  QCheckBox* chkUserConfirmation;
  QCheckBox* chkPrivacyLink;
  QLineEdit* edtSenderEMail;
  QLineEdit* edtSubConfirmSubject;
  QPlainTextEdit* mmoSubConfirmText;
  QLineEdit* edtUnsubConfirmSubject;
  QPlainTextEdit* mmoUnsubConfirmText;
  QLineEdit* edtUnsubSign;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  // The stored options, created for writing; for reading, an empty node while none are stored.
  TXMLTag* Config() const;
  TXMLTag* StoredConfig() const;
  QString FieldSizeCode() const;
  // Shows or hides the two e-mail tabs.
  void ShowMailTabs(bool show);

  TZvSite& FSite;
  bool FUpdating = false;
};
