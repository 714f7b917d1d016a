// The chart data dialog: the categories of a chart as tabs, and on every tab one row per
// dataset with its label, its value for the tab's category, its colour and a delete button.
// Labels and colours are common to all tabs. Bar, radar and line charts show every tab and
// let the user add and delete tabs; the other types show the first tab only, one row per
// slice. OK rewrites the chart data of the brick value; Cancel leaves it untouched.
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"
#include "uzvChartData.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDVColorBox;
class TDVLabel;
class TXMLTag;
class TZvTopic;

class TZvDialogChart : public TZvCustomForm {
  Q_OBJECT
 public:
  TZvDialogChart(QWidget* owner, TZvTopic* topic, TXMLTag* brickval);

  // The data as edited.
  const TZvChartData& Data() const { return FData; }

  // One category tab: its name field, its add button and its rows.
  struct TTab {
    QWidget* Page = nullptr;
    QLabel* NameCaption = nullptr;
    QLineEdit* Name = nullptr;
    QToolButton* Add = nullptr;
    QTableWidget* Rows = nullptr;
  };
  const QList<TTab>& Tabs() const { return FTabs; }
  // The widgets of row k of a tab.
  QLineEdit* LabelField(int tab, int row) const;
  QLineEdit* ValueField(int tab, int row) const;
  TDVColorBox* ColorBox(int tab, int row) const;
  QToolButton* DeleteButton(int tab, int row) const;

  // A new dataset on every tab; the focus goes to its value on the active tab.
  void AddValueRow();
  // Deletes dataset row after confirmation; never the last one.
  void DeleteValueRow(int row);

 private:
  void dvlNewTabClick();
  void dvlDeleteTabClick();
  void btnOKClick();
  void AddTab(const QString& title);
  void AddRowTo(int tab, int row);
  int RowOf(int tab, const QWidget* cell) const;
  // Shows a dataset's label and colour on every tab but one.
  void ShowDataset(int row, int exceptTab);

  TZvTopic* FTopic;
  TXMLTag* FBrickval;
  TZvChartData FData;
  QList<TTab> FTabs;
  bool FUpdating = false;

  QTabWidget* PageControl1 = nullptr;
  TDVLabel* dvlNewTab = nullptr;
  TDVLabel* dvlDeleteTab = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};
