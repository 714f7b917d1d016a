// The value lists of the paragraph editor's objects: percentages, key figures, price plans,
// ratings, cards, timeline events, links and form fields. Each list shows the entries of the
// bound paragraph's object with its add, edit, copy, delete and move buttons, which the object
// editors drive with the shared steps below. The paragraph panel owns the lists; their views
// sit in the panel's object pages, and the editors reach them through their context.
#pragma once

#include <QtCore/QObject>
#include <functional>

#include "uzvValueLists.h"

class QToolButton;
class QTreeView;
class QWidget;
class TXMLTag;
class IZvParagraphPartHost;
class TZvBoundParagraph;

class TZvBrickValueLists : public QObject {
 public:
  // bound: the paragraph panel's bound paragraph, whose object's lists show; panel: the
  // panel's pages, in which the lists sit, and its object list.
  TZvBrickValueLists(TZvBoundParagraph& bound, IZvParagraphPartHost& panel);
  ~TZvBrickValueLists() override;

  // Makes the lists' views and buttons in the panel's object pages.
  void BuildValueLists();

  // Each fill rebuilds its list from the bound paragraph and selects ASelect, else the row at
  // the position selected before (the last row when that is gone), else the first row.
  void FillCardList(TXMLTag* ASelect);
  // Unlike the others, the form-field list keeps no selection when none was made before.
  void FillFormFieldList(TXMLTag* ASelect);
  // remembered: the position a fill without ASelect keeps (kRememberSelection: the list's).
  static constexpr int kRememberSelection = -2;
  void FillValueList(TZvValueList AList, TXMLTag* ASelect, int remembered = kRememberSelection);
  // Load's part: the lists let go of another paragraph; the list of the object is filled.
  void ResetValueLists();
  void FillObjectValueLists();
  // The list of an object: its model, its view and its buttons (absent ones are none).
  struct TValueListControls {
    TZvValueListModel* Model = nullptr;
    QTreeView* View = nullptr;
    QToolButton* Add = nullptr;
    QToolButton* Edit = nullptr;
    QToolButton* Duplicate = nullptr;
    QToolButton* Delete = nullptr;
    QToolButton* MoveUp = nullptr;
    QToolButton* MoveDown = nullptr;
  };
  const TValueListControls& ValueList(TZvValueList AList) const { return FValueLists[int(AList)]; }
  // The selected row of a list, -1 for none.
  int ValueListRow(TZvValueList AList) const;
  // The shared steps: a new entry written by write goes after the selected row; a copy of
  // the selected entry goes last; a deletion asks first and the last entry takes the object
  // with it; moves stop at the ends.
  void ValueListAdd(TZvValueList AList, const std::function<void(TXMLTag*)>& write);
  void ValueListDuplicate(TZvValueList AList);
  void ValueListDelete(TZvValueList AList, bool hintWithoutSelection);
  void ValueListMove(TZvValueList AList, int delta);
  // The entry an edit works on: at AIndex (from the preview; its row is then selected) or,
  // with AIndex -1, the selected one. None: the beep and, with hint, the message.
  TXMLTag* ValueListEditEntry(TZvValueList AList, int AIndex, bool hint);
  // After an edit was confirmed: modified mark, refill with the entry, object refresh.
  void ValueListEdited(TZvValueList AList, TXMLTag* entry);

  // After a list's fill: what its object editor shows with it.
  void ValueListFilled(TZvValueList AList);
  // What an object editor shows with its list after every fill of it.
  void OnFilled(TZvValueList AList, std::function<void()> filled) { FFilled[int(AList)] = std::move(filled); }

 private:
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
  IZvParagraphPartHost& FPanel;
  TValueListControls FValueLists[8];
  std::function<void()> FFilled[8];
};
