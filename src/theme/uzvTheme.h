// src/theme: the theme of a site: element table, settings files, page skeleton, packages,
// migration; frame/ the theme's parts of the page frame, stylesheet/ the theme's style sheets
// "style.css" and "style-rtl.css" (the frame, the feature blocks, date badges, switch and accordion
// settings, the grid style sheets of a site and the theme's web fonts, the colour shift of the
// quick theme page), widgets/ the widgets folders.
//
// The theme of one site: its saved folder, the work copy every edit changes, the two
// settings files ("css.ini", the style store; "html.ini", layout and components), its
// pictures and the generated style sheets.
//
// Folders (each ending with "/"):
//   data folder + "_frame/"        the saved theme
//   data folder + "_frame/_work/"  the work copy; exists only while the theme is open
//   data folder + "_themes/"       themes the user saved locally, one folder per name
//   output folder + "_frame/"      the generated site's theme folder (DirOutput)
//
// The site creates one theme when it opens, saves it with itself and closes it when it goes.
// Edits write a setting, show it in the bound preview view and mark the theme modified.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "sDVCSS.h"
#include "uzvSiteServices.h"
#include "uzvThemeElementTree.h"
#include "uzvThemeElements.h"
#include "uzvThemeIni.h"

class IZvPreviewView;

// The share box's networks: which are shown, and their addresses (the e-mail address, the
// accounts, the feed).
struct TZvShareLinks {
  bool Mail = false, Facebook = false, X = false, RSS = false, LinkedIn = false, Pinterest = false,
       YouTube = false, Instagram = false;
  QString MailUrl, FacebookUrl, XUrl, RSSUrl, LinkedInUrl, PinterestUrl, YouTubeUrl, InstagramUrl;
};
class TZvSite;
struct TZvSheets;

// Crops a picture to a slide size in the picture editor: reads source, writes the result to
// destination; false when the user cancelled. The window layer registers it.
using TZvThemePictureCropper =
    std::function<bool(const QString& source, const QString& destination, int cx, int cy)>;
void SetThemePictureCropper(TZvThemePictureCropper cropper);
bool HasThemePictureCropper();

// Turns the internal references of a slide's link ("TOPIC_UID_" + uid) into page addresses
// for the pass being generated. The page renderer registers it; without it the link stays
// as stored.
using TZvThemeLinkResolver = std::function<void(TZvSite& site, QString& html)>;
void SetThemeLinkResolver(TZvThemeLinkResolver resolver);
bool HasThemeLinkResolver();

// Makes every site opened from now on get a TZvTheme (the program calls it at start-up).
void RegisterSiteTheme();

// Whether a folder directly in the theme's folder of the site's data belongs to the theme's own
// handling (its working copy, a save or a package under way), never to the saved theme.
bool IsThemeHandlingFolder(const QString& name);

class TZvTheme : public IZvSiteTheme {
public:
  TZvTheme();
  ~TZvTheme() override;
  TZvTheme(const TZvTheme&) = delete;
  TZvTheme& operator=(const TZvTheme&) = delete;

  // --- life cycle ---
  // Opens the theme of the site into a fresh work copy; nothing when that site's theme is
  // the one recorded already or the current theme stays open. Raises EZvSiteError when the
  // theme folders cannot be made.
  void Open(TZvSite& AParentSite) override;
  // Closes the theme; false when the user keeps it open (only asked when not silent).
  bool Close(bool bSilent);
  // Drops the unsaved changes: reopens from the saved theme and reloads the preview.
  void Revert();
  // Replaces the work copy by a theme folder, the saved theme (empty text) or a package of
  // the theme server ("http:" + theme name). False when it could not be fetched or unpacked;
  // the work copy is then unchanged.
  bool Load(const QString& AThemeDir);
  // Writes the work copy back to the saved theme (empty or the saved folder itself; result
  // false) or copies it into another folder (result true). A failure is shown and logged.
  bool Save(const QString& dstDir) override;
  // Writes the work copy back to the saved theme when it is modified; raises EDVFileError
  // when it could not, the saved theme being then the former one, whole, and the theme
  // still modified. The files of the saved theme are put in place by renames, sub-folders
  // that the work copy lacks are kept.
  void SaveToThemeFolder() override;
  // Fills DirOutput with the theme's pictures and style sheets for a generation mode
  // ("design", "preview", "publish": the last takes the saved pictures), after deleting the
  // pictures there (DeleteOutputPictures).
  void GenerateTheme(const QString& mode);
  // Deletes the pictures directly in DirOutput (the theme's and those pages copied there) but
  // those named in kept (file names).
  void DeleteOutputPictures(const QStringList& kept = {});
  bool IsOpen() const { return !FThemeDirData.isEmpty(); }

