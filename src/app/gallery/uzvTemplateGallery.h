// src/app/gallery: the template gallery page of the site overview frame (the gallery's index and a
// template's demonstration in two browsers that stay on the gallery's pages, the template messages
// of the index, device widths, sort), the theme chooser, and a new site made from a template or the
// blank theme over the restore page's routine.
//
// The template gallery's addresses and checks, apart from its windows: where the gallery
// lives (link 48 of the links file; an address "zarvo-data:<path>" names a folder of the
// program's data folder), the address of its index page with its parameters, the sort cycle,
// the template descriptor's name, the device widths, what the two browsers may open, the
// web-font request rewrite, and the fetch of a template's site archive.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include "sDVHttp.h"
#include "uzvDataAddress.h"

// The address as a browser or a download takes it (MapDataAddress).
QString MapGalleryAddress(const QString& address);
// The gallery's base address (link 48, mapped), ending with "/".
QString TemplateGalleryBase();

struct TZvGalleryParams {
  QString Category;
  QString LangCode;
  QString SortKey;     // "", "-id" or "-date"
  bool DarkMode = false;
  QString BgColor;     // six hexadecimal digits, red first, no "#"
  QString Dummy;       // eight random letters and digits
  QString Version;     // the program's file version
};
// base + "index-v14.html" with its parameters, always ending with "&alertonclick".
QString TemplateGalleryAddress(const QString& base, const TZvGalleryParams& p);
// The theme catalogue's address: base + "index-v14.html", "#" + the previewed theme's name
// when there is one (before the query), then lang, cat, ver, dummy, the sort parameters and
// "&alertonclick" last.
QString ThemeCatalogueAddress(const QString& base, const QString& themeName, const TZvGalleryParams& p);
// The sort cycle: "" -> "-id" -> "-date" -> "".
QString NextSortKey(const QString& key);

// The template's name: the text between "tpl(" and the next ")"; empty when there is none.
QString TemplateNameOf(const QString& descriptor);
// True when the name can stand as one folder of the gallery: letters, digits, "-", "_" and
// inner dots, at most 64 characters.
bool IsTemplateName(const QString& name);

// What a script dialog of a catalogue browser means under the catalogue pages' alert protocol
// (kind 0 is an alert): an alert holding "bkvideo:" asks for the full preview outside and sets
// the one-shot flag swallowNext; the next dialog, whatever it is, is then swallowed and the
// flag cleared; an alert beginning with "tpl(" carries a descriptor; any other is shown.
enum class TZvCatalogueDialog { Show, FullPreview, Swallow, Descriptor };
TZvCatalogueDialog CatalogueDialogOf(int kind, const QString& text, bool& swallowNext);

// The width of a device view (index 0 full width, 1 smartphone, 2 tablet, 3 small screen);
// 0 for indexes outside the table.
int DeviceWidth(int index);

// The local waiting page of the preview browser, with the interface language.
QUrl TemplateWaitPageUrl(const QString& langCode);
bool IsTemplateWaitPage(const QUrl& url);

// True when url lies inside the gallery whose base address is prefix (same scheme, host and
// port, path below the base's).
bool IsUnderGallery(const QUrl& url, const QString& prefix);
// True when a script of that origin belongs to the gallery (same scheme, host and port).
bool IsGalleryOrigin(const QUrl& origin, const QString& prefix);
// True for an address that counts as empty (none, or "about:blank").
bool IsBlankAddress(const QUrl& url);

// What a navigation of the gallery browser does.
enum class TZvGalleryNavigation { Load, OpenInPreview, Refuse };
TZvGalleryNavigation GalleryNavigation(const QUrl& url, const QString& prefix);
// True when the preview browser may open url: the gallery's pages, the waiting page and the
// YouTube embed player.
bool PreviewNavigationAllowed(const QUrl& url, const QString& prefix);

// The request to the public web-font service's style sheets sent to the maker's font proxy:
// the first "fonts.googleapis.com/css?family" becomes makerHost + "/download/ggfontv9.php?family".
// The empty text when the address is not such a request.
QString RewriteWebFontAddress(const QString& url, const QString& makerHost);
// The maker's server host the font proxy runs on (the host of the maker's home page, with
// its port when the address names one).
QString MakerServerHost();

// The site archive of a template: base + name + "/" + name + ".zva".
QString TemplateArchiveAddress(const QString& base, const QString& name);
// Fetches the archive into fileName with the progress events: an http or https address is
// downloaded, a file address is copied. False on any failure.
bool FetchTemplateArchive(const QString& address, const QString& fileName, const TDVHttpProgress& progress);

// The full demonstration of a template as the default browser opens it (mapped address).
QString TemplateDemoAddress(const QString& descriptor);

// True when an immediate sub-folder of folder holds a site file of versions 1 to 7.
bool HoldsFormerVersionSites(const QString& folder);
// The folder name of a new site: the web file name of its name.
QString NewSiteFolderName(const QString& name);
