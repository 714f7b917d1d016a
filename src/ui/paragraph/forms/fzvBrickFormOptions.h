// The form options of the paragraph editor: the form's field commands, width and consent
// help. Owned by the panel (TZvFrameBrick::FormOptions()), it holds the controls it adds.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QAction;
class QMenu;
class QToolButton;
class TZvBoundParagraph;
class TZvFrameBrick;

class TZvBrickFormOptions : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  explicit TZvBrickFormOptions(TZvFrameBrick& frame);
  ~TZvBrickFormOptions() override;

  // Made with the panel.
  void BuildFormFieldCommands();
  // The form's fields: selection, add, edit, remove, moves, settings, widths, consent.
  void lvsFormFieldsChange();
  void btnFormAddFieldClick();
  void btnFormEditFieldClick();
  void btnFormRemoveFieldClick();
  void imgFieldMoveUpClick();
  void imgFieldMoveDownClick();
  void btnFormSettingsClick();
  void sbtParaFormWidthClick();
  void mnuWidthXXLargeClick(QAction* Sender);
  void imgGDPRHelpClick();
  QToolButton *sbtParaFormAddField = nullptr, *sbtParaFormFieldMoveUp = nullptr, *sbtParaFormFieldMoveDown = nullptr,
              *sbtParaFormSettings = nullptr, *sbtParaFormWidth = nullptr;
  QMenu* popParaFormWidth = nullptr;
  QAction *mnuWidthMini = nullptr, *mnuWidthSmall = nullptr, *mnuWidthNormal = nullptr, *mnuWidthLarge = nullptr,
          *mnuWidthXLarge = nullptr, *mnuWidthXXLarge = nullptr;

 private:
  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
