/*
 * Keeps the settings of a paragraph as named values below its XML element and answers each
 * question from the stored value or, failing that, from a chain of defaults. Language-dependent
 * values pass through LocCur and WriteLocCur, which use the site open in the main window, while
 * media files, default colours and page addresses come from the site that owns the topic. The
 * picture operations take their list from Pics and address it by index. A new anchor name is
 * cleaned, then checked against the reserved names and the names already in use before it is
 * stored. Some reads also write: asking for a missing uid stores one, and Pics creates the list
 * element when there is none.
 */
#include "uzvBrickProps.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSet>

#include "sDVCypher.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAnchorNames.h"
#include "uzvTopicPropsLocal.h"
#include "uzvPageUids.h"
#include "uzvSiteTextExchange.h"

using namespace zvprops;

namespace {

const QString kYes = QStringLiteral("yes");

// Per-language values of a brick value or picture through the site open in the main window.
QString LocCur(TXMLTag* tag, const QString& key, const QString& def) {
  // A null tag gives the default just as a missing site does, so callers that pass their element
  // straight on need no null check of their own.
  const TZvSite* site = AppServices().CurrentSite();
  return site && tag ? site->ReadLocString(tag, key, def) : def;
}
// False (and logged) when no site is open: the value is not stored.
bool WriteLocCur(TXMLTag* tag, const QString& key, const QString& value) {
  // A null tag is refused silently; only the missing site is worth a log line, because there a
  // value the user entered is lost.
  if (!tag) return false;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) {
    AppServices().Log(QStringLiteral("No site is open: the paragraph value \"%1\" was not stored").arg(key));
    return false;
  }
  // The site chooses the entry for the language being edited, so the key is passed without a
  // language suffix.
  site->WriteLocString(tag, key, value);
  return true;
}

// Both modes keep a paragraph out of view. BrickVal_GetAnchorName does not use this test, because
// there only "hidden" changes the result.
bool IsHiddenMode(const QString& mode) {
  return mode == QLatin1String("hidden") || mode == QLatin1String("notgenerated");
}

// The output file name of a topic page, or of an item page of an album or catalogue.
QString PageFN(TZvTopic& topic, TXMLTag* item) {
  // A file name stored on the item wins; an item without one, or no item at all, gets the topic's
  // file name in the site's current language.
  const TZvSite* site = topic.ParentSite();
  if (item) {
    const QString fn = topic.Item_GetMeta(item, QStringLiteral("filename"), QString());
    if (!fn.isEmpty()) return fn;
  }
  return topic.GetTopicFilename(site ? site->FML_LangISO639 : QString());
}

// Names are compared whole, so "tab" is refused while "tab1" stays free. An entry has to be
// spelled exactly as the identifier in the page, odd spellings included, or it protects nothing.
const char* const kReservedAnchors[] = {
    "site", "page", "content", "topic", "topic-inner", "top-content", "menu-toggle", "menu", "mainmenu", "logo",
    "logo-sl", "logo-rt", "logo-lt", "mpnav-top", "mpnav-bottom", "toolbar1", "toolbar1_l", "toolbar1_r",
    "toolbar2", "toolbar2_l", "toolbar2_r", "toolbar3", "toolbar3_l", "toolbar3_r", "footerfat_s1",
    "footerfat_s2", "footerfat_s3", "footerfat_s4", "footerfat_s5", "footerfat_s6", "footer", "footersmall",
    "footerfat", "foot-lt", "foot-rt", "foot-sec1", "foot-sec2", "foot-sec3", "foot-sec4", "foot-sec5",
    "foot-sec6", "main-carousel", "sharebox", "poll-container", "poll", "f2mcf", "totop-btn", "cke_pastebin",
    "slideshow", "tab", "sc_pcount", "button-cart", "searcbox", "searcbox-req", "langselect", "siteagreement",
    "modtoolbar", "div_se", "div_se2", "top-sb", "divse2form", "div_co", "div_sc_cookie", "calendar", "modalEv",
    "zvclosepage", "mlconfsubject", "mlconftext", "ml", "mlrmail"};

} // namespace

// The set is built from the table on the first call and kept for the life of the program, so later
// checks are a single hash lookup.
bool IsReservedAnchorName(const QString& name) {
  static const QSet<QString> names = [] {
    QSet<QString> s;
    for (const char* n : kReservedAnchors) s.insert(QString::fromLatin1(n));
    return s;
  }();
  return names.contains(name);
}

