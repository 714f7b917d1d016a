// The country picker ("Countries"): a tree of countries, with the states of the countries the
// shop works with states for, whose ticks make a place code list ("FR;USCA"). Made with "*"
// it offers every country of the interface language's countries list, lets the user say
// which countries use states and where the store is; made with a list (";FR;USCA;") it offers
// only those places.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "fzvCustomForm.h"

// One zone of the picker's list: its (English) name and its code list ("*": all).
struct TZvZonePreset {
  QString Name;
  QString Codes;
};
// The zones of the program's templates/shop/zones.txt (comment lines "#" and blank lines
// skipped); none when it cannot be read.
QList<TZvZonePreset> LoadZonePresets();

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TZvDialogSelectCountries : public TZvCustomForm {
  Q_OBJECT
 public:
  TZvDialogSelectCountries(QWidget* owner, const QString& ACountryList, bool AAllowNoSel);

  // Ticks the places of a code list ("*": everything), after unticking everything with
  // bUnselectAll. An entry for a place the tree does not show does nothing.
  void SetCountries(const QString& cnt, bool bUnselectAll);
  // The selection as codes joined by ";" ("FR;USCA"), or with bFullNames as names
  // ("France, United States (California)"). A country ticked as a whole stands for all its
  // states; a country offered only with some of its states always lists them.
  QString GetCountries(bool bFullNames);
  // The same, counting the selected countries and the states listed, and refilling the store
  // location list when one is given.
  QString GetCountries(bool bFullNames, int& nCnt, int& nStates, QComboBox* storeList);
  // Ticks or unticks every node; the summary follows at the next change.
  void SelectAll(bool bCheck);
  // Every country and state ticked.
  bool IsAllSelected() const;

  // The line above the tree, saying what the ticks are for.
  void SetCaption(const QString& caption);
  // Where the store is: a country code and, for a country with states, a state code (empty
  // otherwise). Set before the dialog is run; after OK, the location chosen.
  void SetStoreLocation(const QString& country, const QString& state);
  QString StoreCountry() const { return FStoreCnt; }
  QString StoreState() const { return FStoreSta; }

  // Handlers, reachable for the tests.
  void btnOKClick();
  void cbxSelectChange(int index);
  void cbxStoreCntChange();
  void chkUseStatesClick();
  void VSTChange();
  void UpdateSelectionInfo();

 private:
  QString FCountryList;
  bool FAllCountries;
  bool FAllowNoSel;
  QString FStoreCnt;
  QString FStoreSta;
  bool FIsUpdating = false;

  QLabel* lblCntList;
  QComboBox* cbxSelect;
  QTreeWidget* VST;
  QCheckBox* chkUseStates;
  QPlainTextEdit* mmoSelCountries;
  QLabel* lblSelection;
  QLabel* lblStoreCnt;
  QComboBox* cbxStoreCnt;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void LoadStates(QTreeWidgetItem* country, const QString& statesFile);
  // Bold for the selected places, blue for the store's country and state.
  void PaintNodes();
  void UpdateUseStatesFont();

  QString FEnabledStates;
  QStringList FZoneCodes;
};
