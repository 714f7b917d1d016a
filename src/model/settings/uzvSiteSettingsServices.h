// The server-side services of a site (blog comments, polls, downloads, form-to-mail, the
// withdrawal form, the mailing list with its subscription pop-up, the services' administrator
// account) and what the web host can do for them.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TZvSite;

// What a web host offers for a capability ("php", "phpmail").
enum TZvIServCap : int {
  iscSupported = 0,
  iscNotSupported = 1,
  iscUndetermined = 2,
};

// The hosting-provider presets "hosts14.ini" of the data folder.
QString HostsIniFileName();

class TZvSiteSettingsServices {
public:
  // --- the web host ---
  // True when the site names a host (or, for a host set up by hand, a transfer server).
  bool HostConfigured() const;
  // OAuth2 e-mail accounts need PHP 8; with bCheckHostIserv also a configured host and the
  // form-to-mail service.
  bool isOAuth2Supported(bool bCheckHostIserv) const;
  // A capability as the host presets ("hosts14.ini", key ISERVCAP) declare it for a host.
  int GetHostIServCap(const QString& hostName, const QString& capName) const;
  // The site's stored answer, else the host presets' answer for the site's host.
  int GetIServCap(const QString& capName) const;
  // Stores an answer; iscUndetermined removes it. Does not mark the site.
  void SetIServCap(const QString& capName, int capValue);
  // True when the host supports PHP's mail function; otherwise, when asked, tells the user
  // that the feature may not work.
  bool HasISMailCap(bool bDisplayWarning, const QString& strFeatName) const;

  // --- aggregates ---
  // Some service is used (blog, form-to-mail, mailing list, polls).
  bool GetUseIServices() const;
  // Some service keeps data on the web host.
  bool GetUseIServiceData() const;

  // --- blog and polls (site.iserv) ---
  bool GetUseISBlog() const;
  void SetUseISBlog(bool value);
  // Hands out a new poll id at every call (and marks the site).
  int GetISPollNextUID();
  bool GetUseISPoll() const;
  void SetUseISPoll(bool value);
  bool GetUseISPollResultLink() const;
  void SetUseISPollResultLink(bool value);
  QString GetISPollVoteLinkStyle() const;
  void SetISPollVoteLinkStyle(const QString& value);
  QString GetISPollResultLinkStyle() const;
  void SetISPollResultLinkStyle(const QString& value);
  // Colour values, red in the lowest byte.
  int GetISPollGraphBarColor() const;
  void SetISPollGraphBarColor(int value);
  int GetISPollGraphBarVotedColor() const;
  void SetISPollGraphBarVotedColor(int value);
  bool GetUseISPollTotalVotes() const;
  void SetUseISPollTotalVotes(bool value);
  // "slow" or "fast".
  QString GetISPollFading() const;
  void SetISPollFading(const QString& value);

  // --- downloads ---
  bool GetUseISDownloadFiles() const;
  void SetUseISDownloadFiles(bool value);
  // Downloads delivered with orders; follows GetUseISDownloadFiles until set.
  bool GetUseISDownloadFilesOrders() const;
  void SetUseISDownloadFilesOrders(bool value);
  // -1 for no limit (a stored 0 too).
  int GetISDownloadFiles_MaxDownloads() const;
  void SetISDownloadFiles_MaxDownloads(int value);
  int GetISDownloadFiles_MaxDays() const;
  void SetISDownloadFiles_MaxDays(int value);
  bool GetISDownloadFiles_UseZIP() const;
  void SetISDownloadFiles_UseZIP(bool value);
  bool GetISDownloadFiles_NotifyErrors() const;
  void SetISDownloadFiles_NotifyErrors(bool value);

  // --- form-to-mail; the dependent switches read false while their gate is off ---
  bool GetUseISForm2mail() const;
  void SetUseISForm2mail(bool value);
  bool GetUseISForm2mailForTopics() const;
  void SetUseISForm2mailForTopics(bool value);
  bool GetUseISForm2mailForOrders() const;
  void SetUseISForm2mailForOrders(bool value);
  bool GetUseISFormFiles() const;
  void SetUseISFormFiles(bool value);
  bool GetUseISFormFilesByEmail() const;
  void SetUseISFormFilesByEmail(bool value);
  bool GetUseISFormFilesUploaded() const;
  void SetUseISFormFilesUploaded(bool value);
  bool GetUseISFormReceipt() const;
  void SetUseISFormReceipt(bool value);
  bool GetUseISForm2mailSaveOrders() const;
  void SetUseISForm2mailSaveOrders(bool value);
  bool GetUseISForm2mailRealtimeStock() const;
  void SetUseISForm2mailRealtimeStock(bool value);
  bool GetOrderEmailAddURL() const;
  void SetOrderEmailAddURL(bool value);