// Blanks inside the name stay. For example, a typed my "big" part becomes my big part.
QString CleanAnchorName(const QString& typed) {
  QString name = TrimText(typed);
  name.remove(QLatin1Char('"'));
  name.remove(QLatin1Char('\\'));
  return name;
}

// Example: "48.85, 2.35" loses its blank, the comma is found at index 5, and the parts 48.85 and
// 2.35 are both in range, so the answer is true. "95,10" fails because the latitude is above 90.
bool IsLatLongText(const QString& text) {
  QString s = text;
  s.remove(QLatin1Char(' '));
  const qsizetype comma = s.indexOf(QLatin1Char(','));
  // Rejects both a text without a comma (index -1) and one that starts with it (index 0), where
  // the latitude would be empty.
  if (comma < 1) return false;
  // Numbers are written with "." whatever the user's locale.
  bool okLat = false, okLon = false;
  const double lat = QLocale::c().toDouble(s.left(comma), &okLat);
  const double lon = QLocale::c().toDouble(s.mid(comma + 1), &okLon);
  if (!okLat || !okLon) return false;
  return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

// The downcast holds only because these operations belong to TZvTopic, which derives from this
// class. An object created as a plain TZvBrickProps must never reach it, since the cast is not
// checked at run time.
TZvTopic& TZvBrickProps::Topic() { return static_cast<TZvTopic&>(*this); }

// ---------------------------------------------------------------- position, style, menu

int TZvBrickProps::BrickVal_GetPos(TXMLTag* ABrickVal) {
  if (!ABrickVal) return ZvBrickPosBody;
  // Only the exact text "panel" means the side panel; a missing or unknown value counts as the
  // body.
  return ABrickVal->ReadString(QStringLiteral("design.position")) == QLatin1String("panel") ? ZvBrickPosPanel
                                                                                            : ZvBrickPosBody;
}
void TZvBrickProps::BrickVal_SetPos(TXMLTag* ABrickVal, int ABrickPos) {
  if (!ABrickVal) return;
  // The body is the default, so it is stored by removing the entry instead of writing a value.
  if (ABrickPos == ZvBrickPosPanel) ABrickVal->WriteString(QStringLiteral("design.position"), QStringLiteral("panel"));
  else ABrickVal->DeleteTag(QStringLiteral("design.position"));
  Topic().SetModified(true);
}
QString TZvBrickProps::BrickVal_GetCSSParaStyle(TXMLTag* ABrickVal) {
  if (!ABrickVal) return QString();
  const QString s = ABrickVal->ReadString(QStringLiteral("design.cssparastyle"));
  // A panel paragraph without a style of its own gets the panel style; in the body an empty style
  // stays empty.
  if (s.isEmpty() && BrickVal_GetPos(ABrickVal) == ZvBrickPosPanel) return QStringLiteral("zvps-panel");
  return s;
}
void TZvBrickProps::BrickVal_SetCSSParaStyle(TXMLTag* ABrickVal, const QString& styleCls) {
  if (ABrickVal) ABrickVal->WriteString(QStringLiteral("design.cssparastyle"), styleCls);
  Topic().SetModified(true);
}
QString TZvBrickProps::BrickVal_GetCssBkgName(TXMLTag* ABrickVal) {
  // The name is derived from the uid, which BrickVal_GetUId creates and stores when missing, so
  // repeated calls for one paragraph give the same class name.
  return QStringLiteral("zv-bkgimg-") + PageUid(BrickVal_GetUId(ABrickVal));
}
bool TZvBrickProps::BrickVal_IsInMenu(TXMLTag* ABrickVal, bool bLocalMenu) {
  if (!ABrickVal) return false;
  // The defaults differ: a paragraph appears in the local menu until switched off, but in the main
  // menu only once switched on.
  return bLocalMenu ? ABrickVal->ReadBool(QStringLiteral("inlocalmenu"), true)
                    : ABrickVal->ReadBool(QStringLiteral("inmainmenu"), false);
}
void TZvBrickProps::BrickVal_SetInMenu(TXMLTag* ABrickVal, bool bInMenu, bool bLocalMenu) {
  if (ABrickVal) ABrickVal->WriteBool(bLocalMenu ? QStringLiteral("inlocalmenu") : QStringLiteral("inmainmenu"), bInMenu);
}
QString TZvBrickProps::BrickVal_GetMenuName(TXMLTag* ABrickVal) {
  if (!ABrickVal) return QString();
  const QString name = LocCur(ABrickVal, QStringLiteral("sitemenu.name"), QString());
  if (!name.isEmpty()) return name;
  // Without a menu name of its own the paragraph is listed under its title, reduced to plain text.
  // A title of up to 14 characters, such as "Opening hours" with 13, is used as it stands.
  const QString title = TrimText(HtmlToText(LocCur(ABrickVal, QStringLiteral("title"), QString())));
  if (title.size() > 14) return Topic().GetTopicName() + QLatin1Char('.') + QString::number(BrickVal_GetPos(ABrickVal));
  return title;
}
void TZvBrickProps::BrickVal_SetMenuName(TXMLTag* ABrickVal, const QString& AName) {
  WriteLocCur(ABrickVal, QStringLiteral("sitemenu.name"), AName);
}

// ---------------------------------------------------------------- accordion, tabs, PDF, toc

bool TZvBrickProps::BrickVal_IsToggleTitle(TXMLTag* bv) {
  // The topic's accordion switch comes first; without it no paragraph folds, whatever is stored on
  // the paragraph.
  if (!bv || !Topic().GetToggleParags()) return false;
  // A title that is only markup or blanks leaves nothing to click on, so such a paragraph cannot
  // fold.
  if (TrimText(HtmlToText(LocCur(bv, QStringLiteral("title"), QString()))).isEmpty()) return false;
  // Panel paragraphs fold only when the setting was stored explicitly; the default of true at the
  // end serves body paragraphs.
  if (BrickVal_GetPos(bv) == ZvBrickPosPanel && !bv->FindTag(QStringLiteral("toggletitle"))) return false;
  if (bv->ReadBool(QStringLiteral("showhdate"), false)) return false;
  return bv->ReadBool(QStringLiteral("toggletitle"), true);
}
void TZvBrickProps::BrickVal_SetToggleTitle(TXMLTag* bv, bool bToggleON) {
  if (bv) bv->WriteBool(QStringLiteral("toggletitle"), bToggleON);
}
bool TZvBrickProps::BrickVal_IsInsideTab(TXMLTag* bv) {
  // A side panel paragraph is never inside a tab, even if the flag is still stored from a time
  // when it stood in the body.
  if (!bv || BrickVal_GetPos(bv) == ZvBrickPosPanel) return false;
  return bv->ReadBool(QStringLiteral("tab.inside"), false);
}
void TZvBrickProps::BrickVal_SetInsideTab(TXMLTag* bv, bool bInsideTab) {
  if (bv) bv->WriteBool(QStringLiteral("tab.inside"), bInsideTab);
}
QString TZvBrickProps::BrickVal_GetTabTitle(TXMLTag* bv) {
  // The defaults are nested: the tab's own title comes first, then the paragraph title as plain
  // text, then the anchor name.
  const QString a = LocCur(bv, QStringLiteral("anchor"), QString());
  const QString t = HtmlToText(LocCur(bv, QStringLiteral("title"), a));
  return LocCur(bv, QStringLiteral("tab.title"), t);
}
void TZvBrickProps::BrickVal_SetTabTitle(TXMLTag* bv, const QString& ATabTitle) {
  WriteLocCur(bv, QStringLiteral("tab.title"), ATabTitle);
}
bool TZvBrickProps::BrickVal_IsVisibleInPDF(TXMLTag* bv) {
  // Until a PDF choice is stored, the PDF follows the page: a hidden or not generated paragraph is
  // left out, others are included. A stored "1" can therefore put a paragraph into the PDF that
  // the page does not show.
  const QString def = IsHiddenMode(LocCur(bv, QStringLiteral("generatedmode"), QStringLiteral("visible")))
                          ? QStringLiteral("0") : QStringLiteral("1");
  return LocCur(bv, QStringLiteral("pdf.visible"), def) != QLatin1String("0");
}
void TZvBrickProps::BrickVal_SetVisibleInPDF(TXMLTag* bv, bool bVisible) {
  WriteLocCur(bv, QStringLiteral("pdf.visible"), bVisible ? QStringLiteral("1") : QStringLiteral("0"));
}
QString TZvBrickProps::BrickVal_GetTocTitle(TXMLTag* bv, bool bEmptyIfIndented) {
  Q_UNUSED(bEmptyIfIndented);
  const TZvSite* site = Topic().ParentSite();
  if (!bv) return QString();
  QString title = site ? site->ReadLocString(bv, QStringLiteral("title"), QString()) : bv->ReadString(QStringLiteral("title"));
  if (title.isEmpty()) return title;
  // Drops a prefix enclosed in "##". In "##1##Intro" the search starts at index 2, finds the
  // closing mark at 3, and the text from index 5, "Intro", remains. Starting at 2 skips an opening
  // mark, and a hit at 2 itself, as in "####Intro", leaves the title unchanged.
  const qsizetype p = title.indexOf(QLatin1String("##"), 2);
  if (p >= 3) title = title.mid(p + 2);
  SiteRemoveScriptFields(site, title);
  return title;
}

QString TZvBrickProps::GetShareButtonTitle() {
  TZvTopic& t = Topic();
  // The default is worked out first, from the topic title or else the META title, and a stored
  // share title replaces it.
  QString def = t.GetTopicTitle();
  if (def.isEmpty()) def = t.GetMETATitle();
  return t.XMLData() ? t.XMLData()->ReadString(QStringLiteral("general.share.title"), def) : def;
}
void TZvBrickProps::SetShareButtonTitle(const QString& ATitle) {
  if (TXMLTag* x = Topic().XMLData()) x->WriteString(QStringLiteral("general.share.title"), ATitle);
  Topic().SetModified(true);
}

// ---------------------------------------------------------------- addresses and identities

QString TZvBrickProps::BrickVal_GetAbsoluteURL(TXMLTag* bv, bool bAddBookmark) {
  TZvTopic& t = Topic();
  // Without a main address for the site no absolute address can be formed, so the result is empty
  // and not a relative one.
  QString u = SiteAbsoluteURL(t.ParentSite());
  if (u.isEmpty()) return u;
  if (!u.endsWith(QLatin1Char('/'))) u += QLatin1Char('/');
  const QString type = t.GetType();
  // The name the page has in the pass's language, as the page namer gives it (a translated
  // page, a second topic of one name); the topic's own name without the namer.
  TZvSite* site = t.ParentSite();
  const auto name = [&](TXMLTag* item) {
    return site && HasSitePageFileNameFunc() ? SitePageFileName(*site, &t, item) : PageFN(t, item);
  };
  // An album or catalogue with several items has a page for each item, so the paragraph's uid is
  // used to find the right one. With a single item the topic's own page is taken.
  if ((type == QLatin1String("album") || type == QLatin1String("catalogue")) && t.Item_GetAllItems().size() > 1) {
    TXMLTag* item = t.GetPageIndexFromBrickId(BrickVal_GetUId(bv));
    u += name(item);
    // On this path the caller's choice is replaced: the bookmark is added exactly when the
    // paragraph's item was found.
    bAddBookmark = item != nullptr;
  } else {
    u += name(nullptr);
  }
  // The uid stands in for a missing anchor name, so that the link has a target for unnamed
  // paragraphs too.
  if (bAddBookmark) u += QLatin1Char('#') + BrickVal_GetAnchorName(bv, true);
  return u;
}
// First means first within its own item, so a topic with several items has several such
// paragraphs.
bool TZvBrickProps::BrickVal_IsFirst(TXMLTag* bv) {
  TXMLTag* item = Topic().Item_FromBrickVal(bv);
  return item && Topic().Item_GetFirstBrickVal(item) == bv;
}
QString TZvBrickProps::BrickVal_BuildUid() { return RandomAlphaNum(8); }
QString TZvBrickProps::BrickVal_GetUId(TXMLTag* bv) {
  if (!bv) return QString();
  QString uid = bv->GetAttr(QStringLiteral("uid"));
  // The new uid is written back at once; otherwise each call would give another identity and class
  // names or links built from it would not match. The topic is not marked modified here.
  if (uid.isEmpty()) {
    uid = BrickVal_BuildUid();
    bv->SetAttr(QStringLiteral("uid"), uid);
  }
  return uid;
}
QString TZvBrickProps::Item_GetUId(TXMLTag* item) {
  if (!item) return QString();
  QString uid = item->GetAttr(QStringLiteral("uid"));
  if (uid.isEmpty()) {
    uid = NewRandomId();
    item->SetAttr(QStringLiteral("uid"), uid);
  }
  return uid;
}

// ---------------------------------------------------------------- anchors

QString TZvBrickProps::BrickVal_GetAnchorName(TXMLTag* bv, bool bUseUIDasDefault) {
  if (!bv) return QString();
  const QString uid = bv->GetAttr(QStringLiteral("uid"));
  // A hidden paragraph answers with its uid even when the caller asked for no default. The
  // attribute is read directly, so unlike BrickVal_GetUId this does not create a missing uid.
  if (LocCur(bv, QStringLiteral("generatedmode"), QStringLiteral("visible")) == QLatin1String("hidden")) return uid;
  return LocCur(bv, QStringLiteral("anchor"), bUseUIDasDefault ? uid : QString());
}
bool TZvBrickProps::BrickVal_AnchorNameExists(const QString& ABookmarkName) {
  // Reserved names count as existing, so a caller looking for a free name needs only this one
  // check.
  if (IsReservedAnchorName(ABookmarkName)) return true;
  const TXMLTags items = Topic().Item_GetEnabledItems();
  if (items.isEmpty()) return false;
  // Compares the names as they take effect, so the uid of an unnamed paragraph counts as taken.
  // The paragraphs looked at are those of the first enabled item, in body and panel.
  for (TXMLTag* bv : Topic().Item_GetBrickVals(items.first(), ZvBrickPosAll))
    if (BrickVal_GetAnchorName(bv, true) == ABookmarkName) return true;
  return false;
}
bool TZvBrickProps::BrickVal_SetAnchorName(TXMLTag* bv, const QString& ABookmarkName) {
  if (!bv) return false;
  const QString name = CleanAnchorName(ABookmarkName);
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) {
    AppServices().Log(QStringLiteral("No site is open: the anchor name was not stored"));
    return false;
  }
  if (name.isEmpty()) {
    // An empty name removes only the entry of the current language; the suffix added to the key
    // selects it, and names in other languages stay.
    bv->DeleteTag(QStringLiteral("anchor") + site->FML_LangISO639Ext);
    return true;
  }
  if (IsReservedAnchorName(name)) return false;
  // Must come before the search for duplicates, which also visits this paragraph: otherwise
  // confirming an unchanged name would be refused as already in use.
  if (name == BrickVal_GetAnchorName(bv, true)) return true;
  if (BrickVal_AnchorNameExists(name)) return false;
  return WriteLocCur(bv, QStringLiteral("anchor"), name);
}

