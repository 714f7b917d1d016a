// The style of the picture of a picture paragraph, a part of the picture editor: its width
// (with the mark of a picture ready for high-density screens), frame, hover effect and
// overlay text, click action and link, badge and ribbon. Its controls sit in the picture
// editor's page, below the picture's own controls; the editor tells it the picture shown.
#pragma once

#include <QtCore/QObject>

#include "uzvBoundParagraph.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;
class IZvObjectDialogs;
class TDVColorBox;

class TZvPictureStyle : public QObject {
  Q_OBJECT
 public:
  // dialogParent: the window the link and badge dialogs belong to.
  TZvPictureStyle(TZvBoundParagraph& binding, IZvObjectDialogs& dialogs, QWidget* dialogParent);
  ~TZvPictureStyle() override;

  // Makes the controls below what the column of body holds, fills their lists, connects them.
  void Build(QWidget* body, QVBoxLayout* column);
  // Shows the style of the bound paragraph for picture picNum; album pictures have none.
  void Load(int picNum, bool album);
  // The comparison presentation leaves the picture without frame, effects, badge or ribbon.
  void EnableForPresentation(bool comparison);

 Q_SIGNALS:
  // As the object editor's signals: a change written, a script for the preview.
  void Written(TZvPreviewScope scope);
  void ScriptRequested(const QString& script);

 private:
  void FillLists(QWidget* body);
  void Connect();
  bool Writable() const;
  void Write(TZvPreviewScope scope);
  void WidthChanged();
  void FrameChanged();
  void HoverChanged();
  void ClickActionChanged();
  void EditLink();
  void BadgeChanged();
  void BrowseBadge();
  // The icon of the badge entry 1: the stored badge.
  void ShowStoredBadge();
  void HoverTextChanged();
  void HoverTextBlackClicked();
  void HoverBackgroundChanged();
  void RibbonTextChanged();
  void RibbonColourChanged();
  // The hover text takes the place of the badge and the ribbon with a text overlay.
  void ShowHoverText();
  void UpdateRetinaMark();

  TZvBoundParagraph& FBinding;
  IZvObjectDialogs& FDialogs;
  QWidget* FDialogParent;
  int FPicNum = 0;

  QWidget* FPanel = nullptr;
  QComboBox* FWidth = nullptr;
  QLabel* FRetina = nullptr;
  QLabel* FFrameLabel = nullptr;
  QComboBox* FFrame = nullptr;
  QLabel* FHoverLabel = nullptr;
  QComboBox* FHover = nullptr;
  QLabel* FClickLabel = nullptr;
  QComboBox* FClickAction = nullptr;
  QToolButton* FLink = nullptr;
  QWidget* FHoverTextPanel = nullptr;
  QLineEdit* FHoverText = nullptr;
  QCheckBox* FHoverTextBlack = nullptr;
  TDVColorBox* FHoverBackground = nullptr;
  QLabel* FBadgeLabel = nullptr;
  QComboBox* FBadge = nullptr;
  QToolButton* FBrowseBadge = nullptr;
  QLabel* FRibbonLabel = nullptr;
  QLineEdit* FRibbonText = nullptr;
  TDVColorBox* FRibbonColour = nullptr;
};
