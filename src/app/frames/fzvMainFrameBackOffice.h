// The back-office frame (frame 55, the "Back-Office" step): the options of what a published
// site keeps on its web host and its owner manages there afterwards (saved orders and
// invoices, customer accounts, real-time stock, files sold for download, bookings, form
// attachments, polls, maintenance mode), each written into the current site at once, and the
// links that open the site's administration page on the web host.
//
// The frame's code is in src/app/backoffice.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TDVHtmlLabel;
class TDVLabel;
class TZvSite;

// The page an activation Tag shows: the orders page for 0, 1, 2 and any negative Tag,
// "tabDownloads" for 3, "tabPolls" for 4, "tabBookings" for 5; empty (the page stays) else.
QString BackOfficePageForTag(int tag);
// The stock threshold item for a stored value: a whole number clamped to 0..100, 2 for a
// text that is none.
int LimitedStockThresholdIndex(const QString& stored);
// A blacklist as typed without its blanks (spaces and tabs); line breaks stay.
QString BlacklistWithoutBlanks(const QString& text);
// A link caption with the warning line of an earlier activation removed (everything up to
// and including its empty line) and, when warning is not empty, "⚠ " + warning and an empty
// line put in front.
QString WithWarningLine(const QString& caption, const QString& warning);

// Registers "TZvMainFrameBackOffice" among the main window's work frames.
void RegisterBackOfficeFrame();

class TZvMainFrameBackOffice : public TZvCustomMainForm {
  Q_OBJECT
public:
  explicit TZvMainFrameBackOffice(QWidget* owner = nullptr);

  // --- TZvCustomMainForm ---
  // With a site and bActivate: the Tag's page, the link targets, every control filled from
  // the site, then the enabling rules. Deactivation does nothing.
  void OnActivate(bool bActivate, int Tag) override;
  void ShowSidePanel(bool bShow) override;
  bool IsSidePanelVisible() override;

  // A side button or a "New !" label: shows the page named like it ("dvl" -> "tab").
  void OnSubmenuClick(QObject* Sender);
  // The enabling rules, from the check boxes and the site's published state.
  void UpdateControls();
  // Opens the site's administration page on the view of a link.
  void dvlOpenBackofficeClick(QObject* Sender);
  void dvlBackofficeHelpClick(QObject* Sender);
  void btnAdminLoginPasswordClick();

  // The page shown and a page by name.
  QString ShownPage() const;
  QWidget* Page(const QString& name) const;
  QToolButton* MenuButton(const QString& name) const;

  bool FUpdating = false;
  QToolButton* FSelectedMenuLabel = nullptr;

  QWidget* pnlSidebar;
  QFrame* shpST;
  QLabel* lblMainTitle;
  QStackedWidget* tabBackOffice;
  QLabel* lblNewBooking;
  QLabel* lblNewInvoices;

  // Orders + invoices.
  QCheckBox* chkSaveOrders;
  QWidget* pnlOnlineOrder;
  TDVHtmlLabel* DzHTMLText1;
  QCheckBox* chkOrderEmailAddUrl2;
  QPlainTextEdit* mmoEmailBlacklist2;
  QPlainTextEdit* mmoIPBlacklist2;
  QCheckBox* chkUseInvoices;
  QGroupBox* gbxInvoices;
  TDVHtmlLabel* DzHTMLText2;
  TDVLabel* dvlOrdersHelp;
  // Customer accounts.
  QCheckBox* chkUseAccounts;
  QWidget* pnlAccounts;
  TDVHtmlLabel* lblUseAccountCoupons;
  QCheckBox* chkUseAccountCoupons;
  QCheckBox* chkNewAccountDisabled;
  QCheckBox* chkUseAccountOrdersNotification;
  QComboBox* cbxAccountMinPwdLength;
  TDVLabel* dvlBOAccounts;
  TDVLabel* dvlAccountsHelp;
  // Online stock.
  QCheckBox* chkRealTimeStock;
  QWidget* pnlOnlineStock;
  TDVLabel* DVLabel1;
  QWidget* pnlBOStock;
  QCheckBox* chkRTNoSubProduct;
  QCheckBox* chkShowProductQty;
  QLabel* lblLimitedStockStatusMaxValue;
  QComboBox* cbxLimitedStockStatusMaxValue;
  QLabel* lblLimitedStockStatusMaxValue2;
  TDVLabel* dvlBackofficeHelp;
  // Downloads.
  QCheckBox* chkISBizDlFiles;
  QWidget* pnlDLfile;
  QCheckBox* chkNotifyErrors;
  QCheckBox* chkUseZIP;
  QRadioButton* rbtUnlimitedDownloads;
  QRadioButton* rbtLimitedDownloads;
  QLineEdit* edtMaxDownloads;
  QLabel* lblMaxDownloads;
  QRadioButton* rbtUnlimitedDays;
  QRadioButton* rbtLimitedDays;
  QLineEdit* edtMaxDays;
  QLabel* lblMaxDays;
  QLineEdit* edtEmailTitle;
  QPlainTextEdit* mmoEmailMsg;
  TDVHtmlLabel* HTMLabel3;
  TDVLabel* dvlDownloadsHelp;
  // Bookings, attachments, polls, administration.
  QLabel* lblBookingsIntro;
  TDVLabel* dvlBOBookings;
  TDVLabel* dvlBookingsHelp;
  TDVLabel* dvlBOAttachments;
  TDVLabel* dvlAttachmentsHelp;
  TDVLabel* dvlBOPolls;
  QLabel* lblNoPolls;
  TDVLabel* dvlPollsHelp;
  TDVHtmlLabel* HTMLabel2;
  QPushButton* btnAdminLoginPassword;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QWidget* AddPage(const char* name, const char* caption);
  void BuildOrders();
  void BuildAccounts();
  void BuildStock();
  void BuildDownloads();
  void BuildSmallPages();
  void ConnectHandlers();
  // The link texts with their targets built from the site.
  void SetLinkTargets(const TZvSite& site);
  void FillControls(TZvSite& site);
  // Writes a download limit from its radio and edit (keeps the stored one for an empty edit).
  void WriteLimit(QRadioButton* limited, QLineEdit* edit, bool days);
  // Cleans a blacklist memo and writes it.
  void WriteBlacklist(QPlainTextEdit* memo, bool emails);
  void PlaceSelectionShape();
  static bool IsPublished(const TZvSite& site);

  QList<QToolButton*> FMenuButtons;
  // The five link texts as written (with their bold links), before a target is put in.
  QString FOrdersMarkup, FInvoicesMarkup, FMaintenanceMarkup, FDownloadsMarkup;
};
