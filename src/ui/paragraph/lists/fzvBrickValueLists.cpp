// The value lists of the paragraph editor: the list views of the eight objects that hold
// entries, their fills, the steps every list editor shares (add after the selected row,
// duplicate to the end, delete with the last entry taking the object along, move).
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvBrickValueLists.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBoundParagraph.h"
#include "uzvParagraphPartHost.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The object kind on whose page each list shows and the object name of its view.
struct TListPlace {
  TZvValueList List;
  TZvParaObject Kind;
  const char* ViewName;
  const char* Prefix; // of the button names
  bool Buttons;       // add, edit, delete and moves here
  bool DuplicateButton;
};

const TListPlace kPlaces[] = {
    {TZvValueList::Percent, TZvParaObject::PercentBars, "lvwPercentVals", "Percent", true, false},
    {TZvValueList::KeyFigure, TZvParaObject::KeyFigureBars, "lvwKeyFigureVals", "KeyFigure", true, false},
    {TZvValueList::PlanPrice, TZvParaObject::PlanPrice, "lvwPlanPriceVals", "PlanPrice", true, true},
    {TZvValueList::Rating, TZvParaObject::Ratings, "lvwRatingsVals", "Ratings", true, false},
    {TZvValueList::Card, TZvParaObject::VCard, "lvwVCardVals", "VCard", true, true},
    {TZvValueList::Timeline, TZvParaObject::Timeline, "lvwTimelineVals", "Timeline", true, true},
    {TZvValueList::Link, TZvParaObject::MultiLinks, "lvsLinklist", "ParaLinkList", true, false},
    {TZvValueList::FormField, TZvParaObject::Form, "lvsFormFields", "ParaFormField", false, false},
};

QToolButton* ListButton(QWidget* parent, const QString& name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(b->toolTip());
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  return b;
}

} // namespace

// ---- building ----

TZvBrickValueLists::TZvBrickValueLists(TZvBoundParagraph& bound, IZvParagraphPartHost& panel)
    : FBound(bound), FPanel(panel) {}

TZvBrickValueLists::~TZvBrickValueLists() = default;

void TZvBrickValueLists::BuildValueLists() {
  for (const TListPlace& place : kPlaces) {
    TValueListControls& l = FValueLists[int(place.List)];
    QWidget* body = FPanel.Body(FPanel.Page(place.Kind));
    auto* column = qobject_cast<QVBoxLayout*>(body->layout());
    if (!column) {
      column = new QVBoxLayout(body);
      column->setContentsMargins(8, 0, 4, 4);
    }
    l.Model = new TZvValueListModel(place.List, this);
    l.Model->SetFieldTypeIcon([](int n) -> QVariant {
      // The field-type image list, by index.
      static const char* const names[] = {"form-textbox",
                                          "text-box-outline",
                                          "radiobox-marked",
                                          "checkbox-outline",
                                          "form-dropdown",
                                          "at",
                                          "numeric",
                                          "decimal",
                                          "clock-time-eight-outline",
                                          "web",
                                          "information-box-outline",
                                          "electric-switch-closed",
                                          "form-textbox-password",
                                          "paperclip",
                                          "palette-outline",
                                          "check-bold",
                                          "calendar-range-outline",
                                          "toggle-switch-outline"};
      if (!DataModule1) return {};
      return DataModule1->Icon(QString::fromLatin1(names[n >= 0 && n < 18 ? n : 0]), 16);
    });
    l.View = new QTreeView(body);
    l.View->setObjectName(QString::fromLatin1(place.ViewName));
    l.View->setRootIsDecorated(false);
    l.View->setUniformRowHeights(true);
    l.View->setSelectionMode(QAbstractItemView::SingleSelection);
    l.View->setSelectionBehavior(QAbstractItemView::SelectRows);
    l.View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l.View->setModel(l.Model);
    l.View->header()->setStretchLastSection(true);
    l.View->setMinimumHeight(FPanel.Widget().fontMetrics().lineSpacing() * 6);
    column->insertWidget(0, l.View);
    if (!place.Buttons) continue;
    const QString prefix = QString::fromLatin1(place.Prefix);
    auto* row = new QHBoxLayout;
    l.Add = ListButton(body, QStringLiteral("btn%1Add").arg(prefix), ZvTrNoop("Add"), "plus");
    l.Edit = ListButton(body, QStringLiteral("btn%1Edit").arg(prefix), ZvTrNoop("Edit"), "pencil-outline");
    if (place.DuplicateButton)
      l.Duplicate = ListButton(body, QStringLiteral("btn%1Dup").arg(prefix), ZvTrNoop("Duplicate"), "content-copy");
    l.Delete = ListButton(body, QStringLiteral("btn%1Del").arg(prefix), ZvTrNoop("Remove field"), "delete-outline");
    l.MoveUp = ListButton(body, QStringLiteral("btn%1MoveUp").arg(prefix), ZvTrNoop("Move up"), "arrow-up");
    l.MoveDown = ListButton(body, QStringLiteral("btn%1MoveDown").arg(prefix), ZvTrNoop("Move down"), "arrow-down");
    for (QToolButton* b : {l.Add, l.Edit, l.Duplicate, l.Delete, l.MoveUp, l.MoveDown})
      if (b) row->addWidget(b);
    row->addStretch(1);
    column->insertLayout(1, row);
  }
}

