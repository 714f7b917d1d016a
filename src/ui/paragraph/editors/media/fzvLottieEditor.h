// The Lottie editor: the animation's address (typed, pasted from the clipboard or chosen in
// the animation picker; each accepted address joins the recent animations), its width and
// its speed, and the help line with the link to the animations' site.
#pragma once

#include <functional>
#include <memory>

#include "uzvObjectEditor.h"

class QLineEdit;
class QToolButton;
class TDVHtmlLabel;
class TZvPasteButton;

class TZvLottieEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvLottieEditor(const TZvObjectEditorContext& context);
  ~TZvLottieEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Lottie; }
  void Build(QWidget* body) override;
  void Load() override;
  // The object has no list: its edit is the choice of an animation in the picker, which
  // becomes the address; false when none was chosen.
  bool EditEntry(int index) override;
  // The picker in place of the animation picker's window, which reads the animations' site
  // (tests answer here): the address chosen, empty when cancelled.
  void SetAnimationPicker(std::function<QString()> pick) { FPick = std::move(pick); }

 private:
  void AddressChanged();
  void WidthChanged();
  void SpeedChanged();
  void InfoLinkClicked(const QString& link);

  QWidget* FPage = nullptr;
  TDVHtmlLabel* FInfo = nullptr;
  QLineEdit* FAddress = nullptr;
  QToolButton* FPaste = nullptr;
  QToolButton* FBrowse = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FSpeed = nullptr;
  TZvPasteButton* FPasteFollows = nullptr;
  std::function<QString()> FPick;
};
