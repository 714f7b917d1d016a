// The object settings of the paragraph editor: the comments service. Owned by the panel
// (TZvFrameBrick::ObjectSettings()), it holds the controls it adds to the object pages.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class QWidget;
class TDVColorBox;
class TDVHtmlLabel;
class TDVLabel;
class TXMLTag;
class TZvBoundParagraph;

class TZvBrickObjectSettings : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  // bound: the panel's bound paragraph; dialogParent: the panel, over which the service
  // dialogs open.
  TZvBrickObjectSettings(TZvBoundParagraph& bound, QWidget* dialogParent);
  ~TZvBrickObjectSettings() override;

  // Makes the comments service's button in comments (the body of the item's comments page).
  void BuildObjectSettings(QWidget* comments);
  void btnConfigureISBlogClick();

 private:
  QToolButton* btnConfigureISBlog = nullptr;
  // Build's step: the comments service.
  void BuildServiceSettings(QWidget* body);

  // The panel's bound paragraph; its preview refresh reloads the page.
  TZvBoundParagraph& FBound;
  // The owner of the service dialogs.
  QWidget* FDialogParent;
};
