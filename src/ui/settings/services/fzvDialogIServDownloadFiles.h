// The option window of the download-counter service: the counters are viewed and managed in
// the site's back office on the web host, so the window leads there and to the services
// administrator's login; it stores nothing itself.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TDVHtmlLabel;
class TZvSite;

class TZvDialogIServDownloadFiles : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogIServDownloadFiles(QWidget* owner, TZvSite& site);

  void HTMLabel2AnchorClick();

  QTabWidget* pgcFDL;
  QWidget* tabConfig;
  QLabel* DVLabel1;
  TDVHtmlLabel* HTMLabel3;
  TDVHtmlLabel* HTMLabel2;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  TZvSite& FSite;
};