  // --- modified state ---
  bool Modified() const override { return FModified; }
  // The flag alone, without the effects of SetModified.
  void WriteModified(bool value) override { FModified = value; }
  // Drops the stale style sheets; a change to true marks the site modified.
  void SetModified(bool AModified) override;

  // --- preview ---
  void BindView(IZvPreviewView* AWebPreview) { FWP = AWebPreview; }
  IZvPreviewView* View() const { return FWP; }
  // Regenerates the style sheet into the work folder and reloads the bound view.
  void RefreshPreview();

  // --- folders and files ---
  TZvSite* ParentSite() const { return FParentSite; }
  QString ThemeDirData() const { return FThemeDirData; }
  QString WorkDir() const { return FThemeWkDir; }
  QString GetLocalThemesDir() const;
  QString GetDirOutput() const;
  // The program's widgets folder (exports go to the user's overlay, see uzvThemeWidgetPackages).
  QString ThemesWgDir() const;
  TZvThemeIni* CssIni() const { return FCssIni.get(); }
  TZvThemeIni* HtmlIni() const { return FHtmlIni.get(); }

  void AddLangFlag(const QString& sLangCode) override;
  void DeleteLangFlag(const QString& sLangCode) override;
  // --- web fonts (css.ini [WEBFONTS]: service families or custom packages "name.zip") ---
  // The link element of the web-fonts service for the service families; empty without one.
  QString GetWebFontLinks(const QString& script_subset) const;
  // The @font-face rules of the custom packages; with bUnzipData the packages are unpacked
  // into the site's "Design/_fonts/" first (only when they changed since the last unpacking).
  QString GetCustomWebFontCSS(bool bUnzipData);
  // Deletes the packages of the site's "_fonts/" folder that no entry names. Nothing is
  // deleted unless the style store was read fully.
  void DeleteUnusedCustomWebFonts() override;

  void SetHtmlPropValue(const QString& elmid, const QString& prop, const QString& val);
  QString GetHtmlPropValue(const QString& elmid, const QString& prop, const QString& defval) const;

  // Adds a picture (cropped to cx x cy unless one is negative) under a new web-safe name in
  // the work folder and DirOutput; the new name, empty when the crop was cancelled.
  QString AddImage(const QString& filename, int cx, int cy);
  // Deletes the pictures of the work copy that no setting uses.
  void GarbageCollect();

  // Writes "style.css" (and "style-rtl.css" when the site uses a right-to-left language)
  // into the work folder and, with bOutput, into DirOutput. Two runs never overlap.
  void GenerateCSS(bool bOutput);
  // The caption rule of the picture viewer, set by GenerateCSS.
  QString FCssPSW;

  // --- date badges ("html.ini" [HDATE]) ---
  int GetHDateType() const;                  // type, 2
  void SetHDateType(int value);
  int GetHDateSize() const;                  // size, 48
  void SetHDateSize(int value);
  bool GetHDateFlat() const;                 // flat, false
  void SetHDateFlat(bool value);
  QString GetHDateColorBorder() const;       // bdcolor, "#B2B2B2"
  void SetHDateColorBorder(const QString& value);
  QString GetHDateColorBackground() const;   // bgcolor, "#EAEAEA"
  void SetHDateColorBackground(const QString& value);
  QString GetHDateColorForeground() const;   // fgcolor, "#4D4D4D"
  void SetHDateColorForeground(const QString& value);
  // The CSS of the date badge, hanging on the right with bRTL, else on the left.
  QString GenerateHDateStyles(bool bRTL) const;

  // --- switch buttons and accordion icons ("html.ini" [BtnOnOff], [Accordeon]) ---
  QString GetBtnOnOffColorActivated() const;    // coloron, "#99CCFF"
  void SetBtnOnOffColorActivated(const QString& value);
  QString GetBtnOnOffColorDeactivated() const;  // coloroff, "#E3E3E3"
  void SetBtnOnOffColorDeactivated(const QString& value);
  QString GetAccordeonIconColor() const;        // color, "#000001" (none)
  void SetAccordeonIconColor(const QString& value);
  QString GetAccordeonIcon() const;             // icon, open and closed symbol, "\u25BE \u25B8"
  void SetAccordeonIcon(const QString& value);
  QString GetAccordeonIconSize() const;         // size, "100%"
  void SetAccordeonIconSize(const QString& value);
  bool GetAccordeonIconInverted() const;        // switchicons, false
  void SetAccordeonIconInverted(bool value);
  // Keeps the four grid style sheets of the output folder's "_scripts/bootstrap/css/" in
  // line with the menu collapse breakpoint; writes nothing when they already are. Raises
  // EDVFileError when the breakpoint is the templates' own and a template cannot be copied.
  void CheckBSFiles();

