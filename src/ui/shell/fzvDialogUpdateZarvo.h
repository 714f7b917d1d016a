// The dialog that announces a newer version of the program.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QPushButton;
class TDVLabel;

class TZvDialogUpdateZarvo : public TZvCustomForm {
  Q_OBJECT
public:
  // Result OK: the user wants to download the new version. "Remind me later" stores the
  // time in [Updates] LastRemindDate and closes with Cancel.
  TZvDialogUpdateZarvo(QWidget* owner, const QString& currentVersion, const QString& newVersion);

  void dvlWhatsNewClick();
  void dvlDownloadClick();
  void btnRemindLaterClick();

  QLabel* lblRSSHelpTitle;
  QLabel* lblUpdateText;
  TDVLabel* dvlWhatsNew;
  TDVLabel* dvlDownload;
  QPushButton* btnRemindLater;
};
