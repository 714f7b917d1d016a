// The per-paragraph settings of a brick value (accordion title, tabs, PDF visibility, table
// of contents, menu entries, anchors, picture list, blog, share and mailing-list switches,
// visibility, picture overlay and ribbon) and the uids of items and brick values.
//
// These are operations of TZvTopic taking the brick value (or item) element; nothing is
// cached. Values marked "via the current site" are per-language values read and written
// through the site open in the main window: with none open a read gives the default and a
// write does nothing. Only the picture-list changes, SetShareButtonTitle and BrickVal_SetPos
// and BrickVal_SetCSSParaStyle mark the topic modified; the other setters leave that to
// their caller.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVXML.h"

class TZvTopic;

// True for the element identifiers of the generated pages that a paragraph anchor may not
// take (compared with letter case).
bool IsReservedAnchorName(const QString& name);
// True for a "latitude,longitude" pair within -90..90 and -180..180; blanks are ignored.
bool IsLatLongText(const QString& text);

class TZvBrickProps {
public:
  // --- position, style, menu ---
  int BrickVal_GetPos(TXMLTag* ABrickVal);   // 2 side panel, else 0
  void BrickVal_SetPos(TXMLTag* ABrickVal, int ABrickPos);
  QString BrickVal_GetCSSParaStyle(TXMLTag* ABrickVal);
  void BrickVal_SetCSSParaStyle(TXMLTag* ABrickVal, const QString& styleCls);
  QString BrickVal_GetCssBkgName(TXMLTag* ABrickVal);
  bool BrickVal_IsInMenu(TXMLTag* ABrickVal, bool bLocalMenu);
  void BrickVal_SetInMenu(TXMLTag* ABrickVal, bool bInMenu, bool bLocalMenu);
  QString BrickVal_GetMenuName(TXMLTag* ABrickVal);
  void BrickVal_SetMenuName(TXMLTag* ABrickVal, const QString& AName);

  // --- accordion, tabs, PDF, table of contents ---
  bool BrickVal_IsToggleTitle(TXMLTag* bv);
  void BrickVal_SetToggleTitle(TXMLTag* bv, bool bToggleON);
  bool BrickVal_IsInsideTab(TXMLTag* bv);
  void BrickVal_SetInsideTab(TXMLTag* bv, bool bInsideTab);
  QString BrickVal_GetTabTitle(TXMLTag* bv);
  void BrickVal_SetTabTitle(TXMLTag* bv, const QString& ATabTitle);
  bool BrickVal_IsVisibleInPDF(TXMLTag* bv);
  void BrickVal_SetVisibleInPDF(TXMLTag* bv, bool bVisible);
  QString BrickVal_GetTocTitle(TXMLTag* bv, bool bEmptyIfIndented);

  // The title of the topic's share buttons.
  QString GetShareButtonTitle();
  void SetShareButtonTitle(const QString& ATitle);

  // --- addresses and identities ---
  QString BrickVal_GetAbsoluteURL(TXMLTag* bv, bool bAddBookmark);
  bool BrickVal_IsFirst(TXMLTag* bv);
  static QString BrickVal_BuildUid();
  // The uid, stored first when missing; empty for none.
  QString BrickVal_GetUId(TXMLTag* bv);
  QString Item_GetUId(TXMLTag* item);

  // --- anchors ---
  QString BrickVal_GetAnchorName(TXMLTag* bv, bool bUseUIDasDefault);
  bool BrickVal_AnchorNameExists(const QString& ABookmarkName);
  // False (nothing written) for a reserved name or one another paragraph of the page uses.
  bool BrickVal_SetAnchorName(TXMLTag* bv, const QString& ABookmarkName);

  // --- picture list (picNum 0-based) ---
  QString GetFirstTopicPictureUID(TXMLTag* AItem);
  bool BrickVal_HasPic(TXMLTag* bv);
  int BrickVal_GetPicCount(TXMLTag* bv);
  QString BrickVal_GetPicUID(TXMLTag* bv, int picNum);
  QString BrickVal_GetPicLink(TXMLTag* bv, int picNum);
  QString BrickVal_GetPic(TXMLTag* bv, int picNum, int szMin, bool bRelPath);
  void BrickVal_SetPicUID(TXMLTag* bv, const QString& mediaUID, int picNum);
  void BrickVal_SetPicLink(TXMLTag* bv, int picNum, const QString& htmlLink);
  void BrickVal_AddPicMUID(TXMLTag* bv, const QString& muid);
  void BrickVal_AddPicsMUIDs(TXMLTag* bv, const QStringList& MUIDs);
  void BrickVal_SetPic(TXMLTag* bv, int picNum, const QString& imgFilename);
  void BrickVal_AddPic(TXMLTag* bv, const QString& imgFilename);
  void BrickVal_AddPics(TXMLTag* bv, const QStringList& imgFilenames);
  void BrickVal_DelPic(TXMLTag* bv, int picNum);
  void BrickVal_MovePicBefore(TXMLTag* bv, int picNum);
  void BrickVal_MovePicAfter(TXMLTag* bv, int picNum);

  // --- services and visibility ---
  bool Item_GetUseISBlog(TXMLTag* item);
  bool BrickVal_GetUseISBlog(TXMLTag* bv);
  bool Item_GetShowShareButtons(TXMLTag* item);
  bool BrickVal_GetShowShareButtons(TXMLTag* bv);
  bool BrickVal_GetUseISMailingList(TXMLTag* bv);
  bool BrickVal_IsVisible(TXMLTag* bv);
  bool BrickVal_IsRSSAble(TXMLTag* bv);
  bool BrickVal_IsFormGDPR(TXMLTag* bv);
  bool BrickVal_HasForm(TXMLTag* bv);

  // --- picture overlay and ribbon ---
  QString BrickVal_GetImgHoverText(TXMLTag* bv);
  void BrickVal_SetImgHoverText(TXMLTag* bv, const QString& AImgHoverText);
  QString BrickVal_GetImgHoverBkgColor(TXMLTag* bv);
  void BrickVal_SetImgHoverBkgColor(TXMLTag* bv, const QString& AImgHoverBkgColor);
  QString BrickVal_GetRibbonText(TXMLTag* bv);
  void BrickVal_SetRibbonText(TXMLTag* bv, const QString& ARibbonText);
  QString BrickVal_GetRibbonColor(TXMLTag* bv);
  void BrickVal_SetRibbonColor(TXMLTag* bv, const QString& ARibbonColor);

private:
  TZvTopic& Topic();
  // The "pic" elements of the picture object, in order ("picture.piclist" created).
  TXMLTags Pics(TXMLTag* bv);
};
