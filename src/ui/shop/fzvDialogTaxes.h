// The taxes page of the shop frame ("Taxes"): whether product prices include the taxes, and
// the shop's tax list, each tax with its name, order-form label, kind, flags and delivery
// zones with their values. Taxes are added empty or from the shipped presets, duplicated,
// moved and deleted; zones are chosen with the country picker. Docked, every change is
// written at once and leaving the page reports the taxes that lack a zone value; as a dialog,
// OK refuses such taxes.
#pragma once

#include <QtCore/QList>

#include "fzvShopPage.h"
#include "uzvTaxesLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QPushButton;

class TZvDialogTaxes : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogTaxes(QWidget* owner, bool bCreateAsFrame);

  // The change trigger: docked and outside a filling, writes the page.
  void SetTaxesModified() { PageChanged(); }
  // The validation: zone values that are no number become "0"; false when a tax has no zone
  // or its first zone no value.
  bool CheckTaxes();
  // Leaving the docked page runs the validation and says what is wrong.
  void LeavePage() override;

  // The taxes, one per entry of lbxTaxes.
  const QList<TTax>& Taxes() const { return FTaxes; }
  // The tax shown in the editor; -1 for none.
  int SelectedTax() const;

  QStackedWidget* pgcTaxes;
  QWidget* tabEditTaxes;
  QWidget* tabNewTax;
  QRadioButton* rbtTaxIncl;
  QRadioButton* rbtTaxExcl;
  QListWidget* lbxTaxes;
  QToolButton* sbtAddTax;
  QToolButton* sbtCopyTax;
  QToolButton* sbtMoveUp;
  QToolButton* sbtMoveDown;
  QToolButton* sbtDeleteTax;
  QWidget* pnlEditor;
  QLineEdit* edtTaxName;
  QComboBox* cbxTaxType;
  QLineEdit* edtTaxLabel;
  QToolButton* imgNameHint;
  QToolButton* imgLabelHint;
  QTableWidget* vleZones;
  QToolButton* sbtAddZone;
  QToolButton* sbtEditZone;
  QToolButton* sbtDeleteZone;
  QCheckBox* chkAutoApply;
  QCheckBox* chkShowByLine;
  QRadioButton* rbtAddEmpty;
  QRadioButton* rbtAddPreset;
  QLabel* lblTaxPreset;
  QListWidget* lbxTaxPreset;
  QPushButton* btnAddNewTax;
  QPushButton* btnCancelAddNewTax;

  // Handlers, reachable for the tests.
  void sbtAddTaxClick();
  void btnAddNewTaxClick();
  void btnCancelAddNewTaxClick();
  void sbtCopyTaxClick();
  void sbtDeleteTaxClick();
  void sbtMoveUpClick();
  void sbtMoveDownClick();
  void sbtAddZoneClick();
  void sbtEditZoneClick();
  void sbtDeleteZoneClick();

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;
  bool CheckPage() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildEditPage();
  void BuildNewTaxPage();
  void ConnectHandlers();
  void ClearTaxes();
  void ShowTax(int index);
  void AppendTax(const TTax& tax, int at = -1);
  // The list entry of a tax: red without a zone value, bold when applied to all products.
  void PaintTaxItem(int index);
  void FillZones(const QString& zones);
  void ZonesEdited();
  // Stores the tax's new zone lines, refills the grid and writes.
  void SetZoneLines(const QStringList& lines);
  // The zone codes a picker returns, or empty when it was cancelled.
  bool PickZone(const QString& caption, const QString& selected, QString& codes);
  void DeleteZone(int row);
  void MoveTax(int delta);
  void rbtTaxInclClick();
  void rbtAddPresetClick();
  void ShowHint(const char* text);
  // Runs a field handler for the tax shown: nothing while filling or without a tax.
  template <class F>
  void EditTax(F change);

  QList<TTax> FTaxes;
  TZvTaxPresets FPresets;
};
