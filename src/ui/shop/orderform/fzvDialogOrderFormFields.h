// The order form page of the shop frame ("Order form"): where a finished order goes (the
// form-to-mail service or a script of the merchant's own) and the merchant's addresses, the
// standard buyer fields with their "Used" and "Mandatory" states, the merchant's own fields,
// and the printable order (title, header, footer, custom-field summary, logo, introduction).
// Every change writes the page at once through the site's setters, which delete the shop
// scripts only when a value changes. The custom fields are edited in a working copy that
// replaces the site's element only when its XML text differs.
#pragma once

#include <QtCore/QList>

#include <functional>
#include <memory>

#include "fzvShopPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDVLabel;
class TXMLParser;
class TXMLTag;

class TZvDialogOrderFormFields : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogOrderFormFields(QWidget* owner, bool bCreateAsFrame);
  ~TZvDialogOrderFormFields() override;

  // The change trigger ("SetOrderFormFields() called!").
  void SetOrderFormFields() { PageChanged(); }
  // The page write, in the order of the controls' tabs.
  void SaveOrderForm(TZvSite& site);
  // Refills the custom-field list from the working copy.
  void LoadFormFields();
  // The submission radios, the script edit and (with bLoadEmails) the two addresses.
  void LoadSubmitControls(bool bLoadEmails);
  // Enabling and choice of the BCC radios and the service warning.
  void UpdateSubmitControls();
  // Shows the picture of that file (empty: none) and puts its name into edtLogoFilename.
  void ShowLogo(const QString& fileName);

  // Field operations on the working copy; each ends in the trigger.
  void btnFormAddFieldClick();
  void btnFormEditFieldClick();
  void btnFormRemoveFieldClick();
  void imgFieldMoveUpClick();
  void imgFieldMoveDownClick();
  // Asks for a picture file; a chosen file becomes the new logo.
  void btnLogoBrowseClick();
  // Takes a picture file as the new logo (what the file dialog chose).
  void PickLogo(const QString& fileName);
  void btnLogoDeleteClick();
  // The form-to-mail service dialog, then the submission controls again.
  void dvlISOrder2mailConfigClick();

  // Runs the form field dialog on field (a new empty "formfield" when adding); true after OK
  // with the dialog saved into field. Tests replace it.
  std::function<bool(QWidget* parent, TXMLTag* field, bool adding)> RunFieldDialog;

  // The working copy of site.shopcart.order.form.formfields, and its text as last loaded.
  TXMLTag* FOrderForm = nullptr;
  QString FOldOrderFieldValues;
  // A logo file chosen since the last write, copied into the site at the next write; empty
  // when the logo was not changed.
  QString FPickedLogo;
  bool FLogoDeleted = false;

  QTabWidget* pgcFormFields;
  QWidget* TabSubmitOrderConfig;
  QWidget* TabStandardFields;
  QWidget* TabCustomFields;
  QWidget* TabOrderPageContent;

  // Order submission.
  QLineEdit* edtPaymentEmail;
  QLabel* lblMerchantEmailFrom;
  QLineEdit* edtMerchantEmailFrom;
  QToolButton* imgMerchantEmailFromTip;
  QRadioButton* rbtOrderEmailOnly;
  QRadioButton* rbtOrderEmailAndBcc;
  QLabel* lblBccWarning;
  QRadioButton* rbtISOrder2mail;
  TDVLabel* dvlISOrder2mailConfig;
  QRadioButton* rbtSubmitScript;
  QLineEdit* edtSubmitScript;
  QLabel* lblWarningUseIServ;

  // Standard fields.
  QCheckBox* chkPersonTitleRequired;
  QCheckBox* chkPersonTitleMandatory;
  QCheckBox* chkFirstnameRequired;
  QCheckBox* chkFirstNameMandatory;
  QCheckBox* chkLastNameRequired;
  QCheckBox* chkLastNameMandatory;
  QCheckBox* chkCompanyRequired;
  QCheckBox* chkCompanyMandatory;
  QCheckBox* chkPhoneRequired;
  QCheckBox* chkPhoneMandatory;
  QCheckBox* chkFaxRequired;
  QCheckBox* chkFaxMandatory;
  QCheckBox* chkEmailRequired;
  QCheckBox* chkEmailMandatory;
  QCheckBox* chkEmailConfirmed;
  QCheckBox* chkAddressRequired;
  QCheckBox* chkAddressMandatory;
  QCheckBox* chkCityRequired;
  QCheckBox* chkCityMandatory;
  QCheckBox* chkPostalCodeRequired;
  QCheckBox* chkPostalCodeMandatory;
  QCheckBox* chkCountryRequired;
  QCheckBox* chkNotes;
  QCheckBox* chkNotesMandatory;
  QCheckBox* chkBillingFormUsed;
  QCheckBox* chkBillingFormOpened;
  QLabel* lblBillingHelp;
  QCheckBox* chkConfirmToS;
  QCheckBox* chkUseMandatoryFieldMarker;

  // Custom fields.
  QTreeWidget* lvsFormFields;
  QPushButton* btnFormAddField;
  QPushButton* btnFormEditField;
  QPushButton* btnFormRemoveField;
  QToolButton* imgFieldMoveUp;
  QToolButton* imgFieldMoveDown;

  // Order page.
  QCheckBox* chkShowOrderTitle;
  QCheckBox* chkShowOrderHeader;
  QCheckBox* chkShowOrderFooter;
  QCheckBox* chkShowCustomFields;
  QLabel* dvlLogoIntro;
  QComboBox* cbxLogoIntroAlign;
  QLabel* ImagePreview;
  QPushButton* btnLogoBrowse;
  QPushButton* btnLogoDelete;
  QLineEdit* edtLogoFilename;
  QRadioButton* rbtIntroPredefNone;
  QRadioButton* rbtIntroPredefTitle;
  QRadioButton* rbtIntroPredefHeader;
  QRadioButton* rbtIntroPredefFooter;
  QRadioButton* rbtIntroCustom;
  QPlainTextEdit* mmoOrderIntroCustom;
  // The six information marks beside the predefined texts.
  QList<QToolButton*> FInfoIcons;

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override { SaveOrderForm(site); }

private:
  void BuildSubmission();
  void BuildStandardFields();
  void BuildCustomFields();
  void BuildOrderPage();
  void ConnectHandlers();
  void AddInfoIcon(QWidget* control, QLayout* row);
  // The field element of the selected row; null without a selection.
  TXMLTag* SelectedField() const;
  int SelectedRow() const;
  void SelectRow(int row);
  void lvsFormFieldsChange();
  // Exchanges the selected field with its neighbour (delta -1 or 1).
  void MoveField(int delta);
  // Writes the custom fields at once (a move keeps the list's order without a further edit).
  void StoreFieldsNow();

  std::unique_ptr<TXMLParser> FOrderFormDoc;
};
