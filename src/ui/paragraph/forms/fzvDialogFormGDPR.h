// The form consent dialog: how a form paragraph stands towards the users' personal-data
// consent (GDPR). It shows a status text and three choices: the form complies, it does not
// comply yet, or the program adds a consent check box to it. The paragraph editor loads the
// status text and preselected choice and applies the one confirmed.
#pragma once

#include <functional>

#include "fzvCustomForm.h"
#include "uzvChartTableFormRules.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDVLabel;

class TZvDialogFormGDPR : public TZvCustomForm {
  Q_OBJECT
 public:
  explicit TZvDialogFormGDPR(QWidget* owner);

  // Shows the form's status text and checks the choice preselected for it.
  void Load(const TZvConsentView& view);
  // The choice checked, and checking one (None unchecks them all).
  TZvConsentChoice Choice() const;
  void SetChoice(TZvConsentChoice choice);
  // Opens a web address (by default with the desktop's handler; tests answer here).
  void SetUrlOpener(std::function<void(const QString& url)> open) { FOpenUrl = std::move(open); }

 private:
  // The checked choice in bold, the others in the normal font.
  void SelectAction();
  // Opens the consent help page.
  void imgGDPRHelpClick();

  std::function<void(const QString& url)> FOpenUrl;

  QLabel* lblStatus = nullptr;
  QRadioButton* rbtOK = nullptr;
  QRadioButton* rbtKO = nullptr;
  QRadioButton* rbtUPD = nullptr;
  TDVLabel* DVLabel35 = nullptr;
  QToolButton* btnImgHelp = nullptr;
  QToolButton* VirtualImage1 = nullptr;
  QToolButton* VirtualImage2 = nullptr;
  QToolButton* VirtualImage3 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};