  // --- style store ("css.ini") ---
  // The section name of a selector: "[" written "((" and "]" written "))".
  static QString EncodeStyleSelector(const QString& sel);
  QString GetStyle(const QString& selector, const QString& prop, const QString& defvalue) const;
  // Writes one property (a blank value deletes it), marks the theme and shows it in the
  // preview (mirrored there when bRTL).
  void SetStyle(const QString& selector, const QString& prop, const QString& value, bool bRTL);
  void DelStyle(const QString& selector, const QString& prop);
  // Erases the section named sclass, or with a final "*" every section starting with it.
  void ResetClass(const QString& sclass);
  void UseWebFont(const QString& selector, const QString& fontname);
  // Merges a file in the store's format into the store.
  void ImportCssFileStyles(const QString& filename);
  // The paragraph link colour as "#rrggbb"; "#0088cc" when unset or not an hsl() colour.
  QString GetDefaultLinkColor() const;
  // One line of the store as CSS: a header gives "}" + selector + "{", a value line a
  // declaration.
  static QString Ini2Css(const QString& ini, bool bRTL);
  // A declaration ("prop:value;") mirrored for right-to-left pages.
  static QString RTLRule(const QString& rule);
  static void RTLRule(QString& prop, QString& value);
  // Old linear-gradient directions in their current syntax.
  static void AddVendorPrefix(QString& rule);

  // --- CSS value readers: one property of one selector split into its parts ---
  QString ExtractCSSString(const QString& selector, const QString& prop, const QString& def) const;
  QString ExtractCSSNum(const QString& selector, const QString& prop, const QString& def) const;
  QString ExtractCSSNumUnit(const QString& selector, const QString& prop) const;
  QString ExtractCSSNumWithUnit(const QString& selector, const QString& prop) const;
  bool ExtractCSSSizes(const QString& selector, const QString& prop, QString& t, QString& r,
                       QString& b, QString& l, bool bRemovePX) const;
  bool ExtractCSSColor(const QString& selector, const QString& prop, TCssColor& col) const;
  bool ExtractCSSTextShadow(const QString& selector, const QString& prop, QString& dx, QString& dy,
                            QString& blur, TCssColor& col) const;
  bool ExtractCSSBoxShadow(const QString& selector, const QString& prop, QString& dx, QString& dy,
                           QString& blur, QString& spread, TCssColor& col, QString& style) const;
  bool ExtractCSSTransition(const QString& selector, const QString& prop, QString& tprop,
                            QString& tdur, QString& tfunc, QString& tdelay) const;
  bool ExtractCSSAnimation(const QString& selector, const QString& prop, QString& aeffect,
                           QString& adur, QString& afunc, QString& adelay, QString& afillmode) const;
  bool ExtractCSSBackground(const QString& selector, const QString& prop, TCssColor& col,
                            QString& img, QString& rep, QString& att, QString& posx,
                            QString& posy) const;
  bool ExtractCSSGradient(const QString& selector, const QString& prop, QString& dir,
                          TCssColor& c0, TCssColor& c1, TCssColor& c2, TCssColor& c3, QString& s0,
                          QString& s1, QString& s2, QString& s3) const;

  // --- upgrade of themes made by older versions (in memory; saved with the theme) ---
  void CheckTheme();

  // --- element table (uzvThemeElements.h); an index outside 1 to 287 gives an empty text ---
  static int GetElementIdx(const QString& elmUID) { return GetThemeElementIdx(elmUID); }
  static QString GetElementSelector(int elmidx);
  // The display name as stored, leading blanks included.
  static QString GetElementName(int elmidx);
  static QString GetElementOptions(int elmidx);
  // The id without its leading ">" (">" gives an empty text, ">slider" gives "slider").
  static QString GetElementID(int elmidx);
  // True for the page title rows (display name "Title").
  static bool IsTitleElement(int elmidx);
  static void GetFrameList(QStringList& sl, bool bAddEmptyFirst) { GetThemeFrameList(sl, bAddEmptyFirst); }
  static bool CanMoveElement(int srcUID, int dstUID, TZvNodeAttachMode& nam) {
    return CanMoveThemeElement(srcUID, dstUID, nam);
  }
  // Whether "css.ini" holds at least one property for the row's selector.
  bool ElementHasStyles(int elmUID) const;

