// The settings of a topic: names and titles, page switches, meta values, the date and author
// banner, group links, Open Graph values, protection, booking, paging, album display, menu,
// sitemap and shop switches, the page file name, and facts derived from its paragraphs.
//
// Every property reads or writes one value of the topic's own element; nothing is cached.
// Getters never fail: a missing element gives the property's default. Setters marked
// "modified" call SetModified(true), which marks the topic, its parents and the site.
// Setters that act "only on change" compare with the getter first and do nothing at all on
// an equal value. Values that differ per language follow the site's generation language;
// those noted "via the current site" go through the site open in the main window, and read
// their default (write nothing) when no site is open.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvSite;
class TZvTopic;

// True while the topics editor saves a page as PDF: getters switch off what does not belong
// in a PDF (accordions, the under-construction page, ...).
bool IsSavingPdf();

// A keyword list normalised: line breaks become commas, the text is trimmed, quotes, angle
// brackets and tabs are removed, then each ",," becomes "," in one pass.
QString CleanKeywordList(const QString& text);

class TZvTopicProps {
public:
  // --- modified state ---
  // true marks the site, tags the topic, marks every parent topic and, for a topic that
  // sells, makes the shop scripts stale. false does nothing.
  void SetModified(bool AModified);

  // --- names and titles ---
  QString GetTopicName() const;        // general/name, "topic"
  void SetTopicName(const QString& value);
  QString GetTopicTitle() const;       // general/title
  void SetTopicTitle(const QString& value);
  QString GetTopicTextTitle() const;   // the title as plain text
  QString GetTopicGroupName() const;   // general/groupname
  void SetTopicGroupName(const QString& value);
  QString GetPDFTitle() const;
  void SetPDFTitle(const QString& value);
  QString GetPDFText() const;
  void SetPDFText(const QString& value);

  // --- group layout (pages read and write their group's value) ---
  QString GetTopicGroupType() const;   // "portal"
  void SetTopicGroupType(const QString& value);
  QString GetArticleNavTypeTop() const;    // "combo"
  void SetArticleNavTypeTop(const QString& value);
  QString GetArticleNavTypeBottom() const; // "none"
  void SetArticleNavTypeBottom(const QString& value);
  QString GetArticleNavLabel() const;  // per language of the edited language, no fall-back
  void SetArticleNavLabel(const QString& value);

  // --- page switches ---
  bool GetNoCache() const;
  void SetNoCache(bool value);
  bool GetToggleParags() const;        // false while saving as PDF
  void SetToogleParags(bool bToggleON);
  bool GetAccordeonUnfoldOnlyOne() const;
  void SetAccordeonUnfoldOnlyOne(bool bOnlyOne);
  bool GetNoFrame() const;
  void SetNoFrame(bool value);
  bool GetUseLocalMenu() const;        // only for frameless pages without navigation
  void SetUseLocalMenu(bool value);
  bool GetNoFooter() const;
  void SetNoFooter(bool value);
  int GetDefaultLayout() const;
  void SetDefaultLayout(int value);    // a negative value is ignored