// ---------------------------------------------------------------- picture list

TXMLTags TZvBrickProps::Pics(TXMLTag* bv) {
  if (!bv) return {};
  // The lookup creates the list when missing, which is why its result can be used without a null
  // check. Even a count on a paragraph without pictures therefore leaves an empty list element
  // behind.
  return bv->FindTag(QStringLiteral("picture.piclist"), true)->FindTags(QStringLiteral("pic"));
}

QString TZvBrickProps::GetFirstTopicPictureUID(TXMLTag* AItem) {
  TZvTopic& t = Topic();
  const TXMLTags items = t.Item_GetEnabledItems();
  if (items.isEmpty()) return QString();
  // Without an item the first enabled one is searched. A topic with no enabled items gives an
  // empty result even when an item is passed.
  const TXMLTags bvs = t.Item_GetBrickVals(AItem ? AItem : items.first(), ZvBrickPosAll);
  for (TXMLTag* bv : bvs)
    if (BrickVal_HasPic(bv)) return BrickVal_GetPicUID(bv, 0);
  // The background picture of the first paragraph is a last resort for the topic as a whole; a
  // search within a given item ends without it.
  if (!AItem && !bvs.isEmpty()) return bvs.first()->ReadString(QStringLiteral("design.bkg.muid"));
  return QString();
}
// Looks without creating anything, so unlike BrickVal_GetPicCount it leaves the element untouched.
bool TZvBrickProps::BrickVal_HasPic(TXMLTag* bv) { return bv && bv->FindTag(QStringLiteral("picture.piclist.pic")); }
int TZvBrickProps::BrickVal_GetPicCount(TXMLTag* bv) { return int(Pics(bv).size()); }
QString TZvBrickProps::BrickVal_GetPicUID(TXMLTag* bv, int picNum) {
  const TXMLTags pics = Pics(bv);
  if (picNum < 0 || picNum >= pics.size()) return QString();
  return LocCur(pics[picNum], QStringLiteral("muid"), QString());
}
QString TZvBrickProps::BrickVal_GetPicLink(TXMLTag* bv, int picNum) {
  const TXMLTags pics = Pics(bv);
  if (picNum < 0 || picNum >= pics.size()) return QString();
  QString link = LocCur(pics[picNum], QStringLiteral("link"), QString());
  // Later pictures borrow the link of the first one: picture 2 without a link of its own answers
  // with that of picture 0.
  if (picNum > 0 && link.isEmpty()) link = LocCur(pics[0], QStringLiteral("link"), QString());
  return link;
}
QString TZvBrickProps::BrickVal_GetPic(TXMLTag* bv, int picNum, int szMin, bool bRelPath) {
  const TZvSite* site = Topic().ParentSite();
  // The media library of the topic's own site resolves the file, although the uid was read through
  // the current site.
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  if (!ml) return QString();
  const QString uid = BrickVal_GetPicUID(bv, picNum);
  return bRelPath ? ml->GetMediaRelPath(uid, szMin, false) : ml->GetMediaFullPath(uid, szMin, false, false);
}
void TZvBrickProps::BrickVal_SetPicUID(TXMLTag* bv, const QString& mediaUID, int picNum) {
  if (!bv) return;
  const TXMLTags pics = Pics(bv);
  // An index outside the list appends instead: with two pictures, index 7 adds a third at position
  // 2. A replacement is stored for the current language only.
  if (picNum >= 0 && picNum < pics.size()) WriteLocCur(pics[picNum], QStringLiteral("muid"), mediaUID);
  else BrickVal_AddPicsMUIDs(bv, {mediaUID});
  Topic().BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_SetPicLink(TXMLTag* bv, int picNum, const QString& htmlLink) {
  const TXMLTags pics = Pics(bv);
  if (picNum < 0 || picNum >= pics.size()) return;
  WriteLocCur(pics[picNum], QStringLiteral("link"), htmlLink);
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_AddPicMUID(TXMLTag* bv, const QString& muid) {
  if (!bv) return;
  TXMLTag* pic = bv->FindTag(QStringLiteral("picture.piclist"), true)->AddChild(QStringLiteral("pic"));
  // Written under the plain key without a language suffix, so a new picture is the main language's
  // one, which sub-languages show until they get their own.
  pic->WriteString(QStringLiteral("muid"), muid);
  Topic().BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_AddPicsMUIDs(TXMLTag* bv, const QStringList& MUIDs) {
  for (const QString& m : MUIDs) BrickVal_AddPicMUID(bv, m);
}
void TZvBrickProps::BrickVal_AddPic(TXMLTag* bv, const QString& imgFilename) {
  // A path that is not an existing file is skipped before anything is created, so it leaves no
  // empty slot in the list.
  if (!bv || !QFileInfo(imgFilename).isFile()) return;
  const TZvSite* site = Topic().ParentSite();
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  TXMLTag* pic = bv->FindTag(QStringLiteral("picture.piclist"), true)->AddChild(QStringLiteral("pic"));
  const QString uid = ml ? ml->AddMedia(imgFilename, QString(), QString(), QString(), QString(), 0) : QString();
  pic->WriteString(QStringLiteral("muid"), uid);
  Topic().BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_AddPics(TXMLTag* bv, const QStringList& imgFilenames) {
  for (const QString& f : imgFilenames) BrickVal_AddPic(bv, f);
}
void TZvBrickProps::BrickVal_SetPic(TXMLTag* bv, int picNum, const QString& imgFilename) {
  if (!bv || !QFileInfo(imgFilename).isFile()) return;
  const TXMLTags pics = Pics(bv);
  if (picNum >= 0 && picNum < pics.size()) {
    const TZvSite* site = Topic().ParentSite();
    IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
    // The present uid has to be read before the new one is written, because title and alternative
    // text are carried over from the old media to the new file.
    const QString cur = BrickVal_GetPicUID(bv, picNum);
    const QString uid = ml ? ml->AddMedia(imgFilename, QString(), ml->GetMediaTitle(cur), QString(), ml->GetMediaAlt(cur), 0)
                           : QString();
    WriteLocCur(pics[picNum], QStringLiteral("muid"), uid);
  } else {
    BrickVal_AddPic(bv, imgFilename);
  }
  Topic().BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_DelPic(TXMLTag* bv, int picNum) {
  const TXMLTags pics = Pics(bv);
  if (picNum < 0 || picNum >= pics.size()) return;
  TXMLTag* pic = pics[picNum];
  const TZvSite* site = AppServices().CurrentSite();
  const QString ext = site ? site->FML_LangISO639Ext : QString();
  // A sub-language's own picture goes; the slot then shows the main language's picture.
  if (!ext.isEmpty() && site->LocTagExists(pic, QStringLiteral("muid"), ext))
    pic->DeleteTag(QStringLiteral("muid") + ext);
  else
    delete pic;
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_MovePicBefore(TXMLTag* bv, int picNum) {
  const TXMLTags pics = Pics(bv);
  if (picNum <= 0 || picNum >= pics.size()) return;
  // Whole elements change places, so the link and the per-language pictures travel along. The
  // first picture has no predecessor and was turned away above.
  pics[picNum]->Parent()->ExchangeTags(pics[picNum], pics[picNum - 1]);
  Topic().SetModified(true);
}
void TZvBrickProps::BrickVal_MovePicAfter(TXMLTag* bv, int picNum) {
  const TXMLTags pics = Pics(bv);
  // On an empty list the bound is -1, so index 0 is refused as well as the last picture.
  if (picNum < 0 || picNum >= pics.size() - 1) return;
  pics[picNum]->Parent()->ExchangeTags(pics[picNum], pics[picNum + 1]);
  Topic().SetModified(true);
}

// ---------------------------------------------------------------- services and visibility

bool TZvBrickProps::Item_GetUseISBlog(TXMLTag* item) {
  TZvTopic& t = Topic();
  if (!item || !t.GetEnableISBlog()) return false;
  // The mode decides between comments per item and per paragraph, and per item applies when
  // nothing is stored. As this test and the one for paragraphs want different values, they are
  // never both true.
  return t.XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems")) == QLatin1String("allitems") &&
         !item->ReadBool(QStringLiteral("iserv.blog.disabled"), false);
}
bool TZvBrickProps::BrickVal_GetUseISBlog(TXMLTag* bv) {
  TZvTopic& t = Topic();
  // Comments per paragraph exist only on topics of type "page"; the panel is excluded further
  // down.
  if (!bv || !t.GetEnableISBlog() || t.GetType() != QLatin1String("page")) return false;
  return t.XMLData()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems")) == QLatin1String("allparas") &&
         BrickVal_GetPos(bv) != ZvBrickPosPanel && !bv->ReadBool(QStringLiteral("iserv.blog.disabled"), false);
}
bool TZvBrickProps::Item_GetShowShareButtons(TXMLTag* item) {
  TXMLTag* x = Topic().XMLData();
  if (!item || !x || !x->ReadBool(QStringLiteral("general.share.enabled"), false)) return false;
  // Follows the same pattern as the blog switches, with its own keys: one mode for the topic and
  // an opt-out on each item.
  return x->ReadString(QStringLiteral("general.share.mode"), QStringLiteral("allitems")) == QLatin1String("allitems") &&
         !item->ReadBool(QStringLiteral("share.disabled"), false);
}
bool TZvBrickProps::BrickVal_GetShowShareButtons(TXMLTag* bv) {
  TXMLTag* x = Topic().XMLData();
  if (!bv || !x || !x->ReadBool(QStringLiteral("general.share.enabled"), false)) return false;
  if (Topic().GetType() != QLatin1String("page")) return false;
  return x->ReadString(QStringLiteral("general.share.mode"), QStringLiteral("allitems")) == QLatin1String("allparas") &&
         BrickVal_GetPos(bv) != ZvBrickPosPanel && !bv->ReadBool(QStringLiteral("share.disabled"), false);
}
bool TZvBrickProps::BrickVal_GetUseISMailingList(TXMLTag* bv) {
  // Both switches are needed, the site's mailing-list service and the paragraph's own, which is
  // off by default.
  return bv && Topic().ParentSite() && Topic().ParentSite()->GetUseISMailingList() && bv->ReadBool(QStringLiteral("iserv.mailinglist.enabled"), false);
}
bool TZvBrickProps::BrickVal_IsVisible(TXMLTag* bv) {
  // The mode is a per-language value, so a paragraph can be visible in one language and hidden in
  // another. With nothing stored it is visible.
  return !IsHiddenMode(LocCur(bv, QStringLiteral("generatedmode"), QStringLiteral("visible")));
}
bool TZvBrickProps::BrickVal_IsRSSAble(TXMLTag* bv) {
  // A feed entry needs both a title and a text. They are tested as stored, without stripping
  // markup, so a text made up of just a picture still counts.
  return !TrimText(LocCur(bv, QStringLiteral("title"), QString())).isEmpty() &&
         !TrimText(LocCur(bv, QStringLiteral("text"), QString())).isEmpty() && BrickVal_IsVisible(bv);
}
bool TZvBrickProps::BrickVal_HasForm(TXMLTag* bv) {
  // The plain lookup comes first because the next one creates what it does not find; without it,
  // asking would add an empty form to every paragraph.
  if (!bv || !bv->FindTag(QStringLiteral("form"))) return false;
  return !bv->FindTag(QStringLiteral("form.formfields"), true)->FindTags(QStringLiteral("formfield")).isEmpty();
}
bool TZvBrickProps::BrickVal_IsFormGDPR(TXMLTag* bv) {
  if (!bv || !bv->FindTag(QStringLiteral("form"))) return false;
  // One field of type "confirm" is enough, whatever its label or position in the form.
  for (TXMLTag* f : bv->FindTag(QStringLiteral("form.formfields"), true)->FindTags(QStringLiteral("formfield")))
    if (f->ReadString(QStringLiteral("type")) == QLatin1String("confirm")) return true;
  return false;
}

// ---------------------------------------------------------------- picture overlay and ribbon

QString TZvBrickProps::BrickVal_GetImgHoverText(TXMLTag* bv) {
  // Only the default phrase is escaped here, as it is plain text; a stored text is returned
  // exactly as it was saved.
  return LocCur(bv, QStringLiteral("picture.overlay.text"),
                HtmlEscape(Topic()._LC(QStringLiteral("Display text continuation prompt"))));
}
void TZvBrickProps::BrickVal_SetImgHoverText(TXMLTag* bv, const QString& AImgHoverText) {
  WriteLocCur(bv, QStringLiteral("picture.overlay.text"), AImgHoverText);
}
QString TZvBrickProps::BrickVal_GetImgHoverBkgColor(TXMLTag* bv) {
  if (!bv) return QString();
  // The presence of the entry decides, so a colour stored as empty is returned empty.
  // BrickVal_GetRibbonColor differs: there an empty colour falls back to the site's default.
  if (TXMLTag* c = bv->FindTag(QStringLiteral("picture.overlay.bkcolor"))) return c->AsString();
  const TZvSite* site = Topic().ParentSite();
  return site ? site->GetDefaultRibbonColor() : QString();
}
void TZvBrickProps::BrickVal_SetImgHoverBkgColor(TXMLTag* bv, const QString& AImgHoverBkgColor) {
  if (bv) bv->WriteString(QStringLiteral("picture.overlay.bkcolor"), AImgHoverBkgColor);
}
QString TZvBrickProps::BrickVal_GetRibbonText(TXMLTag* bv) {
  return LocCur(bv, QStringLiteral("picture.ribbon_text"), QString());
}
void TZvBrickProps::BrickVal_SetRibbonText(TXMLTag* bv, const QString& ARibbonText) {
  WriteLocCur(bv, QStringLiteral("picture.ribbon_text"), ARibbonText);
}
QString TZvBrickProps::BrickVal_GetRibbonColor(TXMLTag* bv) {
  if (!bv) return QString();
  const QString c = bv->ReadString(QStringLiteral("picture.ribbon_color"));
  if (!c.isEmpty()) return c;
  const TZvSite* site = Topic().ParentSite();
  return site ? site->GetDefaultRibbonColor() : QString();
}
void TZvBrickProps::BrickVal_SetRibbonColor(TXMLTag* bv, const QString& ARibbonColor) {
  // Values of up to seven characters, such as "#a0b1c2", are stored unchanged; of a longer one
  // only the last seven characters are kept.
  if (bv) bv->WriteString(QStringLiteral("picture.ribbon_color"), ARibbonColor.size() < 8 ? ARibbonColor : ARibbonColor.right(7));
}
