/*
 * Edits a chart's data through tables of input widgets, one table per category. FData is the
 * working copy: the constructor reads it from the brick value, each edit goes straight into it,
 * and OK writes it back. Positions tie everything together: tab i, FTabs[i] and category i belong
 * together, as do row k of every table and dataset k, so additions and deletions must change data
 * and widgets alike. Handlers look up their position at the moment of the edit. FUpdating silences
 * them while code, not the user, fills the fields.
 */
#include "fzvDialogChart.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvClickFilter.h"
#include "uzvControlHelpers.h"

namespace {

// The column order of every table; kColumns comes last so that it equals the number of columns, 4.
enum { kColLabel, kColValue, kColColor, kColDelete, kColumns };

// Names a widget and returns it with its own type, so it can wrap a new expression.
template <typename T>
T* NamedAs(T* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

} // namespace

// Builds the frame, reads the data and makes one tab per category. With no topic or no brick value
// nothing is read, and btnOKClick writes nothing either.
TZvDialogChart::TZvDialogChart(QWidget* owner, TZvTopic* topic, TXMLTag* brickval)
    : TZvCustomForm(owner), FTopic(topic), FBrickval(brickval) {
  setObjectName(QStringLiteral("ZvDialogChart"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Chart data")));
  auto* root = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout;
  dvlNewTab = NamedAs(new TDVLabel(this), QStringLiteral("dvlNewTab"));
  dvlDeleteTab = NamedAs(new TDVLabel(this), QStringLiteral("dvlDeleteTab"));
  dvlNewTab->setText(QString::fromUtf8(ZvTrNoop("Add new data tab")));
  dvlDeleteTab->setText(QString::fromUtf8(ZvTrNoop("Delete current data tab")));
  for (TDVLabel* l : {dvlNewTab, dvlDeleteTab}) l->SetHyperLink(true);
  tools->addWidget(dvlNewTab);
  tools->addWidget(dvlDeleteTab);
  tools->addStretch(1);
  root->addLayout(tools);
  PageControl1 = NamedAs(new QTabWidget(this), QStringLiteral("PageControl1"));
  PageControl1->setUsesScrollButtons(true);
  root->addWidget(PageControl1, 1);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // A click, or Enter or Space from the keyboard.
  TZvClickFilter::Install(dvlNewTab, [this] { dvlNewTabClick(); });
  TZvClickFilter::Install(dvlDeleteTab, [this] { dvlDeleteTabClick(); });
  FormCreated();

  {
    TDVWaitCursor busy;
    // Both guards last until the end of this block, so the flag is back to false before the user
    // can type.
    QScopedValueRollback<bool> updating(FUpdating, true);
    if (FTopic && FBrickval) FData.Read(*FTopic, FBrickval);
    for (const QString& category : FData.Categories) AddTab(category);
    PageControl1->setCurrentIndex(0);
  }
  if (!FData.MultiDataset) {
    // One series of slices: the first category only, without tab management.
    for (int i = 1; i < FTabs.size(); ++i) PageControl1->setTabVisible(i, false);
    dvlNewTab->hide();
    dvlDeleteTab->hide();
    if (!FTabs.isEmpty()) {
      FTabs[0].NameCaption->hide();
      FTabs[0].Name->hide();
    }
  }
  const int chars = fontMetrics().averageCharWidth();
  // The size follows the font: 90 or 70 average characters wide and 24 lines high.
  resize(chars * (FData.MultiDataset ? 90 : 70), fontMetrics().lineSpacing() * 24);
}

// Adds the page of one category with a row for every dataset. The category must already be in
// FData, because the rows read their values at the new tab's index.
void TZvDialogChart::AddTab(const QString& title) {
  TTab t;
  t.Page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(t.Page);
  auto* head = new QHBoxLayout;
  t.NameCaption = new QLabel(ZvTr("Data tab name"), t.Page);
  t.Name = NamedAs(new QLineEdit(title, t.Page), QStringLiteral("edtTabName"));
  t.NameCaption->setBuddy(t.Name);
  t.Add = NamedAs(new QToolButton(t.Page), QStringLiteral("btnAddValue"));
  t.Add->setText(FData.MultiDataset ? ZvTr("Add new dataset values") : ZvTr("Add a new value"));
  t.Add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  if (DataModule1) t.Add->setIcon(DataModule1->Icon(QStringLiteral("plus"), 20));
  if (FData.MultiDataset) {
    head->addWidget(t.NameCaption);
    head->addWidget(t.Name, 1);
    head->addWidget(t.Add);
  } else {
    head->addWidget(t.Add);
    head->addStretch(1);
    head->addWidget(t.NameCaption);
    head->addWidget(t.Name, 1);
  }
  column->addLayout(head);
  t.Rows = NamedAs(new QTableWidget(0, kColumns, t.Page), QStringLiteral("lvwDatasets"));
  t.Rows->setHorizontalHeaderLabels({FData.MultiDataset ? ZvTr("Dataset label") : ZvTr("Label"), ZvTr("Value"),
                                     ZvTr("Color"), QString()});
  t.Rows->verticalHeader()->hide();
  t.Rows->setSelectionMode(QAbstractItemView::NoSelection);
  t.Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t.Rows->horizontalHeader()->setSectionResizeMode(kColLabel, QHeaderView::Stretch);
  t.Rows->horizontalHeader()->setSectionResizeMode(kColDelete, QHeaderView::ResizeToContents);
  // Lets the Tab key walk through the input widgets instead of the table's cells.
  t.Rows->setTabKeyNavigation(false);
  column->addWidget(t.Rows, 1);
  // Appended before the rows are made, since AddRowTo finds its table through FTabs. The copy
  // holds plain pointers, so t remains usable for the connections below.
  FTabs << t;
  PageControl1->addTab(t.Page, title);
  const int tab = int(FTabs.size()) - 1;
  for (int k = 0; k < FData.Datasets.size(); ++k) AddRowTo(tab, k);
  PageControl1->setCurrentIndex(tab);

  // The page is captured instead of its index, which shifts when an earlier tab is deleted: after
  // deleting tab 0, the page of tab 2 answers as tab 1.
  connect(t.Name, &QLineEdit::textChanged, this, [this, page = t.Page](const QString& text) {
    if (FUpdating) return;
    const int i = PageControl1->indexOf(page);
    if (i < 0) return;
    FData.Categories[i] = text;
    PageControl1->setTabText(i, text);
  });
  connect(t.Add, &QToolButton::clicked, this, [this] { AddValueRow(); });
}

// Puts the widgets of one dataset into one tab's table. The row number must equal the dataset's
// index, and the table takes ownership of the cell widgets.
void TZvDialogChart::AddRowTo(int tab, int row) {
  const TTab& t = FTabs[tab];
  const TZvChartDataset& d = FData.Datasets[row];
  QScopedValueRollback<bool> updating(FUpdating, true);
  t.Rows->insertRow(row);
  auto* label = NamedAs(new QLineEdit(d.Label), QStringLiteral("edtLabel"));
  // A dataset without a value for this tab shows "0".
  auto* value = NamedAs(new QLineEdit(d.Values.value(tab, QStringLiteral("0"))), QStringLiteral("edtValue"));
  // Decimal numbers with "." and an optional minus sign.
  value->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*(\\.[0-9]*)?")), value));
  auto* color = NamedAs(new TDVColorBox, QStringLiteral("clrDataset"));
  color->SetSelected(d.Color);
  auto* remove = NamedAs(new QToolButton, QStringLiteral("btnDeleteValue"));
  remove->setToolTip(ZvTr("Delete"));
  remove->setAccessibleName(remove->toolTip());
  remove->setAutoRaise(true);
  if (DataModule1) remove->setIcon(DataModule1->Icon(QStringLiteral("delete-outline"), 20));
  t.Rows->setCellWidget(row, kColLabel, label);
  t.Rows->setCellWidget(row, kColValue, value);
  t.Rows->setCellWidget(row, kColColor, color);
  t.Rows->setCellWidget(row, kColDelete, remove);

  QWidget* page = t.Page;
  // A label is common to all tabs, so the edit is stored once and then shown on the others. The
  // row is found from the widget, as rows deleted above it would make a captured number wrong.
  connect(label, &QLineEdit::textChanged, this, [this, page, label](const QString& text) {
    if (FUpdating) return;
    const int tabAt = PageControl1->indexOf(page);
    const int k = RowOf(tabAt, label);
    if (k < 0) return;
    FData.Datasets[k].Label = text;
    ShowDataset(k, tabAt);
  });
  // A value belongs to a single tab, so no other table needs an update.
  connect(value, &QLineEdit::textChanged, this, [this, page, value](const QString& text) {
    if (FUpdating) return;
    const int tabAt = PageControl1->indexOf(page);
    const int k = RowOf(tabAt, value);
    if (k >= 0 && tabAt < FData.Datasets[k].Values.size()) FData.Datasets[k].Values[tabAt] = text;
  });
  connect(color, &TDVColorBox::OnChange, this, [this, page, color] {
    if (FUpdating) return;
    const int tabAt = PageControl1->indexOf(page);
    const int k = RowOf(tabAt, color);
    if (k < 0) return;
    FData.Datasets[k].Color = color->Selected();
    ShowDataset(k, tabAt);
  });
  // The row is looked up at the click; if it is not found, DeleteValueRow receives -1 and does
  // nothing.
  connect(remove, &QToolButton::clicked, this, [this, page, remove] {
    DeleteValueRow(RowOf(PageControl1->indexOf(page), remove));
  });
}

// Finds the row holding a widget by comparing every cell. An unknown tab or widget gives -1, which
// the callers have to check.
int TZvDialogChart::RowOf(int tab, const QWidget* cell) const {
  if (tab < 0 || tab >= FTabs.size()) return -1;
  const QTableWidget* rows = FTabs[tab].Rows;
  for (int r = 0; r < rows->rowCount(); ++r)
    for (int c = 0; c < kColumns; ++c)
      if (rows->cellWidget(r, c) == cell) return r;
  return -1;
}

// The tab being edited is left out because setText would move the cursor of the field the user is
// typing in. The flag keeps the other fields' textChanged handlers from storing the label and
// calling this method again.
void TZvDialogChart::ShowDataset(int row, int exceptTab) {
  QScopedValueRollback<bool> updating(FUpdating, true);
  for (int i = 0; i < FTabs.size(); ++i) {
    if (i == exceptTab) continue;
    LabelField(i, row)->setText(FData.Datasets[row].Label);
    ColorBox(i, row)->SetSelected(FData.Datasets[row].Color);
  }
}

// An unknown tab yields a default TTab with null Rows, and so a null result; an unknown row gives
// null from cellWidget. The three methods below work the same way.
QLineEdit* TZvDialogChart::LabelField(int tab, int row) const {
  return qobject_cast<QLineEdit*>(FTabs.value(tab).Rows ? FTabs[tab].Rows->cellWidget(row, kColLabel) : nullptr);
}
QLineEdit* TZvDialogChart::ValueField(int tab, int row) const {
  return qobject_cast<QLineEdit*>(FTabs.value(tab).Rows ? FTabs[tab].Rows->cellWidget(row, kColValue) : nullptr);
}
TDVColorBox* TZvDialogChart::ColorBox(int tab, int row) const {
  return qobject_cast<TDVColorBox*>(FTabs.value(tab).Rows ? FTabs[tab].Rows->cellWidget(row, kColColor) : nullptr);
}
QToolButton* TZvDialogChart::DeleteButton(int tab, int row) const {
  return qobject_cast<QToolButton*>(FTabs.value(tab).Rows ? FTabs[tab].Rows->cellWidget(row, kColDelete) : nullptr);
}

// The dataset is created first because AddRowTo reads it; its index then serves as the row on
// every tab. Painting is held back until all tables have the new row.
void TZvDialogChart::AddValueRow() {
  const int k = FData.AddDataset();
  const int active = PageControl1->currentIndex();
  setUpdatesEnabled(false);
  for (int i = 0; i < FTabs.size(); ++i) AddRowTo(i, k);
  setUpdatesEnabled(true);
  if (QLineEdit* value = ValueField(active, k)) {
    FTabs[active].Rows->scrollToBottom();
    value->setFocus();
  }
}

// Deletes a dataset with its values on every tab, including hidden ones, which is why the question
// speaks of ALL values as soon as there are several tabs.
void TZvDialogChart::DeleteValueRow(int row) {
  if (row < 0 || row >= FData.Datasets.size() || FData.Datasets.size() <= 1) return;
  QString question;
  if (FData.MultiDataset || FTabs.size() > 1) {
    question = ZvTr("Please confirm you want to delete ALL values of \"%s\" from \"%s\" to \"%s\" ");
    // Each pass fills the first placeholder left, so the order is label, first tab, last tab:
    // "North" from "Q1" to "Q4".
    for (const QString& part : {FData.Datasets[row].Label, PageControl1->tabText(0),
                                PageControl1->tabText(PageControl1->count() - 1)})
      question.replace(question.indexOf(QLatin1String("%s")), 2, part);
  } else {
    question = ZvTr("Please confirm you want to delete this value?");
  }
  if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbCancel, mbYes) != mbYes) return;
  // Data and tables lose the same index together, which keeps later lookups by row correct.
  FData.RemoveDataset(row);
  setUpdatesEnabled(false);
  for (const TTab& t : FTabs) t.Rows->removeRow(row);
  setUpdatesEnabled(true);
}

// The number comes from the present count of tabs, so with three tabs the new one is "Data tab 4".
// The category goes into the data before its tab is built.
void TZvDialogChart::dvlNewTabClick() {
  const QString title = ZvTr("Data tab") + u' ' + QString::number(FTabs.size() + 1);
  FData.AddCategory(title);
  QScopedValueRollback<bool> updating(FUpdating, true);
  AddTab(title);
}

// Deletes the current category after a question; the last remaining tab cannot be deleted.
void TZvDialogChart::dvlDeleteTabClick() {
  const int tab = PageControl1->currentIndex();
  if (tab < 0 || FTabs.size() <= 1) return;
  const QString caption = PageControl1->tabText(tab);
  QString question = ZvTr("Please confirm you want to delete the current tab %s?");
  // A tab without a caption is not named: its blank goes too.
  if (caption.isEmpty())
    question.replace(QLatin1String(" %s"), QString());
  else
    question.replace(QLatin1String("%s"), u'"' + caption + u'"');
  if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbCancel, mbYes) != mbYes) return;
  FData.RemoveCategory(tab);
  QScopedValueRollback<bool> updating(FUpdating, true);
  // The page pointer is taken before its entry leaves FTabs. removeTab does not delete the page,
  // so that is done separately.
  QWidget* page = FTabs[tab].Page;
  FTabs.removeAt(tab);
  PageControl1->removeTab(tab);
  page->deleteLater();
  // The next tab takes the deleted one's place, or the previous one at the end: after deleting tab
  // 3 of 0 to 3, tab 2 is shown.
  PageControl1->setCurrentIndex(qMin(tab, int(FTabs.size()) - 1));
}

// The single place where the working copy reaches the brick value; Cancel does not come through
// here.
void TZvDialogChart::btnOKClick() {
  if (FTopic && FBrickval) {
    TDVWaitCursor busy;
    FData.Write(*FTopic, FBrickval);
  }
  accept();
}
