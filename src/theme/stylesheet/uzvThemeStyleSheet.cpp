// The theme's style sheets "style.css" and "style-rtl.css": the rules of the style store,
// the fixed blocks every page needs, the feature blocks of the site's settings and, in front,
// the reset styles with the theme's CSS variables.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVSysInfo.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvCssText.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeFeatureBlocks.h"

namespace {

// Written for the left-to-right sheet. BuildStyleSheets appends it there as it stands and runs it
// through CssSwapSides for the right-to-left one, so float:left and margin-right need no second
// copy here.
const QString kChartLegends = QStringLiteral(
    ".doughnut-legend li span, .pie-legend li span, .polararea-legend li span {display:block;width:1.11em;height:1.11em;"
    "border-radius:1.11em;float:left;margin-top:0;margin-right:8px;}.line-legend li span, .bar-legend li span, "
    ".radar-legend li span{line-height: 1em;padding:0;padding-right:1em;margin:0;margin-right:8px;}.doughnut-legend, "
    ".pie-legend, .polararea-legend, .line-legend, .bar-legend, .radar-legend {list-style:none;font-size:85%;margin:0;"
    "padding:0;margin-top:8px;}.doughnut-legend li, .pie-legend li, .polararea-legend li {margin-bottom:4px;"
    "line-height:1em;position:relative;z-index:1;}.line-legend li, .bar-legend li, .radar-legend li {margin-bottom:4px;"
    "line-height:1.4em;position:relative;z-index:1;}.chart-legend-value {display:inline-block;float:left;width:3em;"
    "text-align:right;margin-right:8px;line-height:1em;}");

// The form rules that read the same in both directions; FormRules adds those that name a side.
// Each max-width that sets form classes back to auto is the width of the widest class in its rule
// plus 33, for example .form-hmini 264px and 297px, or .form-hxxlarge 734px and 767px. A width
// changed here needs its limit changed too.
const QString kFormBlock = QStringLiteral(
    ".max-width{width:100%}.max-field-width{width:calc(100% - 15px)}.max-filebtn-width{width:calc(100% - 38px)}"
    "@media (max-width:767px){#FilenameUploadProxyEdit{width:calc(100% - 38px)}.form-horizontal "
    "#FilenameUploadProxyEdit{width:calc(100% - 218px)}}@media (max-width:480px){.form-horizontal "
    "#FilenameUploadProxyEdit{width:calc(100% - 38px)}}.hint-after{display:block;font-size:80%;padding-bottom:10px}"
    ".hint-before{padding-top:0;display:block;line-height:20px;font-size:80%}.form-horizontal .hint-before{padding-top:6px}"
    ".form-horizontal .hint-after{padding-bottom:0}.form-vertical .hint-after{position:relative;top:-10px;padding-bottom:0}"
    ".form-horizontal .input-append{width:calc(100%)}.form-auto,.form-mini,.form-small,.form-normal,.form-large,"
    ".form-xlarge,.form-xxlarge,.form-hauto,.form-hmini,.form-hsmall,.form-hnormal,.form-hlarge,.form-hxlarge,"
    ".form-hxxlarge{margin-left:auto;margin-right:auto;}.form-hmini{width:264px}.form-mini{width:84px}"
    "@media (max-width:297px){.form-mini,.form-hmini{width:auto}}.form-hsmall{width:294px}.form-small{width:114px}"
    "@media (max-width:327px){.form-small,.form-hsmall{width:auto}}.form-hmedium,.form-hauto{width:340px}"
    ".form-medium,.form-auto{width:160px}@media (max-width:373px){.form-normal,.form-auto,.form-hmedium,"
    ".form-hauto{width:auto}}.form-hnormal{width:410px}.form-normal{width:230px}@media (max-width:443px){.form-normal,"
    ".form-hnormal{width:auto}}.form-hlarge{width:414px}.form-large{width:234px}@media (max-width:447px){.form-large,"
    ".form-hlarge{width:auto}}.form-hxlarge{width:474px}.form-xlarge{width:294px}@media (max-width:507px){"
    ".form-xlarge,.form-hxlarge{width:auto}}.form-hxxlarge{width:734px}.form-xxlarge{width:558px}"
    "@media (max-width:767px){.form-xxlarge,.form-hxxlarge{width:auto}}.range-min,.range-max{display:inline-table;"
    "opacity:.4;width:5px;padding-top:5px;margin-bottom:5px;line-height:20px}.range-bar{display:inline-flex}");

// Zeroes the padding on the side where the text starts, left for left-to-right and right for
// right-to-left. The .range margins swap as well, so that in a line of minimum, bar and maximum
// the .5em gaps stay next to the bar.
QString FormRules(bool rtl) {
  const QString side = rtl ? QStringLiteral("right") : QStringLiteral("left");
  return kFormBlock + QStringLiteral(".form-actions{margin-top:10px;padding-") + side +
         QStringLiteral(":0;background:transparent}.form-horizontal .form-actions{margin-top:0}"
                        "@media (max-width:480px){.form-horizontal .form-actions{padding-") +
         side + QStringLiteral(":0}.form-horizontal .hint-before{padding-top:0}}"
                               ".range-value{width:4em;padding-top:5px;margin-bottom:5px;line-height:20px}") +
         (rtl ? QStringLiteral(".range-min{margin-left:.5em}.range-max{margin-right:.5em}")
              : QStringLiteral(".range-min{margin-right:.5em}.range-max{margin-left:.5em}"));
}

// The one side named here is the margin-left that indents the list items; BuildStyleSheets mirrors
// it with CssMirror for the right-to-left sheet.
const QString kTableOfContents = QStringLiteral(
    ".toc-article{padding-bottom:4px}.cols2{}@media(min-width:764px){.colcount2{-moz-column-count: 2;column-count:2;}}"
    ".toc-article li {margin-left:2em}.mpnav-prevnext-btns{list-style-type:none;margin:0}.mpnav-prevnext-btns li{display:block}");

// A reset file that cannot be read is logged and counts as empty, so the sheet is still built,
// with its variables and theme rules but without the reset part.
QString ReadResetStyles(int breakpoint) {
  QString reset;
  try {
    reset = LoadTextFileAuto(ScriptsDir() + QStringLiteral("css/reset.css"));
  } catch (const std::exception&) {
    AppServices().Log(QStringLiteral("Cannot read the reset styles %1").arg(ScriptsDir() + QStringLiteral("css/reset.css")));
  }
  reset = MinifyCSS(reset);
  // 639px is the limit written in the template; all its occurrences take the menu breakpoint, but
  // at least 350. A breakpoint of 980 gives 980px, one of 0 gives 350px.
  reset.replace(QStringLiteral("639px"), QString::number(std::max(breakpoint, 350)) + QStringLiteral("px"));
  return reset;
}

// Collapses every run from one "html,body{height:100%}" to the next into one such rule.
void KeepOneFullHeightRule(QString& css) {
  const QString rule = QStringLiteral("html,body{height:100%}");
  // Each pass turns two copies into one, so the loop ends as soon as fewer than two are left.
  for (;;) {
    const qsizetype first = css.indexOf(rule);
    if (first < 0) return;
    const qsizetype next = css.indexOf(rule, first + rule.size());
    if (next < 0) return;
    // The text between the two copies goes with them: with R for the rule, "R a R b" becomes "R
    // b". A block that must survive may not stand between two copies when this runs.
    css.replace(first, next + rule.size() - first, rule);
  }
}

} // namespace