  // --- withdrawal form ---
  bool GetUseISWithdrawal() const;
  void SetUseISWithdrawal(bool value);
  // Days; 14 when nothing positive is stored.
  int GetISWithdrawalDays() const;
  void SetISWithdrawalDays(int value);
  bool GetISWithdrawalBlockOutOfWindow() const;
  void SetISWithdrawalBlockOutOfWindow(bool value);
  bool GetISWithdrawalDigitalWaiver() const;
  void SetISWithdrawalDigitalWaiver(bool value);
  // The waiver text of the language being edited only (no fall-back), trimmed.
  QString GetISWithdrawalWaiverText() const;
  void SetISWithdrawalWaiverText(const QString& value);
  // The waiver text, else the site message "Digital content withdrawal waiver".
  QString GetISWithdrawalWaiverLabel() const;

  // The mailing list runs through the Quiply e-mailing product. Does not mark the site.
  bool GetIsQuiplyUsed() const;
  void SetIsQuiplyUsed(bool value);
  // An empty value removes the element.
  QString GetLastPublishedRealtimeStockStatus() const;
  void SetLastPublishedRealtimeStockStatus(const QString& value);

  // --- the services' administrator ---
  QString GetISAdminLogin() const;
  void SetISAdminLogin(const QString& value);
  // Stored enciphered; a site without one gets a new random password at the first read,
  // which stores it and marks the site.
  QString GetISAdminPassword();
  void SetISAdminPassword(const QString& value);

  // --- mailing list and its subscription pop-up (site.iserv.mailinglist) ---
  // Also true when the site's own pop-up collects subscribers.
  bool GetUseISMailingList() const;
  void SetUseISMailingList(bool value);
  bool GetUseSubscribePopup() const;
  void SetUseSubscribePopup(bool value);
  // Per language with fall-back; the defaults offer a rebate when the site sells.
  QString GetSubscribePopupTitle() const;
  void SetSubscribePopupTitle(const QString& value);
  QString GetSubscribePopupMessage() const;
  void SetSubscribePopupMessage(const QString& value);
  // Uid of a media-library picture; empty for none.
  QString GetSubscribePopupImage() const;
  void SetSubscribePopupImage(const QString& value);
  // 0 above the text, 1 left, 2 right, 3 background.
  int GetSubscribePopupImagePos() const;
  void SetSubscribePopupImagePos(int value);
  // Whole numbers of pixels with "px"; the setters accept "450", "450PX" and keep the
  // current width for anything else.
  QString GetSubscribePopupWidth() const;
  void SetSubscribePopupWidth(const QString& value);
  QString GetSubscribeImgWidth() const;
  void SetSubscribeImgWidth(const QString& value);
  // "" every visit, "days" once every GetSubscribeFrequencyDays days.
  QString GetSubscribeFrequencyMode() const;
  void SetSubscribeFrequencyMode(const QString& value);
  // Whole numbers as text; the setters keep the current value for anything else.
  QString GetSubscribeFrequencyDays() const;
  void SetSubscribeFrequencyDays(const QString& value);
  // "" after scrolling down, "delay" after GetSubscribeTriggerSeconds seconds.
  QString GetSubscribeTriggerMode() const;
  void SetSubscribeTriggerMode(const QString& value);
  QString GetSubscribeTriggerSeconds() const;
  void SetSubscribeTriggerSeconds(const QString& value);
  bool GetSubscribePopupDarkMode() const;
  void SetSubscribePopupDarkMode(bool value);
  bool GetSubscribeUseEndDate() const;
  void SetSubscribeUseEndDate(bool value);
  // Until set: 24 hours after the moment of reading.
  QDateTime GetSubscribeEndDate() const;
  void SetSubscribeEndDate(const QDateTime& value);

private:
  void StoreWidth(const QString& key, const QString& value, const QString& current);
  void StoreWholeNumber(const QString& key, const QString& value, const QString& current);
  TZvSite& Site();
  const TZvSite& Site() const;
};
