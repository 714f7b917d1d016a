// The main window's shop commands that open a dialog of their own.
#include "fzvMainForm.h"

#include <QtWidgets/QLabel>

#include "fzvDialogImportOrderEmail.h"
#include "fzvDialogSelectCountries.h"
#include "sDVGettext.h"
#include "uzvSite.h"

// False means either no open site or a cancelled dialog; in both cases no setting has been
// changed.
bool TZvMainForm::SettingsBizCountries() {
  TZvSite* site = CurrentSite();
  if (!site) return false;
  TZvDialogSelectCountries picker(this, QStringLiteral("*"), false);
  picker.SetCaption(ZvTr("Select the countries where you want to sell & deliver your products"));
  picker.SetStoreLocation(site->GetSC_StoreCnt(), site->GetSC_StoreSta());
  picker.SetCountries(site->GetSC_CountryList(), true);
  if (picker.exec() != QDialog::Accepted) return false;
  // The site is written only after the dialog was accepted, store location and country list
  // together, so cancelling needs no undo.
  site->SetSC_StoreCnt(picker.StoreCountry());
  site->SetSC_StoreSta(picker.StoreState());
  site->SetSC_CountryList(picker.GetCountries(false));
  return true;
}

// True only when the wizard was accepted.
bool TZvMainForm::SettingsBizUpdateStockManually() {
  TZvDialogImportOrderEmail wizard(this);
  return wizard.exec() == QDialog::Accepted;
}