// Builds the front part of both sheets: the :root variables, then the reset styles, which can use
// them. FParentSite, FHtmlIni and FCssIni are used unchecked; GenerateCSS tests them before it
// comes here.
QString TZvTheme::BuildStylePrefix() const {
  const TZvSite& site = *FParentSite;
  QString vars;
  if (site.GetUseAsideMenu()) {
    const std::pair<QString, QString> aside[] = {
        {QStringLiteral("--sidebar-link-clr"), site.GetAsideMenuLinkClr()},
        {QStringLiteral("--sidebar-link-hover-clr"), site.GetAsideMenuLinkHoverClr()},
        {QStringLiteral("--sidebar-bkg"), site.GetAsideMenuBkgClr()},
        {QStringLiteral("--sidebar-pos"), site.GetAsideMenuVPos()},
    };
    // An unset colour or position writes no variable at all, rather than one with an empty value.
    // Each entry in vars ends with a semicolon, because the text is joined straight to the next
    // declaration.
    for (const auto& [name, value] : aside)
      if (!value.isEmpty()) vars += name + u':' + value + u';';
    if (site.GetAsideMenuSize() != QLatin1String("fullscreen"))
      vars += QStringLiteral("--sidebar-link-align:inherit;--sidebar-width:auto;");
    if (!site.GetAsideMenuBtnSize().isEmpty()) vars += QStringLiteral("--sidebar-btn-width:30px;--sidebar-btn-height:70px;");
  }
  const QString tabs = QStringLiteral("Tabs");
  const std::pair<const char*, const char*> tabVars[] = {
      {"BorderClr", "--tab-border-color"}, {"ActiveBkgClr", "--tab-active-bkg"}, {"ActiveTxtClr", "--tab-active-color"},
      {"HoverBkgClr", "--tab-hover-bkg"},  {"HoverTxtClr", "--tab-hover-color"},
  };
  for (const auto& [key, name] : tabVars) {
    const QString value = FHtmlIni->ReadString(tabs, QString::fromLatin1(key), QString());
    if (!value.isEmpty()) vars += QString::fromLatin1(name) + u':' + value + u';';
  }
  // The colour of an inactive tab is not a setting of its own: it follows the colour the style
  // store gives to ordinary links in paragraphs.
  const QString inactive = FCssIni->ReadString(EncodeStyleSelector(QStringLiteral(".zv-para a:not(.btn)")), QStringLiteral("color"), QString());
  if (!inactive.isEmpty()) vars += QStringLiteral("--tab-inactive-color:") + inactive + u';';
  if (FHtmlIni->ReadBool(tabs, QStringLiteral("Centered"), false)) vars += QStringLiteral("--tab-align:center;");

  const QString T = GetMegaMenuTxtColor(), B = GetMegaMenuBkgColor();
  const QString HT = GetMegaMenuHoverTxtColor(), HB = GetMegaMenuHoverBkgColor();
  // "auto" takes the hover colours from the normal ones. With text #333 and background #fff, both
  // on auto swap the pair, #fff on #333. With auto text alone and a hover background of #eee the
  // result is #333 on #eee; with auto background alone and a hover text of #c00 it is #c00 on
  // #fff.
  const bool autoText = HT == QLatin1String("auto"), autoBkg = HB == QLatin1String("auto");
  const QString link = autoText ? T : HT;
  const QString hoverText = autoText && autoBkg ? B : (autoText ? T : HT);
  const QString hoverBkg = autoText && autoBkg ? T : (autoBkg ? B : HB);

  QString prefix = QStringLiteral(":root{") + vars + QStringLiteral("--megamenu-info-width:") + GetMegaMenuIntroWidth() +
                   QStringLiteral(";--megamenu-col-width:") + GetMegaMenuColumnWidth() +
                   QStringLiteral(";--megamenu-col-shape:none;--megamenu-txtclr:") + T + QStringLiteral(";--megamenu-bkgclr:") + B +
                   QStringLiteral(";--megamenu-link-spacing:") + GetMegaMenuSpacing() + QStringLiteral(";--megamenu-link-txtclr:") +
                   link + QStringLiteral(";--megamenu-link-hover-txtclr:") + hoverText +
                   QStringLiteral(";--megamenu-link-hover-bkgclr:") + hoverBkg + QStringLiteral(";--megamenu-mobile-display:block;}");

  QString reset = ReadResetStyles(GetMenuCollapseBreakpoint());
  // The switch rules between the two markers are copied, renamed from .onoffswitch to .btn-onoff
  // and inserted right after the original block, which keeps its own colours. If either marker is
  // missing, the reset styles stay as they were read.
  const QString start = OnOffStartMarker(), end = OnOffEndMarker();
  const qsizetype from = reset.indexOf(start);
  const qsizetype to = from < 0 ? -1 : reset.indexOf(end, from + start.size());
  if (from >= 0 && to >= 0) {
    QString copy = reset.mid(from, to + end.size() - from);
    copy.replace(QStringLiteral(".onoffswitch"), QStringLiteral(".btn-onoff"));
    const QString on = GetBtnOnOffColorActivated(), off = GetBtnOnOffColorDeactivated();
    // The literals are the defaults of the two colour getters and also the texts looked for in
    // reset.css, matched with their case. Getters, this test and the template have to change
    // together, or a chosen colour finds nothing to replace.
    if (on != QLatin1String("#99CCFF")) copy.replace(QStringLiteral("#99CCFF"), on);
    if (off != QLatin1String("#E3E3E3")) copy.replace(QStringLiteral("#E3E3E3"), off);
    reset.insert(to + end.size(), copy + QStringLiteral(".btn-onoff{margin-right:10px}"));
  }
  prefix = ApplyConsentStyles(site, prefix + reset);
  // Added after ApplyConsentStyles has run, so that step works on the variables and reset styles
  // without this rule.
  if (site.GetUseTopBanner() || !site.GetFixedHeaderEffect().isEmpty())
    prefix += QStringLiteral(".fill-available{width:-moz-available;width:-webkit-fill-available}");
  return prefix;
}

