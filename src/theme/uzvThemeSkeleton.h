// The page skeleton: the frame every generated page shares, made from the theme's layout tree
// ("html.ini" [Layout]). The page renderer takes it from TZvTheme::GenerateHTML, which builds
// it once per layout, language direction, menu button style and label, and puts its markup
// at the markers:
//
//   "<!--" + id + "-->"      each layout element without children: a widget ("<!--logo-->",
//                            inside "<li>" ... "</li>" when it sits in a widget bar), the
//                            slider, the topic ("<!--topic-->"), the footers, an empty bar
//   "<!--H1_FULLWIDTH-->"    before the topic's frame: the page title when it spans the page
//   "<!--end_toolbarN-->"    after toolbar N's closing tag; it stays when the toolbar is left out
//
// Frame: "<div id=\"site\"><div id=\"page\">" holding "<header>", "<main id=\"content\"
// class=\"container-fluid\">" and "<footer>"; the toolbar that holds the menu is "<nav
// id=\"toolbarN\" class=\"navbar\" aria-label=\"" + menu label + "\">", the others "<div
// id=\"toolbarN\" class=\"navbar\">", with the bars "<ul id=\"toolbarN_l\" class=\"nav\">" and "<ul
// id=\"toolbarN_r\" class=\"nav pull-right\">"; elements of the content section sit in
// "<div class=\"row-fluid\"><div class=\"span12\">", the topic in "<div id=\"topic\"
// class=\"row-fluid\"><div id=\"topic-inner\">", the footers in "<div id=\"footerfat\"
// class=\"row-fluid\">" and "<div id=\"footersmall\" class=\"row-fluid\">". The bar that holds
// the menu goes, behind its collapse button, into "<div class=\"nav-collapse collapse\">"
// at the end of its toolbar. A toolbar whose two bars are empty is left out.
#pragma once

#include <QtCore/QString>

class TZvThemeIni;

// The skeleton of a layout section (html may be null: an empty layout). bRTL puts the
// collapse button of a left bar on the right; with dropMenuStyle "icon" the button shows
// three bars, otherwise the label in grey. The label is the text of the site message
// "Collapsed menu button label", written HTML-escaped.
QString GeneratePageSkeleton(const TZvThemeIni* html, bool bRTL, const QString& dropMenuStyle,
                             const QString& menuLabel);
