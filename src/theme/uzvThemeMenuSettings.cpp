// Settings of the page components kept in "html.ini": mega menu, main menu, grid variant,
// page title and side bar.
#include "uzvTheme.h"

#include "uzvPreviewBridge.h"

namespace {

// Section names are matched between getter and setter through these shared constants, so a change
// here moves both ends at once. Values already saved under the old name would then no longer be
// found, and the getters would fall back to their defaults.
const QString kMegamenu = QStringLiteral("Megamenu");
const QString kMenu = QStringLiteral("Menu");
const QString kSidebar = QStringLiteral("Sidebar");

// The digits of a width followed by "px"; the default when it has none.
QString PixelWidth(const QString& swidth, const QString& def) {
  // Digits are collected and the unit is rebuilt, so "200", "200 px" and "200px" are all stored as
  // "200px", while "auto" has no digit and gives the default. Only the ASCII digits 0 to 9 count.
  QString digits;
  for (const QChar c : swidth)
    if (c >= u'0' && c <= u'9') digits += c;
  return digits.isEmpty() ? def : digits + QStringLiteral("px");
}

} // namespace

// The common path of the text and switch setters. The value is written before the preview is
// reloaded, so a page built from the settings can already show it. Without a settings store
// nothing happens, and the theme is not marked modified either. Without a preview the value is
// still kept and marked. The old value is not compared, so setting the same value again also
// reloads.
void TZvTheme::SetHtmlValueAndReload(const QString& section, const QString& key, const QString& value) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteString(section, key, value);
  if (FWP) FWP->Reload();
  SetModified(true);
}

QString TZvTheme::GetMegaMenuTxtColor() const { return GetHtmlPropValue(kMegamenu, QStringLiteral("TxtColor"), QStringLiteral("#000000")); }
void TZvTheme::SetMegaMenuTxtColor(const QString& clr) { SetHtmlValueAndReload(kMegamenu, QStringLiteral("TxtColor"), clr); }

QString TZvTheme::GetMegaMenuBkgColor() const { return GetHtmlPropValue(kMegamenu, QStringLiteral("BkgColor"), QStringLiteral("#FFFFFF")); }
void TZvTheme::SetMegaMenuBkgColor(const QString& clr) { SetHtmlValueAndReload(kMegamenu, QStringLiteral("BkgColor"), clr); }

QString TZvTheme::GetMegaMenuHoverTxtColor() const {
  return GetHtmlPropValue(kMegamenu, QStringLiteral("HoverTxtColor"), QStringLiteral("auto"));
}
void TZvTheme::SetMegaMenuHoverTxtColor(const QString& clr) {
  SetHtmlValueAndReload(kMegamenu, QStringLiteral("HoverTxtColor"), clr);
}

QString TZvTheme::GetMegaMenuHoverBkgColor() const {
  return GetHtmlPropValue(kMegamenu, QStringLiteral("HoverBkgColor"), QStringLiteral("auto"));
}
void TZvTheme::SetMegaMenuHoverBkgColor(const QString& clr) {
  SetHtmlValueAndReload(kMegamenu, QStringLiteral("HoverBkgColor"), clr);
}

// A stored value that does not end in "px" is answered with the default: "20%" gives "150px". The
// setter writes the "px" form, so this matters for values that reached the settings another way.
// The default stands in both methods and has to be changed in both.
QString TZvTheme::GetMegaMenuColumnWidth() const {
  const QString def = QStringLiteral("150px");
  const QString v = GetHtmlPropValue(kMegamenu, QStringLiteral("ColWidth"), def);
  return v.endsWith(QLatin1String("px")) ? v : def;
}
void TZvTheme::SetMegaMenuColumnWidth(const QString& swidth) {
  SetHtmlValueAndReload(kMegamenu, QStringLiteral("ColWidth"), PixelWidth(swidth, QStringLiteral("150px")));
}

QString TZvTheme::GetMegaMenuIntroWidth() const {
  const QString def = QStringLiteral("350px");
  const QString v = GetHtmlPropValue(kMegamenu, QStringLiteral("IntroWidth"), def);
  return v.endsWith(QLatin1String("px")) ? v : def;
}
void TZvTheme::SetMegaMenuIntroWidth(const QString& swidth) {
  SetHtmlValueAndReload(kMegamenu, QStringLiteral("IntroWidth"), PixelWidth(swidth, QStringLiteral("350px")));
}

