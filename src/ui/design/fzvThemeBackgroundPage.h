// The Background page of the expert theme page: the theme's default, a colour or a gradient
// of up to four stops (with presets and a colour shift of the chosen preset), or a picture
// copied into the theme with its colour, repeat, attachment, position and size.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;
class TDVColorBox;
class TZvThemeExpertPage;

class TZvThemeBackgroundPage : public QObject {
  Q_OBJECT
public:
  // reload asks for a reload of the preview (after the home-page-only setting changed).
  TZvThemeBackgroundPage(TZvThemeExpertPage& page, std::function<void()> reload);
  void Load();

  // --- handlers ---
  // sender: the control that changed (nullptr when run by code).
  void OnBkChange(QObject* sender);
  void cbxGradientPresetChange();
  void tbBkHSLChange();
  void btnBkBrowsePicClick();
  void cbxBkStyleChange();
  void cbxBkSizeChange();
  void chkBkImgHomepageOnlyClick();
  // Writes "background" from the picture controls.
  void WriteImageBackground();
  // Deletes the picture named in edtBkFile from the theme's work and output folders, unless
  // another declaration of the style store still names it.
  void DeleteBackgroundPicture();

  QRadioButton *rbtBkDefault, *rbtBkGradient, *rbtBkImg;
  QWidget* pnlBkGrad;
  TDVColorBox* dvcBkGradC[4];
  QLineEdit* edtBkGradP[4];
  QComboBox* cbxGradDir;
  QComboBox* cbxGradientPreset;
  QSlider *tbBkH, *tbBkS, *tbBkL;
  QWidget* pnlBkImg;
  QLineEdit* edtBkFile;
  QPushButton* btnBkBrowsePic;
  TDVColorBox* dvcBkImgColor;
  QComboBox *cbxBkRepeat, *cbxBkAttach, *cbxBkHPos, *cbxBkVPos, *cbxBkSize;
  QCheckBox* chkBkImgHomepageOnly;
  // The picture of edtBkFile, as the theme holds it; repainted whenever the name changes.
  QLabel* pbxElmBkg;
  // The theme's file of the picture shown (empty when none shows).
  QString PreviewFile() const { return FPreviewFile; }

private:
  void UpdatePicturePreview();
  bool Updating() const;
  void Write(const QString& prop, const QString& value);
  void Delete(std::initializer_list<const char*> props);
  void EnableGroups();
  void BuildGradientGroup(QWidget* tab);
  void BuildPictureGroup(QWidget* tab);

  TZvThemeExpertPage& FPage;
  std::function<void()> FReload;
  QString FPreviewFile;
};
