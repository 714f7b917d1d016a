// src/ui/settings/iserv: this server-side services page (tabiServ: the service switches with their
// options and help, the host capability marks and PHP text, the services' data backup and restore)
// and the e-mail subscription pop-up page (tabSubscribe).
//
// The settings page of the site's server-side services (i-Services): one row per service
// (visitor comments, form to e-mail, mailing list, polls, download counters) with its switch,
// its options and its help; the marks and text that tell whether the web host runs what the
// services need; the services administrator's login; and the backup and restore of the data
// the services keep on the host. A switch the user clicks is written at once and the service
// files are made again for the services in use.
#pragma once

#include <QtCore/QList>

#include <functional>

#include "fzvSettingsPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TDVHtmlLabel;
class TZvSite;

class TZvSettingsServicesPage : public TZvSettingsPage {
  Q_OBJECT
public:
  // The rows, in their order; a row's index is also the Tag of each of its controls.
  enum TServiceRow : int { rowBlog = 0, rowForm2mail = 1, rowMailingList = 2, rowPoll = 3, rowDownloads = 4 };
  static constexpr int kRowCount = 5;

  TZvSettingsServicesPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // The page's step of the frame's fill pass: the rows are made at the first fill and only
  // set afterwards; then the marks and the PHP support text.
  void Fill(const TZvSite& site);
  // The frame's refresh when the page is opened: the form-to-mail row follows the site, which
  // other windows (the shop) change. Nothing else is recomputed.
  void RefreshForm2mailRow(const TZvSite& site);

  // A row's switch, its links and its mark; the switch is not clicked by this.
  void SetServiceRowState(int row, bool enabled);
  void UpdateServiceMarks();
  void UpdatePHPSupportText();

  void OnISCheck(int row, bool on);
  void OnISConfigure(int row);
  void OnISHelp(int row);
  void btnIServBackupDataClick();
  void btnIServRestoreDataClick();
  void chkISAutoBackupClick();
  void btnEditIServLoginPwdAnchorClick();
  void lblISerCapPHPLinkClick();

  // The controls of one service row.
  struct TRow {
    QToolButton* Icon = nullptr;
    QLabel* Mark = nullptr;
    QCheckBox* Check = nullptr;
    TDVHtmlLabel* Configure = nullptr;
    TDVHtmlLabel* Help = nullptr;
  };
  QList<TRow> FchkIServices;

  QLabel* Label16;
  TDVHtmlLabel* lblISerCapPHP;
  QLabel* DVLabel20;
  QWidget* sbxIServices;
  QToolButton* imgISBlog;
  QToolButton* imgISForm;
  QToolButton* imgISML;
  QToolButton* imgISPoll;
  QToolButton* imgISDFiles;
  TDVHtmlLabel* btnEditIServLoginPwd;
  QLabel* DVLabel10;
  QLabel* Label17;
  QCheckBox* chkISAutoBackup;
  QPushButton* btnIServBackupData;
  QPushButton* btnIServRestoreData;

private:
  void AddServiceRow(const QString& caption, bool enabled, int row, QToolButton* icon);
  // The check box's state of a row; false for a row not made yet.
  bool RowChecked(int row) const;
  // Runs the backup or the restore with the main window's controls disabled.
  void RunWithWindowDisabled(const std::function<bool(TZvSite&)>& routine);

  QToolButton* ServiceIcon(const char* name, const char* icon, int row);
};

// Whether the site uses each service, in row order.
bool ServiceRowEnabled(const TZvSite& site, int row);
// Writes a service's switch.
void SetServiceRowEnabled(TZvSite& site, int row, bool on);
// The information shown when a row's service is switched on: its message (translated) and
// the id under which "do not show again" is remembered.
QString ServiceActivationMessage(int row);
QString ServiceActivationMessageId(int row);
// The help link number of a row; -1 for a number that is no row.
int ServiceHelpLink(int row);
// The text of the PHP support label (label markup, "<a>" before the link of the hosting
// wizard's PHP test) for the site's capabilities.
QString PHPSupportText(const TZvSite& site);
// Whether a row's service needs what the host lacks or may lack.
bool ServiceRowMarked(const TZvSite& site, int row);