  // --- page meta ---
  QString GetMETATitle() const;        // the plain title when empty
  void SetMETATitle(const QString& value);
  QString GetMETADescription() const;
  void SetMETADescription(const QString& value);
  bool GetMETADisableRobots() const;
  // The same with the site's cookie-notice page and robots switch given (a pass over every
  // topic looks them up once).
  bool GetMETADisableRobots(const TZvTopic* cookieMore, bool siteDisables) const;
  void SetMETADisableRobots(bool value);
  bool GetUseDate() const;
  void SetUseDate(bool value);
  QString GetDate() const;
  void SetDate(const QString& value);
  QString GetDateFormat() const;       // "M"
  void SetDateFormat(const QString& value);
  bool GetUseAuthor() const;
  void SetUseAuthor(bool value);
  QString GetAuthorName() const;
  void SetAuthorName(const QString& value);
  QString GetAuthorPicture() const;
  // A media uid or the path of a picture file (added to the media library).
  void SetAuthorPicture(const QString& value);
  QString GetAuthorPictureShape() const; // "circle"
  void SetAuthorPictureShape(const QString& value);
  QString GetKeywordColor() const;     // "label-default"
  void SetKeywordColor(const QString& value);
  bool GetUseGroupLink() const;
  void SetUseGroupLink(bool value);
  QString GetGroupLinkStyle() const;   // "btn btn-primary"
  void SetGroupLinkStyle(const QString& value);
  QString GetGroupLinkAlign() const;   // "left"
  void SetGroupLinkAlign(const QString& value);
  QString GetGroupLinkText() const;
  void SetGroupLinkText(const QString& value);
  QString GetGroupImgSize() const;
  void SetGroupImgSize(const QString& value);
  QString GetGroupImgMaxHeight() const;
  void SetGroupImgMaxHeight(const QString& value);
  bool GetGroupTextFade() const;
  void SetGroupTextFade(bool value);
  bool GetGroupTextBlack() const;
  void SetGroupTextBlack(bool value);
  bool GetGroupCentered() const;
  void SetGroupCentered(bool value);
  QString GetReadingMinutes() const;   // "0"
  void SetReadingMinutes(const QString& value);
  bool GetUseReadingTime() const;
  void SetUseReadingTime(bool value);
  bool GetUseKeywords() const;
  void SetUseKeywords(bool value);
  bool GetUseKeywordFilter() const;
  void SetUseKeywordFilter(bool value);
  QString GetKeywords() const;
  void SetKeywords(const QString& value);
  QString GetAIKeywords() const;
  void SetAIKeywords(const QString& value); // stored as a cleaned keyword list
  QString GetAIDescription() const;
  void SetAIDescription(const QString& value);
  QString GetCustomHEAD() const;
  void SetCustomHEAD(const QString& value);
  bool GetUseParentCustomHead() const;
  void SetUseParentCustomHead(bool value);

  // --- paragraphs in the site menu ---
  // "uid(on)name;uid(off)name;..." for the paragraphs of the first enabled item from the
  // second on; empty when none is in the menu.
  QString GetParagsInMenu();
  void SetParagsInMenu(const QString& AParagsInfos);
  void ResetParagsInMenu(bool bOn);
  int GetParagsInMenuMaxNameLength();
  // The keywords meta tag of the topic's page, or of an item's page.
  QString GetMetaKeywords(TXMLTag* AItem);

  // --- Open Graph, search, protection, booking ---
  bool GetUseOGMeta() const;
  void SetUseOGMeta(bool value);
  QString GetOGTitle() const;
  void SetOGTitle(const QString& value);
  QString GetOGDesc() const;
  void SetOGDesc(const QString& value);
  QString GetOGImg() const;            // "favicon", "firstimg" or a media uid
  void SetOGImg(const QString& value);
  QString GetOGImgPath() const;
  bool GetDisableLocalSearchEng() const;
  void SetDisableLocalSearchEng(bool value);
  QString GetPassword() const;         // stored encoded
  void SetPassword(const QString& value);
  bool GetIsProtected() const;
  void SetIsProtected(bool value);
  QString GetUsers() const;            // "all" or user names separated by ";"
  void SetUsers(const QString& value);
  QString GetProtectionMode() const;   // "password" or "users"
  void SetProtectionMode(const QString& value);
  QString GetBookingConfigJSON() const;
  void SetBookingConfigJSON(const QString& value);
  QString GetBookingText() const;
  void SetBookingText(const QString& value);
  bool GetIsBlog() const;              // groups only
  void SetIsBlog(bool value);

  // --- lists, display ---
  bool GetUseShowPerPage() const;
  void SetUseShowPerPage(bool value);
  QString GetShowPerPage() const;      // "10"
  void SetShowPerPage(const QString& value);
  QString GetShowMoreStyle() const;    // "btn btn-success"
  void SetShowMoreStyle(const QString& value);
  QString GetShowMoreText() const;
  void SetShowMoreText(const QString& value);
  bool GetUnderConstruction() const;
  void SetUnderConstruction(bool value);
  bool GetHideImageTextTitle() const;
  void SetHideImageTextTitle(bool value);
  bool GetShowParagLinkBtn() const;
  void SetShowParagLinkBtn(bool value);
  QString GetAlbumMode() const;        // "photoswipe_direct"
  void SetAlbumMode(const QString& value);
  bool GetAlbumIndexPortfolioGrid() const;
  void SetAlbumIndexPortfolioGrid(bool value);
  QString GetAlbumIndexPortfolioSpacing() const; // ".5vw"
  void SetAlbumIndexPortfolioSpacing(const QString& value);
  QString GetAlbumIndexPortfolioMaxWidth() const;
  void SetAlbumIndexPortfolioMaxWidth(const QString& value);
  QString GetAlbumIndexPortfolioMaxCols() const; // "4"
  void SetAlbumIndexPortfolioMaxCols(const QString& value);