  // --- layout tree ("html.ini" [Layout]) and the editor's element tree ---
  // Clears tv and fills it with the element tree of the layout (uzvThemeElementTree.h).
  void FillElementList(TZvThemeTree& tv) const;
  // Marks the elements of the bound preview page so that a click selects their node of tv
  // (one script for the whole tree); nothing without a bound view.
  void AddLiveSel(const TZvThemeTree& tv);
  // Writes [Layout] anew from the editor's tree after a drag and drop (CanMoveElement), marks
  // the theme modified and reloads the preview.
  void MoveElement(const TZvThemeTree& tv);
  // The toolbar bar ("toolbar2_l"), or with bMainParent the toolbar ("toolbar2"), whose list
  // holds sElm as a sub-text; empty when no bar does.
  QString GetParentToolbarName(const QString& sElm, bool bMainParent) const;

  // --- page skeleton (uzvThemeSkeleton.h) ---
  // The page skeleton of the layout for a language written right to left (bRTL) or not.
  // Built once per layout, direction, menu button style and button label (the site message
  // "Collapsed menu button label" of the current site's generation language), then handed
  // out again for every page; a change to any of them gives a new skeleton.
  QString GenerateHTML(bool bRTL);

  // --- menu, side bar and title settings ("html.ini") ---
  // Setters write the key, reload the bound preview (SetSidebarWidth re-classes the columns
  // of the page instead) and mark the theme modified.
  QString GetMegaMenuTxtColor() const;       // [Megamenu] TxtColor, "#000000"
  void SetMegaMenuTxtColor(const QString& clr);
  QString GetMegaMenuBkgColor() const;       // [Megamenu] BkgColor, "#FFFFFF"
  void SetMegaMenuBkgColor(const QString& clr);
  QString GetMegaMenuHoverTxtColor() const;  // [Megamenu] HoverTxtColor, colour or "auto"
  void SetMegaMenuHoverTxtColor(const QString& clr);
  QString GetMegaMenuHoverBkgColor() const;  // [Megamenu] HoverBkgColor, colour or "auto"
  void SetMegaMenuHoverBkgColor(const QString& clr);
  // [Megamenu] ColWidth and IntroWidth: digits + "px"; the default ("150px", "350px") when
  // the stored text does not end in "px" or the text set holds no digit.
  QString GetMegaMenuColumnWidth() const;
  void SetMegaMenuColumnWidth(const QString& swidth);
  QString GetMegaMenuIntroWidth() const;
  void SetMegaMenuIntroWidth(const QString& swidth);
  QString GetMegaMenuSpacing() const;        // [Megamenu] Spacing, CSS length, "10px"
  void SetMegaMenuSpacing(const QString& swidth);
  int GetMenuCollapseBreakpoint() const;     // [Menu] CollapseBreakpoint, pixels; 0: the theme's own
  void SetMenuCollapseBreakpoint(int breakpoint);
  QString GetDropMenuStyle() const;          // [Menu] DropButtonStyle, "icon" or text label
  void SetDropMenuStyle(const QString& dms);
  // Sub-menus always open on hover: true whatever [Menu] OpenSubmenuOnHover holds.
  bool GetOpenSubmenuOnHover() const { return true; }
  void SetOpenSubmenuOnHover(bool osoh);
  bool GetUseFlatBootstrap() const;          // [General] FlatBS, false
  void SetUseFlatBootstrap(bool flatbs);
  bool GetTopicTitleFullPage() const;        // [TopicTitle] FullPageWidth, false
  void SetTopicTitleFullPage(bool bFullPageWidth);
  bool GetSidebarFullH() const;              // [Sidebar] FullHeight, false
  void SetSidebarFullH(bool bSidebarFullH);
  bool GetSidebarRight() const;              // [Sidebar] Right, true
  void SetSidebarRight(bool bSidebarRight);
  int GetSidebarWidth() const;               // [Sidebar] Width in grid columns, 3
  void SetSidebarWidth(int SidebarW);

