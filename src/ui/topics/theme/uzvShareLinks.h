// What the social buttons store, without widgets: the seven networks of the share box with
// their enabled flags and accounts (site.themedata.sharebox), the custom links with their
// names, addresses and pictures, the flags the theme regenerates the share box from, and
// whether the theme's button set holds a network's icon.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <functional>

#include "sDVXML.h"
#include "uzvTheme.h"

class TZvSite;

struct TZvShareNetwork {
  const char* Name;    // the element name below site.themedata.sharebox and in the icons' names
  const char* Control; // the controls' names after "chkSL" and "edtSL" ("chkSLFacebook")
  const char* Caption; // the check box's caption
  const char* Hint;    // the account edit's hint; empty for none
  bool Default;        // the enabled flag read when nothing is stored
};
constexpr int kShareNetworkCount = 7;
// Facebook, Twitter, e-mail, LinkedIn, Pinterest, YouTube and Instagram, in that order.
const std::array<TZvShareNetwork, kShareNetworkCount>& ShareNetworks();
// The position of a network in ShareNetworks(), -1 for none.
int ShareNetworkIndex(const char* name);

struct TZvShareState {
  std::array<bool, kShareNetworkCount> Enabled{};
  std::array<QString, kShareNetworkCount> Account;
};
TZvShareState ReadShareState(const TZvSite& site);
// Writes all seven flags and accounts and marks the site modified.
void WriteShareState(TZvSite& site, const TZvShareState& state);
// The networks shown by the share box: the state's flags and RSS.
TZvShareLinks ShareLinkFlags(const TZvShareState& state, bool rss);

// The custom links: the "customlink" children of site.themedata.sharebox.customlinks.
TXMLTag* CustomLinksTag(TZvSite& site);
TXMLTags CustomLinks(TZvSite& site);
// Appends a link named "Custom " and the number of links it makes; marks the site modified.
TXMLTag* AddCustomLink(TZvSite& site);
// Removes the link (its picture stays in the media library); marks the site modified.
void DeleteCustomLink(TZvSite& site, TXMLTag* link);
// Exchanges the link with its neighbour before (delta -1) or after (+1); false when there
// is none. Marks the site modified when moved.
bool MoveCustomLink(TZvSite& site, TXMLTag* link, int delta);

// The icons a button set's entry shows: the set's "zv-share-<network>.png" pictures of the
// widgets folder that exist, for "facebook", "twitter", "linkedin", "pinterest", "youtube",
// "instagram", "mail" and "rss" in this order, each only while shown(network) says it is
// ticked on the "Preset" page.
QStringList ShareSetIcons(const QString& set, const std::function<bool(const QString& network)>& shown);

// True when the theme's saved folder or its working copy holds "zv-share-<name>.png".
bool ShareIconInTheme(const TZvTheme& theme, const QString& name);