void TZvBrickValueLists::ValueListFilled(TZvValueList AList) {
  if (FFilled[int(AList)]) FFilled[int(AList)]();
}

// ---- fills ----

void TZvBrickValueLists::ResetValueLists() {
  // A list keeps no row of a paragraph it no longer shows: the entries may be gone.
  for (const TZvValueList list : AllValueLists()) {
    TValueListControls& l = FValueLists[int(list)];
    const QString element = QString::fromLatin1(ValueListDef(list).Container).section(u'.', 0, 0);
    if (l.Model && (l.Model->BrickVal() != FBound.BrickVal() || !FBound.BrickVal() ||
                    !TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), element, false)))
      l.Model->Bind(nullptr, nullptr);
  }
}

void TZvBrickValueLists::FillObjectValueLists() {
  if (!FBound.BrickVal()) return;
  for (const TZvValueList list : AllValueLists()) {
    const QString element = QString::fromLatin1(ValueListDef(list).Container).section(u'.', 0, 0);
    if (TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), element, false)) FillValueList(list, nullptr);
  }
}

int TZvBrickValueLists::ValueListRow(TZvValueList AList) const {
  const TValueListControls& l = FValueLists[int(AList)];
  if (!l.View || !l.View->selectionModel()) return -1;
  const QModelIndexList rows = l.View->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TZvBrickValueLists::FillValueList(TZvValueList AList, TXMLTag* ASelect, int remembered) {
  TValueListControls& l = FValueLists[int(AList)];
  if (!FBound.BrickVal() || !l.Model) return;
  if (remembered == kRememberSelection) remembered = ValueListRow(AList);
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (l.Model->BrickVal() != FBound.BrickVal()) l.Model->Bind(FBound.BrickVal(), site);
  l.Model->Refill();
  const int rows = l.Model->rowCount();
  const bool fallBack = AList != TZvValueList::FormField;
  int row;
  if (ASelect) {
    row = l.Model->RowOf(ASelect);
    if (row < 0 && fallBack && rows > 0) row = 0;
  } else {
    row = ValueListSelection(rows, remembered, -1, fallBack);
  }
  QItemSelectionModel* selection = l.View->selectionModel();
  if (row < 0) {
    selection->clear();
  } else {
    const QModelIndex at = l.Model->index(row, 0);
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    l.View->scrollTo(at);
  }
  ValueListFilled(AList);
}

void TZvBrickValueLists::FillCardList(TXMLTag* ASelect) { FillValueList(TZvValueList::Card, ASelect); }
void TZvBrickValueLists::FillFormFieldList(TXMLTag* ASelect) { FillValueList(TZvValueList::FormField, ASelect); }

// ---- the shared steps ----

void TZvBrickValueLists::ValueListAdd(TZvValueList AList, const std::function<void(TXMLTag*)>& write) {
  TValueListControls& l = FValueLists[int(AList)];
  if (!FBound.BrickVal() || !FBound.Topic() || !l.Model) return;
  if (l.Model->BrickVal() != FBound.BrickVal()) FillValueList(AList, nullptr);
  TXMLTag* entry = l.Model->AppendEntry();
  if (!entry) return;
  write(entry);
  l.Model->PlaceAfter(entry, ValueListRow(AList));
  FillValueList(AList, entry);
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickValueLists::ValueListDuplicate(TZvValueList AList) {
  TValueListControls& l = FValueLists[int(AList)];
  const int row = ValueListRow(AList);
  if (row < 0 || !FBound.Topic() || !l.Model) {
    QApplication::beep();
    return;
  }
  TXMLTag* copy = l.Model->Duplicate(row);
  if (!copy) return;
  FillValueList(AList, copy);
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickValueLists::ValueListDelete(TZvValueList AList, bool hintWithoutSelection) {
  TValueListControls& l = FValueLists[int(AList)];
  const int row = ValueListRow(AList);
  if (row < 0 || !FBound.Topic() || !l.Model) {
    QApplication::beep();
    if (hintWithoutSelection)
      AppServices().MessageBox(ZvTr("Please select a field in the list before removing it"), TZvMsgKind::Information,
                               mbOK, mbOK);
    return;
  }
  if (AppServices().MessageBox(l.Model->DeleteQuestion(row), TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) !=
      mbYes)
    return;
  const bool wasLast = l.Model->rowCount() == 1;
  l.Model->Remove(row);
  FBound.Changed(TZvPreviewScope::None);
  if (!wasLast) {
    FillValueList(AList, nullptr, row);
    FBound.RefreshPreview(TZvPreviewScope::Object);
    return;
  }
  // The object goes with its last entry; its emptied container stays.
  FPanel.SetParagObject(std::nullopt, FBound.BrickVal());
}

void TZvBrickValueLists::ValueListMove(TZvValueList AList, int delta) {
  TValueListControls& l = FValueLists[int(AList)];
  const int row = ValueListRow(AList);
  if (row < 0 || !FBound.Topic() || !l.Model) return;
  TXMLTag* entry = l.Model->Entry(row);
  if (l.Model->Move(row, delta) < 0) return;
  FillValueList(AList, entry);
  FBound.Changed(TZvPreviewScope::Object);
}

TXMLTag* TZvBrickValueLists::ValueListEditEntry(TZvValueList AList, int AIndex, bool hint) {
  TValueListControls& l = FValueLists[int(AList)];
  if (!FBound.BrickVal() || !FBound.Topic() || !l.Model) return nullptr;
  if (AIndex >= 0) {
    const QString element = QString::fromLatin1(ValueListDef(AList).Container).section(u'.', 0, 0);
    if (!TZvTopic::BrickVal_GetFieldUsed(FBound.BrickVal(), element, false)) {
      // The page named an object this paragraph does not show.
      QApplication::beep();
      return nullptr;
    }
    if (l.Model->BrickVal() != FBound.BrickVal()) FillValueList(AList, nullptr);
    TXMLTag* entry = l.Model->Entries().value(AIndex);
    if (!entry) {
      // The page named an entry that is not there (any more).
      QApplication::beep();
      return nullptr;
    }
    if (!l.View->isHidden()) FillValueList(AList, entry);
    return entry;
  }
  if (TXMLTag* entry = l.Model->Entry(ValueListRow(AList))) return entry;
  QApplication::beep();
  if (hint)
    AppServices().MessageBox(ZvTr("Please select a field in the list before editing it"), TZvMsgKind::Information, mbOK,
                             mbOK);
  return nullptr;
}

void TZvBrickValueLists::ValueListEdited(TZvValueList AList, TXMLTag* entry) {
  FillValueList(AList, entry);
  FBound.Changed(TZvPreviewScope::Object);
}
