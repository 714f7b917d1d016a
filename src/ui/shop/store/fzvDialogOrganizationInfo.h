// src/ui/shop/store: this store page (TZvDialogOrganizationInfo: switching the shop on and off with
// the catalogue dialog TZvDialogActivateCatalogCart, store country with its legal forms, countries
// of sale, e-shop main page, the organisation's identity, legal, contact and social data) and the
// coupons page (TZvDialogRebates: the rebate list and editor, the writer of
// site.shopcart.rebates.coupons), with the rebates' rules without a widget (uzvRebates.cpp,
// declared in fzvDialogRebates.h).
//
// The store page of the shop frame ("About your store"): switches the shop on (the cart of
// chosen priced catalogues) and off (the cart of every catalogue), names the store country and
// the countries of sale, picks the main page of the e-shop, and keeps the organisation's
// identity, legal, contact and social data and whether every page carries its structured
// data. Also the dialog that chooses the catalogues whose cart is turned on.
#pragma once

#include <QtCore/QStringList>

#include <functional>

#include "fzvShopPage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TZvDialogSearchSelectTopic;
class TZvTopic;

// The legal forms and the caption of the registration number of a store country (its code,
// any case); an empty hint leaves the edit's hint as it is; an unknown country gives
// "Registration number" and no forms.
struct TZvCountryLegalForms {
  QString Caption;
  QString Hint;
  QStringList Forms;
};
TZvCountryLegalForms CountryLegalForms(const QString& country);
// The number of places of a country code list ("FR;BE;DE" gives 3): its ";" plus one.
int CountryListCount(const QString& list);

// Chooses the priced catalogues whose cart OK turns on; unticked ones are left as they are.
class TZvDialogActivateCatalogCart : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogActivateCatalogCart(QWidget* owner);

  // The topics of the entries, in list order.
  QList<TZvTopic*> Topics;
  QListWidget* lvwCatalogs;
  QToolButton* sbtSelectAll;
  QToolButton* sbtUnselectAll;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void sbtSelectAllClick(QObject* Sender);
  void btnOKClick();
};

class TZvDialogOrganizationInfo : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogOrganizationInfo(QWidget* owner, bool bCreateAsFrame);

  // The change trigger.
  void SetOrganizationInfoModified() { PageChanged(); }
  // The page write: every value through the site's setters.
  void SaveOrganizationInfo(TZvSite& site);
  // The legal forms and the registration caption of the store country.
  void UpdateLegalFormList();
  // The text of the country link: store location and number of countries of sale.
  void UpdateCountryLink();
  // Every topic but external links and mega menus, the one with that uid selected (else the
  // first).
  void FillEShopMainPageList(const QString& topicUID);

  // Handlers, reachable for the tests.
  void chkEnableShopcartClick();
  void dvlCountryClick();
  void btnSearchTopicClick();
  void lblShopcartActivationInfoLinkClick();

  // The main window's switch to a work frame (frame identifier, Tag); set by the program.
  std::function<void(int FrameID, int Tag)> FGotoFrame;
  // Runs the modal dialogs; tests replace them.
  std::function<bool(TZvDialogActivateCatalogCart&)> FRunActivateCart;
  std::function<bool(TZvDialogSearchSelectTopic&)> FRunTopicPicker;

  QTabWidget* pgcOrg;
  QWidget* tabBasic;
  QWidget* tabLegal;
  QWidget* tabContact;
  QWidget* tabSEO;

  QCheckBox* chkEnableShopcart;
  QLabel* lblShopcartActivationInfo;
  QLabel* dvlCountry;
  QComboBox* cbxEShopMainPage;
  QToolButton* btnSearchTopic;
  QLineEdit* edtOrganizationName;
  QPlainTextEdit* mmoOrganizationAddress;
  QPlainTextEdit* mmoOrganizationContact;

  QLineEdit* edtLegalName;
  QComboBox* cbxLegalForm;
  QLabel* lblRegistrationNumber;
  QLineEdit* edtRegistrationNumber;
  QLineEdit* edtVATNumber;
  QLineEdit* edtCapital;
  QLineEdit* edtDirector;
  QLineEdit* edtFounder;
  QLineEdit* edtCourt;
  QCheckBox* chkFoundingDate;
  QDateEdit* dtpFoundingDate;

  QLineEdit* edtLegalEmail;
  QLineEdit* edtPhone;
  QLineEdit* edtSiteURL;
  QLineEdit* edtLogoURL;

  QLineEdit* edtLinkedIn;
  QLineEdit* edtFacebook;
  QLineEdit* edtTwitter;
  QLineEdit* edtInstagram;
  QLineEdit* edtYouTube;
  QCheckBox* chkGenerateJsonLD;

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override { SaveOrganizationInfo(site); }

private:
  void BuildBasic();
  void BuildLegal();
  void BuildContact();
  void BuildSEO();
  void ConnectHandlers();
  void oiModified() { SetOrganizationInfoModified(); }
  // The frame's "not activated" banner follows the activation box.
  void ShowCartBanner();

  QList<TZvTopic*> FMainPageTopics;
};
