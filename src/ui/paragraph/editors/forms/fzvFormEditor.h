// The form editor: the fields of a form object, added and edited through the form field
// dialog, removed after a question and moved in the panel's list; the width of all fields at
// once; the submission settings dialog with the hint of where the data goes; the consent
// (personal data) strip, whose dialog may add the consent field; the centring and the places
// of labels and hints. After a change the list is filled again and the form refreshed in the
// preview, or the page loaded again when it needs scripts a refresh does not bring.
#pragma once

#include "uzvObjectEditor.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;
class TZvSite;

class TZvFormEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvFormEditor(const TZvObjectEditorContext& context);
  ~TZvFormEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Form; }
  void Build(QWidget* body) override;
  // The options show with every fill of the field list (ListFilled).
  void Load() override;
  // Edits field index (-1: the selected one) in the form field dialog.
  bool EditEntry(int index) override;
  // The paragraph's layout was chosen: a form can be centred only above or below the text
  // (layouts 0 and 5).
  void LayoutChosen(int layout);

 private:
  void BuildCommands(QWidget* body);
  void BuildConsentStrip(QWidget* body);
  void BuildOptions(QWidget* body);
  void Connect();
  void AddField();
  void RemoveField();
  void EditSettings();
  void SetWidths(int item);
  // The consent strip's click: the help page, or the consent dialog on a complying site.
  void ConsentClicked();
  void WriteOption(const char* key, const QString& value);
  // After a fill of the field list: the buttons, hint, consent marks and options.
  void ListFilled();
  void ShowHint();
  void ShowConsent();
  TZvSite* Site() const;

  QToolButton* FAdd = nullptr;
  QToolButton* FEdit = nullptr;
  QToolButton* FDelete = nullptr;
  QToolButton* FMoveUp = nullptr;
  QToolButton* FMoveDown = nullptr;
  QToolButton* FWidth = nullptr;
  QToolButton* FSettings = nullptr;
  QMenu* FWidths = nullptr;
  QLabel* FConsent = nullptr;
  QLabel* FConsentOk = nullptr;
  QLabel* FConsentWarning = nullptr;
  QLabel* FConsentKo = nullptr;
  QLabel* FConsentHelp = nullptr;
  QLabel* FHint = nullptr;
  QLabel* FHintComplete = nullptr;
  QLabel* FHintWarning = nullptr;
  QCheckBox* FCentered = nullptr;
  QCheckBox* FHintAfterField = nullptr;
  QCheckBox* FLabelsAside = nullptr;
};
