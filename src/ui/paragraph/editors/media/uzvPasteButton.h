// The paste button of an editor that takes what the clipboard holds (the picture editor's
// picture, the Lottie editor's animation address): enabled while the clipboard holds what its
// editor pastes, as the editor's load finds it and at every change of the clipboard while the
// editor's page is in sight.
#pragma once

#include <QtCore/QObject>

class QClipboard;
class QToolButton;
class QWidget;

class TZvPasteButton : public QObject {
 public:
  // Whether the clipboard holds what the editor pastes.
  using TAccepts = bool (*)(const QClipboard& clipboard);
  // button: the editor's paste button; page: the option page it sits in.
  TZvPasteButton(QToolButton* button, QWidget* page, TAccepts accepts);
  ~TZvPasteButton() override;

  // Enables the button as the clipboard's content says.
  void Follow();

  // What the picture and the Lottie editors paste.
  static bool HoldsPicture(const QClipboard& clipboard);
  static bool HoldsLottieAddress(const QClipboard& clipboard);

 private:
  QToolButton* FButton;
  QWidget* FPage;
  TAccepts FAccepts;
};