  // --- menu, navigation, sitemap, refresh ---
  bool GetHideMenuButton() const;
  void SetHideMenuButton(bool value);
  bool GetExternalOpenNew() const;
  void SetExternalOpenNew(bool value);
  int GetSitemapPriority() const;      // -1
  void SetSitemapPriority(int value);
  QString GetSitemapChangeFreq() const; // "auto"
  void SetSitemapChangeFreq(const QString& value);
  bool GetNoItemNavbar() const;
  void SetNoItemNavbar(bool value);
  bool GetNoNavStruct() const;
  void SetNoNavStruct(bool value);
  bool GetNoMenuButton() const;        // general.visible inverted
  void SetNoMenuButton(bool value);
  bool GetForceRefresh() const;
  void SetForceRefresh(bool value);
  int GetRefreshInterval() const;      // 60
  void SetRefreshInterval(int value);
  bool GetMaximizedText() const;
  void SetMaximizedText(bool value);

  // --- page file name ---
  QString GetTopicHTMLFilename() const;
  void SetTopicHTMLFilename(const QString& value);
  // The page file name for a language code (empty or the site language: the main language).
  QString GetTopicFilename(const QString& slang);
  // Empty when the name may be used as this topic's page file name, else the message.
  QString IsTopicHTMLFilenameValid(const QString& ATopicHTMLFilename, TXMLTag* AExcludeItem);

  // --- shop ---
  bool GetUsePrice() const;
  void SetUsePrice(bool value);
  bool GetUseCart() const;
  void SetUseCart(bool value);
  QString GetCartObjWidth() const;     // "1"
  void SetCartObjWidth(const QString& value);
  bool GetShowShoppingCartForm() const;
  void SetShowShoppingCartForm(bool value);

  // --- derived facts ---
  bool GetUseCaptcha();
  // With bIgnoreSiteSwitch, whether the topic asks for the service even while the site has
  // it switched off.
  bool GetEnableISBlog(bool bIgnoreSiteSwitch = false) const;
  bool GetUseISBlog(bool bIgnoreSiteSwitch = false);
  bool UseISPoll(bool bIgnoreSiteSwitch = false);
  bool UseResponsiveTable();
  int GetPanelCount();
  int GetPanelIndex(TXMLTag* APanel);
  TXMLTag* GetPageIndexFromBrickId(const QString& ABrickId);
  // Whether the page is a grid of same-width pictures; spanWidth and useText tell how.
  bool IsPortfolioStyle(int& spanWidth, bool& useText, TXMLTag* BrickValAddAfter);

  QString GetISMailingListUsed() const;
  void SetISMailingListUsed(const QString& value);
  int GetCompactLayout() const;
  void SetCompactLayout(int value);
  QString GetParentTopicUID() const;
  void SetParentTopicUID(const QString& value);
  QString GetDefaultParagPos() const;  // "bottom"
  void SetDefaultParagPos(const QString& value);
  bool GetIsDefaultParagDateUsed() const;
  void SetIsDefaultParagDateUsed(bool value);

private:
  TZvTopic& Topic();
  const TZvTopic& Topic() const;
  TXMLTag* Xml() const;
  // The element at path below the topic, created when missing.
  TXMLTag* Area(const QString& path) const;
  // The group whose element holds the group-wide values: the topic itself for a group,
  // else the nearest group up the parent chain; none when the chain breaks.
  TZvTopic* GroupOwner() const;
  bool IsPseudo() const;
  // Typed writes followed by SetModified(true).
  void WriteStrMod(const QString& path, const QString& value);
  void WriteBoolMod(const QString& path, bool value);
  void WriteIntMod(const QString& path, int value);
  // Per-language reads and writes through the topic's parent site.
  QString ReadLoc(const QString& area, const QString& key, const QString& def) const;
  void WriteLoc(const QString& area, const QString& key, const QString& value);
  // Per-language reads and writes through the site open in the main window.
  QString ReadLocCur(const QString& area, const QString& key, const QString& def) const;
  void WriteLocCur(const QString& area, const QString& key, const QString& value);
};