  // --- slider ("html.ini" [slider]; uzvThemeSlider.cpp) ---
  // A slide record: file + "@/@" + title + "@*@" + text (line breaks as "¤¤CR¤¤")
  // [+ "²²²" + topic uid] [+ "°°°" + link]. Slide n of the main language is key "slide" + n,
  // that of another language the same key + "-" + its code; the edited language (the site's
  // FML_LangISO639Ext) falls back on the main record. n counts from 1.
  // The main-language records in stored order: whole lines, or with bRaw false file names.
  void GetSlideList(QStringList& sl, bool bRaw) const;
  int GetMaxSlides() const;
  QString GetSlideFile(int n) const;
  QString GetSlideTitle(int n) const;
  QString GetSlideText(int n) const;
  QString GetSlideTopic(int n) const;
  QString GetSlideLink(int n) const;
  // The first slide whose link leads to the topic, -1 when none does.
  int HasSlideLink(const QString& uid) const;
  // Adds or replaces slide n; the stored picture name, empty when nothing was added.
  QString AddSlide(int n, const QString& filename, const QString& title, const QString& text);
  QString SetSlideFile(int n, const QString& filename);
  void SetSlideTitle(int n, const QString& title);
  void SetSlideText(int n, const QString& text);
  void SetSlideTopic(int n, const QString& uid);
  void SetSlideLink(int n, const QString& link);
  // Moves slide src to position dst in every language of the site.
  void ChangeSlidePos(int src, int dst);
  void DelSlide(int n);
  // WebP twins of the slide pictures in the work folder (stops at WebPConversionStopped).
  void ConvertSlides2WebP();
  // The carousel for a generation mode ("design", "preview", "publish") and its start-up
  // script; uid names the page's topic (may be empty), bOnlyLinked keeps only the slide that
  // links to it. Empty when no slide is shown.
  QString GetCarouselHtml(const QString& mode, QString& script, const QString& uid, bool bOnlyLinked) const;
  // The carousel of one page as the page mode places it: isHome for the home page,
  // isPseudo for pages that are no topic (search, cart, ...), homeUid the home page's topic.
  QString GetPageCarouselHtml(const QString& mode, QString& script, const QString& pageUid,
                              bool isHome, bool isPseudo, const QString& homeUid) const;
  bool GetSliderShowCaptions() const;           // ShowCaptions, true
  void SetSliderShowCaptions(bool value);
  bool GetSliderHideCaptionsOnPhones() const;   // HideCaptionsOnPhones, true
  void SetSliderHideCaptionsOnPhones(bool value);
  bool GetSliderHideOnPhones() const;           // HideOnPhones, false
  void SetSliderHideOnPhones(bool value);
  bool GetSliderShowNavButtons() const;         // ShowNavButtons, true
  void SetSliderShowNavButtons(bool value);
  bool GetSliderShowIndicators() const;         // ShowIndicators, true
  void SetSliderShowIndicators(bool value);
  bool GetSliderCenterCaptions() const;         // CenterCaptions, false
  void SetSliderCenterCaptions(bool value);
  QString GetSliderTransition() const;          // Transition, "" (slide) or "fade"
  void SetSliderTransition(const QString& value);
  QString GetSliderZoomEffect() const;          // ZoomEffect, "zoom-out"; "" while a transition is set
  void SetSliderZoomEffect(const QString& value);
  // PageMode 0 (home page only), 1 (every page; a linked page its slide), 2 (slides by
  // topic); without the key HomePageOnly (true) gives 0, false 1.
  int GetSliderPageMode() const;
  void SetSliderPageMode(int value);
  int GetSliderInterval() const;                // Interval in ms, 5000
  void SetSliderInterval(int value);

  // --- logo, search box, cart button and footers (frame/uzvThemeFrameWidgets.cpp) ---
  // The logo link with its left and right texts and the slogan; the texts go in unchanged
  // (they are the site's own markup). With bRTL the right text comes first.
  static QString GetLogoHtml(const QString& LT, const QString& RT, const QString& Slogan, bool bHideLogoOnPhones,
                             bool bHideSloganOnPhones, const QString& hrefHome, bool bRTL);
  // Preview only: the text of the logo's "LT", "RT" or "Slogan".
  void SetLogo(const QString& prop, const QString& value);
  // Makes the picture the background of "#logo" (only with a bound preview).
  void SetPicLogo(const QString& filename);
  // Deletes the logo picture and, unless bDelImgOnly, the logo's background styles.
  void DelPicLogo(bool bDelImgOnly);
  // Preview only: the placeholder of the search field.
  void SetSearchBoxPlaceholder(const QString& mode, const QString& PH);
  // "COIcon": installs the cart icon value (a PNG of the widgets' "shopcart-icons/" with its
  // SVG twin) as "cart-icon.png" and "cart-icon.svg".
  void SetShopcart(const QString& prop, const QString& value);
  // Preview only: the content of the small and the fat footer.
  void UpdateSmallFooter(const QString& sfHtml);
  void UpdateFatFooter(const QString& ffHtml);

