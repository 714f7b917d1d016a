// Questions about the whole site rather than one setting (protection, prices, cart,
// catalogues, logins), the upkeep of the user lists of protected topics, the customer
// account and invoice switches, the housekeeping values (last backup archive, last picture
// optimisation, last dead-link check), the public IP address of the computer and the prompt
// for the site's main address.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

class TZvSite;
class TZvTopic;
class TZvTopicList;
class TXMLTag;

class TZvSiteUsage {
public:
  // --- housekeeping ---
  // Name of the last backup archive. Storing it does not mark the site; a site without
  // unsaved changes is written at once so that it stays without them.
  QString GetLastArchiveName() const;
  void SetLastArchiveName(const QString& value);
  // Date of the last picture optimisation, the zero date-time when never.
  QDateTime GetLastImgOptimDate() const;
  void SetLastImgOptimDate(const QDateTime& value);
  bool GetUseProtectedImage() const;
  void SetUseProtectedImage(bool value);
  // The result of the last dead-link check, as HTML for the publish frame.
  QString GetOptLastVerification() const;

  // --- back office ---
  bool GetUseInvoices() const;
  void SetUseInvoices(bool value);
  bool GetUseAccounts() const;
  void SetUseAccounts(bool value);
  bool GetNewAccountDisabled() const;
  void SetNewAccountDisabled(bool value);
  bool GetUseAccountOrdersNotification() const;
  void SetUseAccountOrdersNotification(bool value);
  // Follows the rebates switch until a value of its own is stored.
  bool GetUseAccountCoupons() const;
  void SetUseAccountCoupons(bool value);
  QString GetAccountsIcon() const;
  void SetAccountsIcon(const QString& value);
  QString GetAccountMinPwdLength() const;
  void SetAccountMinPwdLength(const QString& value);

  // --- questions over the topics ---
  bool IsProtectionUsed() const;
  // True when a protected topic other than ATopic is open only to a list of users.
  bool HasAnotherUserProtectedTopicThan(const TZvTopic* ATopic) const;
  // Adds and removes user names (one per line) in the lists of the topics protected by a
  // user list.
  void UpdateUsersToAllTopicTopics(const QString& sUsersToAdd, const QString& sUsersToDelete);
  bool IsPriceUsed() const;
  // Some topic sells through the cart; false while the site has no topic list.
  bool IsCartUsed() const;
  // Catalogues not under construction (only those with prices when bUsePriceOnly); at most
  // 1 with bStopIfOneFound.
  int GetCatalogsCount(bool bUsePriceOnly, bool bStopIfOneFound) const;
  // The cart with customer accounts.
  bool IsLoginUsed() const;
  // Called by a topic of the site just before it marks the site modified for a change of its
  // own: the answers above then read that topic again instead of every topic.
  void TopicChanged(const TZvTopic* topic);

  // --- outside ---
  // The public address of this computer (IPv4 or IPv6) from the lookup service of the
  // program settings, kept for five minutes; empty when it cannot be had.
  QString GetUserIP() const;
  // Asks the user for the site's main address; returns it without its scheme, empty when
  // cancelled.
  QString DlgChangeSiteURL() const;

private:
 // Facts of the topics, kept until the site changes: what each topic adds, and the sums.
 struct TUsageFacts {
   int PriceTopics = 0;
   int CartTopics = 0;
   int Catalogs = 0;
   int PricedCatalogs = 0;
   bool PriceUsed() const { return PriceTopics > 0; }
   bool CartUsed() const { return CartTopics > 0; }
   void Add(const TUsageFacts& f, int sign) {
     PriceTopics += sign * f.PriceTopics;
     CartTopics += sign * f.CartTopics;
     Catalogs += sign * f.Catalogs;
     PricedCatalogs += sign * f.PricedCatalogs;
   }
 };
  struct TUsageCache {
    bool Valid = false;
    quint64 ModifiedCount = 0;
    const TZvTopicList* List = nullptr;
    quint64 ListChanges = 0;
    int TopicCount = 0;
    QString LangExt;
    bool PdfExport = false;
    QString IntroUid;
    const TZvSite* CurrentSite = nullptr;
    QString CurrentLangExt;
    int CurrentSiteTopics = 0;
    TUsageFacts Facts;
    // Each topic's part of Facts (when the facts were read from the topic list).
    QHash<const TZvTopic*, TUsageFacts> PerTopic;
  };
  mutable TUsageCache FUsageCache;
  const TUsageFacts& UsageFacts() const;
  bool HasTopicList() const;

  TZvSite& Site();
  const TZvSite& Site() const;
};

// True when text is an IPv4 or IPv6 address.
bool IsIPAddress(const QString& text);
