// The options of the form-to-mail service: which topic forms use it, return receipts, and
// what happens to files attached to forms (off, sent by e-mail, kept on the host, where the
// back office lists them). Stores on OK; Cancel stores nothing.
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class TDVHtmlLabel;
class TZvSite;

class TZvDialogIServFormConfig : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogIServFormConfig(QWidget* owner, TZvSite& site);

  void btnOKClick();
  void HTMLabel2AnchorClick();

  QRadioButton* rbtAllTopicForms;
  QRadioButton* rbtCustomTopicForms;
  QCheckBox* chkUseEmailReceipt;
  QRadioButton* rbtAttachedFileDisabled;
  QRadioButton* rbtAttachedFileByEmail;
  QRadioButton* rbtAttachedFileUploaded;
  TDVHtmlLabel* HTMLabel3;
  TDVHtmlLabel* HTMLabel2;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  TZvSite& FSite;
};
