// The object settings of the paragraph editor: the plans' colour, the mailing list and the
// comments service. Owned by the panel (TZvFrameBrick::ObjectSettings()), it holds
// the controls it adds to the object pages.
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
class TZvFrameBrick;

class TZvBrickObjectSettings : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  explicit TZvBrickObjectSettings(TZvFrameBrick& frame);
  ~TZvBrickObjectSettings() override;

  void BuildObjectSettings();
  void LoadObjectSettings();
  // Also hands the page the plan template's classes for the new colour.
  void dvcPlanPriceColorChange();
  void btnConfigureISMLClick(QObject* Sender);
  void btnConfigureISBlogClick();
  QToolButton *btnConfigureISML = nullptr, *btnConfigureISBlog = nullptr;
  QLabel *lblMLAddContacts = nullptr, *lblMLDelContacts = nullptr;
  QListWidget *lbxMLAddContacts = nullptr, *lbxMLDelContacts = nullptr;

  // Fills the mailing-list tab's lists of recently added and deleted contacts.
  void tabMLShow();

 private:
  // Build's steps, page by page:
  // the plans' colour,
  void BuildColourSettings();
  // the mailing list and comments services.
  void BuildServiceSettings();

  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
