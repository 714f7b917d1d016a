#include "uzvShareLinks.h"

#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "uzvSite.h"

namespace {

TXMLTag* ShareboxTag(const TZvSite& site) {
  return site.XMLData()->FindTag(QStringLiteral("site.themedata.sharebox"), true);
}

QString Path(const TZvShareNetwork& n, const char* leaf) {
  return QLatin1String(n.Name) + u'.' + QLatin1String(leaf);
}

} // namespace

const std::array<TZvShareNetwork, kShareNetworkCount>& ShareNetworks() {
  static const std::array<TZvShareNetwork, kShareNetworkCount> networks{{
      {"facebook", ZvTrNoop("Facebook"), ZvTrNoop("Enter your facebook ID/email"), true},
      {"twitter", ZvTrNoop("Twitter"), ZvTrNoop("Enter your twitter @username"), true},
      {"email", ZvTrNoop("EMail"), ZvTrNoop("Enter your email address"), true},
      {"linkedin", ZvTrNoop("LinkedIn"), ZvTrNoop("Enter the url of your LinkedIn page"), false},
      {"pinterest", ZvTrNoop("Pinterest"), ZvTrNoop("Enter the url of your Pinterest page"), false},
      {"youtube", ZvTrNoop("YouTube"), ZvTrNoop("Enter the url of your YouTube page"), false},
      {"instagram", ZvTrNoop("Instagram"), "", false},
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
  const int count = int(CustomLinks(site).size());
  TXMLTag* link = CustomLinksTag(site)->AddChild(QStringLiteral("customlink"));
  link->WriteString(QStringLiteral("name"), QStringLiteral("Custom ") + QString::number(count + 1));
  site.SetModified(true);
  return link;
}

void DeleteCustomLink(TZvSite& site, TXMLTag* link) {
  if (!link) return;
  delete link;
  site.SetModified(true);
}

bool MoveCustomLink(TZvSite& site, TXMLTag* link, int delta) {
  const TXMLTags links = CustomLinks(site);
  const qsizetype at = links.indexOf(link);
  const qsizetype to = at + delta;
  if (at < 0 || to < 0 || to >= links.size()) return false;
  if (!CustomLinksTag(site)->ExchangeTags(link, links[to])) return false;
  site.SetModified(true);
  return true;
}

bool ShareIconInTheme(const TZvTheme& theme, const QString& name) {
  const QString file = QStringLiteral("zv-share-") + name + QStringLiteral(".png");
  return QFileInfo::exists(theme.ThemeDirData() + file) || QFileInfo::exists(theme.WorkDir() + file);
}
