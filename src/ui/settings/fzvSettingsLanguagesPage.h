// The languages page of the settings frame ("tabML"): the site's main language among the
// Windows locales, its additional languages with their flags in the language selector of the
// pages, the editors of the generated site's interface texts, the machine translation of the
// site's own texts into an additional language, and the return to a one-language site.
#pragma once

#include <functional>
#include <memory>

#include "fzvSettingsPage.h"
#include "sDVTranslator.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

class TZvSettingsLanguagesPage : public TZvSettingsPage {
  Q_OBJECT
 public:
  TZvSettingsLanguagesPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // Every control from the site; the language list selects the main language's row.
  void Fill(const TZvSite& site);

  // Whether the language of a locale has predefined interface texts (the site's own file or
  // the program's default).
  static bool HasPredefinedTexts(quint32 lcid);

  void cbxLocalesChange();
  void chkSiteIsMultilingualClick();
  void lbxMLClick();
  void dvlAddLanguageClick();
  void dvlRemoveLanguageClick();
  void sbtMoveLangUpClick();
  void sbtMoveLangDownClick();
  void btnLocaleSettingsClick();
  void btnLanguageEditSysLCClick();
  void btnLanguageEditUserLCClick();
  void btnToMonoLangClick();
  void chkMLFlagsIconsClick();
  void cbxMLFlagsIconsShapesChange();
  void cbxMLFlagsIconsSizesChange();
  void chkMLFlagsIconsBorderClick();
  void chkMLFlagsIconsTextClick();

  // Makes the translator of the machine translation; empty: the service's own client.
  std::function<std::unique_ptr<IDVTranslator>(TDVTranslatorService, const TDVTranslatorCall&)> FCreateTranslator;

  // The row text of the main language in lbxML.
  static const QString kMainLangRow;

  QComboBox* cbxLocales;
  QCheckBox* chkSiteIsMultilingual;
  QStackedWidget* CardPanelLang;
  QWidget* cpnlSingleLang;
  QWidget* cpnlMultiLang;
  QPushButton* btnLocaleSettings;
  QListWidget* lbxML;
  QPushButton* dvlAddLanguage;
  QPushButton* dvlRemoveLanguage;
  QPushButton* btnToMonoLang;
  QPushButton* btnLanguageEditSysLC;
  QPushButton* btnLanguageEditUserLC;
  QToolButton* sbtMoveLangUp;
  QToolButton* sbtMoveLangDown;
  QCheckBox* chkMLFlagsIcons;
  QGroupBox* gbxMLFlagsIcons;
  QComboBox* cbxMLFlagsIconsShapes;
  QComboBox* cbxMLFlagsIconsSizes;
  QCheckBox* chkMLFlagsIconsBorder;
  QCheckBox* chkMLFlagsIconsText;

 private:
  // True while this page changes its own controls: their handlers write nothing.
  bool FBusy = false;
  bool Quiet() const { return FUpdating || FBusy; }
  // The code of a row (empty for row 0 and for no row).
  QString RowCode(int row) const;
  // The name a row stands for: the native name of the main locale for row 0.
  QString RowLanguageName(int row) const;
  void SelectLocale(quint32 lcid);
  void ShowCard();
  void SetLocaleSettingsCaption();
};
