// The quick theme page: the most used settings of the whole site's look in foldable
// sections (logo, page, colours, header). It keeps no data of its own: LoadQuickData reads
// every control from the site and its theme, and each change is written back at once.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include "uzvCoalescedCall.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class TDVColorBox;
class TZvColorShiftPreview;
class TZvTheme;

class TZvThemeQuickPage : public QWidget {
  Q_OBJECT
 public:
  explicit TZvThemeQuickPage(QWidget* parent = nullptr);
  ~TZvThemeQuickPage() override;

  // Fills every control from the current site and theme (defaults without a site); the
  // change handlers write nothing meanwhile.
  void LoadQuickData();
  // Forgets the colour shift of the theme (its site is going away); a shift waiting to show
  // is dropped.
  void DropColorShift();

  // The preview reload (the frame's); the page asks for it through a coalesced call.
  void OnReloadPreview(std::function<void()> run) { FReload.Target = std::move(run); }
  // "CSS Editor": the frame switches to the expert page.
  void OnShowExpertPage(std::function<void()> run) { FShowExpertPage = std::move(run); }
  // "Browse themes...": the frame opens the theme chooser.
  void OnBrowseThemes(std::function<void()> run) { FBrowseThemes = std::move(run); }
  // The picture open dialog of the logo picture; tests replace it. Empty: cancelled.
  std::function<QString()> FOpenPicture;

  // --- handlers ---
  void cbxPageMaxWidthQChange();
  // The nine logo style controls: colour boxes, size and smartphone size edits.
  void dvcFontLogoLeftQChange(QObject* sender);
  // The three quick logo texts.
  void edtLogoChange(QObject* sender);
  void chkHideLogoOnPhonesQClick();
  void btnChangeLogoPicClick();
  void btnRemoveLogoPicClick();
  void cbxFixedHeaderEffectChange(QObject* sender);
  void cbxFixedHeaderZoomOutChange();
  void dvcFixedHeaderBkgColorChange();
  void tbHChange();
  void btnApplyColorsClick();
  void btnResetColorsClick();

 Q_SIGNALS:
  // A logo row's smartphone button was clicked: its smartphone size edit shows in its place.
  void SmartphoneSizeOpened();

 public:
  bool FUpdating = false;

  QPushButton* btnThemeSmartMode;
  QPushButton* btnBrowseThemes;
  // Section captions: click folds or unfolds the section.
  QToolButton* DVLabel9;
  QToolButton* DVLabel19;
  QToolButton* DVLabel4;
  QToolButton* DVLabel137;
  // Logo.
  QLineEdit* edtLogoLTQ;
  QLineEdit* edtLogoRTQ;
  QLineEdit* edtLogoSloganQ;
  TDVColorBox* dvcFontLogoLeftQ;
  TDVColorBox* dvcFontLogoRightQ;
  TDVColorBox* dvcFontLogoSloganQ;
  QCheckBox* chkHideSloganOnPhonesQ;
  QPushButton* btnChangeLogoPic;
  QPushButton* btnRemoveLogoPic;
  // Page.
  QCheckBox* chkTopicTitleFullPage;
  QComboBox* cbxPageMaxWidthQ;
  // Colours.
  QSlider* tbH;
  QSlider* tbS;
  QSlider* tbL;
  QPushButton* btnApplyColors;
  QPushButton* btnResetColors;
  // Header.
  QComboBox* cbxFixedHeaderEffect;
  QLabel* lblFixedHeaderZoomOut;
  QComboBox* cbxFixedHeaderZoomOut;
  QLabel* lblFixedHeaderBkgColor;
  TDVColorBox* dvcFixedHeaderBkgColor;
  QCheckBox* chkNoHeaderEffectInDesign;

 private:
  // The logo rows' sizes, smartphone sizes and the buttons that open these.
  QLineEdit* edtLogoLeftFontSZQ;
  QLineEdit* edtLogoRightFontSZQ;
  QLineEdit* edtLogoSloganFontSZQ;
  QLineEdit* edtLogoLeftFontMobileSZQ;
  QLineEdit* edtLogoRightFontMobileSZQ;
  QLineEdit* edtLogoSloganFontMobileSZQ;
  QToolButton* sbtLogoLeftFontMobileSZQ;
  QToolButton* sbtLogoRightFontMobileSZQ;
  QToolButton* sbtLogoSloganFontMobileSZQ;
  std::function<void()> FShowExpertPage;
  std::function<void()> FBrowseThemes;

  // One logo text row: its selector and its three style controls.
  struct TLogoRow {
    const char* Selector;
    QLineEdit* Size;
    QLineEdit* Mobile;
    QToolButton* MobileButton;
    TDVColorBox* Color;
  };
  void BuildLogoSection(QWidget* section);
  void BuildPageSection(QWidget* section);
  void BuildColorsSection(QWidget* section);
  void BuildHeaderSection(QWidget* section);
  void LoadLogoStyles(const TZvTheme& theme);
  void LoadHeader();
  const TLogoRow* LogoRowOf(const QObject* control) const;
  void EnableSloganMobile();
  // The colour shift of the current theme (made again when the theme changed).
  TZvColorShiftPreview* Shift();
  void ShowShiftButtons(bool shown);
  void Reload() { FReload.Request(); }

  TLogoRow FLogoRows[3];
  TZvCoalescedCall FReload;
  std::unique_ptr<TZvColorShiftPreview> FShift;
  TZvTheme* FShiftTheme = nullptr;
};
