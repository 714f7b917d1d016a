// The Font page of the expert theme page: the font family (a local font stack, a web font of
// the online catalogue or a font package), the nine keyword lists, size and smartphone size,
// colour, letter spacing, generated content and text shadow of the selected element. Every
// change is written at once. Catalogue fonts are registered in the theme's [WEBFONTS] list
// and loaded into the preview; font packages are copied into the site and unpacked for it.
#pragma once

#include <QtCore/QObject>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDVColorBox;
class TZvDialogAddFont;
class TZvThemeExpertPage;

class TZvThemeFontPage : public QObject {
  Q_OBJECT
 public:
  // reload asks for a reload of the preview.
  TZvThemeFontPage(TZvThemeExpertPage& page, std::function<void()> reload);
  // Fills the controls from the selected element (the content edit keeps its text).
  void Load();
  // Refills the family list: the lines of "fonts.txt" of the fonts folder with the font
  // packages of the user's and the program's fonts folders after the first line.
  void FillFontList();

  // --- handlers ---
  // sender: the family list, or the weight or style list re-registering a catalogue font.
  void cbxFontFChange(QObject* sender);
  void cbxStyleChange(QComboBox* list);
  void edtFontSZChange();
  void edtFontMobileSZChange();
  void dvcFontCChange();
  void edtLetterSpacingChange();
  void edtContentChange();
  void OnFontSHChange();
  void cbxFontSHPresetChange();
  // Adds a web font through the add-font dialog and lists its new package.
  void sbtAddFontClick();

  QLabel* lblFontF;
  QComboBox* cbxFontF;
  QToolButton* sbtAddFont;
  QComboBox *cbxFontW, *cbxFontS, *cbxFontV, *cbxFontD, *cbxFontT, *cbxFontA, *cbxFontLH;
  QComboBox* cbxListStyleType;
  QComboBox* cbxVertAlign;
  TDVColorBox* dvcFontC;
  QLineEdit* edtLetterSpacing;
  QLabel* lblContent;
  QLineEdit* edtContent;
  QLineEdit *edtFontSHdx, *edtFontSHdy, *edtFontSHblur;
  TDVColorBox* dvcFontSHC;
  QComboBox* cbxFontSHPreset;

  // Shows the add-font dialog; true for OK. Tests replace it.
  std::function<bool(TZvDialogAddFont&)> FExecAddFont;

 Q_SIGNALS:
  // The smartphone button was clicked: the smartphone size edit shows in its place.
  void SmartphoneSizeOpened();

 private:
  // The size, the smartphone size and the button that opens it.
  QLineEdit* edtFontSZ;
  QLineEdit* edtFontMobileSZ;
  QToolButton* sbtFontMobileSZ;

  bool Updating() const;
  void Write(const QString& prop, const QString& value);
  QList<QComboBox*> StyleLists() const;

  TZvThemeExpertPage& FPage;
  std::function<void()> FReload;
};
