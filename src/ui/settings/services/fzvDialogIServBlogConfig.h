// The options of the blog comments service, kept in the site document below
// "site.iserv.blog.config": comment length and posting delay, captcha, order and presentation,
// star rating and its colour, the owner's notification e-mail and the two icons of the comment
// links. OK checks and stores them and drops the comment icons generated from the former
// choice, so that the next build makes them again; Cancel stores nothing.
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDVColorBox;
class TDVHtmlLabel;
class TXMLTag;
class TZvSite;

class TZvDialogIServBlogConfig : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogIServBlogConfig(QWidget* owner, TZvSite& site);

  void btnOKClick();
  void chkMailNotifyClick();
  void chkRatyClick();
  void HTMLabel2AnchorClick();

  QLineEdit* edtMaxComLen;
  QSpinBox* updPostDelay;
  QCheckBox* chkNoCaptcha;
  QCheckBox* chkLastFirst;
  QRadioButton* rbtExpanded;
  QRadioButton* rbtCollapsed;
  QCheckBox* chkRaty;
  QLabel* lblStarsColor;
  TDVColorBox* dvcStarsColor;
  QCheckBox* chkMailNotify;
  QLabel* dvlMailNotifyAddr;
  QLineEdit* edtMailNotifyAddr;
  QLabel* dvlMailNotifySubject;
  QLineEdit* edtMailNotifySubject;
  QComboBox* cbxShowComIcon;
  QComboBox* cbxAddComIcon;
  TDVHtmlLabel* HTMLabel1;
  TDVHtmlLabel* HTMLabel2;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  TXMLTag* Config() const;
  TZvSite& FSite;
  bool FUpdating = false;
};
