// The payment modes page of the shop frame ("Payment modes"): the modes the checkout offers,
// in checkout order, each a working copy of its site element drawn with its icon and title.
// Modes are added from the payment templates, deleted, moved and switched on or off; the
// payment step as a whole is switched with "Payment modes". The "Presentation" tab edits the
// selected mode's title, description, instructions and icon; the user can add icons of their
// own. The option tabs (merchant account, button, mode, details, return pages, script) show
// the controls of the fields the mode declares; "Countries" edits where the mode is offered
// and the charge it adds per delivery zone. Docked, every change is written into the site at once: a change of one mode replaces
// that mode's element only, adding, deleting and moving rebuild the list.
#pragma once

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <vector>

#include "fzvShopPage.h"
#include "uzvCodeEditors.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;
class QToolButton;
class TDVHtmlLabel;
class TZvPayment;
class TZvPaymentZones;

// How the list draws a mode: its title, in grey italics while it is switched off; nothing for
// a mode whose document lacks its fields or script files.
struct TZvPaymentRowLook {
  QString Text;
  bool Italic = false;
  bool Grey = false;
};
TZvPaymentRowLook PaymentRowLook(const TZvPayment& mode);

class TZvDialogPayments : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogPayments(QWidget* owner, bool bCreateAsFrame);
  ~TZvDialogPayments() override;

  // Rebuilds the working copies and the list from the site; selects the last row with
  // bSelectLast, else the first.
  void FillPaymentList(bool bSelectLast);
  // The change trigger: docked and outside a filling, writes the page. changedRow names the
  // one mode changed (its element alone is replaced); -1 rebuilds every element.
  void SetPaymentsModified(int changedRow = -1);

  // The working copies, one per row of lbxPayments; the selected one, or none.
  int PaymentCount() const { return int(FPayments.size()); }
  TZvPayment* Payment(int row) const;
  TZvPayment* CurrentPayment() const { return FCurrentPayment; }

  // The file dialog of "Add" beside the icons: caption, filter; the chosen file or empty.
  void SetOpenFile(std::function<QString(const QString&, const QString&)> open) { FOpenFile = std::move(open); }
  // The file dialog of the button picture: caption, starting folder, filter; the chosen file
  // or empty.
  void SetOpenButtonImage(std::function<QString(const QString&, const QString&, const QString&)> open) {
    FOpenButtonImage = std::move(open);
  }
  // The country picker of the zone commands: list caption, the codes ticked at opening ("*"
  // for all, "" for none); the chosen codes joined by ";" and whether every country offered
  // was chosen, or false when cancelled.
  void SetPickCountries(
      std::function<bool(const QString& caption, const QString& ticked, QString& chosen, bool& all)> pick) {
    FPickCountries = std::move(pick);
  }
  // The topic picker of the return pages: the chosen topic's uid, or empty when cancelled.
  void SetPickTopic(std::function<QString()> pick) { FPickTopic = std::move(pick); }
  // The program's code editor in the script memo's place, when it has one.
  const TZvCodeEditorLink& ScriptEditor() const { return FSynEdit; }

  // The commands of the page's buttons and lists.
  void sbtAddPaymentClick();
  void sbtDeletePaymentClick();
  void sbtMovePaymentUpClick();
  void sbtMovePaymentDownClick();
  void cbxPaymentIconChange();
  void btnBrowsePaymentIconClick();
  void cbxPaymentCurrencyChange();
  void rbtUTCClick();
  void btnSearchTopicClick(int n);
  void btnModifyCountriesClick();
  void sbtDeleteZoneClick();

 protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TZvPayment* FCurrentPayment = nullptr;
  // The file dialog of "Add" beside the icons (SetOpenFile): caption, filter; the
  // chosen file or empty.
  std::function<QString(const QString&, const QString&)> FOpenFile;
  QCheckBox* chkShopcartPayModeEnabled;
  QListWidget* lbxPayments;
  QToolButton* sbtAddPayment;
  QToolButton* sbtDeletePayment;
  QToolButton* sbtMovePaymentUp;
  QToolButton* sbtMovePaymentDown;
  QTabWidget* PageControlPaymentInfo;
  QVBoxLayout* FMerchantRows = nullptr;
  QWidget* TabPresentation;
  QCheckBox* chkPaymentEnabled;
  TDVHtmlLabel* htmPresentation;
  QComboBox* cbxPaymentIcon;
  QPushButton* btnBrowsePaymentIcon;
  QLabel* lblIServRequiredWarning;
  QLineEdit* edtPaymentTitle;
  QPlainTextEdit* mmoPaymentDescription;
  QPlainTextEdit* mmoPaymentInstructions;
  // Payment options: the tabs of the fields a mode declares (payments/fzvDialogPaymentsOptions.cpp).
  QWidget* TabMerchantAccount;
  QWidget* TabPaymentButton;
  QWidget* TabPaymentMode;
  QWidget* TabCountriesAndTaxes;
  QWidget* TabPaymentDetails;
  QWidget* TabPaymentReturn;
  QWidget* TabPaymentScript;
  QLabel* lblMerchantId[5];
  QLineEdit* edtMerchantId[5];
  QToolButton* imgMerchantIdTip1[5];
  QToolButton* imgMerchantIdTip2[5];
  QWidget* pnlCGI2;
  QLabel* lblCGI2;
  QLineEdit* edtCGI2Filename;
  QToolButton* imgCGI2Tip;
  QLabel* lblCGI2url;
  QLineEdit* edtCGI2url;
  QLabel* lblCGI2Unencrypted;
  // The button's own picture (field button_image), "payment-<row>-btn<ext>" in the site's
  // payments folder: the preview, a click on which chooses the picture. The style label, the
  // browse button and the two radio buttons stay hidden; they hold the picture mode.
  QWidget* pnlButtonImage;
  QLabel* lblButtonImageStyle;
  QPushButton* btnBrowseButtonImage;
  QRadioButton* rbtStandardWebButton;
  QRadioButton* rbtImageWebButton;
  QGroupBox* gpxButtonImagePreview;
  QToolButton* imgButtonImagePreview;
  // The file dialog of the button picture (SetOpenButtonImage): caption, starting folder,
  // filter; the chosen file or empty.
  std::function<QString(const QString&, const QString&, const QString&)> FOpenButtonImage;
  QWidget* pnlPayPalBtn;
  QComboBox* cbxPayPalBtnColor;
  QCheckBox* chkPayPalBtnPill;
  QLabel* lblButtonText;
  QLineEdit* edtButtonText;
  QLabel* lblCurrency;
  QComboBox* cbxPaymentCurrency;
  QWidget* pnlPaymentType;
  QLabel* lblPaymentMode;
  QListWidget* lbxPaymentMode;
  QWidget* pnlPaymentProcess;
  QLabel* lblPaymentProcess;
  QRadioButton* rbtPaymentTestMode;
  QRadioButton* rbtPaymentProdMode;
  QWidget* pnlSecurity;
  QLabel* lblPaymentSecurity;
  QLabel* lblPaymentSignature;
  QComboBox* cbxSignature;
  QGroupBox* pnlUTCdate;
  QRadioButton* rbtServerTime;
  QRadioButton* rbtUTC;
  QComboBox* cbxUTCOffset;
  QLabel* lblUploadInfo;
  QCheckBox* chkUploadSC;
  QWidget* pnlPayPalConflict;
  QCheckBox* chkUploadCI;
  QToolButton* btnUploadCIHelp;
  QCheckBox* chkUploadVersion;
  QWidget* pnlPaypalCheckout;
  QCheckBox* chkPayPalUseShipping;
  // The e-mail instructions of a mode: kept on the page, never shown.
  QWidget* pnlEmailInstructions;
  QPlainTextEdit* mmoEmailInstructions;
  QLabel* lblPaymentReturnUrlIntro;
  QLabel* lblUrl[5];
  QComboBox* cbxReturnUrl[5];
  QToolButton* btnSearchTopic[5];
  QLabel* lblUrlText[5];
  QLineEdit* edtReturnUrlText[5];
  QLabel* lblScript;
  QPlainTextEdit* synFieldScript;
  // The program's code editor in the memo's place, when it has one.
  TZvCodeEditorLink FSynEdit;
  // Countries and charges (payments/fzvDialogPaymentsZones.cpp).
  QLabel* lblCountryNb;
  QPlainTextEdit* mmoPaymentZones;
  QPushButton* btnModifyCountries;
  QTableWidget* vleZones;
  QToolButton* sbtAddZone;
  QToolButton* sbtEditZone;
  QToolButton* sbtDeleteZone;
  QLineEdit* edtOtherZones;
  // The taxes of the charges: hidden at every selection and never filled.
  QLabel* lblTaxes;
  QListWidget* lbxTaxes;
  // The country picker of the zone commands (SetPickCountries): list caption, the codes
  // ticked at opening ("*" for all, "" for none); the chosen codes joined by ";" and whether
  // every country offered was chosen, or false when cancelled.
  std::function<bool(const QString& caption, const QString& ticked, QString& chosen, bool& all)> FPickCountries;
  // The topic picker of the return pages (SetPickTopic): the chosen topic's uid, or
  // empty when cancelled.
  std::function<QString()> FPickTopic;

  void lbxPaymentsClick();
  void chkShopcartPayModeEnabledClick();
  void chkPaymentEnabledClick();
  void edtMerchantIdChange(int n);
  void imgMerchantIdTipClick(int n);
  void imgCGI2TipClick();
  void edtCGI2FilenameChange();
  void edtButtonTextChange();
  void btnBrowseButtonImageClick();
  void rbtStandardWebButtonClick();
  void rbtImageWebButtonClick();
  void cbxPayPalBtnColorChange();
  void chkPayPalBtnPillClick();
  void cbxSignatureChange();
  void lbxPaymentModeClick();
  void rbtPaymentTestModeClick(bool test);
  void chkUploadSCClick();
  void chkUploadCIClick();
  void btnUploadCIHelpClick();
  void chkUploadVersionClick();
  void chkPayPalUseShippingClick();
  void cbxReturnUrlChange(int n);
  void edtReturnUrlTextChange(int n);
  void synFieldScriptChange();
  void LoadZones();
  void SaveZones();
  void sbtAddZoneClick();
  void sbtEditZoneClick();
  void edtOtherZonesChange();

  void BuildOptionTabs();
  void BuildCountriesTab();
  void ConnectOptionHandlers();
  void ConnectZoneHandlers();
  void ShowTabsByType();
  void FillOptions();
  void UpdateCGI2Url();
  // The preview and the browse button after the picture mode.
  void UpdateButtonImageControls();
  // Shows the picture file in the preview; false (the preview emptied) when it is no picture.
  bool ShowButtonImage(const QString& file);
  // The script: the code editor's text, else the memo's.
  QString ScriptText() const;
  void ShowFieldDesc(const QString& field);
  void ShowScriptDesc(const QString& script);
  // The zone table's rows as zones, and back.
  void ZonesToTable(const TZvPaymentZones& zones);
  TZvPaymentZones ZonesOfTable() const;
  // Writes the zones into the current mode (nothing while filling or without one).
  void StoreZones(TZvPaymentZones zones);
  bool PickCountries(const QString& caption, const QString& ticked, QString& chosen, bool& all);
  void BuildList();
  void BuildPresentationTab();
  void ConnectHandlers();
  void FillIconList();
  void FillPresentation();
  void SelectRow(int row);
  void AppendPayment(std::unique_ptr<TZvPayment> mode);
  void MovePayment(int delta);
  void UpdateListButtons();
  // Runs a change of the current mode: nothing while filling or without one; then writes.
  void EditPayment(const std::function<void(TZvPayment&)>& change);

  std::vector<std::unique_ptr<TZvPayment>> FPayments;
  // Whether the zone table is being filled (its change handler writes nothing then).
  bool FZonesUpdating = false;
  // The mode whose element alone the next write replaces; -1 for all.
  int FChangedRow = -1;
};