// Unlike the two widths above, the spacing is stored as given and not checked for "px" when read,
// so the caller supplies the unit.
QString TZvTheme::GetMegaMenuSpacing() const { return GetHtmlPropValue(kMegamenu, QStringLiteral("Spacing"), QStringLiteral("10px")); }
void TZvTheme::SetMegaMenuSpacing(const QString& swidth) { SetHtmlValueAndReload(kMegamenu, QStringLiteral("Spacing"), swidth); }

// Answers 0 both without a settings store and when the key is absent, so a caller cannot tell
// these from a stored 0.
int TZvTheme::GetMenuCollapseBreakpoint() const {
  return FHtmlIni ? FHtmlIni->ReadInteger(kMenu, QStringLiteral("CollapseBreakpoint"), 0) : 0;
}
void TZvTheme::SetMenuCollapseBreakpoint(int breakpoint) {
  SetHtmlValueAndReload(kMenu, QStringLiteral("CollapseBreakpoint"), QString::number(breakpoint));
}

QString TZvTheme::GetDropMenuStyle() const { return GetHtmlPropValue(kMenu, QStringLiteral("DropButtonStyle"), QStringLiteral("icon")); }
void TZvTheme::SetDropMenuStyle(const QString& dms) { SetHtmlValueAndReload(kMenu, QStringLiteral("DropButtonStyle"), dms); }

// Switches are stored as "1" or "0", the form the ReadBool getters below read back.
void TZvTheme::SetOpenSubmenuOnHover(bool osoh) {
  SetHtmlValueAndReload(kMenu, QStringLiteral("OpenSubmenuOnHover"), osoh ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TZvTheme::GetUseFlatBootstrap() const {
  return FHtmlIni && FHtmlIni->ReadBool(QStringLiteral("General"), QStringLiteral("FlatBS"), false);
}
void TZvTheme::SetUseFlatBootstrap(bool flatbs) {
  SetHtmlValueAndReload(QStringLiteral("General"), QStringLiteral("FlatBS"), flatbs ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TZvTheme::GetTopicTitleFullPage() const {
  return FHtmlIni && FHtmlIni->ReadBool(QStringLiteral("TopicTitle"), QStringLiteral("FullPageWidth"), false);
}
void TZvTheme::SetTopicTitleFullPage(bool bFullPageWidth) {
  SetHtmlValueAndReload(QStringLiteral("TopicTitle"), QStringLiteral("FullPageWidth"),
                        bFullPageWidth ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TZvTheme::GetSidebarFullH() const { return FHtmlIni && FHtmlIni->ReadBool(kSidebar, QStringLiteral("FullHeight"), false); }
void TZvTheme::SetSidebarFullH(bool bSidebarFullH) {
  SetHtmlValueAndReload(kSidebar, QStringLiteral("FullHeight"), bSidebarFullH ? QStringLiteral("1") : QStringLiteral("0"));
}

// The default is true here, so the null test is turned round: no settings store means right, where
// the other switches answer false.
bool TZvTheme::GetSidebarRight() const { return !FHtmlIni || FHtmlIni->ReadBool(kSidebar, QStringLiteral("Right"), true); }
void TZvTheme::SetSidebarRight(bool bSidebarRight) {
  SetHtmlValueAndReload(kSidebar, QStringLiteral("Right"), bSidebarRight ? QStringLiteral("1") : QStringLiteral("0"));
}

int TZvTheme::GetSidebarWidth() const { return FHtmlIni ? FHtmlIni->ReadInteger(kSidebar, QStringLiteral("Width"), 3) : 3; }
// The side bar and the content share a grid of 12 columns: a width of 3 gives "span3" to the side
// bar and 12 - 3 = 9, "span9", to the content. The width is expected to be 2 to 4, because the
// script takes off just the classes of those widths before adding the new ones.
void TZvTheme::SetSidebarWidth(int SidebarW) {
  if (!FHtmlIni) return;
  FHtmlIni->WriteInteger(kSidebar, QStringLiteral("Width"), SidebarW);
  // The shown page is changed in place by swapping classes, so this setter does without the reload
  // the others make. The first arg() fills %1 with the content width and the second fills %2 with
  // the side bar width, so their order matters.
  if (FWP)
    FWP->RunJS(QStringLiteral("$(\"#top-content\").removeClass(\"span8 span9 span10\").addClass( \"span%1\");"
                              "$(\"#top-sb\").removeClass(\"span2 span3 span4\").addClass( \"span%2\");")
                   .arg(12 - SidebarW)
                   .arg(SidebarW));
  SetModified(true);
}
