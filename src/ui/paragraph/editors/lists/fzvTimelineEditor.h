// The timeline editor: the events of a timeline object, added and edited through the event
// dialog, copied, deleted and moved in the panel's list, kept in the order chosen (by hand, or
// sorted by date again after every add and edit); the style sheets of its lines, panels and
// inverted panels; whether it is centred and shows the date first.
#pragma once

#include "uzvObjectEditor.h"

class QComboBox;
class QCheckBox;
class TZvDialogEditTimeline;

class TZvTimelineEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvTimelineEditor(const TZvObjectEditorContext& context);
  ~TZvTimelineEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Timeline; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  // The list's buttons.
  void AddEvent();
  void EditSelected();
  void MoveEvent(int delta);
  // The order chosen in the sort list is stored and, sorted by date, applied to the events.
  void SortChanged();
  // After a fill of the list: the sort list shows the stored order; moves only by hand.
  void ListFilled();
  void StyleChanged(QComboBox* box, const char* key);
  void SwitchChanged(QCheckBox* box);
  // The event dialog made for the event (none: a new one).
  std::unique_ptr<TZvDialogEditTimeline> EventDialog(bool adding, const QString& picture);

  QComboBox* FSort = nullptr;
  QComboBox* FLines = nullptr;
  QComboBox* FPanels = nullptr;
  QComboBox* FInverted = nullptr;
  QCheckBox* FCentered = nullptr;
  QCheckBox* FDateFirst = nullptr;
};
