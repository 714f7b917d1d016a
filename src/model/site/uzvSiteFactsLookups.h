// Small questions about the open site and single facts it keeps: the size of the generated
// site, page names, topic lookups, its identity and check salt, language switches and
// flags, host facts, its public address and price texts.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TZvSite;
class TZvTopic;
class TXMLTag;

// Pseudo-page codes a topic lookup can answer in place of a topic.
constexpr int ZvPseudoPageTOS = 5;
constexpr int ZvPseudoPageAccounts = 6;

class TZvSiteFactsLookups {
public:
  // --- files and names ---
  // The size of the generated site (preview or publish output, whichever is newer, and the
  // downloads) in words; the last known size or "<preview to update>" without output.
  QString GetStrSiteSize();
  // The page extension of a topic: that of its htmlfilename, else ".html".
  QString GetHTMLDefExt(const TZvTopic* ATopic) const;
  // "index" with the topic's extension; while a sub-language is generated, the language's
  // suffix goes before the extension.
  QString GetHTMLMainFilename(const TZvTopic* ATopic) const;
  QString Get_ML_HTMLMainFilename(const TZvTopic* ATopic) const;
  // "_crc32-<UniqueID>.txt".
  QString GetCRC32Fn();
  // The topics, in list order and without the main page when bExcludeHomepage, whose page
  // file name is not set for the language being edited: their count, and their names each
  // followed by CR LF in UnsetFileNamesFound.
  int GetUnsetFilenames(QString& UnsetFileNamesFound, bool bExcludeHomepage) const;
  // Gives the same topics their derived page file name; marks nothing modified.
  void SetUnsetFilenames(bool bExcludeHomepage);

  // --- topic lookups (in list order) ---
  // The first topic with exactly that uid. "PFN_TOPIC_TOS" and "PFN_TOPIC_ACCOUNTS" name
  // the terms-of-service and customer-accounts pseudo-pages: the result is then none and
  // pseudoCode (when given) receives ZvPseudoPageTOS or ZvPseudoPageAccounts, else 0.
  TZvTopic* GetTopicFromUID(const QString& ATopicUID, int* pseudoCode = nullptr) const;
  // Place among the topics that are neither external links nor mega-menus; -1 when none.
  int GetTopicIndexFromUID(const QString& ATopicUID) const;
  TZvTopic* GetHomePage() const;
  bool IsHomePageValid(bool bShowAlert) const;
  TZvTopic* GetMainTopic() const;
  // Whether the page of the topic (and item element, none for the topic itself) in a
  // language is the site's main page.
  bool IsMainTopic(const TZvTopic* topic, const TXMLTag* item, const QString& lang) const;
  bool CanBeUnderConstruction(const TZvTopic* ATopic) const;
  bool HasAlbum() const;
  bool HasBooking() const;
  // The blog service is on for the site and used by at least one topic.
  bool IsISBlogUsed() const;
  // site.general/siteintropage; a uid that names no topic is removed on reading.
  QString GetSiteIntroPageUID();
  void SetSiteIntroPageUID(const QString& value);
  // The shop's main catalogue: site.shopcart.main_eshop_uid, else the first catalogue that
  // sells through the cart.
  QString GetMerchantEShopUID() const;
  void SetMerchantEShopUID(const QString& value);

  // --- identity ---
  // site.general/uniqueid: 32 lower-case hexadecimal digits, made and stored on first read.
  QString GetUniqueID();
  // The last 8 digits of the MD5 of UniqueID; the salt shared with the server-side scripts.
  QString GetCtrSalt();
  // The MD5 (lower-case hexadecimal) of salt + login + salt + password + salt of the
  // server-side administrator: what the generated scripts check a login against.
  QString GetISAdminCredentialHash();

  // --- languages ---
  bool IsRTLUsed() const;
  // Always "utf-8"; the setter stores site.general/charset.
  QString GetCharSet() const { return QStringLiteral("utf-8"); }
  void SetCharSet(const QString& value);
  // dir="rtl" while a right-to-left language is generated, else empty.
  QString GetCharSetDirection() const;
  QString GetUserDateFormat() const;
  void SetUserDateFormat(const QString& value);
  // Copies or deletes the flag pictures of the site's languages to match the options.
  void SyncLangFlags();
  bool GetUseMLIcon() const;
  void SetUseMLIcon(bool value);
  bool GetMLIconBorder() const;
  void SetMLIconBorder(bool value);
  bool GetMLIconSquare() const;
  void SetMLIconSquare(bool value);
  bool GetMLIconRounded() const;
  void SetMLIconRounded(bool value);
  int GetMLIconSize() const;
  void SetMLIconSize(int value);
  bool GetMLIconLabel() const;
  void SetMLIconLabel(bool value);

  // --- host and address ---
  bool IsApacheWebServer() const;
  // The site's public base address with a scheme and without a trailing "/"; when empty and
  // bHintIfEmpty: sHint, else "<not defined yet>".
  QString GetAbsoluteURL(bool bHintIfEmpty = false, const QString& sHint = QString()) const;
  int GetOptimSSLExpWarningDays() const;
  void SetOptimSSLExpWarningDays(int value);
  QDateTime GetSSLExpDate() const;
  // An invalid or null date removes the stored date.
  void SetSSLExpDate(const QDateTime& value);

  // --- shop ---
  // A stored price as the site's currency text in a span; a text that is no amount is
  // shown as stored.
  QString FormatPriceToHTML(const QString& sPrice, bool bStrike) const;

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