// Builds both sheets in memory; GenerateCSS writes them. The theme's rules come first, fixed and
// feature blocks are appended, and the general blocks are then put in front. That order matters:
// between selectors of equal weight the later rule wins, so the theme's rules override the reset
// styles.
TZvSheets TZvTheme::BuildStyleSheets() {
  TZvSite& site = *FParentSite;
  TZvSheets s;
  const QString br = CssBreak();

  // The theme's rules.
  QStringList siteFont;
  QString family = GetStyle(QStringLiteral("#site"), QStringLiteral("font-family"), QString());
  // A font package named first in a list ("Lato.zip,Helvetica,...") is quoted too, as in the
  // theme's rules; otherwise the declaration would not parse.
  if (family.contains(QLatin1String(".zip"))) {
    // "Lato.zip,Helvetica" becomes "'Lato',Helvetica": the extension turns into the closing quote
    // and the opening one goes in front.
    ReplaceFirst(family, QStringLiteral(".zip"), QStringLiteral("'"));
    family.prepend(u'\'');
  }
  const QString fontSize = GetStyle(QStringLiteral("#site"), QStringLiteral("font-size"), QString());
  QString fontDecl;
  if (!family.isEmpty()) fontDecl += QStringLiteral("font-family:") + family + u';';
  if (!fontSize.isEmpty()) fontDecl += QStringLiteral("font-size:") + fontSize + u';';
  // The leading brace and the missing closing one are deliberate: a rule from the style store also
  // starts by closing the one before it. The loop after the theme text is appended sets the two
  // ends right.
  if (!fontDecl.isEmpty()) s.AppendBoth(QStringLiteral("}button,label{") + fontDecl);

  QString phone, selector;
  const QString phoneFont = GetStyle(QStringLiteral("#site"), QStringLiteral("-zvmobile-font-size"), QString());
  if (!phoneFont.isEmpty()) phone += QStringLiteral("button,label{font-size:") + phoneFont + u'}';
  QString theme;
  // Goes through the store line by line. A line whose CSS holds "}" opens a rule, in the form
  // "}selector{", and the lines after it are its properties. The variable selector therefore has
  // to keep the last opened rule until the next one.
  for (const QString& line : FCssIni->GetStrings()) {
    QString rule = Ini2Css(line, false);
    if (rule.contains(QLatin1String(".zip"))) {
      ReplaceFirst(rule, QStringLiteral(".zip"), QStringLiteral("'"));
      // In a property line the value begins after the first colon, so "font-family:Lato.zip,Arial"
      // becomes "font-family:'Lato',Arial".
      ReplaceFirst(rule, QStringLiteral(":"), QStringLiteral(":'"));
    }
    // A phone property leaves the normal rule and becomes a small rule of its own: under .zv-para,
    // "-zvmobile-font-size:14px;" gives ".zv-para{font-size:14px;}" in the phone text. The
    // continue keeps it out of the general theme rules.
    if (rule.contains(QLatin1String("-zvmobile-"))) {
      ReplaceFirst(rule, QStringLiteral("-zvmobile-"), QString());
      phone += selector + u'{' + rule + u'}';
      continue;
    }
    if (rule.contains(u'}')) {
      selector = TextBetween(rule, QStringLiteral("}"), QStringLiteral("{"));
      // Buttons reached by keyboard look like hovered ones: ".btn-primary:hover" becomes
      // ".btn-primary:hover,.btn-primary:focus".
      if (selector.startsWith(QLatin1String(".btn")) && selector.endsWith(QLatin1String(":hover"))) {
        selector += u',' + TextBeforeChar(u':', selector) + QStringLiteral(":focus");
        rule = u'}' + selector + u'{';
      }
      // Item cards are titled with level-2 headings (under the page's level-1 title); the rules a
      // theme keeps for their former level-3 titles style them alike.
      const QString cardTitle = QStringLiteral(".caption > h3");
      if (selector.contains(cardTitle)) {
        QStringList titles;
        // Just the parts that name the title are repeated with h2, so ".a .caption > h3,.a p"
        // gains ".a .caption > h2" and no second ".a p".
        for (const QString& part : selector.split(u','))
          if (part.contains(cardTitle)) titles << QString(part).replace(cardTitle, QStringLiteral(".caption > h2"));
        selector += u',' + titles.join(u',');
        rule = u'}' + selector + u'{';
      }
    }
    // A property with an empty value, such as "color:;", is left out.
    if (!rule.endsWith(QLatin1String(":;"))) theme += rule;
  }
  s.AppendBoth(theme);
  for (QString* sheet : {&s.Css, &s.Rtl}) {
    // Moves the brace that closes nothing from the start of the sheet to its end, where the last
    // rule is still open. The WEBFONTS section came through the loop like a rule, though it lists
    // fonts, and is cut out next.
    if (sheet->startsWith(u'}')) *sheet = sheet->mid(1) + u'}';
    *sheet = ReplaceBetween(*sheet, QStringLiteral("WEBFONTS{"), QStringLiteral("}"), QString(), true, false);
  }
  // The phone rules follow the theme's rules, because a media query adds no weight: placed
  // earlier, they would lose to the general rule of the same selector.
  if (!phone.isEmpty()) s.AppendBoth(QStringLiteral("@media(max-width:767px){") + phone + u'}');

  // Fixed and feature blocks.
  const QString placeholder = QStringLiteral("#searchbox > input::-webkit-input-placeholder{");
  const qsizetype ph = s.Css.indexOf(placeholder);
  // The placeholder rule is repeated for each browser's own selector. They must be separate rules,
  // since a browser drops a whole selector list when it does not know one of its members. A rule
  // without a closing brace is left alone.
  if (ph >= 0) {
    const qsizetype close = s.Css.indexOf(u'}', ph + placeholder.size());
    if (close >= 0) {
      const QString first = s.Css.mid(ph, close + 1 - ph);
      QString rules = first;
      for (const char* other : {"-moz-placeholder", ":-moz-placeholder", "-ms-input-placeholder"}) {
        QString copy = first;
        // The search text starts at the second colon of "::-webkit", so one colon always stays:
        // "-moz-placeholder" gives "input:-moz-placeholder", and ":-moz-placeholder" gives
        // "input::-moz-placeholder".
        ReplaceFirst(copy, QStringLiteral(":-webkit-input-placeholder"), QString::fromLatin1(other));
        rules += br + copy;
      }
      s.Css.replace(ph, first.size(), rules);
    }
  }
  if (!site.FGP_Design && site.GetMetaGenerator() != QLatin1String("None"))
    s.PrependBoth(QStringLiteral("/* ") + ExeVersionInfo().FileVersion + QStringLiteral(" */") + br);
  if (GetOpenSubmenuOnHover())
    s.AppendBoth(QStringLiteral("#mainmenu ul.nav li.dropdown:hover > ul.dropdown-menu {margin:0;display: block}"));
  s.Css += br + GenerateHDateStyles(false);
  s.Rtl += br + GenerateHDateStyles(true);
  s.Css += kChartLegends + br;
  s.Rtl += CssSwapSides(kChartLegends);
  AddGoTopButtonStyles(site, s);
  AddSearchButtonStyles(site, s);
  if (RootBool(QStringLiteral("site.themedata.picture.zoomframe")))
    s.AppendBoth(QStringLiteral("#cboxLoadedContent{background:#fff;padding:15px}") + br);
  AddParallaxStyles(site, s);
  s.Css += FormRules(false);
  s.Rtl += FormRules(true);
  s.Css += kTableOfContents + br;
  s.Rtl += CssMirror(kTableOfContents, QStringLiteral("left"), QStringLiteral("right"), false);
  s.AppendBoth(QStringLiteral("#mpnav-bottom{padding-bottom:6px}") + br);
  // Takes out the breaks set between the blocks so far. Blocks added below keep theirs.
  for (QString* sheet : {&s.Css, &s.Rtl}) sheet->remove(br);
  if (s.Css.contains(QLatin1String(":0 0 0 0;")))
    for (QString* sheet : {&s.Css, &s.Rtl}) sheet->replace(QStringLiteral(":0 0 0 0;"), QStringLiteral(":0;"));
  AddAccordionTooltipStyles(*this, s);
  AddRotateScreenStyles(*this, site, s);
  s.AppendBoth(QStringLiteral(".btn.disabled:hover,.btn[disabled]:hover{color:#333333;box-shadow:none}"));
  AddCustomWebFontStyles(*this, site, s);
  AddFloatObjectStyles(site, s);
  if (site.FGP_Design) s.AppendBoth(br + QStringLiteral(".lh-off{max-height:none;overflow:unset}"));

  // The prefix block and the blocks in front of it.
  s.PrependBoth(BuildStylePrefix() + br);
  s.PrependBoth(CookieBannerStyles(site));
  // This has to wait until the card title and placeholder searches are done, as they look for " >
  // " with its spaces. The three blocks put in front afterwards are not touched by it.
  for (QString* sheet : {&s.Css, &s.Rtl}) {
    KeepOneFullHeightRule(*sheet);
    sheet->replace(QStringLiteral(" > "), QStringLiteral(">"));
  }
  s.PrependBoth(LanguageFlagStyles(site));
  s.PrependBoth(ScrollbarStyles(site));
  s.PrependBoth(SubmenuIndicatorStyles(site));
  return s;
}

