// The Advanced page of the expert theme page: width, minimum height and maximum width,
// position with z-index and offsets, float, transform, transition, "outline: none" for
// focused elements and the filter of the selected element. The filter shows only after the
// preview is reloaded; everything else shows at once.
#pragma once

#include <QtCore/QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TZvThemeExpertPage;

class TZvThemeAdvancedPage : public QObject {
  Q_OBJECT
public:
  // reload asks for a reload of the preview.
  TZvThemeAdvancedPage(TZvThemeExpertPage& page, std::function<void()> reload);
  void Load();

  // --- handlers ---
  void OnSizeChange();
  void edtMaxWChange();
  void cbxPositionChange();
  void edtPosZIndexChange();
  void edtPosChange(QLineEdit* edit);
  void cbxFloatChange();
  void edtTransformChange();
  void OnTransitionChange();
  void chkNoOutlineClick();
  void cbxGrayscaleChange();

  QLineEdit* edtSizeW;
  QLineEdit* edtSizeMinH;
  QLineEdit* edtMaxW;
  QComboBox* cbxPosition;
  QLineEdit* edtPosZIndex;
  QLineEdit *edtPosT, *edtPosR, *edtPosB, *edtPosL;
  QComboBox* cbxFloat;
  QComboBox* edtTransform;
  QComboBox* cbxTransProp;
  QLineEdit* edtTransDur;
  QComboBox* cbxTransFunc;
  QLineEdit* edtTransDelay;
  QCheckBox* chkNoOutline;
  QComboBox* cbxGrayscale;

private:
  bool Updating() const;
  void Write(const QString& prop, const QString& value);

  TZvThemeExpertPage& FPage;
  std::function<void()> FReload;
};
