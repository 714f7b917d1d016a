// The tweets editor: the address of the twitter page shown (an address or pasted embed code,
// only the service's own; the caption turns red on another), the page opened from its
// button, the widget's width, height and number of tweets, and its header, footer,
// transparency and theme.
#pragma once

#include "uzvObjectEditor.h"

class QLabel;
class QLineEdit;
class QToolButton;

class TZvTweetsEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvTweetsEditor(const TZvObjectEditorContext& context);
  ~TZvTweetsEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Tweets; }
  void Build(QWidget* body) override;
  void Load() override;
  // A tweets object has no list of entries.
  bool EditEntry(int) override { return false; }
  // Asks for the address of the twitter page first: refused when none or another is given.
  TZvObjectChoice Choose(TXMLTag* bv) override;

 private:
  void AddressChanged();
  void OpenPage();
  // The width, height and number of tweets (changed: the control changed).
  void OptionChanged(QObject* changed);

  QWidget* FPage = nullptr;
  QLabel* FCaption = nullptr;
  QLineEdit* FAddress = nullptr;
  QToolButton* FOpen = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  QComboBox* FMax = nullptr;
  QCheckBox* FNoHeader = nullptr;
  QCheckBox* FNoFooter = nullptr;
  QCheckBox* FTransparent = nullptr;
  QCheckBox* FDarkTheme = nullptr;
};