  // --- share box (frame/uzvThemeShareBox.cpp) ---
  // The icons' animation, html.ini [button-cart] Animation (empty: none).
  QString GetShareLinksAnim() const;
  // The share box of a page for a generation mode ("design": inert links with fresh icons;
  // "preview", "publish"); outside the editor empty when it shows nothing. Custom links
  // come from the site's "site.themedata.sharebox"; one with a script address is left out.
  QString GetSharedLinksHtml(const QString& mode, const TZvShareLinks& links);
  // Stores the animation (unless "default") and shows the box with these networks in the
  // preview.
  void SetSharedLinks(const TZvShareLinks& flags, const QString& anim);

  // --- widget packages (widgets/uzvThemeWidgetPackages.cpp) ---
  // A package is a folder of the widgets folder (uzvThemeWidgetPackages.h): "config.ini"
  // (the root section), "css.ini" (the element's styles and those of its sub-elements),
  // "html.ini" (its component settings) and its pictures. Package names are plain names.
  // Placement properties of the root element, which never travel with a package.
  static bool SkipWidgetStyle(const QString& prop);
  static bool CanImportExportWidget(int elmidx);
  // Writes the element's package under the name into the user's widgets folder; the package
  // replaces an old one of that name only once it is complete. False when the element has
  // nothing to export, the name is not plain or a file could not be written.
  bool ExportWidget(int elmidx, const QString& wg_name);
  // Applies a package to the element; resizeImagesAt above 0 shrinks its PNG pictures to fit
  // that square (twice that for "@2x" ones). False when nothing was applied.
  bool ImportWidget(int elmidx, const QString& wg_name, int resizeImagesAt);
  bool ImportWidget(const QString& elmUID, const QString& wg_name, int resizeImagesAt);

  // --- colour shift (stylesheet/uzvThemeColorShift.cpp) ---
  // Turns every hsl()/hsla() colour of the style store: dH degrees of hue, dS and dL percent
  // (-100 to 100) of the way toward 0 or 100 of saturation and lightness. Shows the shifted
  // values in the bound preview; with bSaveToTheme stores them and marks the theme modified.
  // False, with neither store nor preview changed, when a colour holds a component that is
  // not a whole number ("120deg").
  bool ShiftHSL(int dH, int dS, int dL, bool bSaveToTheme);

private:
  // The record of slide n in the edited language, the main record when it has none.
  QString SlideRecord(int n) const;
  QString SlideKey(int n, const QString& ext) const;
  QString EditedLangExt() const;
  // The key suffixes of every language of the site, the main language ("") first.
  QStringList SlideLangExts() const;
  void SetSliderBool(const QString& key, bool value);
  // The element rows of a package rooted at the encoded selector R (empty when none).
  static std::vector<int> WidgetRows(const QString& R);

  void LoadSettingsFiles();
  // Writes the style sheets and both settings files into the work folder after dropping the
  // unused pictures; raises EDVFileError when a settings file cannot be written.
  void WriteWorkFiles();
  // The two sheets before their final clean-up (GenerateCSS).
  TZvSheets BuildStyleSheets();
  // The CSS variables, the reset styles and the switch rules at the head of both sheets.
  QString BuildStylePrefix() const;
  // A Boolean of the site document by its full path, false when missing.
  bool RootBool(const QString& path) const;
  QString DataDir() const;
  // Writes an html.ini value, reloads the preview and marks the theme modified.
  void SetHtmlValueAndReload(const QString& section, const QString& key, const QString& value);

  IZvPreviewView* FWP = nullptr;
  TZvSite* FParentSite = nullptr;
  QString FThemeDirData;
  QString FThemeWkDir;
  bool FModified = false;
  std::unique_ptr<TZvThemeIni> FCssIni;
  std::unique_ptr<TZvThemeIni> FHtmlIni;
  QMutex FCssLock;
  // What the custom font packages were when they were last unpacked.
  QString FWebFontStamp;
  // Skeletons made by GenerateHTML, by what they were made from.
  QHash<QString, QString> FSkeletons;
};

// "#" and the colour of hue, saturation and lightness (percent) composited over white with
// opacity a (0..1), as two lower-case hexadecimal digits per component.
QString HSLAToHex(int h, int s, int l, double a);
int ClampByte(int value);
