// The settings page of the program itself: interface language, colour mode, the design
// toolbar of editable pages, the sidebar, spell checking and the old-backup warning, all kept
// in section General of the program settings file, and the user's date format of the site.
#pragma once

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class TZvSettingsInterfacePage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsInterfacePage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // Shows the stored program preferences and the site's date format.
  void Fill(const TZvSite& site);

  // The interface languages ("name=code" in the user data), the current one selected.
  void FillLanguageList();

  void cbxUILangChange();
  void cbxUserDateFormatChange();
  void cbxDesignToolbarAlignChange();
  void cbxDesignToolbarSizeChange();
  void rbtColorModeAutoClick(QRadioButton* Sender);
  void chkHideSidebarClick();
  void chkSpellCheckingClick();
  void chkOldBackupWarningClick();

  QComboBox* cbxUILang;
  QLabel* lblUILangHint;
  QComboBox* cbxUserDateFormat;
  QLabel* lblBackupHint;
  QCheckBox* chkHideSidebar;
  QGroupBox* gbxDesignToolbar;
  QComboBox* cbxDesignToolbarAlign;
  QComboBox* cbxDesignToolbarSize;
  QRadioButton* rbtColorModeAuto;
  QRadioButton* rbtColorModeLight;
  QRadioButton* rbtColorModeDark;
  QCheckBox* chkSpellChecking;
  QCheckBox* chkOldBackupWarning;
  QCheckBox* chkHtaccessWarning;
};
