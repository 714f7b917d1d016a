/*
 * Keeps the share box's data in the site document and turns it into what the theme and the dialogs
 * need. ShareNetworks() is the fixed table behind the flags and accounts: its order gives the
 * array positions in TZvShareState, its names give the XML paths. State goes from the document
 * through ReadShareState to the caller and back through WriteShareState, or on to ShareLinkFlags.
 * The custom links are live tags of the same document, so callers edit them in place.
 */
#include "uzvShareLinks.h"

#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "uzvSite.h"
#include "uzvThemeWidgetPackages.h"

namespace {

// Callers use the result without a null check and rely on the true argument to get a tag even when
// nothing is stored yet.
TXMLTag* ShareboxTag(const TZvSite& site) {
  return site.XMLData()->FindTag(QStringLiteral("site.themedata.sharebox"), true);
}

// For the first network and the leaf "enabled" this gives "facebook.enabled", a path below the
// sharebox tag.
QString Path(const TZvShareNetwork& n, const char* leaf) {
  return QLatin1String(n.Name) + u'.' + QLatin1String(leaf);
}

} // namespace

const std::array<TZvShareNetwork, kShareNetworkCount>& ShareNetworks() {
  // Positions matter only in memory. The document stores by Name, so renaming an entry loses its
  // stored values while reordering does not.
  static const std::array<TZvShareNetwork, kShareNetworkCount> networks{{
      {"facebook", "Facebook", ZvTrNoop("Facebook"), ZvTrNoop("Enter your facebook ID/email"), true},
      {"twitter", "Twitter", ZvTrNoop("Twitter"), ZvTrNoop("Enter your twitter @username"), true},
      {"email", "Email", ZvTrNoop("EMail"), ZvTrNoop("Enter your email address"), true},
      {"linkedin", "LinkedIn", ZvTrNoop("LinkedIn"), ZvTrNoop("Enter the url of your LinkedIn page"), false},
      {"pinterest", "Pinterest", ZvTrNoop("Pinterest"), ZvTrNoop("Enter the url of your Pinterest page"), false},
      {"youtube", "Youtube", ZvTrNoop("YouTube"), ZvTrNoop("Enter the url of your YouTube page"), false},
      {"instagram", "Instagram", ZvTrNoop("Instagram"), "", false},
  }};
  return networks;
}

int ShareNetworkIndex(const char* name) {
  const auto& nets = ShareNetworks();
  for (int i = 0; i < kShareNetworkCount; ++i)
    if (qstrcmp(nets[size_t(i)].Name, name) == 0) return i;
  return -1;
}

TZvShareState ReadShareState(const TZvSite& site) {
  TZvShareState state;
  const TXMLTag* box = ShareboxTag(site);
  for (int i = 0; i < kShareNetworkCount; ++i) {
    const TZvShareNetwork& n = ShareNetworks()[size_t(i)];
    // With nothing stored, Facebook, Twitter and e-mail read as enabled and the other four as
    // disabled.
    state.Enabled[size_t(i)] = box->ReadBool(Path(n, "enabled"), n.Default);
    state.Account[size_t(i)] = box->ReadString(Path(n, "account"));
  }
  return state;
}

void WriteShareState(TZvSite& site, const TZvShareState& state) {
  TXMLTag* box = ShareboxTag(site);
  for (int i = 0; i < kShareNetworkCount; ++i) {
    const TZvShareNetwork& n = ShareNetworks()[size_t(i)];
    box->WriteBool(Path(n, "enabled"), state.Enabled[size_t(i)]);
    box->WriteString(Path(n, "account"), state.Account[size_t(i)]);
  }
  site.SetModified(true);
}

TZvShareLinks ShareLinkFlags(const TZvShareState& state, bool rss) {
  // Each name asked for below is in ShareNetworks(), so the index is never -1 here. A new flag
  // needs its table entry first.
  const auto on = [&state](const char* name) { return state.Enabled[size_t(ShareNetworkIndex(name))]; };
  TZvShareLinks links;
  links.Mail = on("email");
  links.Facebook = on("facebook");
  links.X = on("twitter");
  links.RSS = rss;
  links.LinkedIn = on("linkedin");
  links.Pinterest = on("pinterest");
  links.YouTube = on("youtube");
  links.Instagram = on("instagram");
  return links;
}

TXMLTag* CustomLinksTag(TZvSite& site) { return ShareboxTag(site)->FindTag(QStringLiteral("customlinks"), true); }

TXMLTags CustomLinks(TZvSite& site) { return CustomLinksTag(site)->FindTags(QStringLiteral("customlink")); }

TXMLTag* AddCustomLink(TZvSite& site) {
  // Counted before the child is added: with two links the new one is "Custom 3". The number is not
  // an identifier and can repeat after a deletion.
  const int count = int(CustomLinks(site).size());
  TXMLTag* link = CustomLinksTag(site)->AddChild(QStringLiteral("customlink"));
  link->WriteString(QStringLiteral("name"), QStringLiteral("Custom ") + QString::number(count + 1));
  site.SetModified(true);
  return link;
}

// The pointer is dead after this call, so the caller must drop its own copies.
void DeleteCustomLink(TZvSite& site, TXMLTag* link) {
  if (!link) return;
  delete link;
  site.SetModified(true);
}

bool MoveCustomLink(TZvSite& site, TXMLTag* link, int delta) {
  const TXMLTags links = CustomLinks(site);
  const qsizetype at = links.indexOf(link);
  const qsizetype to = at + delta;
  // A link that is not in the list gives at = -1, and with delta 1 then to = 0, which is in range.
  // So at needs its own test.
  if (at < 0 || to < 0 || to >= links.size()) return false;
  if (!CustomLinksTag(site)->ExchangeTags(link, links[to])) return false;
  site.SetModified(true);
  return true;
}

QStringList ShareSetIcons(const QString& set, const std::function<bool(const QString& network)>& shown) {
  // These are the names in the picture files: "mail" here is "email" in ShareNetworks(), and "rss"
  // has no entry there.
  static const char* const kNetworks[] = {"facebook", "twitter",   "linkedin", "pinterest",
                                          "youtube",  "instagram", "mail",     "rss"};
  QStringList icons;
  for (const char* net : kNetworks) {
    const QString network = QLatin1String(net);
    // An empty function counts as showing every network.
    if (shown && !shown(network)) continue;
    const QString file = FindWidgetFile(QStringLiteral("sharebtn-") + set + QStringLiteral("/zv-share-") + network +
                                        QStringLiteral(".png"));
    if (!file.isEmpty() && QFileInfo(file).isFile()) icons << file;
  }
  return icons;
}

bool ShareIconInTheme(const TZvTheme& theme, const QString& name) {
  const QString file = QStringLiteral("zv-share-") + name + QStringLiteral(".png");
  return QFileInfo::exists(theme.ThemeDirData() + file) || QFileInfo::exists(theme.WorkDir() + file);
}