// Reads a yes/no setting of the site by its path; without a site, its XML data or the entry itself
// the answer is false.
bool TZvTheme::RootBool(const QString& path) const {
  const TXMLParser* doc = FParentSite ? FParentSite->XMLData() : nullptr;
  return doc && doc->ReadBool(path, false);
}

// Builds the sheets, derives the picture viewer's caption rules from them, shortens the text and
// writes it to the theme's working folder; bOutput also copies the files to the output folder.
// BuildStyleSheets relies on the objects tested at the start.
void TZvTheme::GenerateCSS(bool bOutput) {
  if (!IsOpen() || !FCssIni || !FHtmlIni || !FParentSite) return;
  // One run at a time: the preview may ask for the sheet from the browser's thread while a
  // build or a picture batch generates it on the main thread.
  QMutexLocker lock(&FCssLock);
  if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0) > 0)
    AppServices().Log(QStringLiteral("GenerateCSS"));
  const bool rtl = FParentSite->IsRTLUsed();

  TZvSheets s;
  try {
    s = BuildStyleSheets();
  } catch (const std::exception& e) {
    // The sheets written before stay in place.
    AppServices().Log(QStringLiteral("The style sheet cannot be generated: %1").arg(QString::fromLocal8Bit(e.what())));
    return;
  }

  // Cleared after the build has succeeded, so a failed run keeps the old caption rules along with
  // the old files. The viewer's captions take over the gallery's declarations: ".gallery-pic
  // .zv-para .ptext{color:#333;}" gives ".pswp__caption__center{color:#333;}".
  FCssPSW.clear();
  const QString caption = QStringLiteral(".gallery-pic .zv-para .ptext{");
  if (s.Css.contains(caption))
    FCssPSW = QStringLiteral(".pswp__caption__center{") + TextBetween(s.Css, caption, QStringLiteral("}")) + u'}';
  const QString title = QStringLiteral(".gallery-pic .zv-para h2{");
  if (s.Css.contains(title))
    FCssPSW += QStringLiteral(".pswp__caption__center>b{") + TextBetween(s.Css, title, QStringLiteral("}")) + u'}';

  // Double spaces go first, so that "a  {" becomes "a {" and then "a{".
  for (QString* sheet : {&s.Css, &s.Rtl}) {
    sheet->replace(QStringLiteral("  "), QStringLiteral(" "));
    sheet->replace(QStringLiteral(" {"), QStringLiteral("{"));
    sheet->replace(QStringLiteral(", "), QStringLiteral(","));
  }

  const QString out = GetDirOutput();
  if (bOutput) QDir().mkpath(out);
  // Saves to the working folder and copies from there, so a sheet that could not be saved is not
  // copied. Failures are logged and do not keep the other sheet from being written.
  const auto write = [&](const QString& name, const QString& text) {
    const QString file = FThemeWkDir + name;
    if (!SaveTextFileAnsi(file, text)) {
      AppServices().Log(QStringLiteral("Cannot write %1").arg(file));
      return;
    }
    if (!bOutput) return;
    const QString error = CopyFileReplacing(file, out + name);
    if (!error.isEmpty()) AppServices().Log(error);
  };
  write(QStringLiteral("style.css"), s.Css);
  // The right-to-left sheet is built on each run but written just for sites that use it.
  if (rtl) write(QStringLiteral("style-rtl.css"), s.Rtl);
}
